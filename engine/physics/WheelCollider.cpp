#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float v;
    if (s <= 0.0f) {
        v = 0.0f;
    } else if (s < extremumSlip) {
        // Rises with slip and flattens out at the extremum.
        const float t = s / extremumSlip;
        v = extremumValue * t * (2.0f - t);
    } else if (s < asymptoteSlip) {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
        v = s <= extremumSlip ? extremumValue : asymptoteValue;
    }
    return std::max(0.0f, v * stiffness);
}

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() {
    if (auto* w = PhysicsWorld::IfExists()) w->RemoveWheel(*this);
}

void WheelCollider::Awake() {
    spring_ = {springValue_, damperValue_, targetValue_};
}

void WheelCollider::OnEnable() {
    PhysicsWorld::Get().AddWheel(*this);
}

Rigidbody* WheelCollider::ParentBody() {
    const std::uint64_t tree = Transform::TreeChanges(), bodies = PhysicsWorld::BodyChanges();
    if (tree != parentBodyTree_ || bodies != parentBodyBodies_) {
        parentBody_ = GetComponentInParent<Rigidbody>();
        parentBodyTree_ = tree;
        parentBodyBodies_ = bodies;
    }
    return parentBody_;
}

void WheelCollider::OnDisable() {
    if (auto* w = PhysicsWorld::IfExists()) w->RemoveWheel(*this);
    grounded_ = false;
    hit_ = WheelHit{};
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& pos, Quaternion& quat) const {
    const Transform* t = transform();
    const Quaternion rot = t->rotation();
    pos = t->TransformPoint(center_) - (rot * Vector3::up()) * extension_;
    quat = rot * Quaternion::AngleAxis(steerAngle_, Vector3::up()) * Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

float WheelCollider::rpm() const {
    return angularVelocity_ * 60.0f / (2.0f * Mathf::PI);
}

void WheelCollider::Step(float dt, Rigidbody* rb, int wheelsOnBody) {
    grounded_ = false;
    hit_ = WheelHit{};
    const float r = std::max(radius_, 0.01f);
    const float inertia = 0.5f * mass_ * r * r;

    auto drive = [&] {
        angularVelocity_ += dt * motorTorque_ * driveRatio_ / inertia;
        angularVelocity_ -= angularVelocity_ * std::min(1.0f, dt * wheelDampingRate_ / inertia);
    };
    // In the air the brake slows the spin toward zero and never reverses it.
    auto spinFree = [&] {
        drive();
        const float most = dt * brakeTorque_ / inertia;
        angularVelocity_ = std::fabs(angularVelocity_) <= most ? 0.0f : angularVelocity_ - std::copysign(most, angularVelocity_);
    };
    auto finish = [&] { spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt * Mathf::Rad2Deg, 360.0f); };

    const Transform* t = transform();
    const Quaternion rot = t->rotation();
    const Vector3 up = rot * Vector3::up();
    const Vector3 mount = t->TransformPoint(center_);
    extension_ = suspensionDistance_;
    if (!rb || !rb->state() || !rb->state()->inWorld) {
        sprungMass_ = 0.0f;
        spinFree();
        finish();
        return;
    }
    btRigidBody& body = *rb->state()->body;
    PhysicsWorld& world = PhysicsWorld::Get();
    const int n = std::max(wheelsOnBody, 1);
    sprungMass_ = rb->mass() / static_cast<float>(n);

    PhysicsWorld::QueryFilter filter;
    filter.layerMask = static_cast<int>(world.LayerMaskFor(gameObject()->layer()));
    filter.hitTriggers = false;
    filter.ignoreBody = rb;
    const float castLength = suspensionDistance_ + r;
    PhysicsWorld::Hit h;
    if (!world.RayTestClosest(mount, mount - up * castLength, filter, h)) {
        spinFree();
        finish();
        return;
    }
    const float distance = h.fraction * castLength;
    extension_ = std::clamp(distance - r, 0.0f, suspensionDistance_);

    // Suspension: carries the wheel's share of the weight at the target, springs and damps about it.
    const Vector3 gravity = FromBt(world.gravity());
    const btVector3 contact = ToBt(h.point);
    const btVector3 arm = contact - body.getCenterOfMassPosition();
    Vector3 velocity = FromBt(body.getVelocityInLocalPoint(arm));
    btRigidBody* ground = nullptr;
    if (Rigidbody* other = h.collider ? h.collider->attachedRigidbody() : nullptr;
        other && other->state() && other->state()->inWorld) {
        ground = other->state()->body.get();
        velocity -= FromBt(ground->getVelocityInLocalPoint(contact - ground->getCenterOfMassPosition()));
    }
    // The mass the contact point moves with along a direction, shared between the body's wheels.
    auto pointMass = [&](Vector3 dir) {
        float denom = static_cast<float>(body.computeImpulseDenominator(contact, ToBt(dir)));
        if (ground) denom += static_cast<float>(ground->computeImpulseDenominator(contact, ToBt(dir)));
        return denom > 0.0f ? 1.0f / (denom * static_cast<float>(n)) : 1e9f;
    };
    const float compression = suspensionDistance_ - extension_;
    const float target = std::clamp(spring_.targetPosition, 0.0f, 1.0f) * suspensionDistance_;
    // How fast the ray shortens: the contact point closing on the ground, seen along the ray, so a
    // pitched body gliding over flat ground does not read as bouncing.
    const float compressionSpeed = -Vector3::Dot(velocity, h.normal) / std::max(Vector3::Dot(up, h.normal), 0.2f);
    float force = sprungMass_ * std::max(0.0f, -Vector3::Dot(gravity, up)) + spring_.spring * (compression - target) +
                  spring_.damper * compressionSpeed;
    if (distance < r) {
        // Bottomed out: the stop takes all the closing speed within the step, as a rigid contact
        // would, so a hard landing does not bounce the bike back into the air.
        const float stop = compressionSpeed * pointMass(up) / dt + sprungMass_ * std::max(0.0f, -Vector3::Dot(gravity, up));
        force = std::max(force, stop) + spring_.spring * (r - distance);
    }
    force = std::max(force, 0.0f);
    body.applyForce(ToBt(up * force), arm);

    // Tyre: the ground frame of the steered wheel.
    const Vector3 normal = h.normal;
    const Vector3 heading = Quaternion::AngleAxis(steerAngle_, up) * (rot * Vector3::forward());
    Vector3 forward = heading - normal * Vector3::Dot(heading, normal);
    if (forward.sqrMagnitude() < 1e-8f) forward = rot * Vector3::forward();
    forward = forward.normalized();
    const Vector3 side = Vector3::Cross(normal, forward).normalized();
    const float vLong = Vector3::Dot(velocity, forward);
    const float vLat = Vector3::Dot(velocity, side);
    const float load = force;

    drive();
    // Longitudinal grip pulls wheel surface and ground together: a tyre that needs no more than its
    // best grip rolls with the ground; past that it slides, passing what the curve gives at its
    // slip. The brake holds the wheel against the ground up to its torque.
    const float slipSpeed = angularVelocity_ * r - vLong;
    const float forwardSlip = slipSpeed / std::max({std::fabs(vLong), std::fabs(angularVelocity_ * r), 0.1f});
    const float bodyMass = pointMass(forward);
    const float most = forward_.Evaluate(forwardSlip) * load * dt;  // largest impulse the sliding tyre passes
    const float best = forward_.Evaluate(forward_.extremumSlip) * load * dt;  // largest impulse it holds
    const float brakeMost = brakeTorque_ * dt;
    float impulse;
    const float lockImpulse = std::clamp(-vLong * bodyMass, -most, most);
    if (brakeTorque_ > 0.0f && std::fabs(lockImpulse * r - inertia * angularVelocity_) <= brakeMost) {
        impulse = lockImpulse;  // the brake holds the wheel still
        angularVelocity_ = 0.0f;
    } else {
        const float spin = std::fabs(angularVelocity_) > 1e-4f ? angularVelocity_ : vLong;
        const float brakeImpulse = brakeTorque_ > 0.0f ? -std::copysign(brakeMost, spin) : 0.0f;
        const float roll = (slipSpeed + brakeImpulse * r / inertia) / (1.0f / bodyMass + r * r / inertia);
        const bool driving = motorTorque_ != 0.0f && roll * motorTorque_ > 0.0f;
        if (std::fabs(roll) <= best) {
            impulse = roll;
        } else if (tractionControl_ && driving) {
            impulse = std::copysign(best, roll);
        } else {
            impulse = std::clamp(roll, -most, most);
        }
        const float before = angularVelocity_;
        angularVelocity_ += (brakeImpulse - impulse * r) / inertia;
        // The drive held to the tyre's grip: the motor's excess never spins the wheel up.
        if (tractionControl_ && driving && std::fabs(roll) > best)
            angularVelocity_ = (vLong + impulse / bodyMass) / r;
        if (brakeTorque_ > 0.0f && before * angularVelocity_ < 0.0f) angularVelocity_ = 0.0f;
    }
    const float longForce = impulse / dt;

    // Lateral grip stops the sideways slide, as far as the curve allows at this slip angle.
    const float slipAngle = std::atan2(vLat, std::fabs(vLong));
    const float needLat = -vLat * pointMass(side) / dt;
    const float maxLat = sideways_.Evaluate(slipAngle) * load;
    const float latForce = std::clamp(needLat, -maxLat, maxLat);

    const Vector3 tyre = forward * longForce + side * latForce;
    body.applyForce(ToBt(tyre), arm);
    if (ground) ground->applyForce(ToBt(-(tyre + up * force)), contact - ground->getCenterOfMassPosition());

    grounded_ = true;
    hit_.point = h.point;
    hit_.normal = normal;
    hit_.forwardDir = forward;
    hit_.sidewaysDir = side;
    hit_.force = force;
    hit_.forwardSlip = forwardSlip;
    hit_.sidewaysSlip = slipAngle;
    hit_.collider = h.collider;
    finish();
}

}  // namespace Engine
