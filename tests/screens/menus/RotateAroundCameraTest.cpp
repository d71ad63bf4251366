/*
 * Drives four kinds of turning or moving view on bare objects: a camera orbiting a target, a model
 * whose parts fly apart and back, a camera that turns when idle, and a ring of items. The orbit
 * camera is stepped by hand with a chosen frame length, while the others advance through the
 * engine's frame loop. That runtime is global, so it is reset around each test. Positions are
 * compared within a tolerance while something moves and exactly where it must stand still.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "screens/menus/show/RotateAroundCamera.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using namespace GameUI;

class TurningTest : public ::testing::Test {
protected:
    // The console is silenced before the reset and restored after the last one, so neither reset
    // writes to the test output.
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // The camera's height above the pivot, as the sine of its elevation.
    static float Elevation(RotateAroundCamera* cam) {
        // The height of a unit vector is the sine of its elevation: a camera 5 above the pivot and
        // 5 away from it horizontally gives about 0.707. The pivot is the target's position plus
        // the camera's offset.
        return (cam->transform()->position() - (cam->Target->position() + cam->Offset)).normalized().y;
    }
};

TEST_F(TurningTest, TheOrbitStaysBetweenItsElevationLimitsAndMayAlwaysLeaveOne) {
    auto* target = GameObject::Create("bike")->transform();
    auto* cam = GameObject::Create("cam")->AddComponent<RotateAroundCamera>();
    cam->transform()->SetPosition({0, 1, -5});
    cam->Target = target;
    // The limits are in degrees; taking their sines puts them on the same scale as Elevation.
    const float lo = std::sin(cam->limitAngleMin * Engine::Mathf::Deg2Rad);
    const float hi = std::sin(cam->limitAngleMax * Engine::Mathf::Deg2Rad);
    // Drag one way for a long time, then the other; a frame's step may pass a limit once.
    const float step = 1.0f / 60;
    for (float dy : {-5.0f, 5.0f}) {
        // A step without dragging separates the two passes, so the pointer's return to (400, 300)
        // does not count as part of a drag.
        cam->Step(false, {}, step);
        Vector2 p{400, 300};
        // 600 steps of 1/60 s are 10 s of dragging, in which the pointer moves 3000 units, far
        // more than a limit should let through.
        for (int i = 0; i < 600; ++i) {
            cam->Step(true, p, step);
            p.y += dy;
            const float e = Elevation(cam);
            ASSERT_GT(e, lo - 0.1f) << i << " " << dy;
            ASSERT_LT(e, hi + 0.1f) << i << " " << dy;
        }
        // Pulling the pointer down lifts the camera.
        if (dy < 0) EXPECT_NEAR(Elevation(cam), hi, 0.1f) << "held at the upper limit";
        else EXPECT_NEAR(Elevation(cam), lo, 0.1f) << "and away from it down to the lower one";
    }
    // Without a target nothing moves.
    cam->Target = nullptr;
    const Vector3 at = cam->transform()->position();
    // Two steps are needed: the first only gives the drag a starting point, the second moves the
    // pointer by (100, 100).
    cam->Step(true, {0, 0}, step);
    cam->Step(true, {100, 100}, step);
    EXPECT_EQ(cam->transform()->position(), at);
}

TEST_F(TurningTest, AnExplodedViewToggledTwiceReturnsFromWhereItWas) {
    GameObject* root = GameObject::Create("model");
    GameObject* partObject = GameObject::Create("part");
    partObject->transform()->SetParent(root->transform(), false);
    auto* part = partObject->AddComponent<ExplodePart>();
    part->FinalTransform.Position = {0, 2, 0};
    // The manager comes after the part because it has its list of parts as soon as it is added,
    // before a frame has run.
    auto* manager = root->AddComponent<ExplodePartManager>();
    ASSERT_EQ(manager->m_explodeParts.size(), 1u);
    manager->Toggle();  // explode
    for (int i = 0; i < 30; ++i) Engine::Runtime::RunFrame();
    const float mid = manager->m_animationProgress;
    EXPECT_GT(mid, 0.3f);
    EXPECT_LT(mid, 0.7f);
    // The part starts at height 0 and ends at 2, so its height is twice the eased progress, not
    // twice the raw one.
    EXPECT_NEAR(partObject->transform()->localPosition().y, 2 * ExplodePartManager::Ease(mid), 1e-4f);
    manager->Toggle();  // back from here
    Engine::Runtime::RunFrame();
    // One frame after turning back, progress is a little below where it was; a restart from either
    // end would fall outside this narrow range.
    EXPECT_LT(manager->m_animationProgress, mid);
    EXPECT_GT(manager->m_animationProgress, mid - 0.05f);
    for (int i = 0; i < 60; ++i) Engine::Runtime::RunFrame();
    EXPECT_EQ(manager->m_animationProgress, 0.0f);
    EXPECT_EQ(partObject->transform()->localPosition(), Vector3::zero());
    // The key toggles on its release.
    Engine::InputFeed::KeyDown(manager->m_key);
    Engine::Runtime::RunFrame();
    // The second toggle left the direction at Reverse, so a key that acted when pressed would
    // already show Forward here.
    EXPECT_EQ(manager->m_currentDirection, ExplodePartManager::AnimationDirection::Reverse);
    Engine::InputFeed::KeyUp(manager->m_key);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(manager->m_currentDirection, ExplodePartManager::AnimationDirection::Forward);
}

TEST_F(TurningTest, TheMouseOrbitCameraTurnsByItselfOnlyWhenAllowed) {
    for (float onOff : {0.0f, 1.0f}) {
        SCOPED_TRACE(onOff);
        auto* cam = GameObject::Create("cam")->AddComponent<CameraRotate>();
        cam->rotateOnOff = onOff;
        cam->Init();
        const Vector3 at = cam->transform()->position();
        for (int i = 0; i < 400; ++i) Engine::Runtime::RunFrame();  // 8 s of idle in 0.02 steps
        // One check serves both rounds: with 0 the position must be unchanged, with 1 it must
        // differ.
        EXPECT_EQ(cam->transform()->position() == at, onOff == 0.0f);
        Engine::Destroy(cam->gameObject());
        Engine::Runtime::RunFrame();
    }
    // Whole turns come off before the limits apply: -370 becomes -10, which is in range, and 500
    // becomes 140, which is cut to 80.
    EXPECT_EQ(CameraRotate::ClampAngle(-370, -80, 80), -10.0f);
    EXPECT_EQ(CameraRotate::ClampAngle(500, -80, 80), 80.0f);
}

TEST_F(TurningTest, ARingOfTwoBringsTheSecondToTheFrontOnAFlick) {
    GameObject* centre = GameObject::Create("centre");
    auto* ring = centre->AddComponent<RotateController>();
    ring->center = centre->transform();
    RotateItem* items[2];
    // The viewer is on the negative z side, so the first item starts in front and the second
    // behind the centre.
    const Vector3 places[2] = {{0, 0, -1}, {0, 0, 1}};
    for (int i = 0; i < 2; ++i) {
        GameObject* g = GameObject::Create("item" + std::to_string(i));
        g->transform()->SetParent(centre->transform(), false);
        g->transform()->SetLocalPosition(places[i]);
        items[i] = g->AddComponent<RotateItem>();
        items[i]->Center = centre->transform();
        items[i]->Init();
    }
    // frontRot is the turn of the ring that brings an item to the front: none for the first, half
    // a turn for the second.
    EXPECT_EQ(items[0]->frontRot, Vector3::zero());
    EXPECT_NEAR(items[1]->frontRot.y, 180.0f, 1e-3f);
    EXPECT_EQ(ring->Front(), items[0]) << "nearest the viewer";
    ring->ShowNext(true);
    // The front item changes at once, before any frame runs; the ring itself turns there over the
    // following frames.
    EXPECT_EQ(ring->Front(), items[1]);
    EXPECT_TRUE(items[1]->IsFront);
    EXPECT_FALSE(items[0]->IsFront);
    for (int i = 0; i < 120; ++i) Engine::Runtime::RunFrame();
    EXPECT_NEAR(centre->transform()->localEulerAngles().y, 180.0f, 0.11f) << "settled on the front item";
    for (RotateItem* item : items) item->Reset();
}

}  // namespace
