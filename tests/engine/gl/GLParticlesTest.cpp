// Particles in the window: one large white particle in front of the camera shows as a soft round
// dot (bright centre, fading rim, dark where a square's corners would be), not a flat square.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/gl/GLParticles.h"
#include "engine/gl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "tests/engine/gl/HiddenWindowTest.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

using GLParticlesTest = HiddenWindowTest;

TEST_F(GLParticlesTest, AParticleIsASoftRoundDotNotASquare) {
    GameObject* camObj = GameObject::Create("cam");
    camObj->transform()->SetPosition({0, 0, -5});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0, 0, 0));

    GameObject* g = GameObject::Create("puff");
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->SetSharedMaterial(Material::Create("Vantor/Transparent"));
    ps->rateOverTime = 0;
    ps->bursts = 1;
    ps->startSpeed = 0;
    ps->startSize = 4;  // about 166 pixels across at this distance
    ps->startLifetime = 1000;
    g->SetActive(true);

    Runtime::RunFrame();
    Window::CaptureNextFrame();
    Runtime::RunFrame();
    Texture2D t;
    ASSERT_TRUE(Window::Captured(t));
    ASSERT_EQ(ps->particleCount(), 1);
    const Color32 centre = t.GetPixel(160, 120);
    EXPECT_GT(centre.r, 200) << "bright in the middle";
    // Half way to the rim: partly transparent.
    const Color32 half = t.GetPixel(160 + 40, 120);
    EXPECT_GT(half.g, 50);
    EXPECT_LT(half.g, 200);
    // Where the square's corners were, nothing.
    for (auto [dx, dy] : {std::pair{70, 70}, {-70, 70}, {70, -70}, {-70, -70}})
        EXPECT_LT(t.GetPixel(160 + dx, 120 + dy).b, 20) << dx << ", " << dy;
    // Round: equally bright at the same distance along an axis and a diagonal.
    const Color32 axis = t.GetPixel(160 + 50, 120), diagonal = t.GetPixel(160 + 35, 120 + 35);
    EXPECT_NEAR(axis.r, diagonal.r, 25);
}

TEST_F(GLParticlesTest, ALookWithItsOwnPictureKeepsIt) {
    auto look = Material::Create("Vantor/Transparent");
    Material* drawn = GLParticles::Look(look.get());
    ASSERT_NE(drawn, look.get());
    EXPECT_EQ(drawn->mainTexture(), GLParticles::SoftDot());
    EXPECT_EQ(drawn->shader(), look->shader());
    Texture2D own(4, 4);
    look->SetMainTexture(&own);
    EXPECT_EQ(GLParticles::Look(look.get()), look.get());
}

}  // namespace
