#include "race/Wiring.h"

#include <stdexcept>

#include "client/ClientEvents.h"
#include "client/ClientSeams.h"
#include "client/records/MatchData.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeSound.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"

namespace Game {

void RaceWiring::Install() {
    using GameClient::ClientEvents;
    // The track scene is loaded: the mode component of the match, prepared.
    ClientEvents::TrackLoaded.Subscribe("race", [](GameClient::MatchInfo* match, GameClient::PlayerInfo* player) {
        if (!match) throw std::invalid_argument("no match to race");
        GameModeBase* mode = GameModeBase::InitGameModeIns(MatchFacts::Read(*match).GameMode);
        mode->PrepareGame(match, player);
    });
    // The delayed finish is over: the player's bike goes quiet.
    ClientEvents::FinishFaded.Subscribe("race", [] {
        BikeManager* manager = BikeManager::Ins();
        BikeBase* bike = manager ? manager->CurrentBike() : nullptr;
        if (BikeSound* sound = bike ? bike->bikeSound() : nullptr) sound->Silence();
    });
    GameClient::ClientSeams::RaceRunning.Install([] { return RaceManager::Ins() != nullptr; });
}

}  // namespace Game
