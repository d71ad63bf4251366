/*
 * Follows a bike's health through damage, crash, revive and the protection after it, on a real
 * object with a state and a health component and a child wheel. A crash reaches the health
 * component through the state machine, whether it starts with Die or with a Crash event. From
 * there the tests step the runtime frame by frame and watch life, callbacks and layers: the whole
 * bike sits on the Blink layer until its protection ends. Timings are checked shortly before and
 * after they fall due.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "client/records/PlayerInfo.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeState.h"
#include "race/scene/LayersAndTags.h"
#include "foundation/scene/NodeHelpers.h"

using Engine::GameObject;
using Engine::Runtime;
using Game::BikeDeathType;
using Game::BikeFSM;
using Game::BikeHealth;
using Game::BikeState;

namespace {

// The layers the race's Layers asset names.
int LayerOf(int mask) {
    // The Layers asset holds masks while an object's layer is an index, so the two can't be
    // compared directly.
    return QelUtility::LayerUtility::GetLayerIndex(mask);
}

class BikeHealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        kPlayer = LayerOf(Game::Layers::Ins()->Player);
        kEnemy = LayerOf(Game::Layers::Ins()->Enemy);
        kBlink = LayerOf(Game::Layers::Ins()->Blink);
        // A fatal failure here keeps the test body from running with unusable layer numbers.
        ASSERT_GT(kPlayer, 0);
        bike = GameObject::Create("bike");
        bike->SetActive(false);  // every component exists before the creation steps run
        bike->SetTag("Enemy");
        bike->SetLayer(kEnemy);
        // The child shows whether a layer change reaches the descendants too.
        child = GameObject::Create("wheel");
        child->transform()->SetParent(bike->transform());
        // State goes on before health because the component list test relies on this order.
        state = bike->AddComponent<BikeState>();
        health = bike->AddComponent<BikeHealth>();
        bike->SetActive(true);
        Runtime::RunFrame();  // Start
    }
    void TearDown() override {
        Runtime::Reset();
        // One test stops the clock, and the scale would otherwise carry over into the tests that
        // follow.
        Engine::Time::SetTimeScale(1.0f);
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Runs frames of 1/60 s until `seconds` of real time have passed.
    static void RunSeconds(float seconds) { Runtime::RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    int kPlayer = 0, kEnemy = 0, kBlink = 0;
    GameObject* bike = nullptr;
    GameObject* child = nullptr;
    BikeState* state = nullptr;
    BikeHealth* health = nullptr;
};

TEST_F(BikeHealthTest, SiblingsAndComponentListAreFoundOnTheObject) {
    EXPECT_EQ(health->bikeState(), state);
    EXPECT_EQ(state->bikeHealth(), health);
    ASSERT_EQ(state->ComponentList.size(), 2u);  // list order: state before health
    EXPECT_EQ(state->ComponentList[0].get(), state);
    EXPECT_EQ(state->ComponentList[1].get(), health);
    GameClient::PlayerInfo loadout;
    // Handing the loadout to health alone is enough; the state component ends up with the same
    // pointer.
    health->InitInfo(&loadout);
    EXPECT_EQ(state->info, &loadout);
    EXPECT_EQ(health->info, &loadout);
}

TEST_F(BikeHealthTest, DamageEndsLifeOnceAndDefencesClamp) {
    EXPECT_FALSE(health->Damage(40));
    EXPECT_FLOAT_EQ(health->Life, 60);
    // True is returned only by the hit that ends the life: 60 - 100 stops at 0 and reports it,
    // while the next hit finds the bike dead and returns false.
    EXPECT_TRUE(health->Damage(100));
    EXPECT_FLOAT_EQ(health->Life, 0);
    EXPECT_FALSE(health->IsAlive());
    EXPECT_FALSE(health->Damage(100));
    EXPECT_FLOAT_EQ(health->Life, 0);

    // Both defences are held within 0 to 100.
    const std::pair<float, float> cases[] = {{150, 100}, {-5, 0}, {35, 35}};
    for (const auto& [in, out] : cases) {
        health->SetAttackDef(in);
        health->SetPropDef(in);
        EXPECT_FLOAT_EQ(health->AttackDef(), out) << in;
        EXPECT_FLOAT_EQ(health->PropDef(), out) << in;
    }
}

TEST_F(BikeHealthTest, KillRevivesAfterThreeAndAHalfSecondsOfRealTimeAndProtectsFiveMore) {
    Engine::Time::SetTimeScale(0.0f);  // a paused race still brings the racer back
    int deaths = 0, revives = 0;
    health->OnDeath.Add([&] { ++deaths; });
    health->OnRevive.Add([&] { ++revives; });
    health->Die();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(state->IsCurrentState(BikeFSM::State::Crash));
    EXPECT_EQ(health->CrashCount(), 1);
    EXPECT_FLOAT_EQ(health->Life, 0);
    EXPECT_EQ(bike->layer(), kBlink);
    EXPECT_EQ(child->layer(), kBlink);

    // 204 frames, just short of the revive at 3.5 s; the next 12 frames pass it.
    RunSeconds(3.4f);
    EXPECT_EQ(revives, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(revives, 1);
    EXPECT_TRUE(state->IsCurrentState(BikeFSM::State::Stand));
    EXPECT_FLOAT_EQ(health->Life, 100);
    EXPECT_EQ(bike->layer(), kBlink);
    // Protection counts from the revive, not from the crash, so it ends near 3.5 + 5 = 8.5 s. The
    // last check comes at 8.7 s.
    RunSeconds(4.9f);
    EXPECT_EQ(bike->layer(), kBlink);
    RunSeconds(0.2f);
    EXPECT_EQ(bike->layer(), kEnemy);
    EXPECT_EQ(child->layer(), kEnemy);
}

TEST_F(BikeHealthTest, RoadBlockCrashCountsAndRevivesButEliminationHidesTheBike) {
    state->ProcessEvent(BikeFSM::Event::Crash, BikeDeathType::Crash);
    EXPECT_EQ(health->CrashCount(), 1);
    RunSeconds(3.6f);
    EXPECT_TRUE(health->IsAlive());

    // The tag changes after the revive but before protection ends, and the bike lands on the
    // player's layer although it started as an enemy: the tag decides where it returns.
    bike->SetTag("Player");
    RunSeconds(5.1f);
    EXPECT_EQ(bike->layer(), kPlayer);

    int revives = 0;
    health->OnRevive.Add([&] { ++revives; });
    state->ProcessEvent(BikeFSM::Event::Crash, BikeDeathType::Eliminated);
    EXPECT_EQ(health->CrashCount(), 2);
    // Well past the 3.5 s of a normal revive; an eliminated bike is instead switched off about 6 s
    // after the crash.
    RunSeconds(5.9f);
    EXPECT_TRUE(bike->activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_EQ(revives, 0);
}

TEST_F(BikeHealthTest, ReviveOfALivingBikeDoesNothingAndAnEarlierCrashNeverRevivesALaterOne) {
    int revives = 0;
    health->OnRevive.Add([&] { ++revives; });
    health->Revive();
    EXPECT_EQ(revives, 0);
    EXPECT_TRUE(state->IsCurrentState(BikeFSM::State::Stand));

    // Crash, put back on the road by other means after 1 s, crash again 1 s later: the first
    // crash's revive (due at 3.5 s) must not end the second crash early.
    health->Die();
    RunSeconds(1.0f);
    // Reset takes the machine from Crash to Stand and makes the bike alive again without calling
    // OnRevive, which is why the count is still 0 below.
    state->ProcessEvent(BikeFSM::Event::Reset);
    EXPECT_TRUE(health->IsAlive());
    RunSeconds(1.0f);
    health->Die();
    RunSeconds(2.0f);  // 4 s after the first crash
    EXPECT_FALSE(health->IsAlive());
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(bike->layer(), kBlink);  // the first revive's end of protection did not land either
    RunSeconds(1.6f);  // 3.6 s after the second crash
    EXPECT_TRUE(health->IsAlive());
    // The single revive belongs to the second crash, due 2 + 3.5 = 5.5 s after the first.
    EXPECT_EQ(revives, 1);
}

}  // namespace
