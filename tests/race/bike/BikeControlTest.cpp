/*
 * Drives a simulated bike through the engine's frame loop and reads back what its control hands to
 * the wheel colliders and the rigid body. Most of the tests share a bare bike put together by hand
 * on flat ground; they set input axes, raise the boost or drift event or force a velocity, run
 * frames and then check torque, brakes, steering or raised events. Frames have to run in between,
 * because the control reads its input in a frame and the wheels get the result in a physics step.
 * The last test takes the bike from its template instead and follows it into a crash and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/resources/Resources.h"
#include "client/records/PlayerInfo.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeState.h"
#include "race/effects/Skidmarks.h"
#include "engine/render/Renderer.h"
#include "race/input/BikeInput.h"
#include "race/scene/LayersAndTags.h"

using namespace Engine;
using Game::BikeControl;
using Game::BikeInput;

namespace {

constexpr int kWall = 28;

// Wheels[0] is the front wheel and Wheels[1] the rear. The bike carries no model, so bare child
// objects mark its body and wheel places, and with no loadout it runs on its default settings.
class BikeControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        auto* ground = GameObject::Create("Ground");
        // A box 1 thick centred at -0.5 has its top face at y = 0. It reaches 2000 m along z,
        // enough for the longest ride, 40 s at up to about 150 km/h or 1670 m.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({4000, 1, 4000});

        bike = GameObject::Create("bike");
        bike->SetActive(false);  // every component exists before the creation steps run
        bike->transform()->SetPosition({0, 0.7f, 0});
        auto child = [&](const char* name, Vector3 at) {
            auto* g = GameObject::Create(name);
            g->transform()->SetParent(bike->transform(), false);
            g->transform()->SetLocalPosition(at);
            return g;
        };
        child("main", {});
        child("f_wheel_pos", {0, -0.2f, 0.75f});
        child("b_wheel_pos", {0, -0.2f, -0.75f});
        child("MainCollider", {})->AddComponent<BoxCollider>()->SetSize({0.4f, 0.6f, 1.6f});
        input = bike->AddComponent<BikeInput>();
        bike->AddComponent<Game::BikeState>();
        control = bike->AddComponent<BikeControl>();
        bike->SetActive(true);
        control->Init(nullptr);
        Runtime::RunFrame();  // Start: the wheels
        control->ActiveControl = true;
        Seconds(1);
    }
    void TearDown() override {
        Runtime::Reset();
        LayerMask::ResetNames();
        Debug::SetConsoleEnabled(true);
    }
    // A frame is 1/60 s. Adding 0.5 rounds to the nearest count, since the cast alone would turn a
    // product just under 42 into 41.
    static void Seconds(float s) { Runtime::RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    WheelCollider* front() const { return control->Wheels[0].collider.get(); }
    WheelCollider* rear() const { return control->Wheels[1].collider.get(); }
    // Replaces the whole velocity, so any sideways or falling motion is lost too: 180 km/h becomes
    // 180 / 3.6 = 50 m/s straight along the bike's forward direction. The speed is not held;
    // throttle, brakes and drag work on it during the three frames.
    void SetSpeed(float kmh) {
        control->Rigidbody->SetVelocity(control->transform()->forward() * (kmh / 3.6f));
        Runtime::RunFrames(3);  // read in a frame, handed to the wheels in a fixed step after it
    }

    GameObject* bike = nullptr;
    BikeInput* input = nullptr;
    BikeControl* control = nullptr;
};

TEST_F(BikeControlTest, BuildsTheWheelsAndStandsOnThem) {
    ASSERT_NE(front(), nullptr);
    ASSERT_NE(rear(), nullptr);
    EXPECT_EQ(front()->gameObject()->name(), "f_wheel_posWheelCollider");
    EXPECT_EQ(1 << front()->gameObject()->layer(), Game::Layers::Ins()->Wheel);
    EXPECT_TRUE(control->Wheels[0].drive);
    EXPECT_EQ(control->Wheels[0].maxSteer, 35.0f);
    EXPECT_FALSE(control->Wheels[1].drive);
    EXPECT_EQ(front()->suspensionSpring().spring, 95000.0f);
    EXPECT_EQ(front()->sidewaysFriction().extremumSlip, 0.2f);
    EXPECT_EQ(front()->forwardFriction().asymptoteValue, 0.5f);
    EXPECT_EQ(control->Rigidbody->mass(), 3500.0f);
    EXPECT_TRUE(control->Grounded());
    EXPECT_LT(control->Speed(), 0.5f);
}

TEST_F(BikeControlTest, ThrottleDrivesTheFrontWheelAndTheLimitBrakesIt) {
    input->SetVertical(1);
    Runtime::RunFrames(3);
    EXPECT_EQ(front()->motorTorque(), 200.0f);
    EXPECT_EQ(front()->brakeTorque(), 0.0f);
    EXPECT_EQ(rear()->motorTorque(), 0.0f);

    // The throttle is still held, yet above the limit the torque is cut to 0 and the wheel brakes:
    // the limit wins over the input.
    SetSpeed(180);
    EXPECT_EQ(front()->motorTorque(), 0.0f);
    EXPECT_EQ(front()->brakeTorque(), 10000.0f);
    EXPECT_EQ(control->Rigidbody->drag(), 1.0f);

    input->SetVertical(0);
    SetSpeed(50);
    EXPECT_EQ(front()->motorTorque(), 0.0f);
    EXPECT_EQ(front()->brakeTorque(), 1000.0f);

    input->SetVertical(-1);
    SetSpeed(50);
    // Both wheels brake; the driving wheel also pulls back with the reversing torque.
    EXPECT_EQ(front()->brakeTorque(), 50000.0f);
    EXPECT_EQ(front()->motorTorque(), -5000.0f);
    EXPECT_EQ(rear()->brakeTorque(), 50000.0f);
    EXPECT_EQ(rear()->motorTorque(), 0.0f);
    EXPECT_EQ(control->Rigidbody->drag(), 1.0f);
    // Still rolling forward at about 50 km/h, the bike is braking and not reversing, although the
    // torque is already the reversing one.
    EXPECT_FALSE(control->Backward);
}

TEST_F(BikeControlTest, SteerNarrowsWithSpeedAndWidensWhileDrifting) {
    input->SetHorizontal(1);
    // From 0 to 1 takes ten frames, so twelve leave two to spare and the angles below are measured
    // at full input.
    Runtime::RunFrames(12);  // the steering moves 0.1 a frame
    EXPECT_EQ(control->_inputSteer, 1.0f);
    struct Case {
        float speed;
        bool drift;
        float angle;
    };
    // The first three angles fit 35 * 35 / speed, capped at the wheel's 35: 70 km/h gives 17.5,
    // 170 gives about 7.2, and 20 would give 61 and so stays at 35. Drifting at 170, the angle is
    // 10 instead.
    for (const Case c : {Case{20, false, 35}, Case{70, false, 17.5f}, Case{170, false, 35 * 35 / 170.0f}, Case{170, true, 10}}) {
        SCOPED_TRACE(c.speed);
        control->SetDrifting(c.drift);
        SetSpeed(c.speed);
        EXPECT_NEAR(front()->steerAngle(), c.angle, 0.5f);
        EXPECT_EQ(rear()->steerAngle(), 0.0f);
    }
}

TEST_F(BikeControlTest, ReversesOnlyFromAStandstillAndStopsReversingAtOnce) {
    input->SetVertical(-1);
    Runtime::RunFrame();
    EXPECT_TRUE(control->Backward);
    EXPECT_EQ(control->curTorque(), -5000.0f);
    Runtime::RunFrame();
    EXPECT_EQ(control->LimitSpeed, 15.0f);
    Seconds(4);
    // The dot product with forward is the signed speed in m/s: below -1 means more than 3.6 km/h
    // backwards.
    EXPECT_LT(Vector3::Dot(control->Rigidbody->velocity(), control->transform()->forward()), -1.0f);
    EXPECT_LT(control->Speed(), 16.0f);
    EXPECT_LT(control->SpeedWithNeg(), 0.0f);
    input->SetVertical(0);
    Runtime::RunFrame();
    EXPECT_FALSE(control->Backward);
}

TEST_F(BikeControlTest, BoostNeedsSpeedAndEnergyAndSpendsIt) {
    EXPECT_NEAR(control->BoostingEnergy(), 30.0f, 1e-4f);  // 30 % of 100 at Init
    std::vector<bool> boosts;
    control->OnBoost += [&](bool v) { boosts.push_back(v); };
    input->OnBoost();  // standing still
    EXPECT_FALSE(control->Boosting());
    control->SetSpeed(5);  // exactly 5 km/h is not enough
    input->OnBoost();
    EXPECT_FALSE(control->Boosting());
    input->SetVertical(1);
    SetSpeed(60);
    // Having some energy is not enough: 1 is refused here, while 2 is accepted further down.
    control->SetBoostingEnergy(1);
    input->OnBoost();
    EXPECT_FALSE(control->Boosting());
    control->SetBoostingEnergy(0.5f);
    control->SetBoostingEnergy(200);
    EXPECT_EQ(control->BoostingEnergy(), 100.0f);
    control->SetBoostingEnergy(-3);
    EXPECT_EQ(control->BoostingEnergy(), 0.0f);
    control->SetBoostingEnergy(2);
    input->OnBoost();
    ASSERT_TRUE(control->Boosting());
    Runtime::RunFrame();
    EXPECT_EQ(control->curTorque(), 400.0f);
    Seconds(0.5f);  // 8 a second empties 2 in a quarter second
    EXPECT_FALSE(control->Boosting());
    EXPECT_EQ(control->BoostingEnergy(), 0.0f);
    control->SetBoosting(false);  // raised even when unchanged
    // One entry for the start, one for running out of energy and one from the call above. The
    // refused tries raised nothing.
    EXPECT_EQ(boosts, (std::vector<bool>{true, false, false}));
}

TEST_F(BikeControlTest, DriftStartsOnTheGroundAndEndsWithTheSteeringCentred) {
    int raised = 0;
    control->OnDrift += [&](bool) { ++raised; };
    control->SetDrifting(false);  // unchanged: nothing
    EXPECT_EQ(raised, 0);
    input->SetVertical(1);
    input->SetHorizontal(1);
    SetSpeed(100);
    input->OnDrift();
    EXPECT_TRUE(control->Drifting());
    Seconds(1);
    EXPECT_TRUE(control->Drifting());
    const float energy = control->BoostingEnergy();
    EXPECT_GT(energy, 30.0f);  // drifting refills
    input->SetHorizontal(0);
    // In numbers, centring takes ten frames, about 0.17 s, and 0.7 s counted double another 0.35
    // s, so the drift ends after about 0.52 s, within this wait.
    Seconds(0.7f);  // a sixth of a second to centre, then 0.7 s counted twice as fast
    EXPECT_FALSE(control->Drifting());
    EXPECT_EQ(raised, 2);
}

TEST_F(BikeControlTest, GroundedWheelsMarkTheRoadWhileDriftingAndStraightRidingLeavesNone) {
    auto* g = GameObject::Create("Skidmarks");
    g->AddComponent<MeshFilter>();
    g->AddComponent<MeshRenderer>();
    auto* maker = g->AddComponent<Game::SkidmarkMaker>();
    for (auto& w : control->Wheels) {
        ASSERT_NE(w.skidmark.get(), nullptr);
        EXPECT_FALSE(w.skidmark->enabled());  // no maker in the scene when the wheels were built
        EXPECT_EQ(w.skidmark->wheel_col.get(), w.collider.get());
        w.skidmark->SkidmarkMaker = maker;
        w.skidmark->groundHit = w.WheelPos;  // this bike has no model with contact points
    }
    input->SetVertical(1);
    SetSpeed(60);
    Seconds(0.5f);
    EXPECT_TRUE(control->Wheels[1].skidmark->enabled());  // grounded, with a maker
    EXPECT_EQ(maker->numMarks, 0);
    input->SetHorizontal(1);
    input->OnDrift();
    ASSERT_TRUE(control->Drifting());
    EXPECT_TRUE(control->Wheels[0].skidmark->ForceSkidmarks());
    Seconds(0.5f);
    // Half a second is 30 frames, so two wheels can lay about 60 marks; 50 leaves room for a few
    // frames without one.
    EXPECT_GE(maker->numMarks, 50);  // both wheels, every frame
    control->SetDrifting(false);
    EXPECT_FALSE(control->Wheels[1].skidmark->ForceSkidmarks());
    // Cleared at once, with no frame run, so that a later drift does not join its first mark to
    // this strip's last.
    EXPECT_EQ(control->Wheels[1].skidmark->lastSkidmark, -1);  // the strip breaks
}

TEST_F(BikeControlTest, LandingRaisesOnGroundOnceWithTheFlightTime) {
    std::vector<float> landings;
    control->OnGround += [&](float t) { landings.push_back(t); };
    control->Rigidbody->SetPosition({0, 6, 0});
    Seconds(3);
    ASSERT_EQ(landings.size(), 1u);
    // A fall of some 5.3 m at 9.8 m/s² lasts about 1.04 s, which lies between the two bounds.
    EXPECT_GT(landings[0], 0.4f);
    EXPECT_LT(landings[0], 1.2f);
    EXPECT_TRUE(control->Grounded());
}

TEST_F(BikeControlTest, AWallHitEndsTheDriftAndSlowsTheBike) {
    auto* wall = GameObject::Create("Wall");
    wall->SetLayer(kWall);
    // The near face is at z = 12 - 0.5 = 11.5. At 60 km/h, about 16.7 m/s, the bike gets there in
    // roughly 0.7 s, well inside the 1.5 s run below. The wall is 20 wide because the bike is
    // steering meanwhile.
    wall->transform()->SetPosition({0, 1, 12});
    wall->AddComponent<BoxCollider>()->SetSize({20, 3, 1});
    int impacts = 0;
    control->OnImpact += [&](const Collision&) { ++impacts; };
    input->SetVertical(1);
    input->SetHorizontal(0.5f);
    SetSpeed(60);
    input->OnDrift();
    ASSERT_TRUE(control->Drifting());
    Seconds(1.5f);
    EXPECT_EQ(impacts, 1);
    EXPECT_FALSE(control->Drifting());
    EXPECT_LT(control->Speed(), 40.0f);
}

TEST_F(BikeControlTest, RidesUprightToItsLimitWithTheLoadoutsUpgradesAndHero) {
    using GameClient::BikeUpgradeType;
    auto data = std::make_shared<GameClient::BikeData>();
    // The first string is the base value and the second the gain per level; the levels are given
    // to BikeInfo below, 5 for the normal limit, 0 for the boost limit and 5 for power. So 140 + 5
    // * 2 = 150, 180 + 0 * 2 = 180 and 30 + 5 * 2 = 40.
    data->UpgradeItemDatas[BikeUpgradeType::LimitNormalSpeed] = GameClient::BikeUpgradeItemData({"140", "2", "0", "0"});
    data->UpgradeItemDatas[BikeUpgradeType::LimitBoostSpeed] = GameClient::BikeUpgradeItemData({"180", "2", "0", "0"});
    data->UpgradeItemDatas[BikeUpgradeType::Power] = GameClient::BikeUpgradeItemData({"30", "2", "0", "0"});
    data->UpgradeItemDatas[BikeUpgradeType::DriftReduce] = GameClient::BikeUpgradeItemData({"100", "5", "0", "0"});
    auto hero = std::make_shared<GameClient::HeroData>();
    hero->UpgradeDatas[GameClient::HeroUpgradeType::N2oAdd] = GameClient::FloatLevelData(10, 5);
    GameClient::PlayerInfo racer;
    racer.ChoosedBike = std::make_shared<GameClient::BikeInfo>(data, 5, 0, 5, 2);
    racer.ChoosedHero = std::make_shared<GameClient::HeroInfo>(hero, 2);
    control->Init(&racer);
    EXPECT_EQ(control->bikeSetting.LimitNormalSpeed, 150.0f);
    EXPECT_EQ(control->bikeSetting.LimitBoostSpeed, 180.0f);
    EXPECT_EQ(control->bikeSetting.bikePower, 40 * 90.0f);
    EXPECT_NEAR(control->bikeSetting.DriftReduceSpeed, 0.81f, 1e-5f);
    // The hero at level 2 adds 10 + 2 * 5 = 20 %, so a recovery of 6 becomes 7.2.
    EXPECT_NEAR(control->EnergyRecoverSpeedDrift, 6 * 1.2f, 1e-5f);
    control->LimitSpeed = control->bikeSetting.LimitNormalSpeed;
    input->SetVertical(1);
    Seconds(40);
    EXPECT_NEAR(control->Speed(), 150.0f, 5.0f);
    EXPECT_TRUE(control->Grounded());
    // Euler angles may read 359.9 for a lean of -0.1; DeltaAngle takes the short way round, so a
    // small lean to either side passes.
    EXPECT_NEAR(Mathf::DeltaAngle(0, control->transform()->eulerAngles().z), 0.0f, 0.5f);
}

// The drift and boost statistics belong to the client's event bus: without a client nothing counts.
TEST_F(BikeControlTest, ThePlayersStatisticsWaitForAClient) {
    GameClient::PlayerInfo racer;
    racer.IsPlayer = true;
    control->info = &racer;
    input->SetVertical(1);
    input->SetHorizontal(1);
    SetSpeed(100);
    input->OnDrift();
    Seconds(0.5f);
    // Asserted so that the zeros below mean that nothing was counted, not that no drift took
    // place.
    ASSERT_TRUE(control->Drifting());
    EXPECT_EQ(control->DriftDis(), 0.0f);
    EXPECT_EQ(control->DriftTime(), 0.0f);
    // The record is a local and the bike lives on until TearDown, so the pointer is cleared first.
    control->info = nullptr;
}

}  // namespace

namespace {

// The bike built from its object template, as the race builds it.
TEST(BikeControlTemplateTest, TheTemplateTunesTheBikeAndItsModelGetsTheWheels) {
    Debug::SetConsoleEnabled(false);
    Runtime::Reset();
    // Resource roots are global. The test data replaces them here, and the closing lines put the
    // defaults back for the tests that follow.
    Resources::SetRoots({VANTOR_TEST_DATA});
    auto* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    const auto* original = Resources::Load<GameObject>("Bike/PhysicsBike");
    ASSERT_NE(original, nullptr);
    GameObject* bike = Instantiate(original, Vector3{0, 0.7f, 0}, Quaternion::identity());
    auto* control = bike->GetComponent<BikeControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->bikeSetting.Mass, 3000.0f);
    EXPECT_EQ(control->bikeSetting.LimitNormalSpeed, 150.0f);
    EXPECT_EQ(control->bikeSetting.Springs, 95000.0f);  // left out: the default
    EXPECT_EQ(control->EnergyRecoverSpeedFloat, 4.0f);
    EXPECT_EQ(control->Rigidbody->mass(), 3000.0f);
    // Init builds the model, and the Steer and MainBody parts in the settings are checked only
    // after it because they are nodes of that model.
    control->Init(nullptr);
    ASSERT_NE(control->BikeModel.get(), nullptr);
    EXPECT_EQ(control->bikeSetting.Steer->name(), "steer");
    EXPECT_EQ(control->bikeSetting.MainBody->name(), "main");
    Runtime::RunFrame();
    control->ActiveControl = true;
    Runtime::RunFrames(60);
    for (const Game::WheelComponent& w : control->Wheels) {
        ASSERT_NE(w.collider.get(), nullptr);
        ASSERT_NE(w.WheelCrashCollider.get(), nullptr);
        EXPECT_FALSE(w.WheelCrashCollider->enabled());  // only while crashed
        EXPECT_EQ(w.WheelCrashCollider->size().y, 0.2f);
        // The axle hangs within half the wheel travel around its rest height.
        EXPECT_LE(std::fabs(w.AxleRenderer->localPosition().y - w.startPos.y), 0.1f + 1e-4f);
    }
    EXPECT_EQ(control->Wheels[0].collider->gameObject()->name(), "f_wheelWheelCollider");
    EXPECT_TRUE(control->Grounded());

    // A crash hands the bike to its crash boxes and frees its roll; the end of it gives it back.
    control->SetCrashed(true);
    Runtime::RunFrames(3);
    for (const Game::WheelComponent& w : control->Wheels) {
        EXPECT_FALSE(w.collider->enabled());
        EXPECT_TRUE(w.WheelCrashCollider->enabled());
    }
    EXPECT_EQ(control->Rigidbody->constraints(), RigidbodyConstraints::None);
    EXPECT_EQ(control->Rigidbody->centerOfMass(), (Vector3{0.1f, 0.3f, 0}));
    EXPECT_EQ(control->MainBodyRotation, Quaternion::identity());
    control->SetCrashed(false);
    // The wheels need time to carry the bike again after the handover, so a second passes before
    // the ground check.
    Runtime::RunFrames(60);
    EXPECT_TRUE(control->Wheels[0].collider->enabled());
    EXPECT_FALSE(control->Wheels[0].WheelCrashCollider->enabled());
    EXPECT_EQ(control->Rigidbody->constraints(), RigidbodyConstraints::FreezeRotationZ);
    EXPECT_TRUE(control->Grounded());
    Runtime::Reset();
    Resources::SetRoots(Resources::DefaultRoots());
    Debug::SetConsoleEnabled(true);
}

}  // namespace
