// The screen mask's test component: the hole follows the mouse as a square of its radius.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "screens/race/hud/QuadMaskTest.h"
#include "ui/effects/QuadMask.h"

namespace {

// Puts the mask and its test component under one camera, places the mouse and reads back the
// rectangle of the hole after two frames.
TEST(ScreenMaskTest, TheHoleIsASquareOfTheRadiusAroundTheMouse) {
    Engine::Runtime::Reset();
    Engine::Screen::SetResolution(1280, 720);
    auto* camObj = Engine::GameObject::Create("Camera");
    auto* cam = camObj->AddComponent<Engine::Camera>();
    Engine::GameObject* g = Engine::GameObject::Create("Mask");
    g->transform()->SetParent(camObj->transform(), false);
    auto* mask = g->AddComponent<Vantor::QuadMask>();
    mask->Camera = cam;
    auto* test = g->AddComponent<Game::QuadMaskTest>();
    EXPECT_EQ(test->radius, 50);
    // Differs from the default of 50, so a hole that ignored the field would be noticed.
    test->radius = 64;
    // The middle of the 1280 x 720 screen, hence the centre expected at 0, 0.
    Engine::InputFeed::SetMousePosition({640, 360, 0});
    Engine::Runtime::RunFrames(2);
    // screenRate turns the rectangle's units into pixels; the radius is the whole side, not half
    // of it.
    EXPECT_NEAR(mask->rect.width * mask->screenRate, 64, 1e-2);
    EXPECT_NEAR(mask->rect.height * mask->screenRate, 64, 1e-2);
    EXPECT_NEAR(mask->rect.x + mask->rect.width / 2, 0, 1e-4) << "centred on the mouse";
    EXPECT_NEAR(mask->rect.y + mask->rect.height / 2, 0, 1e-4);
    Engine::Runtime::Reset();
}

}  // namespace
