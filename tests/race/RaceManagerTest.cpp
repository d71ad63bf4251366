/*
 * Places racers by hand and checks what the race manager makes of them: the standings, ranks,
 * phases and what happens when a racer is destroyed. Racers returns them in the order of the
 * distances given, so r[i] names the racer of the i-th distance. Tests that want the manager to
 * build the standings run a frame before reading them; others call the sort directly or write
 * FinishList and PlayerList themselves and read ranks without a frame. A chain has to exist before
 * its race, since MakeRace hangs the race line on the chain's object.
 */
#include <cmath>
#include <limits>

#include "RaceFixture.h"

namespace RaceTest {
namespace {

class RaceManagerTest : public RaceFixture {
protected:
    // Racers not on any track, placed in the standings by hand.
    std::vector<Game::RacerInfo*> Racers(Game::RaceManager* rm, std::vector<float> distances) {
        std::vector<Game::RacerInfo*> out;
        for (float d : distances) {
            // They share one spot at the origin, so only the distance set next tells them apart.
            auto* r = MakeRacer("r", Vector3::zero());
            r->SetDistance(d);
            out.push_back(r);
        }
        return out;
    }
};

TEST_F(RaceManagerTest, SortsFarthestFirstWithANonNumberLast) {
    auto* wm = MakeChain(Loop());
    auto* rm = MakeRace(wm, 1, 5);
    // A NaN compares false with every number, so a bare a > b would call it equal to both 30 and
    // 10 and give the sort an inconsistent order.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto r = Racers(rm, {10.0f, nan, 30.0f, 10.0004f, -1.0f});
    Engine::Runtime::RunFrame();
    // Stops the test here if the count is off, since the lines below index up to 4.
    ASSERT_EQ(rm->PlayerList.size(), 5u);
    EXPECT_EQ(rm->PlayerList[0], r[2]);
    EXPECT_EQ(rm->PlayerList[1], r[3]) << "0.4 mm ahead still counts";
    EXPECT_EQ(rm->PlayerList[2], r[0]);
    EXPECT_EQ(rm->PlayerList[3], r[4]);
    EXPECT_EQ(rm->PlayerList[4], r[1]);
}

TEST_F(RaceManagerTest, SortIsAStrictOrderOnManyEqualAndNonNumberKeys) {
    // Many racers at equal or non-number distances: the sort must keep every racer exactly once and
    // leave racers at one distance in their order.
    std::vector<Game::RacerInfo*> list;
    auto* wm = MakeChain(Loop());
    MakeRace(wm, 1, 64);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 64; ++i) {
        auto* r = MakeRacer("r", Vector3::zero());
        r->SetDistance(i % 3 == 0 ? nan : float(i % 4));
        list.push_back(r);
    }
    // Sorting a copy keeps list in creation order, which the tie check below needs.
    auto sorted = list;
    Game::RaceManager::SortByDistance(sorted);
    ASSERT_EQ(sorted.size(), list.size());
    for (size_t i = 1; i < sorted.size(); ++i) {
        const float a = sorted[i - 1]->Distance(), b = sorted[i]->Distance();
        // Any racer may stand before a NaN. As a number must follow a number, the NaNs can only
        // form the tail.
        if (std::isnan(b)) continue;
        EXPECT_FALSE(std::isnan(a)) << "a number after a non-number at " << i;
        EXPECT_GE(a, b);
        if (a == b) {
            EXPECT_LT(std::find(list.begin(), list.end(), sorted[i - 1]), std::find(list.begin(), list.end(), sorted[i]));
        }
    }
}

TEST_F(RaceManagerTest, RacingRanksFinishedAheadOfRunning) {
    auto* wm = MakeChain(Loop());
    auto* rm = MakeRace(wm, 1, 3);
    auto r = Racers(rm, {100.0f, 50.0f, 900.0f});
    // r0 finished first, r1 second; r2 still running though farther along.
    rm->FinishList = {r[0], r[1]};
    // Replaced by hand so the two finished racers are not in both lists: r2 is first of the
    // running, after two finished, hence rank 3.
    rm->PlayerList = {r[2]};
    EXPECT_EQ(rm->GetPlayerRank(r[1]), 2);
    EXPECT_EQ(rm->GetPlayerRank(r[2]), 3);
    EXPECT_EQ(rm->GetPlayerByRank(1), r[0]);
    EXPECT_EQ(rm->GetPlayerByRank(3), r[2]);
    EXPECT_EQ(rm->GetPlayerByRank(0), nullptr);
    EXPECT_EQ(rm->GetPlayerByRank(4), nullptr);
}

TEST_F(RaceManagerTest, EliminationRanksRunningAheadOfTheEliminated) {
    auto* wm = MakeChain(Loop());
    auto* rm = MakeRace(wm, 1, 5, Game::RaceMode::Elimination);
    auto r = Racers(rm, {10, 20, 30, 40, 50});
    Engine::Runtime::RunFrame();
    // The order of these two calls is what is tested: the first out takes the worst rank, 5, and
    // the next one 4.
    r[0]->DoFinish();  // first out
    r[1]->DoFinish();  // second out
    Engine::Runtime::RunFrame();
    EXPECT_EQ(rm->GetPlayerRank(r[4]), 1);
    EXPECT_EQ(rm->GetPlayerRank(r[2]), 3);
    EXPECT_EQ(rm->GetPlayerRank(r[1]), 4);
    EXPECT_EQ(rm->GetPlayerRank(r[0]), 5);
    EXPECT_EQ(rm->GetPlayerByRank(4), r[1]);
    EXPECT_EQ(rm->Last(), r[2]);
}

TEST_F(RaceManagerTest, ModesWithoutRanksAndEmptyLists) {
    auto* wm = MakeChain(Loop());
    auto* rm = MakeRace(wm, 1, 2, Game::RaceMode::Timing);
    EXPECT_EQ(rm->First(), nullptr);
    EXPECT_EQ(rm->Last(), nullptr);
    auto r = Racers(rm, {1, 2});
    EXPECT_EQ(rm->GetPlayerRank(r[1]), 1);
    // ADD_FAILURE is reached only if nothing was thrown.
    try {
        rm->GetPlayerByRank(1);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "GetPlayerByRank 在该模式下不可用");
    }
    rm->RaceMode = Game::RaceMode::None;
    try {
        rm->GetPlayerRank(r[0]);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Race mode None not exist");
    }
}

TEST_F(RaceManagerTest, PhaseIsSetBeforeItsEventAndADestroyedRacerLeavesTheStandings) {
    auto* wm = MakeChain(Loop());
    auto* rm = MakeRace(wm, 1, 2);
    std::vector<Game::GamePhase> seen;
    // Each handler reads the phase while its event is being raised; an event raised too early
    // would record the previous phase.
    rm->OnWaitingStart.Add([&] { seen.push_back(rm->GamePhase()); });
    rm->OnCountDownStart.Add([&] { seen.push_back(rm->GamePhase()); });
    rm->OnMatchStart.Add([&] { seen.push_back(rm->GamePhase()); });
    rm->OnGameFinish.Add([&] { seen.push_back(rm->GamePhase()); });
    auto r = Racers(rm, {0, 0});
    rm->StartWaiting();
    rm->StartCountDown();
    rm->StartMatch();
    EXPECT_TRUE(r[0]->Running());
    EXPECT_EQ(r[0]->NowPoint.get(), wm->StartPoint.get());
    rm->FinishGame();
    EXPECT_EQ(seen, (std::vector<Game::GamePhase>{Game::GamePhase::Waiting, Game::GamePhase::CountDown,
                                                  Game::GamePhase::Gaming, Game::GamePhase::Over}));
    // The standings must shrink at once, before any frame. The frame after it shows that the
    // manager runs on with one racer left.
    Engine::DestroyImmediate(r[0]->gameObject());
    EXPECT_EQ(rm->PlayerList.size(), 1u);
    Engine::Runtime::RunFrame();
}

}  // namespace
}  // namespace RaceTest
