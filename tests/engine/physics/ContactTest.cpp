/*
 * Moves simple bodies into grounds, triggers and each other, and then reads what the ContactLog
 * components recorded. Each log sits on the object whose callbacks are under test, so the cases
 * show who is told, in which order and with what data. Logs must be added before the steps that
 * cause the contact.
 */
#include "PhysicsFixture.h"

#include <algorithm>

using namespace Engine;

using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, CollisionEnterStayExitReachBothSides) {
    BoxCollider* ground = Ground();
    auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
    // The box's half height is 0.5, so its underside falls 5 m and lands after about one second at
    // about 9.9 m/s.
    Rigidbody* ball = BodyBox("Ball", {0, 5.5f, 0});
    auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
    Seconds(2);
    ASSERT_EQ(ballLog->enters.size(), 1u);
    // Refers into the log's own vector, so it is read before the body moves again and could add
    // another entry.
    const Collision& hit = ballLog->enters[0];
    EXPECT_EQ(hit.collider, ground);
    // The ground has a collider but no body, so this side is null while the ground's log sees the
    // falling body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject(), ground->gameObject());
    // Met at the speed of a 5 m fall, as it was before the impact step.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 5.0f), 0.5f);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    ASSERT_EQ(groundLog->enters.size(), 1u);
    EXPECT_EQ(groundLog->enters[0].rigidbody, ball);
    // Velocity and normal are told from each receiver's view, so the ground gets both with the
    // opposite sign.
    EXPECT_NEAR(groundLog->enters[0].relativeVelocity.y, -std::sqrt(2.0f * 9.81f * 5.0f), 0.5f);
    EXPECT_NEAR(groundLog->enters[0].GetContact(0).normal.y, -1.0f, 1e-3f);

    // Thrown up at 8 m/s it is still rising after half a second, so the contact ends once and no
    // second landing is logged.
    ball->SetVelocity({0, 8, 0});
    Seconds(0.5f);
    // The box rests for about a second, many steps long, yet a single Stay line is expected for
    // it.
    EXPECT_EQ(ballLog->lines, (Lines{"CollisionEnter Ground", "CollisionStay Ground", "CollisionExit Ground"}));
    EXPECT_EQ(groundLog->lines, (Lines{"CollisionEnter Ball", "CollisionStay Ball", "CollisionExit Ball"}));
}

TEST_F(PhysicsTest, TriggerEnterStayExitAsABodyPassesThrough) {
    BoxCollider* gate = StaticBox("Gate", {5, 0, 0}, {1, 4, 4}, 0, true);
    auto* gateLog = gate->gameObject()->AddComponent<ContactLog>();
    StaticBox("Wall", {5, 0, 5}, {1, 4, 4});  // static: never reports against the trigger
    Rigidbody* runner = BodyBox("Runner", {0, 0, 0});
    runner->SetUseGravity(false);
    auto* runnerLog = runner->gameObject()->AddComponent<ContactLog>();
    // At 10 m/s it meets the gate after about 0.4 s and leaves after about 0.6 s, well inside the
    // time run.
    runner->SetVelocity({10, 0, 0});  // through the trigger, which pushes nothing
    Seconds(1.5f);
    EXPECT_EQ(gateLog->lines, (Lines{"TriggerEnter Runner", "TriggerStay Runner", "TriggerExit Runner"}));
    EXPECT_EQ(runnerLog->lines, (Lines{"TriggerEnter Gate", "TriggerStay Gate", "TriggerExit Gate"}));
    EXPECT_NEAR(runner->velocity().x, 10.0f, 1e-3f);
}

TEST_F(PhysicsTest, TriggerOnAKinematicBodyReportsToTheBodysObject) {
    Ground();
    StaticBox("Zone", {0, 1, 0}, {2, 2, 2}, 0, true);
    auto* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({-6, 1, 0});
    auto* rb = holder->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* child = GameObject::Create("Sensor");
    child->transform()->SetParent(holder->transform(), false);
    auto* sensor = child->AddComponent<SphereCollider>();
    sensor->SetIsTrigger(true);
    // The trigger sits on the child, the log on the parent that holds the body: the callbacks must
    // arrive there.
    auto* log = holder->AddComponent<ContactLog>();
    for (int i = 1; i <= 60; ++i) {
        // Sixty moves of 0.2 carry the holder from x -6 to 6, right through the zone around the
        // origin.
        rb->MovePosition({-6 + 0.2f * i, 1, 0});
        Steps(1);
    }
    EXPECT_EQ(sensor->attachedRigidbody(), rb);
    EXPECT_EQ(log->lines, (Lines{"TriggerEnter Zone", "TriggerStay Zone", "TriggerExit Zone"}));
}

TEST_F(PhysicsTest, ContactCallbacksSurviveDestroyingTheOtherSide) {
    struct Destroyer : ContactLog {
        void OnCollisionEnter(const Collision& c) override {
            // The base class logs first, while the other object has not yet been destroyed.
            ContactLog::OnCollisionEnter(c);
            Destroy(c.gameObject());
        }
    };
    Ground();
    Rigidbody* a = BodyBox("A", {0, 0.6f, 0});
    a->gameObject()->AddComponent<Destroyer>();
    Rigidbody* b = BodyBox("B", {0, 2, 0});
    b->gameObject()->AddComponent<ContactLog>();
    // A drops 0.1 m and removes the ground, then falls on; B comes down faster from above, hits A
    // and is removed too. Both removals happen inside a callback.
    Seconds(1);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(GameObject::Find("Ground"), nullptr);
    EXPECT_NE(GameObject::Find("A"), nullptr);
}
