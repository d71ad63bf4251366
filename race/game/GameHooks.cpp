// The race's answers to the match start and finish of the client core.
#include "client/ModGame.h"
#include "race/game/GameModeBase.h"

namespace Game {
namespace {

const bool installed = [] {
    auto& h = GameClient::ModGame::hooks();
    h.PrepareRace = [](GameClient::MatchInfo* match, GameClient::PlayerInfo* player) {
        if (!match) throw std::invalid_argument("no match to race");
        if (!GameLinks::ReadMatch) throw std::runtime_error("the match records are not there");
        GameModeBase* mode = GameModeBase::InitGameModeIns(GameLinks::ReadMatch(*match).GameMode);
        mode->PrepareGame(match, player);
    };
    h.RaceRunning = [] { return RaceManager::Ins() != nullptr; };
    h.RunningMatchIsGuide = [] {
        const GameModeBase* m = GameModeBase::Ins();
        return m && m->facts().MatchMode == GameClient::MatchMode::Guide;
    };
    h.WinOrFail = [] {
        const GameModeBase* m = GameModeBase::Ins();
        return m && m->GetWinOrFail();
    };
    return true;
}();

}  // namespace
}  // namespace Game
