/*
 * Keeps a box that can be moved and grown, and answers containment, overlap, nearest-point and ray
 * queries on it. Only the centre and half-size are stored and the corners are derived on each
 * call, so a change to one corner goes through SetMinMax, which rebuilds both fields.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <cmath>
#include <utility>

namespace Engine {

// An axis-aligned box by centre and half-size. Faces are inside it.
class Bounds {
public:
    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center_(center), extents_(size * 0.5f) {}

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    Vector3 extents() const { return extents_; }
    void SetExtents(Vector3 e) { extents_ = e; }
    Vector3 size() const { return extents_ * 2.0f; }
    // The centre stays, so both faces of an axis move.
    void SetSize(Vector3 s) { extents_ = s * 0.5f; }
    Vector3 min() const { return center_ - extents_; }
    // The opposite corner stays, so the centre moves: a box from 0 to 4 set to start at 2 gets
    // centre 3 and half-size 1.
    void SetMin(Vector3 v) { SetMinMax(v, max()); }
    Vector3 max() const { return center_ + extents_; }
    void SetMax(Vector3 v) { SetMinMax(min(), v); }
    // Expects `lo` not above `hi` on each axis; otherwise the half-size is negative and the box
    // contains no point.
    void SetMinMax(Vector3 lo, Vector3 hi) {
        extents_ = (hi - lo) * 0.5f;
        center_ = lo + extents_;
    }

    bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Touching boxes intersect.
    bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // The box as it stands counts as content, so to bound a set of points, start from a box at the
    // first of them.
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    // Two opposite corners are enough, because they hold the extremes of each axis.
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    // Grows the size (not the extents) by `amount` on every axis.
    void Expand(float amount) { extents_ += Vector3{amount, amount, amount} * 0.5f; }
    // A size of 2 expanded by 1 becomes 3, each face moving by 0.5; negative amounts shrink.
    void Expand(Vector3 amount) { extents_ += amount * 0.5f; }
    Vector3 ClosestPoint(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
    }
    // Zero for a point inside, which is its own closest point. For a box from -1 to 1, (3, 0, 0)
    // gives 4; compare with a squared radius.
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
    // Slab test; `distance` is where the ray enters (0 when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const {
        // Narrows the stretch of the ray that lies within all three slabs. For a box from -1 to 1
        // and a ray from (-3, 0, 0) along +x, x gives 2 to 4, so the distance is 2. On a miss
        // `distance` is not written.
        const Vector3 lo = min(), hi = max(), o = ray.origin(), d = ray.direction();
        // Starting at 0 drops what lies behind the origin: a box wholly behind has a negative exit
        // and fails the test below.
        float tMin = 0.0f;
        float tMax = Mathf::Infinity;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to the slab never crosses its faces and would divide by almost zero;
            // it can hit only if it starts between them.
            if (std::fabs(d[i]) < 1e-12f) {
                if (o[i] < lo[i] || o[i] > hi[i]) return false;
                continue;
            }
            float t0 = (lo[i] - o[i]) / d[i];
            float t1 = (hi[i] - o[i]) / d[i];
            // A ray in the negative direction meets the high face first.
            if (t0 > t1) std::swap(t0, t1);
            tMin = Mathf::Max(tMin, t0);
            tMax = Mathf::Min(tMax, t1);
            if (tMin > tMax) return false;
        }
        distance = tMin;
        return true;
    }
    bool IntersectRay(const Ray& ray) const {
        float ignored;
        return IntersectRay(ray, ignored);
    }

private:
    Vector3 center_;
    Vector3 extents_;
};

inline bool operator==(const Bounds& a, const Bounds& b) { return a.center() == b.center() && a.extents() == b.extents(); }
inline bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace Engine
