#include "race/Wiring.h"

#include <stdexcept>

#include "client/ClientSeams.h"
#include "client/records/MatchData.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeSound.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"

namespace Game {

void RaceWiring::Install() {
    using GameClient::ClientSeams;
    ClientSeams::PrepareRace.Install([](GameClient::MatchInfo* match, GameClient::PlayerInfo* player) {
        if (!match) throw std::invalid_argument("no match to race");
        GameModeBase* mode = GameModeBase::InitGameModeIns(MatchFacts::Read(*match).GameMode);
        mode->PrepareGame(match, player);
    });
    ClientSeams::RaceRunning.Install([] { return RaceManager::Ins() != nullptr; });
    ClientSeams::RunningMatchIsGuide.Install([] {
        const GameModeBase* m = GameModeBase::Ins();
        return m && m->facts().MatchMode == GameClient::MatchMode::Guide;
    });
    ClientSeams::WinOrFail.Install([] {
        const GameModeBase* m = GameModeBase::Ins();
        return m && m->GetWinOrFail();
    });
    ClientSeams::SilencePlayerBike.Install([] {
        BikeManager* manager = BikeManager::Ins();
        BikeBase* bike = manager ? manager->CurrentBike() : nullptr;
        if (BikeSound* sound = bike ? bike->bikeSound() : nullptr) sound->Silence();
    });
}

}  // namespace Game
