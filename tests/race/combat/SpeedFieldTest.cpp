/*
 * Checks the speed-changing track fields by handing a bike's body collider straight to their
 * trigger handlers, so no test depends on two shapes overlapping in the physics world. SetUp
 * builds a player bike and a rival; the tests then call enter, stay and exit in the order a ride
 * would, and read the result from the bike's control or from the events the fixture gathers.
 * Speeds are in km/h on the control and in m/s on the rigid body, and the helpers keep the two in
 * step.
 */
#include "CombatFixture.h"

#include "race/combat/SpeedFields.h"
#include "race/game/RaceManager.h"
#include "race/track/RaceLine.h"

using namespace CombatTest;
using Engine::Vector3;
using GameClient::EventEnum;

namespace {

class SpeedFieldTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        player = MakeBike("player", true);
        rival = MakeBike("rival", false, {5, 0, 0});
        // Without gravity the body gains no falling speed, which Stay would otherwise count, since
        // it takes the magnitude of the whole velocity.
        for (Bike* b : {&player, &rival}) b->control->Rigidbody->SetUseGravity(false);
        Engine::Runtime::RunFrame();
    }
    static Engine::Collider* BodyCollider(const Bike& b) {
        return b.go->transform()->Find("MainCollider")->gameObject()->GetComponent<Engine::Collider>();
    }
    // Moving at `kmh` along +z, as the control reads it.
    static void Drive(const Bike& b, float kmh) {
        // Both places must be set: the body holds m/s (100 km/h is about 27.8) and the control
        // keeps its own km/h figure.
        b.control->Rigidbody->SetVelocity({0, 0, kmh / 3.6f});
        b.control->SetSpeed(kmh);
    }
    // One physics step inside the field, the speed read again afterwards as the control does.
    static void Stay(Game::DecelerateField* f, const Bike& b) {
        f->OnTriggerStay(BodyCollider(b));
        // No frame runs here, so the control would go on showing the speed from before the braking
        // if it weren't copied back.
        b.control->SetSpeed(b.control->Rigidbody->velocity().magnitude() * 3.6f);
    }
    Bike player, rival;
};

TEST_F(SpeedFieldTest, AnAccelerationFieldBoostsFreeUntilThreeSecondsAfterLeaving) {
    auto* field = Engine::GameObject::Create("af")->AddComponent<Game::AccelerateField>();
    field->OnTriggerEnter(BodyCollider(rival));
    EXPECT_TRUE(rival.control->Boosting());
    EXPECT_TRUE(rival.control->BosstingWithoutEnergy());
    field->OnTriggerExit(BodyCollider(rival));
    EXPECT_TRUE(Sent(EventEnum::Game_PassAccelerateField).empty());  // only the player's exit counts
    Seconds(2.5f);
    EXPECT_TRUE(rival.control->Boosting());
    field->OnTriggerEnter(BodyCollider(rival));  // a second field stops the run-out
    // By now 3.5 s have passed since the first exit. A run-out that the second entry had not
    // stopped would have ended the boost.
    Seconds(1);
    EXPECT_TRUE(rival.control->Boosting());
    field->OnTriggerExit(BodyCollider(rival));
    Seconds(3.2f);
    EXPECT_FALSE(rival.control->Boosting());
}

TEST_F(SpeedFieldTest, AReversingPlayerGetsNoBoostButItsExitIsReported) {
    auto* field = Engine::GameObject::Create("af")->AddComponent<Game::AccelerateField>();
    player.control->Backward = true;
    field->OnTriggerEnter(BodyCollider(player));
    EXPECT_FALSE(player.control->Boosting());
    field->OnTriggerExit(BodyCollider(player));
    const auto sent = Sent(EventEnum::Game_PassAccelerateField);
    ASSERT_EQ(sent.size(), 1u);
    // The cast throws unless the event's first argument was stored as exactly an int.
    EXPECT_EQ(std::any_cast<int>(sent[0][0]), 1);
}

TEST_F(SpeedFieldTest, ADecelerationFieldBrakesToSeventyPercentAndTheLastEntryPicksTheLimit) {
    auto* field = Engine::GameObject::Create("df")->AddComponent<Game::DecelerateField>();
    int boostOffs = 0;
    // Adds one for a "false" notice and nothing for "true". The rival never boosted here, yet
    // entering the field still sends the notice.
    rival.control->OnBoost += Engine::Delegate<bool>([&](bool on) { boostOffs += !on; });
    Drive(rival, 100);
    field->OnTriggerEnter(BodyCollider(rival));
    EXPECT_FLOAT_EQ(field->_speedLimit, 70);
    EXPECT_EQ(boostOffs, 1);
    const float dt = Engine::Time::fixedDeltaTime();
    Stay(field, rival);
    // The step takes 100 * dt from the speed in m/s, and 3.6 turns that into km/h. With a step of
    // 0.02 s, for example, 100 would drop by 7.2 to 92.8.
    EXPECT_NEAR(rival.control->Speed(), 100 - 100 * dt * 3.6f, 0.01f);  // 100 m/s per second at 100 km/h
    for (int i = 0; i < 50; ++i) Stay(field, rival);
    EXPECT_LE(rival.control->Speed(), 70);
    // The lower bound shows that braking stops near the limit and doesn't run on towards zero.
    EXPECT_GT(rival.control->Speed(), 60);

    // A slower bike entering lowers the limit for both.
    Drive(player, 50);
    field->OnTriggerEnter(BodyCollider(player));
    // 70 % of 50. The limit belongs to the field, not to the bike, so the rival is now braked to
    // 35 without entering again.
    EXPECT_FLOAT_EQ(field->_speedLimit, 35);
    for (int i = 0; i < 50; ++i) Stay(field, rival);
    EXPECT_LE(rival.control->Speed(), 35);
}

TEST_F(SpeedFieldTest, AnInvincibleBikeDrivesThroughUntouchedAndKeepsTheLimit) {
    auto* field = Engine::GameObject::Create("df")->AddComponent<Game::DecelerateField>();
    // Set by hand, so that an entry which worked out its own limit would show up as 70.
    field->_speedLimit = 20;
    rival.buff->buffInvincible->Start(5);
    Drive(rival, 100);
    field->OnTriggerEnter(BodyCollider(rival));
    EXPECT_FLOAT_EQ(field->_speedLimit, 20);
    for (int i = 0; i < 10; ++i) Stay(field, rival);
    EXPECT_NEAR(rival.control->Speed(), 100, 0.01f);
}

TEST_F(SpeedFieldTest, OnAReversedTrackEveryAccelerationFieldIsTurnedAround) {
    for (bool reversed : {false, true}) {
        auto* race = Engine::GameObject::Create("RaceManager")->AddComponent<Game::RaceManager>();
        race->raceLine = Engine::GameObject::Create("line")->AddComponent<Game::RaceLine>();
        race->raceLine->IsReverse = reversed;
        auto* root = Engine::GameObject::Create("fields");
        // The root stays inactive until the race line and both fields are in place, so the manager
        // doesn't start on a half-built tree.
        root->SetActive(false);
        auto* manager = root->AddComponent<Game::AccelerateFieldManager>();
        auto* af = Engine::GameObject::Create("af");
        af->transform()->SetParent(root->transform(), false);
        af->AddComponent<Game::AccelerateField>();
        auto* df = Engine::GameObject::Create("df");
        df->transform()->SetParent(root->transform(), false);
        df->AddComponent<Game::DecelerateField>();
        root->SetActive(true);
        Engine::Runtime::RunFrame();
        // The list is filled on the reversed track alone, and the deceleration field is not
        // counted in it.
        EXPECT_EQ(manager->AccelerateFields.size(), reversed ? 1u : 0u);
        EXPECT_NEAR(Vector3::Angle(af->transform()->forward(), Vector3::forward()), reversed ? 180 : 0, 0.1f);
        EXPECT_NEAR(Vector3::Angle(df->transform()->forward(), Vector3::forward()), 0, 0.1f);
        Engine::Destroy(race->gameObject());
        Engine::Destroy(root);
        // Lets the destruction go through before the next pass creates another race manager.
        Engine::Runtime::RunFrame();
    }
}

}  // namespace
