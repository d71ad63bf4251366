#include <gtest/gtest.h>

#include <cmath>

#include "../RaceFixture.h"
#include "engine/math/Random.h"
#include "online/room/RoomClient.h"
#include "race/ai/BikeInputAi.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/BikeProp.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"

namespace {

using Engine::Vector3;
using Game::BikeInputAi;
using GameClient::PropType;

class BikeInputAiTest : public RaceTest::RaceFixture {
protected:
    struct Bike {
        Engine::GameObject* object;
        Game::BikeInput* input;
        Game::BikeControl* control;
        Game::RacerInfo* racer;
        BikeInputAi* ai;
    };

    void SetUp() override {
        RaceFixture::SetUp();
        Engine::Random::InitState(7);
        RoomBasedClient::RoomClient::OfflineMode = true;
        manager = Engine::GameObject::Create("BikeManager")->AddComponent<Game::BikeManager>();
    }
    void TearDown() override {
        RoomBasedClient::RoomClient::OfflineMode = false;
        RaceFixture::TearDown();
    }

    // A bike whose siblings are all there when it wakes, with its attack and prop parts; the AI only
    // when asked.
    static Bike MakeBike(const char* name, bool withAi, int level = 5) {
        auto* g = Engine::GameObject::Create(name);
        g->SetActive(false);
        Bike b{g, g->AddComponent<Game::BikeInput>(), g->AddComponent<Game::BikeControl>(),
               g->AddComponent<Game::RacerInfo>(), nullptr};
        g->AddComponent<Game::BikeAttack>()->AutoAttack = false;
        g->AddComponent<Game::BikeProp>();
        if (withAi) b.ai = g->AddComponent<BikeInputAi>();
        g->SetActive(true);
        b.control->bikeSetting.LimitNormalSpeed = 170;
        b.control->bikeSetting.LimitBoostSpeed = 200;
        if (b.ai) {
            b.ai->SetAiLevel(level);
            b.ai->OriginLimitSpeedBoost = 200;
        }
        return b;
    }

    // A rival `gap` metres ahead of the player along the track (negative: behind).
    Bike RivalWithGap(int level, float gap) {
        Bike player = MakeBike("Player", false);
        manager->SetCurrentBike(player.control);
        player.racer->SetDistance(100);
        Bike rival = MakeBike("Rival", true, level);
        rival.racer->SetDistance(100 + gap);
        return rival;
    }

    Game::BikeManager* manager = nullptr;
};

TEST_F(BikeInputAiTest, LevelRowsAndTheControlOnlyForm) {
    struct Case {
        int level, turn, drift, boost, attack;
        float up, down;
    };
    const Case cases[] = {{1, 35, 20, 20, 0, 0.9f, -4}, {2, 45, 30, 40, 5, 1.2f, -0.9f},
                          {3, 50, 25, 25, 10, 1.3f, -0.8f}, {4, 50, 50, 50, 20, 1.4f, -0.7f},
                          {5, 100, 100, 100, 30, 1.5f, -0.6f}, {0, 35, 20, 20, 0, 1.1f, -1},
                          {6, 35, 20, 20, 0, 1.1f, -1}};
    Bike b = MakeBike("Bike", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        b.ai->SetAiLevel(c.level);
        EXPECT_EQ(b.ai->AiLevel(), c.level);
        EXPECT_EQ(b.ai->_tempAiLevel, c.level);
        EXPECT_EQ(b.ai->Turn, c.turn);
        EXPECT_EQ(b.ai->Drift, c.drift);
        EXPECT_EQ(b.ai->Boost, c.boost);
        EXPECT_EQ(b.ai->Attack, c.attack);
        EXPECT_EQ(b.ai->UsePropRate, c.attack);
        EXPECT_FLOAT_EQ(b.ai->SpeedUp, c.up);
        EXPECT_FLOAT_EQ(b.ai->SpeedDown, c.down);
    }
    b.ai->SetAiLevel(5);
    EXPECT_EQ(b.ai->SetAiLevel(1, true), 1);
    EXPECT_EQ(b.ai->AiLevel(), 5);    // the chosen level stays
    EXPECT_EQ(b.ai->Attack, 30);      // and so do the attack and prop chances
    EXPECT_EQ(b.ai->Turn, 35);
}

TEST_F(BikeInputAiTest, PaceKeepingMovesTheLimitsAsTheLevelsDo) {
    auto limits = [](const Bike& b) {
        return std::pair{b.control->bikeSetting.LimitNormalSpeed, b.control->bikeSetting.LimitBoostSpeed};
    };
    {   // Level 3 ahead by more than 6 m: own row, both limits snap to the reference.
        Bike b = RivalWithGap(3, 7);
        b.ai->KeepPace();
        EXPECT_EQ(b.ai->_tempAiLevel, 3);
        EXPECT_FALSE(b.ai->_needBoost);
        EXPECT_EQ(limits(b), std::pair(200.0f, 200.0f));
        b.control->bikeSetting.LimitBoostSpeed = 250;  // at or above reference + 0.4: upper first
        b.ai->KeepPace();
        EXPECT_FLOAT_EQ(b.control->bikeSetting.LimitBoostSpeed, 160);
        b.ai->KeepPace();
        EXPECT_FLOAT_EQ(b.control->bikeSetting.LimitBoostSpeed, 200);
        Engine::Runtime::Reset();
    }
    manager = Engine::GameObject::Create("BikeManager")->AddComponent<Game::BikeManager>();
    {   // Level 5 catching up: full row, full energy, boosts forced; limits alternate.
        Bike b = RivalWithGap(5, -3);
        b.ai->KeepPace();
        EXPECT_TRUE(b.ai->_needBoost);
        EXPECT_EQ(b.ai->_tempAiLevel, 5);
        EXPECT_FLOAT_EQ(b.control->BoostingEnergy(), 100);
        EXPECT_EQ(limits(b), std::pair(200.0f, 180.0f));
        b.ai->KeepPace();
        EXPECT_EQ(limits(b), std::pair(180.0f, 200.0f));
        b.ai->KeepPace();
        EXPECT_EQ(limits(b), std::pair(200.0f, 180.0f));
        Engine::Runtime::Reset();
    }
    manager = Engine::GameObject::Create("BikeManager")->AddComponent<Game::BikeManager>();
    {   // Level 1: 2 per step down to reference - 150 while ahead, 0.75 up to reference - 60 behind.
        Bike b = RivalWithGap(1, 3);
        b.control->bikeSetting.LimitNormalSpeed = b.control->bikeSetting.LimitBoostSpeed = 140;
        b.ai->KeepPace();
        EXPECT_FLOAT_EQ(b.control->bikeSetting.LimitBoostSpeed, 138);
        for (int i = 0; i < 100; ++i) b.ai->KeepPace();
        EXPECT_FLOAT_EQ(b.control->bikeSetting.LimitBoostSpeed, 50);
        b.racer->SetDistance(90);
        b.ai->KeepPace();
        EXPECT_FLOAT_EQ(b.control->bikeSetting.LimitBoostSpeed, 50.75f);
        for (int i = 0; i < 200; ++i) b.ai->KeepPace();
        EXPECT_FLOAT_EQ(b.control->bikeSetting.LimitBoostSpeed, 140);
    }
}

TEST_F(BikeInputAiTest, ThePlayersOwnBikeAfterItsFinishKeepsItsLimits) {
    Bike b = MakeBike("Player", true);
    manager->SetCurrentBike(b.control);
    b.ai->KeepPace();
    EXPECT_EQ(b.control->bikeSetting.LimitBoostSpeed, 200);
    EXPECT_FALSE(b.ai->_needBoost);
}

TEST_F(BikeInputAiTest, TheManagerHandsABikeToADriverOnTheAiChain) {
    auto* track = MakeChain(Loop());
    auto* aiChain = MakeChain(Loop());
    MakeRace(track, 1, 2)->raceLine->WaypointManagerAI = aiChain;
    Bike b = MakeBike("Rival", false);
    manager->SetBikeAsAi(b.control, 3);
    auto* ai = b.object->GetComponent<BikeInputAi>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->AiLevel(), 3);
    EXPECT_EQ(ai->waypointManager.get(), aiChain);
}

TEST_F(BikeInputAiTest, InTheAirFullThrottleAndNoSteering) {
    auto* wm = MakeChain(Loop());
    Bike b = MakeBike("Rival", true);
    b.ai->waypointManager = wm;
    b.racer->DoStart(wm);
    b.input->SetHorizontal(0.7f);
    b.ai->FixedUpdate();  // a bike without wheels is never on the ground
    EXPECT_EQ(b.input->Vertical(), 1);
    EXPECT_EQ(b.input->Horizontal(), 0);
}

TEST_F(BikeInputAiTest, OnlineOnlyTheRoomMasterDrivesUnfinishedComputerBikes) {
    RoomBasedClient::RoomClient::OfflineMode = false;
    auto* wm = MakeChain(Loop());
    Bike b = MakeBike("Rival", true);
    b.racer->DoStart(wm);
    b.ai->FixedUpdate();
    EXPECT_EQ(b.input->Vertical(), 0);  // no room of which this device is the master
}

TEST_F(BikeInputAiTest, SteersAtTheGateAheadAndBoostsWhenFarOff) {
    auto* wm = MakeChain(Loop());
    Bike b = MakeBike("Rival", true);
    b.ai->waypointManager = wm;
    b.racer->ActuallyPoint = wm->At(0);
    b.racer->SetRunTime(20);  // well past the start
    // Facing +x near the start; the aim is gate 1 (50, 0, 0), to the left of the bike.
    b.object->transform()->SetPosition(Vector3(10, 0, -10));
    b.object->transform()->SetRotation(Engine::Quaternion::LookRotation(Vector3::right()));
    b.control->SetBoostingEnergy(0);
    int boosts = 0;
    b.input->OnBoost.Add([&] { ++boosts; });
    b.ai->Steer();
    EXPECT_EQ(b.ai->Target, wm->At(1)->Position());  // level 5 aims exactly
    EXPECT_LT(b.input->Horizontal(), 0);
    EXPECT_EQ(boosts, 0);  // no energy, within the way's width
    b.control->SetBoostingEnergy(50);
    b.object->transform()->SetPosition(Vector3(10, 0, -1));
    b.ai->Steer();
    EXPECT_EQ(boosts, 1);  // nearly straight ahead with energy
    b.control->SetBoostingEnergy(0);
    b.object->transform()->SetPosition(Vector3(-10, 0, -10));
    b.ai->Steer();
    EXPECT_EQ(boosts, 2);  // farther off than the way is wide
}

// Off the grid a driver keeps the lane of its grid place for the first seconds, without boosting at
// first, and joins the line gradually after: a full grid does not close in on itself at once.
TEST_F(BikeInputAiTest, OffTheGridADriverHoldsItsLaneThenJoinsTheLine) {
    auto* wm = MakeChain(Loop());
    Bike b = MakeBike("Rival", true);
    b.ai->waypointManager = wm;
    b.racer->ActuallyPoint = wm->At(0);
    b.object->transform()->SetPosition(Vector3(10, 0, -4));
    b.object->transform()->SetRotation(Engine::Quaternion::LookRotation(Vector3::right()));
    b.control->SetBoostingEnergy(50);
    int boosts = 0;
    b.input->OnBoost.Add([&] { ++boosts; });
    const Game::WaypointNode* gate = wm->At(1);
    const Vector3 across = (gate->Right - gate->Left).normalized();
    const float lane = Vector3::Dot(Vector3(10, 0, -4) - gate->Position(), across);
    ASSERT_NEAR(std::fabs(lane), 4.0f, 1e-3f);
    struct Case {
        float runTime, share;
        int boosts;  // so far
    } cases[] = {{0, 1, 0}, {2.9f, 1, 0}, {3.5f, 1, 1}, {6, 0.5f, 2}, {8, 0, 3}, {30, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runTime);
        b.racer->SetRunTime(c.runTime);
        b.ai->Steer();
        const Vector3 expected = gate->Position() + across * (lane * c.share);
        EXPECT_NEAR(Vector3::Distance(b.ai->Target, expected), 0.0f, 1e-3f);
        EXPECT_EQ(boosts, c.boosts);
    }
    // The lane is the one the driver started in, wherever it is later.
    b.object->transform()->SetPosition(Vector3(20, 0, 3));
    b.racer->SetRunTime(1);
    b.ai->Steer();
    EXPECT_NEAR(Vector3::Distance(b.ai->Target, gate->Position() + across * lane), 0.0f, 1e-3f);
}

TEST_F(BikeInputAiTest, EachNewAttackTargetGetsOneDraw) {
    Bike b = MakeBike("Rival", true);
    b.ai->Attack = 100;
    auto* target = Engine::GameObject::Create("Target");
    target->SetActive(false);
    target->AddComponent<Game::BikeHealth>();
    auto* targetBase = target->AddComponent<Game::BikeBase>();
    target->SetActive(true);
    Engine::Ref<Game::BikeBase>& current = b.object->GetComponent<Game::BikeAttack>()->Target;
    current = targetBase;
    int attacks = 0;
    b.input->OnAttack.Add([&](std::optional<bool>) { ++attacks; });
    EXPECT_TRUE(b.ai->Fight());
    EXPECT_FALSE(b.ai->Fight());  // the same target again
    current = nullptr;
    EXPECT_FALSE(b.ai->Fight());
    current = targetBase;
    EXPECT_TRUE(b.ai->Fight());  // new again after losing it
    EXPECT_EQ(attacks, 2);
    targetBase->bikeHealth()->Life = 0;
    current = nullptr;
    b.ai->Fight();
    current = targetBase;
    EXPECT_FALSE(b.ai->Fight());  // a dead target is not attacked
}

TEST_F(BikeInputAiTest, PropTriesWaitAndFollowTheTypeRules) {
    Bike b = MakeBike("Rival", true);
    b.ai->UsePropRate = 100;
    auto* props = b.object->GetComponent<Game::BikeProp>();
    auto* attack = b.object->GetComponent<Game::BikeAttack>();
    props->Gain(PropType::Shield);

    auto stepFor = [&](float seconds) {  // physics steps of 0.02 s, counting successful tries
        int made = 0;
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            Engine::Runtime::RunFrame();
            made += b.ai->TryProp() ? 1 : 0;
        }
        return made;
    };
    b.ai->_startActionTime = 1000;
    EXPECT_EQ(stepFor(6), 0);  // too early in the level
    b.ai->_startActionTime = 0;
    EXPECT_EQ(stepFor(6), 0);  // a shield without lock-on is not used
    ASSERT_EQ(props->PropSlots.size(), 1u);
    attack->OnBeLocked(nullptr, PropType::Missile);
    EXPECT_EQ(stepFor(5.2f), 1);  // the next try waits another 5 s
    attack->OnBeLockedCancel();
    props->PropSlots.clear();
    props->Gain(PropType::Energy);
    b.control->SetBoostingEnergy(80);
    EXPECT_EQ(stepFor(5.2f), 0);
    b.control->SetBoostingEnergy(10);
    EXPECT_EQ(stepFor(5.2f), 1);
}

}  // namespace
