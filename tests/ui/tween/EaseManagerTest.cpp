// The easing equations at chosen points, checked against values worked out from their formulas.
#include "ui/tween/EaseManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using GameUI::EaseManager;
using GameUI::EaseType;

namespace {

// One easing kind with its expected results on the unit range. The five values match, by position,
// the sample times used in the first test.
struct EaseRow {
    EaseType type;
    std::array<float, 5> at;  // e(t) at t = 0, 0.2, 0.5, 0.7, 1
};

// Rows must stay in the order of the enum's numeric values, since the test compares each row's
// index with its kind. Two samples of easeInOutQuad show the working: 2 * 0.2 * 0.2 = 0.08, and 1
// - 2 * 0.3 * 0.3 = 0.82. The exponential kinds do not quite meet their ends: easeInExpo starts at
// 2^-10 = 0.000977 and easeOutExpo stops at 1 - 2^-10 = 0.999023. Back, elastic and spring kinds
// may leave the range 0 to 1.
const EaseRow kRows[] = {
    {EaseType::easeInQuad, {0.000000f, 0.040000f, 0.250000f, 0.490000f, 1.000000f}},
    {EaseType::easeOutQuad, {0.000000f, 0.360000f, 0.750000f, 0.910000f, 1.000000f}},
    {EaseType::easeInOutQuad, {0.000000f, 0.080000f, 0.500000f, 0.820000f, 1.000000f}},
    {EaseType::easeInCubic, {0.000000f, 0.008000f, 0.125000f, 0.343000f, 1.000000f}},
    {EaseType::easeOutCubic, {0.000000f, 0.488000f, 0.875000f, 0.973000f, 1.000000f}},
    {EaseType::easeInOutCubic, {0.000000f, 0.032000f, 0.500000f, 0.892000f, 1.000000f}},
    {EaseType::easeInQuart, {0.000000f, 0.001600f, 0.062500f, 0.240100f, 1.000000f}},
    {EaseType::easeOutQuart, {0.000000f, 0.590400f, 0.937500f, 0.991900f, 1.000000f}},
    {EaseType::easeInOutQuart, {0.000000f, 0.012800f, 0.500000f, 0.935200f, 1.000000f}},
    {EaseType::easeInQuint, {0.000000f, 0.000320f, 0.031250f, 0.168070f, 1.000000f}},
    {EaseType::easeOutQuint, {0.000000f, 0.672320f, 0.968750f, 0.997570f, 1.000000f}},
    {EaseType::easeInOutQuint, {0.000000f, 0.005120f, 0.500000f, 0.961120f, 1.000000f}},
    {EaseType::easeInSine, {0.000000f, 0.048943f, 0.292893f, 0.546010f, 1.000000f}},
    {EaseType::easeOutSine, {0.000000f, 0.309017f, 0.707107f, 0.891007f, 1.000000f}},
    {EaseType::easeInOutSine, {0.000000f, 0.095492f, 0.500000f, 0.793893f, 1.000000f}},
    {EaseType::easeInExpo, {0.000977f, 0.003906f, 0.031250f, 0.125000f, 1.000000f}},
    {EaseType::easeOutExpo, {0.000000f, 0.750000f, 0.968750f, 0.992188f, 0.999023f}},
    {EaseType::easeInOutExpo, {0.000488f, 0.007812f, 0.500000f, 0.968750f, 0.999512f}},
    {EaseType::easeInCirc, {0.000000f, 0.020204f, 0.133975f, 0.285857f, 1.000000f}},
    {EaseType::easeOutCirc, {0.000000f, 0.600000f, 0.866025f, 0.953939f, 1.000000f}},
    {EaseType::easeInOutCirc, {0.000000f, 0.041742f, 0.500000f, 0.900000f, 1.000000f}},
    {EaseType::linear, {0.000000f, 0.200000f, 0.500000f, 0.700000f, 1.000000f}},
    {EaseType::spring, {0.000000f, 0.557300f, 1.051016f, 1.022080f, 1.000000f}},
    {EaseType::easeInBounce, {0.000000f, 0.060000f, 0.234375f, 0.319375f, 1.000000f}},
    {EaseType::easeOutBounce, {0.000000f, 0.302500f, 0.765625f, 0.930625f, 1.000000f}},
    {EaseType::easeInOutBounce, {0.000000f, 0.113750f, 0.500000f, 0.955000f, 1.000000f}},
    {EaseType::easeInBack, {0.000000f, -0.046451f, -0.087698f, 0.092868f, 1.000000f}},
    {EaseType::easeOutBack, {0.000000f, 0.705802f, 1.087697f, 1.080200f, 1.000000f}},
    {EaseType::easeInOutBack, {0.000000f, -0.092556f, 0.500000f, 1.078833f, 1.000000f}},
    {EaseType::easeInElastic, {0.000000f, -0.001953f, -0.015625f, 0.125000f, 1.000000f}},
    {EaseType::easeOutElastic, {0.000000f, 1.125000f, 1.015625f, 1.003906f, 1.000000f}},
    {EaseType::easeInOutElastic, {0.000000f, 0.007812f, 0.500000f, 1.015625f, 1.000000f}},
    {EaseType::punch, {0.000000f, 0.200000f, 0.500000f, 0.700000f, 1.000000f}},
};

}  // namespace

TEST(EaseManager, EveryKindFollowsItsEquation) {
    // A row added or dropped stops the test here, before the index checks can give misleading
    // results.
    ASSERT_EQ(std::size(kRows), 33u);
    const float ts[5] = {0.0f, 0.2f, 0.5f, 0.7f, 1.0f};
    for (const EaseRow& row : kRows) {
        // The distance from the start of the table is the row's index, so a kind whose number has
        // shifted fails here.
        EXPECT_EQ(static_cast<int>(row.type), static_cast<int>(&row - kRows)) << "kinds keep their stored values";
        // The table is rounded to six decimals, so the tolerance has to cover that rounding as
        // well as float error.
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(EaseManager::EasingFromType(0, 1, ts[k], row.type), row.at[k], 2e-5f)
                << "kind " << static_cast<int>(row.type) << " at " << ts[k];
        // start + (end - start) * e(t)
        EXPECT_NEAR(EaseManager::EasingFromType(10, 20, 0.7f, row.type), 10 + 10 * row.at[3], 2e-4f);
    }
}

TEST(EaseManager, OnlyLinearClampsAndUnknownKindsEaseAsLinear) {
    // Punch has no curve of its own here and returns its input, just as linear does.
    EXPECT_FLOAT_EQ(EaseManager::EasingFromType(0, 1, 0.5f, EaseType::punch), 0.5f);
    // Past either end linear holds the end value: 1.2 gives 1 and -0.3 gives 0.
    EXPECT_FLOAT_EQ(EaseManager::EasingFromType(0, 1, 1.2f, EaseType::linear), 1.0f);
    EXPECT_FLOAT_EQ(EaseManager::EasingFromType(0, 1, -0.3f, EaseType::linear), 0.0f);
    // The quadratic runs on beyond the end: 1.2 * 1.2 = 1.44.
    EXPECT_NEAR(EaseManager::EasingFromType(0, 1, 1.2f, EaseType::easeInQuad), 1.44f, 1e-5f);
    EXPECT_FLOAT_EQ(EaseManager::EasingFromType(0, 1, 1.2f, EaseType::punch), 1.0f);
    // A number that belongs to no kind is accepted and eased as linear, so 0.3 comes back
    // unchanged.
    EXPECT_FLOAT_EQ(EaseManager::EasingFromType(0, 1, 0.3f, static_cast<EaseType>(77)), 0.3f);
    EXPECT_FLOAT_EQ(EaseManager::EasingFromType(0, 1, 1.5f, EaseType::spring), 1.0f);  // spring clamps its input
}

TEST(EaseManager, OutBackOvershootsToOnePointOneNearFiftyEightHundredths) {
    float peak = 0, at = 0;
    // Samples 0 to 1 in steps of 0.001, both ends included, which is ten times finer than the
    // tolerance on the peak's place.
    for (int i = 0; i <= 1000; ++i) {
        const float t = i / 1000.0f;
        const float v = EaseManager::EasingFromType(0, 1, t, EaseType::easeOutBack);
        // The strict comparison keeps the earliest time if two samples tie.
        if (v > peak) peak = v, at = t;
    }
    // The curve is 1 + u * u * (2.70158 * u + 1.70158) with u = t - 1. Its slope is zero at u =
    // -0.42, so the peak lies at t = 0.58 with a value of about 1.1, before the curve settles back
    // to 1.
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_NEAR(at, 0.58f, 0.01f);
}
