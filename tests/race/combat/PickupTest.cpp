/*
 * Lets bikes touch coins, energy cells and prop boxes, and checks who may take them, what the
 * taker receives and when the pickup returns. Each touch is a direct OnTriggerEnter call with a
 * collider; the pickup then hides its collider and model, and frames are run to bring it back.
 * Effects on the player are read from the events the fixture collects, the race events, the
 * statistics and the bike's own parts. The last test covers the spawner that places pickups under
 * anchors.
 */
#include "CombatFixture.h"

#include "race/RaceEvents.h"
#include "race/rider/TestManager.h"

#include "client/records/PlayerInfo.h"
#include "race/camera/BikeCamera.h"
#include "race/combat/BikeProp.h"
#include "race/combat/PropScene.h"

using namespace CombatTest;
using Engine::Vector3;
using GameClient::EventEnum;
using GameClient::PropType;

namespace {

class PickupTest : public CombatFixture {
protected:
    Bike Make(const std::string& name, bool player) {
        return MakeBike(name, player, {}, [](Engine::GameObject* g) { g->AddComponent<Game::BikeProp>(); });
    }
    // The model has to be child 0, because Available looks for it there. The object is activated
    // last, when the layer mask and revive time are already set.
    template <class T>
    T* MakePickup(float reviveTime = 4) {
        auto* g = Engine::GameObject::Create("pickup");
        g->SetActive(false);
        g->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        auto* model = Engine::GameObject::Create("model");
        model->transform()->SetParent(g->transform(), false);
        T* p = g->AddComponent<T>();
        // One bit per layer: bits 20 and 21 let in the player's and the rivals' bikes.
        p->GainableLayer = (1 << kPlayer) | (1 << kEnemy);
        p->ReviveTime = reviveTime;
        g->SetActive(true);
        return p;
    }
    static Engine::Collider* BodyCollider(const Bike& b) {
        return b.go->transform()->Find("MainCollider")->gameObject()->GetComponent<Engine::Collider>();
    }
    // Needs both the collider and the model to be on. The pickup's own object stays active while
    // hidden, as the coin test checks.
    static bool Available(const Game::PropSceneBase* p) {
        return p->_collider->enabled() && p->transform()->GetChild(0)->gameObject()->activeSelf();
    }
};

TEST_F(PickupTest, ARivalTakesACoinForFourSecondsAndNobodyGetsAnything) {
    Bike ai = Make("ai", false);
    GameClient::PlayerInfo info;
    ai.base->InitInfo(&info);
    auto* coin = MakePickup<Game::PropSceneCoin>();
    int shown = 0;
    Game::RaceEvents::CoinsPicked.Subscribe("test", [&](int) { ++shown; });
    coin->OnTriggerEnter(BodyCollider(ai));
    EXPECT_FALSE(Available(coin));
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(info.GetStat(GameClient::PropStatKey(PropType::Coin)).has_value());
    // The checks at 3.9 s and 4.1 s bracket the default revive time of 4 s.
    Seconds(3.9f);
    EXPECT_FALSE(Available(coin));
    Seconds(0.2f);
    EXPECT_TRUE(Available(coin));
}

TEST_F(PickupTest, ThePlayersCoinCountsOnTheBoardTheBusAndTheStatistic) {
    Bike player = Make("player", true);
    GameClient::PlayerInfo info;
    player.base->InitInfo(&info);
    auto* coin = MakePickup<Game::PropSceneCoin>();
    // A value other than 1 shows that the amount is passed on, not just the number of coins
    // touched.
    coin->Value = 3;
    int counted = 0;
    Game::RaceEvents::CoinsPicked.Subscribe("test", [&](int v) { counted += v; });
    coin->OnTriggerEnter(BodyCollider(player));
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(info.GetStat<int>(GameClient::PropStatKey(PropType::Coin)), 3);
    const auto sent = Sent(EventEnum::Game_GainProp);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::any_cast<PropType>(sent[0][0]), PropType::Coin);
    EXPECT_EQ(std::any_cast<int>(sent[0][1]), 3);
}

TEST_F(PickupTest, OnlyLivingBikesOnTheGainableLayersTakeThemUnlessInATestScene) {
    Bike bike = Make("bike", false);
    auto* cell = MakePickup<Game::PropSceneEnergy>(0);

    // The bike is a rival on layer 21, and this mask has only bit 20 set.
    cell->GainableLayer = 1 << kPlayer;
    cell->OnTriggerEnter(BodyCollider(bike));
    EXPECT_TRUE(Available(cell));

    auto* wall = Engine::GameObject::Create("wall")->AddComponent<Engine::BoxCollider>();
    // With every bit set the layer can no longer be the reason for a refusal, so the next cases
    // test the missing rigid body and the dead bike.
    cell->GainableLayer = ~0;
    cell->OnTriggerEnter(wall);  // no rigid body
    EXPECT_TRUE(Available(cell));

    bike.health->Life = 0;
    cell->OnTriggerEnter(BodyCollider(bike));
    EXPECT_TRUE(Available(cell));
    // The same dead bike is accepted as soon as a TestManager exists in the scene.
    Engine::GameObject::Create("TestManager")->AddComponent<TestManager>();
    cell->OnTriggerEnter(BodyCollider(bike));
    EXPECT_FALSE(Available(cell));
    Seconds(10);
    EXPECT_FALSE(Available(cell));  // a revive time of 0: never back
}

TEST_F(PickupTest, AnEnergyCellAtFullEnergyStillHidesAndItsEffectRidesWithTheBike) {
    Bike bike = Make("bike", false);
    // Starts at the maximum, so the cell has nothing to add and yet is used up.
    bike.control->SetBoostingEnergy(bike.control->BoostingEnergyMax);
    auto* cell = MakePickup<Game::PropSceneEnergy>();
    cell->GainedEffectPrefab = NormalPrefab("Pickups/Flash");
    cell->transform()->SetPosition({3, 0, 7});
    cell->OnTriggerEnter(BodyCollider(bike));
    EXPECT_FALSE(Available(cell));
    EXPECT_FLOAT_EQ(bike.control->BoostingEnergy(), bike.control->BoostingEnergyMax);
    Engine::GameObject* effect = cell->GainedEffectPrefab.Ins();
    ASSERT_NE(effect, nullptr);
    // The bike stands at the origin, so this tells the pickup's place from the bike's; only the
    // follow target is the bike.
    EXPECT_LT(Vector3::Distance(effect->transform()->position(), {3, 0, 7}), 1e-4f);
    auto* follow = effect->GetComponent<Game::FollowTarget>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->Target.get(), bike.go->transform());
}

TEST_F(PickupTest, ABoxGivesTheDrawnPropAndReplacesTheHeldOne) {
    // The list is static, so it is put back at the end, or later tests would draw from the changed
    // one.
    const auto saved = Game::PropBox::RandomList;
    Bike bike = Make("bike", true);
    auto* box = MakePickup<Game::PropBox>();
    auto& slots = bike.base->bikeProp()->PropSlots;
    // A list of one entry makes the draw certain.
    Game::PropBox::RandomList = {PropType::Missile};
    box->OnTriggerEnter(BodyCollider(bike));
    // Waits past the 4 s revive time, so the box can be taken a second time.
    Seconds(4.1f);
    Game::PropBox::RandomList = {PropType::Shield};
    box->OnTriggerEnter(BodyCollider(bike));
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]->Type(), PropType::Shield);

    // The draw is uniform over the list.
    Game::PropBox::RandomList = saved;
    int counts[3] = {};
    for (int i = 0; i < 600; ++i) {
        // Calling Gain directly skips the hiding and the wait. Each draw replaces the held prop,
        // so slot 0 holds the latest one.
        box->Gain(*bike.base);
        const PropType t = slots[0]->Type();
        ++counts[t == PropType::Energy ? 0 : t == PropType::Missile ? 1 : 2];
    }
    // 600 draws over three props give about 200 each, with a standard deviation near 11.5. The
    // limit of 140 is about five deviations below that, so chance alone will hardly ever fail it.
    for (int c : counts) EXPECT_GT(c, 140);
    Game::PropBox::RandomList = saved;
}

TEST_F(PickupTest, ASpawnerPutsOnePickupUnderEachAnchorAtItsPlacement) {
    auto* root = Engine::GameObject::Create("Spawner");
    // Inactive until the anchors and the prefab are in place, since the spawner does its work once
    // the root is activated.
    root->SetActive(false);
    std::vector<Engine::Transform*> anchors;
    for (int i = 0; i < 3; ++i) {
        auto* a = Engine::GameObject::Create("anchor");
        a->transform()->SetParent(root->transform(), false);
        // Anchors at x 0, 10 and 20, turned by 0, 30 and 60 degrees, so a pickup under the wrong
        // anchor or without its rotation would show.
        a->transform()->SetLocalPosition({float(i) * 10, 0, 5});
        a->transform()->SetLocalRotation(Engine::Quaternion::Euler({0, float(i) * 30, 0}));
        anchors.push_back(a->transform());
    }
    root->AddComponent<Game::PropSpawner>()->Prefab = NormalPrefab("Pickups/Coin");
    root->SetActive(true);
    for (Engine::Transform* a : anchors) {
        ASSERT_EQ(a->childCount(), 1);
        Engine::Transform* made = a->GetChild(0);
        EXPECT_NE(made->gameObject()->GetComponent<Game::PropSceneCoin>(), nullptr);
        EXPECT_LT(Vector3::Distance(made->position(), a->position()), 1e-4f);
        EXPECT_LT(Engine::Quaternion::Angle(made->rotation(), a->rotation()), 0.01f);
    }
    // Still just the three anchors: the pickups hang under them and not under the root.
    EXPECT_EQ(root->transform()->childCount(), 3);
}

}  // namespace
