#include "progression/Wiring.h"

#include "client/records/MatchData.h"
#include "client/records/RecordSeams.h"
#include "progression/ModMatch.h"
#include "progression/championship/ModChampionship.h"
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
    RecordSeams::FindChapter = [](int id) -> std::shared_ptr<ChapterData> {
        ModMatch* chapters = ModMatch::Current();
        return chapters ? chapters->GetChapter(id) : nullptr;
    };
    RecordSeams::TotalOwnedStars = [] {
        ModMatch* chapters = ModMatch::Current();
        return chapters ? chapters->GetTotalOwnedStar() : 0;
    };

    Game::GameLinks::InitLevelTasks = [](const MatchInfo& match) { RaceTasks::Init(match); };
    Game::GameLinks::CloseLevelTasks = [] { RaceTasks::Close(); };
    Game::GameLinks::FirstTaskCompleted = [] { return RaceTasks::FirstTaskCompleted(); };
    Game::GameLinks::TaskReward = [](int index) { return RaceTasks::TaskReward(index); };
    // The stars go to the level's own record in the chapter module, which saves them; without that
    // module, to the match the race was given.
    Game::GameLinks::JudgeNormal = [](const MatchInfo& match) {
        if (ModMatch* chapters = ModMatch::Current()) return chapters->JudgeRace(match);
        return RaceTasks::JudgeNormal(const_cast<MatchInfo&>(match));
    };
    Game::GameLinks::JudgeChallenge = [](const MatchInfo&) { RaceTasks::JudgeChallenge(); };
    // The race hands over its match; the championship raced is the module's current one.
    Game::GameLinks::JudgeChampionship = [](const MatchInfo&, float runTime, int rank, bool complete) {
        if (ModChampionship* championship = ModChampionship::Current()) championship->RecordRace(runTime, rank, complete);
    };
}

namespace {
[[maybe_unused]] const bool kInstalled = (ProgressionWiring::Install(), true);
}  // namespace

}  // namespace GameClient
