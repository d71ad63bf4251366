/*
 * Keeps a rigidbody's settings on the component and forwards them to a Bullet body while that body
 * is in the physics world. Setters store the value first, then either write to the live body or
 * tell PhysicsWorld that something changed. Getters prefer the live body and fall back to the
 * stored fields or the transform. Forces and torques are not stored, so they act only on a live,
 * non-kinematic body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace Engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

namespace {
// Null means no state yet or a body outside the world, so each caller needs a fallback. The
// pointer is borrowed from the state and must not be kept.
btRigidBody* Live(const Rigidbody& rb) {
    auto* s = rb.state();
    return s && s->inWorld ? s->body.get() : nullptr;
}
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() {
    PhysicsWorld::NoteBodyChange();
    // IfExists may return null, so a component can be destroyed when there is no world.
    if (state_)
        if (auto* w = PhysicsWorld::IfExists()) w->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
    PhysicsWorld::Get().Flush();
}

void Rigidbody::OnDisable() {
    if (auto* w = PhysicsWorld::IfExists()) w->RemoveBody(*this);
}

void Rigidbody::SetMass(float m) {
    // Bullet treats zero mass as a static body, so zero and negative values are raised to a tiny
    // positive mass.
    mass_ = m < 1e-7f ? 1e-7f : m;
    if (btRigidBody* b = Live(*this); b && !isKinematic_) {
        btVector3 inertia(0, 0, 0);
        b->getCollisionShape()->calculateLocalInertia(mass_, inertia);
        // Without a compound, the shape's inertia is replaced by that of a solid unit cube, m/6 on
        // each axis: mass 6 gives (1, 1, 1).
        if (!state_->compound) inertia = btVector3(mass_, mass_, mass_) * (1.0f / 6.0f);
        b->setMassProps(mass_, inertia);
        // The locks live in the inverse inertia, which setMassProps has just reset.
        const btVector3 inv = b->getInvInertiaDiagLocal();
        // A zero inverse inertia acts as infinite inertia, so torque cannot turn the body about
        // that local axis.
        b->setInvInertiaDiagLocal(btVector3(HasFlag(constraints_, RigidbodyConstraints::FreezeRotationX) ? 0 : inv.x(),
                                            HasFlag(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0 : inv.y(),
                                            HasFlag(constraints_, RigidbodyConstraints::FreezeRotationZ) ? 0 : inv.z()));
        // The world-space tensor is derived from the local diagonal, so it must be recomputed
        // after the locks are applied.
        b->updateInertiaTensor();
    }
}

void Rigidbody::SetUseGravity(bool v) {
    useGravity_ = v;
    if (btRigidBody* b = Live(*this)) {
        // The flag stops a later change of world gravity from reaching this body; setGravity
        // changes the value it holds now. Both are needed.
        b->setFlags(v ? 0 : BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(v ? PhysicsWorld::Get().gravity() : btVector3(0, 0, 0));
    }
}

void Rigidbody::SetIsKinematic(bool v) {
    if (isKinematic_ == v) return;
    isKinematic_ = v;
    if (state_) PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode v) {
    if (collisionDetectionMode_ == v) return;
    collisionDetectionMode_ = v;
    if (state_) PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    if (constraints_ == c) return;
    constraints_ = c;
    if (state_) PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool v) {
    // Clearing removes every bit of the FreezeRotation mask, including axes that were locked one
    // by one. Other constraint bits stay.
    SetConstraints(v ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                     : (constraints_ & ~RigidbodyConstraints::FreezeRotation));
}

Vector3 Rigidbody::centerOfMass() const {
    // An explicit centre wins over the computed one, which is read only after Flush.
    if (centerOfMass_) return *centerOfMass_;
    if (state_) {
        PhysicsWorld::Get().Flush();
        return state_->com;
    }
    return Vector3::zero();
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    centerOfMass_ = local;
    if (state_) PhysicsWorld::Get().CenterOfMassChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass_.reset();
    if (state_) PhysicsWorld::Get().BodySettingsChanged(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (btRigidBody* b = Live(*this)) return FromBt(b->getCenterOfMassPosition());
    return transform()->TransformPoint(centerOfMass());
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = Live(*this)) return FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    velocity_ = v;
    // The linear factor scales each axis: velocity (3, 4, 5) with factor (1, 0, 1) becomes (3, 0,
    // 5). A kinematic body only has the value stored.
    if (btRigidBody* b = Live(*this); b && !isKinematic_) b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = Live(*this)) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (btRigidBody* b = Live(*this); b && !isKinematic_)
        b->setAngularVelocity(detail::WithoutLockedSpin(b->getWorldTransform(), ToBt(w), static_cast<int>(constraints_)));
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Despite its name, the Bullet call takes a world-axis offset from the centre of mass and
    // returns v + w x r. With v (1, 0, 0), w (0, 0, 2) and r (0, 1, 0) the result is (-1, 0, 0).
    if (btRigidBody* b = Live(*this)) return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
    return velocity_;
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

Vector3 Rigidbody::position() const {
    if (btRigidBody* b = Live(*this)) {
        const btTransform& t = b->getWorldTransform();
        // Bullet's origin is the centre of mass, so the rotated local offset is subtracted to get
        // the object's position. Origin (0, 5, 0), com (0, 1, 0) and a 90 degree turn about Z give
        // (1, 5, 0).
        return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * state_->com;
    }
    return transform()->position();
}

void Rigidbody::SetPosition(Vector3 p) {
    transform()->SetPosition(p);
    // The transform is written first because the sync has to see the new pose.
    if (state_) PhysicsWorld::Get().SyncTransforms();
}

Quaternion Rigidbody::rotation() const {
    if (btRigidBody* b = Live(*this)) return FromBt(b->getWorldTransform().getRotation());
    return transform()->rotation();
}

void Rigidbody::SetRotation(Quaternion q) {
    transform()->SetRotation(q);
    if (state_) PhysicsWorld::Get().SyncTransforms();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* b = Live(*this);
    if (!b || isKinematic_) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        // Multiplying by mass cancels Bullet's later division: acceleration 3 at mass 2 is force
        // 6, which yields 3 again.
        case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        // setLinearVelocity does not apply the linear factor as the force and impulse calls do, so
        // it is applied here.
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* b = Live(*this);
    if (!b || isKinematic_) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        // Both modes change the spin at once. Acceleration is first scaled to one fixed step: 10
        // with a step of 0.02 adds 0.2.
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // A change of spin that ignores inertia, still kept off locked axes.
            const btVector3 dw = mode == ForceMode::Acceleration ? t * Time::fixedDeltaTime() : t;
            b->setAngularVelocity(b->getAngularVelocity() +
                                  detail::WithoutLockedSpin(b->getWorldTransform(), dw, static_cast<int>(constraints_)));
            break;
        }
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    btRigidBody* b = Live(*this);
    if (!b || isKinematic_) return;
    // Bullet expects the lever arm from the centre of mass in world axes; a zero arm produces no
    // torque.
    const btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b->applyForce(ToBt(force), rel); break;
        case ForceMode::Acceleration: b->applyForce(ToBt(force) * mass_, rel); break;
        case ForceMode::Impulse: b->applyImpulse(ToBt(force), rel); break;
        // Mass cancels only for the linear part; the resulting spin still depends on the body's
        // inertia.
        case ForceMode::VelocityChange: b->applyImpulse(ToBt(force) * mass_, rel); break;
    }
}

}  // namespace Engine
