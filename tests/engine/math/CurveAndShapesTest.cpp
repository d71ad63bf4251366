/*
 * Checks curves, rectangles, boxes, planes, rays and colours against values worked out by hand.
 * The cases dwell on edges: times outside a curve, shapes that only touch, rays that start inside
 * a box and colour channels out of range. The tests share no state, so their order does not
 * matter.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;

// Between two keys the curve is a cubic set by their values and tangents. The ease curve is 3t² -
// 2t³, so at 0.25 it gives 0.1875 - 0.03125 = 0.15625. Outside the keys the nearest end value
// holds unless a wrap mode is set.
TEST(AnimationCurve, EvaluatesHermiteSegmentsAndClampsOutside) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    struct Case {
        float t, linear, ease;
    } cases[] = {
        {-1, 0, 0}, {0, 0, 0}, {0.5f, 2.5f, 0.5f}, {0.25f, 1.25f, 0.15625f}, {1, 5, 1}, {2, 10, 1}, {5, 10, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(linear.Evaluate(c.t), c.linear, 1e-5f) << c.t;
        EXPECT_NEAR(ease.Evaluate(c.t), c.ease, 1e-5f) << c.t;
    }
    EXPECT_EQ(AnimationCurve::Constant(0, 3, 7).Evaluate(1.3f), 7.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    EXPECT_EQ(AnimationCurve::Linear(1, 4, 1, 9).Evaluate(0), 4.0f) << "zero-length span gives one key";

    // Keys given out of order; three segments, the middle one a step.
    const float inf = std::numeric_limits<float>::infinity();
    // Each key is time, value, in tangent, out tangent. An infinite tangent turns the segment from
    // 2 to 3 into a step.
    AnimationCurve curve{{2, 1, 0, inf}, {0, 0, 1, 1}, {1, 1, 1, 2}, {3, 5, 0, 0}};
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f) << "matching tangents make a straight line";
    EXPECT_EQ(curve.Evaluate(2.5f), 1.0f) << "step holds the left value";
    EXPECT_NEAR(curve.Evaluate(1.5f), 1.25f, 1e-5f) << "out tangent 2 lifts the middle by dt * 2 / 8";
    EXPECT_EQ(curve.Evaluate(3), 5.0f);

    EXPECT_EQ(curve.AddKey(1, 8), -1) << "a key already sits at t = 1";
    // AddKey returns the index after sorting by time. MoveKey does too: moved to 2.5, the key
    // comes after those at 0, 1 and 2, so its index changes from 1 to 3. Indices kept from before
    // such a call may be out of date.
    EXPECT_EQ(curve.AddKey(0.5f, 8), 1);
    EXPECT_EQ(curve.Evaluate(0.5f), 8.0f);
    EXPECT_EQ(curve.MoveKey(1, {2.5f, 3}), 3);
    EXPECT_EQ(curve.length(), 5);
    // An index out of range is ignored.
    curve.RemoveKey(99);
    EXPECT_EQ(curve.length(), 5);

    AnimationCurve loop = AnimationCurve::Linear(0, 0, 1, 1);
    // Each end has its own mode. Past the end, 1.25 loops to 0.25; before the start, -0.25 is
    // mirrored to 0.25, where looping would give 0.75.
    loop.SetPostWrapMode(WrapMode::Loop);
    loop.SetPreWrapMode(WrapMode::PingPong);
    EXPECT_NEAR(loop.Evaluate(1.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(loop.Evaluate(-0.25f), 0.25f, 1e-5f);
}

// A rectangle leaves out its right and far y edges, so neighbours that share an edge never both
// claim a point. A box includes its faces, so touching boxes do intersect.
TEST(Shapes, RectIsHalfOpenAndBoundsAreClosed) {
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains(Vector2(0, 0)));
    EXPECT_FALSE(r.Contains(Vector2(10, 2)));
    EXPECT_FALSE(r.Contains(Vector2(2, 5)));
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5})) << "sharing an edge is not overlapping";
    // Negative sizes run back from (10, 5) to (0, 0). Such a rectangle contains nothing unless the
    // caller allows inversion with the last argument.
    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains(Vector3(5, 2, 0)));
    EXPECT_TRUE(inverted.Contains(Vector3(5, 2, 0), true));
    EXPECT_TRUE(inverted.Overlaps(r, true));
    Rect moved = r;
    // Moving the left edge keeps the right one at 10, so the width shrinks to 6.
    moved.SetXMin(4);
    EXPECT_EQ(moved, Rect(4, 0, 6, 5));
    EXPECT_EQ(r.center(), Vector2(5, 2.5f));

    // Built from centre and full size, so this box runs from -1 to 1 on each axis.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))) << "touching faces";
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    b.Encapsulate(Vector3{3, -2, 0});
    EXPECT_EQ(b.min(), Vector3(-1, -2, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // The added box covers z from 4.5 to 5.5; the total depth becomes 5.5 + 1 = 6.5.
    b.Encapsulate(Bounds({0, 0, 5}, {1, 1, 1}));
    EXPECT_EQ(b.max(), Vector3(3, 1, 5.5f));
    EXPECT_EQ(b.size(), Vector3(4, 3, 6.5f));
    EXPECT_EQ(b.ClosestPoint({10, 0, 0}), Vector3(3, 0, 0));
}

// Hit distances are in world units along the ray, and a plane behind the origin or parallel to the
// ray is a miss.
TEST(Shapes, RaysAgainstPlanesAndBoxes) {
    const Plane ground(Vector3::up(), Vector3{0, 2, 0});
    float enter = -1;
    // The direction has length 2, but the distance from y = 5 down to y = 2 is still 3, not 1.5,
    // because the ray works with a unit direction.
    EXPECT_TRUE(ground.Raycast(Ray({1, 5, 1}, {0, -2, 0}), enter));
    EXPECT_NEAR(enter, 3.0f, 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray({1, 5, 1}, {0, 1, 0}), enter)) << "plane behind the ray";
    EXPECT_FALSE(ground.Raycast(Ray({1, 5, 1}, {1, 0, 0}), enter)) << "parallel";
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_NEAR(ground.GetDistanceToPoint({0, -1, 0}), -3.0f, 1e-5f);
    EXPECT_EQ(ground.ClosestPointOnPlane({4, 9, 4}), Vector3(4, 2, 4));
    // The order of the three points decides which way the normal faces; swapping two of them would
    // flip it.
    EXPECT_EQ(Plane(Vector3{0, 0, 0}, Vector3{0, 0, 1}, Vector3{1, 0, 0}).normal(), Vector3::up());

    const Bounds box({0, 0, 10}, {2, 2, 2});
    float distance = -1;
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3::zero(), Vector3::forward()), distance));
    EXPECT_NEAR(distance, 9.0f, 1e-5f);
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3::zero(), Vector3::back())));
    EXPECT_FALSE(box.IntersectRay(Ray({2, 0, 0}, Vector3::forward())));
    EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 10}, Vector3::up()), distance));
    EXPECT_EQ(distance, 0.0f) << "starting inside";
}

// Float channels are cut to 0..1 and rounded when they become bytes: 0.5 * 255 = 127.5 gives 128.
// Lerp also limits its factor, so 2.0 ends at white.
TEST(Color, ConversionsAndInterpolation) {
    const Color32 c = Color{1.2f, 0.5f, -1, 1};
    EXPECT_EQ(c, Color32(255, 128, 0, 255)) << "clamped and rounded";
    const Color back = Color32(255, 0, 51, 255);
    EXPECT_EQ(back, Color(1, 0, 0.2f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(128, 128, 128, 128));
    float h, s, v;
    // For this green, value is 0.8, saturation 0.6 / 0.8 = 0.75 and hue about 0.389. Hue runs from
    // 0 to 1 rather than in degrees, so two thirds is blue.
    Color::RGBToHSV({0.2f, 0.8f, 0.4f, 1}, h, s, v);
    EXPECT_EQ(Color::HSVToRGB(h, s, v), Color(0.2f, 0.8f, 0.4f, 1));
    EXPECT_EQ(Color::HSVToRGB(2.0f / 3.0f, 1, 1), Color::blue());
}
