// The race's bike on the wheel model: drivable with the race's own numbers.
#include "BikeRig.h"
#include "PhysicsFixture.h"

#include <cstring>

using namespace Engine;

namespace {

// Maps 0..360 to -180..180, so a lean of 350 reads as -10 and can be compared with a value near
// zero.
float Signed(float angle) { return angle > 180 ? angle - 360 : angle; }

}  // namespace

// Each test begins with a bike that has settled on a wide flat ground, facing +z. The angle
// helpers are signed, so small tilts to either side stay near zero.
class BikeRigTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Ground({6000, 1, 6000});
        // Starts 0.18 m above its rest height of 0.62; the two seconds below let the suspension
        // settle before a test measures anything.
        bike = BikeRig::Spawn("Bike", {0, 0.8f, 0});
        Seconds(2);
    }
    float yaw() const { return Signed(bike->transform()->eulerAngles().y); }
    float pitch() const { return Signed(bike->transform()->eulerAngles().x); }
    float roll() const { return Signed(bike->transform()->eulerAngles().z); }
    // Full throttle until the speed limit holds.
    void RideToTheLimit() {
        bike->input.throttle = 1;
        // Gives up after 90 simulated seconds at 50 steps each, without failing, so the checks of
        // the calling test must notice a bike that is too slow.
        for (int i = 0; i < 90 * 50 && bike->speed < bike->limitSpeed - 3; ++i) Steps(1);
        Seconds(1);
    }
    BikeRig::Control* bike = nullptr;
};

TEST_F(BikeRigTest, StandsOnBothWheelsAtRest) {
    EXPECT_TRUE(bike->grounded);
    EXPECT_LT(bike->speed, 0.1f);
    EXPECT_NEAR(pitch(), 0.0f, 3.0f);
    EXPECT_NEAR(roll(), 0.0f, 0.1f);
}

TEST_F(BikeRigTest, AcceleratesToTheSpeedLimitAndHoldsIt) {
    bike->input.throttle = 1;
    float top = 0, last = 0;
    int slower = 0;
    for (int i = 0; i < 70 * 50; ++i) {
        Steps(1);
        top = std::max(top, bike->speed);
        // Counts steps that lose more than 0.5 km/h. Speeds from 160 up are left out, since near
        // the limit the drive is cut and drag is added on purpose.
        if (bike->speed < last - 0.5f && bike->speed < 160) ++slower;
        last = bike->speed;
        ASSERT_TRUE(bike->grounded) << "at " << bike->speed << " km/h";
    }
    EXPECT_EQ(slower, 0);  // no stumble on the way up
    EXPECT_NEAR(bike->speed, 170.0f, 4.0f);
    EXPECT_LT(top, 175.0f);
    EXPECT_NEAR(bike->transform()->position().x, 0.0f, 0.5f);  // straight on
    EXPECT_NEAR(pitch(), 0.0f, 4.0f);
    EXPECT_NEAR(roll(), 0.0f, 0.1f);
}

TEST_F(BikeRigTest, BoostRaisesTheLimit) {
    RideToTheLimit();
    bike->input.boost = true;
    // The limit is now 200, but the bike needs time to climb there from about 170.
    Seconds(30);
    EXPECT_GT(bike->speed, 190.0f);
    EXPECT_LT(bike->speed, 205.0f);
}

TEST_F(BikeRigTest, SteersTheWayTheInputPointsAndDriftsTighter) {
    struct Case {
        float steer;
        bool drift;
    };
    float turned[3] = {};
    int n = 0;
    for (const Case c : {Case{1, false}, Case{-1, false}, Case{1, true}}) {
        SCOPED_TRACE(n);
        // Every case needs a fresh bike. Tearing down first keeps the calls paired with those the
        // test framework makes around the whole test.
        TearDown();
        SetUp();
        RideToTheLimit();
        bike->input.steer = c.steer;
        bike->input.drift = c.drift;
        float least = 1e9f;
        for (int i = 0; i < 2 * 50; ++i) {
            Steps(1);
            least = std::min(least, bike->speed);
            ASSERT_TRUE(bike->grounded);
            ASSERT_NEAR(roll(), 0.0f, 1.0f);
            ASSERT_NEAR(pitch(), 0.0f, 6.0f);
        }
        turned[n++] = yaw();
        // A drift may drop further because its drive is cut above 137.7 km/h, 0.81 of the limit.
        EXPECT_GT(least, c.drift ? 100.0f : 150.0f);
        // Sliding outward through the turn.
        EXPECT_LT(bike->sideSpeed() * c.steer, -5.0f);
    }
    EXPECT_GT(turned[0], 25.0f);
    EXPECT_LT(turned[0], 90.0f);
    // Left and right must mirror each other, which would fail if one wheel or axis were treated
    // differently.
    EXPECT_NEAR(turned[1], -turned[0], 1.0f);
    EXPECT_GT(turned[2], turned[0] * 1.5f);
}

TEST_F(BikeRigTest, SteersSharplyAtLowSpeed) {
    bike->input.throttle = 0.5f;
    Seconds(4);
    ASSERT_GT(bike->speed, 10.0f);
    bike->input.steer = 1;
    float turned = 0;
    for (int i = 0; i < 3 * 50; ++i) {
        const float before = yaw();
        Steps(1);
        // Yaw jumps from 180 to -180, so the turn is summed in small steps: from 170 to -170 adds
        // 20, not -340. Only this way can the total pass 180.
        turned += Mathf::DeltaAngle(before, yaw());
    }
    EXPECT_GT(turned, 180.0f);
    EXPECT_TRUE(bike->grounded);
}

TEST_F(BikeRigTest, BrakesToAStandstillThenReversesSlowly) {
    RideToTheLimit();
    bike->input.throttle = -1;
    float z = 0;
    int i = 0;
    // Ends on the step where braking turns into reversing; z then holds the place of the stop,
    // which the later distance is measured from.
    for (; i < 30 * 50 && !bike->backward; ++i) {
        Steps(1);
        ASSERT_TRUE(bike->grounded);
        z = bike->transform()->position().z;
    }
    ASSERT_TRUE(bike->backward);
    EXPECT_LT(i, 15 * 50);
    Seconds(10);
    EXPECT_LT(bike->transform()->position().z, z - 5);
    EXPECT_LT(bike->forwardSpeed(), -5.0f);
    // The reverse limit is 15 km/h; one more is allowed for overshoot.
    EXPECT_GT(bike->forwardSpeed(), -16.0f);
    bike->input.throttle = 0;
    // The flag changes in Update, so some time must pass after the throttle is released.
    Seconds(0.1f);
    EXPECT_FALSE(bike->backward);
}

TEST_F(BikeRigTest, LandsUprightFromATiltedDrop) {
    bike->body->SetPosition({0, 2.5f, 0});
    // Pitched, turned and rolled at once, and heading 30 degrees away from its velocity, so both
    // the roll cancelling and the turn towards the flight path have work to do.
    bike->body->SetRotation(Quaternion::Euler(-20, 30, 50));
    bike->body->SetVelocity({0, 0, 3});
    Seconds(3);
    EXPECT_TRUE(bike->grounded);
    EXPECT_NEAR(roll(), 0.0f, 0.5f);
    EXPECT_NEAR(pitch(), 0.0f, 3.0f);
    bike->input.throttle = 1;
    Seconds(5);
    EXPECT_GT(bike->speed, 20.0f);
    EXPECT_TRUE(bike->grounded);
}

TEST_F(BikeRigTest, ClimbsARampAndFliesOffItsTop) {
    // A 12 degree ramp 40 m ahead, 30 m long.
    auto* ramp = StaticBox("Ramp", {0, 0, 0}, {20, 1, 30});
    // Half the rise of 6.24 m, less half the box's thickness, puts the low end near the ground.
    // The negative pitch lifts the far end, and the ramp spans about z 40.3 to 69.7.
    ramp->transform()->SetPositionAndRotation({0, 30 * std::sin(12 * Mathf::Deg2Rad) / 2 - 0.5f, 55},
                                              Quaternion::Euler(-12, 0, 0));
    bike->body->SetVelocity({0, 0, 25});
    bike->input.throttle = 1;
    float highest = 0;
    bool flew = false;
    for (int i = 0; i < 40 * 50; ++i) {
        Steps(1);
        highest = std::max(highest, bike->transform()->position().y);
        // Only air time past the ramp's end counts, so a hop on the way up does not pass as the
        // flight.
        if (!bike->grounded && bike->transform()->position().z > 70) flew = true;
        ASSERT_NEAR(roll(), 0.0f, 1.0f);
        if (bike->transform()->position().z > 120) break;
    }
    EXPECT_GT(highest, 30 * std::sin(12 * Mathf::Deg2Rad));
    EXPECT_TRUE(flew);
    Seconds(2);
    EXPECT_TRUE(bike->grounded);
    EXPECT_NEAR(pitch(), 0.0f, 4.0f);
}

// Fixed inputs give the same bike to the last bit.
TEST_F(BikeRigTest, TwoRunsWithTheSameInputsEndInTheSameState) {
    struct State {
        Vector3 position, velocity, angular;
        Quaternion rotation;
    };
    auto run = [&] {
        TearDown();
        SetUp();
        BikeRig::Control* other = BikeRig::Spawn("Other", {3, 0.8f, 5});
        for (int i = 0; i < 12 * 50; ++i) {
            // Time comes from the step index, not from a clock, so both runs see identical inputs.
            const float t = i * 0.02f;
            bike->input.throttle = t < 9 ? 1.0f : -1.0f;
            bike->input.steer = std::sin(t);
            bike->input.drift = t > 4 && t < 6;
            other->input.throttle = 1;
            other->input.steer = -0.3f;
            Steps(1);
        }
        return State{bike->body->position(), bike->body->velocity(), bike->body->angularVelocity(),
                     bike->body->rotation()};
    };
    const State a = run();
    const State b = run();
    // Comparing bytes is stricter than comparing values: even 0 and -0 differ.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(State)), 0);
    // Two bikes that never moved would match as well, so the run must have gone somewhere.
    EXPECT_GT(a.position.magnitude(), 15.0f);
}
