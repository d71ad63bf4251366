// Task records: the rows as read, the states and their transitions, the red dots, the chains and
// the rewards.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include "../TaskFixture.h"
#include "client/records/ModItem.h"
#include "foundation/sqlite/DbAccess.h"

namespace TaskTests {
namespace {

namespace Json = Vantor::Data::Json;

class TaskInfoTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        StartTasks();
    }
    // Read afresh at each call. Tests compare it with an earlier reading, so the coins the user
    // starts with don't matter.
    static int Coins() { return Client::Item()->Coin()->Amount(); }
};

TEST_F(TaskInfoTest, RowsReadTheirRewardSlotsAndNullCells) {
    const std::string path = (dir / "tasks.db").string();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // Covers the NULL cells in one row: Description, TaskScore and the reward slots 1 and 3. Slot
    // 2 holds 5 of item 1000 and slot 4 holds 9 of item 1001.
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE Task (ID INTEGER, Name TEXT, Icon INTEGER, Description TEXT, TaskMode INTEGER, "
                           "RequireLevel INTEGER, RequireTask INTEGER, TaskType TEXT, TaskParam TEXT, TaskGoal INTEGER, "
                           "GotoViewName TEXT, GotoViewArgs TEXT, Reward1_ID INTEGER, Reward1_Amount INTEGER, "
                           "Reward2_ID INTEGER, Reward2_Amount INTEGER, Reward3_ID INTEGER, Reward3_Amount INTEGER, "
                           "Reward4_ID INTEGER, Reward4_Amount INTEGER, TaskScore INTEGER);"
                           "INSERT INTO Task VALUES (7, 'N', 71, NULL, 3, 2, 6, 'Game', '', 4, 'V', 'A', NULL, NULL, "
                           "1000, 5, NULL, NULL, 1001, 9, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The writing connection is closed before DbAccess opens the same file, so no open handle of
    // the test is in its way.
    sqlite3_close(raw);
    Vantor::Data::SQLite::DbAccess db;
    ASSERT_TRUE(db.OpenFromFile(path, std::nullopt));
    auto reader = db.ReadFullTable("Task");
    ASSERT_TRUE(reader->Read());
    const TaskDataPtr row = TaskData::FromRow(*reader);
    EXPECT_EQ(row->ID, 7);
    // A NULL text reads as an empty string, and a NULL number, the TaskScore below, as 0.
    EXPECT_EQ(row->Description, "");
    EXPECT_EQ(row->TaskMode, TaskMode::AchieveTask);
    EXPECT_EQ(row->RequireTaskID, 6);
    EXPECT_EQ(row->ScoreGet, 0);
    ASSERT_NE(row->Icon, nullptr);
    // The row stores only the number 71; reading it looks up the icon record, whose sprite name is
    // checked here.
    EXPECT_EQ(row->Icon->SpriteName, "Icon_Task_Race");
    ASSERT_EQ(row->RewardList.size(), 2u);  // slot 1 is empty: slots 2 and 4 remain
    EXPECT_EQ(row->RewardList[0].Data->ID, 1000);
    EXPECT_EQ(row->RewardList[0].Amount(), 5);
    EXPECT_EQ(row->RewardList[1].Data->ID, 1001);
    // Writing goes back to the stored form: the icon becomes 71 again and the mode 3. The two
    // filled reward slots are listed without gaps, so their old positions 2 and 4 are lost. No
    // score appears for this row.
    EXPECT_EQ(row->ToJson()->ToString(),
              R"({"ID":7,"Name":"N","Icon":71,"Description":"","TaskMode":3,"RequireLevel":2,"RequireTask":6,)"
              R"("TaskType":"Game","TaskParam":"","TaskGoal":4,"GotoViewName":"V","GotoViewArgs":"A",)"
              R"("Reward":[{"ItemID":1000,"Amount":5},{"ItemID":1001,"Amount":9}]})");
    db.CloseDB();
}

TEST_F(TaskInfoTest, ATaskFollowsItsCheckerAndItsRedDot) {
    LevelTaskInfo task(Row("Game", "", 2, TaskMode::LevelTask));
    // Creating a task does not start it: until Enable it is locked, hidden and its checker is off.
    EXPECT_EQ(task.State, TaskState::Locked);
    EXPECT_FALSE(task.ShouldDisplay());
    task.Disable();  // never enabled: nothing happens
    task.Enable();
    task.Enable();
    EXPECT_EQ(task.State, TaskState::Doing);
    EXPECT_TRUE(task.TaskChecker().Enabled());
    // Enable hangs the task's red dot under the shared one of the level tasks, which is how a
    // completed task lights the dot above it.
    EXPECT_EQ(task.NotifyMark.ParentMark(), Tasks().TaskNotifyMark.get());
    Send(EventEnum::Game_End, GameEnd(3, 90, 1, true));
    EXPECT_EQ(task.Progress(), 1);  // once: enabling twice subscribed once
    Send(EventEnum::Game_End, GameEnd(3, 90, 1, true));
    EXPECT_EQ(task.State, TaskState::Completed);
    EXPECT_TRUE(task.CanGetReward());
    EXPECT_TRUE(task.NotifyMark.IsNotify());
    EXPECT_TRUE(Tasks().TaskNotifyMark->IsNotify());
    // Completed and uncollected: still listening.
    EXPECT_TRUE(task.TaskChecker().Enabled());
    // Disable undoes all of Enable even from Completed: the state goes back to Locked, the checker
    // stops and the dot leaves its parent, which goes dark with it.
    task.Disable();
    EXPECT_EQ(task.State, TaskState::Locked);
    EXPECT_FALSE(task.TaskChecker().Enabled());
    EXPECT_FALSE(task.NotifyMark.IsNotify());
    EXPECT_EQ(task.NotifyMark.ParentMark(), nullptr);
    EXPECT_FALSE(Tasks().TaskNotifyMark->IsNotify());
}

TEST_F(TaskInfoTest, AnUpperBoundTaskFallsBackWhenALaterRaceIsWorse) {
    // The goal is an upper bound here: finishing third or better meets it. An unraced task
    // therefore has to read above the goal, 4 for a goal of 3, since 0 would count as met.
    DailyTaskInfo task(Row("GameRank", "", 3, TaskMode::DailyTask));
    task.Enable();
    EXPECT_EQ(task.Progress(), 4);  // unraced: not met
    EXPECT_EQ(task.State, TaskState::Doing);
    // The shared dot may already count other daily tasks, so only the difference is compared.
    const int dots = Tasks().DailyTaskNotifyMark->SubNotifyCount();
    Send(EventEnum::Game_End, GameEnd(2, 200, 0, true));  // too slow for the shipped time task
    EXPECT_EQ(task.State, TaskState::Completed);
    EXPECT_EQ(Tasks().DailyTaskNotifyMark->SubNotifyCount(), dots + 1);
    // Second place met the goal of 3, fifth does not. The uncollected task is still listening, so
    // it goes back to Doing and its dot goes out.
    Send(EventEnum::Game_End, GameEnd(5, 200, 0, true));
    EXPECT_EQ(task.State, TaskState::Doing);
    EXPECT_FALSE(task.NotifyMark.IsNotify());
    EXPECT_EQ(Tasks().DailyTaskNotifyMark->SubNotifyCount(), dots);
}

TEST_F(TaskInfoTest, RewardsAreGrantedOnceAndDoubledByTheSwitch) {
    auto task = std::make_shared<DailyTaskInfo>(Row("DefaultTask", "", 1, TaskMode::DailyTask, 990002));
    // The default checker is met at once, so the task is completed by Enable, without any event.
    task->Enable();
    ASSERT_EQ(task->State, TaskState::Completed);
    std::vector<std::vector<int>> rewarded;
    Client::EventMgr()->AddListener(EventEnum::Task_GetReward, EventListener([&](EventEnum, const EventArgs& a) {
        // A missing or wrongly typed argument is recorded as -1, so it fails the comparison below
        // instead of throwing inside the listener.
        rewarded.push_back({EventInt(a, 0).value_or(-1), EventInt(a, 1).value_or(-1)});
    }));
    const int before = Coins();
    int calls = 0;
    bool ok = false;
    RewardList got;
    // Keeps only the latest answer, while `calls` counts them all; the checks after each GetReward
    // depend on that.
    const auto done = [&](bool o, const RewardList& r) {
        ++calls;
        ok = o;
        got = r;
    };
    // With the switch on, the row's 50 coins are paid as 100; the single task at the end of this
    // test gets the plain 50.
    Tasks().isDoubleTask = true;
    task->GetReward(done);
    EXPECT_TRUE(ok);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Data->ID, 1001);
    EXPECT_EQ(got[0].Amount(), 100);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(task->State, TaskState::Rewarded);
    // Collecting also enters the task's ID in the user's daily list and marks the tasks as
    // changed.
    EXPECT_EQ(User().DailyRewardedList, std::vector<int>{990002});
    EXPECT_TRUE(Tasks().IsDirty());
    EXPECT_EQ(rewarded, (std::vector<std::vector<int>>{{2, 990002}}));

    // The callback still comes, with false and an empty list, so a waiting caller gets its answer.
    // Coins, the daily list and the event count stay as they were.
    task->GetReward(done);  // a second time: nothing
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(User().DailyRewardedList, std::vector<int>{990002});
    EXPECT_EQ(rewarded.size(), 1u);

    Tasks().isDoubleTask = false;
    LevelTaskInfo single(Row("DefaultTask", "", 1, TaskMode::LevelTask, 990003));
    single.Enable();
    single.GetReward(done);
    EXPECT_EQ(got[0].Amount(), 50);
    // 100 from the doubled task and 50 from this one.
    EXPECT_EQ(Coins(), before + 150);
}

TEST_F(TaskInfoTest, ACollectedTaskStopsItsCheckerAndMarksItDone) {
    LevelTaskInfo task(Row("Game", "", 5, TaskMode::LevelTask));
    task.SetState(TaskState::Rewarded);  // restored before it is enabled
    EXPECT_FALSE(task.TaskChecker().Enabled());
    // Enabling must not turn a collected task back to Doing or start its checker, or the reward
    // could be earned again.
    task.Enable();
    EXPECT_EQ(task.State, TaskState::Rewarded);
    EXPECT_FALSE(task.TaskChecker().Enabled());
    // Completed is set by the task's state and not by counting: the progress is still 0 of 5, and
    // the event below does not change it.
    EXPECT_TRUE(task.TaskChecker().Completed());
    EXPECT_FALSE(task.NotifyMark.IsNotify());
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    EXPECT_EQ(task.Progress(), 0);
}

}  // namespace
}  // namespace TaskTests
