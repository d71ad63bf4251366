/*
 * Drives the chase camera, its follow helper and its image effects in a bare world with no physics
 * or race, feeding them hand-made motion values. The fixture builds a camera with two known
 * argument sets and a bike with a body child; the tests then call the update methods directly with
 * a chosen time step, so the easing can be worked out on paper. Frames of the runtime are run only
 * where start-up or per-frame behaviour is itself under test. The effects test at the end reuses
 * the same fixture for its motion values.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "race/bike/BikeState.h"
#include "race/camera/BikeCamera.h"

using Engine::GameObject;
using Engine::Mathf;
using Engine::Runtime;
using Engine::Vector3;
using Game::BikeCamera;
using Game::CameraArgs;
using Game::CameraMode;
using Motion = Game::BikeMotion;

namespace {

class BikeCameraTest : public ::testing::Test {
protected:
    // The world is reset before anything is created, so objects left by an earlier test can't be
    // found through the components' shared instances. The camera object stays inactive while its
    // arguments are filled in, so whatever runs on activation finds them in place.
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        GameObject* camObject = GameObject::Create("camera");
        camObject->SetActive(false);
        camera = camObject->AddComponent<BikeCamera>();
        // The order is distance, height, pitch angle, drift share. The two sets differ in all four
        // values, so a test can tell which one is in force and how far a change between them has
        // come.
        camera->FixedArg = {6, 2, 10, 0};
        camera->DriftArg = {4, 1, 14, 1};
        camera->smooth = 0.05f;
        camObject->SetActive(true);
        bikeObject = GameObject::Create("bike");
        bike = bikeObject->AddComponent<Game::BikeState>();
        body = GameObject::Create("main")->transform();
        body->SetParent(bikeObject->transform());
    }
    // The reset destroys the objects behind the fixture's raw pointers; they are valid again only
    // after the next SetUp.
    void TearDown() override {
        Runtime::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // A plain ride below the limit, with no boost, drift or crash set here; tests copy it and
    // switch on the one state they need.
    Motion Riding(float speed = 100, float limit = 170) const {
        Motion m;
        m.speed = speed;
        m.limitSpeed = limit;
        m.mainBody = body;
        return m;
    }
    // Advances the camera by n fixed steps without running the runtime, so 60 steps stand for one
    // second.
    void Steps(const Motion& m, int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) camera->UpdateCamera(m, dt);
    }

    BikeCamera* camera = nullptr;
    GameObject* bikeObject = nullptr;
    Game::BikeState* bike = nullptr;
    Engine::Transform* body = nullptr;
};

// Covers both ways in: whole frames of the runtime and a direct update with valid motion. Neither
// may move a camera that has no target.
TEST_F(BikeCameraTest, WithoutATargetTheCameraStaysPut) {
    camera->transform()->SetPosition({1, 2, 3});
    Runtime::RunFrames(3);
    camera->UpdateCamera(Riding(), 0.1f);
    EXPECT_EQ(camera->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(BikeCamera::Ins(), camera);
    auto* main = camera->gameObject()->AddComponent<Game::MainCamera>();
    EXPECT_EQ(Game::MainCamera::Ins(), main);
    EXPECT_EQ(main->BikeCamera.get(), camera);
}

// The boost loop checks each step against the one before, so the view must widen without ever
// dipping or passing 90, and 20 s must bring it above 89. The last ride lets it ease back, hence a
// tolerance instead of equality.
TEST_F(BikeCameraTest, FieldOfViewStaysWithinSeventyAndNinety) {
    camera->SetTarget(bike);
    Steps(Riding(170), 600);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 70);  // 60 + speed / limit never reaches the floor
    Motion boost = Riding(200, 200);
    boost.boosting = true;
    float last = camera->fieldOfView();
    for (int i = 0; i < 1200; ++i) {
        camera->UpdateCamera(boost, 1.0f / 60);
        ASSERT_LE(camera->fieldOfView(), 90);
        ASSERT_GE(camera->fieldOfView(), last);
        last = camera->fieldOfView();
    }
    EXPECT_GT(last, 89);
    // A limit of 0 leaves the view where the boost left it, within the clamp.
    Steps(Riding(0, 0), 60);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), last);
    Steps(Riding(), 1200);
    EXPECT_NEAR(camera->fieldOfView(), 70, 1e-3);
}

TEST_F(BikeCameraTest, ModeSwitchEasesAtFourUnitsASecondButSetTargetJumps) {
    camera->SetCameraMode(CameraMode::Fixed);
    camera->SetTarget(bike);
    EXPECT_EQ(camera->_nowCameraArgs, camera->FixedArg);
    camera->SetCameraMode(CameraMode::Drift);
    EXPECT_EQ(camera->mode(), CameraMode::Drift);
    camera->UpdateCamera(Riding(), 0.1f);
    const CameraArgs& now = camera->_nowCameraArgs;
    EXPECT_FLOAT_EQ(now.distance, 5.6f);
    EXPECT_FLOAT_EQ(now.height, 1.6f);
    EXPECT_FLOAT_EQ(now.Angle, 10.4f);
    EXPECT_FLOAT_EQ(now.DriftT, 0.4f);
    camera->SetTarget(bike);
    EXPECT_EQ(camera->_nowCameraArgs, camera->DriftArg);
}

TEST_F(BikeCameraTest, TrailsTheBikeAtDistanceAndHeight) {
    camera->SetCameraMode(CameraMode::Fixed);
    bikeObject->transform()->SetPosition({10, 0, 20});
    camera->SetTarget(bike);
    Steps(Riding(), 120);
    // The point looked at is the bike's position raised by the height of 2, and the camera sits 6
    // behind it along its own view. Its rotation is taken as found here, so the pitch of 10 needs
    // its own check below.
    const Vector3 expected = Vector3(10, 2, 20) + camera->transform()->rotation() * Vector3(0, 0, -6);
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), expected), 1e-3f);
    EXPECT_NEAR(camera->transform()->eulerAngles().x, 10, 1e-3);
    EXPECT_FALSE(camera->glassBrokenOn());
}

TEST_F(BikeCameraTest, CrashedCameraPitchesToSixtyWithoutOffsetOrRoll) {
    camera->SetCameraMode(CameraMode::Drift);
    camera->SetTarget(bike);
    Motion drift = Riding();
    drift.drifting = true;
    drift.steer2 = 30;
    Steps(drift, 60);
    // Makes sure there is a sideways offset to lose; without it the crash checks below would pass
    // for nothing.
    EXPECT_GT(camera->xoffsetVec.magnitude(), 0);
    // The copy keeps the drift and the steering, so the crash has to win over both.
    Motion crashed = drift;
    crashed.crashed = true;
    Steps(crashed, 120);
    const Vector3 e = camera->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 60, 1e-3);
    // A roll just below zero may read as almost 360, so the difference is taken round the circle.
    EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0), 0, 1e-3);
    const Vector3 expected = Vector3(0, 1, 0) + camera->transform()->rotation() * Vector3(0, 0, -4);
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), expected), 1e-3f);
    EXPECT_TRUE(camera->glassBrokenOn());
}

// The bike faces 350 degrees and its body 10, with a drift share of one half. The short way round
// meets at 0, while a plain average of the two numbers would turn the camera to 180.
TEST_F(BikeCameraTest, FollowsTheBodyYawTheShortWayRound) {
    camera->SetCameraMode(CameraMode::Drift);
    camera->DriftArg.DriftT = 0.5f;
    camera->SetCameraMode(CameraMode::Drift);
    bikeObject->transform()->SetEulerAngles({0, 350, 0});
    camera->SetTarget(bike);
    // Set after the bike's own turn, since turning the parent later would carry the body along
    // with it.
    body->SetEulerAngles({0, 10, 0});
    Steps(Riding(), 240);
    EXPECT_NEAR(Mathf::DeltaAngle(camera->transform()->eulerAngles().y, 0), 0, 0.5);
}

// Before a target is set the follower stays where it was, not even moved by its offset; afterwards
// it stands at the target's position plus the offset.
TEST_F(BikeCameraTest, FollowTargetKeepsItsOffset) {
    auto* follower = GameObject::Create("fx")->AddComponent<Game::FollowTarget>();
    follower->Offset = {0, 1, 0};
    Runtime::RunFrame();
    EXPECT_EQ(follower->transform()->position(), Vector3::zero());
    follower->Target = bikeObject->transform();
    bikeObject->transform()->SetPosition({3, 0, 4});
    Runtime::RunFrame();
    EXPECT_EQ(follower->transform()->position(), Vector3(3, 1, 4));
}

}  // namespace

#include "race/camera/BikeCameraEffect.h"

namespace {

TEST_F(BikeCameraTest, ImageEffectsFollowBoostAndCrash) {
    auto* level = GameObject::Create("level")->AddComponent<Game::LevelOverrideArg>();
    // Three different brightness values, so the direction of a change shows which look is being
    // approached: up for boost, down for crash.
    level->ColorCorrectArg.Brightness = 1;
    level->NitroColorCorrectArg.Brightness = 2;
    level->CrashColorCorrectArg.Brightness = 0;
    GameObject* fxObject = GameObject::Create("fx");
    fxObject->SetActive(false);
    auto* fx = fxObject->AddComponent<Game::BikeCameraEffect>();
    fx->RadialBlurStrength = 0.5f;
    fxObject->SetActive(true);
    Runtime::RunFrame();  // Start: the blur off, the level's look taken
    EXPECT_FALSE(fx->radialBlurEnabled());
    EXPECT_FLOAT_EQ(fx->colorCorrection().Brightness, 1);

    Motion boost = Riding();
    boost.boosting = true;
    fx->UpdateEffects(boost, 0.01f);
    EXPECT_NEAR(fx->radialBlurStrength(), 0.05f, 1e-5);  // a tenth of the way at dt 0.01
    EXPECT_TRUE(fx->radialBlurEnabled());
    EXPECT_NEAR(fx->colorCorrection().Brightness, 1.001f, 1e-5) << "toward the boost look at dt x 0.1";
    for (int i = 0; i < 300; ++i) fx->UpdateEffects(boost, 0.02f);
    EXPECT_NEAR(fx->radialBlurStrength(), 0.5f, 1e-3);

    Motion crashed = Riding();
    crashed.crashed = true;
    const float before = fx->colorCorrection().Brightness;
    // Brightness has climbed by an unknown amount during the boost, yet must fall by exactly 0.1
    // for a step of 0.1 s. That makes it a constant step, not a share of the remaining distance.
    fx->UpdateEffects(crashed, 0.1f);
    EXPECT_NEAR(fx->colorCorrection().Brightness, before - 0.1f, 1e-5) << "toward the crash look at dt";
    EXPECT_TRUE(fx->glassBroken());
    // Six seconds of plain riding must fade the blur until it switches off, and clear the broken
    // glass.
    for (int i = 0; i < 300; ++i) fx->UpdateEffects(Riding(), 0.02f);
    EXPECT_FALSE(fx->radialBlurEnabled());
    EXPECT_FALSE(fx->glassBroken());
}

}  // namespace
