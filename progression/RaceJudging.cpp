#include "progression/RaceJudging.h"

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/RaceResult.h"
#include "progression/ModMatch.h"
#include "progression/championship/ModChampionship.h"
#include "progression/tasks/RaceTasks.h"

namespace GameClient {

void RaceJudging::Judge(const RaceResult& result) {
    if (!result.Match) return;
    switch (result.MatchMode) {
        case MatchMode::Normal: {
            // The stars go to the level's own record in the chapter module, which saves them;
            // without that module, to the match the race was given.
            ModMatch* chapters = ModMatch::Current();
            const int stars = chapters ? chapters->JudgeRace(*result.Match) : RaceTasks::JudgeNormal(*result.Match);
            if (stars > 0 && Client::Ins)
                if (ModEventManager* bus = Client::EventMgr()) bus->SendEvent(EventEnum::Game_Star, {stars});
            break;
        }
        case MatchMode::Championship:
            // The championship raced is the module's current one.
            if (ModChampionship* championship = ModChampionship::Current())
                championship->RecordRace(result.RunTime, result.Rank, result.Complete);
            break;
        case MatchMode::Challenge: RaceTasks::JudgeChallenge(); break;
        case MatchMode::Guide:
        case MatchMode::Online:
        case MatchMode::OnlineRandom: break;
    }
}

}  // namespace GameClient
