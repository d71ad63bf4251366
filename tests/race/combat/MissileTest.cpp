/*
 * Puts a missile into a race of three kinematic bikes and checks which rival it locks on, what it
 * does to the bikes it touches and how it steers. The order of race->PlayerList decides who is
 * ahead of whom, so a test changes the target by moving bikes or by rewriting that list. Locks and
 * flight come from running frames, while hits are made by handing a bike's body collider to
 * OnTriggerEnter. The last test needs no race and looks up track gates directly.
 */
#include "CombatFixture.h"

#include "engine/physics/Collider.h"
#include "online/room/RoomClient.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/BikeProp.h"
#include "race/combat/PropObject.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/track/RaceLine.h"
#include "race/track/WaypointManager.h"
#include "race/track/WaypointNode.h"
#include "tests/race/RaceFixture.h"

using namespace CombatTest;
using Engine::Vector3;
using GameClient::EventEnum;

namespace {

class MissileTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // The flag is static and outlives the fixture, so TearDown has to turn it off again.
        RoomBasedClient::RoomClient::OfflineMode = true;
        manager = MakeManager();
        race = Engine::GameObject::Create("RaceManager")->AddComponent<Game::RaceManager>();
        race->RaceMode = Game::RaceMode::Racing;
        race->SetPlayerNum(3);
        user = Make("user", true, {0, 0, 0});
        ahead = Make("ahead", false, {0, 0, 60});
        other = Make("other", false, {0, 0, -80});
        // The entry just before the user's is the racer its missile may lock on. Here that is
        // ahead, at 60 m, while other is 80 m behind.
        race->PlayerList = {ahead.base->racerInfo(), user.base->racerInfo(), other.base->racerInfo()};
        Engine::Runtime::RunFrame();
    }
    void TearDown() override {
        RoomBasedClient::RoomClient::OfflineMode = false;
        CombatFixture::TearDown();
    }
    Bike Make(const std::string& name, bool player, Vector3 at) {
        Bike b = MakeBike(name, player, at, [](Engine::GameObject* g) {
            g->AddComponent<Game::BikeAttack>();
            g->AddComponent<Game::RacerInfo>();
        });
        b.control->Rigidbody->SetIsKinematic(true);  // stays where the test puts it
        return b;
    }
    // A missile of the user's, standing still at the origin and facing +z unless told to fly.
    Game::Missile* Launch(float speed = 0) {
        auto* g = Engine::GameObject::Create("Missile");
        // Kept inactive until the child, the collider, the speed and the user are set, so the
        // missile finds them all when it wakes.
        g->SetActive(false);
        auto* renderer = Engine::GameObject::Create("Renderer");
        renderer->transform()->SetParent(g->transform(), false);
        g->AddComponent<Engine::CapsuleCollider>()->SetIsTrigger(true);
        auto* m = g->AddComponent<Game::Missile>();
        m->Speed = speed;
        // Without acceleration the speed stays as given, which lets the flight tests work out
        // distances as speed times time.
        m->Accel = 0;
        m->User = user.base;
        g->transform()->SetPosition({0, 0, 0});
        g->SetActive(true);
        // This frame already looks for a target, so a rival in range is locked on by the time
        // Launch returns.
        Engine::Runtime::RunFrame();
        return m;
    }
    static Engine::Collider* BodyCollider(const Bike& b) {
        return b.go->transform()->Find("MainCollider")->gameObject()->GetComponent<Engine::Collider>();
    }
    // False both for no target and for a lock on some other bike.
    static bool LockedOn(const Game::Missile* m, const Bike& b) {
        return m->Target && m->Target->gameObject() == b.go;
    }
    // Writes the body and the transform, so code reading either one sees the new place at once,
    // without waiting for a physics step.
    static void Place(const Bike& b, Vector3 at) {
        b.control->Rigidbody->SetPosition(at);
        b.go->transform()->SetPosition(at);
    }

    Game::BikeManager* manager = nullptr;
    Game::RaceManager* race = nullptr;
    Bike user, ahead, other;
};

TEST_F(MissileTest, LocksOnlyOnTheRacerAheadInsideFiftyMetresAndSeventyFiveDegrees) {
    Game::Missile* m = Launch();
    EXPECT_FALSE(m->Target);  // 60 m away
    // The distance is about 41.8 m, so this place is inside both limits, though close to the edge
    // of the cone.
    Place(ahead, {40, 0, 12});  // about 73 degrees off the forward direction... but within 50 m
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(LockedOn(m, ahead));
    EXPECT_TRUE(ahead.base->bikeAttack()->BeLocked());
}

TEST_F(MissileTest, OutsideTheConeANearerRivalOrNoRacerAheadLeavesItUnlocked) {
    Game::Missile* m = Launch();
    // Only about 40.3 m away, so the angle alone rules it out.
    Place(ahead, {40, 0, 5});  // about 83 degrees off
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(m->Target);

    // A nearer rival in the cone that is not the racer ahead blocks the lock.
    Place(ahead, {0, 0, 40});
    Place(other, {0, 0, 20});
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(m->Target);
    // With the nearer rival behind the missile again, the same missile locks on in the next frame;
    // no new launch is needed.
    Place(other, {0, 0, -80});
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(LockedOn(m, ahead));

    // The leader's missile has nobody ahead.
    race->PlayerList = {user.base->racerInfo(), ahead.base->racerInfo(), other.base->racerInfo()};
    // The bike called ahead is still 40 m straight in front, so only its place in the list keeps
    // this missile from locking on.
    Game::Missile* leaders = Launch();
    Engine::Runtime::RunFrames(3);
    EXPECT_FALSE(leaders->Target);
}

TEST_F(MissileTest, PropDefenceDecidesAHitAndOnlyThePlayersKillIsReported) {
    Game::Missile* m = Launch();
    // A defence of 100 makes the miss certain and 0, further down, makes the hit certain, so the
    // test does not depend on chance.
    ahead.health->SetPropDef(100);
    m->OnTriggerEnter(BodyCollider(ahead));
    EXPECT_TRUE(ahead.health->IsAlive());
    EXPECT_TRUE(m->_isAffect);  // missed: flies on

    m->OnTriggerEnter(BodyCollider(user));  // its own user is never hit
    EXPECT_TRUE(user.health->IsAlive());
    EXPECT_TRUE(m->_isAffect);

    ahead.health->SetPropDef(0);
    m->OnTriggerEnter(BodyCollider(ahead));
    EXPECT_FALSE(ahead.health->IsAlive());
    EXPECT_TRUE(ahead.state->IsCurrentState(Game::BikeFSM::State::Crash));
    EXPECT_FALSE(m->_isAffect);
    ASSERT_EQ(Sent(EventEnum::Game_KillEnemy).size(), 1u);
    EXPECT_EQ(std::any_cast<int>(Sent(EventEnum::Game_KillEnemy)[0][0]), 1);

    // A rival's missile kills without the event.
    Game::Missile* rivals = Launch();
    // The missile was launched as the player's. Changing User afterwards is enough, because the
    // hit goes by the owner at the moment of contact: the former user can now be killed, and the
    // event count stays at 1.
    rivals->User = other.base;
    rivals->OnTriggerEnter(BodyCollider(user));
    EXPECT_FALSE(user.health->IsAlive());
    EXPECT_EQ(Sent(EventEnum::Game_KillEnemy).size(), 1u);
}

TEST_F(MissileTest, AnInvincibleTargetAbsorbsItTheLockEndsAndTheObjectGoesTwoSecondsLater) {
    Game::Missile* m = Launch();
    Place(ahead, {0, 0, 30});
    Engine::Runtime::RunFrame();
    ASSERT_TRUE(LockedOn(m, ahead));
    ahead.buff->buffInvincible->Start(5);
    Engine::GameObject* g = m->gameObject();
    Engine::Transform* renderer = m->Renderer.get();
    ASSERT_NE(renderer, nullptr);

    m->OnTriggerEnter(BodyCollider(ahead));
    EXPECT_TRUE(ahead.health->IsAlive());
    EXPECT_FALSE(ahead.base->bikeAttack()->BeLocked());
    EXPECT_FALSE(renderer->gameObject()->activeSelf());
    EXPECT_FALSE(m->Collider->enabled());
    // The Ref turns false once the object is destroyed, which the raw pointer g cannot show.
    // Checks at 1.9 s and 2.1 s bracket the two seconds.
    Engine::Ref<Engine::GameObject> handle(g);
    Seconds(1.9f);
    EXPECT_TRUE(handle);
    Seconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(MissileTest, AResetClearsTheLockStateWhileTheMissileKeepsItsTarget) {
    Game::Missile* m = Launch();
    Place(ahead, {0, 0, 30});
    Engine::Runtime::RunFrame();
    ASSERT_TRUE(ahead.base->bikeAttack()->BeLocked());
    // The event is raised by hand and no frame runs before the checks. The locked flag belongs to
    // the bike's attack part and the target to the missile, so clearing one leaves the other
    // alone.
    ahead.base->racerInfo()->OnReset.Invoke(ahead.base->racerInfo());
    EXPECT_FALSE(ahead.base->bikeAttack()->BeLocked());
    EXPECT_TRUE(LockedOn(m, ahead));
}

TEST_F(MissileTest, AFlyingMissileHeadsForItsTarget) {
    Place(ahead, {10, 0, 40});
    Game::Missile* m = Launch(20);
    ASSERT_TRUE(LockedOn(m, ahead));
    const Vector3 start = m->transform()->position();
    Seconds(0.5f);
    const Vector3 moved = m->transform()->position() - start;
    // 20 m/s for 0.5 s gives 10 m.
    EXPECT_NEAR(moved.magnitude(), 10, 0.5f);
    // The aim point lies 2 m above the bike's own position, the same height the track test below
    // expects over the gates.
    const Vector3 aim = Vector3(10, 2, 40) - start;
    EXPECT_LT(Vector3::Angle(moved, aim), 3);
}

TEST_F(MissileTest, TheMissilePropLaunchesFromTheBikeAlongItsForward) {
    Place(user, {5, 0, 3});
    // The bike faces +x, so a missile that ignored its rotation and kept the default +z would be
    // 90 degrees out.
    user.go->transform()->SetRotation(Engine::Quaternion::LookRotation(Vector3::right()));
    ASSERT_TRUE(Game::PropMissile().Use(*user.base));
    Game::Missile* m = nullptr;
    // Use only reports success, so the new missile has to be searched for in the scene.
    Engine::GameObject::ForEachSceneObject(false, [&](Engine::GameObject& g) {
        if (auto* found = g.GetComponent<Game::Missile>()) m = found;
        return m != nullptr;
    });
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->User.get(), user.base);
    EXPECT_LT(Vector3::Distance(m->transform()->position(), {5, 0, 3}), 0.01f);
    EXPECT_LT(Vector3::Angle(m->transform()->forward(), Vector3::right()), 0.5f);
}

// The race tests' track helpers.
struct Track : RaceTest::RaceFixture {
    void TestBody() override {}
    using RaceFixture::Loop;
    using RaceFixture::MakeChain;
};

TEST_F(MissileTest, WithoutATargetItFollowsTheAiLineRoundABend) {
    // Along x, a 45 degree bend, then along z.
    const std::vector<Vector3> centres = {{0, 0, 0},     {50, 0, 0},    {100, 0, 0},   {150, 0, 0},
                                          {200, 0, 0},   {235, 0, 35},  {270, 0, 70},  {270, 0, 120},
                                          {270, 0, 170}, {270, 0, 220}, {-50, 0, 220}, {-50, 0, 0}};
    auto* line = Engine::GameObject::Create("line")->AddComponent<Game::RaceLine>();
    // Both chains use the same centres, so a track gate and the AI gate of the same index share
    // one place.
    line->WaypointManager = Track::MakeChain(centres);
    line->WaypointManagerAI = Track::MakeChain(centres);
    race->raceLine = line;
    // The missile takes its first gate from its user's current one: track gate 0 here leads to AI
    // gate 0 in the check of _nowPoint below. It must be set before the launch.
    user.base->racerInfo()->ActuallyPoint = line->WaypointManager->At(0);
    race->PlayerList = {user.base->racerInfo(), ahead.base->racerInfo(), other.base->racerInfo()};  // the leader
    Game::Missile* m = Launch(30);
    // Launch leaves the missile facing +z, while the first stretch of the line runs along +x.
    m->transform()->SetRotation(Engine::Quaternion::LookRotation(Vector3::right()));
    EXPECT_EQ(m->_nowPoint.get(), line->WaypointManagerAI->At(0));
    // At 30 m/s this covers 420 m: 200 m along x, about 99 m through the bend, and some 121 m
    // along z. That ends near z 190, before the next corner at z 220.
    Seconds(14);
    const Vector3 at = m->transform()->position();
    EXPECT_NEAR(at.x, 270, 25);
    EXPECT_GT(at.z, 100);
    EXPECT_LT(Vector3::Angle(m->transform()->forward(), Vector3::forward()), 30);
    EXPECT_NEAR(at.y, 2, 1);  // at its flight height over the gates
    EXPECT_FALSE(m->Target);
}

// A plain TEST without the fixture, so it resets the engine and switches the console off and on by
// itself.
TEST(MissileLineTest, TheAiGateAtTheTrackGatesPlace) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Runtime::Reset();
    auto* root = Engine::GameObject::Create("line");
    auto* line = root->AddComponent<Game::RaceLine>();
    line->WaypointManager = Engine::GameObject::Create("track")->AddComponent<Game::WaypointManager>();
    line->WaypointManagerAI = Engine::GameObject::Create("ai")->AddComponent<Game::WaypointManager>();
    std::vector<Game::WaypointNode*> track, ai;
    for (int i = 0; i < 3; ++i) {
        track.push_back(Engine::GameObject::Create("t")->AddComponent<Game::WaypointNode>());
        ai.push_back(Engine::GameObject::Create("a")->AddComponent<Game::WaypointNode>());
        line->WaypointManager->WaypointList.push_back(track.back());
        line->WaypointManagerAI->WaypointList.push_back(ai.back());
    }
    // The match goes by index: the third track gate gives the third AI gate. A node that is not in
    // the track's list, or a null one, gives null.
    EXPECT_EQ(Game::PropObjectMoveBase::GetAiPointWithNormal(track[2], line), ai[2]);
    EXPECT_EQ(Game::PropObjectMoveBase::GetAiPointWithNormal(ai[0], line), nullptr);
    EXPECT_EQ(Game::PropObjectMoveBase::GetAiPointWithNormal(nullptr, line), nullptr);
    Engine::Runtime::Reset();
    Engine::Debug::SetConsoleEnabled(true);
}

}  // namespace
