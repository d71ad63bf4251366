/*
 * Checks the timed effects on a bike: invincibility, vertigo, float and blink, and the overlay
 * buff that sums several contributions. The bike's buffs advance with the frames, so the tests
 * start one, let time pass and look at its flag, its effect object and what it does to damage,
 * boosting, physics or layer. Starting a running buff again keeps its elapsed time, and a crash or
 * a reset stops the buffs before a new protection begins. The overlay test works without a bike
 * and updates its buff by hand.
 */
#include "CombatFixture.h"

#include "race/combat/BikeBuff.h"
#include "race/game/RacerInfo.h"
#include "race/track/WaypointNode.h"

using namespace CombatTest;
using Game::BikeFSM;
using Game::BikeDeathType;

namespace {

// Holds one rival bike whose components have already had their first frame, so that buffs can be
// started straight away.
class BikeBuffTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        bike = MakeBike("bike", false);
        Engine::Runtime::RunFrame();  // Start
    }
    Game::BuffInvincible& invincible() { return *bike.buff->buffInvincible; }
    Bike bike;
};

TEST_F(BikeBuffTest, CreatesItsFourBuffsInOrderOnTheBike) {
    const auto& list = bike.buff->Buffs;
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], bike.buff->buffInvincible.get());
    EXPECT_EQ(list[1], bike.buff->buffVertigo.get());
    EXPECT_EQ(list[2], bike.buff->buffFloat.get());
    EXPECT_EQ(list[3], bike.buff->buffBlink.get());
    // Each buff needs its way back to the component that owns it.
    for (auto* b : list) EXPECT_EQ(b->bike, bike.buff);
}

TEST_F(BikeBuffTest, RestartOfARunningInvincibilityOnlyChangesItsDurationFromTheFirstStart) {
    EXPECT_TRUE(invincible().Start(5));
    // Kept to show that the restart below goes on with the same effect object instead of making a
    // second one.
    Engine::GameObject* effect = invincible().effectObject.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), bike.go->transform());
    EXPECT_FALSE(bike.health->Damage(100));  // protected
    EXPECT_TRUE(bike.health->IsAlive());

    Seconds(4);
    EXPECT_TRUE(invincible().Start(5));
    EXPECT_EQ(invincible().effectObject.get(), effect);
    // 4.9 s after the first start the buff still runs; the next 0.2 s take it past 5.
    Seconds(0.9f);
    EXPECT_TRUE(invincible().isAffect);
    Seconds(0.2f);
    EXPECT_FALSE(invincible().isAffect);  // 5 s from the first start, not 9
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(effect == nullptr || !invincible().effectObject);
    EXPECT_TRUE(bike.health->Damage(100));
    // The hit was fatal, so the life is set back by hand for the next part.
    bike.health->Life = 100;

    // A shorter restart after longer than its duration ends the buff in the next frame.
    invincible().Start(3);
    Seconds(2);
    invincible().Start(1);
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(invincible().isAffect);
}

TEST_F(BikeBuffTest, NegativeTimeRunsUntilStoppedAndACrashEndsItThenTheReviveProtectsAfresh) {
    // Without an end time only a stop can finish it, which makes the crash below the sole cause of
    // its end.
    invincible().Start(-1);
    Seconds(30);
    EXPECT_TRUE(invincible().isAffect);

    bike.state->ProcessEvent(BikeFSM::Event::Crash, BikeDeathType::Crash);  // StopAll through the health
    EXPECT_FALSE(invincible().isAffect);
    EXPECT_FALSE(invincible().effectObject);
    // Enough time for the revive, which starts a new invincibility of 5 s. The -1 of the stopped
    // one must not carry over.
    Seconds(3.6f);  // revived
    ASSERT_TRUE(bike.health->IsAlive());
    EXPECT_TRUE(invincible().isAffect);
    EXPECT_FLOAT_EQ(invincible().time, 5);
    Seconds(5.1f);
    EXPECT_FALSE(invincible().isAffect);
}

TEST_F(BikeBuffTest, BuffsOfADeadBikeNeitherRunNorTimeOut) {
    invincible().Start(1);
    // Setting the life directly avoids the crash, which would stop the buff. The two dead seconds
    // aren't counted, so the buff of 1 s still has its full time left and ends 1.1 s after the
    // life returns.
    bike.health->Life = 0;
    Seconds(2);
    EXPECT_TRUE(invincible().isAffect);
    bike.health->Life = 100;
    Seconds(1.1f);
    EXPECT_FALSE(invincible().isAffect);
}

TEST_F(BikeBuffTest, BlinkFlickersProtectsAndRestoresLayerAndRenderers) {
    auto* renderer = bike.go->GetComponentInChildren<TestRenderer>();
    ASSERT_NE(renderer, nullptr);
    bike.buff->buffBlink->ReStart(5);
    EXPECT_EQ(bike.go->layer(), kBlink);
    EXPECT_FALSE(bike.health->Damage(100));
    int toggles = 0;
    bool last = renderer->enabled();
    // 240 frames are 4 s, so a flip every 0.1 s makes about 40. The margin of 2 covers flips that
    // fall on a frame later than the exact time.
    for (int i = 0; i < 60 * 4; ++i) {
        Engine::Runtime::RunFrame();
        if (renderer->enabled() != last) ++toggles, last = renderer->enabled();
    }
    EXPECT_NEAR(toggles, 40, 2);  // one flip every 0.1 s
    // Takes the total to 5.1 s. The renderer must end up visible whichever half of the flicker
    // came last, and the layer must go back from blink to enemy.
    Seconds(1.1f);
    EXPECT_FALSE(bike.buff->buffBlink->isAffect);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(bike.go->layer(), kEnemy);

    // Stopping everything restores the layer of the bike's own tag, also when no blink ran.
    bike.go->SetTag("Player");
    bike.buff->StopAll();
    EXPECT_EQ(bike.go->layer(), kPlayer);
}

TEST_F(BikeBuffTest, VertigoForbidsBoostingAndFloatLiftsAndGivesControlBack) {
    bike.control->SetBoosting(true);
    bike.buff->buffVertigo->Start(1);
    EXPECT_FALSE(bike.control->Boosting());
    // Boosting can be requested again while the vertigo lasts, but the next frame turns it off.
    bike.control->SetBoosting(true);
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(bike.control->Boosting());

    MakeManager();
    bike.control->ActiveControl = true;
    // Height is measured from here, as the float lifts the bike relative to where it stood.
    const float y = bike.go->transform()->localPosition().y;
    bike.buff->buffFloat->Start(3);
    // While floating, the buff moves the bike itself, so physics must not pull it down.
    EXPECT_TRUE(bike.control->Rigidbody->isKinematic());
    Seconds(1);
    EXPECT_TRUE(bike.buff->buffFloat->_achieve);
    // The bike should hang about 4 units up; the wide margin leaves room for movement around that
    // height.
    EXPECT_NEAR(bike.go->transform()->localPosition().y, y + 4, 0.85f);
    // Stopped after 1 of its 3 s, so the release of the body comes from Stop and not from the time
    // running out.
    bike.buff->buffFloat->Stop();
    EXPECT_FALSE(bike.control->Rigidbody->isKinematic());
    EXPECT_FALSE(bike.buff->buffFloat->effectObject);
}

using BuffResetTest = CombatFixture;

TEST_F(BuffResetTest, AResetOntoTheRoadEndsTheBuffsThenBlinksForFiveSeconds) {
    Bike b = MakeBike("racer", true, {}, [](Engine::GameObject* g) { g->AddComponent<Game::RacerInfo>(); });
    auto* gate = Engine::GameObject::Create("gate")->AddComponent<Game::WaypointNode>();
    Game::RacerInfo* racer = b.base->racerInfo();
    // The waypoint that the reset puts the bike back to.
    racer->ActuallyPoint = gate;
    Engine::Runtime::RunFrame();
    // Endless, so only the reset can be what ends it.
    b.buff->buffInvincible->Start(-1);
    racer->DoReset(false);
    EXPECT_FALSE(b.buff->IsInvincible());
    EXPECT_TRUE(b.buff->buffBlink->isAffect);
    EXPECT_EQ(b.go->layer(), kBlink);
    EXPECT_FALSE(b.health->Damage(100));
    Seconds(5.1f);
    EXPECT_FALSE(b.buff->buffBlink->isAffect);
    EXPECT_EQ(b.go->layer(), kPlayer);
    EXPECT_TRUE(b.go->GetComponentInChildren<TestRenderer>()->enabled());
}

TEST(BuffOverlayTest, ContributionsAddUpRunOutAndDebuffsAreRemoved) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Runtime::Reset();
    Game::BuffBaseOverlayWithEffect buff;
    // A contribution of 10 for 2 s. Together with the endless -5 below, the value is 10 - 5 = 5.
    auto timed = buff.Start(2, 10, "", {});
    // The tag is passed as a std::string because any_cast needs the exact stored type; a plain
    // literal would be stored as a char pointer.
    auto manual = buff.StartManual(-5, "", std::string("tag"));
    EXPECT_FLOAT_EQ(buff.value, 5);
    EXPECT_TRUE(manual->Infinite);
    EXPECT_EQ(std::any_cast<std::string>(manual->UserData), "tag");
    // 130 frames at 60 per second are about 2.2 s, just past the timed contribution. No bike owns
    // this buff, so Update has to be called for every frame.
    for (int i = 0; i < 130; ++i) {
        Engine::Runtime::RunFrame();
        buff.Update();
    }
    EXPECT_FLOAT_EQ(buff.value, -5);
    EXPECT_TRUE(buff.isAffect);
    // Negative contributions count as debuffs. The timed one has already run out, so the list is
    // empty afterwards and the sum is back to 0.
    buff.OnRemoveDebuff();
    EXPECT_TRUE(buff.overlayInfos.empty());
    EXPECT_FLOAT_EQ(buff.value, 0);
    EXPECT_FLOAT_EQ(buff.GetRemainTime(), 0);
    Engine::Runtime::Reset();
    Engine::Debug::SetConsoleEnabled(true);
}

}  // namespace
