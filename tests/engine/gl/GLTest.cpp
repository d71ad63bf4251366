// The OpenGL window backend and the SDL input, in a hidden 320×240 window (under Xvfb in CI). Pictures
// are checked by colour with tolerances, never pixel by pixel.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/gl/GLBackend.h"
#include "engine/gl/SdlInput.h"
#include "engine/gl/Window.h"
#include "tests/engine/gl/HiddenWindowTest.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

using namespace Engine;

namespace {

// Adds helpers for tests that look at rendered pictures. A test builds its scene, lets Frame run
// the engine and take a copy of the picture, then samples pixels from it. Rows count from the
// bottom, so (5, 235) lies near the top left corner of the 320×240 picture.
class GLTest : public HiddenWindowTest {
protected:
    // Renders `frames` frames and returns the last one.
    static std::unique_ptr<Texture2D> Frame(int frames = 1) {
        // The captured frame is part of the count: Frame(2) runs one frame without capture and
        // takes the second. The capture has to be requested before the frame it is meant for.
        Runtime::RunFrames(frames - 1);
        Window::CaptureNextFrame();
        Runtime::RunFrame();
        auto t = std::make_unique<Texture2D>();
        // An ASSERT would not compile here, because it returns without a value and this function
        // has to return the texture.
        EXPECT_TRUE(Window::Captured(*t));
        return t;
    }
    static Camera* NewCamera(Color background) {
        GameObject* g = GameObject::Create("cam");
        // Five units back from the origin, where the tests leave the objects they want in view.
        g->transform()->SetPosition({0, 0, -5});
        auto* c = g->AddComponent<Camera>();
        c->SetClearFlags(CameraClearFlags::SolidColor);
        c->SetBackgroundColor(background);
        return c;
    }
    // Compares channel by channel and leaves alpha out. With the default tolerance, an expected 51
    // accepts 11 to 91.
    static bool Near(Color32 c, int r, int g, int b, int tol = 40) {
        return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
    }
};

TEST_F(GLTest, ACameraClearsToItsBackgroundAndDrawsALitMesh) {
    NewCamera(Color(0.2f, 0.4f, 0.8f));
    GameObject* cube = GameObject::Create("cube");
    cube->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    auto* r = cube->AddComponent<MeshRenderer>();
    auto m = Material::Create("Vantor/Lit");
    m->SetColor(Color(1, 0, 0));
    r->SetSharedMaterial(m);
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetEulerAngles({0, 0, 0});  // shining along +z, onto the cube's face
    sun->AddComponent<Light>()->intensity = 1;
    RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
    const auto frame = Frame(2);
    const Texture2D& t = *frame;
    ASSERT_EQ(t.width, 320);
    // A corner the cube does not cover shows the plain background: 0.2, 0.4 and 0.8 times 255 are
    // 51, 102 and 204.
    EXPECT_TRUE(Near(t.GetPixel(5, 235), 51, 102, 204)) << int(t.GetPixel(5, 235).b);
    // The middle of the picture falls on the cube. Its red material leaves almost no green, even
    // though the ambient light is grey.
    const Color32 mid = t.GetPixel(160, 120);
    EXPECT_GT(mid.r, 180);
    EXPECT_LT(mid.g, 40);
    EXPECT_GT(Window::backend()->drawCalls(), 0);
    EXPECT_NE(Window::RendererName(), "");
}

// An image effect that sits on the camera's object. It receives the camera's picture as src and
// has to write its result to dst itself.
struct Tint : MonoBehaviour {
    VANTOR_COMPONENT(Tint, MonoBehaviour, "GLTest.Tint")
public:
    MaterialPtr material;
    void OnRenderImage(RenderTexture* src, RenderTexture* dst) override {
        // The material is made on the first picture and reused for later ones.
        if (!material) {
            material = Material::Create("Vantor/Unlit");
            material->SetColor(Color(0, 1, 0));
        }
        Graphics::Blit(src, dst, material.get(), 0);
    }
};

TEST_F(GLTest, AnImageEffectTurnsTheCamerasPicture) {
    Camera* cam = NewCamera(Color(1, 1, 1));
    cam->gameObject()->AddComponent<Tint>();
    const auto frame = Frame(2);
    const Texture2D& t = *frame;
    // White through a green multiply is green.
    EXPECT_TRUE(Near(t.GetPixel(160, 120), 0, 255, 0)) << int(t.GetPixel(160, 120).r);
}

TEST_F(GLTest, TheUiDrawsFlatImagesAndTextOverTheScene) {
    NewCamera(Color(0, 0, 0));
    GameObject* root = GameObject::Create("ui");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    GameObject* box = GameObject::Create("box");
    box->transform()->SetParent(root->transform(), false);
    auto* rt = box->AddComponent<RectTransform>();
    // With anchors and pivot at the lower left, the box covers x 10 to 110 and y 10 to 60. Pixel
    // (50, 30) is therefore inside it and (200, 30) is beside it.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({100, 50});
    rt->SetAnchoredPosition({10, 10});
    box->AddComponent<Image>()->SetColor(Color(0, 0, 1));
    GameObject* label = GameObject::Create("label");
    label->transform()->SetParent(root->transform(), false);
    auto* lrt = label->AddComponent<RectTransform>();
    // Anchored to the top left, the label takes up the upper 60 rows, 180 to 239, which are the
    // rows scanned below.
    lrt->SetAnchorMin({0, 1});
    lrt->SetAnchorMax({0, 1});
    lrt->SetPivot({0, 1});
    lrt->SetSizeDelta({300, 60});
    lrt->SetAnchoredPosition({0, 0});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(32);
    text->SetText("<color=#ffff00>Lap</color> 1/3 第一");
    const auto frame = Frame(2);
    const Texture2D& t = *frame;
    EXPECT_TRUE(Near(t.GetPixel(50, 30), 0, 0, 255, 10));
    EXPECT_TRUE(Near(t.GetPixel(200, 30), 0, 0, 0, 10));
    int yellow = 0, white = 0;
    for (int y = 180; y < 240; ++y)
        for (int x = 0; x < 300; ++x) {
            const Color32 c = t.GetPixel(x, y);
            // Yellow and white differ in blue alone. Dim pixels at the edges of the letters count
            // as neither.
            if (c.r > 150 && c.g > 150 && c.b < 80) ++yellow;
            else if (c.r > 150 && c.g > 150 && c.b > 150) ++white;
        }
    EXPECT_GT(yellow, 30);  // "Lap"
    EXPECT_GT(white, 30);   // the rest, CJK characters included
}

TEST_F(GLTest, DebugWindowsDrawWithDearImGui) {
    NewCamera(Color(0, 0, 0));
    const int token = Window::AddDebugWindow([] {
        // Dear ImGui applies position and size to the next Begin, so both calls come first. It
        // counts y from the top, so a window 100 high at 0 fills rows 140 to 239 of the captured
        // picture.
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(200, 100));
        ImGui::Begin("Stats");
        ImGui::Text("frame");
        ImGui::End();
    });
    const auto frame = Frame(2);
    const Texture2D& t = *frame;
    Window::RemoveDebugWindow(token);
    int lit = 0;
    for (int y = 140; y < 240; ++y)
        for (int x = 0; x < 200; ++x) lit += t.GetPixel(x, y).b > 20 ? 1 : 0;
    // The area has 200 * 100 = 20000 pixels, so a twentieth of them must stand out from the black
    // background.
    EXPECT_GT(lit, 1000);
}

// Events are built by hand and given straight to the handler, without SDL's queue. Keys, axes and
// the mouse are read after a frame has run, while regaining focus and quitting are checked right
// after the handler returns.
TEST_F(GLTest, SdlEventsReachInputPauseAndQuit) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LEFT;
    SdlInput::Handle(e);
    Runtime::RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_LT(Input::GetAxisRaw("Horizontal"), 0);
    // The event still holds the left arrow from above, so changing its type is enough to release
    // that key.
    e.type = SDL_KEYUP;
    SdlInput::Handle(e);
    Runtime::RunFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));

    // A pad's A button is gamepad button 0 and the drift key; its stick is axis 0.
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SdlInput::Handle(b);
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The largest value of SDL's signed 16-bit axis, which reads as a full 1.
    a.caxis.value = 32767;
    SdlInput::Handle(a);
    Runtime::RunFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_NEAR(Input::GetJoystickAxis(0), 1, 1e-3f);

    // Focus lost: paused, with everything let go; regained: running again.
    SDL_Event f{};
    f.type = SDL_WINDOWEVENT;
    f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No button-up event was sent for the pad, so Space can be up afterwards only because losing
    // focus released it.
    SdlInput::Handle(f);
    Runtime::RunFrame();
    EXPECT_TRUE(Runtime::IsPaused());
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    f.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SdlInput::Handle(f);
    EXPECT_FALSE(Runtime::IsPaused());

    // Mouse positions count from the lower left.
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    // SDL counts from the top, so y = 0 becomes the full screen height. The tolerance of 1 allows
    // for the last row.
    m.motion.x = 10;
    m.motion.y = 0;
    SdlInput::Handle(m);
    Runtime::RunFrame();
    EXPECT_NEAR(Input::mousePosition().y, Screen::height(), 1);

    SDL_Event q{};
    q.type = SDL_QUIT;
    SdlInput::Handle(q);
    EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
