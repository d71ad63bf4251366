/*
 * Checks how a bike picks a target, when it swings, what a blow does and who hears of the kill. A
 * request passes through a timer and the choice of a hand to the state machine, while DoAttack and
 * KillTarget are called directly to test the blow without the animation. The fixture runs in
 * offline mode, where the networked attack call is carried out locally; one test switches that off
 * to act as a client that is not the master. Bikes are pinned in place, so distances stay exactly
 * as each test sets them.
 */
#include "CombatFixture.h"

#include "online/game/BikeNetwork.h"
#include "online/room/GameRoom.h"
#include "online/room/RoomClient.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/Weapon.h"
#include "race/game/RacerInfo.h"
#include "race/rider/BikeDriver.h"

using namespace CombatTest;
using Engine::Vector3;
using Game::BikeAttack;
using Game::BikeFSM;
using GameClient::EventEnum;

namespace {

// A rider with only its weapon points.
class Hands : public Game::BikeDriver {
    VANTOR_COMPONENT(Hands, Game::BikeDriver, "CombatTest.Hands")
public:
    // Stay empty unless a test fills them, in which case WeaponPoint returns null.
    Engine::Ref<Engine::Transform> left, right;
    // Left empty on purpose of the test rider: the base class's own start work is not run, as the
    // object has no rider model.
    void Start() override {}
    Engine::Transform* WeaponPoint(bool isLeft) const override { return (isLeft ? left : right).get(); }
};

class BikeAttackTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // The flag is static and outlives the test, which is why TearDown has to put it back for
        // the tests that follow.
        RoomBasedClient::RoomClient::OfflineMode = true;
        manager = MakeManager();
    }
    void TearDown() override {
        RoomBasedClient::RoomClient::OfflineMode = false;
        CombatFixture::TearDown();
    }
    // The networked flag adds the BikeNetwork component, which the tests of DoAttack need because
    // the blow travels as a remote call.
    Bike Make(const std::string& name, bool player, Vector3 at, bool networked = false) {
        Bike b = MakeBike(name, player, at, [networked](Engine::GameObject* g) {
            g->AddComponent<BikeAttack>();
            g->AddComponent<Game::RacerInfo>();
            g->AddComponent<Hands>();
            if (networked) g->AddComponent<Game::BikeNetwork>();
        });
        // A kinematic body is not moved by gravity or collisions, so the bikes keep the distances
        // given. ActiveControl is switched on because a bike without it is spared by blows.
        b.control->Rigidbody->SetIsKinematic(true);
        b.control->ActiveControl = true;
        return b;
    }
    static BikeAttack& Attack(const Bike& b) { return *b.base->bikeAttack(); }
    static bool Same(const Game::BikeBase* a, const Bike& b) { return a && a->gameObject() == b.go; }

    Game::BikeManager* manager = nullptr;
};

TEST_F(BikeAttackTest, TheNearestLivingRivalWithinReachIsTheTarget) {
    Bike me = Make("me", false, {0, 0, 0});
    Bike near = Make("near", false, {0, 0, 3});
    Bike far = Make("far", false, {5, 0, 0});
    // These frames let the attack component run its own search, whose result appears in Target;
    // the direct calls to FindAttackTarget return theirs at once.
    Engine::Runtime::RunFrames(2);
    EXPECT_TRUE(Same(Attack(me).FindAttackTarget(me.go->transform(), 4), near));
    EXPECT_TRUE(Same(Attack(me).Target.get(), near));
    // Only the life is changed, with no crash, so the search has to look at the life itself. The
    // far bike at distance 5 is beyond a reach of 4 but is found with exactly 5, so the limit is
    // inclusive.
    near.health->Life = 0;
    EXPECT_EQ(Attack(me).FindAttackTarget(me.go->transform(), 4), nullptr);
    EXPECT_TRUE(Same(Attack(me).FindAttackTarget(me.go->transform(), 5), far));
    near.health->Life = 100;
    // At 4.5 the near bike is out of the component's own reach, and the far one at 5 is as well,
    // so the old target must be dropped.
    near.go->transform()->SetPosition({0, 0, 4.5f});
    Engine::Runtime::RunFrames(2);
    EXPECT_FALSE(Attack(me).Target);
}

// Accepted requests, seen as the request timer starting again, with the side then chosen.
struct Swings {
    std::vector<bool> sides;
    float last = 0;
    // Runs whole frames at 60 per second, rounding to the nearest: 0.9 s gives 54 frames. The
    // timer only grows between requests, so a value below the last one means that it was
    // restarted. The last value is kept between calls, so one watch can continue where the
    // previous one ended.
    void Watch(const BikeAttack& a, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            Engine::Runtime::RunFrame();
            if (a._attackTimer < last) sides.push_back(a._attackLeft);
            last = a._attackTimer;
        }
    }
};

TEST_F(BikeAttackTest, ThePlayerSwingsOnItsOwnOncePerSecondWithTheHandNearerTheTarget) {
    Bike me = Make("me", true, {0, 0, 0});
    Bike rival = Make("rival", false, {3, 0, 1});
    auto* left = Engine::GameObject::Create("WeaponPoint_L");
    auto* right = Engine::GameObject::Create("WeaponPoint_R");
    // The hands are half a unit to each side. For the rival at (3, 0, 1) the right hand is about
    // 2.7 away and the left about 3.6, so the right one is chosen.
    left->transform()->SetPosition({-0.5f, 0, 0});
    right->transform()->SetPosition({0.5f, 0, 0});
    me.go->GetComponent<Hands>()->left = left->transform();
    me.go->GetComponent<Hands>()->right = right->transform();
    Swings swings;
    swings.Watch(Attack(me), 0.9f);
    EXPECT_TRUE(swings.sides.empty());  // the first request waits for more than a second
    swings.Watch(Attack(me), 0.3f);
    ASSERT_EQ(swings.sides.size(), 1u);
    EXPECT_FALSE(swings.sides[0]);  // the rival is on the right

    rival.go->transform()->SetPosition({-3, 0, 1});
    // The first swing came at some moment between 0.9 and 1.2 s. Half a second later the wait
    // isn't over, but after 0.7 s more it surely is, and there is no time for a third swing.
    swings.Watch(Attack(me), 0.5f);
    EXPECT_EQ(swings.sides.size(), 1u);
    swings.Watch(Attack(me), 0.7f);
    ASSERT_EQ(swings.sides.size(), 2u);
    EXPECT_TRUE(swings.sides[1]);

    // With the bike in Ride, an accepted request becomes the state machine's Attack with its side.
    std::vector<bool> attacks;
    me.state->Fsm.OnAttackIn.Add([&](const std::any& arg) { attacks.push_back(std::any_cast<bool>(arg)); });
    me.state->ProcessEvent(BikeFSM::Event::Ride);
    // Puts the timer past the wait of one second, so that the request is accepted immediately.
    Attack(me)._attackTimer = 2;
    // The argument is the side, with false for right, and it must reach the Attack state
    // unchanged.
    me.input->OnAttack(false);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_FALSE(attacks[0]);

    // A rival's bike never swings on its own.
    Bike ai = Make("ai", false, {0, 0, 30});
    Bike aiTarget = Make("aiTarget", false, {0, 0, 32});
    Swings aiSwings;
    // Long enough for two swings of a player's bike. The target is found all the same, so it is
    // the swing that is withheld and not the search.
    aiSwings.Watch(Attack(ai), 2.5f);
    EXPECT_TRUE(aiSwings.sides.empty());
    EXPECT_TRUE(Same(Attack(ai).Target.get(), aiTarget));
}

TEST_F(BikeAttackTest, AttackDefenceDecidesTheBlowAndOnlyThePlayersKillIsReported) {
    Bike me = Make("me", true, {0, 0, 0}, true);
    Bike rival = Make("rival", false, {0, 0, 2}, true);
    Engine::Runtime::RunFrame();
    int kills = 0;
    // The event passes the bike that made the kill, not its victim.
    Attack(me).OnKillEnemy += Engine::Delegate<Game::BikeBase*>([&](Game::BikeBase* by) {
        EXPECT_EQ(by->gameObject(), me.go);
        ++kills;
    });
    rival.health->SetAttackDef(100);
    // Defence works as a chance, so the blow is repeated: a defence even slightly too weak would
    // probably let one of the 20 through.
    for (int i = 0; i < 20; ++i) Attack(me).DoAttack();
    EXPECT_TRUE(rival.health->IsAlive());

    rival.buff->buffInvincible->Start(5);
    // With no defence left, only the invincibility can save the rival.
    rival.health->SetAttackDef(0);
    Attack(me).DoAttack();
    EXPECT_TRUE(rival.health->IsAlive());
    rival.buff->buffInvincible->Stop();

    rival.control->ActiveControl = false;  // being reset: spared
    Attack(me).DoAttack();
    EXPECT_TRUE(rival.health->IsAlive());
    rival.control->ActiveControl = true;

    Attack(me).DoAttack();  // offline, "__RpcDoAttack" runs here
    EXPECT_FALSE(rival.health->IsAlive());
    EXPECT_TRUE(rival.state->IsCurrentState(BikeFSM::State::Crash));
    EXPECT_EQ(kills, 1);
    ASSERT_EQ(Sent(EventEnum::Game_KillEnemy).size(), 1u);

    // The rival's kill of the player raises its own kill event but tells the bus nothing.
    int rivalKills = 0;
    Attack(rival).OnKillEnemy += Engine::Delegate<Game::BikeBase*>([&](Game::BikeBase*) { ++rivalKills; });
    // The player dies here, yet the count of messages stays at the one sent for the player's own
    // kill.
    Attack(rival).KillTarget(me.base);
    EXPECT_FALSE(me.health->IsAlive());
    EXPECT_EQ(rivalKills, 1);
    EXPECT_EQ(Sent(EventEnum::Game_KillEnemy).size(), 1u);
}

TEST_F(BikeAttackTest, OnlineABlowOnAClientThatIsNotTheMasterDoesNothingButTheRemoteKillLands) {
    Bike me = Make("me", true, {0, 0, 0}, true);
    Bike rival = Make("rival", false, {0, 0, 2}, true);
    Engine::Runtime::RunFrame();
    // Switched only after the bikes have started, so that their setup still runs offline.
    RoomBasedClient::RoomClient::OfflineMode = false;
    // The smallest room that makes this client a plain member: a local player who is not the
    // master. Only the attacker's network component gets it.
    auto room = std::make_shared<RoomBasedClient::GameRoom>();
    room->MinePlayer = std::make_shared<RoomBasedClient::RoomPlayer>();
    room->MinePlayer->IsMaster = false;
    me.go->GetComponent<Game::BikeNetwork>()->Room = room;
    Attack(me).DoAttack();
    EXPECT_TRUE(rival.health->IsAlive());

    // What the master's call does on this client.
    Attack(me).RpcDoAttack({Protocol::Value(rival.go->GetComponent<Game::BikeNetwork>())});
    EXPECT_FALSE(rival.health->IsAlive());
    EXPECT_EQ(Sent(EventEnum::Game_KillEnemy).size(), 1u);
    // A call without a victim is refused with an exception instead of being ignored.
    EXPECT_THROW(Attack(me).RpcDoAttack({}), std::invalid_argument);
}

TEST_F(BikeAttackTest, AWeaponShowsAndHidesItsEntities) {
    auto* g = Engine::GameObject::Create("weapon");
    auto* w = g->AddComponent<Game::WeaponNormal>();
    // The blade is not a child of the weapon, so it can only be switched through the entities
    // list.
    auto* blade = Engine::GameObject::Create("blade");
    w->entities.emplace_back(blade);
    w->Hide();
    EXPECT_FALSE(blade->activeSelf());
    static_cast<Game::WeaponBase*>(w)->Show();
    EXPECT_TRUE(blade->activeSelf());
}

}  // namespace
