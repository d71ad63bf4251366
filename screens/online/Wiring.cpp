#include "screens/online/Wiring.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "online/game/OnlineEvents.h"
#include "screens/online/OnlineBoards.h"
#include "ui/UIEvents.h"
#include "ui/UISeams.h"
#include "ui/common/Dialogs.h"
#include "ui/localization/Localization.h"
#include "ui/scenes/SceneSwitch.h"

namespace GameUI {

namespace {

std::string L(std::string_view key) { return LocalizedUtil::ToLocalized(key); }

void HideWaiting() {
    WaittingTip::Hide();
    WaittingTipWithCancel::Hide();
}

// Back to the online-mode chooser, when it is on the menu stack.
void BackToChooser() {
    try {
        ChooseOnlineMode::BackToMe();
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(e.what());
    }
}

// Out of a room race to the chooser's group; the lobby connects again by itself once the race is
// left.
void LeaveRaceForChooser() {
    if (GameUIInterface* ui = GameUIInterface::Ins())
        ui->ExitGame(VantorUI::UISeams::StoredGroup(ChooseOnlineMode::UIName));
    else
        Engine::Debug::LogError("Online: no scene switcher to leave the race with");
}

// The lobby's failure roads, each told to the player as the online README's table says.
void InstallLobbyRoads() {
    using Game::OnlineEvents;
    OnlineEvents::ConnectFailed.Subscribe("screens_online", [] {
        HideWaiting();
        CommonDialog::Show(L("LOBBY_ONCONNECTFAIL"), L("LOBBY_ONCONNECTFAIL_1"), [] { BackToChooser(); });
    });
    OnlineEvents::Disconnected.Subscribe("screens_online", [](ClientEngine::CloseCause, bool inRace) {
        HideWaiting();
        if (inRace) {
            CommonTip::Show(L("LOBBY_ONDISCONNECTED"));
            LeaveRaceForChooser();
            return;
        }
        BackToChooser();
        CommonDialog::Show(L("LOBBY_ONDISCONNECTED_1"), L("LOBBY_ONCONNECTFAIL_1"), [] {});
    });
    OnlineEvents::CreateRoomFailed.Subscribe(
        "screens_online", [](RoomServerModel::CreateRoomResult, const std::string& reasonKey) {
            HideWaiting();
            CommonTip::Show(L("LOBBY_ONCREATEROOMFAILED") + (reasonKey.empty() ? "" : L(reasonKey)));
        });
    OnlineEvents::JoinRoomFailed.Subscribe("screens_online",
                                           [](RoomServerModel::JoinRoomResult, const std::string& reasonKey) {
                                               HideWaiting();
                                               CommonTip::Show(L("LOBBY_ONJOINROOMFAILED") +
                                                               (reasonKey.empty() ? "" : L(reasonKey)));
                                           });
    OnlineEvents::Kicked.Subscribe("screens_online", [](bool inRace) {
        CommonTip::Show(L("LOBBY_ONBEENKICKROOM"));
        if (inRace)
            LeaveRaceForChooser();
        else
            BackToChooser();
    });
    OnlineEvents::SlowPing.Subscribe("screens_online", [](int ms) {
        CommonTip::Show(L("LOBBY_ONPINGUPDATE") + std::to_string(ms) + "ms");
    });
}

}  // namespace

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
    InstallLobbyRoads();
    InstallRandomMode();
    // The main board's online button: the chooser through its own Show (its group kept, the
    // interstitial asked for).
    VantorUI::UIEvents::BoardWanted.Subscribe("screens_online", [](const std::string& name) {
        if (name == ChooseOnlineMode::UIName) ChooseOnlineMode::Show();
    });
}

}  // namespace GameUI
