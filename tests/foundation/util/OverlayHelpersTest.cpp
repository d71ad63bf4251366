#include <gtest/gtest.h>

#include "foundation/util/ResolutionAdapt.h"
#include "foundation/util/ShowFPS.h"

namespace {

TEST(ShowFPSTest, AveragesFramesOverEachInterval) {
    QelUtility::ShowFPS overlay;
    overlay.Start(1.0f);
    overlay.Update(1.05f);
    EXPECT_EQ(overlay.fps, 0.0f);  // interval not over yet
    overlay.Update(1.1f);
    overlay.Update(1.125f);
    EXPECT_FLOAT_EQ(overlay.fps, 3 / 0.125f);
    EXPECT_EQ(overlay.frames, 0);
    EXPECT_EQ(overlay.lastInterval, 1.125f);

    auto label = overlay.OnGUI(1280);
    EXPECT_EQ(label.fontSize, 32);
    EXPECT_TRUE(label.red);  // below 30
    EXPECT_EQ(label.x, 200);
    EXPECT_EQ(label.y, 1180);
    EXPECT_EQ(label.width, 200);
    EXPECT_EQ(label.height, 40);
    EXPECT_EQ(label.text, "fps 24.00");
    overlay.fps = 30;
    EXPECT_FALSE(overlay.OnGUI(640).red);
}

TEST(ResolutionAdaptTest, MeasuresFromTheBottomLeftCorner) {
    ResolutionAdapt adapt;
    adapt.PosPercent = {0.25f, 0.75f};
    adapt.SizePercent = {0.5f, 0.1f};
    auto p = adapt.Compute(1920, 1080);
    EXPECT_EQ(p.anchorMin, (ResolutionAdapt::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(p.anchoredPosition, (ResolutionAdapt::Vector2{-480, 270}));
    EXPECT_EQ(p.sizeDelta, (ResolutionAdapt::Vector2{960, 108}));
}

}  // namespace
