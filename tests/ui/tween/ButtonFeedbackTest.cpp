// Hover and press feedback through the pointer, the click switch, slider colours and the kit's tools.
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "tests/ui/tween/TweenFixture.h"
#include "ui/tween/ButtonFeedback.h"
#include "ui/tween/Tweens.h"

using namespace GameUI;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using TweenTests::MakeWidget;

namespace {

// Sets up one button that can be hit by a simulated pointer: the raycaster on the canvas finds
// what lies under a position, and the event system turns moves and presses into enter, exit, down,
// up and click.
class ButtonFeedbackTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        button_ = MakeWidget("Button");  // 200 x 100 at the middle of the screen
        Engine::GameObject::Find("Canvas")->AddComponent<Engine::GraphicRaycaster>();
        events_ = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
    static void ExpectScale(Engine::GameObject* g, float s) {
        EXPECT_NEAR(g->transform()->localScale().x, s, 1e-4f);
        EXPECT_NEAR(g->transform()->localScale().z, s, 1e-4f);
    }
    // The button covers 860 to 1060 across and 490 to 590 up, so this point is its centre and
    // kAway lies well outside it.
    static constexpr Vector2 kOver{960, 540};
    static constexpr Vector2 kAway{10, 10};
    Engine::GameObject* button_ = nullptr;
    Engine::EventSystem* events_ = nullptr;
};

}  // namespace

TEST_F(ButtonFeedbackTest, ScaleGoesToHoverThenPressedThenRestNotBackToHover) {
    auto* scale = button_->AddComponent<UIButtonScale>();
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(scale->isStarted());
    events_->PointerMove(kOver);
    // Fifteen frames are enough for a feedback tween to finish, so the scale can be compared with
    // its end value.
    Engine::Runtime::RunFrames(15);
    ExpectScale(button_, 1.1f);
    EXPECT_EQ(button_->GetComponent<TweenScale>()->easeType, EaseType::linear);

    events_->PointerDown(kOver);
    Engine::Runtime::RunFrames(15);
    ExpectScale(button_, 1.05f);
    events_->PointerUp(kOver);
    // Six frames catch the tween under way. A return to hover would climb from 1.05 towards 1.1,
    // so any value below 1.05 shows that it is heading for 1.0.
    Engine::Runtime::RunFrames(6);
    EXPECT_LT(button_->transform()->localScale().x, 1.05f) << "on its way to rest, not to hover";
    Engine::Runtime::RunFrames(10);
    ExpectScale(button_, 1.0f);

    events_->PointerMove(kOver);  // still over: no new enter
    events_->PointerMove(kAway);
    Engine::Runtime::RunFrames(15);
    ExpectScale(button_, 1.0f);
}

TEST_F(ButtonFeedbackTest, HoverAndPressedScalesAreAbsolute) {
    // A rest scale other than 1 tells the two readings apart: hover gives 1.1 and not 2 times 1.1,
    // while leaving returns to the 2 the button had at the start.
    button_->transform()->SetLocalScale({2, 2, 2});
    button_->AddComponent<UIButtonScale>();
    Engine::Runtime::RunFrame();
    events_->PointerMove(kOver);
    Engine::Runtime::RunFrames(15);
    ExpectScale(button_, 1.1f);
    events_->PointerMove(kAway);
    Engine::Runtime::RunFrames(15);
    ExpectScale(button_, 2.0f);
}

TEST_F(ButtonFeedbackTest, OffsetNudgesWhilePressedAndDisablingMidPressRestsAtOnce) {
    auto* rect = button_->GetComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({50, 60});
    auto* offset = button_->AddComponent<UIButtonOffset>();
    Engine::Runtime::RunFrame();
    // The button was moved by 50 and 60, so its centre is now at 960 + 50 and 540 + 60.
    events_->PointerDown({1010, 600});
    Engine::Runtime::RunFrames(15);
    // The press adds 2 and -2 to the rest position: 50 becomes 52 and 60 becomes 58.
    EXPECT_NEAR(rect->anchoredPosition().x, 52, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, 58, 1e-3f);

    events_->PointerUp({1010, 600});
    // Pressed again with no frame since the release, so the button has had no time to travel back.
    // The rest position must still be 50, 60 and not the nudged place.
    events_->PointerDown({1010, 600});
    Engine::Runtime::RunFrames(3);  // half way into the press
    // The position is checked with no frame in between, so disabling has to put the button back
    // itself and also stop the tween, which would otherwise carry on moving it in the ten frames
    // below.
    offset->SetEnabled(false);
    EXPECT_NEAR(rect->anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, 60, 1e-3f);
    EXPECT_FALSE(button_->GetComponent<TweenPosition>()->enabled());
    Engine::Runtime::RunFrames(10);
    EXPECT_NEAR(rect->anchoredPosition().x, 50, 1e-3f);

    // A target without a position tween is left as it is.
    Engine::GameObject* other = MakeWidget("Other");
    auto* idle = other->AddComponent<UIButtonOffset>();
    Engine::Runtime::RunFrame();
    idle->SetEnabled(false);
    EXPECT_EQ(other->GetComponent<TweenPosition>(), nullptr);
}

TEST_F(ButtonFeedbackTest, RotationTurnsOnTopOfTheRestPose) {
    // Set before the component's first frame, so that 10 degrees is the rest pose. Hover then
    // gives 10 + 20 = 30 and pressed 10 - 10 = 0.
    button_->transform()->SetLocalEulerAngles({0, 0, 10});
    auto* rot = button_->AddComponent<UIButtonRotation>();
    rot->hover = {0, 0, 20};
    rot->pressed = {0, 0, -10};
    Engine::Runtime::RunFrame();
    events_->PointerMove(kOver);
    Engine::Runtime::RunFrames(15);
    EXPECT_NEAR(button_->transform()->localEulerAngles().z, 30, 0.01f);
    events_->PointerDown(kOver);
    Engine::Runtime::RunFrames(15);
    EXPECT_NEAR(button_->transform()->localEulerAngles().z, 0, 0.01f);
    events_->PointerUp(kOver);
    Engine::Runtime::RunFrames(15);
    EXPECT_NEAR(button_->transform()->localEulerAngles().z, 10, 0.01f);
}

TEST_F(ButtonFeedbackTest, ActivateSwitchesItsTargetOnClickOnly) {
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    auto* act = button_->AddComponent<UIButtonActivate>();
    act->target = panel;
    act->state = false;
    events_->PointerMove(kOver);
    events_->PointerDown(kOver);
    // Enter and press leave the panel alone; the switch happens when the release completes the
    // click.
    EXPECT_TRUE(panel->activeSelf());
    events_->PointerUp(kOver);
    EXPECT_FALSE(panel->activeSelf());
    act->state = true;
    // Clicks the button directly, without a pointer position, and reaches the same handler.
    EXPECT_TRUE(Engine::EventSystem::Click(button_));
    EXPECT_TRUE(panel->activeSelf());
    act->target = nullptr;
    Engine::EventSystem::Click(button_);  // ignored
}

TEST_F(ButtonFeedbackTest, SliderColorsFollowTheValue) {
    Engine::GameObject* g = MakeWidget("Bar", false);
    auto* slider = g->AddComponent<Engine::Slider>();
    Engine::GameObject* fill = MakeWidget("Fill");
    fill->transform()->SetParent(g->transform(), false);
    auto* colors = g->AddComponent<SliderColors>();
    Engine::Runtime::RunFrame();
    auto* image = fill->GetComponent<Engine::Image>();
    // The test never assigns the target: the component finds the fill's image by itself, so the
    // fill has to be in place under the slider before the first frame.
    EXPECT_EQ(colors->target.get(), image);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
    struct Row {
        float v;
        Color c;
    };
    // The default colours are red, yellow and green, spread evenly over 0 to 1. The value 0.25 is
    // halfway from red to yellow, so green is 235 / 255 / 2 = 0.4608 and blue 4 / 255 / 2 =
    // 0.0078.
    const Row rows[] = {{0.25f, Color(1, 0.4608f, 0.0078f, 1)}, {0.5f, Color(1, 235 / 255.0f, 4 / 255.0f, 1)},
                        {1.0f, Color(0, 1, 0, 1)}, {0.0f, Color(1, 0, 0, 1)}};
    for (const Row& r : rows) {
        slider->SetValue(r.v);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(image->color()[k], r.c[k], 1e-3f) << r.v << " channel " << k;
    }
    // With a single colour there is nothing to blend, so it applies at both ends and in between.
    colors->colors = {Color(0.2f, 0.3f, 0.4f, 0.5f)};
    for (float v : {0.0f, 0.5f, 1.0f}) {
        colors->OnValueChanged(v);
        EXPECT_EQ(image->color(), Color(0.2f, 0.3f, 0.4f, 0.5f));
    }
    colors->colors = {Color::red(), Color::green()};
    colors->OnValueChanged(3.0f);  // past the last colour: the first
    EXPECT_EQ(image->color(), Color::red());
    // A value below the range also gives the first colour.
    colors->OnValueChanged(-1.0f);
    EXPECT_EQ(image->color(), Color::red());
    colors->colors.clear();
    colors->OnValueChanged(0.5f);  // no colours: nothing

    Engine::DestroyImmediate(colors);
    slider->SetValue(0.7f);  // the listener went with it

    Engine::LogCapture log;
    Engine::GameObject::Create("NoSlider")->AddComponent<SliderColors>();
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(log.Contains("Slider null", Engine::LogLevel::Error));
}

// Uses no fixture, so it resets the runtime itself, at the start for a clean scene and at the end
// so that its object does not reach later tests.
TEST(SKivoTools, Utilities) {
    Engine::Runtime::Reset();
    // Only the space characters go; the tab stays.
    EXPECT_EQ(SKivoTools::RemoveSpaceInString(" a b\tc "), "ab\tc");
    EXPECT_EQ(SKivoTools::GetFuncName(nullptr, "X"), "<null>");
    Engine::GameObject* g = Engine::GameObject::Create("G");
    auto* scale = SKivoTools::AddMissingComponent<UIButtonScale>(g);
    // A second call returns the component already there instead of adding another.
    EXPECT_EQ(SKivoTools::AddMissingComponent<UIButtonScale>(g), scale);
    EXPECT_EQ(SKivoTools::GetFuncName(scale, "OnPointerEnter"), "UIButtonScale/OnPointerEnter");
    // An empty method name leaves out the slash as well as the name.
    EXPECT_EQ(SKivoTools::GetFuncName(scale, ""), "UIButtonScale");
    SKivoTools::SetDirty(g);
    SKivoTools::RegisterUndo(g, "x");
    Engine::Runtime::Reset();
}
