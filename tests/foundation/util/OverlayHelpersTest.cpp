/*
 * Tests two screen helpers, each first as plain arithmetic and then as a component in a running
 * engine. ShowFPS counts frames in real time, recomputes its rate when an interval ends and draws
 * it as a label in the GUI pass. ResolutionAdapt turns fractions of the screen into a
 * centre-anchored position and size, applied once. The component tests change global screen state,
 * so their fixture restores it.
 */
#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/gui/GUI.h"
#include "foundation/FoundationSeams.h"
#include "foundation/util/ResolutionAdapt.h"
#include "foundation/util/ShowFPS.h"


namespace {

TEST(ShowFPSTest, AveragesFramesOverEachInterval) {
    QelUtility::ShowFPS overlay;
    overlay.Begin(1.0f);
    overlay.Count(1.05f);
    EXPECT_EQ(overlay.fps, 0.0f);  // interval not over yet
    overlay.Count(1.1f);
    // Closes the interval: 3 frames over 1.125 - 1.0 = 0.125 seconds make 24 per second. The call
    // at 1.1 did not close it, or the count would have started again.
    overlay.Count(1.125f);
    EXPECT_FLOAT_EQ(overlay.fps, 3 / 0.125f);
    EXPECT_EQ(overlay.frames, 0);
    // The next interval starts at the frame that closed this one, not at a fixed step after the
    // last start.
    EXPECT_EQ(overlay.lastInterval, 1.125f);

    // The argument is the screen height; y = 1180 puts the label 100 above the bottom edge.
    auto label = overlay.Layout(1280);
    EXPECT_EQ(label.fontSize, 32);
    EXPECT_TRUE(label.red);  // below 30
    EXPECT_EQ(label.x, 200);
    EXPECT_EQ(label.y, 1180);
    EXPECT_EQ(label.width, 200);
    EXPECT_EQ(label.height, 40);
    EXPECT_EQ(label.text, "fps 24.00");
    // Exactly 30 already counts as fast enough, so the label is no longer red.
    overlay.fps = 30;
    EXPECT_FALSE(overlay.Layout(640).red);
}

TEST(ResolutionAdaptTest, MeasuresFromTheBottomLeftCorner) {
    ResolutionAdapt adapt;
    adapt.PosPercent = {0.25f, 0.75f};
    adapt.SizePercent = {0.5f, 0.1f};
    // The position is measured from the corner, then shifted to the centre anchor: 0.25 × 1920 -
    // 960 = -480 and 0.75 × 1080 - 540 = 270. The size is 0.5 × 1920 = 960 by 0.1 × 1080 = 108.
    auto p = adapt.Compute(1920, 1080);
    EXPECT_EQ(p.anchorMin, Engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(p.anchoredPosition, Engine::Vector2(-480, 270));
    EXPECT_EQ(p.sizeDelta, Engine::Vector2(960, 108));
}

class ScreenComponentsTest : public VantorTest::EngineFixture {
protected:
    void TearDown() override {
        Vantor::Foundation::FoundationSeams::Reset();
        Engine::Screen::SetResolution(width_, height_);
        EngineFixture::TearDown();
    }
    // Read when the fixture is constructed, before SetUp or a test can change the resolution, so
    // TearDown can put it back.
    int width_ = Engine::Screen::width(), height_ = Engine::Screen::height();
};

TEST_F(ScreenComponentsTest, OverlayCountsRealFramesAndDrawsInTheGuiPass) {
    // Each frame's GUI pass draws the overlay's line as a free label.
    std::vector<Engine::GUIElement> drawn;
    Engine::Screen::SetResolution(1920, 1280);
    auto* overlay = Engine::GameObject::Create("fps")->AddComponent<QelUtility::ShowFPS>();
    // With game time stopped, a counter based on scaled time would see no interval end and stay at
    // 0.
    Engine::Time::SetTimeScale(0.0f);  // real time counts
    for (int i = 0; i < 30; ++i) {
        Engine::Runtime::RunFrame();
        for (const Engine::GUIElement& e : Engine::GUI::Elements())
            if (e.kind == Engine::GUIItem::Label && e.window < 0) drawn.push_back(e);
    }
    EXPECT_NEAR(overlay->fps, 60.0f, 0.5f);
    // One label for each of the 30 frames, including those before the first interval ended.
    ASSERT_EQ(drawn.size(), 30u);
    EXPECT_EQ(drawn.back().fontSize, 32);
    EXPECT_EQ(drawn.back().color, Engine::Color::green()) << "30 or more is green";
    EXPECT_EQ(drawn.back().text, "fps 60.00");
    EXPECT_EQ(drawn.back().rect, Engine::Rect(200, 1180, 200, 40));
}

TEST_F(ScreenComponentsTest, PlacementGoesToTheRectangleOnceAtCreation) {
    Engine::Screen::SetResolution(1280, 720);
    Engine::GameObject* g = Engine::GameObject::Create("panel");
    // Kept inactive while the fields are filled in, so the placement made on activation sees these
    // values and not the defaults.
    g->SetActive(false);
    auto* rect = g->AddComponent<Engine::RectTransform>();
    auto* adapt = g->AddComponent<ResolutionAdapt>();
    adapt->PosPercent = {0.5f, 0.0f};
    adapt->SizePercent = {1.0f, 0.5f};
    g->SetActive(true);
    Engine::Runtime::RunFrames(3);
    // 0.5 × 1280 - 640 = 0 across and 0 × 720 - 360 = -360 up, so the position sits on the bottom
    // edge.
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(0, -360));
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(1280, 360));
    // A size the helper would not compute itself, so any later placement would show.
    rect->SetSizeDelta({1, 1});
    Engine::Runtime::RunFrames(2);
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(1, 1));  // once, at creation
}


}  // namespace
