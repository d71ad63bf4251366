/*
 * Keeps a Bullet world in agreement with the engine's colliders and rigidbodies. Components
 * register and mark changes in dirty lists; Flush turns these into static objects for colliders
 * with no body above them, and into one compound per body for the rest. A fixed step refilters
 * layers, pushes transforms in, steps the wheels, simulates, copies poses back and then reports
 * contacts against the pairs remembered from the last step. Between steps, rendering may put
 * in-between poses on transforms, which the next sync takes back before it looks for moves. Ray
 * and sphere queries flush first, then filter by layer, trigger and body.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/detail/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/resources/Resources.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAlignedAllocator.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Engine::detail {

namespace {

// Null until the first Get(). IfExists() lets a caller look without creating the world.
PhysicsWorld* instance = nullptr;

// Bullet's heap blocks come from free lists by size (16 bytes to 64 KiB in powers of two): the
// collision algorithms, pair caches and ray stacks that Bullet makes and drops every step then
// reuse blocks instead of asking the heap each time. Blocks are never given back; the lists hold
// what the busiest step needed. Bullet runs on the main thread only.
constexpr std::size_t kHeader = 16;  // keeps the malloc alignment Bullet's aligned allocator builds on
// Class c holds blocks of 16 << c bytes with the header counted in: class 0 is 16 bytes and class
// 12 is 65536.
constexpr int kClasses = 13;
constexpr std::uint32_t kLarge = 0xffffffffu;
// While a block is free, this link lies over its header. BlockAlloc therefore writes the class
// number again each time it takes a block from a list.
struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* freeLists[kClasses] = {};

// Rounds the size plus header up to a class. A request for 100 bytes needs 116, so the loop passes
// 16, 32 and 64 and stops at class 3, 128 bytes. The largest request that still fits a class is
// 65520 bytes; anything above goes to plain malloc under the kLarge mark.
void* BlockAlloc(std::size_t size) {
    const std::size_t total = size + kHeader;
    int c = 0;
    while (c < kClasses && (std::size_t{16} << c) < total) ++c;
    unsigned char* block;
    if (c == kClasses) {
        block = static_cast<unsigned char*>(std::malloc(total));
        if (!block) return nullptr;
        *reinterpret_cast<std::uint32_t*>(block) = kLarge;
    } else if (FreeBlock* f = freeLists[c]) {
        freeLists[c] = f->next;
        block = reinterpret_cast<unsigned char*>(f);
        *reinterpret_cast<std::uint32_t*>(block) = static_cast<std::uint32_t>(c);
    } else {
        block = static_cast<unsigned char*>(std::malloc(std::size_t{16} << c));
        if (!block) return nullptr;
        *reinterpret_cast<std::uint32_t*>(block) = static_cast<std::uint32_t>(c);
    }
    return block + kHeader;
}

// The class is read from the 16 bytes in front of `p`, so `p` must have come from BlockAlloc. Null
// is accepted and ignored.
void BlockFree(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    const std::uint32_t c = *reinterpret_cast<std::uint32_t*>(block);
    if (c == kLarge) {
        std::free(block);
        return;
    }
    // The class number had to be read before this point, because writing `next` overwrites the
    // header that held it.
    auto* f = reinterpret_cast<FreeBlock*>(block);
    f->next = freeLists[c];
    freeLists[c] = f;
}

// When the library loads, before any Bullet object exists: every block Bullet frees is then one
// of these. Sanitizer builds keep the heap, whose checks would not see inside the lists.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_HEAP_CHECKED 1
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(VANTOR_HEAP_CHECKED)
// The comma expression installs both functions and then yields true. The variable exists so that
// static initialisation makes the call; its value is not used.
[[maybe_unused]] const bool kBlocksInstalled = (btAlignedAllocSetCustom(&BlockAlloc, &BlockFree), true);
#endif

// Contacts on a triangle mesh take the normal of the face they lie on, not that of an edge shared
// with the next triangle (the mesh side is found by its callback flag).
bool AdjustMeshEdgeContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                           const btCollisionObjectWrapper* w1, int part1, int index1) {
    // During the narrow phase Bullet wraps each triangle of a mesh as a shape of its own, so the
    // mesh side shows up as a triangle here and not as a mesh. The flag is the one PlaceStatic
    // sets on solid meshes that have edge data.
    const auto onMesh = [](const btCollisionObjectWrapper* w) {
        return (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK) &&
               w->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
    };
    // The helper takes the mesh side first, with its part and triangle index, so the second call
    // passes the two wrappers the other way round.
    if (onMesh(w1))
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    else if (onMesh(w0))
        btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    return true;
}

constexpr float kTouchDistance = 0.01f;  // contact points closer than this count as touching
const Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

// Pairs pass when their layers may touch and something in them moves or is a trigger on a body.
struct LayerFilter final : btOverlapFilterCallback {
    // A body's tag joins the layers of all its solid parts, so a pair passes as soon as one part
    // on each side may touch. Testing one direction is enough because LoadMatrix and SetIgnore
    // write both halves of the matrix.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* t0 = static_cast<ObjectTag*>(o0->getUserPointer());
        auto* t1 = static_cast<ObjectTag*>(o1->getUserPointer());
        if (!t0 || !t1) return false;
        // A body and the triggers attached to it carry the same `body`, so they do not report
        // touching each other.
        if (t0->body && t0->body == t1->body) return false;
        if ((t0->collidesWith & t1->layers) == 0) return false;
        if (t0->dynamic || t1->dynamic) return true;
        // Here neither side is dynamic. A kinematic body entering a static trigger passes, a
        // kinematic body against a plain wall does not, and two static colliders do not even when
        // one is a trigger.
        return (t0->trigger || t1->trigger) && (t0->body || t1->body);
    }
};

btTransform PoseOf(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// Drops the sign of mirrored scales, so shapes are built with sizes that are not negative.
// SyncTransforms compares this same value, so a change of sign alone does not lead to a new shape.
Vector3 AbsScale(const Transform& t) {
    const Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// A layer outside 0 to 31 gives no bit and so matches no mask; shifting by such a number would be
// undefined.
uint32_t LayerBit(const Collider* c) {
    const int l = c->gameObject()->layer();
    return (l >= 0 && l < 32) ? (1u << l) : 0u;
}

// Calls `fn` on each behaviour the object has when the call starts (one a hook destroys is passed
// over). The handles sit on the stack for objects of ordinary size: contacts are reported every step.
template <class F>
void CallBehaviours(GameObject* g, F&& fn, const char* hook) {
    if (!g || !g->IsAlive() || !g->activeInHierarchy()) return;
    // The behaviours are gathered first (a hook may add or remove components), into lists kept
    // between calls, one a nesting depth (a hook may move bodies that report in turn), so that a
    // step allocates nothing once they have grown.
    static std::vector<std::unique_ptr<std::vector<Ref<MonoBehaviour>>>> lists;
    // These statics exist once per type of `fn`. The trigger and the collision lambdas in
    // ReportContacts are different types, so each has its own lists and its own depth.
    static std::size_t depth = 0;
    if (lists.size() <= depth) lists.push_back(std::make_unique<std::vector<Ref<MonoBehaviour>>>());
    // The reference is to the vector on the heap, not to its slot: a nested call may grow `lists`
    // and move the slots while this call is still looping.
    std::vector<Ref<MonoBehaviour>>& list = *lists[depth];
    // The destructor clears the list and lowers the depth even if an exception leaves the
    // function, so the next call finds its level empty.
    struct Nest {
        std::vector<Ref<MonoBehaviour>>& list;
        ~Nest() {
            list.clear();
            --depth;
        }
    } nest{list};
    ++depth;
    for (const auto& c : g->components())
        if (auto* m = Engine::detail::ComponentAs<MonoBehaviour>(c.get())) list.emplace_back(m);
    // The handle is looked up again just before each call, and gives null for a behaviour that an
    // earlier hook in this loop destroyed.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (MonoBehaviour* m = list[i].get()) Lifecycle::Guard(*m, hook, [&] { fn(*m); });
}

void OnReset() {
    if (!instance) return;
    instance->ResetForTests();
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    if (!instance) {
        // Never freed: components may still unregister while the program shuts down.
        instance = new PhysicsWorld();
        // Added once, with the instance, because the world itself survives a reset and only has
        // its settings restored.
        AddResetHook(&OnReset);
    }
    // Called on each access, not just at creation: a reset clears `systemAdded_`, so the first
    // access afterwards registers the two systems again.
    instance->EnsureSystem();
    return *instance;
}

PhysicsWorld* PhysicsWorld::IfExists() { return instance; }

std::uint64_t PhysicsWorld::bodyChanges_ = 1;

// The parts are made in the order in which they need each other: the dispatcher takes the
// configuration, and the world takes all four. They are passed as plain pointers, so the members
// own them for as long as the world uses them.
PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        config_.get());
    filter_ = std::make_unique<LayerFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(kDefaultGravity));
    // All bits set means that every layer touches every other until the resource or SetIgnore
    // clears some.
    for (uint32_t& row : matrix_) row = ~0u;
    // This is a global hook in Bullet, called for new contact points where at least one object has
    // the custom material flag. Contacts without such an object do not pass through it.
    gContactAddedCallback = &AdjustMeshEdgeContact;
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::ResetForTests() {
    // Every object is gone by now; only the settings are left to restore.
    systemAdded_ = false;
    // The dirty lists hold plain pointers, which must not outlive their objects. Forgetting the
    // pairs makes the first contacts after a reset count as Enter.
    touching_.clear();
    dirtyBodies_.clear();
    dirtyColliders_.clear();
    // The matrix goes back to all ones and the resource is read again at the next lookup.
    matrixLoaded_ = false;
    for (uint32_t& row : matrix_) row = ~0u;
    queriesHitTriggers = true;
    world_->setGravity(ToBt(kDefaultGravity));
}

void PhysicsWorld::EnsureSystem() {
    if (systemAdded_) return;
    systemAdded_ = true;
    // The lambdas capture nothing and go through `instance`. Simulation belongs to the fixed step,
    // while the in-between poses are worked out for each rendered frame.
    Runtime::AddSystem(Runtime::Phase::FixedStep, [] {
        if (instance) instance->Step(Time::fixedDeltaTime());
    });
    Runtime::AddSystem(Runtime::Phase::Render, [] {
        if (instance) instance->ShowBetweenSteps();
    });
}

void PhysicsWorld::ShowBetweenSteps() {
    SyncTransforms();  // a transform game code moved since the last step is a move, not a show
    const float dt = Time::fixedDeltaTime();
    // How far the frame's time is past the last fixed step. With time 1.035, fixed time 1.02 and a
    // step of 0.02 this is 0.015, and the interpolation share below becomes 0.75.
    const float ahead = std::max(0.0f, Time::time() - Time::fixedTime());
    for (Rigidbody* rb : bodies_) {
        BodyState& s = *rb->state_;
        // Bodies skipped here keep the transform they have. A kinematic body is left out because
        // its transform is a source of its pose and not just a display of it.
        if (!s.inWorld || rb->isKinematic_ || rb->interpolation_ == RigidbodyInterpolation::None || dt <= 0) continue;
        const btRigidBody& b = *s.body;
        const Quaternion q = FromBt(b.getWorldTransform().getRotation());
        // Bullet's origin for a body is its centre of mass. Turning the local centre into world
        // space and subtracting it gives the position of the object.
        const Vector3 p = FromBt(b.getWorldTransform().getOrigin()) - q * s.com;
        Vector3 showP;
        Quaternion showQ;
        if (rb->interpolation_ == RigidbodyInterpolation::Interpolate) {
            // One step behind: from the pose before the last step toward the pose after it.
            const float t = std::min(1.0f, ahead / dt);
            showP = Vector3::Lerp(s.stepStartPosition, p, t);
            showQ = Quaternion::Slerp(s.stepStartRotation, q, t);
        } else {
            // Extrapolation carries the current speeds on from the last pose. A spin of 2 radians
            // a second over 0.015 seconds is 0.03 radians, about 1.7 degrees. A body with no spin
            // has no axis to normalise and keeps its rotation.
            const Vector3 w = FromBt(b.getAngularVelocity());
            const float turn = w.magnitude() * ahead * Mathf::Rad2Deg;
            showP = p + FromBt(b.getLinearVelocity()) * ahead;
            showQ = turn > 0 ? Quaternion::AngleAxis(turn, w.normalized()) * q : q;
        }
        Transform* t = rb->transform();
        t->SetPositionAndRotation(showP, showQ);
        s.showing = true;
        // Read back from the transform instead of copied from showP and showQ: going through a
        // parent may round the values, and SyncTransforms compares them exactly.
        s.shownPosition = t->position();
        s.shownRotation = t->rotation();
        // The physics pose is kept beside the shown one, so that SyncTransforms can put it back.
        s.lastPosition = p;
        s.lastRotation = q;
    }
}

// ----- Layer collision matrix -----

void PhysicsWorld::LoadMatrix() {
    // Set before anything can fail, so a missing or broken resource is tried once and not at every
    // lookup.
    matrixLoaded_ = true;
    auto* text = Resources::Load<TextAsset>("Physics/LayerCollisionMatrix");
    if (!text) return;
    // An entry may name its layer by number or by string. Other kinds of value give -1, which the
    // range check below reports and skips.
    auto layerOf = [](const nlohmann::json& v) -> int {
        if (v.is_number_integer()) return v.get<int>();
        if (v.is_string()) return LayerMask::NameToLayer(v.get<std::string>());
        return -1;
    };
    try {
        const auto j = nlohmann::json::parse(text->text());
        const auto it = j.find("ignore");
        if (it == j.end()) return;
        for (const auto& pair : *it) {
            const int a = pair.is_array() && pair.size() == 2 ? layerOf(pair[0]) : -1;
            const int b = pair.is_array() && pair.size() == 2 ? layerOf(pair[1]) : -1;
            if (a < 0 || a > 31 || b < 0 || b > 31) {
                Debug::LogError("Physics/LayerCollisionMatrix: unknown layer pair " + pair.dump());
                continue;
            }
            // Both halves are cleared to keep the matrix symmetric. The entry [8, 9] clears bit 9
            // in row 8 and bit 8 in row 9.
            matrix_[a] &= ~(1u << b);
            matrix_[b] &= ~(1u << a);
        }
    } catch (const std::exception& e) {
        // A parse error leaves the matrix as it was, with every layer touching every other.
        Debug::LogError(std::string("Physics/LayerCollisionMatrix is not valid JSON: ") + e.what());
    }
}

// Reads the resource at the first lookup, not when the world is created. A layer outside 0 to 31
// gets an empty mask and so touches nothing.
uint32_t PhysicsWorld::LayerMaskFor(int layer) {
    if (!matrixLoaded_) LoadMatrix();
    return (layer >= 0 && layer < 32) ? matrix_[layer] : 0u;
}

bool PhysicsWorld::Ignored(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (LayerMaskFor(a) & (1u << b)) == 0;
}

void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("IgnoreLayerCollision: layer numbers must be between 0 and 31");
        return;
    }
    // The resource has to be in before the edit; if it were loaded later, it could clear a pair
    // that the caller has just allowed.
    if (!matrixLoaded_) LoadMatrix();
    // Leaving here when nothing changes spares the rebuild of every object that follows.
    if (Ignored(a, b) == ignore) return;
    if (ignore) {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    }
    // Pairs are only tested when they start to overlap, so every object is filtered again.
    for (Rigidbody* rb : bodies_) dirtyBodies_.push_back(rb);
    // Colliders with an owner are rebuilt along with their body, so only the static ones are
    // queued here.
    for (Collider* c : colliders_)
        if (!c->state_->owner) dirtyColliders_.push_back(c);
}

void PhysicsWorld::SetGravity(Vector3 g) {
    world_->setGravity(ToBt(g));
    // Each body in Bullet holds its own copy of gravity, so the new value is handed to those that
    // use it. Bodies with gravity switched off keep their zero.
    for (Rigidbody* rb : bodies_) {
        BodyState& s = *rb->state_;
        if (s.body && rb->useGravity_) s.body->setGravity(ToBt(g));
    }
}

// Joins the bits of all the colliders given: parts on layers 0 and 8 give `layers` 0x101. An empty
// list leaves both masks at zero, so a body without solid colliders has to get its bits from its
// own object instead.
void PhysicsWorld::RefreshTag(ObjectTag& tag, std::span<Collider* const> cols) {
    tag.layers = 0;
    tag.collidesWith = 0;
    for (const Collider* c : cols) {
        const int l = c->gameObject()->layer();
        tag.layers |= LayerBit(c);
        tag.collidesWith |= LayerMaskFor(l);
    }
}

// ----- Registration -----

Rigidbody* PhysicsWorld::FindOwner(Collider& c, const Rigidbody* excluding) const {
    // Starts at the collider's own object and climbs, so the nearest body wins over one further
    // up. A body without state is not registered and is passed over, which lets the colliders of a
    // removed body find the next one above.
    for (Transform* t = c.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb != excluding && rb->state_) return rb;
        }
    }
    return nullptr;
}

// Only queues the collider; its shape and Bullet object are made at the next Flush, so several
// changes in between cost one build. The state survives removal and is used again if the collider
// comes back.
void PhysicsWorld::AddCollider(Collider& c) {
    if (!c.state_) c.state_ = std::make_unique<ColliderState>();
    ColliderState& s = *c.state_;
    if (s.registered) return;
    s.registered = true;
    if (dynamic_cast<WheelCollider*>(&c)) return;  // casts its own rays, has no shape
    colliders_.push_back(&c);
    dirtyColliders_.push_back(&c);
}

// Takes the collider out of the lists before anything else, since they hold plain pointers and
// Flush would follow one to a collider that may be gone.
void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.state_ || !c.state_->registered) return;
    ColliderState& s = *c.state_;
    s.registered = false;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    dirtyColliders_.erase(std::remove(dirtyColliders_.begin(), dirtyColliders_.end(), &c), dirtyColliders_.end());
    if (s.owner) {
        // The owner's compound refers to this shape: take it out before the shape goes.
        Rigidbody* owner = s.owner;
        RemoveFromWorld(*owner);
        dirtyBodies_.push_back(owner);
    }
    if (s.object) {
        // A broadphase handle shows that the object is in the world. Taking it out comes before
        // freeing it, because Bullet keeps plain pointers to its objects.
        if (s.object->getBroadphaseHandle()) world_->removeCollisionObject(s.object.get());
        s.object.reset();
    }
    s.owner = nullptr;
    // The shape goes last: until the lines above have run, the compound or the collision object
    // may still point to it.
    s.shape.reset();
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (!c.state_ || !c.state_->registered || dynamic_cast<WheelCollider*>(&c)) return;
    // The same collider may be queued several times; Flush keeps one of each.
    dirtyColliders_.push_back(&c);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.state_) return;
    NoteBodyChange();
    rb.state_ = std::make_unique<BodyState>();
    bodies_.push_back(&rb);
    dirtyBodies_.push_back(&rb);
    // Colliders under this object may be static so far or belong to a body further up. Queuing
    // them makes Flush look up their owner again, now with this body in the chain.
    for (Collider* c : colliders_)
        if (c->transform()->IsChildOf(rb.transform())) dirtyColliders_.push_back(c);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!rb.state_) return;
    NoteBodyChange();
    BodyState& s = *rb.state_;
    // The speeds move back into the component because the Bullet body is about to go. RebuildBody
    // starts from these fields if the body is registered again.
    if (s.body) {
        rb.velocity_ = FromBt(s.body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(s.body->getAngularVelocity());
    }
    RemoveFromWorld(rb);
    // The freed colliders are queued, so that the next Flush gives them to a body higher up or
    // makes them static.
    for (Collider* c : colliders_)
        if (c->state_->owner == &rb) {
            c->state_->owner = nullptr;
            dirtyColliders_.push_back(c);
        }
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
    dirtyBodies_.erase(std::remove(dirtyBodies_.begin(), dirtyBodies_.end(), &rb), dirtyBodies_.end());
    rb.state_.reset();
}

// Any changed setting leads to a full rebuild at the next Flush. RebuildBody carries the current
// speeds over, so the motion goes on.
void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
    if (rb.state_) dirtyBodies_.push_back(&rb);
}

void PhysicsWorld::AddWheel(WheelCollider& w) {
    // A wheel listed twice would be stepped twice and counted twice when Step shares out the
    // body's weight.
    if (std::find(wheels_.begin(), wheels_.end(), &w) == wheels_.end()) wheels_.push_back(&w);
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) {
    wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &w), wheels_.end());
}

// Undoes what RebuildBody put into Bullet, but keeps the btRigidBody with its speeds and the
// colliders' own shapes. It may be called again on a body that is already out: `inWorld` and the
// emptied lists make the second call do nothing.
void PhysicsWorld::RemoveFromWorld(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    if (s.body && s.inWorld) world_->removeRigidBody(s.body.get());
    s.inWorld = false;
    for (Collider* t : s.triggers) {
        ColliderState& cs = *t->state_;
        if (cs.object && cs.object->getBroadphaseHandle()) world_->removeCollisionObject(cs.object.get());
        cs.object.reset();
    }
    s.triggers.clear();
    s.parts.clear();
    // The compound is freed on the next line, so the body must stop pointing to it first.
    // RebuildBody gives it a shape again before it returns to the world.
    if (s.body) s.body->setCollisionShape(nullptr);
    s.compound.reset();
}

// ----- Building Bullet objects -----

void PhysicsWorld::PlaceStatic(Collider& c) {
    ColliderState& s = *c.state_;
    Transform* t = c.transform();
    // Remembered so that SyncTransforms can tell a change of size, which needs a new shape, from a
    // move, which only needs a new pose.
    s.lastScale = AbsScale(*t);
    s.shape.reset();
    s.shape.reset(c.CreateShape(s.lastScale));
    // A collider that yields no shape stays registered but has no Bullet object. The loops over
    // static colliders test `object` for this reason.
    if (!s.shape) return;
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.lastPosition = t->position();
    s.lastRotation = t->rotation();
    // The Bullet object sits at the centre of the shape, while `lastPosition` keeps the position
    // of the transform itself, which is what SyncTransforms compares.
    s.object->setWorldTransform(PoseOf(t->TransformPoint(c.ShapeCenter()), s.lastRotation));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Contacts with a trigger are still found and reported, but the solver pushes nothing apart.
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.meshEdges && !c.isTrigger() && s.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    s.object->setCollisionFlags(flags);
    s.object->setFriction(c.sharedMaterial().dynamicFriction);
    s.object->setRestitution(c.sharedMaterial().bounciness);
    s.tag = ObjectTag{};
    s.tag.kind = ObjectTag::Kind::StaticCollider;
    s.tag.collider = &c;
    s.tag.trigger = c.isTrigger();
    // The tag's own collider field serves as a list of one, so the same function handles single
    // colliders and whole bodies.
    RefreshTag(s.tag, {&s.tag.collider, 1});
    // Bullet keeps this as a plain pointer. The tag lives in the collider's state, which outlasts
    // the Bullet object.
    s.object->setUserPointer(&s.tag);
    // With an overlap callback installed, Bullet asks LayerFilter about pairs instead of comparing
    // these groups.
    world_->addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

// Builds the body from the transforms and settings as they are now: new shapes, centre of mass,
// compound, mass and tag, then one separate object per attached trigger. It relies on Flush having
// set the owners of all the colliders beforehand.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    btVector3 linear = ToBt(rb.velocity_), angular = ToBt(rb.angularVelocity_);
    // The speeds of a live body are newer than the component's fields, which serve only when there
    // is no Bullet body yet.
    if (s.body) {
        linear = s.body->getLinearVelocity();
        angular = s.body->getAngularVelocity();
    }
    // Must come before the loop below, which frees the old shapes that the compound and the
    // trigger objects refer to.
    RemoveFromWorld(rb);

    Transform* t = rb.transform();
    const Vector3 P = t->position();
    const Quaternion R = t->rotation();
    const Quaternion invR = Quaternion::Inverse(R);

    struct Part {
        Collider* c;
        Vector3 pos;
        Quaternion rot;
    };
    std::vector<Part> solids, triggers;
    Vector3 weighted;
    float volume = 0.0f;
    for (Collider* c : colliders_) {
        ColliderState& cs = *c->state_;
        if (cs.owner != &rb) continue;
        Transform* ct = c->transform();
        cs.lastScale = AbsScale(*ct);
        cs.shape.reset();
        cs.shape.reset(c->CreateShape(cs.lastScale));
        if (!cs.shape) continue;
        // Pose of the collider in the body's frame without its scale, which is already in the
        // shape. For an unturned body at (10, 0, 0), a shape centred at (10, 1, 0) gets the
        // position (0, 1, 0).
        Part p{c, invR * (ct->TransformPoint(c->ShapeCenter()) - P), invR * ct->rotation()};
        if (c->isTrigger()) {
            triggers.push_back(p);
        } else {
            solids.push_back(p);
            // The floor gives flat or empty shapes a small weight, so the total stays above zero
            // once there is a solid collider. Triggers add no weight.
            const float v = std::max(c->Volume(cs.lastScale), 1e-6f);
            weighted += p.pos * v;
            volume += v;
        }
    }
    // An explicit centre wins; otherwise the shape centres are averaged by volume. Volume 1 at x =
    // 0 and volume 3 at x = 4 give 12 / 4 = 3.
    s.com = rb.centerOfMass_ ? *rb.centerOfMass_ : (volume > 0.0f ? weighted / volume : Vector3::zero());

    btCollisionShape* shape;
    if (solids.empty()) {
        // Bullet needs some shape on a body, so one without solid colliders gets a sphere of 1 cm
        // radius. Its `parts` list stays empty, so ColliderOf finds no collider for it and its
        // contacts and ray hits are dropped.
        if (!s.empty) s.empty = std::make_unique<btSphereShape>(0.01f);
        shape = s.empty.get();
    } else {
        s.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (const Part& p : solids) {
            // Children are placed relative to the centre of mass, because Bullet turns a body
            // about its origin. `parts` has to be filled in the same order, since ColliderOf uses
            // the child index to look up the collider.
            s.compound->addChildShape(PoseOf(p.pos - s.com, p.rot), p.c->state_->shape.get());
            s.parts.push_back(p.c);
        }
        shape = s.compound.get();
    }

    btVector3 inertia(0, 0, 0);
    // Zero mass is how Bullet marks a body that forces do not move, which is right for kinematic
    // bodies. The floor keeps a dynamic body with mass 0 from turning into one of those.
    const float mass = rb.isKinematic_ ? 0.0f : std::max(rb.mass_, 1e-7f);
    // Without solid colliders the inertia is that of a solid cube with edge 1, mass / 6 about each
    // axis: a mass of 6 gives 1. The placeholder sphere is so small that its own inertia would let
    // the slightest torque spin the body wildly.
    if (mass > 0.0f) {
        if (solids.empty())
            inertia = btVector3(mass, mass, mass) * (1.0f / 6.0f);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    // The Bullet body is made once and changed in place by later rebuilds. It has no motion state,
    // so its pose is set by hand below.
    if (!s.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        s.body = std::make_unique<btRigidBody>(info);
    } else {
        s.body->setCollisionShape(shape);
        s.body->setMassProps(mass, inertia);
    }
    btRigidBody& b = *s.body;
    // Friction and bounce are set for the whole Bullet object, so the first solid collider's
    // material stands for all of them.
    const PhysicMaterial mat = solids.empty() ? PhysicMaterial{} : solids.front().c->sharedMaterial();
    b.setFriction(mat.dynamicFriction);
    b.setRestitution(mat.bounciness);
    // Bullet's own damping is off because PreStep applies drag itself. Sleeping is off too, so
    // each body is simulated at every step.
    b.setDamping(0, 0);
    b.setSleepingThresholds(0, 0);
    b.forceActivationState(DISABLE_DEACTIVATION);
    b.setFlags(rb.useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    b.setCollisionFlags(rb.isKinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    // The origin of the Bullet body is the centre of mass in world space. The interpolation pose
    // is set to match, so that no old pose is left to be read as movement.
    const btTransform pose = PoseOf(P + R * s.com, R);
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    const RigidbodyConstraints k = rb.constraints_;
    b.setLinearFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    if (mass > 0.0f) {
        // A locked axis gets infinite inertia, so no contact or torque can turn the body about it.
        const btVector3 inv = b.getInvInertiaDiagLocal();
        b.setInvInertiaDiagLocal(btVector3(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0 : inv.x(),
                                           HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0 : inv.y(),
                                           HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0 : inv.z()));
        b.updateInertiaTensor();
    }
    // Continuous detection starts once a step moves the body further than the threshold, and
    // sweeps a sphere that fits inside the shape. A box of 2 by 1 by 4 has a smallest half extent
    // of 0.5, so threshold and radius both become 0.25.
    if (rb.collisionDetectionMode_ != CollisionDetectionMode::Discrete && !solids.empty()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = (hi - lo) * 0.5f;
        const float r = std::max(0.01f, static_cast<float>(ext.minAxis() == 0 ? ext.x() : ext.minAxis() == 1 ? ext.y() : ext.z()));
        b.setCcdMotionThreshold(r * 0.5f);
        b.setCcdSweptSphereRadius(r * 0.5f);
    } else {
        // A threshold of zero turns continuous detection off, also on a body that had it before
        // the rebuild.
        b.setCcdMotionThreshold(0);
    }
    s.tag = ObjectTag{};
    s.tag.kind = ObjectTag::Kind::Body;
    s.tag.body = &rb;
    s.tag.dynamic = !rb.isKinematic_;
    std::vector<Collider*> solidCols;
    for (const Part& p : solids) solidCols.push_back(p.c);
    RefreshTag(s.tag, solidCols);
    if (solids.empty()) {
        const int l = rb.gameObject()->layer();
        s.tag.layers = (l >= 0 && l < 32) ? 1u << l : 0u;
        s.tag.collidesWith = LayerMaskFor(l);
    }
    b.setUserPointer(&s.tag);
    world_->addRigidBody(&b);
    // The body may be an old one that still holds gravity from before it was switched off. The
    // flag only stops the world from setting it, so the stored value is cleared here.
    if (!rb.useGravity_) b.setGravity(btVector3(0, 0, 0));
    if (!rb.isKinematic_) {
        // The factor is 0 on a frozen axis and drops the speed along it: with X frozen, (3, 0, 4)
        // becomes (0, 0, 4).
        b.setLinearVelocity(linear * b.getLinearFactor());
        b.setAngularVelocity(angular);
    }
    s.inWorld = true;
    // All remembered poses start at the current one, so the next sync sees no move and
    // interpolation does not sweep in from an older place.
    s.lastPosition = s.stepStartPosition = P;
    s.lastRotation = s.stepStartRotation = R;
    s.showing = false;

    // Triggers cannot be children of the compound, because the no-response flag belongs to a whole
    // Bullet object. Each gets its own, with a pose relative to the centre of mass that PreStep
    // and PostStep use to carry it along.
    for (const Part& p : triggers) {
        ColliderState& cs = *p.c->state_;
        cs.local = PoseOf(p.pos - s.com, p.rot);
        cs.object = std::make_unique<btCollisionObject>();
        cs.object->setCollisionShape(cs.shape.get());
        cs.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        cs.object->forceActivationState(DISABLE_DEACTIVATION);
        cs.object->setWorldTransform(pose * cs.local);
        cs.tag = ObjectTag{};
        cs.tag.kind = ObjectTag::Kind::AttachedTrigger;
        cs.tag.collider = p.c;
        cs.tag.body = &rb;
        cs.tag.trigger = true;
        RefreshTag(cs.tag, {&cs.tag.collider, 1});
        cs.object->setUserPointer(&cs.tag);
        world_->addCollisionObject(cs.object.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
        s.triggers.push_back(p.c);
    }
}

void PhysicsWorld::CenterOfMassChanged(Rigidbody& rb) {
    if (!rb.state_ || !rb.state_->body || !rb.state_->inWorld) return;
    BodyState& s = *rb.state_;
    const Vector3 com = rb.centerOfMass_ ? *rb.centerOfMass_ : s.com;
    if (com == s.com) return;
    // Shift the shapes against the new centre and the body with it: the object stays where it is.
    const btVector3 shift = ToBt(com - s.com);
    if (s.compound)
        for (int i = 0; i < s.compound->getNumChildShapes(); ++i) {
            btTransform ct = s.compound->getChildTransform(i);
            ct.setOrigin(ct.getOrigin() - shift);
            // The bounds of the compound are worked out again only with the last child, not once
            // per child.
            s.compound->updateChildTransform(i, ct, i + 1 == s.compound->getNumChildShapes());
        }
    // Attached triggers are not in the compound, so their stored poses take the same shift.
    for (Collider* t : s.triggers) t->state_->local.setOrigin(t->state_->local.getOrigin() - shift);
    btTransform pose = s.body->getWorldTransform();
    pose.setOrigin(pose.getOrigin() + quatRotate(pose.getRotation(), shift));
    s.body->setWorldTransform(pose);
    s.body->setInterpolationWorldTransform(pose);
    s.com = com;
}

// Applies all queued changes in stages: drop duplicates, take the affected objects out, settle
// owners, place static colliders, rebuild bodies. With nothing queued it returns at once, which
// keeps it cheap enough to call before each query.
void PhysicsWorld::Flush() {
    if (dirtyBodies_.empty() && dirtyColliders_.empty()) return;
    std::vector<Collider*> cols;
    for (Collider* c : dirtyColliders_)
        if (std::find(cols.begin(), cols.end(), c) == cols.end()) cols.push_back(c);
    dirtyColliders_.clear();
    std::vector<Rigidbody*> rebuild;
    // Takes a body out of Bullet and lists it for rebuilding, once however often it is named. Null
    // and unregistered bodies are ignored, so owners can be passed without a check.
    auto touch = [&](Rigidbody* rb) {
        if (!rb || !rb->state_ || std::find(rebuild.begin(), rebuild.end(), rb) != rebuild.end()) return;
        RemoveFromWorld(*rb);
        rebuild.push_back(rb);
    };
    for (Rigidbody* rb : dirtyBodies_) touch(rb);
    dirtyBodies_.clear();
    // Take every affected shape out of Bullet first, then build anew.
    for (Collider* c : cols) {
        ColliderState& s = *c->state_;
        if (!s.registered) continue;
        // The old owner is touched here and the new one below. A collider moved from one body to
        // another changes the shape and the centre of mass of both.
        touch(s.owner);
        if (s.object) {
            if (s.object->getBroadphaseHandle()) world_->removeCollisionObject(s.object.get());
            s.object.reset();
        }
        s.owner = FindOwner(*c, nullptr);
        touch(s.owner);
    }
    for (Collider* c : cols)
        if (c->state_->registered && !c->state_->owner) PlaceStatic(*c);
    // Comes after the owner loop, because RebuildBody gathers its parts by looking for colliders
    // whose owner is this body.
    for (Rigidbody* rb : rebuild)
        if (rb->state_) RebuildBody(*rb);
}

// ----- Stepping -----

void PhysicsWorld::UpdateTags() {
    // A layer changed since the objects were filtered: filter them again.
    for (Rigidbody* rb : bodies_) {
        BodyState& s = *rb->state_;
        if (!s.inWorld) continue;
        // The bits are computed on a copy and compared, and only a difference queues a rebuild.
        // The tag in use is left alone, since it describes how the current pairs were filtered.
        ObjectTag fresh = s.tag;
        // Solid parts decide the layers of a body; without any, its own object does, in the same
        // way as in RebuildBody.
        if (!s.parts.empty()) RefreshTag(fresh, s.parts);
        else {
            const int l = rb->gameObject()->layer();
            fresh.layers = (l >= 0 && l < 32) ? 1u << l : 0u;
        }
        bool changed = fresh.layers != s.tag.layers;
        for (Collider* t : s.triggers) {
            ObjectTag ft = t->state_->tag;
            RefreshTag(ft, {&t, 1});
            changed = changed || ft.layers != t->state_->tag.layers;
        }
        if (changed) dirtyBodies_.push_back(rb);
    }
    for (Collider* c : colliders_) {
        ColliderState& s = *c->state_;
        // Colliders with an owner were covered by the loop over bodies, and those without a Bullet
        // object have nothing to filter.
        if (s.owner || !s.object) continue;
        if (LayerBit(c) != s.tag.layers) dirtyColliders_.push_back(c);
    }
    Flush();
}

// Pushes transforms that changed into Bullet, comparing each exactly with the pose last seen. The
// first Flush makes sure that the objects exist and have their owners; the second builds what the
// loops have queued.
void PhysicsWorld::SyncTransforms() {
    Flush();
    for (Collider* c : colliders_) {
        ColliderState& s = *c->state_;
        if (s.owner || !s.object) continue;
        Transform* t = c->transform();
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        if (p == s.lastPosition && q == s.lastRotation) continue;
        if (AbsScale(*t) != s.lastScale) {
            // A new size needs a new shape, so the collider goes through PlaceStatic in the
            // closing Flush instead of just being moved.
            dirtyColliders_.push_back(c);
            continue;
        }
        s.lastPosition = p;
        s.lastRotation = q;
        s.object->setWorldTransform(PoseOf(t->TransformPoint(c->ShapeCenter()), q));
        // Updates the bounds at once, so that a query made before the next step finds the object
        // at its new place.
        world_->updateSingleAabb(s.object.get());
    }
    for (Rigidbody* rb : bodies_) {
        BodyState& s = *rb->state_;
        if (!s.inWorld) continue;
        Transform* t = rb->transform();
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        if (s.showing) {
            // Between steps the transform showed an in-between pose: what game code left of it
            // goes back to the physics pose, what it set since is a move.
            s.showing = false;
            // Position and rotation are checked separately. Code that only turned the object keeps
            // its new rotation, while the position returns from the shown one to the physics one.
            if (p == s.shownPosition) p = s.lastPosition;
            if (q == s.shownRotation) q = s.lastRotation;
            t->SetPositionAndRotation(p, q);
            p = t->position();
            q = t->rotation();
            if (p == s.lastPosition && q == s.lastRotation) continue;
        }
        if (p == s.lastPosition && q == s.lastRotation) continue;
        // A body placed anew is shown where it was placed, not on the way there.
        s.lastPosition = s.stepStartPosition = p;
        s.lastRotation = s.stepStartRotation = q;
        const btTransform pose = PoseOf(p + q * s.com, q);
        s.body->setWorldTransform(pose);
        // For a kinematic body the old interpolation pose is kept on purpose. Bullet takes its
        // speed from the difference between the two poses, and that speed is what lets it push
        // others.
        if (!rb->isKinematic_) s.body->setInterpolationWorldTransform(pose);
        world_->updateSingleAabb(s.body.get());
    }
    Flush();
}

void PhysicsWorld::PreStep(float dt) {
    SyncTransforms();
    for (Rigidbody* rb : bodies_) {
        BodyState& s = *rb->state_;
        if (!s.inWorld) continue;
        btRigidBody& b = *s.body;
        btTransform pose = b.getWorldTransform();
        Quaternion q = FromBt(pose.getRotation());
        Vector3 p = FromBt(pose.getOrigin()) - q * s.com;
        // Saved before any pending move is applied, as the start from which ShowBetweenSteps
        // interpolates.
        s.stepStartPosition = p;
        s.stepStartRotation = q;
        // The rotation is settled before the new pose is built, because the centre of mass is
        // turned by it. A target for only one of the two keeps the current value of the other.
        if (rb->pendingRotation_) q = *rb->pendingRotation_;
        if (rb->pendingPosition_) p = *rb->pendingPosition_;
        if (rb->pendingPosition_ || rb->pendingRotation_) {
            pose = PoseOf(p + q * s.com, q);
            b.setWorldTransform(pose);
            // A kinematic body keeps its old interpolation pose here too, so the move counts as
            // motion over the step and not as a jump.
            if (!rb->isKinematic_) b.setInterpolationWorldTransform(pose);
        }
        if (!rb->isKinematic_) {
            // Dividing by 1 + dt * drag keeps the factor above zero however large the drag is. A
            // step of 0.02 with a drag of 5 gives 1 / 1.1, about 0.91 of the speed.
            if (rb->drag_ > 0.0f) b.setLinearVelocity(b.getLinearVelocity() * (1.0f / (1.0f + dt * rb->drag_)));
            btVector3 w = WithoutLockedSpin(pose, b.getAngularVelocity(), static_cast<int>(rb->constraints_));
            if (rb->angularDrag_ > 0.0f) w *= 1.0f / (1.0f + dt * rb->angularDrag_);
            b.setAngularVelocity(w);
        }
        // The solver will change the speed during the step, so it is kept here for the relative
        // velocity reported by Enter.
        s.velocityBeforeStep = FromBt(b.getLinearVelocity());
        for (Collider* t : s.triggers) t->state_->object->setWorldTransform(pose * t->state_->local);
    }
}

void PhysicsWorld::PostStep(float dt) {
    for (Rigidbody* rb : bodies_) {
        BodyState& s = *rb->state_;
        if (!s.inWorld) continue;
        btRigidBody& b = *s.body;
        const btTransform pose = b.getWorldTransform();
        if (!rb->isKinematic_) {
            btVector3 w = WithoutLockedSpin(pose, b.getAngularVelocity(), static_cast<int>(rb->constraints_));
            const float len = w.length();
            // Scales the whole vector, so the axis stays the same: a spin of 10 with a limit of 7
            // is multiplied by 0.7.
            if (len > rb->maxAngularVelocity_ && len > 0.0f) w *= rb->maxAngularVelocity_ / len;
            b.setAngularVelocity(w);
        }
        const Quaternion q = FromBt(pose.getRotation());
        const Vector3 p = FromBt(pose.getOrigin()) - q * s.com;
        // A kinematic body's transform is written only when a pending target moved it; otherwise
        // the transform is where its pose came from.
        const bool moved = !rb->isKinematic_ || rb->pendingPosition_ || rb->pendingRotation_;
        // A target lasts for one step. It is cleared after `moved` has looked at it.
        rb->pendingPosition_.reset();
        rb->pendingRotation_.reset();
        if (moved) {
            Transform* t = rb->transform();
            t->SetPositionAndRotation(p, q);
            // Read back from the transform, because the next sync compares exactly and would take
            // a rounding difference for a move.
            s.lastPosition = t->position();
            s.lastRotation = t->rotation();
        }
        for (Collider* t : s.triggers) t->state_->object->setWorldTransform(pose * t->state_->local);
    }
}

// Static colliders and attached triggers have a Bullet object each, so the tag names the collider.
// For a body, `index` is the child in its compound; an index out of range, such as -1 when the
// shape is not known, falls back to the first part. A body with no solid part gives null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int index) {
    auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->kind != ObjectTag::Kind::Body) return tag->collider;
    if (!tag->body || !tag->body->state_) return nullptr;
    const auto& parts = tag->body->state_->parts;
    if (parts.empty()) return nullptr;
    return (index >= 0 && index < static_cast<int>(parts.size())) ? parts[static_cast<size_t>(index)]
                                                                  : parts.front();
}

void PhysicsWorld::ReportContacts() {
    // Every touching point of this step with its pair, then sorted by pair (each pair keeping
    // Bullet's order of points): the pairs in key order, each point once, and no
    // allocation once the lists have grown to their working size.
    auto& points = contactScratch_;
    points.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            // Bullet keeps points for shapes that are near but still apart. A gap of 0.02 is
            // dropped here, while overlapping shapes have a negative distance and pass.
            if (cp.getDistance() > kTouchDistance) continue;
            Collider* c0 = ColliderOf(o0, cp.m_index0);
            Collider* c1 = ColliderOf(o1, cp.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The collider with the lower ID is always `a`, so a pair has the same key whichever
            // way round Bullet lists its objects. Without this, a pair could look like a new one
            // from one step to the next.
            const bool swap = c0->GetInstanceID() > c1->GetInstanceID();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            // Bullet's normal points from the second object toward the first.
            Vector3 normal = FromBt(cp.m_normalWorldOnB);
            if (swap) normal = -normal;
            ContactPoint pt;
            // Halfway between the two surfaces, since the points on each side differ by the gap or
            // the overlap.
            pt.point = (FromBt(cp.getPositionWorldOnA()) + FromBt(cp.getPositionWorldOnB())) * 0.5f;
            pt.normal = normal;
            pt.separation = cp.getDistance();
            pt.thisCollider = a;
            pt.otherCollider = b;
            points.push_back({{a->GetInstanceID(), b->GetInstanceID()}, pt, normal * cp.getAppliedImpulse(),
                              points.size()});
        }
    }
    std::sort(points.begin(), points.end(), [](const TouchPoint& x, const TouchPoint& y) {
        return x.key < y.key || (!(y.key < x.key) && x.order < y.order);
    });

    // The pairs touching now, in key order; the points of each are points[first, first + count).
    auto& now = pairScratch_;
    now.clear();
    // Points of one pair lie next to each other after the sort, so a change of key starts a new
    // entry. Keys (1,2), (1,2), (1,5) give two entries: first 0 with count 2, and first 2 with
    // count 1.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (now.empty() || now.back().key.a != points[i].key.a || now.back().key.b != points[i].key.b) {
            TouchPair p;
            p.key = points[i].key;
            p.record.a = points[i].point.thisCollider;
            p.record.b = points[i].point.otherCollider;
            p.record.trigger = p.record.a->isTrigger() || p.record.b->isTrigger();
            p.first = i;
            now.push_back(std::move(p));
        }
        now.back().count++;
        now.back().impulse += points[i].impulse;
    }

    using Phase = ContactPhase;
    using Event = ContactEvent;
    // Binary search works because `touching_` is filled from `now`, which is already in key order.
    const auto touched = [this](const PairKey& key) {
        return std::binary_search(touching_.begin(), touching_.end(), key,
                                  [](const auto& x, const auto& y) { return KeyOf(x) < KeyOf(y); });
    };
    auto& events = eventScratch_;
    events.clear();
    // The events point at records inside `now` and `gone`. Neither list may grow or be cleared
    // until the events have been handed out.
    for (const TouchPair& p : now)
        events.push_back({touched(p.key) ? Phase::Stay : Phase::Enter, &p.record, p.first, p.count, p.impulse});
    // Pairs no longer touching: their records move to the exit list, which outlives the swap below.
    auto& gone = goneScratch_;
    gone.clear();
    for (auto& [key, rec] : touching_) {
        const bool still = std::binary_search(now.begin(), now.end(), key, [](const auto& x, const auto& y) {
            return KeyOf(x) < KeyOf(y);
        });
        // A pair of which one collider has been destroyed since the last step ends without an
        // Exit, as there is no other side left to name.
        if (!still && rec.a && rec.b) gone.push_back(rec);
    }
    for (const PairRecord& rec : gone) events.push_back({Phase::Exit, &rec, 0, 0, {}});
    // The pairs are replaced before any hook runs. Going through `now` in order keeps the list
    // sorted for the next step.
    touching_.clear();
    for (const TouchPair& p : now) touching_.emplace_back(p.key, p.record);

    auto velocityOf = [](Collider* c, bool before) {
        Rigidbody* rb = c->attachedRigidbody();
        if (!rb || !rb->state_ || !rb->state_->body) return Vector3::zero();
        // Enter uses the speeds saved by PreStep, because by now the solver has changed them. A
        // collider without a body counts as standing still.
        return before ? rb->state_->velocityBeforeStep : FromBt(rb->state_->body->getLinearVelocity());
    };
    Collision col;
    col.contacts.swap(collisionPoints_);
    for (Event& e : events) {
        const PairRecord& record = *e.record;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? record.a.get() : record.b.get();
            Collider* other = side == 0 ? record.b.get() : record.a.get();
            // A hook earlier in the loop may have destroyed one of the colliders. The handles then
            // give null and the rest of this event is dropped.
            if (!self || !other) break;
            // Both the collider's object and its body's object are told. When they are the same
            // object the second slot stays null, so its behaviours are not called twice.
            std::array<GameObject*, 2> receivers{self->gameObject(), nullptr};
            if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
                receivers[1] = rb->gameObject();
            // The first behaviour called may destroy the other collider; the handle lets the ones
            // after it be skipped.
            Ref<Collider> otherRef(other);
            const int phase = static_cast<int>(e.phase);
            if (record.trigger) {
                using Hook = void (MonoBehaviour::*)(Collider*);
                // Indexed by the phase number, so the order of these entries has to match the
                // values of ContactPhase.
                static const Hook hooks[3] = {&MonoBehaviour::OnTriggerEnter, &MonoBehaviour::OnTriggerStay,
                                              &MonoBehaviour::OnTriggerExit};
                static const char* const names[3] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
                for (GameObject* g : receivers)
                    if (g)
                        CallBehaviours(
                            g,
                            [&](MonoBehaviour& m) {
                                if (Collider* o = otherRef.get()) (m.*hooks[phase])(o);
                            },
                            names[phase]);
                continue;
            }
            col.collider = other;
            col.rigidbody = other->attachedRigidbody();
            const bool before = e.phase == Phase::Enter;
            col.relativeVelocity = velocityOf(other, before) - velocityOf(self, before);
            // Impulse and normals were stored as `a` sees them, so `b` gets both reversed, with
            // the two colliders swapped. Exit events have a count of 0, and so an empty contact
            // list and no impulse.
            col.impulse = side == 0 ? e.impulse : -e.impulse;
            col.contacts.clear();
            for (std::size_t i = e.first; i < e.first + e.count; ++i) {
                ContactPoint pt = points[i].point;
                if (side == 1) {
                    pt.normal = -pt.normal;
                    std::swap(pt.thisCollider, pt.otherCollider);
                }
                col.contacts.push_back(pt);
            }
            using Hook = void (MonoBehaviour::*)(const Collision&);
            static const Hook hooks[3] = {&MonoBehaviour::OnCollisionEnter, &MonoBehaviour::OnCollisionStay,
                                          &MonoBehaviour::OnCollisionExit};
            static const char* const names[3] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
            for (GameObject* g : receivers)
                if (g) CallBehaviours(g, [&](MonoBehaviour& m) { (m.*hooks[phase])(col); }, names[phase]);
        }
    }
    // The points' list is kept for the next step; a hook that kept the collision has its own copy.
    collisionPoints_.swap(col.contacts);
}

// The order matters: layers and transforms have to be current before the wheels cast rays, the
// wheels act before the solver runs, and hooks come last so that they see the final poses. A step
// of zero or less does nothing, hooks included.
void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    UpdateTags();
    PreStep(dt);
    // Each wheel carries an equal share of its body's weight. The lists are kept between steps so
    // that a step allocates nothing.
    auto& wheels = wheelBodies_;
    auto& sorted = sortedWheelBodies_;
    wheels.clear();
    sorted.clear();
    for (WheelCollider* w : wheels_) {
        Rigidbody* rb = w->ParentBody();
        wheels.emplace_back(w, rb && rb->state_ && rb->state_->inWorld ? rb : nullptr);
        sorted.push_back(wheels.back().second);
    }
    // std::less<> gives pointers to unrelated objects a defined order, which a plain < does not
    // promise.
    std::sort(sorted.begin(), sorted.end(), std::less<>());
    for (auto& [w, rb] : wheels) {
        // The run of equal pointers in the sorted list is the number of wheels on that body: with
        // four on one and two on another, each of the first four is passed 4. Wheels without a
        // body in the world are passed null.
        const auto same = std::equal_range(sorted.begin(), sorted.end(), rb, std::less<>());
        w->Step(dt, rb, static_cast<int>(same.second - same.first));
    }
    // With zero substeps Bullet makes one step of exactly `dt`. Otherwise it would gather time and
    // split it into steps of its own, although the fixed step already does that.
    world_->stepSimulation(dt, 0, dt);
    PostStep(dt);
    ReportContacts();
}

// ----- Queries -----

namespace {

// Final test of a single collider. Wanted() can only judge a whole Bullet object, and a body may
// have parts on several layers.
bool PassesFilter(const Collider* c, const PhysicsWorld::QueryFilter& f) {
    if (!c) return false;
    if (f.only && c != f.only) return false;
    if ((LayerBit(c) & static_cast<uint32_t>(f.layerMask)) == 0) return false;
    if (c->isTrigger() && !f.hitTriggers) return false;
    if (f.ignoreBody && c->attachedRigidbody() == f.ignoreBody) return false;
    return true;
}

// Cheap test of a whole Bullet object before its shapes are looked at.
bool Wanted(const btBroadphaseProxy* proxy, const PhysicsWorld::QueryFilter& f) {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* tag = static_cast<const ObjectTag*>(obj->getUserPointer());
    if (!tag) return false;
    if (f.ignoreBody && tag->body == f.ignoreBody) return false;
    // An object with no collider on a layer the query looks at is passed over before its shape is
    // searched (a track's walls are one large shape that every suspension ray would otherwise enter).
    const auto mask = static_cast<uint32_t>(f.layerMask);
    if (tag->kind == ObjectTag::Kind::Body) {
        // A body passes when at least one part is on a wanted layer; hits on its other parts are
        // dropped later in ReadHit. A body without parts passes here too, but gives no hit because
        // ColliderOf finds no collider.
        const BodyState* body = tag->body ? tag->body->state() : nullptr;
        if (body && !body->parts.empty() &&
            std::none_of(body->parts.begin(), body->parts.end(), [mask](const Collider* c) { return LayerBit(c) & mask; }))
            return false;
    } else if (tag->collider && (LayerBit(tag->collider) & mask) == 0) {
        return false;
    }
    return !(tag->trigger && !f.hitTriggers);
}

// A hit on `obj` as the query sees it; false when the filter drops its collider.
bool ReadHit(const btCollisionObject* obj, const btCollisionWorld::LocalShapeInfo* info, btScalar fraction,
             const btVector3& normal, bool normalInWorldSpace, const PhysicsWorld::QueryFilter& f,
             PhysicsWorld::Hit& out) {
    // For a compound, Bullet reports the child's number as the triangle index. Without shape
    // information -1 is passed, which ColliderOf treats as the first part.
    Collider* c = PhysicsWorld::ColliderOf(obj, info ? info->m_triangleIndex : -1);
    if (!PassesFilter(c, f)) return false;
    out.collider = c;
    out.object = obj;
    out.fraction = static_cast<float>(fraction);
    // Bullet may give the normal in the object's own frame; only the turning part of the pose
    // applies to a direction.
    const btVector3 n = normalInWorldSpace ? normal : obj->getWorldTransform().getBasis() * normal;
    out.normal = FromBt(n.normalized());
    return true;
}

// Where a ray from `from` to `to` enters a box, as a share of its length, with the outward normal
// of the face it enters; false when it misses or starts inside.
bool RayEntersBox(const btCollisionObject& obj, const btBoxShape& box, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal) {
    // Works in the frame of the box, where its faces lie on the axes, and narrows the span of the
    // ray that is inside all three pairs of faces. With half size 1 and a ray from x = -5 to x =
    // 5, it enters at 0.4 and leaves at 0.6, through the face with normal -x.
    const btTransform inv = obj.getWorldTransform().inverse();
    const btVector3 o = inv * from;
    const btVector3 d = inv * to - o;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = -1, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces does not cross them. It misses if it runs outside
        // them, and otherwise this axis sets no limit.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        btScalar t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
        btScalar s1 = -1;
        // A ray running toward negative values meets the positive face first, so the crossings are
        // swapped and the normal changes sign.
        if (t1 > t2) {
            std::swap(t1, t2);
            s1 = 1;
        }
        if (t1 > enter) {
            enter = t1;
            axis = i;
            sign = s1;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    // A ray that starts inside has its entry behind it: from x = 0 to x = 10 with half size 1, the
    // entry is at -0.1, which is refused. Having no axis means that no face was crossed in range.
    if (axis < 0 || enter < 0 || enter > 1) return false;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    normal = obj.getWorldTransform().getBasis() * n;
    fraction = enter;
    return true;
}

// Collects either the closest hit or all of them. Bullet shortens the ray to the fraction that
// addSingleResult returns, so the closest mode lowers it with each accepted hit, while the other
// mode leaves it at full length to let later hits through.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(btVector3 from, btVector3 to, const PhysicsWorld::QueryFilter& f, bool all)
        : from_(from), to_(to), filter_(f), all_(all) {
        // The default ray against convex shapes stops up to a centimetre short; GJK is exact enough
        // for suspension lengths on shapes of ordinary size.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Boxes are tested here exactly: the iterative tests lose the surface of boxes hundreds of
    // metres wide (a ground or a wall), and a suspension ray must never fall through one.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Wanted(proxy, filter_)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Only a static box is a bare box here; the boxes of a body sit in its compound and go
        // through Bullet's own test.
        if (obj->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        btScalar fraction;
        btVector3 normal;
        if (RayEntersBox(*obj, *static_cast<const btBoxShape*>(obj->getCollisionShape()), from_, to_, fraction,
                         normal) &&
            fraction < m_closestHitFraction) {
            btCollisionWorld::LocalRayResult r(obj, nullptr, normal, fraction);
            // The override is const in Bullet, but the hit has to be stored now, because the false
            // returned below keeps Bullet from testing the box again.
            const_cast<RayCollector*>(this)->addSingleResult(r, true);
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        PhysicsWorld::Hit h;
        if (!ReadHit(r.m_collisionObject, r.m_localShapeInfo, r.m_hitFraction, r.m_hitNormalLocal, normalInWorldSpace,
                     filter_, h))
            return m_closestHitFraction;
        h.point = FromBt(from_.lerp(to_, r.m_hitFraction));
        m_collisionObject = r.m_collisionObject;
        if (all_) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        best = h;
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    btVector3 from_, to_;
    // A reference, so the filter has to outlive the collector. The collectors are local to one
    // query call.
    const PhysicsWorld::QueryFilter& filter_;
    bool all_;
    std::vector<PhysicsWorld::Hit> hits;  // all of them, when asked for all
    PhysicsWorld::Hit best;               // else the closest
    bool found = false;
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    explicit SweepCollector(const PhysicsWorld::QueryFilter& f) : filter_(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wanted(proxy, filter_); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // The distance is compared first, because ReadHit writes straight into `best` and a
        // farther hit would replace a nearer one. ReadHit changes nothing when the filter drops
        // the collider.
        if (r.m_hitFraction >= m_closestHitFraction ||
            !ReadHit(r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitFraction, r.m_hitNormalLocal,
                     normalInWorldSpace, filter_, best))
            return m_closestHitFraction;
        best.point = FromBt(r.m_hitPointLocal);
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    const PhysicsWorld::QueryFilter& filter_;
    PhysicsWorld::Hit best;
    bool found = false;
};

}  // namespace

std::vector<PhysicsWorld::Hit> PhysicsWorld::RayTest(Vector3 from, Vector3 to, const QueryFilter& filter, bool all) {
    if (!all) {
        Hit h;
        if (!RayTestClosest(from, to, filter, h)) return {};
        return {h};
    }
    // Makes queued changes visible to the query. Transforms moved since the last sync are not
    // looked at here; that takes SyncTransforms.
    Flush();
    RayCollector cb(ToBt(from), ToBt(to), filter, all);
    world_->rayTest(cb.from_, cb.to_, cb);
    std::vector<Hit> hits = std::move(cb.hits);
    // Sorting comes before the removal of duplicates. One mesh can report several triangles, and
    // the first entry kept for each collider is then its nearest.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
    if (all) {
        std::vector<Hit> unique;
        for (const Hit& h : hits)
            if (std::none_of(unique.begin(), unique.end(), [&](const Hit& u) { return u.collider == h.collider; }))
                unique.push_back(h);
        hits = std::move(unique);
    }
    return hits;
}

// Avoids the vector that RayTest returns. `out` is written only on a hit.
bool PhysicsWorld::RayTestClosest(Vector3 from, Vector3 to, const QueryFilter& filter, Hit& out) {
    Flush();
    RayCollector cb(ToBt(from), ToBt(to), filter, false);
    world_->rayTest(cb.from_, cb.to_, cb);
    if (cb.found) out = cb.best;
    return cb.found;
}

std::vector<PhysicsWorld::Hit> PhysicsWorld::SphereTest(Vector3 from, Vector3 to, float radius,
                                                        const QueryFilter& filter) {
    Flush();
    // The floor keeps a radius of zero or less from giving Bullet a sphere without size; such a
    // sweep behaves almost like a ray.
    btSphereShape sphere(std::max(radius, 0.0001f));
    SweepCollector cb(filter);
    // Both poses are unturned, since turning a sphere changes nothing. The fraction found is the
    // share of the way that its centre has gone.
    world_->convexSweepTest(&sphere, PoseOf(from, Quaternion::identity()), PoseOf(to, Quaternion::identity()), cb);
    if (!cb.found) return {};
    return {cb.best};
}

}  // namespace Engine::detail
