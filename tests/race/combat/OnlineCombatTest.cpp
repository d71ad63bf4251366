// Props and blows in an online room: what is sent, and which senders the receiving views admit.
#include "tests/online/OnlineFixture.h"

#include "CombatFixture.h"
#include "online/game/BikeNetwork.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/BikeProp.h"
#include "race/game/RacerInfo.h"

namespace {

using CombatTest::Bike;
using CombatTest::CombatFixture;
using GameClient::PropType;
using Protocol::Value;

// A bike's networked view without the creation data and relays that the whole bike needs.
class BareBikeView : public Game::BikeNetwork {
    VANTOR_COMPONENT(BareBikeView, Game::BikeNetwork, "CombatTest.BareBikeView")
public:
    void Start() override {}
    void FixedUpdate() override {}
    void OnInstantiate(const Protocol::ValueArray&) override {}
};

class OnlineCombatTest : public OnlineTests::OnlineTest {
protected:
    struct Harness : CombatFixture {
        void TestBody() override {}
        using CombatFixture::SetUp;
        using CombatFixture::TearDown;
        using CombatFixture::MakeBike;
        using CombatFixture::Sent;
    } combat;
    void SetUp() override {
        OnlineTest::SetUp();
        combat.SetUp();
        EnterRoom(1000, false, {{2000, true}});
        Engine::GameObject::Create("BikeManager")->AddComponent<Game::BikeManager>();
        mine = Make("mine", true, 1000, 1);
        rival = Make("rival", false, 0, 2);  // a scene view, controlled by the master
        Engine::Runtime::RunFrame();
    }
    void TearDown() override {
        combat.TearDown();
        OnlineTest::TearDown();
    }
    Bike Make(const std::string& name, bool player, int owner, int id) {
        Bike b = Harness::MakeBike(name, player, {0, 0, id * 2.0f}, [](Engine::GameObject* g) {
            g->AddComponent<Game::BikeProp>();
            g->AddComponent<Game::BikeAttack>();
            g->AddComponent<Game::RacerInfo>();
            g->AddComponent<BareBikeView>();
        });
        b.control->Rigidbody->SetIsKinematic(true);
        b.control->ActiveControl = true;
        auto* view = b.go->GetComponent<BareBikeView>();
        view->Room = client->ToRoomClient->Room;
        view->OwnerId = owner;
        view->ViewIdInPlayer = id;
        room().Views[view->Id()] = view;
        return b;
    }
    static Game::BikeNetwork* View(const Bike& b) { return b.go->GetComponent<Game::BikeNetwork>(); }
    std::vector<RoomBasedClient::ViewRpc*> Calls(const std::string& method) const {
        std::vector<RoomBasedClient::ViewRpc*> out;
        for (const auto& s : roomLink->sent)
            if (auto* v = dynamic_cast<RoomBasedClient::ViewRpc*>(s.copy.get()); v && v->MethodName == method)
                out.push_back(v);
        return out;
    }

    Bike mine, rival;
};

TEST_F(OnlineCombatTest, AUseIsSentToTheOthersOnlyWhenItHappened) {
    Game::BikeProp* prop = mine.base->bikeProp();
    ASSERT_TRUE(prop->Use(PropType::Shield));
    auto calls = Calls("__Use");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->BroadcastType, RoomServerModel::BroadcastType::Others);
    EXPECT_EQ(calls[0]->ViewId, 1001);
    EXPECT_EQ(calls[0]->Args, (Protocol::ValueArray{Value(static_cast<int32_t>(PropType::Shield))}));

    EXPECT_FALSE(prop->Use(PropType::Coin));
    Engine::Resources::SetRoots({VANTOR_TEST_DATA});  // no missile template
    EXPECT_FALSE(prop->Use(PropType::Missile));
    prop->Gain(PropType::Missile);
    EXPECT_FALSE(prop->Use(0));
    mine.health->Life = 0;
    EXPECT_FALSE(prop->Use(PropType::Energy));
    EXPECT_EQ(Calls("__Use").size(), 1u);
}

TEST_F(OnlineCombatTest, AReplayedUseIsTakenOnlyFromTheBikesOwnClient) {
    // The rival's scene view speaks through the master; a use from anyone else is refused.
    rival.control->SetBoostingEnergy(0);
    View(rival)->InvokeRemote("__Use", {Value(static_cast<int32_t>(PropType::Energy))}, 1000);
    EXPECT_FLOAT_EQ(rival.control->BoostingEnergy(), 0);
    View(rival)->InvokeRemote("__Use", {Value(static_cast<int32_t>(PropType::Energy))}, 2000);
    EXPECT_FLOAT_EQ(rival.control->BoostingEnergy(), 100);

    // A player's own view speaks only for its owner, the master included.
    mine.control->SetBoostingEnergy(0);
    View(mine)->InvokeRemote("__Use", {Value(static_cast<int32_t>(PropType::Energy))}, 2000);
    EXPECT_FLOAT_EQ(mine.control->BoostingEnergy(), 0);
}

TEST_F(OnlineCombatTest, OnlyTheMastersBlowKillsAndItsKillIsTakenOnlyFromTheMaster) {
    Game::BikeAttack* attack = mine.base->bikeAttack();
    attack->DoAttack();  // this client is not the master
    EXPECT_TRUE(rival.health->IsAlive());
    EXPECT_TRUE(Calls("__RpcDoAttack").empty());

    const Protocol::ValueArray kill{Value(View(rival))};
    View(mine)->InvokeRemote("__RpcDoAttack", kill, 1000);
    EXPECT_TRUE(rival.health->IsAlive());
    View(mine)->InvokeRemote("__RpcDoAttack", kill, 2000);
    EXPECT_FALSE(rival.health->IsAlive());
    EXPECT_EQ(combat.Sent(GameClient::EventEnum::Game_KillEnemy).size(), 1u);  // this player's blow

    // As the master, the blow kills here at once and goes to every client.
    rival.state->ProcessEvent(Game::BikeFSM::Event::Reset);
    rival.buff->StopAll();  // no revive protection in the way
    rival.control->ActiveControl = true;
    room().MinePlayer->IsMaster = true;
    attack->DoAttack();
    EXPECT_FALSE(rival.health->IsAlive());
    auto calls = Calls("__RpcDoAttack");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->BroadcastType, RoomServerModel::BroadcastType::All);
}

}  // namespace
