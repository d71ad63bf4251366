/*
 * Connects the random mode to code that does not know its classes, by installing functions into
 * shared hooks. Nicknames, stored groups, rewards and the lobby's computer players are all looked
 * up when a hook is called, so a module that appears later is still found.
 */
#include "client/Client.h"
#include "online/game/Lobby.h"
#include "online/game/OnlineEvents.h"
#include "screens/online/Wiring.h"
#include "screens/online/random/ModOnline.h"
#include "screens/online/random/RandomBoards.h"
#include "services/nickname/ModNickName.h"
#include "ui/UISeams.h"

namespace GameUI {

void ScreensOnlineWiring::InstallRandomMode() {
    GameClient::ModOnline::RandomNickname = []() -> std::string {
        GameClient::ModNickName* names = GameClient::Client::Ins ? GameClient::Client::Nickname() : nullptr;
        // With no name library the answer is an empty string, not a failure.
        return names && names->Lib() ? names->Lib()->Random() : std::string();
    };
    // The match board's group; every other board's comes from the answer installed before this one.
    auto others = VantorUI::UISeams::StoredGroup.function();
    // The earlier answer is read before this installation and captured by value, since the new
    // function outlives this call and must not forward to itself.
    VantorUI::UISeams::StoredGroup.Install([others](std::string_view board) -> VantorUI::UIGroupPtr {
        if (board == NetMatchBoard::UIName) return NetMatchBoard::GroupIns;
        return others ? others(board) : nullptr;
    });
    VantorUI::UISeams::OnlineReward.Install([](GameClient::GameMode mode) {
        std::vector<std::pair<int, int>> out;
        const GameClient::ModOnline* online = GameClient::ModOnline::Current();
        if (const auto* list = online ? online->GetReward(mode) : nullptr)
            for (const GameClient::OnlineReward& r : *list) out.emplace_back(r.ID, r.Amount);
        return out;
    });
    // The rooms' computer players are the random mode's players.
    Game::OnlineEvents::JoinedLobby.Subscribe("screens_online", [] {
        Game::Lobby* lobby = Game::Lobby::Ins;
        // A generator already set is kept, so joining again does not replace it.
        if (!lobby || lobby->RandomPlayerInfo) return;
        lobby->RandomPlayerInfo = []() -> GameClient::PlayerInfoPtr {
            GameClient::ModOnline* online = GameClient::ModOnline::Current();
            return online ? online->GetRandomPlayerInfo(-1) : nullptr;
        };
    });
}

}  // namespace GameUI
