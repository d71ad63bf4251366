/*
 * Opens the online mode board and takes the player from there into the lobby or a room. A click on
 * lobby mode makes sure a Lobby object exists, shows a cancellable wait and starts connecting.
 * OnlineBoardsFlow, living on that same object, then polls the clients each frame and opens the
 * matching board once the connection or room is there. GroupIns remembers the board's place on the
 * menu stack, so that a cancelled wait can return to it.
 */
#include <stdexcept>

#include "client/GameMode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "screens/online/OnlineBoards.h"
#include "services/ads/ModAds.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"

namespace GameUI {

namespace {
// The group of the menu stack that holds this board's instance.
VantorUI::UIGroupPtr GroupOf(const Engine::GameObject* board) {
    ModMenu* menu = ModMenu::Ins();
    VantorUI::UIGroupPtr top = menu ? menu->TopGroup() : nullptr;
    if (!top) return nullptr;
    // Only the top group is searched, so a board in a lower group yields null.
    for (size_t i = 0; i < top->size(); ++i)
        if (top->Instance(i) == board) return top;
    return nullptr;
}
}  // namespace

void CancelOnlineWait() {
    if (Game::Lobby* lobby = Game::Lobby::Ins) {
        // The flag is set before disconnecting, so the flow already sees the wait as given up.
        lobby->ConnectCanceled = true;
        lobby->Disconnect();
    }
    try {
        // BackToMe throws when the board has left the stack; the wait can also be cancelled from
        // other boards, so that is logged and not passed on.
        ChooseOnlineMode::BackToMe();
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(e.what());
    }
}

ChooseOnlineMode* ChooseOnlineMode::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Cover({UICommonItem::MENU_BACKGROUND, UIPrefabPath, UICommonItem::TOP_BOARD_BACK}, UIName);
    // Index 1 is the board itself, the second entry of the list given to Cover.
    ChooseOnlineMode* board = menu->BoardOf<ChooseOnlineMode>(group, 1);
    if (board) GroupIns = group;
    if (GameClient::ModAds* ads = GameClient::ModAds::Current()) ads->ShowInterAdsInBoard();
    return board;
}

void ChooseOnlineMode::BackToMe() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu || !GroupIns || !GroupIns->IsOnStack()) throw std::runtime_error(NotOnStack);
    menu->BackTo(GroupIns);
}

void ChooseOnlineMode::BackAndEnterLobby() {
    BackToMe();
    // Looked up again after going back, since the instance may be gone.
    if (ChooseOnlineMode* board = Ins()) board->OnLobbyModeClicked();
}

Game::Lobby* ChooseOnlineMode::EnsureLobby() {
    if (Game::Lobby::Ins) {
        // A lobby made elsewhere may lack the flow, without which no board would open on
        // connecting.
        if (!Game::Lobby::Ins->GetComponent<OnlineBoardsFlow>()) Game::Lobby::Ins->gameObject()->AddComponent<OnlineBoardsFlow>();
        return Game::Lobby::Ins;
    }
    Engine::GameObject* go = Engine::GameObject::Create("Lobby");
    Game::Lobby* lobby = go->AddComponent<Game::Lobby>();
    go->AddComponent<OnlineBoardsFlow>();
    // Started now rather than at the next frame, so the connect below finds its room client.
    if (!lobby->RoomClient) lobby->Start();
    return lobby;
}

void ChooseOnlineMode::OnUIEnterStack() {
    UIStackBehaviour::OnUIEnterStack();
    if (VantorUI::UIGroupPtr group = GroupOf(gameObject())) GroupIns = group;
}

void ChooseOnlineMode::OnUILeaveStack() {
    UIStackBehaviour::OnUILeaveStack();
    GroupIns = nullptr;
}

void ChooseOnlineMode::OnLobbyModeClicked() {
    Game::Lobby* lobby = EnsureLobby();
    WaittingTipWithCancel::Show(CancelOnlineWait);
    // Set before Connect so that the flow treats the coming connection as awaited.
    lobby->GetComponent<OnlineBoardsFlow>()->AwaitingLobby = true;
    lobby->Connect();
}

void ChooseOnlineMode::OnRandomModeClicked() {
    // The random match board is its own screen: opened by its resource path.
    ModMenu* menu = ModMenu::Ins();
    if (!menu || !menu->Cover({"UI/Board/NetMatchBoard/NetMatchBoard", UICommonItem::TOP_BOARD}, "NetMatchBoard"))
        Engine::Debug::LogWarning("ChooseOnlineMode: the random match board is not there");
}

void OnlineBoardsFlow::Update() {
    Game::Lobby* lobby = GetComponent<Game::Lobby>();
    if (!lobby || !lobby->RoomClient) return;
    const bool inLobby = lobby->RoomClient->ToLobbyClient->Connected();
    const bool inRoom = lobby->RoomClient->ToRoomClient->InRoom();
    const bool enteredLobby = inLobby && AwaitingLobby && !inRoom;
    // True only on the frame the room is first seen; inRoom_ holds the previous frame's answer.
    const bool enteredRoom = inRoom && !inRoom_;
    if (enteredLobby) AwaitingLobby = false;
    // Recorded before the cancel check, so an arrival during a cancelled wait is not reported
    // later as new.
    inRoom_ = inRoom;
    // The lobby's own handlers have already given up when the wait was cancelled.
    if (lobby->ConnectCanceled) return;
    if (enteredRoom) {
        WaittingTipWithCancel::Hide();
        // Returns to the lobby board first, so the room board opens directly above it and not
        // above a leftover dialog.
        if (ModMenu* menu = ModMenu::Ins(); menu && OnlineLobbyBoard::GroupIns && OnlineLobbyBoard::GroupIns->IsOnStack())
            menu->BackTo(OnlineLobbyBoard::GroupIns);
        OnlineRoomBoard::Show();
    } else if (enteredLobby) {
        WaittingTipWithCancel::Hide();
        if (!OnlineLobbyBoard::Ins()) OnlineLobbyBoard::Show();
    }
}

}  // namespace GameUI
