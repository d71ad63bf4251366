/*
 * Takes a bike's rider through seating, swinging, kicking, gripping, crashing and reseating, and
 * checks each stage on the animator, the IK and the rigid bodies. The fixture builds a bike with a
 * seat and an attack part, and a loadout of hero and weapon is handed to its driver. The cases
 * then send events to the bike's state machine and read back what the driver did. A loadout, where
 * one is used, is given before the first frame runs, and Ride is sent before Attack. The offline
 * flag and the device score are static, so the fixture resets them after each case.
 */
#include "../combat/CombatFixture.h"

#include <cmath>
#include <memory>

#include "client/records/PlayerInfo.h"
#include "engine/animation/Animator.h"
#include "foundation/util/DeviceLevel.h"
#include "online/room/RoomClient.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/Weapon.h"
#include "race/game/RacerInfo.h"
#include "race/rider/BikeDriver.h"
#include "race/rider/BikeDriverIk.h"
#include "race/rider/BikeDriverModel.h"
#include "race/rider/Ragdoll.h"

using namespace CombatTest;
using Engine::AvatarIKGoal;
using Engine::Vector3;
using Game::BikeDriver;
using Game::BikeFSM;
using GameClient::WeaponType;

namespace {

class BikeDriverTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // The shipped riders and their animator, and the test's own variants.
        Engine::Resources::SetRoots({std::string(VANTOR_TEST_DATA) + "/../rider/data", VANTOR_ASSETS_DIR});
        RoomBasedClient::RoomClient::OfflineMode = true;
        manager = MakeManager();
    }
    void TearDown() override {
        RoomBasedClient::RoomClient::OfflineMode = false;
        // The grip table sets scores of its own and leaves 20 behind; without this a later case
        // would start from that score.
        DeviceLevel::SetScore(0);
        CombatFixture::TearDown();
    }

    // Holds plain pointers into scene objects and owns none of them, so a Rider is of no use once
    // its bike has been destroyed.
    struct Rider {
        Bike bike;
        BikeDriver* driver = nullptr;
        Game::BikeAttack* attack = nullptr;
        Engine::Transform* seat = nullptr;
    };
    // A bike with a rider seat, an attack part and a racer; its control is on so that it can be hit.
    Rider Make(const std::string& name, bool player, Vector3 at = {}) {
        Rider r;
        r.bike = MakeBike(name, player, at, [](Engine::GameObject* g) {
            // Attacks should come only from the events a case sends, so that their side and moment
            // are known.
            g->AddComponent<Game::BikeAttack>()->AutoAttack = false;
            g->AddComponent<BikeDriver>();
            g->AddComponent<Game::RacerInfo>();
        });
        r.driver = r.bike.base->bikeDriver();
        r.attack = r.bike.base->bikeAttack();
        auto* seat = Engine::GameObject::Create("seat");
        // Parented without keeping the world position, so the offset below counts in the bike's
        // own space: half a unit up and 0.2 back, wherever the bike was placed.
        seat->transform()->SetParent(r.bike.go->transform(), false);
        seat->transform()->SetLocalPosition({0, 0.5f, -0.2f});
        r.seat = seat->transform();
        // Has to be set before the loadout is given or the first frame runs, because either one
        // creates the rider and parents it to this transform.
        r.driver->DriverPos = {r.seat};
        // A kinematic body is not moved by forces, so the bikes keep the distance they were placed
        // at while frames run. The crash case switches this off for its own bike.
        r.bike.control->Rigidbody->SetIsKinematic(true);
        r.bike.control->ActiveControl = true;
        return r;
    }

    // A racer's loadout: the hero's model at `heroPath` and a weapon of the given kind.
    std::shared_ptr<GameClient::PlayerInfo> Loadout(bool player, const std::string& heroPath,
                                                    WeaponType weapon) {
        auto info = std::make_shared<GameClient::PlayerInfo>();
        info->IsPlayer = player;
        auto hero = std::make_shared<GameClient::HeroData>();
        hero->Prefab = heroPath;
        info->ChoosedHero = std::make_shared<GameClient::HeroInfo>(hero, 1);
        auto row = std::make_shared<GameClient::WeaponData>();
        row->Type = weapon;
        // Every kind other than Stick gets the second prefab, Foot included, so the kick case has
        // a weapon path to ignore.
        row->Prefab = weapon == WeaponType::Stick ? "Weapon/Weapon_5002" : "Weapon/Weapon_5001";
        info->ChoosedWeapon = std::make_shared<GameClient::WeaponInfo>(row, 1);
        return info;
    }
    // The driver and the control both keep the address of the loadout, not a share in it. The
    // caller must hold the shared pointer for as long as the bike is in use.
    static void Give(Rider& r, GameClient::PlayerInfo& info) {
        info.Bike = r.bike.base;
        r.driver->info = r.bike.control->info = &info;
        r.driver->Init(&info);
    }
    static std::string StateOf(const BikeDriver& d) {
        return d.DriverAnimator()->GetCurrentAnimatorStateInfo(0).stateName;
    }
    // Turns the animator's fraction of the clip into seconds, so it can be compared with a strike
    // time: 0.5 of a 0.8 s clip gives 0.4 s.
    static float ClipTime(const BikeDriver& d) {
        const auto s = d.DriverAnimator()->GetCurrentAnimatorStateInfo(0);
        return s.normalizedTime * s.length;
    }

    Game::BikeManager* manager = nullptr;
};

TEST_F(BikeDriverTest, TheSwingHitsOnlyThroughTheAnimationEventAtItsClipTime) {
    Rider me = Make("me", true);
    // The rival stands half a unit to the right and 1.5 ahead.
    Rider rival = Make("rival", false, {0.5f, 0, 1.5f});
    auto info = Loadout(true, "Hero/Hero_3001", WeaponType::Stick);
    Give(me, *info);
    Engine::Runtime::RunFrame();
    me.bike.state->ProcessEvent(BikeFSM::Event::Ride);

    Game::BikeDriverModel* model = me.driver->BikeDriverModel();
    ASSERT_TRUE(model && model->WeaponL && model->WeaponR);
    // The flag picks the side: false swings with the right hand, true with the left.
    me.bike.state->ProcessEvent(BikeFSM::Event::Attack, false);
    ASSERT_TRUE(me.bike.state->IsCurrentState(BikeFSM::State::Attack));
    EXPECT_TRUE(me.driver->DriverAnimator()->GetBool("attack_right"));
    // An IK weight of 0 lets the swinging hand follow the animation, while the other stays on the
    // bar at 1.
    EXPECT_EQ(me.driver->DriverIk()->RightHandIK, 0);
    EXPECT_EQ(me.driver->DriverIk()->LeftHandIK, 1);
    // Both hands carry a weapon from the start; what changes with a swing is which one is shown.
    EXPECT_TRUE(model->WeaponR->GetComponent<Game::WeaponNormal>()->entities[0]->activeSelf());
    EXPECT_FALSE(model->WeaponL->GetComponent<Game::WeaponNormal>()->entities[0]->activeSelf());
    EXPECT_TRUE(rival.bike.health->IsAlive());  // entering Attack deals nothing by itself

    // The blow lands on the frame the swing's clip passes its strike time (0.25 s), not before.
    int frames = 0;
    // The limit of 60 frames keeps a blow that never lands from looping forever; the assertion
    // after the loop then reports it.
    while (rival.bike.health->IsAlive() && frames < 60) {
        Engine::Runtime::RunFrame();
        ++frames;
        // Asked again after the frame, because on the frame of the hit the clip is already past
        // the strike time.
        if (rival.bike.health->IsAlive()) EXPECT_LT(ClipTime(*me.driver), 0.25f);
    }
    ASSERT_FALSE(rival.bike.health->IsAlive());
    EXPECT_EQ(StateOf(*me.driver), "attack_hand_left");
    EXPECT_GE(ClipTime(*me.driver), 0.25f);
    // Taking the last frame's step away gives the clip time one frame earlier, so the hit came on
    // the first frame past the strike. With a step of 0.02 s, 0.26 would pass because 0.24 lies
    // before 0.25.
    EXPECT_LT(ClipTime(*me.driver) - Engine::Time::deltaTime(), 0.25f);
    EXPECT_TRUE(me.attack->Target);

    // The end of the clip ends the bike's Attack: hands back on the bar, the weapon put away.
    Seconds(0.5f);
    EXPECT_EQ(StateOf(*me.driver), "ride");
    EXPECT_FALSE(me.bike.state->IsCurrentState(BikeFSM::State::Attack));
    EXPECT_EQ(me.driver->DriverIk()->RightHandIK, 1);
    EXPECT_FALSE(model->WeaponR->GetComponent<Game::WeaponNormal>()->entities[0]->activeSelf());
}

TEST_F(BikeDriverTest, ASwingWhoseClipHasNoStrikeEventHitsNobody) {
    Rider me = Make("me", true);
    Rider rival = Make("rival", false, {0.5f, 0, 1.5f});
    auto info = Loadout(true, "Hero/Hero_3001", WeaponType::Stick);
    Give(me, *info);
    Engine::Runtime::RunFrame();
    // The same rider on an animator without the event.
    me.driver->DriverTemplate.ResourcePath = "mute_hum";
    // Init has already chosen a template from the loadout, so the path can be replaced only after
    // it. The rider is then built again from the new path with the same loadout.
    me.driver->CreateDriver(info.get());
    Engine::Runtime::RunFrame();
    me.bike.state->ProcessEvent(BikeFSM::Event::Ride);
    me.bike.state->ProcessEvent(BikeFSM::Event::Attack, true);
    EXPECT_EQ(me.driver->DriverIk()->LeftHandIK, 0);
    Seconds(1.0f);
    EXPECT_TRUE(rival.bike.health->IsAlive());
    // The attack still ends, so leaving the state does not depend on a strike event having fired.
    EXPECT_FALSE(me.bike.state->IsCurrentState(BikeFSM::State::Attack));
}

TEST_F(BikeDriverTest, TheHerosModelRidesOrHumanHumWhenItCannotBeLoaded) {
    struct Case {
        bool player;
        std::string hero;
        std::string expected;
    };
    // A player's model takes the suffix _hum and a rival's _ai, but the fallback is human_hum for
    // both. An empty path takes the fallback as well.
    const Case cases[] = {{true, "Hero/Hero_3002", "Hero/Hero_3002_hum"},
                          {false, "Hero/Hero_3002", "Hero/Hero_3002_ai"},
                          {true, "Hero/NoSuchHero", "human_hum"},
                          {false, "Hero/NoSuchHero", "human_hum"},
                          {false, "", "human_hum"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero + (c.player ? " player" : " rival"));
        // Made anew for each row and before the bike, so that a warning counts only for the row
        // that caused it.
        Engine::LogCapture log;
        Rider r = Make("bike", c.player);
        auto info = Loadout(c.player, c.hero, WeaponType::Stick);
        Give(r, *info);
        EXPECT_EQ(r.driver->DriverTemplate.ResourcePath, c.expected);
        EXPECT_EQ(log.Contains("cannot be loaded", Engine::LogLevel::Warning), c.expected == "human_hum");
        // Seated on its seat with its placement reset, a stick in each hand, holding on by IK.
        ASSERT_TRUE(r.driver->Driver());
        EXPECT_EQ(r.driver->Driver()->parent(), r.seat);
        EXPECT_EQ(r.driver->Driver()->localPosition(), Vector3::zero());
        EXPECT_EQ(r.bike.base->RiderModel(), r.driver->Driver()->gameObject());
        EXPECT_TRUE(r.driver->DriverRigidbody()->isKinematic());
        EXPECT_EQ(r.driver->BikeDriverModel()->Info, info.get());
        EXPECT_TRUE(r.driver->BikeDriverModel()->WeaponL);
        EXPECT_EQ(r.driver->BikeDriverModel()->WeaponR->transform()->parent(),
                  r.driver->BikeDriverModel()->WeaponPoint_R.get());
        EXPECT_TRUE(r.driver->DriverIk());
        // While the rider is seated the ragdoll must stay out of the physics: its bodies are
        // kinematic and its colliders off until a crash turns both round.
        for (const auto& b : r.driver->PlayeRagdoll()->Rigidbodies) EXPECT_TRUE(b->isKinematic());
        for (const auto& col : r.driver->PlayeRagdoll()->Colliders) EXPECT_FALSE(col->enabled());
        // The bike goes before the loadout, which is freed at the end of this pass while the
        // driver still holds its address.
        Engine::DestroyImmediate(r.bike.go);
    }
}

TEST_F(BikeDriverTest, AKickNeedsNoWeaponAndFreesTheHandAndFootOfItsSide) {
    Rider me = Make("me", true);
    auto info = Loadout(true, "Hero/Hero_3001", WeaponType::Foot);
    Give(me, *info);
    Engine::Runtime::RunFrame();
    Game::BikeDriverModel* model = me.driver->BikeDriverModel();
    EXPECT_FALSE(model->WeaponL);
    EXPECT_FALSE(model->WeaponR);

    // Makes a grip point as a child of the bike, placed in the bike's space, for the IK to reach
    // for.
    auto target = [&](const char* n, Vector3 at) {
        auto* g = Engine::GameObject::Create(n);
        g->transform()->SetParent(me.bike.go->transform(), false);
        g->transform()->SetLocalPosition(at);
        return g->transform();
    };
    // A reference, so the grip points are set on the bike's own settings and not on a copy.
    Game::BikeSetting& s = me.bike.control->bikeSetting;
    s.LeftHandIK = target("lh", {-0.25f, 0.3f, 0.55f});
    s.RightHandIK = target("rh", {0.25f, 0.3f, 0.55f});
    s.LeftFootIK = target("lf", {-0.2f, -0.3f, 0});
    s.RightFootIK = target("rf", {0.2f, -0.3f, 0});

    me.bike.state->ProcessEvent(BikeFSM::Event::Ride);
    me.bike.state->ProcessEvent(BikeFSM::Event::Attack, true);
    Engine::Animator* a = me.driver->DriverAnimator();
    EXPECT_FALSE(a->GetBool("kick_right"));
    // At this speed the left foot would hold on with full weight, so the 0 read below comes from
    // the kick and not from riding slowly.
    me.bike.control->SetSpeed(30);
    // Called directly, so the weights can be read at once for the speed just set, with no frame in
    // between to change it.
    me.driver->DriverIk()->OnAnimatorIK(0);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 1);
    EXPECT_EQ(a->GetIKRotationWeight(AvatarIKGoal::RightFoot), 1);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(StateOf(*me.driver), "attack_kick_left");

    // The right kick frees the right hand and the right foot.
    Seconds(1.0f);
    ASSERT_FALSE(me.bike.state->IsCurrentState(BikeFSM::State::Attack));
    // The first attack is over by now; the bike is sent back to riding before it is told to attack
    // again.
    me.bike.state->ProcessEvent(BikeFSM::Event::Ride);
    me.bike.state->ProcessEvent(BikeFSM::Event::Attack, false);
    EXPECT_TRUE(a->GetBool("kick_right"));
    me.bike.control->SetSpeed(30);
    me.driver->DriverIk()->OnAnimatorIK(0);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 1);
    // The goal is the grip point's world position, not the local offset it was created with.
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftFoot), s.LeftFootIK->position());
}

TEST_F(BikeDriverTest, TheLeftFootHoldsOnOnlyAtSpeedAndRivalsHoldOnOnlyOnCapableDevices) {
    struct Case {
        bool player;
        int score;
        float speed;
        bool backward;
        bool anyIk, leftFootGoal;
        float leftFootWeight;
        bool rightGoals;
    };
    // The rows sit on the limits. At exactly 10 the left foot still has no goal, and at exactly 20
    // it already has full weight. A rival lets go at score 19 and holds on at 20, while a player
    // holds on even at 0.
    const Case cases[] = {
        {true, 0, 5, false, true, false, 0, true},  // below 10: no goal at all
        {true, 0, 10, false, true, false, 0, true},
        {true, 0, 15, false, true, true, 0, true},  // 10 to 20: a goal, weight 0
        {true, 0, 20, false, true, true, 1, true},
        {true, 0, 5, true, true, false, 0, false},  // reversing: only the left hand
        {false, 19, 30, false, false, false, 0, false},
        {false, 20, 30, false, true, true, 1, true},
    };
    // A mark no grip point can match, since the bike stands at z 50. A goal that still equals it
    // after the IK pass was never set, which tells "no goal" from "a goal with weight 0".
    const Vector3 unset(9, 9, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.player ? "player" : "rival") << " score " << c.score << " at "
                                          << c.speed << (c.backward ? " backward" : ""));
        DeviceLevel::SetScore(c.score);
        Rider r = Make("bike", c.player, {0, 0, 50});
        auto info = Loadout(c.player, "Hero/Hero_3001", WeaponType::Stick);
        Give(r, *info);
        Game::BikeSetting& s = r.bike.control->bikeSetting;
        // Any placed transform will do as a grip point here, because only a change from the mark
        // is checked.
        s.LeftHandIK = r.seat;
        s.RightHandIK = s.LeftFootIK = s.RightFootIK = r.bike.go->transform();
        Engine::Animator* a = r.driver->DriverAnimator();
        for (AvatarIKGoal g : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                               AvatarIKGoal::RightHand})
            a->SetIKPosition(g, unset);
        // Speed and direction are set right before the IK pass, with no frame between, so the pass
        // sees exactly the row's values.
        r.bike.control->SetSpeed(c.speed);
        r.bike.control->Backward = c.backward;
        r.driver->DriverIk()->OnAnimatorIK(0);
        EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), c.anyIk ? 1 : 0);
        EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftHand) != unset, c.anyIk);
        EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftFoot) != unset, c.leftFootGoal);
        EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftFoot), c.leftFootWeight);
        EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::RightHand) != unset, c.rightGoals);
        EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::RightFoot) != unset, c.rightGoals);
        Engine::DestroyImmediate(r.bike.go);
    }
}

TEST_F(BikeDriverTest, ACrashThrowsTheRiderOffNoFasterThanFiftyAndTheResetSeatsANewOne) {
    struct Case {
        Vector3 bikeVelocity;
        Vector3 mainVelocity;
    };
    // The main body gets twice the bike's velocity plus 5 upwards, cut to a length of 50 with its
    // direction kept. A bike at 10 gives (20, 5, 0), about 20.6 long and left alone; one at 40
    // gives (80, 5, 0), about 80.2 long and scaled down.
    const Case cases[] = {{{10, 0, 0}, {20, 5, 0}}, {{40, 0, 0}, Vector3(80, 5, 0).normalized() * 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bikeVelocity.x);
        Rider me = Make("me", true, {0, 0, 100});
        auto info = Loadout(true, "Hero/Hero_3001", WeaponType::Stick);
        Give(me, *info);
        Engine::Runtime::RunFrame();
        Engine::Transform* rider = me.driver->Driver();
        // A checked reference, taken before the crash, that turns false once the object is
        // destroyed; the plain pointer above could not tell.
        const Engine::Ref<Engine::GameObject> fallen = rider->gameObject();
        Engine::Rigidbody* bikeBody = me.bike.control->Rigidbody;
        // The fixture made this body kinematic; it has to be dynamic to carry a velocity into the
        // crash.
        bikeBody->SetIsKinematic(false);
        bikeBody->SetVelocity(c.bikeVelocity);
        me.bike.state->ProcessEvent(BikeFSM::Event::Crash, Game::BikeDeathType::Crash);

        // A running animator would keep writing the pose over the ragdoll's movement.
        EXPECT_FALSE(me.driver->DriverAnimator()->enabled());
        EXPECT_EQ(rider->parent(), nullptr);
        Engine::Rigidbody* body = me.driver->DriverRigidbody();
        EXPECT_FALSE(body->isKinematic());
        // The rider's root body leaves at 1.1 times the bike's velocity plus 2 upwards: (11, 2, 0)
        // for the first row and (44, 2, 0) for the second.
        EXPECT_LT(Vector3::Distance(body->velocity(), c.bikeVelocity * 1.1f + Vector3(0, 2, 0)), 1e-3f);
        EXPECT_FLOAT_EQ(body->drag(), 0.5f);
        EXPECT_FLOAT_EQ(body->angularDrag(), 1.5f);
        Game::Ragdoll* ragdoll = me.driver->PlayeRagdoll();
        for (const auto& b : ragdoll->Rigidbodies) EXPECT_FALSE(b->isKinematic());
        for (const auto& col : ragdoll->Colliders) EXPECT_TRUE(col->enabled());
        EXPECT_LT(Vector3::Distance(ragdoll->MainRigidbody->velocity(), c.mainVelocity), 1e-3f);
        EXPECT_LE(ragdoll->MainRigidbody->velocity().magnitude(), 50.001f);
        // The bike keeps a quarter of its speed, so 40 becomes 10.
        EXPECT_LT(Vector3::Distance(bikeBody->velocity(), c.bikeVelocity / 4.0f), 1e-3f);

        // The racer's reset destroys the fallen rider and seats a new one for the same loadout.
        me.driver->OnRacerReset(Game::RacerResetStep::Placed);
        Engine::Runtime::RunFrame();
        EXPECT_FALSE(fallen);
        // The driver is asked for its rider again, because the pointer taken before the crash
        // belongs to the fallen one.
        ASSERT_TRUE(me.driver->Driver());
        EXPECT_EQ(me.driver->Driver()->parent(), me.seat);
        EXPECT_TRUE(me.driver->DriverAnimator()->enabled());
        EXPECT_EQ(me.driver->BikeDriverModel()->Info, info.get());
        Engine::DestroyImmediate(me.bike.go);
    }
}

TEST_F(BikeDriverTest, AResetDuringASwingEndsTheAttackAndABikeNeverGivenALoadoutStillGetsARider) {
    Rider me = Make("me", true);
    Engine::Runtime::RunFrame();
    // Never initialised: a rider without weapons from the scene start, fed the bike's speed and steer.
    ASSERT_TRUE(me.driver->Driver());
    EXPECT_EQ(me.driver->DriverTemplate.ResourcePath, "human_hum");
    EXPECT_FALSE(me.driver->BikeDriverModel()->WeaponL);
    me.bike.state->ProcessEvent(BikeFSM::Event::Ride);
    me.bike.state->ProcessEvent(BikeFSM::Event::Attack, true);
    Engine::Runtime::RunFrame();
    // With no loadout there is no weapon to swing, so the attack turns into a kick, on the left
    // because the flag was true.
    EXPECT_EQ(StateOf(*me.driver), "attack_kick_left");
    EXPECT_FLOAT_EQ(me.driver->DriverAnimator()->GetFloat("steer"), me.driver->_steer);
    EXPECT_FLOAT_EQ(me.driver->DriverAnimator()->GetFloat("speed"), me.bike.control->SpeedWithNeg());

    me.driver->OnRacerReset(Game::RacerResetStep::Placed);
    // Checked with no frame in between: the reset itself must end the attack and put the hand back
    // on the bar.
    EXPECT_TRUE(me.bike.state->IsCurrentState(BikeFSM::State::Ride));
    EXPECT_EQ(me.driver->DriverIk()->LeftHandIK, 1);
}

// The shipped bikes seat the rider and carry the attack part; every hero of the sample data has a
// player's and a rival's model.
TEST_F(BikeDriverTest, ShippedBikesSeatTheHerosRiderAndEveryHeroHasBothModels) {
    // Opened before the first load, so the count at the end covers the bikes as well as the
    // heroes' models.
    Engine::LogCapture log;
    for (int id = 4001; id <= 4006; ++id) {
        SCOPED_TRACE(id);
        const auto* tpl = Engine::Resources::Load<Engine::GameObject>("Bike/Bike_" + std::to_string(id));
        ASSERT_NE(tpl, nullptr);
        // The loaded object is a shared template; the loadout goes to a copy, and only the copy is
        // destroyed.
        Engine::GameObject* g = Engine::Instantiate(tpl);
        auto* base = g->GetComponent<Game::BikeState>();
        auto info = Loadout(false, "Hero/Hero_3004", WeaponType::Stick);
        info->Bike = base;
        // The loadout goes in through the bike here, not straight to the driver, so this also
        // checks that the bike passes it on.
        base->InitInfo(info.get());
        BikeDriver* driver = base->bikeDriver();
        ASSERT_TRUE(driver && driver->Driver());
        EXPECT_EQ(driver->DriverTemplate.ResourcePath, "Hero/Hero_3004_ai");
        EXPECT_EQ(driver->Driver()->parent()->name(), "driver_pos");
        EXPECT_TRUE(driver->BikeDriverModel()->WeaponR);
        EXPECT_NE(base->bikeAttack(), nullptr);
        Engine::DestroyImmediate(g);
    }
    for (int hero = 3001; hero <= 3005; ++hero)
        for (const char* kind : {"_hum", "_ai"}) {
            const std::string path = "Hero/Hero_" + std::to_string(hero) + kind;
            const auto* rider = Engine::Resources::Load<Engine::GameObject>(path);
            ASSERT_NE(rider, nullptr) << path;
            // The parts are looked up on the loaded template itself, so none of these ten models
            // has to be placed in the scene.
            EXPECT_NE(rider->GetComponent<Game::BikeDriverModel>(), nullptr) << path;
            EXPECT_NE(rider->GetComponent<Game::Ragdoll>(), nullptr) << path;
            EXPECT_NE(rider->GetComponent<Engine::Animator>(), nullptr) << path;
        }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

}  // namespace
