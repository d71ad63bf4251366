/*
 * Drives a four-wheeled box car over flat ground and compares its suspension, speed, steering and
 * grip with hand-worked figures. Vehicle builds the body and its wheels from a spec, and CarTest
 * lets the car settle before a test body begins. Tests then set torque, brake or steer on the
 * wheels, run some seconds and read the body's velocity or a wheel's ground hit. Two further tests
 * cover the friction curve alone and how a wheel finds the body it pushes.
 */
#include "PhysicsFixture.h"

#include "engine/math/Mathf.h"

using namespace Engine;

namespace {

struct WheelPlace {
    const char* name;
    Vector3 local;
};

// kCar fills this by position, so reordering the fields would silently change which number goes
// where.
struct VehicleSpec {
    float mass;
    Vector3 bodySize;
    Vector3 centerOfMass;
    float radius, suspension, spring, damper, target, wheelMass;
    RigidbodyConstraints constraints;
};

// A body box with wheels mounted on child objects.
Rigidbody* Vehicle(const VehicleSpec& spec, const std::vector<WheelPlace>& places, Vector3 pos,
                   std::vector<WheelCollider*>& wheels) {
    auto* g = GameObject::Create("Vehicle");
    g->transform()->SetPosition(pos);
    g->AddComponent<BoxCollider>()->SetSize(spec.bodySize);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(spec.mass);
    rb->SetCenterOfMass(spec.centerOfMass);
    rb->SetConstraints(spec.constraints);
    for (const WheelPlace& p : places) {
        auto* w = GameObject::Create(p.name);
        w->transform()->SetParent(g->transform(), false);
        w->transform()->SetLocalPosition(p.local);
        auto* wc = w->AddComponent<WheelCollider>();
        wc->SetRadius(spec.radius);
        wc->SetSuspensionDistance(spec.suspension);
        wc->SetSuspensionSpring({spec.spring, spec.damper, spec.target});
        wc->SetMass(spec.wheelMass);
        // Appended in the order of places, so a wheel's index matches its place. The list is not
        // cleared here; the caller does that.
        wheels.push_back(wc);
    }
    return rb;
}

// Distance from the mount to the wheel's centre. It is 0 with the wheel centre at the mount and
// grows as the wheel drops.
float Extension(const WheelCollider* w) {
    Vector3 pos;
    Quaternion rot;
    w->GetWorldPose(pos, rot);
    return (w->transform()->position() - pos).magnitude();
}

// Signed speeds along the body's own axes: negative means backwards here and to the left in
// SideSpeed.
float ForwardSpeed(const Rigidbody* rb) { return Vector3::Dot(rb->velocity(), rb->transform()->forward()); }
float SideSpeed(const Rigidbody* rb) { return Vector3::Dot(rb->velocity(), rb->transform()->right()); }

const VehicleSpec kCar{1200, {1.6f, 0.5f, 3.6f}, {0, -0.5f, 0}, 0.35f, 0.3f, 35000, 4500, 0.5f, 20,
                       RigidbodyConstraints::None};
// The order matters: tests steer wheels 0 and 1 and drive 2 and 3.
const std::vector<WheelPlace> kCarWheels{{"FL", {-0.8f, -0.3f, 1.3f}},
                                         {"FR", {0.8f, -0.3f, 1.3f}},
                                         {"RL", {-0.8f, -0.3f, -1.3f}},
                                         {"RR", {0.8f, -0.3f, -1.3f}}};

}  // namespace

class CarTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Ground({400, 1, 400});
        // A test may set up again for its next case: the wheels of the last car are gone.
        wheels.clear();
        // Starts 0.4 m above the resting height of 0.8, and the three seconds that follow let the
        // springs settle.
        car = Vehicle(kCar, kCarWheels, {0, 1.2f, 0}, wheels);
        Seconds(3);
    }
    // The torque goes to each rear wheel, so the car gets twice the value.
    void Motor(float torque) {
        wheels[2]->SetMotorTorque(torque);
        wheels[3]->SetMotorTorque(torque);
    }
    Rigidbody* car = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(CarTest, RestsOnItsSuspensionAtTheTargetPosition) {
    for (WheelCollider* w : wheels) {
        SCOPED_TRACE(w->name());
        ASSERT_TRUE(w->isGrounded());
        // The car rests at the target itself, half of the 0.3 m travel. It does not sag further by
        // load over spring rate, which would be 2943 / 35000, or 0.084 m.
        EXPECT_NEAR(Extension(w), (1.0f - 0.5f) * 0.3f, 0.01f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 1200 * 9.81f / 4 * 0.05f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_EQ(hit.collider, GameObject::Find("Ground")->GetComponent<BoxCollider>());
        // The centre of mass lies midway between the wheels, so each carries a quarter of 1200 kg;
        // the wheel's own 20 kg is not counted.
        EXPECT_NEAR(w->sprungMass(), 300.0f, 1e-3f);
    }
    // Wheel radius, plus suspension extension, plus the mount's depth below the body's origin: 0.8
    // m.
    EXPECT_NEAR(car->position().y, 0.35f + 0.15f + 0.3f, 0.01f);
    EXPECT_LT(car->velocity().magnitude(), 0.01f);
}

TEST_F(CarTest, AcceleratesWithMotorTorqueAndStopsWithBrakes) {
    Motor(500);
    Seconds(3);
    // 2 × 500 N·m at 0.35 m gives about 2.4 m/s² for 1200 kg.
    EXPECT_NEAR(ForwardSpeed(car), 2.4f * 3, 1.0f);
    EXPECT_GT(car->position().z, 7.0f);
    // A front wheel is read because it is not driven and so rolls at the car's speed: 7.2 m/s
    // gives about 196 rpm.
    EXPECT_NEAR(wheels[0]->rpm(), ForwardSpeed(car) / 0.35f * 60 / (2 * Mathf::PI), 5.0f);
    EXPECT_NEAR(std::fabs(SideSpeed(car)), 0.0f, 0.05f);

    Motor(0);
    for (WheelCollider* w : wheels) w->SetBrakeTorque(2000);
    Seconds(2.5f);
    EXPECT_LT(car->velocity().magnitude(), 0.05f);
    const float z = car->position().z;
    Seconds(1);
    EXPECT_NEAR(car->position().z, z, 0.01f);  // held, no creeping
    EXPECT_EQ(wheels[2]->rpm(), 0.0f);
}

TEST_F(CarTest, SteeringTurnsTheCarTheWayTheWheelsPoint) {
    Motor(400);
    Seconds(2);
    wheels[0]->SetSteerAngle(15);
    wheels[1]->SetSteerAngle(15);
    Seconds(2);
    const float yaw = car->transform()->eulerAngles().y;
    // Angles run from 0 to 360, so a left turn of 30 degrees would read 330 and fail the upper
    // bound.
    EXPECT_GT(yaw, 20.0f);
    EXPECT_LT(yaw, 180.0f);
    EXPECT_GT(car->position().x, 0.5f);  // positive steer is to the right
    Quaternion rot;
    Vector3 pos;
    wheels[0]->GetWorldPose(pos, rot);
    // The axle turns with the steer; the spin about it does not move it.
    EXPECT_NEAR(Vector3::Angle(rot * Vector3::right(), car->transform()->right()), 15.0f, 0.5f);
}

TEST_F(CarTest, GripsBelowTheFrictionExtremumAndSlidesPastIt) {
    struct Case {
        float sideways;
        bool slides;
    };
    for (const Case c : {Case{1.0f, false}, Case{8.0f, true}}) {
        SCOPED_TRACE(c.sideways);
        // Both cases share one car, so its pose, spin and velocity are set anew, at the resting
        // height to keep the wheels on the ground.
        car->transform()->SetPositionAndRotation({0, 0.8f, 0}, Quaternion::identity());
        car->SetAngularVelocity(Vector3::zero());
        car->SetVelocity({c.sideways, 0, 10});
        for (WheelCollider* w : wheels) w->SetBrakeTorque(0);
        // The ground hit is read after a step so that its slip reflects the velocity just set.
        Steps(1);
        WheelHit hit;
        ASSERT_TRUE(wheels[2]->GetGroundHit(hit));
        EXPECT_EQ(std::fabs(hit.sidewaysSlip) > wheels[2]->sidewaysFriction().extremumSlip, c.slides);
        Seconds(0.3f);
        if (c.slides) {
            // Sliding on the asymptote grip of 0.75: about 7.4 m/s² of sideways deceleration.
            EXPECT_NEAR(SideSpeed(car), 8.0f - 7.4f * 0.32f, 1.0f);
        } else {
            EXPECT_NEAR(SideSpeed(car), 0.0f, 0.2f);
        }
    }
}

TEST_F(CarTest, TheGearingMultipliesTheMotorsTorque) {
    // 500 N·m through a ratio of 2 drives as 1000 N·m does.
    for (WheelCollider* w : wheels) w->SetDriveRatio(2);
    Motor(500);
    Seconds(2);
    // Twice the 2.4 m/s² of the plain 500 N·m drive, for two seconds: 9.6 m/s.
    EXPECT_NEAR(ForwardSpeed(car), 2 * 2.4f * 2, 1.0f);
    EXPECT_EQ(wheels[2]->driveRatio(), 2.0f);
}

TEST_F(CarTest, MoreTorqueThanGripSpinsTheWheelUnlessTheDriveHoldsToTheGrip) {
    // 6000 N·m on each rear wheel, far more than their share of 1200 kg can take on the ground.
    struct Case {
        bool tractionControl;
        bool spins;
    };
    // Indexed by tractionControl: 0 holds the speed without it, 1 with it.
    float speed[2] = {0, 0};
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.tractionControl);
        // Resets the engine and builds a new car, so the second case does not inherit speed or
        // spin. Pointers to the earlier car must not be used after this.
        SetUp();
        for (WheelCollider* w : wheels) w->SetTractionControl(c.tractionControl);
        // At 0.35 m this is about 17100 N at each tread, against some 2900 N of load at rest.
        Motor(6000);
        Seconds(1);
        // Turns rpm into the tread's speed: 100 rpm is 10.5 rad/s, or 3.7 m/s. Rolling without
        // slip, it would equal the car's speed.
        const float surface = wheels[2]->rpm() * 2 * Mathf::PI / 60 * 0.35f;
        speed[c.tractionControl] = ForwardSpeed(car);
        EXPECT_EQ(surface > ForwardSpeed(car) * 1.5f, c.spins) << surface << " m/s at " << ForwardSpeed(car);
    }
    // Held to its best grip the car pulls much harder than on wheels spinning at the asymptote's grip.
    EXPECT_GT(speed[1], speed[0] * 1.5f);
}

TEST(WheelFrictionCurveTest, RisesToTheExtremumThenFallsToTheAsymptote) {
    const WheelFrictionCurve c{0.2f, 1.0f, 0.5f, 0.75f, 2.0f};
    EXPECT_EQ(c.Evaluate(0.0f), 0.0f);
    // The peak of 1.0 is scaled by the stiffness of 2. A negative slip gives the same positive
    // value, so the curve carries no direction.
    EXPECT_NEAR(c.Evaluate(0.2f), 2.0f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(-0.2f), 2.0f, 1e-5f);
    EXPECT_LT(c.Evaluate(0.1f), c.Evaluate(0.2f));
    EXPECT_GT(c.Evaluate(0.1f), 0.0f);
    EXPECT_GT(c.Evaluate(0.3f), c.Evaluate(0.4f));
    EXPECT_NEAR(c.Evaluate(0.5f), 1.5f, 1e-5f);
    // Past the asymptote slip the value stays flat at 0.75 × 2.
    EXPECT_NEAR(c.Evaluate(3.0f), 1.5f, 1e-5f);
}

// The body a wheel pushes is kept between steps; moving the wheel, adding a body nearer up its tree
// or destroying one must each be seen at once.
TEST_F(PhysicsTest, AWheelFindsItsBodyAgainWhenTheTreeOrTheBodiesChange) {
    auto* a = GameObject::Create("A");
    auto* rbA = a->AddComponent<Rigidbody>();
    auto* b = GameObject::Create("B");
    auto* rbB = b->AddComponent<Rigidbody>();
    auto* mount = GameObject::Create("Mount");
    mount->transform()->SetParent(a->transform(), false);
    auto* w = GameObject::Create("Wheel");
    w->transform()->SetParent(mount->transform(), false);
    auto* wheel = w->AddComponent<WheelCollider>();
    // The mount has no body, so the search goes on up to A.
    EXPECT_EQ(wheel->ParentBody(), rbA);
    mount->transform()->SetParent(b->transform());
    EXPECT_EQ(wheel->ParentBody(), rbB);
    auto* rbMount = mount->AddComponent<Rigidbody>();
    EXPECT_EQ(wheel->ParentBody(), rbMount);
    DestroyImmediate(rbMount);
    EXPECT_EQ(wheel->ParentBody(), rbB);
    DestroyImmediate(rbB);
    // The body on A still exists, but the mount now hangs under B, so nothing is found up the
    // tree.
    EXPECT_EQ(wheel->ParentBody(), nullptr);
    Runtime::RunFrames(3);  // a step with the wheel on no body
}
