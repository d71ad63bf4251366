/*
 * Does the plane geometry of gate crossings, and casts rays that put points on the road or measure
 * to walls. Crossing tests drop the height and work on x and z, so their Vector2 holds world z in
 * its y. The ray helpers call Engine::Physics directly and do not go through RoadCast or its
 * Caster.
 */
#include "race/track/WaypointMath.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "race/track/WaypointNode.h"

namespace Game {

using Engine::Vector2;
using Engine::Vector3;

// Returns 1 when the segments meet, -1 when only their extended lines do, and 0, with intersection
// untouched, for parallel lines or when a and b coincide. For c (0,4) and d (4,0), a (0,0) to b
// (4,4) gives t 0.5, point (2,2) and 1; b (1,1) gives t 2, the same point and -1.
int WaypointMath::GetIntersection(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2& intersection) {
    if (std::fabs(static_cast<double>(b.x - a.x)) + std::fabs(static_cast<double>(b.y - a.y)) < 1e-6) return 0;
    const float denom = (b.y - a.y) * (c.x - d.x) - (b.x - a.x) * (c.y - d.y);
    if (std::fabs(static_cast<double>(denom)) < 1e-6) return 0;
    // a + t (b - a) meets c + s (d - c).
    const float t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / denom;
    const float x = a.x + t * (b.x - a.x);
    const float y = a.y + t * (b.y - a.y);
    intersection = Vector2(x, y);
    // A product is at most zero when the point lies between the two ends or on one of them.
    if ((x - a.x) * (x - b.x) <= 0.0f && (x - c.x) * (x - d.x) <= 0.0f && (y - a.y) * (y - b.y) <= 0.0f &&
        (y - c.y) * (y - d.y) <= 0.0f)
        return 1;
    return -1;
}

int WaypointMath::GetIntersection(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2& intersection) {
    return GetIntersection(Vector2(a.x, a.z), Vector2(b.x, b.z), Vector2(c.x, c.z), Vector2(d.x, d.z), intersection);
}

bool WaypointMath::CheckPassWaypoint(Vector3 newPos, const WaypointNode* nowNode, const WaypointNode* next) {
    if (!nowNode || !next) return false;
    Vector2 hit;
    // Also true well past the gate, as long as the line from nowNode runs between next's two ends.
    return GetIntersection(nowNode->Position(), newPos, next->Left, next->Right, hit) == 1;
}

// Pythagoras on the offset from linePoint1: for (3,4,0) and the x axis, 25 minus 9 leaves 16, so
// 4. The line is endless, not cut at the two points.
float WaypointMath::DisPoint2Line(Vector3 point, Vector3 linePoint1, Vector3 linePoint2) {
    const Vector3 v = point - linePoint1;
    const Vector3 p = Vector3::Project(v, linePoint2 - linePoint1);
    // Rounding can make the difference a hair below zero for a point on the line.
    const float sq = v.sqrMagnitude() - p.sqrMagnitude();
    return sq > 0.0f ? std::sqrt(sq) : 0.0f;
}

namespace {
constexpr float kFar = 100000.0f;
int RoadMask() { return Engine::LayerMask::GetMask({"29_Road"}); }
int WallMask() { return Engine::LayerMask::GetMask({"28_Wall"}); }
RoadHit ToHit(const Engine::RaycastHit& h) { return {h.point, h.normal, h.distance}; }
}  // namespace

Vector3 WaypointMath::AttachRoadPoint(Vector3 pos) {
    if (auto hit = AttachRoadPointMesh(pos)) return hit->point;
    return pos;
}

std::optional<RoadHit> WaypointMath::AttachRoadPointMesh(Vector3 pos) {
    Engine::RaycastHit hit;
    // Starting 1000 above pos lets a point that lies below the road still find it.
    if (!Engine::Physics::Raycast(pos + Vector3(0.0f, 1000.0f, 0.0f), Vector3::down(), hit, kFar, RoadMask()))
        return std::nullopt;
    return ToHit(hit);
}

Vector3 WaypointMath::AttachRoadPointNearest(Vector3 pos) {
    const auto hits = Engine::Physics::RaycastAll(pos, Vector3::down(), kFar, RoadMask());
    if (hits.empty()) return pos;
    const Engine::RaycastHit* best = &hits.front();
    for (const Engine::RaycastHit& h : hits)
        if (h.point.sqrMagnitude() < best->point.sqrMagnitude()) best = &h;
    return best->point;
}

namespace {
float WallLength(const Engine::Transform* t, Vector3 direction) {
    if (!t) return -1.0f;
    const Vector3 origin = t->localPosition();
    Engine::RaycastHit hit;
    // -1 covers both no transform and no wall in range; a real distance is never negative.
    if (!Engine::Physics::Raycast(origin, direction, hit, kFar, WallMask())) return -1.0f;
    return Vector3::Distance(origin, hit.point);
}
}  // namespace

float WaypointMath::LengthLeftWallPoint(const Engine::Transform* t) {
    // t is tested here too because forward() is read before WallLength can check it.
    return t ? WallLength(t, t->forward()) : -1.0f;
}

float WaypointMath::LengthRightWallPoint(const Engine::Transform* t) {
    return t ? WallLength(t, -t->forward()) : -1.0f;
}

}  // namespace Game
