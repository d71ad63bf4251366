/*
 * Spawn builds the body, its box and both wheels and hands back the Control that drives them. The
 * caller writes input; Update turns it into steering, grip, torque and a speed limit once per
 * frame, and FixedUpdate applies those values to the wheels and body at each physics step. The
 * grounded flag flows the other way, from FixedUpdate into the drift rule in Update. Body and
 * wheels must be set before the first Update, since neither method checks them for null.
 */
#pragma once
// A rigid-body bike on two wheel colliders with the race's tuning, driven the way the race drives
// it: the front wheel drives and steers, torque and brakes hold the speed limit, sideways grip
// grows with speed, the roll is cancelled every frame and extra gravity pulls it down in the air.
// Tests and the physics benchmark share it, so its numbers stay those of the race.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace BikeRig {

struct Tuning {
    float mass = 3500;
    float wheelRadius = 0.3f;
    float wheelWeight = 3500;
    float suspensionDistance = 0.6f;
    float springs = 95000, dampers = 10000, targetPosition = 0.8f;
    float maxSteerAngle = 35;
    float bikePower = 25 * 90;  // a middle bike's power row
    float backwardPower = -5000;
    float brakePower = 50000;
    float stiffMin = 1;
    // A share of the current limit, 0.81: a drift loses its drive above 137.7 km/h at the normal
    // limit of 170.
    float driftReduceSpeed = (110 + 700) / 1000.0f;
    float limitBackwardSpeed = 15;
    float limitNormalSpeed = 170;
    float limitBoostSpeed = 200;
    // 170 gives about 1.89. This must not fall below stiffMin, because Update passes the two to
    // std::clamp as its bounds; with stiffMin at 1 the normal limit has to stay above about 131.
    float stiffMax() const { return limitNormalSpeed * 0.022875f - 2; }
    // 200 gives about 3.92, roughly twice the grip ceiling of normal riding.
    float driftStiffMax() const { return limitBoostSpeed * 0.032075f - 2.5f; }
};

struct Input {
    float throttle = 0;  // -1..1
    float steer = 0;     // -1..1, positive to the right
    bool drift = false;
    bool boost = false;
};

class Control : public Engine::MonoBehaviour {
public:
    Tuning tuning;
    Input input;
    Engine::Rigidbody* body = nullptr;
    Engine::WheelCollider* wheels[2] = {nullptr, nullptr};  // front (drives, steers), rear

    float speed = 0;  // km/h
    float limitSpeed = 170;
    bool grounded = false;
    // Set once the bike has almost stopped under negative throttle, and cleared as soon as the
    // throttle is zero or positive.
    bool backward = false;
    bool drifting = false;

    void Update() override {
        using namespace Engine;
        Transform* t = transform();
        // Cancels the roll every frame; a bike over on its back keeps its half turn.
        const float roll = t->localEulerAngles().z;
        // Euler angles run from 0 to 360, so a roll of 350 turns on by 10 to upright, while a roll
        // of 200 goes back by 20 to 180.
        const float a = roll > 90 && roll < 270 ? 180.0f : 0.0f;
        body->MoveRotation(body->rotation() * Quaternion::Euler(0, 0, a - roll));

        // A magnitude has no sign: reversing and falling count as speed too. Use forwardSpeed
        // where direction matters.
        speed = body->velocity().magnitude() * 3.6f;
        // Moves at most 0.1 per frame, so going from straight to full lock takes ten updates.
        steer_ = Mathf::MoveTowards(steer_, input.steer, 0.1f);
        accel_ = input.throttle;
        // A drift can start only on the ground, but once started it lasts through a jump until the
        // input is released.
        drifting = input.drift && (drifting || grounded);
        // Reads backward before the branch below changes it, so a switch to or from reverse
        // reaches the limit one update later. Reverse takes precedence over boost.
        limitSpeed = backward ? tuning.limitBackwardSpeed : input.boost ? tuning.limitBoostSpeed : tuning.limitNormalSpeed;
        const float s = drifting ? tuning.driftStiffMax() : tuning.stiffMax();
        // Grip follows speed between the two bounds: at a limit of 170, 136 km/h gives about 1.51,
        // while 85 km/h gives 0.94 and is raised to 1.
        stiff_ = std::clamp(s * speed / limitSpeed, tuning.stiffMin, s);
        if (accel_ < 0) {
            if (speed < 0.3f) backward = true;
            torque_ = tuning.backwardPower;
        } else {
            backward = false;
            torque_ = input.boost ? tuning.bikePower * 2 : tuning.bikePower;
        }
        // With the default tuning the wheel mass goes from 1000 at rest to 4500 at the limit.
        for (WheelCollider* w : wheels) w->SetMass(speed / limitSpeed * tuning.wheelWeight + 1000);
    }

    void FixedUpdate() override {
        using namespace Engine;
        const float dt = Time::fixedDeltaTime();
        // Drag and centre of mass go back to their defaults at every step, so what the branches
        // below set lasts for one step only.
        body->SetDrag(0);
        body->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
        body->SetCenterOfMass(Vector3::zero());
        // Negative throttle first means brake; it means reverse once Update has set backward.
        const bool braking = accel_ < 0 && !backward;
        for (WheelCollider* w : wheels) {
            w->SetMotorTorque(braking ? 0.0f : w->motorTorque());
            w->SetBrakeTorque(braking ? tuning.brakePower : 0.0f);
            auto side = w->sidewaysFriction();
            side.stiffness = stiff_;
            w->SetSidewaysFriction(side);
        }
        // The driving wheel, also while braking (the reversing torque then pulls against the brake).
        WheelCollider* front = wheels[0];
        // Coasting and airborne wheels get a light brake. This also replaces the full brake torque
        // that the loop above gave the front wheel.
        if (!front->isGrounded() || accel_ == 0) {
            front->SetMotorTorque(0);
            front->SetBrakeTorque(1000);
        } else if (speed < limitSpeed) {
            front->SetMotorTorque(torque_);
            if (drifting && speed > limitSpeed * tuning.driftReduceSpeed) {
                front->SetMotorTorque(0);
                front->SetBrakeTorque(10000);
                body->SetDrag(1);
            }
        } else {
            // At or over the limit the bike is slowed, not merely left undriven, so speed swings
            // closely around the limit.
            body->SetDrag(1);
            front->SetMotorTorque(0);
            front->SetBrakeTorque(10000);
        }
        const float k = drifting ? 10.0f : 3.0f;
        const float maxSteer = tuning.maxSteerAngle;
        // Full lock is 35 degrees up to 35 km/h and then shrinks as speed grows: at 170 the
        // divisor is 4.86, which leaves 7.2 degrees. The upper bound keeps at least k degrees, so
        // a drift at 170 still steers by 10.
        front->SetSteerAngle(front->isGrounded()
                                 ? steer_ * maxSteer / std::clamp(speed / maxSteer, 1.0f, maxSteer / k)
                                 : 0.0f);
        wheels[1]->SetSteerAngle(0);

        grounded = front->isGrounded() && wheels[1]->isGrounded();
        if (grounded) {
            if (braking) body->SetDrag(1);
            body->SetAngularDrag(10);
        } else {
            body->AddForce({0, -30000, 0});
            if (speed > 0.1f) {
                body->SetCenterOfMass({0, 0.2f, 0});
                body->SetAngularDrag(1);
                const Vector3 v = body->velocity();
                // LookRotation needs a real direction, so a nearly still body is skipped. With a
                // step of 0.02 s the nose covers a fifth of the remaining turn towards its flight
                // path each time.
                if (v.sqrMagnitude() > 0.01f)
                    body->SetRotation(Quaternion::Slerp(body->rotation(), Quaternion::LookRotation(v), dt * 10));
            }
        }
    }

    float forwardSpeed() const { return Engine::Vector3::Dot(body->velocity(), transform()->forward()) * 3.6f; }
    float sideSpeed() const { return Engine::Vector3::Dot(body->velocity(), transform()->right()) * 3.6f; }

private:
    float steer_ = 0, accel_ = 0, stiff_ = 1, torque_ = 0;
};

// A bike at `pos` (the body's centre); at rest its wheels reach 0.62 m below it.
inline Control* Spawn(const char* name, Engine::Vector3 pos, Engine::Quaternion rot = Engine::Quaternion::identity(),
                      const Tuning& tuning = {}) {
    using namespace Engine;
    auto* g = GameObject::Create(name);
    g->transform()->SetPositionAndRotation(pos, rot);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(tuning.mass);
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    rb->SetCenterOfMass(Vector3::zero());
    auto* main = GameObject::Create("MainCollider");
    main->transform()->SetParent(g->transform(), false);
    main->AddComponent<BoxCollider>()->SetSize({0.4f, 0.6f, 1.6f});
    auto* control = g->AddComponent<Control>();
    control->tuning = tuning;
    control->body = rb;
    const char* names[2] = {"f_wheel_pos", "b_wheel_pos"};
    // Index 0 is the front wheel, the order in which Control reads its wheels array.
    const float z[2] = {0.75f, -0.75f};
    for (int i = 0; i < 2; ++i) {
        auto* w = GameObject::Create(names[i]);
        w->transform()->SetParent(g->transform(), false);
        // The rest height comes from here: 0.2 down to the mount, 0.6 * (1 - 0.8) = 0.12 of
        // suspension and 0.3 of radius make 0.62.
        w->transform()->SetLocalPosition({0, -0.2f, z[i]});
        auto* wc = w->AddComponent<WheelCollider>();
        wc->SetRadius(tuning.wheelRadius);
        wc->SetSuspensionDistance(tuning.suspensionDistance);
        wc->SetSuspensionSpring({tuning.springs, tuning.dampers, tuning.targetPosition});
        wc->SetMass(tuning.wheelWeight);
        // Starts from the wheel's own curve, so the extremum value is kept. Later only the
        // sideways stiffness changes; the forward one stays at stiffMin.
        auto curve = [&](WheelFrictionCurve c, float extremumSlip, float asymptoteSlip, float asymptoteValue) {
            c.extremumSlip = extremumSlip;
            c.asymptoteSlip = asymptoteSlip;
            c.asymptoteValue = asymptoteValue;
            c.stiffness = tuning.stiffMin;
            return c;
        };
        wc->SetForwardFriction(curve(wc->forwardFriction(), 0.4f, 0.8f, 0.5f));
        wc->SetSidewaysFriction(curve(wc->sidewaysFriction(), 0.2f, 0.5f, 0.75f));
        control->wheels[i] = wc;
    }
    control->limitSpeed = tuning.limitNormalSpeed;
    return control;
}

}  // namespace BikeRig
