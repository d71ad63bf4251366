/*
 * Provides the 3D vector as a plain value type, with arithmetic, projection, angles and stepwise
 * movement. It converts implicitly to and from Vector2, so overloads and operators have to be
 * chosen with care to avoid losing z. The direction-changing helpers build on each other:
 * RotateTowards works out how much of the turn is allowed and hands that fraction to Slerp, while
 * SmoothDamp uses the template shared with Vector2.
 */
#pragma once
// Left-handed, y up, z forward, x right; angles in degrees.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <cmath>

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Both conversions are implicit, as game code passes 2D and 3D vectors to each other freely.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    // Drops z without a warning, so a 3D vector passed where a Vector2 is expected loses its
    // depth, and converting back gives z = 0.
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // Any index other than 0 or 1 selects z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Very short vectors normalise to zero rather than to noise.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_, float z_) { x = x_; y = y_; z = z_; }

    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(up, forward) == right in this left-handed frame.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static float Distance(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Clamping t keeps the result between a and b; LerpUnclamped carries on past either end.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
        const float sq = d.sqrMagnitude();
        // The sign test matters because squaring hides a negative step, which should move away
        // from the target instead of counting as arrived.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float k = maxDistanceDelta / std::sqrt(sq);
        return {current.x + d.x * k, current.y + d.y * k, current.z + d.z * k};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        // Also returns a zero vector unchanged, so the root below is never zero.
        if (sq <= maxLength * maxLength) return v;
        const float k = maxLength / std::sqrt(sq);
        return {v.x * k, v.y * k, v.z * k};
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        // Dividing by both lengths means neither input has to be normalised.
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when the turn from `from` to `to` is clockwise looking along `axis`.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // From forward to right the cross product is (0, 1, 0), so about up the angle is +90 and
        // about down it is -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sq = onNormal.sqrMagnitude();
        // A near-zero onNormal has no direction to project on. The second test keeps zero out of
        // the division whatever the value of Epsilon.
        if (sq < Mathf::Epsilon || sq == 0.0f) return zero();
        // Dividing by the squared length lets onNormal have any length: v (3, 4, 0) on (2, 0, 0)
        // gives k = 6 / 4 = 1.5 and the result (3, 0, 0).
        const float k = Dot(v, onNormal) / sq;
        return {onNormal.x * k, onNormal.y * k, onNormal.z * k};
    }
    // Removes the part of v along the normal, which needn't be unit length. A near-zero normal
    // removes nothing and v comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // Unlike Project, this expects a unit normal; another length would scale the correction
    // wrongly.
    static Vector3 Reflect(Vector3 direction, Vector3 normal) {
        const float k = -2.0f * Dot(normal, direction);
        return {direction.x + k * normal.x, direction.y + k * normal.y, direction.z + k * normal.z};
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Turns `current` towards `target` by at most maxRadiansDelta and changes its length by at
    // most maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    // Turns the direction at an even rate while the length changes linearly from that of a to that
    // of b; t is clamped to [0, 1].
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// Component-wise products are spelled Scale(); without these, the conversion to Vector2 would
// silently drop z.
Vector3 operator*(Vector3, Vector3) = delete;
Vector3 operator/(Vector3, Vector3) = delete;
// Equal when closer than 1e-5, as the game compares positions.
inline bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
inline bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    return detail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

inline Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const float la = a.magnitude();
    const float lb = b.magnitude();
    const float length = la + (lb - la) * t;
    // A vector this short has no usable direction, so the blend is a straight line. Leaving here
    // also protects the two divisions below.
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    const Vector3 na = a / la;
    const Vector3 nb = b / lb;
    const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // Taking away the part of nb along na leaves the perpendicular part, which points the way of
    // the turn and spans its plane together with na.
    Vector3 rel = nb - na * dot;
    // The perpendicular part vanishes when the directions are the same or opposite; the sign of
    // dot tells which.
    if (rel.sqrMagnitude() < 1e-12f) {
        // With the same direction there is nothing to turn, and a linear blend already gives the
        // right length.
        if (dot > 0.0f) return LerpUnclamped(a, b, t);
        // Opposite directions: turn through any perpendicular.
        rel = Cross(na, std::fabs(na.x) < 0.9f ? right() : up());
    }
    rel = rel.normalized();
    // For a = (2, 0, 0), b = (0, 4, 0) and t = 0.5, the length is 3 and theta is 45 degrees,
    // giving about (2.12, 2.12, 0).
    return (na * std::cos(theta) + rel * std::sin(theta)) * length;
}

inline Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                      float maxMagnitudeDelta) {
    const float lc = current.magnitude();
    const float lt = target.magnitude();
    // The length moves on its own limit, independent of the turn.
    const float length = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
    // Without a direction at one end there is no angle to limit, so this becomes a straight move
    // bounded by maxMagnitudeDelta alone.
    if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    const float angle = Angle(current, target) * Mathf::Deg2Rad;
    // Already aligned: take the target's direction exactly and avoid dividing by an angle near
    // zero.
    if (angle < 1e-6f) return target / lt * length;
    // The share of the turn allowed in this step, capped at 1 so that it can't overshoot. With 90
    // degrees to go (1.571 radians) and a limit of 0.5, t is about 0.318. A negative limit gives a
    // negative t, which Slerp clamps to 0, so the direction stays put.
    const float t = Mathf::Min(1.0f, maxRadiansDelta / angle);
    // Both inputs have unit length, so Slerp yields a pure direction and the separately limited
    // length is applied afterwards.
    return Slerp(current / lc, target / lt, t) * length;
}

}  // namespace Engine
