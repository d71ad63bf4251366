/*
 * Fixes the conventions for rotations and matrices: which way a positive angle turns, the order of
 * Euler axes, the range of angles read back and the order in which products apply. Results are
 * compared by their effect on vectors, or as rotations where two different sets of numbers can
 * mean the same turn. The matrix tests build on the quaternion ones, since they check TRS against
 * the quaternion's own result.
 */
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// Compares each component by itself, so a failure shows which axis is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are the same turn).
void ExpectSameRotation(Quaternion a, Quaternion b, float tolerance = 1e-4f) {
    // The dot product of two unit quaternions is 1 or -1 when they stand for the same turn, so its
    // absolute value is compared with 1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a.normalized(), b.normalized())), 1.0f, tolerance);
}

}  // namespace

// Fixes the sign of rotation in this left-handed system: +90 about up takes forward to right, and
// +90 about right takes up to forward.
TEST(Quaternion, RotatesAxesClockwiseLookingAlongTheAxis) {
    struct Case {
        Quaternion q;
        Vector3 in, out;
    } cases[] = {
        {Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
        {Quaternion::AngleAxis(90, Vector3::right()), Vector3::up(), Vector3::forward()},
        {Quaternion::AngleAxis(90, Vector3::forward()), Vector3::right(), Vector3::up()},
        {Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        {Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        {Quaternion::Euler(0, 0, 90), Vector3::up(), Vector3::left()},
        {Quaternion::Euler(0, 180, 0), Vector3{1, 2, 3}, Vector3{-1, 2, -3}},
        {Quaternion::AngleAxis(-90, Vector3::up()), Vector3::forward(), Vector3::left()},
        {Quaternion::identity(), Vector3{1, 2, 3}, Vector3{1, 2, 3}},
    };
    for (const auto& c : cases) ExpectNear(c.q * c.in, c.out);
}

// In a product the right-hand quaternion acts first, so Y * X * Z turns about z, then x, then y.
// Euler still takes its arguments in the order x, y, z.
TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Vector3 v{0.3f, -0.7f, 1.1f};
    const Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) *
                                Quaternion::AngleAxis(25, Vector3::right()) *
                                Quaternion::AngleAxis(-60, Vector3::forward());
    ExpectSameRotation(Quaternion::Euler(25, 40, -60), composed);
    // Turning z first: the forward axis is unchanged by z, so only x then y act on it.
    const Vector3 f = Quaternion::Euler(25, 40, -60) * Vector3::forward();
    ExpectNear(f, Quaternion::AngleAxis(40, Vector3::up()) * (Quaternion::AngleAxis(25, Vector3::right()) *
                                                                Vector3::forward()));
    ExpectNear(Quaternion::Euler(Vector3{25, 40, -60}) * v, composed * v);
}

// The same turn has many Euler triples, and eulerAngles returns one chosen form with each angle
// from 0 up to but not including 360. Input such as (120, 0, 0) therefore comes back as (60, 180,
// 180).
TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -1}, {0, 0, 359}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{45, 370, 720}, {45, 10, 0}},
        {{89, 45, 10}, {89, 45, 10}},
        {{271, 100, 200}, {271, 100, 200}},
        // Pitch beyond the pole flips yaw and roll by half a turn.
        {{120, 0, 0}, {60, 180, 180}},
        // At the poles roll folds into yaw: x = 90 gives y - z, x = 270 gives y + z.
        {{90, 30, 10}, {90, 20, 0}},
        {{-90, 30, 10}, {270, 40, 0}},
        {{90, 0, 0}, {90, 0, 0}},
        {{0, 180, 0}, {0, 180, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // Compare on the circle so that 359.9999 and 0 agree.
            EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(e[i], c.out[i])), 0.0f, 0.05f) << "axis " << i;
        }
        // As the angles may differ from the input, the rotations they produce are compared as
        // well.
        ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in));
    }
}

// Includes a direction straight up, where the default up vector gives no sideways direction, and
// one almost straight down. Both must still yield a level right axis.
TEST(Quaternion, LookRotationPointsForwardWithUpInPlane) {
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, 1, 0}, {0, -1, 0.0001f}};
    for (Vector3 d : dirs) {
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
        const Vector3 right = q * Vector3::right();
        EXPECT_NEAR(right.y, 0.0f, 1e-3f) << "right stays horizontal";
    }
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::up(), Vector3::up());
    // The second argument replaces the default up, so the object's own up now points right.
    ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right());
    // A zero direction has no heading and gives the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    ExpectNear(Quaternion::LookRotation(Vector3{1, 0, 0}).eulerAngles(), {0, 90, 0});
}

// The pairs include opposite vectors, where the cross product vanishes and the turning axis has to
// be chosen another way, and equal ones, which need no turn.
TEST(Quaternion, FromToInverseSlerpAndRotateTowards) {
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 2, 3}, {-2, 0.5f, 1}},
                                {{0, 1, 0}, {0, 1, 0}}};
    for (const auto& p : pairs) ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized());

    const Quaternion q = Quaternion::Euler(10, 70, -20);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());

    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // A quarter of a 90 degree turn is 22.5. The factor is limited to 1, so 2.0 below stops at b
    // instead of going on.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 1e-2f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.5f)), 45.0f, 1e-2f);
    // The shorter way round even when the second is given with the opposite sign.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, negB, 0.5f)), 45.0f, 1e-2f);
    // RotateTowards takes degrees. A limit of 30 gives 30, while 120 is more than the 90 available
    // and ends exactly at b.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-2f);
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 120), b);

    float angle;
    Vector3 axis;
    // The axis has length 2, and comes back as a unit vector with the angle unchanged.
    Quaternion::AngleAxis(75, Vector3{0, 0, 2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    ExpectNear(axis, Vector3::forward());
}

// TRS scales first, then rotates, then moves. MultiplyPoint applies all three; MultiplyVector
// leaves out the move, as suits directions.
TEST(Matrix4x4, TrsMatchesScaleRotateTranslateAndInverts) {
    const Vector3 pos{1, -2, 3};
    const Quaternion rot = Quaternion::Euler(30, 45, 60);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p{0.4f, 1.5f, -2};
    ExpectNear(m.MultiplyPoint3x4(p), rot * Vector3::Scale(p, scale) + pos);
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
    ExpectNear(m.MultiplyVector(p), rot * Vector3::Scale(p, scale));
    ExpectNear(m.GetPosition(), pos);
    ExpectNear(m.lossyScale(), scale);
    ExpectSameRotation(m.rotation(), rot);

    const Matrix4x4 inv = m.inverse();
    ExpectNear(inv.MultiplyPoint(m.MultiplyPoint(p)), p);
    const Matrix4x4 product = m * inv;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], Matrix4x4::identity()[i], 1e-5f) << i;
    // Rotation and translation do not change volume, so the determinant is the product of the
    // scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
    // Composition applies the right-hand matrix first.
    const Matrix4x4 t = Matrix4x4::Translate({5, 0, 0}) * Matrix4x4::Scale({2, 2, 2});
    // Scaling by 2 gives (2, 2, 2), then the move adds 5 to x. The other order would give 12 for
    // x.
    ExpectNear(t.MultiplyPoint({1, 1, 1}), {7, 2, 2});

    // A scale of 0 on one axis flattens space and cannot be undone; the inverse is then the zero
    // matrix.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
}

// The camera looks along -z. The near plane at distance 1 maps to depth -1 and the far plane at
// 100 to 1. With a 90 degree view the half height at distance 1 is tan 45° = 1, so (1, 1, -1)
// lands on the corner.
TEST(Matrix4x4, PerspectiveDividesByW) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 100);
    ExpectNear(p.MultiplyPoint({0, 0, -1}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, -100}), {0, 0, 1});
    ExpectNear(p.MultiplyPoint({1, 1, -1}), {1, 1, -1});
}
