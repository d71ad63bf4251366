#include "screens/race/BoardUtil.h"

#include "client/Client.h"
#include "client/records/MatchData.h"
#include "client/records/ModUser.h"
#include "race/bike/BikeManager.h"
#include "race/game/RacerInfo.h"

namespace GameUI::Board {

Game::BikeBase* PlayerBike() {
    Game::BikeManager* bm = Game::BikeManager::Ins();
    return bm ? bm->CurrentBike() : nullptr;
}

Game::RacerInfo* PlayerRacer() {
    Game::BikeBase* bike = PlayerBike();
    return bike ? bike->racerInfo() : nullptr;
}

GameClient::UserInfo* User() {
    GameClient::ModUser* user = GameClient::Client::Ins ? GameClient::Client::User() : nullptr;
    return user ? &user->UserInfo : nullptr;
}

bool OnlineMatch() {
    const GameClient::MatchInfo* match = Game::BikeManager::RunningMatch();
    return match && (match->MatchMode == GameClient::MatchMode::Online ||
                     match->MatchMode == GameClient::MatchMode::OnlineRandom);
}

}  // namespace GameUI::Board
