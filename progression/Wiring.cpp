#include "progression/Wiring.h"

#include "client/records/MatchData.h"
#include "client/records/RecordSeams.h"
#include "progression/tasks/ModTask.h"
#include "progression/tasks/RaceTasks.h"
#include "race/game/GameLinks.h"

namespace GameClient {

void ProgressionWiring::Install() {
    // The user record hands out the racer's task statistics while a race runs; nothing else answers
    // this seam of the records yet, and without it a race's task progress is lost at the finish.
    RecordSeams::IsGaming = [] { return TaskRaceRunning(); };
    RecordSeams::FindLevelTask = [](int id) -> const TaskData* {
        ModTask* tasks = ModTask::Current();
        return tasks ? tasks->Item(TaskMode::LevelTask, id) : nullptr;
    };
    RecordSeams::TaskRewardAmount = [](const TaskData& task, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= task.RewardList.size()) return 0;
        return static_cast<int>(task.RewardList[static_cast<std::size_t>(index)].Amount());
    };
    RecordSeams::TaskSaveWhenGameFinish = [] {
        if (ModTask* tasks = ModTask::Current()) tasks->SaveWhenGameFinish();
    };

    Game::GameLinks::InitLevelTasks = [](const MatchInfo& match) { RaceTasks::Init(match); };
    Game::GameLinks::CloseLevelTasks = [] { RaceTasks::Close(); };
    Game::GameLinks::FirstTaskCompleted = [] { return RaceTasks::FirstTaskCompleted(); };
    Game::GameLinks::TaskReward = [](int index) { return RaceTasks::TaskReward(index); };
    // The race hands over its match; until the chapter module keeps the levels' own records, that
    // match is the record whose stars are set.
    Game::GameLinks::JudgeNormal = [](const MatchInfo& match) {
        return RaceTasks::JudgeNormal(const_cast<MatchInfo&>(match));
    };
    Game::GameLinks::JudgeChallenge = [](const MatchInfo&) { RaceTasks::JudgeChallenge(); };
}

namespace {
[[maybe_unused]] const bool kInstalled = (ProgressionWiring::Install(), true);
}  // namespace

}  // namespace GameClient
