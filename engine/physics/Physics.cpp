/*
 * Turns the static settings and query calls into work for the one PhysicsWorld, where gravity, the
 * trigger choice and the layer matrix are kept. A cast refuses an unusable direction or length,
 * limits the length, makes a segment from origin to end point and scales the returned fraction
 * back into a distance. The ray overloads funnel into one closest-hit version and one all-hits
 * version. The accessors on hits and collisions ask for the body first and fall back to the
 * collider's own object.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>

namespace Engine {

using detail::FromBt;
using detail::PhysicsWorld;

namespace {

// Very long rays lose precision in single floats; nothing in a scene is this far away.
constexpr float kLongestCast = 1.0e6f;

// Settles the three-way trigger choice at the time of the query: Collide gives true, Ignore gives
// false, and UseGlobal takes whatever the world's setting is now.
PhysicsWorld::QueryFilter MakeFilter(int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld::QueryFilter f;
    f.layerMask = layerMask;
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
    return f;
}

// `length` has to be the limited length the segment was built with: a fraction of 0.25 on a 40
// unit ray gives a distance of 10.
RaycastHit ToHit(const PhysicsWorld::Hit& h, float length) {
    RaycastHit r;
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.fraction * length;
    r.collider = h.collider;
    return r;
}

// A zero direction has no unit vector to scale. A length that is not a number fails the comparison
// and is refused as well.
bool Usable(Vector3 direction, float maxDistance) {
    return direction.sqrMagnitude() > 0.0f && maxDistance > 0.0f;
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* rb = rigidbody()) return rb->transform();
    return collider ? collider->transform() : nullptr;
}

GameObject* Collision::gameObject() const {
    if (rigidbody) return rigidbody->gameObject();
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* g = gameObject();
    return g ? g->transform() : nullptr;
}

Vector3 Physics::gravity() {
    return FromBt(PhysicsWorld::Get().gravity());
}

void Physics::SetGravity(Vector3 g) {
    PhysicsWorld::Get().SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Get().queriesHitTriggers = value;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().SetIgnore(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().Ignored(layer1, layer2);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    if (!Usable(direction, maxDistance)) return false;
    // The default length is infinite, and infinity times a zero component of the direction is not
    // a number, so the end point needs a finite length.
    const float len = std::min(maxDistance, kLongestCast);
    const Vector3 to = origin + direction.normalized() * len;
    PhysicsWorld::Hit h;
    // On a miss the function leaves before the assignment, so the caller's `hit` keeps its old
    // contents.
    if (!PhysicsWorld::Get().RayTestClosest(origin, to, MakeFilter(layerMask, triggers), h)) return false;
    hit = ToHit(h, len);
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    if (!Usable(direction, maxDistance)) return {};
    const float len = std::min(maxDistance, kLongestCast);
    const Vector3 to = origin + direction.normalized() * len;
    std::vector<RaycastHit> out;
    for (const auto& h : PhysicsWorld::Get().RayTest(origin, to, MakeFilter(layerMask, triggers), true))
        out.push_back(ToHit(h, len));
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    if (!Usable(direction, maxDistance)) return false;
    const float len = std::min(maxDistance, kLongestCast);
    const Vector3 to = origin + direction.normalized() * len;
    // The sweep returns at most one hit, its nearest. The distance made from it is how far the
    // sphere's centre travels, not how far the touched point lies from the origin.
    auto hits = PhysicsWorld::Get().SphereTest(origin, to, radius, MakeFilter(layerMask, triggers));
    if (hits.empty()) return false;
    hit = ToHit(hits[0], len);
    return true;
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

// Runs the full step, contact hooks included. A step of zero or less does nothing.
void Physics::Simulate(float step) {
    PhysicsWorld::Get().Step(step);
}

}  // namespace Engine
