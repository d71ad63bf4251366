// The race against the clock on a small loop with check points spawned from the shipped template:
// counting in order, earnings of the normal and perfect zones, the clock, and the check points'
// own set-up.
#include "../RaceFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeManager.h"
#include "race/modes/GameModeTiming.h"
#include "race/modes/TimeCheckPoint.h"
#include "race/modes/TimeCheckerManager.h"

namespace RaceTest {
namespace {

using Game::GameModeTiming;
using Game::TimeCheckPoint;

// Builds a timing race by hand and drives it through the zones' trigger calls instead of riding. A
// trigger call counts a check point at once, while its seconds are added to the clock in the next
// frame, so the helpers and tests run a frame before they look at earnings. Each top-up that the
// mode reports is logged in topUps.
class TimingTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        Engine::Resources::SetRoots({VANTOR_TEST_DATA, VANTOR_ASSETS_DIR});
        wm = MakeChain(Loop());
        Engine::GameObject::Create("BikeManager")->AddComponent<Game::BikeManager>();
    }

    // The race with check points on these gates, the player's bike and the mode, at GO.
    GameModeTiming* Race(const std::vector<int>& gates, int turn = 2, Game::RaceMode mode = Game::RaceMode::Timing) {
        rm = MakeRace(wm, turn, 1, mode);
        auto* root = Engine::GameObject::Create("TimeCheck");
        // The root stays inactive until each spawner has its gate and is in the manager's list, so
        // activation finds the set-up complete.
        root->SetActive(false);
        root->transform()->SetParent(wm->transform(), false);
        manager = root->AddComponent<Game::TimeCheckerManager>();
        for (int g : gates) {
            auto* s = Engine::GameObject::Create("tc");
            s->transform()->SetParent(root->transform(), false);
            // Facing along the track like its gate, so that the zones' widths lie across it.
            s->transform()->SetPositionAndRotation(wm->At(size_t(g))->Position(),
                                                   wm->At(size_t(g))->transform()->rotation());
            auto* spawner = s->AddComponent<Game::TimeCheckerSpawner>();
            spawner->WayPoint = wm->At(size_t(g));
            manager->TimeCheckPointList.push_back(spawner);
        }
        root->SetActive(true);
        // Set before the mode is created and the first frame runs, since the race line is where
        // the check points are reached from.
        rm->raceLine->TimeCheckerManager = manager->gameObject();

        auto* bike = Engine::GameObject::Create("player");
        bike->SetActive(false);
        bike->SetTag("Player");
        player = bike->AddComponent<Game::RacerInfo>();
        bike->AddComponent<Game::BikeControl>();
        bikeCollider = bike->AddComponent<Engine::BoxCollider>();
        bike->SetActive(true);
        // Keeps physics from moving the bike, so that a zone is entered only when a test says so.
        bike->GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        Game::BikeManager::Ins()->SetCurrentBike(player);
        player->OnFinish.Add([](Game::BikeBase*) { Game::GameModeBase::Ins()->FinishGame(); });

        timing = dynamic_cast<GameModeTiming*>(Game::GameModeBase::InitGameModeIns(GameClient::GameMode::Timing));
        timing->OnRecoverTime.Add([this](bool perfect, float seconds) { topUps.emplace_back(perfect, seconds); });
        // A race of another mode is left unstarted. The frame that follows has already run when
        // the test takes over, so tests read the clock or set it rather than assume its starting
        // value.
        if (mode == Game::RaceMode::Timing) rm->StartMatch();
        Engine::Runtime::RunFrame();
        return timing;
    }

    // The index is the check point's place in the list given to Race, not its gate: with {2, 6,
    // 10, 14}, Cp(1) stands on gate 6. An index out of range throws.
    TimeCheckPoint* Cp(size_t i) const { return timing->Checkers.at(i).get(); }
    void Perfect(size_t i) { Cp(i)->Perfect->TriggerEnter(bikeCollider); }
    void Normal(size_t i) { Cp(i)->Normal->TriggerEnter(bikeCollider); }
    // Leaving is signalled on the normal zone alone; that exit is what hides a counted check
    // point.
    void Exit(size_t i) { Cp(i)->Normal->TriggerExit(bikeCollider); }
    // A whole normal pass: the entry counts, the exit hides, and the frame applies the earnings.
    void Pass(size_t i) {
        Normal(i);
        Exit(i);
        Engine::Runtime::RunFrame();
    }

    Game::WaypointManager* wm = nullptr;
    Game::RaceManager* rm = nullptr;
    Game::TimeCheckerManager* manager = nullptr;
    Game::RacerInfo* player = nullptr;
    Engine::Collider* bikeCollider = nullptr;
    GameModeTiming* timing = nullptr;
    // One entry for each report: whether it was perfect, and the seconds added.
    std::vector<std::pair<bool, float>> topUps;
};

// Four check points over two laps need 4 * 2 + 1 = 9 counts.
TEST_F(TimingTest, CountsCheckPointsInOrderAndEndsOnTheLastCount) {
    Race({2, 6, 10, 14});
    ASSERT_EQ(timing->Checkers.size(), 4u);
    EXPECT_EQ(timing, GameModeTiming::TypedIns());
    EXPECT_EQ(timing->CheckerCount(), 9);
    EXPECT_FLOAT_EQ(timing->ReportedTime(nullptr), timing->TimeLeft);
    // The first check point stands on gate 2 and the player heads for gate 1, so the distance is
    // the straight line to gate 1 plus the stretch from gate 1 to gate 2.
    EXPECT_NEAR(timing->NextDis(), Vector3::Distance(player->transform()->position(), wm->At(1)->Position()) +
                                       wm->At(1)->NextDistance,
                0.01f)
        << "to the first check point's gate along the track";

    Pass(1);  // skipped ahead
    EXPECT_EQ(timing->PassCount(), 0);
    Pass(0);
    // Check point 1 is the next one by now, so this entry neither counts nor earns.
    Normal(0);  // the same one again
    Engine::Runtime::RunFrame();
    EXPECT_EQ(timing->PassCount(), 1);
    EXPECT_FALSE(Cp(0)->gameObject()->activeSelf()) << "its exit hid it";
    ASSERT_EQ(topUps.size(), 1u);
    EXPECT_FLOAT_EQ(topUps[0].second, 15.0f);

    Pass(1);
    EXPECT_TRUE(Cp(0)->gameObject()->activeSelf()) << "the one before may be passed on the next lap";
    // Two counts are made so far; these six finish the second lap and bring the total to 8.
    for (size_t i : {2, 3, 0, 1, 2, 3}) Pass(i);
    EXPECT_EQ(timing->PassCount(), 8);
    // Both laps are done, yet the race goes on until check point 0 is reached once more.
    EXPECT_EQ(rm->GamePhase(), Game::GamePhase::Gaming);
    EXPECT_FALSE(player->IsCompleteGame());
    const size_t earned = topUps.size();

    // No frame is run before the checks below: the race ends inside the trigger call itself.
    Normal(0);  // the ninth count, at check point 0
    EXPECT_EQ(timing->PassCount(), 9);
    EXPECT_EQ(rm->GamePhase(), Game::GamePhase::Over);
    EXPECT_EQ(timing->State, Game::GameState::Finish);
    EXPECT_TRUE(player->IsCompleteGame());
    EXPECT_FALSE(manager->gameObject()->activeSelf()) << "the last count earns nothing and hides the check points";
    const float left = timing->TimeLeft;
    Engine::Runtime::RunFrame();
    EXPECT_EQ(topUps.size(), earned);
    EXPECT_FLOAT_EQ(timing->TimeLeft, left) << "the clock stops with the race";
    EXPECT_FLOAT_EQ(timing->NextDis(), 0.0f);
}

// A check point earns RecoverTime * (1 + perfect share) * rate, the share counting only if the
// perfect zone was touched. With the default 15 s and a share of 0.2 that makes 15 * 1.2 = 18 s; a
// share of 1.5 is cut to 1 and gives 15 * 2 = 30 s; a rate of 0.5 halves a normal pass to 7.5 s.
TEST_F(TimingTest, EarningsOfTheNormalAndPerfectZones) {
    struct Case {
        const char* name;
        float rate, perfectReward;
        bool perfect, normal, perfectFrameBefore;
        float seconds;
        bool reportedPerfect;
    };
    const Case cases[] = {
        {"normal zone alone", 1.0f, 0.2f, false, true, false, 15.0f, false},
        {"both zones in one frame", 1.0f, 0.2f, true, true, false, 18.0f, true},
        // Both shares of one check point are applied together, also when the perfect zone comes
        // a frame early.
        {"perfect zone a frame before the normal one", 1.0f, 0.2f, true, true, true, 18.0f, true},
        {"a share above 1 is taken as 1", 1.0f, 1.5f, true, true, false, 30.0f, true},
        {"the match's rate", 0.5f, 0.2f, false, true, false, 7.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world. The framework calls SetUp only once per test, so it is
        // repeated here, and topUps is cleared by hand because it belongs to the fixture and
        // outlives the reset.
        Engine::Runtime::Reset();
        SetUp();
        topUps.clear();
        Race({2, 6, 10, 14});
        timing->SetRecoverRate(c.rate);
        // Changed on the spawned check point, after Race has created it; a value above 1 has to be
        // cut down there, as the check on PerfectReward below shows.
        Cp(0)->PerfectReward = c.perfectReward;
        // Tested before c.perfect, so a case with both flags set takes only this branch.
        if (c.perfectFrameBefore) {
            Perfect(0);
            Engine::Runtime::RunFrame();
            EXPECT_TRUE(topUps.empty()) << "nothing is applied before the check point counts";
            Perfect(0);  // entered again: the share is taken once
        } else if (c.perfect) {
            Perfect(0);
        }
        const float before = timing->TimeLeft;
        if (c.normal) Normal(0);
        Engine::Runtime::RunFrame();
        ASSERT_EQ(topUps.size(), 1u);
        EXPECT_FLOAT_EQ(topUps[0].second, c.seconds);
        EXPECT_EQ(topUps[0].first, c.reportedPerfect);
        // The frame that adds the seconds also runs the clock, so one frame of 1/60 s is missing
        // from the sum.
        EXPECT_NEAR(timing->TimeLeft, before + c.seconds - 1.0f / 60.0f, 1e-4f);
        EXPECT_LE(Cp(0)->PerfectReward, 1.0f);
        Engine::Runtime::RunFrame();
        EXPECT_EQ(topUps.size(), 1u) << "one top-up per check point";
    }
}

TEST_F(TimingTest, BothZonesEarnOnceWhateverTheirOrder) {
    // The normal zone a frame before the perfect one: its 15 s at once, the perfect share after,
    // 18 s in all as when both come together; entering either again earns nothing more.
    Race({2, 6, 10, 14});
    Normal(0);
    Engine::Runtime::RunFrame();
    Perfect(0);
    Engine::Runtime::RunFrame();
    Perfect(0);
    Normal(0);
    Engine::Runtime::RunFrame();
    // 15 s for the normal zone, then 15 * 0.2 = 3 s for the late perfect one. The repeated entries
    // leave no third report.
    ASSERT_EQ(topUps.size(), 2u);
    EXPECT_FLOAT_EQ(topUps[0].second, 15.0f);
    EXPECT_FALSE(topUps[0].first);
    EXPECT_FLOAT_EQ(topUps[1].second, 3.0f);
    EXPECT_TRUE(topUps[1].first);
    // The next check point's perfect zone still earns in its turn, and the one before no more.
    Perfect(1);
    Normal(1);
    // Check point 1 has counted by now, so this touch of the one before must not add to the report
    // below.
    Perfect(0);
    Engine::Runtime::RunFrame();
    ASSERT_EQ(topUps.size(), 3u);
    EXPECT_FLOAT_EQ(topUps[2].second, 18.0f);
}

TEST_F(TimingTest, ACheckPointWorthNothingDoesNotStopTheNextOnesFromEarning) {
    Race({2, 6, 10, 14});
    // With no base time the perfect share is worth nothing either. The check point still counts;
    // otherwise the pass of check point 1 would be a skip ahead and earn nothing.
    Cp(0)->RecoverTime = 0.0f;
    Pass(0);
    EXPECT_TRUE(topUps.empty()) << "nothing added, nothing reported";
    Pass(1);
    ASSERT_EQ(topUps.size(), 1u);
    EXPECT_FLOAT_EQ(topUps[0].second, 15.0f);
}

TEST_F(TimingTest, TheClockStopsAtZeroUnlessATopUpArrivesInThatFrame) {
    Race({2, 6, 10, 14});
    // Less than one frame of 1/60 s, about 0.0167, so the next frame uses up the clock.
    timing->TimeLeft = 0.01f;
    Normal(0);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(rm->GamePhase(), Game::GamePhase::Gaming) << "the top-up saved it";
    // The order within the frame shows here: the clock is first stopped at 0, then 15 s are added,
    // and only then is an empty clock looked for. Adding before the stop at zero would give 0.01 +
    // 15 - 0.0167 = 14.9933, outside the tolerance.
    EXPECT_NEAR(timing->TimeLeft, 15.0f, 1e-4f);

    timing->TimeLeft = 0.01f;
    Engine::Runtime::RunFrame();
    EXPECT_FLOAT_EQ(timing->TimeLeft, 0.0f) << "never below zero";
    EXPECT_EQ(rm->GamePhase(), Game::GamePhase::Over);
    // Running out of time ends the race without completing it, unlike the last count.
    EXPECT_FALSE(player->IsCompleteGame());
    EXPECT_FLOAT_EQ(timing->ReportedTime(nullptr), 0.0f);
}

// One check point over three laps needs 1 * 3 + 1 = 4 counts. A count switches the previous check
// point back on, and here that is the same one, so it is still active after the entry and hidden
// only by the exit.
TEST_F(TimingTest, ASingleCheckPointIsReactivatedByItsOwnCountAndHiddenByItsExit) {
    Race({6}, 3);
    EXPECT_EQ(timing->CheckerCount(), 4);
    Normal(0);
    EXPECT_TRUE(Cp(0)->gameObject()->activeSelf());
    Exit(0);
    EXPECT_FALSE(Cp(0)->gameObject()->activeSelf());
    Engine::Runtime::RunFrame();
    EXPECT_EQ(timing->PassCount(), 1);
    ASSERT_EQ(topUps.size(), 1u);
    // Switched on by hand, since there is no other check point whose count would bring it back.
    Cp(0)->gameObject()->SetActive(true);
    Pass(0);
    EXPECT_EQ(timing->PassCount(), 2);
    EXPECT_EQ(topUps.size(), 2u);
}

// Each collider misses something: the rival has a bike control and a body but the wrong tag, the
// loose object has the tag but neither of the two, and the last is null.
TEST_F(TimingTest, OnlyThePlayersBikeIsNoticed) {
    Race({2, 6, 10, 14});
    auto* rival = Engine::GameObject::Create("rival");
    rival->SetTag("Enemy");
    rival->AddComponent<Game::BikeControl>()->Rigidbody->SetIsKinematic(true);
    auto* loose = Engine::GameObject::Create("loose");
    loose->SetTag("Player");
    Engine::Collider* noBody = loose->AddComponent<Engine::BoxCollider>();
    for (Engine::Collider* other : {static_cast<Engine::Collider*>(rival->AddComponent<Engine::BoxCollider>()),
                                    noBody, static_cast<Engine::Collider*>(nullptr)}) {
        Cp(0)->Perfect->TriggerEnter(other);
        Cp(0)->Normal->TriggerEnter(other);
        // The exit is tried as well, because an exit that was noticed could hide the check point.
        Cp(0)->Normal->TriggerExit(other);
    }
    Engine::Runtime::RunFrame();
    EXPECT_EQ(timing->PassCount(), 0);
    EXPECT_TRUE(topUps.empty());
    EXPECT_TRUE(Cp(0)->gameObject()->activeSelf());
}

TEST_F(TimingTest, ARaceLineWithoutCheckPointsFailsBeforeTheFirstFrame) {
    // Created before the race, so that an error logged while it is set up is captured too.
    Engine::LogCapture logs;
    Race({});
    EXPECT_TRUE(logs.Contains("[Game Timing] No time check points !!!", Engine::LogLevel::Error));
    EXPECT_EQ(timing->NextChecker(), nullptr);
    EXPECT_FLOAT_EQ(timing->NextDis(), 0.0f);
}

// Checks that the spawners copy their values to the check points they create. Widths become the x
// scale of the zones, and PerfectFieldPosX moves the perfect zone and the clock together. The
// set-up is done by hand because neither a bike nor a mode is needed.
TEST_F(TimingTest, SpawnersSetUpTheirCheckPoints) {
    rm = MakeRace(wm, 1, 1, Game::RaceMode::Timing);
    auto* root = Engine::GameObject::Create("TimeCheck");
    root->SetActive(false);
    auto* manager = root->AddComponent<Game::TimeCheckerManager>();
    struct Gate {
        int index;
        bool normal;
    };
    // Gate 0 is the start gate, where the perfect zone and the clock are hidden; gate 3 is an
    // ordinary one that keeps both.
    for (Gate g : {Gate{3, true}, Gate{0, false}}) {
        auto* s = Engine::GameObject::Create("tc");
        s->transform()->SetParent(root->transform(), false);
        auto* spawner = s->AddComponent<Game::TimeCheckerSpawner>();
        spawner->WayPoint = wm->At(size_t(g.index));
        spawner->RecoverTime = 12.0f;
        spawner->PerfectReward = 0.5f;
        spawner->NormalFieldWidth = 22.0f;
        spawner->PerfectFieldWidth = 4.0f;
        spawner->PerfectFieldPosX = -3.0f;
        manager->TimeCheckPointList.push_back(spawner);
    }
    root->SetActive(true);
    // Available straight after activation, in the order of the spawner list, without a frame in
    // between.
    const std::vector<TimeCheckPoint*> list = manager->GetCheckPointList();
    ASSERT_EQ(list.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        TimeCheckPoint* cp = list[i];
        ASSERT_NE(cp, nullptr);
        EXPECT_EQ(cp, manager->TimeCheckPointList[i]->Checker.get());
        EXPECT_EQ(cp->transform()->parent(), manager->TimeCheckPointList[i]->transform());
        EXPECT_FLOAT_EQ(cp->RecoverTime, 12.0f);
        EXPECT_FLOAT_EQ(cp->PerfectReward, 0.5f);
        EXPECT_FLOAT_EQ(cp->Normal->transform()->localScale().x, 22.0f);
        EXPECT_FLOAT_EQ(cp->Perfect->transform()->localScale().x, 4.0f);
        EXPECT_FLOAT_EQ(cp->Perfect->transform()->localPosition().x, -3.0f);
        EXPECT_FLOAT_EQ(cp->Clock->transform()->localPosition().x, -3.0f);
    }
    EXPECT_EQ(list[0]->WayPoint.get(), wm->At(3));
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(list[0]->Perfect->gameObject()->activeSelf());
    EXPECT_TRUE(list[0]->Clock->activeSelf());
    EXPECT_FALSE(list[1]->Perfect->gameObject()->activeSelf()) << "on the start gate only the normal zone stands";
    EXPECT_FALSE(list[1]->Clock->activeSelf());

    // Authoring: the spawner reads its check point back.
    Game::TimeCheckerSpawner* spawner = manager->TimeCheckPointList[0].get();
    // Only the normal zone is changed, so ResetValue must bring the new width of 30 into the
    // spawner and leave the perfect zone's offset at -3.
    list[0]->Normal->transform()->SetLocalScale(Vector3(30.0f, 1.0f, 1.0f));
    spawner->ResetValue();
    EXPECT_FLOAT_EQ(spawner->NormalFieldWidth, 30.0f);
    EXPECT_FLOAT_EQ(spawner->PerfectFieldPosX, -3.0f);
}

// In a racing match the check points are removed, and the race line's reference to their manager
// then reads as empty.
TEST_F(TimingTest, CheckPointsGoAwayInARaceOfAnotherMode) {
    Race({2, 6}, 1, Game::RaceMode::Racing);
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(static_cast<bool>(rm->raceLine->TimeCheckerManager));
}

}  // namespace
}  // namespace RaceTest

namespace RaceTest {
namespace {

// The shipped template's zones are real triggers: the bike riding through a check point counts it.
TEST_F(TimingTest, RidingThroughTheZonesCountsTheCheckPoint) {
    Race({2, 6, 10, 14});
    const Vector3 gate = wm->At(2)->Position();
    auto* body = player->GetComponent<Engine::Rigidbody>();
    // 41 steps of 0.5 m, one a frame, from 10 m before the gate to 10 m behind it, so the ride
    // takes the bike into the zones and out again.
    for (float x = gate.x - 10.0f; x <= gate.x + 10.0f; x += 0.5f) {
        body->MovePosition(Vector3(x, 1.0f, gate.z));
        Engine::Runtime::RunFrame();
    }
    EXPECT_EQ(timing->PassCount(), 1);
    // A single report means that both zones were settled together as 15 + 3 s; a perfect zone
    // reached in a later frame than the normal one would have made two.
    ASSERT_EQ(topUps.size(), 1u);
    EXPECT_TRUE(topUps[0].first) << "the perfect zone lies on the gate's centre";
    EXPECT_FLOAT_EQ(topUps[0].second, 18.0f);
    EXPECT_FALSE(Cp(0)->gameObject()->activeSelf()) << "left behind";
}

}  // namespace
}  // namespace RaceTest
