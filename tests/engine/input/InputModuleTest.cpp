/*
 * Feeds touches, mouse buttons and keys into the engine and checks which UI controls react. Input
 * passes through the input module during a frame, so each step feeds something, runs one or more
 * frames and then reads the trace or a counter. Pointer input goes to the control under it, key
 * input to the selected control.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/StandaloneInputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include "../core/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace InputModuleTests {

// Writes its object's name with each pointer event into the fixture's trace, so one list shows
// both which button was hit and in what order.
struct Pad : MonoBehaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    VANTOR_COMPONENT(Pad, MonoBehaviour, "Tests.InputModulePad")
public:
    void OnPointerDown(PointerEventData&) override { EngineTest::Note(name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { EngineTest::Note(name() + ".up"); }
    void OnPointerClick(PointerEventData&) override { EngineTest::Note(name() + ".click"); }
};

}  // namespace InputModuleTests

namespace {

class InputModuleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The buttons are placed from the middle of the screen, 500: Left is centred on x = 100
        // and Right on x = 900, both at y = 250. The tests press at these points.
        Screen::SetResolution(1000, 500);
        GameObject* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        // Two on-screen buttons: Left at the left edge, Right at the right edge.
        for (auto [name, x] : {std::pair{"Left", -400.0f}, std::pair{"Right", 400.0f}}) {
            GameObject* b = GameObject::Create(name);
            b->transform()->SetParent(canvas->transform(), false);
            auto* rt = b->AddComponent<RectTransform>();
            rt->SetSizeDelta({100, 100});
            rt->SetAnchoredPosition({x, 0});
            b->AddComponent<Image>();
            b->AddComponent<InputModuleTests::Pad>();
        }
    }
};

}  // namespace

TEST_F(InputModuleTest, TheFirstFingerPressesAndReleasesOnScreenButtons) {
    InputFeed::TouchBegin(1, {100, 250});
    Runtime::RunFrame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Left.down"}));
    // A second finger meanwhile presses nothing; the first one is followed until it lifts.
    InputFeed::TouchBegin(2, {900, 250});
    // Several frames pass to show that the held finger does not press again either.
    Runtime::RunFrames(3);
    EXPECT_EQ(Trace().size(), 1u);
    InputFeed::TouchEnd(1);
    Runtime::RunFrame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Left.down", "Left.up", "Left.click"}));
    // The second finger has to lift as well, so that finger 3 counts as the first one below.
    InputFeed::TouchEnd(2);
    Runtime::RunFrames(2);
    // Sliding off a button releases it without a click.
    Trace().clear();
    InputFeed::TouchBegin(3, {900, 250});
    Runtime::RunFrame();
    // x = 500 lies between the buttons. The release still goes to Right, which took the press.
    InputFeed::TouchMove(3, {500, 250});
    Runtime::RunFrame();
    InputFeed::TouchCancel(3);
    Runtime::RunFrame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Right.down", "Right.up"}));
}

TEST_F(InputModuleTest, TheMouseClicksWithoutTouches) {
    InputFeed::SetMousePosition({900, 250, 0});
    InputFeed::MouseButtonDown(0);
    Runtime::RunFrame();
    InputFeed::MouseButtonUp(0);
    Runtime::RunFrame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Right.down", "Right.up", "Right.click"}));
}

TEST_F(InputModuleTest, KeysReachTheSelectedControl) {
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* b = GameObject::Create("Ok");
    b->transform()->SetParent(canvas->transform(), false);
    b->AddComponent<RectTransform>();
    int clicks = 0;
    auto* button = b->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    // Without a selection the same keys that press the button below must have no effect.
    for (KeyCode k : {KeyCode::Return, KeyCode::JoystickButton0, KeyCode::LineFeed}) {
        InputFeed::Tap(k);
        Runtime::RunFrames(2);
    }
    EXPECT_EQ(clicks, 0);  // nothing selected
    button->Select();
    // Each key is held for three frames but clicks once, so three keys make 3 clicks and not 9.
    for (KeyCode k : {KeyCode::Return, KeyCode::JoystickButton0, KeyCode::LineFeed}) {
        InputFeed::KeyDown(k);
        Runtime::RunFrames(3);  // once, on the press
        InputFeed::KeyUp(k);
        Runtime::RunFrame();
    }
    EXPECT_EQ(clicks, 3);

    GameObject* s = GameObject::Create("Volume");
    s->transform()->SetParent(canvas->transform(), false);
    s->AddComponent<RectTransform>();
    auto* slider = s->AddComponent<Slider>();
    // Selecting the slider takes the keys away from the button.
    slider->Select();
    InputFeed::Tap(KeyCode::RightArrow);
    Runtime::RunFrames(2);
    InputFeed::Tap(KeyCode::RightArrow);
    Runtime::RunFrames(2);
    // Two taps to the right have moved the value from 0 to 0.2 in steps of 0.1. The up arrow lies
    // across the slider's direction and must not add to it.
    InputFeed::Tap(KeyCode::UpArrow);
    Runtime::RunFrames(2);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
}
