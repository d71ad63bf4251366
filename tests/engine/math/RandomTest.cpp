/*
 * Tests the seeded generator and the process-wide Random that wraps the same sequence. Fixed seeds
 * make the draws the same on each run, so the checks on thousands of samples do not fail by
 * chance. The integer form of Range leaves out its second argument while the float form may reach
 * both.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using namespace Engine;

// The first argument can be drawn and the second cannot, even in reverse: Range(5, 0) gives 1 to
// 5, not 0 to 4.
TEST(Random, IntRangeIsHalfOpenAndMirrorsWhenReversed) {
    RandomGenerator g(7);
    std::set<int> seen, reversed;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(g.Range(0, 5));
        reversed.insert(g.Range(5, 0));
        // This span is wider than an int can hold, so a plain subtraction of the bounds would
        // overflow.
        const int wide = g.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const int back = g.Range(INT_MAX, INT_MIN);
        EXPECT_GT(back, INT_MIN);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(reversed, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(g.Range(3, 3), 3);
    EXPECT_EQ(g.Range(-4, -3), -4);
}

// Checks ranges and unit lengths on each draw. lo and hi then show that 20000 values come close to
// both ends, and not just that they stay inside.
TEST(Random, FloatRangesIncludeBothEnds) {
    RandomGenerator g(11);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = g.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = g.Range(2.0f, -3.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 2.0f);
        ASSERT_LE(g.insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(g.insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(g.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = g.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(g.Range(4.5f, 4.5f), 4.5f);
}

TEST(Random, SameSeedSameSequence) {
    // Mixes float and int draws, so the comparison covers both kinds and the state they share. The
    // source is taken by reference because drawing must advance the caller's generator.
    auto draw = [](auto& source) {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(source.Range(0.0f, 100.0f) + static_cast<float>(source.Range(0, 1000)));
        return v;
    };
    RandomGenerator a(42), b(42), c(43);
    EXPECT_EQ(draw(a), draw(b));
    EXPECT_NE(draw(a), draw(c));

    // The process-wide generator behaves like a seeded instance, and its state can be put back.
    Random::InitState(42);
    // Gives the static functions the shape of an object, so that draw can use them like a
    // RandomGenerator.
    struct Static {
        float Range(float x, float y) { return Random::Range(x, y); }
        int Range(int x, int y) { return Random::Range(x, y); }
    } shared;
    RandomGenerator fresh(42);
    EXPECT_EQ(draw(shared), draw(fresh));
    // A copy of the state taken before drawing; putting it back replays the same 50 values.
    const auto saved = Random::state();
    const auto first = draw(shared);
    Random::SetState(saved);
    EXPECT_EQ(draw(shared), first);
}
