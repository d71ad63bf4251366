// Every checker type against the events it listens to, through the real bus and the event module's
// boost and drift callbacks: progress and task state after each sequence, then the cases that need
// a closer look.
#include <gtest/gtest.h>

#include <functional>

#include "../TaskFixture.h"
#include "client/records/ModProp.h"
#include "progression/tasks/RaceCheckers.h"

namespace TaskTests {
namespace {

namespace Json = Vantor::Data::Json;

// Drives the task checkers the way the game does, by sending events on the real bus or calling its
// boost and drift callbacks. The tests build a task from a made-up row, enable it, play events and
// then read its progress, state and stored counter. Level tasks keep their counters in one shared
// store, LevelStatValue, which tests replace to start from nothing. A task counts only what
// happens after it was enabled, so the order of enabling and sending decides the expected numbers.
class CheckersTest : public TaskFixture {
protected:
    // The store is replaced after the tasks have started, so a level task built by a test begins
    // without leftover counters.
    void SetUp() override {
        TaskFixture::SetUp();
        StartTasks();
        Tasks().LevelStatValue = Json::JObject::New();
    }
    // The pointer is dereferenced unchecked, so the helpers below need the event manager to exist
    // already.
    static ModEventManager& Bus() { return *Client::EventMgr(); }
    // Boosting and Drifting report one frame's share of metres and seconds; Boost and Drift close
    // the run and carry its totals. A run is therefore played as several steps followed by one
    // closing call, and a closing call also makes the next step start a new run.
    static void Boosting(float m, float s) { Bus().GameBoosting(m, s); }
    static void Boost(float m, float s) { Bus().GameBoost(m, s); }
    static void Drifting(float m, float s) { Bus().GameDrifting(m, s); }
    static void Drift(float m, float s) { Bus().GameDrift(m, s); }
};

// One row of the table: the task to build, what is played after it is enabled, and what it must
// show afterwards.
struct Case {
    std::string type;
    std::string param;
    int goal;
    std::function<void()> events;
    int progress;
    TaskState state;
};

// The rows marked as at-most goals start one above the goal: an untouched GameRank with goal 3
// shows 4, so a fresh task is not already met.
TEST_F(CheckersTest, EveryTypeCountsItsEventsIntoProgressAndState) {
    using E = EventEnum;
    // The defaults describe an ordinary race, so a row names only what its checker looks at. The
    // seconds argument serves both time checkers: 85 is read as the time by GameTime, 12 as the
    // time left by GameTimeLeft.
    const auto end = [](int rank, int seconds, int crashes, bool complete, int hero = 3001, int bike = 4001,
                        GameMode mode = GameMode::Racing, MatchMode match = MatchMode::Normal) {
        // Captured by copy, because the action runs long after this call and its parameters are
        // gone.
        return [=] { Send(E::Game_End, GameEnd(rank, seconds, crashes, complete, hero, bike, mode, match)); };
    };
    // Joins two actions into one; rows with three events nest it.
    const auto then = [](std::function<void()> a, std::function<void()> b) {
        return [=] {
            a();
            b();
        };
    };
    const auto send = [](E e, EventArgs args) { return [=] { Send(e, args); }; };
    // Single-run rows keep the best run: drifts of 20 and then 25 show 25, not 45. Total rows add
    // whole units and carry the rest: boosts of 2.5 and 0.6 give one unit with 1.5 carried, then
    // 2.1 gives the second, so the row shows 2.
    const std::vector<Case> cases = {
        // race results
        {"Game", "", 2, then(end(5, 90, 3, false), end(1, 80, 0, true)), 2, TaskState::Completed},
        {"GameRank", "", 3, [] {}, 4, TaskState::Doing},
        {"GameRank", "", 3, end(2, 90, 0, true), 2, TaskState::Completed},
        {"GameRank", "", 3, then(end(2, 90, 0, true), end(5, 90, 0, false)), 5, TaskState::Doing},
        {"GameRank", "", 3, send(E::Game_End, {GameMode::Racing, 101}), 4, TaskState::Doing},  // too short
        {"GameTime", "", 90, end(1, 85, 0, true), 85, TaskState::Completed},
        {"GameTime", "", 90, end(1, 60, 0, false), 91, TaskState::Doing},  // not completed: no change
        {"GameTimeLeft", "", 10, end(1, 12, 0, true), 12, TaskState::Completed},
        {"GameTimeLeft", "", 10, end(1, 12, 0, false), 0, TaskState::Doing},
        {"GameCrash", "", 0, end(1, 90, 0, true), 0, TaskState::Completed},
        {"GameCrash", "", 2, end(1, 90, 3, false), 3, TaskState::Doing},
        {"GameHero", "3001", 1, end(1, 90, 0, true, 3001), 1, TaskState::Completed},
        {"GameHero", "3001", 1, then(end(1, 90, 0, true, 3002), end(1, 90, 0, false, 3001)), 0, TaskState::Doing},
        {"GameBike", "4002", 2, then(end(1, 90, 0, true, 3001, 4002), end(1, 90, 0, true, 3001, 4001)), 1,
         TaskState::Doing},
        {"GameMode", "3", 1, end(1, 90, 0, true, 3001, 4001, GameMode::Timing), 1, TaskState::Completed},
        {"GameMode", "3", 1, end(1, 90, 0, true, 3001, 4001, GameMode::Racing), 0, TaskState::Doing},
        {"MatchMode", "2", 1, end(1, 90, 0, true, 3001, 4001, GameMode::Racing, MatchMode::Challenge), 1,
         TaskState::Completed},
        {"GameOnline", "", 2,
         then(end(4, 90, 0, false, 3001, 4001, GameMode::Racing, MatchMode::Online),
              end(1, 90, 0, true, 3001, 4001, GameMode::Racing, MatchMode::OnlineRandom)),
         2, TaskState::Completed},
        {"GameChampionship", "", 1, end(1, 90, 0, false, 3001, 4001, GameMode::Racing, MatchMode::Championship), 1,
         TaskState::Completed},
        {"GameStar", "", 3, then(send(E::Game_Star, {2}), send(E::Game_Star, {2})), 4, TaskState::Completed},
        {"KillEnemy", "", 2, then(send(E::Game_KillEnemy, {1}), send(E::Game_KillEnemy, {})), 1, TaskState::Doing},
        // counters
        {"GainItem", "1001", 500,
         then(send(E::Item_Gain, {1001, 200}), then(send(E::Item_Gain, {1000, 900}), send(E::Item_Gain, {1001, 300}))),
         500, TaskState::Completed},
        {"UseItem", "1000", 100, send(E::Item_Use, {1000, 120}), 120, TaskState::Completed},
        {"GainProp", "6666", 30,
         then(send(E::Game_GainProp, {PropType::Coin, 20}), send(E::Game_GainProp, {PropType::Missile, 1})), 20,
         TaskState::Doing},
        {"UseProp", "6001", 1, send(E::Game_UseProp, {PropType::Missile, 1}), 1, TaskState::Completed},
        {"UpgradeBike", "4001", 2,
         then(send(E::Bike_Upgrade, {4001, 0}), then(send(E::Bike_Upgrade, {4002, 1}), send(E::Bike_Upgrade, {4001, 3}))),
         2, TaskState::Completed},
        {"UpgradeHero", "3002", 1, send(E::Hero_Upgrade, {3001}), 0, TaskState::Doing},
        {"UpgradeAnyBike", "", 3,
         then(send(E::Bike_Upgrade, {4001, 0}), then(send(E::Bike_Upgrade, {4002, 1}), send(E::Bike_Upgrade, {4003, 2}))),
         3, TaskState::Completed},
        {"UpgradeAnyHero", "", 2, send(E::Hero_Upgrade, {3001}), 1, TaskState::Doing},
        {"PassAccelerateField", "", 2, then(send(E::Game_PassAccelerateField, {1}), send(E::Game_PassAccelerateField, {1})),
         2, TaskState::Completed},
        // boost and drift
        {"BoostDisSingle", "", 100, [] { Boosting(60, 1); Boosting(30, 1); Boost(90, 2); }, 90, TaskState::Doing},
        {"BoostTimeSingle", "", 3, [] { Boosting(10, 1.5f); Boosting(10, 1.5f); }, 3, TaskState::Completed},
        {"DriftDisSingle", "", 50, [] { Drifting(20, 1); Drift(20, 1); Drifting(25, 1); }, 25, TaskState::Doing},
        {"DriftTimeSingle", "", 2, [] { Drifting(5, 0.6f); Drifting(5, 0.6f); Drift(10, 1.2f); }, 1, TaskState::Doing},
        {"BoostDisTotal", "", 2, [] { Boosting(2.5f, 0.1f); Boosting(0.6f, 0.1f); }, 2, TaskState::Completed},
        {"BoostTimeTotal", "", 5, [] { Boosting(2.5f, 2.5f); Drifting(9, 9); }, 1, TaskState::Doing},
        {"DriftDisTotal", "", 1, [] { Drifting(0.4f, 1); Drifting(0.4f, 1); Boosting(5, 1); }, 0, TaskState::Doing},
        {"DriftTimeTotal", "", 1, [] { Drifting(1, 0.5f); Drift(1, 0.5f); Drifting(1, 0.5f); }, 1,
         TaskState::Completed},
        // fixed
        {"DefaultTask", "", 0, [] {}, 1, TaskState::Completed},
        {"NotOpen", "", 0, end(1, 90, 0, true), 0, TaskState::Doing},
        {"NullTask", "", 0, [] {}, 0, TaskState::Doing},
    };
    // Raised before use, so each row's task gets an id of its own, starting at 900001.
    int id = 900000;
    for (const Case& c : cases) {
        // Rows of one type share a counter key, so each needs an empty store. The GameRank row
        // that expects 4 follows one that leaves 5 behind.
        Tasks().LevelStatValue = Json::JObject::New();
        // The task lives for one pass of the loop, so an earlier row's task does not listen to a
        // later row's events.
        LevelTaskInfo task(Row(c.type, c.param, c.goal, TaskMode::LevelTask, ++id));
        task.Enable();
        c.events();
        // All rows fail on the same source line; the added text tells which one it was.
        EXPECT_EQ(task.Progress(), c.progress) << c.type << " " << c.param << " goal " << c.goal;
        EXPECT_EQ(task.State, c.state) << c.type << " " << c.param << " goal " << c.goal;
    }
}

// A counter's key is the checker's type followed by its parameter, so tasks with the same type and
// parameter share one number.
TEST_F(CheckersTest, KeysProgressTextsAndSharedCounters) {
    Tasks().LevelStatValue = Json::JObject::New();
    LevelTaskInfo hero(Row("GameHero", "3001", 5, TaskMode::LevelTask));
    LevelTaskInfo prop(Row("GainProp", "6666", 50, TaskMode::LevelTask));
    LevelTaskInfo any(Row("UpgradeAnyBike", "", 9, TaskMode::LevelTask));
    LevelTaskInfo one(Row("UpgradeBike", "4001", 9, TaskMode::LevelTask));
    LevelTaskInfo star(Row("GameStar", "", 10, TaskMode::LevelTask));
    for (TaskInfo* t : std::initializer_list<TaskInfo*>{&hero, &prop, &any, &one, &star}) t->Enable();
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true, 3001));
    Send(EventEnum::Game_GainProp, {PropType::Coin, 12});
    Send(EventEnum::Bike_Upgrade, {4001, 0});
    // Twelve stars in one event against a goal of 10: progress is not cut off at the goal, hence
    // "12/10" below.
    Send(EventEnum::Game_Star, {12});
    // This is a reference to the member itself and follows it when the store is replaced further
    // down, so the counters are read before that.
    const auto& stats = Tasks().LevelStatValue;
    EXPECT_EQ(stats->Get("GameHero3001")->AsInt(), 1);
    EXPECT_EQ(stats->Get("GainProp6666")->AsInt(), 12);
    // The single upgrade of bike 4001 is counted by both tasks, each under its own key.
    EXPECT_EQ(stats->Get("UpgradeBike")->AsInt(), 1);  // the "any" key carries no id
    EXPECT_EQ(stats->Get("UpgradeBike4001")->AsInt(), 1);
    EXPECT_EQ(star.ProgressStr(), "12/10");
    EXPECT_EQ(prop.ProgressStr(), "12/50");

    // The done and not-done texts of the race results, through the text tables.
    LevelTaskInfo rank(Row("GameRank", "", 3, TaskMode::LevelTask, 2));
    LevelTaskInfo crash(Row("GameCrash", "", 0, TaskMode::LevelTask, 3));
    LevelTaskInfo left(Row("GameTimeLeft", "", 0, TaskMode::LevelTask, 4));
    // Replaced before the three are enabled, because enabling writes the starting values into the
    // current store.
    Tasks().LevelStatValue = Json::JObject::New();
    rank.Enable();
    crash.Enable();
    left.Enable();
    EXPECT_EQ(rank.ProgressStr(), "GAMECLIENT_GAMECRASHCHECKER_1");
    // Zero left would already satisfy a goal of 0 by number; the text still says not done because
    // no race has been finished.
    EXPECT_EQ(left.ProgressStr(), "GAMECLIENT_GAMECRASHCHECKER_1");
    // One race meets all three: rank 2 is within 3, no crash is within 0, and 30 left is at least
    // 0.
    Send(EventEnum::Game_End, GameEnd(2, 30, 0, true));
    EXPECT_EQ(rank.ProgressStr(), "GAMECLIENT_GAMECRASHCHECKER");
    EXPECT_EQ(crash.ProgressStr(), "GAMECLIENT_GAMECRASHCHECKER");
    EXPECT_EQ(left.ProgressStr(), "GAMECLIENT_GAMECRASHCHECKER");
}

// Level kill tasks built during a race get numbered keys, while the others use a common key in the
// store of their mode.
TEST_F(CheckersTest, KillTasksOfOneRaceCountApartWhileDailyAndAchievementsShareTheirKey) {
    // The flag matters only while the tasks are constructed: it is off again before they are
    // enabled, yet their keys stay numbered.
    racing = true;
    LevelTaskInfo first(Row("KillEnemy", "", 2, TaskMode::LevelTask, 1));
    LevelTaskInfo second(Row("KillEnemy", "", 2, TaskMode::LevelTask, 2));
    racing = false;
    first.Enable();
    Send(EventEnum::Game_KillEnemy, {1});
    // Enabled between the two kills, so it sees one and the first task sees both. With a common
    // key the two would show the same number.
    second.Enable();
    Send(EventEnum::Game_KillEnemy, {1});
    EXPECT_EQ(first.Progress(), 2);
    EXPECT_EQ(second.Progress(), 1);
    EXPECT_TRUE(Tasks().LevelStatValue->ContainsKey("KillEnemy0"));
    EXPECT_TRUE(Tasks().LevelStatValue->ContainsKey("KillEnemy1"));
    EXPECT_EQ(KillEnemyChecker::KeyCount, 2);

    // Daily tasks count in a store of their own, so this one sees only the third kill, unlike the
    // achievement.
    DailyTaskInfo daily(Row("KillEnemy", "", 5, TaskMode::DailyTask, 3));
    AchieveTaskInfo achieve(Row("KillEnemy", "", 5, TaskMode::AchieveTask, 4));
    daily.Enable();
    achieve.Enable();
    Send(EventEnum::Game_KillEnemy, {1});
    EXPECT_EQ(daily.Progress(), 1);
    // One counter for every achievement that counts kills: the shipped one counted all three kills,
    // and the last one twice, once for each of the two.
    EXPECT_EQ(achieve.Progress(), 4);
    // The shipped achievement reads the same counter as the new one, so it shows the same 4.
    EXPECT_EQ(Tasks().GetTaskInfo(TaskMode::AchieveTask, 60041)->Progress(), 4);
}

// During a run the best is stored as a rounded whole number; the closing call stores the exact
// length as a float. The type of the stored value shows which of the two wrote last.
TEST_F(CheckersTest, ABestRunGrowsDuringTheRunAndKeepsTheRunsExactLength) {
    LevelTaskInfo best(Row("BoostDisSingle", "", 100, TaskMode::LevelTask));
    best.Enable();
    // Six steps of 10 reach 60; the closing call then reports 60.4, which reads back as 60.
    for (int i = 0; i < 6; ++i) Boosting(10, 0.1f);
    Boost(60.4f, 0.6f);
    EXPECT_EQ(best.Progress(), 60);
    EXPECT_TRUE(dynamic_cast<const Json::JFloat*>(Tasks().LevelStatValue->Get("BoostDisSingle").get()));
    // The second run passes the first one on the way and meets the goal at 99.5 (stored as 100).
    for (int i = 0; i < 9; ++i) Boosting(11, 0.1f);
    // Nine steps of 11 make 99, past the earlier 60.4 but one short of the goal.
    EXPECT_EQ(best.Progress(), 99);
    EXPECT_EQ(best.State, TaskState::Doing);
    Boosting(0.5f, 0.1f);
    EXPECT_EQ(best.Progress(), 100);
    EXPECT_TRUE(dynamic_cast<const Json::JInt*>(Tasks().LevelStatValue->Get("BoostDisSingle").get()));
    EXPECT_EQ(best.State, TaskState::Completed);
    Boosting(20.2f, 0.1f);
    // The steps add up to 119.7, but the closing call's own 120.3 is what is kept.
    Boost(120.3f, 1.1f);
    EXPECT_FLOAT_EQ(Tasks().LevelStatValue->Get("BoostDisSingle")->AsFloat(), 120.3f);
    EXPECT_EQ(best.Progress(), 120);  // read back as the nearest whole number
    // A shorter run later changes nothing.
    Boosting(30, 0.3f);
    Boost(30, 0.3f);
    EXPECT_EQ(best.Progress(), 120);

    // Written straight into the store to show that reading rounds to the nearest number; cutting
    // off would give 99.
    Tasks().LevelStatValue->Set("BoostDisSingle", 99.6f);
    EXPECT_EQ(best.Progress(), 100);
}

TEST_F(CheckersTest, ATotalCountsAtMostOneUnitAFrame) {
    LevelTaskInfo total(Row("DriftTimeTotal", "", 10, TaskMode::LevelTask));
    total.Enable();
    Drifting(30, 2.5f);  // one unit, 1.5 carried
    EXPECT_EQ(total.Progress(), 1);
    // The carried 1.5 is paid out one unit a frame: the first three steps bring the count to 4
    // with nothing left. The other eleven add 5.5, which makes 9 with 0.5 carried. Halves are
    // exact in a float, so no rounding disturbs the count.
    for (int i = 0; i < 14; ++i) Drifting(1, 0.5f);  // 9.5 s in all
    EXPECT_EQ(total.Progress(), 9);
    EXPECT_EQ(total.State, TaskState::Doing);
    Drifting(1, 0.5f);  // the tenth whole second
    EXPECT_EQ(total.Progress(), 10);
    EXPECT_EQ(total.State, TaskState::Completed);
}

// Listener counts are compared with those taken at the start, since other tasks are subscribed as
// well.
TEST_F(CheckersTest, ACollectedTaskHearsNoMoreBoostsOrDrifts) {
    // The shipped daily tasks and achievements listen too.
    const std::size_t drifting = Bus().GameDrifting.size(), drift = Bus().GameDrift.size();
    const std::size_t boosting = Bus().GameBoosting.size(), boost = Bus().GameBoost.size();
    auto task = std::make_shared<LevelTaskInfo>(Row("DriftDisTotal", "", 1, TaskMode::LevelTask));
    task->Enable();
    Drifting(1, 0.1f);
    ASSERT_EQ(task->State, TaskState::Completed);
    // Completing a task does not end its listening; only after the reward is taken and the state
    // checked is the callback gone.
    EXPECT_EQ(Bus().GameDrifting.size(), drifting + 1);
    task->GetReward();
    task->CheckState();
    EXPECT_EQ(Bus().GameDrifting.size(), drifting);
    Drifting(5, 0.1f);
    EXPECT_EQ(task->Progress(), 1);
    // Nor does a task that went away.
    auto gone = std::make_unique<LevelTaskInfo>(Row("BoostDisSingle", "", 100, TaskMode::LevelTask));
    gone->Enable();
    // A single-run checker needs both callbacks, the steps and the closing call.
    EXPECT_EQ(Bus().GameBoosting.size(), boosting + 1);
    EXPECT_EQ(Bus().GameBoost.size(), boost + 1);
    // Destroying the task must remove its callbacks, or the next boost would call into a destroyed
    // object.
    gone.reset();
    EXPECT_EQ(Bus().GameBoosting.size(), boosting);
    EXPECT_EQ(Bus().GameBoost.size(), boost);
    EXPECT_EQ(Bus().GameDrift.size(), drift);
}

// For goals of the kind "at most", an empty counter reading 0 would count as met, so enabling
// writes goal + 1 first.
TEST_F(CheckersTest, AtMostResultsAreSeededSoThatAFreshTaskIsNotMet) {
    Tasks().LevelStatValue = Json::JObject::New();
    LevelTaskInfo time(Row("GameTime", "", 90, TaskMode::LevelTask, 1));
    time.Enable();
    // 90 + 1, the smallest whole number that misses the goal.
    EXPECT_EQ(Tasks().LevelStatValue->Get("GameTime")->AsInt(), 91);
    // A crash task seeds only its first 0: a later race without a crash meets it.
    LevelTaskInfo crash(Row("GameCrash", "", 0, TaskMode::LevelTask, 2));
    crash.Enable();
    EXPECT_EQ(crash.Progress(), 1);
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    EXPECT_EQ(crash.Progress(), 0);
    EXPECT_EQ(crash.State, TaskState::Completed);
}

TEST_F(CheckersTest, ResultsKeptInADailyStoreAreJudgedAgainByANewCheckerAfterARestart) {
    // What the last run left in the user's daily statistics.
    User().DailyStatValue()->Set("GameCrash", 0);
    // Put into the store before any checker exists, as after a restart. By number alone, 30 left
    // would meet the goal of 10.
    User().DailyStatValue()->Set("GameTimeLeft", 30);
    DailyTaskInfo crash(Row("GameCrash", "", 0, TaskMode::DailyTask, 1));
    DailyTaskInfo left(Row("GameTimeLeft", "", 10, TaskMode::DailyTask, 2));
    crash.Enable();
    left.Enable();
    // The new crash checker seeds its first 0; the time left waits for a race finished in this run.
    EXPECT_EQ(crash.Progress(), 1);
    EXPECT_EQ(crash.State, TaskState::Doing);
    EXPECT_EQ(left.Progress(), 30);
    EXPECT_EQ(left.State, TaskState::Doing);
    Send(EventEnum::Game_End, GameEnd(1, 5, 0, false));  // not finished: still waiting
    EXPECT_EQ(left.State, TaskState::Doing);
    // Finished with 12 left, at least the goal of 10, so the stored 30 is replaced and the goal is
    // judged at last.
    Send(EventEnum::Game_End, GameEnd(1, 12, 0, true));
    EXPECT_EQ(crash.State, TaskState::Completed);
    EXPECT_EQ(left.Progress(), 12);
    EXPECT_EQ(left.State, TaskState::Completed);
    // A later finish with less time left loses the goal again.
    Send(EventEnum::Game_End, GameEnd(1, 4, 2, true));
    // Completed is not final here: 4 left is below 10 and two crashes exceed 0, so both tasks fall
    // back to Doing.
    EXPECT_EQ(left.State, TaskState::Doing);
    EXPECT_EQ(crash.State, TaskState::Doing);
}

}  // namespace
}  // namespace TaskTests
