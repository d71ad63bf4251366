// The race's camera image effects drawn for real: the same scene with and without an effect, in a
// hidden 320×240 window (under Xvfb in CI), compared where the effect must and must not change it.
// Pictures are checked by colour with tolerances, never pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/gl/Window.h"
#include "tests/engine/gl/HiddenWindowTest.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "foundation/util/DeviceLevel.h"
#include "race/effects/ImageEffects.h"

namespace {

using namespace Engine;

class CameraEffectsGLTest : public HiddenWindowTest {
protected:
    void SetUp() override {
        HiddenWindowTest::SetUp();
        if (IsSkipped()) return;
        DeviceLevel::SetScore(90);
    }
    void TearDown() override { DeviceLevel::SetScore(0); }

    // A dark grey background with a red quad over the left quarter of the picture (its edge near
    // x = 81 of 320).
    Camera* Scene() {
        GameObject* g = GameObject::Create("cam");
        g->transform()->SetPosition({0, 0, -5});
        auto* cam = g->AddComponent<Camera>();
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f));
        GameObject* quad = GameObject::Create("quad");
        quad->transform()->SetPosition({-4.4f, 0, 0});
        quad->transform()->SetLocalScale({5, 8, 1});
        quad->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Quad));
        auto* r = quad->AddComponent<MeshRenderer>();
        auto m = Material::Create("Vantor/Unlit");
        m->SetColor(Color(1, 0, 0));
        r->SetSharedMaterial(m);
        return cam;
    }
    template <class T>
    static T* Effect(Camera* cam, const char* shader) {
        GameObject* g = cam->gameObject();
        g->SetActive(false);
        T* e = g->AddComponent<T>();
        e->shader = Shader::Find(shader);
        g->SetActive(true);
        return e;
    }
    static std::unique_ptr<Texture2D> Frame() {
        Runtime::RunFrame();
        Window::CaptureNextFrame();
        Runtime::RunFrame();
        auto t = std::make_unique<Texture2D>();
        EXPECT_TRUE(Window::Captured(*t));
        return t;
    }
    static int Diff(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
};

TEST_F(CameraEffectsGLTest, ColourCorrectionGreysTheRedAndLeavesTheGreyAlone) {
    Camera* cam = Scene();
    const auto plain = Frame();
    const Color32 red = plain->GetPixel(60, 120), grey = plain->GetPixel(260, 120);
    ASSERT_GT(red.r, 200);
    ASSERT_LT(red.g, 30);

    auto* cc = Effect<Game::MFColorCorrectionEffect>(cam, "Hidden/ColorCorrection");
    cc->Arg.Saturation = 0;
    const auto graded = Frame();
    const Color32 r = graded->GetPixel(60, 120), g = graded->GetPixel(260, 120);
    EXPECT_LT(std::abs(r.r - r.g), 12) << "no colour left: " << int(r.r) << "," << int(r.g) << "," << int(r.b);
    EXPECT_LT(r.r, 160) << "the red's brightness, not its redness";
    EXPECT_LT(Diff(g, grey), 12) << "a grey has no colour to lose";

    // At the neutral values the picture passes unchanged.
    cc->Arg = Game::ColorCorrectArg{};
    const auto neutral = Frame();
    EXPECT_LT(Diff(neutral->GetPixel(60, 120), red), 12);
}

TEST_F(CameraEffectsGLTest, TheBoostBlurSmearsAnEdgeAlongTheWayFromTheCentre) {
    Camera* cam = Scene();
    const auto plain = Frame();
    auto* blur = Effect<Game::RadialBlurAdvanced>(cam, "Hidden/RadialBlur");
    blur->Strength = -0.3f;
    const auto blurred = Frame();
    // Beside the centre the blur runs sideways, across the red edge; the insides of both sides keep
    // their colour (the smear is shorter than their width).
    int changed = 0;
    for (int y = 110; y < 130; ++y)
        for (int x = 70; x < 95; ++x) changed += Diff(plain->GetPixel(x, y), blurred->GetPixel(x, y)) > 40;
    EXPECT_GT(changed, 20 * 2) << "at least two pixels of every row across the edge";
    EXPECT_LT(Diff(plain->GetPixel(20, 120), blurred->GetPixel(20, 120)), 12);
    EXPECT_LT(Diff(plain->GetPixel(280, 120), blurred->GetPixel(280, 120)), 12);

    // A weak device turns the blur off, and the picture is the plain one again.
    DeviceLevel::SetScore(10);
    blur->SetEnabled(false);
    blur->SetEnabled(true);
    EXPECT_FALSE(blur->enabled());
    const auto weak = Frame();
    EXPECT_LT(Diff(plain->GetPixel(85, 120), weak->GetPixel(85, 120)), 12);
}

TEST_F(CameraEffectsGLTest, BrokenGlassLightsItsCracksOverThePicture) {
    Camera* cam = Scene();
    const auto plain = Frame();
    auto* glass = Effect<Game::GlassBroken>(cam, "Hidden/GlassBroken");
    glass->GlassTex = Resources::Load<Texture2D>("Textures/GlassBroken");
    ASSERT_NE(glass->GlassTex.get(), nullptr);
    const auto cracked = Frame();
    int cracks = 0, same = 0;
    for (int y = 0; y < 240; y += 2)
        for (int x = 160; x < 320; x += 2) {
            const Color32 c = cracked->GetPixel(x, y);
            if (c.b > 150 && plain->GetPixel(x, y).b < 80) ++cracks;
            if (Diff(c, plain->GetPixel(x, y)) < 12) ++same;
        }
    EXPECT_GT(cracks, 30) << "bright cracks over the grey half";
    EXPECT_GT(same, 80 * 120 * 3 / 4) << "between the cracks the picture is the plain one";
}

}  // namespace
