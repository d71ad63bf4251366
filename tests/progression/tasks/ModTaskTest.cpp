// The task module: the daily draw, the six-string save and its restoring on the same and on the
// next day, the chains of achievements on the board, saving around races and the day change
// during a race.
#include <gtest/gtest.h>

#include <set>

#include "../TaskFixture.h"
#include "engine/platform/PlayerPrefs.h"

namespace TaskTests {
namespace {

namespace Json = Vantor::Data::Json;

// The shipped daily rows' task types, in the order of their first row.
const std::vector<std::string> kDailyTypes = {"Game",           "GainItem", "UseProp", "DriftDisTotal",
                                              "UpgradeAnyBike", "BoostTimeTotal", "GameTime", "UseItem",
                                              "PassAccelerateField"};

class ModTaskTest : public TaskFixture {
protected:
    Json::JRef<Json::JArray> SavedTasks() { return Json::JArray::Parse(Saved("Task")); }
    std::vector<int> DailyIds() {
        std::vector<int> ids;
        for (const auto& [id, task] : Tasks().dailyTaskInfoList) ids.push_back(id);
        return ids;
    }
    // Sets the local clock to a day and time of January 2026 (the fixture's clock is UTC+0).
    void SetClock(int day, int hour, int minute) {
        nowMs = kStartUnixMs + ((day - 1) * 86400LL + hour * 3600LL + minute * 60LL) * 1000;
    }
};

TEST_F(ModTaskTest, ANewPlayerGetsOneDailyTaskPerTypeAndEveryAchievementAndSavesThem) {
    StartTasks();
    ModTask& m = Tasks();
    std::vector<std::string> types;
    for (const auto& [id, task] : m.dailyTaskInfoList) types.push_back(task->Data->TaskType);
    EXPECT_EQ(types, kDailyTypes);
    EXPECT_EQ(User().DailyTasks, DailyIds());
    EXPECT_EQ(User().LastResetTaskTime, DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal()));
    EXPECT_EQ(m.achieveTaskInfoList.size(), m.achieveTaskDataList.size());
    // Every daily task is open; the starting coins, granted after the tasks are read, already count
    // for the coin collector.
    for (const auto& [id, task] : m.dailyTaskInfoList)
        EXPECT_EQ(task->State, task->Data->TaskType == "GainItem" ? TaskState::Completed : TaskState::Doing) << id;
    // The welcome gift is done at once; a chain's second step waits for the first one's reward.
    EXPECT_EQ(m.GetTaskInfo(TaskMode::AchieveTask, 60201)->State, TaskState::Completed);
    EXPECT_EQ(m.GetTaskInfo(TaskMode::AchieveTask, 60002)->State, TaskState::Locked);
    EXPECT_EQ(m.GetTaskInfo(TaskMode::AchieveTask, 60002)->RequireTaskInfo(),
              m.GetTaskInfo(TaskMode::AchieveTask, 60001).get());
    EXPECT_TRUE(m.HaveReward());
    EXPECT_EQ(m.TaskStatCount(TaskState::Completed), 2);

    // Saved on a frame of the start-up that followed.
    const auto saved = SavedTasks();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE((*saved)[i]->IsString()) << i;
    EXPECT_EQ((*saved)[0]->AsString(), std::to_string(User().LastResetTaskTime));
    EXPECT_EQ((*saved)[1]->AsString(), Json::JArray::New(User().DailyTasks)->ToString());
    EXPECT_FALSE(Json::JObject::Parse((*saved)[2]->AsString())->ContainsKey("Game"));
    EXPECT_EQ((*saved)[4]->AsString(), "[]");
}

TEST_F(ModTaskTest, RestoredTheSameDayTheDailyTasksAndTheirCountsComeBack) {
    // Early in the morning: read as Unix time, the stamp would fall on the day before.
    SetClock(2, 5, 0);
    StartTasks();
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    // "Game" is the first daily group: its task is done (goal 3 or 5) or on its way.
    const TaskInfoPtr game = Tasks().dailyTaskInfoList.begin()->second;
    const int gameId = game->Data->ID;
    if (game->State == TaskState::Completed) game->GetReward();
    const TaskState gameState = game->State;
    Tasks().GetTaskInfo(TaskMode::AchieveTask, 60201)->GetReward();
    const std::vector<int> ids = DailyIds();
    AdvanceSeconds(3600);
    Restart();

    EXPECT_EQ(DailyIds(), ids);
    EXPECT_EQ(User().DailyStatValue()->Get("Game")->AsInt(), 3);
    EXPECT_EQ(User().AchieveStatValue()->Get("Game")->AsInt(), 3);
    EXPECT_EQ(Tasks().GetTaskInfo(TaskMode::DailyTask, gameId)->State, gameState);
    EXPECT_EQ(Tasks().GetTaskInfo(TaskMode::AchieveTask, 60201)->State, TaskState::Rewarded);
    EXPECT_EQ(User().AchieveRewardedList, std::vector<int>{60201});
}

TEST_F(ModTaskTest, RestoredOnTheNextDayANewDailySetIsDrawnAndAchievementsStay) {
    SetClock(1, 23, 59);
    StartTasks();
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    Tasks().GetTaskInfo(TaskMode::AchieveTask, 60201)->GetReward();
    for (const auto& [id, task] : Tasks().dailyTaskInfoList)
        if (task->State == TaskState::Completed) task->GetReward();
    SetClock(2, 0, 1);
    Restart();
    EXPECT_EQ(User().LastResetTaskTime, DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal()));
    EXPECT_EQ(DailyIds().size(), kDailyTypes.size());
    EXPECT_FALSE(User().DailyStatValue()->ContainsKey("Game"));
    EXPECT_TRUE(User().DailyRewardedList.empty());
    for (const auto& [id, task] : Tasks().dailyTaskInfoList) EXPECT_EQ(task->State, TaskState::Doing) << id;
    EXPECT_EQ(User().AchieveStatValue()->Get("Game")->AsInt(), 1);
    EXPECT_EQ(Tasks().GetTaskInfo(TaskMode::AchieveTask, 60201)->State, TaskState::Rewarded);
    EXPECT_EQ(Tasks().GetTaskInfo(TaskMode::AchieveTask, 60001)->Progress(), 1);
    // The new day is saved.
    RunFrames(1);
    EXPECT_EQ((*SavedTasks())[0]->AsString(), std::to_string(User().LastResetTaskTime));
}

TEST_F(ModTaskTest, TheDayChangesWhileTheGameRuns) {
    SetClock(1, 23, 59);
    StartTasks();
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    EXPECT_EQ(User().DailyStatValue()->Get("Game")->AsInt(), 1);
    int reloads = 0;
    Tasks().OnDailyReset.Add([&] { ++reloads; });
    SetClock(2, 0, 0);
    RunFrames(200);  // the day check runs every 2 s
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(User().DailyStatValue()->ContainsKey("Game"));
    EXPECT_EQ(User().LastResetTaskTime, DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal()));
    EXPECT_EQ(DailyIds().size(), kDailyTypes.size());
}

TEST_F(ModTaskTest, ADayChangeDuringARaceStartsTheRacersDailyCountsAfreshToo) {
    SetClock(1, 23, 58);
    StartTasks();
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    SetRacing(true);
    EXPECT_EQ(User().DailyStatValue()->Get("Game")->AsInt(), 1);  // the racer's copy
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    EXPECT_EQ(User().DailyStatValue()->Get("Game")->AsInt(), 2);
    Send(EventEnum::System_OverDay);
    // Today's tasks count into the racer's new, empty store.
    EXPECT_FALSE(User().DailyStatValue()->ContainsKey("Game"));
    Send(EventEnum::Game_Star, {1});
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    SetRacing(false);
    EXPECT_EQ(User().DailyStatValue()->Get("Game")->AsInt(), 1);
    EXPECT_EQ(User().AchieveStatValue()->Get("Game")->AsInt(), 3);
    EXPECT_EQ(User().AchieveStatValue()->Get("GameStar")->AsInt(), 1);
}

TEST_F(ModTaskTest, NothingIsSavedDuringARaceAndEverythingAtItsFinish) {
    StartTasks();
    RunFrames(1);
    const std::string before = Saved("Task");
    SetRacing(true);
    Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    Send(EventEnum::Game_Star, {3});
    EXPECT_TRUE(Tasks().IsDirty());
    RunFrames(3);
    EXPECT_EQ(Saved("Task"), before);
    SetRacing(false);  // the finish: statistics back to the record, stored with the race's stars and coins
    EXPECT_FALSE(Tasks().IsDirty());
    RunFrames(1);
    EXPECT_FALSE(Tasks().IsDirty());
    const auto saved = SavedTasks();
    EXPECT_EQ(Json::JObject::Parse((*saved)[3]->AsString())->Get("GameStar")->AsInt(), 3);

    // A race left before the finish loses what it counted.
    racing = true;
    Client::User()->ChoosedPlayerInfo()->ResetStatValue();
    Send(EventEnum::Game_Star, {5});
    racing = false;
    EXPECT_EQ(User().AchieveStatValue()->Get("GameStar")->AsInt(), 3);
}

TEST_F(ModTaskTest, SavedIdsTheDataNoLongerHoldsAreSkipped) {
    StartTasks();
    RunFrames(2);
    const std::int64_t now = User().LastResetTaskTime;
    Engine::PlayerPrefs::SetString(
        "u1Task", Json::JArray::New(std::vector<std::string>{std::to_string(now), "[50001,123456]", R"({"Game":2})",
                                                             "not json", "[50001,777]", "[60201,888]"})
                      ->ToString());
    // As an older save would hold it: without the digest of the text it replaces.
    Engine::PlayerPrefs::DeleteKey("u1Task.sum");
    Engine::LogCapture log;
    Restart(false);
    EXPECT_EQ(DailyIds(), std::vector<int>{50001});
    EXPECT_EQ(Tasks().GetTaskInfo(TaskMode::DailyTask, 50001)->State, TaskState::Rewarded);
    EXPECT_EQ(User().DailyStatValue()->Get("Game")->AsInt(), 2);
    EXPECT_EQ(User().AchieveStatValue()->Count(), 0);  // statistics that were no object start empty
    EXPECT_EQ(Tasks().GetTaskInfo(TaskMode::AchieveTask, 60201)->State, TaskState::Rewarded);
    EXPECT_TRUE(log.Contains("daily task 123456 is not in the game data"));
    EXPECT_TRUE(log.Contains("daily task 777"));
    EXPECT_TRUE(log.Contains("achievement 888"));
    EXPECT_TRUE(log.Contains("保存的成就Welcome  Rewarded"));
    EXPECT_TRUE(log.Contains("保存的成就结束"));
}

TEST_F(ModTaskTest, ASaveThatIsNoListOfSixTextsIsKeptAsideAndThePlayerStartsFresh) {
    StartTasks();
    for (const std::string bad : {R"(["1","[]"])", R"({"a":1})", R"(["x","[]","{}","{}","[]","[]"])",
                                  R"(["1","[1,"]","{}","{}","[]","[]"])", "[[1],\"[]\",\"{}\",\"{}\",\"[]\",\"[]\"]"}) {
        RunFrames(2);
        Engine::PlayerPrefs::SetString("u1Task", bad);
        Restart(false);
        EXPECT_EQ(Engine::PlayerPrefs::GetString("u1Task.unreadable", ""), bad);
        EXPECT_EQ(DailyIds().size(), kDailyTypes.size()) << bad;
        EXPECT_EQ(Tasks().achieveTaskInfoList.size(), Tasks().achieveTaskDataList.size()) << bad;
    }
}

TEST_F(ModTaskTest, TheBoardListsAChainsCollectedStepOnlyWhileTheNextStepIsOpen) {
    StartTasks();
    ModTask& m = Tasks();
    const auto ids = [&] {
        std::vector<int> out;
        for (const TaskInfoPtr& t : m.GetDisplayTask(TaskMode::AchieveTask)) out.push_back(t->Data->ID);
        return out;
    };
    const auto pos = [&](const std::vector<int>& list, int id) {
        return std::find(list.begin(), list.end(), id) - list.begin();
    };
    std::vector<int> shown = ids();
    EXPECT_EQ(shown.front(), 60201);  // the completed one first
    EXPECT_EQ(pos(shown, 60002), static_cast<long>(shown.size()));  // locked: hidden
    // Step 60001 done and collected: 60002 opens, 60001 is listed with the collected ones.
    for (int i = 0; i < 10; ++i) Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    m.GetTaskInfo(TaskMode::AchieveTask, 60001)->GetReward();
    shown = ids();
    EXPECT_LT(pos(shown, 60002), pos(shown, 60001));
    EXPECT_EQ(m.GetTaskInfo(TaskMode::AchieveTask, 60002)->State, TaskState::Doing);
    EXPECT_EQ(pos(shown, 60001), static_cast<long>(shown.size()) - 1);
    // With 60002 collected too, 60001 disappears; 60002 shows while 60003 is open.
    for (int i = 0; i < 40; ++i) Send(EventEnum::Game_End, GameEnd(1, 60, 0, true));
    m.GetTaskInfo(TaskMode::AchieveTask, 60002)->GetReward();
    shown = ids();
    EXPECT_EQ(pos(shown, 60001), static_cast<long>(shown.size()));
    EXPECT_LT(pos(shown, 60002), static_cast<long>(shown.size()));
    EXPECT_EQ(m.GetNextAchieveTaskInfo(m.GetTaskInfo(TaskMode::AchieveTask, 60002).get()),
              m.GetTaskInfo(TaskMode::AchieveTask, 60003));
    // A collected task nothing requires stays listed.
    m.GetTaskInfo(TaskMode::AchieveTask, 60201)->GetReward();
    shown = ids();
    EXPECT_EQ(pos(shown, 60201), static_cast<long>(shown.size()) - 1);
}

TEST_F(ModTaskTest, LevelTasksNeverCountAsRewardsOfTheBoard) {
    StartTasks();
    ModTask& m = Tasks();
    for (TaskMode mode : {TaskMode::DailyTask, TaskMode::AchieveTask})
        for (const TaskInfoPtr& t : m.GetTask(mode)) t->GetReward();
    ASSERT_FALSE(m.HaveReward());
    LevelTaskInfo level(Row("DefaultTask", "", 1, TaskMode::LevelTask));
    level.Enable();
    ASSERT_EQ(level.State, TaskState::Completed);
    EXPECT_FALSE(m.HaveReward());
    EXPECT_EQ(m.TaskStatCount(TaskState::Completed), 0);
    EXPECT_EQ(m.Item(TaskMode::LevelTask, 10101)->TaskType, "GameRank");
    EXPECT_EQ(m.Item(TaskMode::DailyTask, 10101), nullptr);
    EXPECT_EQ(m.Item(static_cast<TaskMode>(7), 10101), nullptr);
    EXPECT_EQ(m.GetTaskInfo(TaskMode::LevelTask, 10101), nullptr);
    EXPECT_GT(m.AchieveTotalScore(), 0);
}

TEST_F(ModTaskTest, AResetForgetsThePlayersTasksAndANewStartUpRestoresThem) {
    StartTasks();
    const std::vector<int> ids = DailyIds();
    RunFrames(1);
    client->Reset();
    EXPECT_TRUE(Tasks().dailyTaskInfoList.empty());
    EXPECT_TRUE(Tasks().achieveTaskInfoList.empty());
    EXPECT_TRUE(Tasks().dailyTaskDataList.empty());
    EXPECT_EQ(Tasks().GetTaskInfo(TaskMode::AchieveTask, 60001), nullptr);
    ASSERT_FALSE(StartUp());
    EXPECT_EQ(DailyIds(), ids);
    // One day listener only: a new day draws once.
    int reloads = 0;
    Tasks().OnDailyReset.Add([&] { ++reloads; });
    Send(EventEnum::System_OverDay);
    EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace TaskTests
