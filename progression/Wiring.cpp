#include "progression/Wiring.h"

#include "client/ClientEvents.h"
#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/records/ModItem.h"
#include "client/records/MatchData.h"
#include "foundation/FoundationSeams.h"
#include "progression/ModMatch.h"
#include "progression/RaceJudging.h"
#include "progression/sign/ModSign.h"
#include "progression/guide/ModGuide.h"
#include "progression/tasks/ModTask.h"
#include "progression/tasks/RaceTasks.h"
#include "race/RaceEvents.h"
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
    ClientSeams::TotalStars.Install([] {
        ModMatch* chapters = ModMatch::Current();
        return chapters ? chapters->GetTotalStar() : 0;
    });
    ClientSeams::CanSign.Install([] {
        ModSign* sign = Client::Ins && Client::Ins->HasModule(ModuleSlot::Sign) ? Client::Sign<ModSign>() : nullptr;
        return sign && sign->CanSign();
    });
    // The race's coins and statistics are back in the user record, after its stars and its tasks:
    // the three go to the store in one write, so a kill leaves the state before the race or after it
    // (a failure keeps them dirty, and they are tried again).
    ClientEvents::RaceSaved.Subscribe("progression", [] {
        ModItem* items = Client::Ins && Client::Ins->HasModule(ModuleSlot::Item) ? Client::Item() : nullptr;
        ClientModule::SaveTogether({ModMatch::Current(), items, ModTask::Current()});
    });

    using Game::RaceEvents;
    using Game::RaceSeams;
    RaceEvents::TasksBegin.Subscribe("progression", [](const MatchInfo& match) { RaceTasks::Init(match); });
    RaceEvents::TasksEnd.Subscribe("progression", [] { RaceTasks::Close(); });
    RaceEvents::Finished.Subscribe("progression", [](const RaceResult& result) { RaceJudging::Judge(result); });
    RaceSeams::FirstTaskCompleted.Install([] { return RaceTasks::FirstTaskCompleted(); });
    RaceSeams::TaskReward.Install([](int index) { return RaceTasks::TaskReward(index); });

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
