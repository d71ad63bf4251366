/*
 * Checks how a body and its object's transform follow each other, and how gravity, forces,
 * constraints and interpolation move them. The tests build a scene with the fixture's helpers, run
 * a known number of 0.02 s steps and compare against values worked out by hand. Many switch
 * gravity off so that one effect can be read alone. Some calls act at once and others wait for the
 * next step, so where a check stands relative to Steps is part of what it tests.
 */
#include "PhysicsFixture.h"

using namespace Engine;

TEST_F(PhysicsTest, FallingBoxLandsAndRestsOnTheGround) {
    Ground();
    Rigidbody* box = BodyBox("Box", {0, 5, 0});
    Steps(1);
    EXPECT_LT(box->transform()->position().y, 5.0f);  // the transform follows the body
    // Falling the 4.5 m to contact takes about 0.96 s, which leaves some two seconds to settle.
    // The centre then rests half the box's height above the ground.
    Seconds(3);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
    EXPECT_LT(box->velocity().magnitude(), 0.05f);
    EXPECT_LT(Quaternion::Angle(box->transform()->rotation(), Quaternion::identity()), 1.0f);
}

struct RestCase {
    const char* name;
    // Height of the object's own origin, which for Parent is not the centre of its collider.
    float expectedY;
};

// Each shape, and a box on a child offset below its body, comes to rest on its lowest point.
TEST_F(PhysicsTest, ShapesRestAtTheirHalfHeight) {
    Ground();
    auto make = [](const char* name, float x) {
        auto* g = GameObject::Create(name);
        g->transform()->SetPosition({x, 4, 0});
        return g;
    };
    make("Sphere", 0)->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* capsule = make("Capsule", 3)->AddComponent<CapsuleCollider>();
    // The height includes the rounded ends, so the standing capsule's centre rests at 1.5; the
    // radius does not add to it.
    capsule->SetHeight(3.0f);
    capsule->SetRadius(0.4f);
    auto* scaled = make("Scaled", 6);
    // The scale doubles the unit box, so its half height becomes 1.
    scaled->transform()->SetLocalScale({2, 2, 2});
    scaled->AddComponent<BoxCollider>();
    auto* parent = make("Parent", 9);
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    // The child's box reaches from 0.5 to 1.5 below the parent, so the parent's origin comes to
    // rest at 1.5.
    child->transform()->SetLocalPosition({0, -1, 0});
    child->AddComponent<BoxCollider>();
    std::vector<Rigidbody*> bodies;
    for (const char* n : {"Sphere", "Capsule", "Scaled", "Parent"}) {
        // Bodies are added after the colliders, and in the order of the names, so bodies[3] is
        // Parent's. That object has no collider of its own and has to take up its child's.
        auto* rb = GameObject::Find(n)->AddComponent<Rigidbody>();
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation);  // keep the capsule standing
        bodies.push_back(rb);
    }
    Seconds(3);
    const RestCase cases[] = {{"Sphere", 0.5f}, {"Capsule", 1.5f}, {"Scaled", 1.0f}, {"Parent", 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(GameObject::Find(c.name)->transform()->position().y, c.expectedY, 0.05f);
    }
    EXPECT_EQ(child->GetComponent<BoxCollider>()->attachedRigidbody(), bodies[3]);
}

TEST_F(PhysicsTest, MoveRotationAndMovePositionTakeEffectAtTheNextStep) {
    Rigidbody* rb = BodyBox("Body", {0, 10, 0});
    rb->SetUseGravity(false);
    Steps(1);
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    rb->MoveRotation(target);
    rb->MovePosition({1, 2, 3});
    // Both moves are still pending here, so the transform shows the old pose until a step runs.
    EXPECT_LT(Quaternion::Angle(rb->transform()->rotation(), Quaternion::identity()), 0.01f);
    EXPECT_NEAR(rb->transform()->position().y, 10.0f, 1e-4f);
    Steps(1);
    EXPECT_LT(Quaternion::Angle(rb->transform()->rotation(), target), 0.1f);
    EXPECT_LT(Quaternion::Angle(rb->rotation(), target), 0.1f);
    EXPECT_LT((rb->transform()->position() - Vector3(1, 2, 3)).magnitude(), 1e-3f);
}

TEST_F(PhysicsTest, CancelledMovesLeaveABodyWhereItWasPlaced) {
    Rigidbody* rb = BodyBox("Body", {0, 10, 0});
    rb->SetUseGravity(false);
    Steps(1);
    rb->MoveRotation(Quaternion::Euler(0, 0, 180));
    rb->MovePosition({5, 5, 5});
    rb->SetPosition({1, 10, 0});
    rb->SetRotation(Quaternion::Euler(0, 45, 0));
    // Drops the two pending moves but keeps the pose set directly after them. Were a move still
    // pending, the next step would carry the body to x = 5 or turn it to the other rotation.
    rb->CancelMoves();
    Steps(2);
    EXPECT_LT(Quaternion::Angle(rb->rotation(), Quaternion::Euler(0, 45, 0)), 0.1f);
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, TransformMovedByGameCodeTeleportsTheBody) {
    Rigidbody* rb = BodyBox("Body", {0, 10, 0});
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    rb->transform()->SetPosition({50, 0, 0});
    Steps(1);
    // The step starts from the new place and keeps the velocity: 50 + 1 m/s × 0.02 s.
    EXPECT_NEAR(rb->position().x, 50.02f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityAndPushesDynamicBodies) {
    auto* pusher = BodyBox("Pusher", {0, 0.5f, 0}, 1.0f, {1, 1, 1});
    pusher->SetIsKinematic(true);
    Ground();
    Rigidbody* ball = BodyBox("Ball", {2.0f, 0.5f, 0}, 1.0f);
    Steps(10);
    EXPECT_NEAR(pusher->position().y, 0.5f, 1e-4f);
    for (int i = 1; i <= 30; ++i) {
        // Moves 0.1 m per step, or 5 m/s. The two unit boxes meet when the pusher's centre reaches
        // x = 1, at i = 10. At the end its front face is at 3.5, so the other box's centre must
        // have been pushed to about 4 or beyond.
        pusher->MovePosition({0.1f * i, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 3.0f, 1e-3f);
    EXPECT_GT(ball->transform()->position().x, 3.4f);
}

TEST_F(PhysicsTest, FrozenAxesStayStill) {
    Rigidbody* rb = BodyBox("Body", {0, 10, 0});
    // Gravity stays on, so the frozen Y position is what holds the body at 10.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationZ);
    rb->AddTorque({50, 50, 50}, ForceMode::Impulse);
    rb->SetAngularVelocity({3, 3, 3});
    Seconds(1);
    const Vector3 e = rb->transform()->eulerAngles();
    EXPECT_NEAR(rb->transform()->position().y, 10.0f, 1e-3f);
    // Euler angles may read just under 360 for a tiny negative turn. The wrap brings them around
    // zero: 359.95 becomes 539.95, then 179.95, then -0.05.
    EXPECT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 0.1f);
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 0.1f);
    EXPECT_GT(std::fabs(rb->angularVelocity().y), 1.0f);
    EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, ForcesAndDragFollowTheirModes) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* a = BodyBox("A", {0, 0, 0}, 2.0f);
    Rigidbody* b = BodyBox("B", {10, 0, 0}, 2.0f);
    a->AddForce({1, 0, 0}, ForceMode::Impulse);         // +0.5 m/s at once
    b->AddForce({1, 0, 0}, ForceMode::VelocityChange);  // +1 m/s at once, whatever the mass
    // Read without a step in between, since these two modes change the velocity immediately.
    EXPECT_NEAR(a->velocity().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b->velocity().x, 1.0f, 1e-5f);
    a->AddForce({100, 0, 0});  // one step: 100 N / 2 kg × 0.02 s
    Steps(1);
    // The 0.5 m/s from the impulse plus 1 m/s from the force.
    EXPECT_NEAR(a->velocity().x, 1.5f, 1e-4f);
    b->SetDrag(10.0f);
    Steps(1);
    // A drag of 10 over 0.02 s takes off roughly a fifth, leaving about 0.8 m/s.
    EXPECT_LT(b->velocity().x, 0.9f);
    // A push off the centre also turns the body.
    a->AddForceAtPosition({0, 0, 10}, a->worldCenterOfMass() + Vector3(0.5f, 0, 0), ForceMode::Impulse);
    EXPECT_GT(a->angularVelocity().magnitude(), 0.1f);
}

TEST_F(PhysicsTest, CentreOfMassMovesTheBodyFrameNotTheObject) {
    Rigidbody* rb = BodyBox("Body", {0, 10, 0});
    rb->SetUseGravity(false);
    rb->SetCenterOfMass({0, -1, 0});
    EXPECT_EQ(rb->centerOfMass(), Vector3(0, -1, 0));
    EXPECT_LT((rb->worldCenterOfMass() - Vector3(0, 9, 0)).magnitude(), 1e-4f);
    // Spinning about the new centre swings the object around it.
    rb->SetAngularVelocity({0, 0, 1});
    // Ten steps at 1 rad/s turn the body 0.2 rad, which carries the object about 0.2 m sideways on
    // its 1 m arm.
    Steps(10);
    const Vector3 p = rb->transform()->position();
    EXPECT_GT(std::fabs(p.x), 0.05f);
    EXPECT_NEAR((p - Vector3(0, 9, 0)).magnitude(), 1.0f, 0.01f);
}

// Frames of 1/60 s fall between steps of 0.02 s: an interpolating body's transform shows where it
// is between its last two steps, an extrapolating one where it will be; the physics is the same.
TEST_F(PhysicsTest, InterpolationShowsTheBodyBetweenStepsWithoutChangingThePhysics) {
    Rigidbody* plain = BodyBox("Plain", {0, 0, 0});
    Rigidbody* smooth = BodyBox("Smooth", {0, 0, 5});
    Rigidbody* ahead = BodyBox("Ahead", {0, 0, 10});
    smooth->SetInterpolation(RigidbodyInterpolation::Interpolate);
    ahead->SetInterpolation(RigidbodyInterpolation::Extrapolate);
    for (Rigidbody* rb : {plain, smooth, ahead}) {
        rb->SetUseGravity(false);
        rb->SetVelocity({10, 0, 0});
    }
    Steps(1);
    int between = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Runtime::RunFrame();
        SCOPED_TRACE(frame);
        const float x = plain->position().x;
        // Exact equality is meant: the bodies differ just in z and in what their transforms show,
        // so their simulated x must match to the bit.
        ASSERT_EQ(smooth->position().x, x);
        ASSERT_EQ(ahead->position().x, x);
        EXPECT_EQ(plain->transform()->position().x, x);
        // Time since the last step. At 0.005 s late and 10 m/s, the interpolated transform trails
        // the body by 0.15 m and the extrapolated one leads it by 0.05 m.
        const float late = Time::time() - Time::fixedTime();
        EXPECT_NEAR(smooth->transform()->position().x, x - 10 * (0.02f - late), 1e-3f);
        EXPECT_NEAR(ahead->transform()->position().x, x + 10 * late, 1e-3f);
        // Counts frames that fall off a step, because on a step the extrapolated and plain
        // positions coincide and would prove little.
        if (late > 1e-4f) ++between;
    }
    EXPECT_GT(between, 10);
    // Placing the transform between steps is a move to exactly there.
    smooth->transform()->SetPosition({100, 0, 5});
    Runtime::RunFrames(2);
    EXPECT_NEAR(smooth->position().x, 100, 0.45f);  // two steps at most
    // The body kept its velocity through the move, and two frames of 1/60 s hold at least one
    // step.
    EXPECT_GT(smooth->position().x, 100);
}
