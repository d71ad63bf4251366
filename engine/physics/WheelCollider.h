#pragma once
// A wheel on a Rigidbody: a ray cast down the wheel's up axis finds the ground; the suspension
// pushes the body up at the contact and the tyre pushes it along the ground. Each fixed step,
// before the world moves, the wheel spins up from motor torque, is held back by brake torque, and
// grips the ground as far as its friction curves allow.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

#include <cstdint>

namespace Engine {

// Suspension spring: force per metre away from the target, damping per metre per second, and the
// target as a share of the travel (0 fully extended, 1 fully compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

// Grip as a multiple of the wheel's load against slip: rising to the extremum, falling to the
// asymptote, flat after it; scaled by stiffness.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    float Evaluate(float slip) const;
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    // Suspension force along the wheel's up axis, newtons.
    float force = 0.0f;
    // Forward: (wheel surface speed - ground speed) / the larger of both; sideways: the slip angle
    // in radians (atan of sideways over forward ground speed), positive toward the wheel's right.
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

class WheelCollider final : public Collider {
    VANTOR_COMPONENT(WheelCollider, Collider, "Engine.WheelCollider")
public:
    WheelCollider();
    ~WheelCollider() override;

    // Mount point in the object's local frame: the wheel's centre when fully compressed.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { center_ = v; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r < 0.0f ? 0.0f : r; }
    float suspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float d) { suspensionDistance_ = d < 0.0f ? 0.0f : d; }
    JointSpring suspensionSpring() const { return spring_; }
    void SetSuspensionSpring(JointSpring s) { spring_ = s; }
    // Mass of the wheel: its spin inertia is mass × radius² / 2.
    float mass() const { return mass_; }
    void SetMass(float m) { mass_ = m < 0.0001f ? 0.0001f : m; }
    // Torque that slows the free spin of the wheel, N·m per rad/s.
    float wheelDampingRate() const { return wheelDampingRate_; }
    void SetWheelDampingRate(float r) { wheelDampingRate_ = r < 0.0f ? 0.0f : r; }
    float motorTorque() const { return motorTorque_; }
    void SetMotorTorque(float t) { motorTorque_ = t; }
    // The gearing between the motor and the wheel: the motor's torque reaches the wheel multiplied
    // by it; brake torque acts on the wheel itself.
    float driveRatio() const { return driveRatio_; }
    void SetDriveRatio(float r) { driveRatio_ = r < 0.0f ? 0.0f : r; }
    // The motor never drives the tyre past its best grip (the excess torque is cut, the wheel keeps
    // rolling with the ground), as a rider's throttle hand or a traction control would.
    bool tractionControl() const { return tractionControl_; }
    void SetTractionControl(bool on) { tractionControl_ = on; }

    float brakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float t) { brakeTorque_ = t < 0.0f ? 0.0f : t; }
    // Degrees about the wheel's up axis, positive to the right.
    float steerAngle() const { return steerAngle_; }
    void SetSteerAngle(float a) { steerAngle_ = a; }
    WheelFrictionCurve forwardFriction() const { return forward_; }
    void SetForwardFriction(WheelFrictionCurve c) { forward_ = c; }
    WheelFrictionCurve sidewaysFriction() const { return sideways_; }
    void SetSidewaysFriction(WheelFrictionCurve c) { sideways_ = c; }

    bool isGrounded() const { return grounded_; }
    bool GetGroundHit(WheelHit& hit) const;
    // Wheel centre and rotation (steer, then spin about the axle).
    void GetWorldPose(Vector3& pos, Quaternion& quat) const;
    float rpm() const;
    // The weight the suspension carries at rest, set from the body and its wheels each step.
    float sprungMass() const { return sprungMass_; }

    void OnEnable() override;
    void OnDisable() override;

    // One fixed step of `dt` seconds, run by the physics step before the world moves: forces go to
    // `body`, which carries `wheelsOnBody` enabled wheels.
    void Step(float dt, Rigidbody* body, int wheelsOnBody);
    // The body up the tree that carries the wheel, kept until the tree or the world's bodies change.
    Rigidbody* ParentBody();

    static void Reflect(TypeBuilder<WheelCollider>& t) {
        t.Field("center", &WheelCollider::center_)
            .Field("radius", &WheelCollider::radius_)
            .Field("suspensionDistance", &WheelCollider::suspensionDistance_)
            .Field("mass", &WheelCollider::mass_)
            .Field("spring", &WheelCollider::springValue_)
            .Field("damper", &WheelCollider::damperValue_)
            .Field("targetPosition", &WheelCollider::targetValue_);
    }

    void Awake() override;

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    float mass_ = 20.0f;
    float wheelDampingRate_ = 0.25f;
    JointSpring spring_;
    float springValue_ = 35000.0f, damperValue_ = 4500.0f, targetValue_ = 0.5f;  // template fields
    WheelFrictionCurve forward_;
    WheelFrictionCurve sideways_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque_ = 0.0f;
    float driveRatio_ = 1.0f;
    bool tractionControl_ = false;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;
    Rigidbody* parentBody_ = nullptr;
    std::uint64_t parentBodyTree_ = 0, parentBodyBodies_ = 0;

    bool grounded_ = false;
    WheelHit hit_;
    float extension_ = 0.0f;      // mount to wheel centre, metres
    float angularVelocity_ = 0.0f;  // spin, rad/s
    float spinAngle_ = 0.0f;      // degrees
    float sprungMass_ = 0.0f;
};

}  // namespace Engine
