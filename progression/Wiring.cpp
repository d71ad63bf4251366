#include "progression/Wiring.h"

#include "client/ClientSeams.h"
#include "client/records/MatchData.h"
#include "progression/tasks/ModTask.h"
#include "progression/tasks/RaceTasks.h"
#include "race/RaceSeams.h"

namespace GameClient {

void ProgressionWiring::Install() {
    ClientSeams::FindLevelTask.Install([](int id) -> const TaskData* {
        ModTask* tasks = ModTask::Current();
        return tasks ? tasks->Item(TaskMode::LevelTask, id) : nullptr;
    });
    ClientSeams::TaskRewardAmount.Install([](const TaskData& task, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= task.RewardList.size()) return 0;
        return static_cast<int>(task.RewardList[static_cast<std::size_t>(index)].Amount());
    });
    ClientSeams::TaskSaveWhenGameFinish.Install([] {
        if (ModTask* tasks = ModTask::Current()) tasks->SaveWhenGameFinish();
    });

    using Game::RaceSeams;
    RaceSeams::InitLevelTasks.Install([](const MatchInfo& match) { RaceTasks::Init(match); });
    RaceSeams::CloseLevelTasks.Install([] { RaceTasks::Close(); });
    RaceSeams::FirstTaskCompleted.Install([] { return RaceTasks::FirstTaskCompleted(); });
    RaceSeams::TaskReward.Install([](int index) { return RaceTasks::TaskReward(index); });
    // The race hands over its match; until the chapter module keeps the levels' own records, that
    // match is the record whose stars are set.
    RaceSeams::JudgeNormal.Install([](const MatchInfo& match) {
        return RaceTasks::JudgeNormal(const_cast<MatchInfo&>(match));
    });
    RaceSeams::JudgeChallenge.Install([](const MatchInfo&) { RaceTasks::JudgeChallenge(); });
}

}  // namespace GameClient
