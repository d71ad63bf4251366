#pragma once
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace Engine {

// The points p with Dot(normal, p) + distance == 0; the normal side is the positive one.
class Plane {
public:
    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint) : normal_(inNormal.normalized()), distance_(-Vector3::Dot(normal_, inPoint)) {}
    Plane(Vector3 inNormal, float d) : normal_(inNormal.normalized()), distance_(d) {}
    // Through three points, facing the side from which they run clockwise.
    Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    Vector3 normal() const { return normal_; }
    void SetNormal(Vector3 n) { normal_ = n.normalized(); }
    float distance() const { return distance_; }
    void SetDistance(float d) { distance_ = d; }
    Plane flipped() const { return Plane(-normal_, -distance_); }

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal_, p) + distance_; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    bool SameSide(Vector3 a, Vector3 b) const {
        const float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal_ * GetDistanceToPoint(p); }

    // True when the ray meets the plane ahead of its origin; `enter` is the distance along the
    // ray (negative when the plane is behind, 0 when they are parallel).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction(), normal_);
        const float dist = -Vector3::Dot(ray.origin(), normal_) - distance_;
        if (std::fabs(along) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = dist / along;
        return enter > 0.0f;
    }

private:
    Vector3 normal_ = Vector3::up();
    float distance_ = 0.0f;
};

}  // namespace Engine
