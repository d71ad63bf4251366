/*
 * Pins down the scalar maths helpers, the Vector3 operations and the noise function, with most
 * expected values written out by hand. Much of it concerns results that callers may not expect,
 * such as swapped clamp bounds, halves rounding to even, and numbers too large for an int. The
 * smoothing tests call a function repeatedly and pass the same velocity variable back in, since
 * that is where the motion is remembered between steps.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace Engine;

// With the bounds swapped the order of the tests decides the result. 5 is below the lower bound
// 10, so it becomes 10 and the upper bound is not looked at; 50 passes the first test and is cut
// to 0.
TEST(Mathf, ClampTestsTheLowerBoundFirst) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 10.0f, 0.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp(50.0f, 10.0f, 0.0f), 0.0f) << "above both: the upper bound";
    EXPECT_EQ(Mathf::Clamp(5, 10, 0), 10);
    EXPECT_EQ(Mathf::Clamp(5, 0, 10), 5);
    EXPECT_EQ(Mathf::Clamp(11, 0, 10), 10);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

// Repeat stays in 0..length for negative input too, so -0.5 with length 3 gives 2.5. PingPong runs
// up and back down: 3.5 is 0.5 past the top, giving 2.5. DeltaAngle picks the short way round, and
// an exact half turn comes out as +180.
TEST(Mathf, AngleWrapping) {
    struct Case {
        float t, length, repeat, pingPong;
    } wraps[] = {
        {0.0f, 3.0f, 0.0f, 0.0f}, {3.5f, 3.0f, 0.5f, 2.5f}, {-0.5f, 3.0f, 2.5f, 0.5f},
        {7.0f, 3.0f, 1.0f, 1.0f}, {-7.0f, 3.0f, 2.0f, 1.0f}, {6.0f, 3.0f, 0.0f, 0.0f},
    };
    for (const auto& c : wraps) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
    struct Delta {
        float current, target, delta;
    } deltas[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 181, -179}, {720, 0, 0}, {-90, 90, 180}, {0, -540, 180},
    };
    for (const auto& d : deltas) EXPECT_NEAR(Mathf::DeltaAngle(d.current, d.target), d.delta, 1e-4f);

    // The results are not wrapped into 0..360. From 350 the short way to 10 is +20, so halfway is
    // 360; from 10 to 350 it is -20, and a factor of 2 is limited to 1, giving -10.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.25f), 5.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2.0f), -10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The step of 50 is more than the remaining 20, so the target itself is returned: 10, not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

// Each call returns the new position and updates velocity, which has to be kept for the next call.
// The 200 steps cover 4 s, long against a smoothing time of 0.3 s, so the value has settled.
TEST(Mathf, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
    float velocity = 0.0f;
    float x = 0.0f;
    float previous = x;
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        EXPECT_LE(x, 10.0f);
        EXPECT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);

    velocity = 0.0f;
    x = 0.0f;
    // The far target would pull hard, but 50 steps of 0.02 s make one second, and at a top speed
    // of 5 the value can travel at most 5.
    for (int i = 0; i < 50; ++i) x = Mathf::SmoothDamp(x, 1000.0f, velocity, 0.1f, 5.0f, 0.02f);
    EXPECT_LE(x, 5.0f * 50 * 0.02f + 1e-3f);

    // A paused frame changes nothing (and never divides by zero).
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);

    velocity = 0.0f;
    float angle = 350.0f;
    // From 350 to 20 the short way is +30, so the angle climbs towards 380 and is not wrapped
    // back.
    for (int i = 0; i < 300; ++i) angle = Mathf::SmoothDampAngle(angle, 20.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 20.0f), 0.0f, 1e-2f);
    EXPECT_GT(angle, 360.0f) << "goes the short way, through 360";

    Vector3 v3velocity;
    Vector3 p;
    for (int i = 0; i < 300; ++i) p = Vector3::SmoothDamp(p, {3, -4, 0}, v3velocity, 0.2f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(Vector3::Distance(p, {3, -4, 0}), 0.0f, 1e-3f);
}

// Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
TEST(Mathf, RoundingSignAndApproximately) {
    struct Case {
        float f;
        int round, floor, ceil;
    } cases[] = {
        {2.5f, 2, 2, 3}, {3.5f, 4, 3, 4}, {-2.5f, -2, -3, -2}, {-0.4f, 0, -1, 0}, {1.6f, 2, 1, 2}, {0.0f, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.f), c.round) << c.f;
        EXPECT_EQ(Mathf::FloorToInt(c.f), c.floor) << c.f;
        EXPECT_EQ(Mathf::CeilToInt(c.f), c.ceil) << c.f;
    }
    // Values that do not fit an int stop at its limits and NaN becomes 0, where a plain C++ cast
    // would be undefined behaviour.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(NAN), 0);

    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // An empty interval gives 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_NEAR(90.0f * Mathf::Deg2Rad, Mathf::PI / 2, 1e-6f);
    EXPECT_EQ(Mathf::Max({3.0f, 9.0f, -1.0f}), 9.0f);
    EXPECT_EQ(Mathf::Min({3, 9, -1}), -1);
    // The positive counterpart of INT_MIN is one too large for an int, so the result stops at
    // INT_MAX.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
    // Mixed int and float arguments take the float form, as in Max(0, speed).
    EXPECT_EQ(Mathf::Max(0, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Clamp(5, 0.0f, 1), 1.0f);
    EXPECT_EQ(Mathf::Clamp(0.5f, 1, 0), 1.0f);
}

// Zero or very short vectors give a defined answer: an angle of 0, a zero projection, a zero
// normal. The vector projected onto need not have unit length, as (0, 2, 0) shows.
TEST(Vector3, AnglesProjectionAndClamping) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    // The sign depends on the axis: forward to right about up is +90, and forward to left is -90.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
    EXPECT_NEAR(Vector3::ClampMagnitude({30, 40, 0}, 5).magnitude(), 5.0f, 1e-5f);
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 10, 0}, 4), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    // Slerp blends the length as well as the direction, so halfway between lengths 1 and 2 it is
    // 1.5.
    EXPECT_NEAR(Vector3::Distance(Vector3::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f), {0, 0, 0}), 1.5f, 1e-4f);
    // RotateTowards takes its limit in radians, so a step of PI / 6 turns 30 degrees. The last
    // argument limits the change in length.
    EXPECT_NEAR(Vector3::Angle(Vector3::RotateTowards({1, 0, 0}, {0, 0, 1}, Mathf::PI / 6, 0), {1, 0, 0}), 30.0f, 1e-3f);
    // The conversion to Vector2 is implicit and drops z.
    const Vector2 flat = Vector3{1, 2, 3};
    EXPECT_EQ(flat, Vector2(1, 2));
}

// Walks x from -20 to just under 20 in steps of 0.01, crossing zero and many whole numbers, where
// a badly joined noise function would jump.
TEST(Mathf, PerlinNoiseIsSmoothBoundedAndRepeatable) {
    float previous = Mathf::PerlinNoise(-20.0f, 0.3f);
    // Starting at the wrong ends lets the first sample replace both. The later checks on lo and hi
    // make sure the noise really varies and does not just sit near 0.5.
    float lo = 1, hi = 0;
    for (int i = 1; i < 4000; ++i) {
        const float x = static_cast<float>(i) * 0.01f - 20.0f;
        const float n = Mathf::PerlinNoise(x, 0.3f);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_LT(std::fabs(n - previous), 0.05f) << "no jumps at x = " << x;
        previous = n;
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    // At whole-number coordinates the noise is exactly its middle value, so sampling on integers
    // gives no variation.
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(1.37f, 2.5f), Mathf::PerlinNoise(1.37f, 2.5f));
}
