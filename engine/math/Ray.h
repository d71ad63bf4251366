/*
 * Stores an origin and a direction that the constructor and SetDirection both normalise, so the
 * distance given to GetPoint is a true length along the ray.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace Engine {

// A half-line from `origin`; the direction is kept normalised.
class Ray {
public:
    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

    Vector3 origin() const { return origin_; }
    void SetOrigin(Vector3 o) { origin_ = o; }
    Vector3 direction() const { return direction_; }
    // A direction too short to normalise becomes zero, and GetPoint then returns the origin.
    void SetDirection(Vector3 d) { direction_ = d.normalized(); }
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::forward();
};

}  // namespace Engine
