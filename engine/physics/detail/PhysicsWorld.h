#pragma once
// The Bullet world behind the physics components. Only physics sources include this.
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace Engine {
class Collider;
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace Engine::detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

// Spin without its parts about the body's locked axes (bits 16, 32, 64 of the constraints).
inline btVector3 WithoutLockedSpin(const btTransform& pose, btVector3 w, int constraints) {
    if ((constraints & 112) == 0) return w;
    const btMatrix3x3& basis = pose.getBasis();
    btVector3 local = basis.transpose() * w;
    if (constraints & 16) local.setX(0);
    if (constraints & 32) local.setY(0);
    if (constraints & 64) local.setZ(0);
    return basis * local;
}

// What a Bullet object stands for; its user pointer.
struct ObjectTag {
    enum class Kind { StaticCollider, AttachedTrigger, Body };
    Kind kind = Kind::StaticCollider;
    Collider* collider = nullptr;  // static collider or attached trigger
    Rigidbody* body = nullptr;     // the body, or the owner of an attached trigger
    uint32_t layers = 0;           // bits of the layers of its colliders
    uint32_t collidesWith = 0;     // layers any of them may touch
    bool trigger = false;
    bool dynamic = false;          // a body that is not kinematic
};

struct ColliderState {
    Rigidbody* owner = nullptr;  // body it belongs to, null when static
    bool registered = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and attached triggers
    ObjectTag tag;
    // Pose of the shape in the owner's centre-of-mass frame (attached colliders).
    btTransform local = btTransform::getIdentity();
    // Last placement taken from the transform (static colliders).
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 lastScale;
    std::vector<btScalar> meshVertices;  // kept for a triangle mesh shape
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    // The mesh's edges between neighbouring triangles, so a contact there keeps the surface's normal.
    std::unique_ptr<btTriangleInfoMap> meshEdges;
    // A baked tree read in place: the shape points into these blocks and does not own them.
    struct alignas(16) TreeBlock {
        unsigned char bytes[16];
    };
    std::vector<TreeBlock> meshTree;
    std::vector<std::unique_ptr<btConvexHullShape>> meshParts;  // children of a compound mesh shape
};

struct BodyState {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;
    std::vector<Collider*> parts;     // compound child i is parts[i]
    std::vector<Collider*> triggers;  // attached triggers, own objects
    ObjectTag tag;
    Vector3 com;                      // centre of mass in the object's frame
    Vector3 lastPosition;             // object pose written or read last
    Quaternion lastRotation;
    Vector3 velocityBeforeStep;
    bool inWorld = false;
    // Pose at the start of the last step, and what the transform shows between steps when the
    // body interpolates: `showing` until the next sync puts the physics pose back.
    Vector3 stepStartPosition;
    Quaternion stepStartRotation;
    bool showing = false;
    Vector3 shownPosition;
    Quaternion shownRotation;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    static PhysicsWorld* IfExists();
    // Counts every body that joins or leaves the world or is destroyed, so that a part can keep
    // the body it found up its tree until this or the tree changes.
    static std::uint64_t BodyChanges() { return bodyChanges_; }
    static void NoteBodyChange() { ++bodyChanges_; }

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodySettingsChanged(Rigidbody& rb);
    void CenterOfMassChanged(Rigidbody& rb);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);

    // Pending structure changes and moved transforms into Bullet (before steps and queries).
    void Flush();
    void SyncTransforms();
    void Step(float dt);

    struct Hit {
        Collider* collider = nullptr;
        const btCollisionObject* object = nullptr;
        float fraction = 1.0f;
        Vector3 point, normal;
    };
    struct QueryFilter {
        int layerMask = ~0;
        bool hitTriggers = true;
        const Rigidbody* ignoreBody = nullptr;  // a body and its attached triggers
        const Collider* only = nullptr;
    };
    // Hits along from..to, nearest first; `all` keeps one per collider, else only the nearest.
    std::vector<Hit> RayTest(Vector3 from, Vector3 to, const QueryFilter& filter, bool all);
    // The nearest hit, without a list; false when there is none.
    bool RayTestClosest(Vector3 from, Vector3 to, const QueryFilter& filter, Hit& out);
    std::vector<Hit> SphereTest(Vector3 from, Vector3 to, float radius, const QueryFilter& filter);

    // The collider a contact or ray result on `object` (child index `index`) belongs to.
    static Collider* ColliderOf(const btCollisionObject* object, int index);

    btDiscreteDynamicsWorld& world() { return *world_; }
    btVector3 gravity() const { return world_->getGravity(); }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = true;

    // Layer collision matrix: bit j of row i set means layers i and j touch.
    uint32_t LayerMaskFor(int layer);
    void SetIgnore(int a, int b, bool ignore);
    bool Ignored(int a, int b);

    // Settings back to their defaults after every object is gone.
    void ResetForTests();

private:
    PhysicsWorld();
    ~PhysicsWorld();
    void EnsureSystem();
    void LoadMatrix();
    void RebuildBody(Rigidbody& rb);
    void PlaceStatic(Collider& c);
    void RemoveFromWorld(Rigidbody& rb);
    void DetachParts(Rigidbody& rb);
    void UpdateTags();
    void PreStep(float dt);
    void PostStep(float dt);
    // Moves the transforms of interpolating bodies to where they are between two steps.
    void ShowBetweenSteps();
    void ReportContacts();
    Rigidbody* FindOwner(Collider& c, const Rigidbody* excluding) const;
    void RefreshTag(ObjectTag& tag, std::span<Collider* const> cols);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<Collider*> colliders_;   // registered, in registration order
    std::vector<Rigidbody*> bodies_;
    std::vector<WheelCollider*> wheels_;
    static std::uint64_t bodyChanges_;  // defined in one library, as every caller must share it
    std::vector<std::pair<WheelCollider*, Rigidbody*>> wheelBodies_;  // scratch of Step
    std::vector<Rigidbody*> sortedWheelBodies_;                        // scratch of Step
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Collider*> dirtyColliders_;

    uint32_t matrix_[32];
    bool matrixLoaded_ = false;
    bool systemAdded_ = false;

    struct PairKey {
        int a, b;  // instance ids, a < b
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct PairRecord {
        Ref<Collider> a, b;
        bool trigger = false;
    };
    // The pairs touching after the last step, in key order.
    std::vector<std::pair<PairKey, PairRecord>> touching_;

    // Scratch lists of ReportContacts, kept between steps so that a step allocates nothing.
    struct TouchPoint {
        PairKey key;
        ContactPoint point;  // as seen from the pair's first collider
        Vector3 impulse;     // on the first collider
        std::size_t order;   // Bullet's order of all points
    };
    struct TouchPair {
        PairKey key;
        PairRecord record;
        std::size_t first = 0, count = 0;  // its points in contactScratch_
        Vector3 impulse;
    };
    static const PairKey& KeyOf(const PairKey& k) { return k; }
    static const PairKey& KeyOf(const std::pair<PairKey, PairRecord>& p) { return p.first; }
    static const PairKey& KeyOf(const TouchPair& p) { return p.key; }
    std::vector<TouchPoint> contactScratch_;
    std::vector<TouchPair> pairScratch_;
    std::vector<PairRecord> goneScratch_;
    enum class ContactPhase { Enter, Stay, Exit };
    struct ContactEvent {
        ContactPhase phase;
        const PairRecord* record;
        std::size_t first = 0, count = 0;  // its points
        Vector3 impulse;
    };
    std::vector<ContactEvent> eventScratch_;
    std::vector<ContactPoint> collisionPoints_;
};

}  // namespace Engine::detail
