#include "screens/online/Wiring.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "screens/online/OnlineBoards.h"
#include "ui/UIEvents.h"
#include "ui/UISeams.h"

namespace GameUI {

void ScreensOnlineWiring::Install() {
    // The stored groups of the chooser and the room board; every other board's comes from the
    // answer installed before this one (the menus').
    auto others = VantorUI::UISeams::StoredGroup.function();
    VantorUI::UISeams::StoredGroup.Install([others](std::string_view board) -> VantorUI::UIGroupPtr {
        if (board == ChooseOnlineMode::UIName) return ChooseOnlineMode::GroupIns;
        if (board == "OnlineRoomBoard") return OnlineRoomBoard::GroupIns;
        return others ? others(board) : nullptr;
    });
    // A room race left with its room gone lands on the chooser and enters the lobby again.
    VantorUI::UIEvents::LeftForLobby.Subscribe("screens_online", [] {
        try {
            ChooseOnlineMode::BackAndEnterLobby();
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning(e.what());
        }
    });
    // The lobby's failure roads (connect failed, a session dropped, refused, kicked) are its facts:
    // their dialogs and tips subscribe here.
}

}  // namespace GameUI
