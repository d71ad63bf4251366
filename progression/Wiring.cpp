#include "progression/Wiring.h"

#include "client/ClientSeams.h"
#include "client/records/MatchData.h"
#include "foundation/FoundationSeams.h"
#include "progression/ModMatch.h"
#include "progression/championship/ModChampionship.h"
#include "progression/guide/ModGuide.h"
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
    ClientSeams::FindChapter.Install([](int id) -> std::shared_ptr<ChapterData> {
        ModMatch* chapters = ModMatch::Current();
        return chapters ? chapters->GetChapter(id) : nullptr;
    });
    ClientSeams::HighestOpenChapter.Install([] {
        ModMatch* chapters = ModMatch::Current();
        return chapters ? chapters->HighestOpenChapter() : -1;
    });
    ClientSeams::TotalOwnedStars.Install([] {
        ModMatch* chapters = ModMatch::Current();
        return chapters ? chapters->GetTotalOwnedStar() : 0;
    });

    using Game::RaceSeams;
    RaceSeams::InitLevelTasks.Install([](const MatchInfo& match) { RaceTasks::Init(match); });
    RaceSeams::CloseLevelTasks.Install([] { RaceTasks::Close(); });
    RaceSeams::FirstTaskCompleted.Install([] { return RaceTasks::FirstTaskCompleted(); });
    RaceSeams::TaskReward.Install([](int index) { return RaceTasks::TaskReward(index); });
    // The stars go to the level's own record in the chapter module, which saves them; without that
    // module, to the match the race was given.
    RaceSeams::JudgeNormal.Install([](const MatchInfo& match) {
        if (ModMatch* chapters = ModMatch::Current()) return chapters->JudgeRace(match);
        return RaceTasks::JudgeNormal(const_cast<MatchInfo&>(match));
    });
    RaceSeams::JudgeChallenge.Install([](const MatchInfo&) { RaceTasks::JudgeChallenge(); });
    // The race hands over its match; the championship raced is the module's current one.
    RaceSeams::JudgeChampionship.Install([](const MatchInfo&, float runTime, int rank, bool complete) {
        if (ModChampionship* championship = ModChampionship::Current())
            championship->RecordRace(runTime, rank, complete);
    });

    ClientSeams::AllMainGuidesFinished.Install([] {
        ModGuide* guides = ModGuide::Current();
        return !guides || guides->IsMainGuideFinished();
    });
    ClientSeams::PropGuideFinished.Install([] {
        ModGuide* guides = ModGuide::Current();
        return !guides || guides->IsPropGuideFinished();
    });

    // The menu music waits for the first main tutorial guide; without a guide module it plays.
    Vantor::Foundation::FoundationSeams::MainGuideFinished.Install([] {
        ModGuide* guides = ModGuide::Current();
        return !guides || guides->CheckMainGuideFinished(1);
    });
}

}  // namespace GameClient
