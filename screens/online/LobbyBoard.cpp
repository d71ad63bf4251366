/*
 * Shows the lobby's room list and the dialogs for creating or joining a room. The board polls for
 * rooms on a timer, copies each new reply into rooms_ and lets the scroller fill its rows from
 * that copy. A row, the password dialog and the room-id dialog all end in Join, which shows a
 * cancellable wait and hands over to Game::Lobby; creating a room follows the same pattern. None
 * of them opens the room board: they only start the request.
 */
#include "client/Client.h"
#include "client/ModIcon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/FoundationSeams.h"
#include "online/room/GameRoom.h"
#include "screens/online/OnlineBoards.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

namespace {

std::string L(std::string_view key) { return LocalizedUtil::ToLocalized(key); }

int IntOf(const Protocol::ValueMap& map, const char* key, int fallback = 0) {
    const Protocol::Value* v = map.Find(Protocol::Value(key));
    // The kind is checked before reading, so a missing entry or one of another type gives the
    // fallback.
    return v && v->kind() == Protocol::Value::Kind::Int ? v->AsInt() : fallback;
}
std::string StringOf(const Protocol::ValueMap& map, const char* key) {
    const Protocol::Value* v = map.Find(Protocol::Value(key));
    return v && v->kind() == Protocol::Value::Kind::String ? v->AsString() : std::string();
}

void SetActive(const Engine::Ref<Engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

VantorUI::UIGroupPtr Overlay(const char* path) {
    ModMenu* menu = ModMenu::Ins();
    return menu ? menu->Overlay({UICommonItem::DIALOG_BLACKBG_NOCLICK, path}) : nullptr;
}

// Every join path: a fresh wait that the user may cancel, then the join itself.
void Join(const std::string& tipKey, const std::string& name, const std::optional<std::string>& password) {
    Game::Lobby* lobby = Game::Lobby::Ins;
    if (!lobby) return;
    // Clears an earlier cancel; while the flag is set, OnlineBoardsFlow ignores arrivals and the
    // room board would not open.
    lobby->ConnectCanceled = false;
    WaittingTipWithCancel::Show(L(tipKey), CancelOnlineWait);
    lobby->JoinRoom(name, password);
}

}  // namespace

// --- the list row ----------------------------------------------------------------------------

void LobbyRoomListItem::SetData(std::shared_ptr<RoomBasedClient::LobbyRoom> room) {
    // Kept for OnJoinClicked, which needs the name and password state. A null room leaves the
    // widgets as they were.
    Room = std::move(room);
    if (!Room) return;
    const Protocol::ValueMap& props = Room->LobbyCustomProperties;
    // A listed room is the server's word: one without its name or counts shows them empty or 0
    // rather than stopping the list.
    const Protocol::ValueMap& self = Room->selfProperties;
    // The room's name and its master's are peers' words: shown as typed.
    if (RoomId) RoomId->SetPlainText(StringOf(self, "Name"));
    SetActive(PasswordFlag, !Room->Password().empty());
    if (PlayerCount)
        PlayerCount->SetText(L("GAMEUI_LOBBYROOMLISTITEM_SETDATA") +
                             std::to_string(IntOf(self, "PlayerCount") + IntOf(props, Game::Lobby::RobotCountKey)) + "/" +
                             std::to_string(IntOf(self, "MaxPlayerCount")));
    if (GameMode) GameMode->SetText(Game::Lobby::GetGameModeStr(IntOf(props, Game::Lobby::ModeKey)));
    if (MapName) MapName->SetText(Game::Lobby::GetMapName(IntOf(props, Game::Lobby::MapKey)));
    if (LapCount)
        LapCount->SetText(std::to_string(IntOf(props, Game::Lobby::LapCountKey)) + L("GAMEUI_LOBBYROOMLISTITEM_SETDATA_1"));
    if (RoomMasterName) RoomMasterName->SetPlainText(StringOf(props, Game::Lobby::MasterNameKey));
    if (Icon) {
        GameClient::ModIcon* icons = GameClient::Client::Ins ? GameClient::Client::Icon() : nullptr;
        const GameClient::IconData* icon = icons ? (*icons)[IntOf(props, Game::Lobby::MasterIconKey)] : nullptr;
        // Without a known icon the row keeps the sprite it had.
        if (icon) Icon->SetSprite(dynamic_cast<Engine::Sprite*>(icon->Sprite()));
    }
}

void LobbyRoomListItem::OnJoinClicked() {
    if (!Room) return;
    // A room with a password goes through the dialog, which does the joining; an open one joins at
    // once with no password.
    if (!Room->Password().empty()) {
        JoinRoomWithPwdDialog::Show(Room);
        return;
    }
    Join("GAMEUI_LOBBYROOMLISTITEM_ONJOINCLICKED", StringOf(Room->selfProperties, "Name"), std::nullopt);
}

// --- the lobby board -------------------------------------------------------------------------

OnlineLobbyBoard* OnlineLobbyBoard::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Cover({UICommonItem::MENU_BACKGROUND, UIPrefabPath});
    OnlineLobbyBoard* board = menu->BoardOf<OnlineLobbyBoard>(group, 1);
    // Remembered only when the board was really created, so OnlineBoardsFlow has a valid group to
    // return to.
    if (board) GroupIns = group;
    return board;
}

void OnlineLobbyBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    timer_ = 0.0f;
    // The data source is set before RefreshRoomList, which reloads the scroller.
    if (Scroller) Scroller->SetDataSource(this);
    RefreshRoomList();
}

void OnlineLobbyBoard::OnUIEnterStack() {
    UIStackBehaviour::OnUIEnterStack();
    // Covers a board that enters the stack before Show has stored its group; a stored one is kept.
    if (ModMenu* menu = ModMenu::Ins(); menu && !GroupIns) GroupIns = menu->TopGroup();
}

void OnlineLobbyBoard::OnUILeaveStack() {
    UIStackBehaviour::OnUILeaveStack();
    GroupIns = nullptr;
}

void OnlineLobbyBoard::Update() {
    Game::Lobby* lobby = Game::Lobby::Ins;
    if (!lobby || !lobby->RoomClient) return;
    // The fetched list is replaced by each reply: a new list is shown again.
    if (lobby->RoomClient->ToLobbyClient->FetchedRooms != rooms_) RefreshRoomList();
    // Unscaled time keeps the polling going when game time is slowed or paused.
    timer_ += Engine::Time::unscaledDeltaTime();
    if (timer_ > UpdateTime) {
        // Reset even when not connected, so the next attempt comes a full UpdateTime later.
        timer_ = 0.0f;
        if (lobby->RoomClient->ToLobbyClient->Connected()) lobby->RoomClient->ToLobbyClient->FetchRooms(0, 100);
    }
}

void OnlineLobbyBoard::RefreshRoomList() {
    Game::Lobby* lobby = Game::Lobby::Ins;
    // The copy shares ownership of the rooms, so those on show stay alive when the client replaces
    // its list. Without a lobby the list is empty and the no-room tag appears.
    rooms_ = lobby && lobby->RoomClient ? lobby->RoomClient->ToLobbyClient->FetchedRooms
                                        : std::vector<std::shared_ptr<RoomBasedClient::LobbyRoom>>{};
    SetActive(NoRoomTag, rooms_.empty());
    if (Scroller) Scroller->ReloadData();
}

void OnlineLobbyBoard::FillCell(Engine::GameObject* cell, int index) {
    cell->SetName("room" + std::to_string(index));
    // An index past the end leaves the cell's contents alone, which matters if the list shrank
    // before the scroller asked.
    if (auto* item = cell->GetComponent<LobbyRoomListItem>(); item && index < static_cast<int>(rooms_.size()))
        item->SetData(rooms_[index]);
}

void OnlineLobbyBoard::OnCreateRoomClicked() { CreateRoomDialog::Show(); }
void OnlineLobbyBoard::OnInputRoomIdClicked() { InputRoomIdDialog::Show(); }

void OnlineLobbyBoard::OnBackClicked() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
    // Leaving the board also ends the connection, so coming back means connecting again.
    if (Game::Lobby* lobby = Game::Lobby::Ins) lobby->Disconnect();
}

// --- the create dialog -----------------------------------------------------------------------

CreateRoomDialog* CreateRoomDialog::Show() {
    auto group = Overlay(UIPrefabPath);
    ModMenu* menu = ModMenu::Ins();
    return menu ? menu->BoardOf<CreateRoomDialog>(group, 1) : nullptr;
}

void CreateRoomDialog::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    // Set without notifying, so the reset does not run the toggle's change handlers.
    if (NeedPasswordToggle) NeedPasswordToggle->SetIsOnWithoutNotify(false);
    if (PlayerCountSpin) PlayerCountSpin->Init(6, 2, 6, nullptr);
    if (LapCountSpin) LapCountSpin->Init(2, 1, 3, nullptr);
    if (MapSpin) MapSpin->Init(Game::Lobby::MapOptions(), 0, true, nullptr);
    if (ModeSpin) ModeSpin->Init(Game::Lobby::GameModeOptions(), 0, true, nullptr);
}

void CreateRoomDialog::OnCreateRoomClicked() {
    Game::Lobby* lobby = Game::Lobby::Ins;
    if (!lobby) return;
    const bool password = NeedPasswordToggle && NeedPasswordToggle->isOn();
    // The fallbacks for missing spinners repeat the starting values given in OnUISpawned: 6
    // players, 2 laps and the first map and mode.
    const int players = PlayerCountSpin ? PlayerCountSpin->Value : 6;
    const int laps = LapCountSpin ? LapCountSpin->Value : 2;
    const int map = MapSpin ? MapSpin->Index : 0;
    const int mode = ModeSpin ? ModeSpin->Index : 0;
    // As in Join, an earlier cancel must be cleared before the wait begins.
    lobby->ConnectCanceled = false;
    WaittingTipWithCancel::Show(L("CREATEROOMDIALOG_ONCREATEROOMCLICK"), CancelOnlineWait);
    lobby->CreateRoom(players, map, laps, mode, password);
}

void CreateRoomDialog::OnCloseClicked() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
}

// --- the password dialog ---------------------------------------------------------------------

JoinRoomWithPwdDialog* JoinRoomWithPwdDialog::Show(std::shared_ptr<RoomBasedClient::LobbyRoom> room) {
    auto group = Overlay(UIPrefabPath);
    ModMenu* menu = ModMenu::Ins();
    JoinRoomWithPwdDialog* dialog = menu ? menu->BoardOf<JoinRoomWithPwdDialog>(group, 1) : nullptr;
    if (dialog) {
        // The room is handed over after the dialog is created, so OnUISpawned cannot rely on it.
        // OnJoinClick does nothing while it is null.
        dialog->Room = std::move(room);
        if (dialog->PwdInput) dialog->PwdInput->SetTextWithoutNotify("");
    }
    return dialog;
}

void JoinRoomWithPwdDialog::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    if (PwdInput) PwdInput->SetTextWithoutNotify("");
}

void JoinRoomWithPwdDialog::OnJoinClick() {
    if (!Room) return;
    Join("GAMEUI_JOINROOMWITHPWDDIALOG_ONJOINCLICK_1", StringOf(Room->selfProperties, "Name"),
         PwdInput ? PwdInput->text() : std::string());
}

void JoinRoomWithPwdDialog::OnCloseClicked() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
}

// --- the room-id dialog ----------------------------------------------------------------------

InputRoomIdDialog* InputRoomIdDialog::Show() {
    auto group = Overlay(UIPrefabPath);
    ModMenu* menu = ModMenu::Ins();
    return menu ? menu->BoardOf<InputRoomIdDialog>(group, 1) : nullptr;
}

void InputRoomIdDialog::OnJoinRoomClick() {
    const std::string id = RoomIdInput ? RoomIdInput->text() : std::string();
    // An empty id only shows a tip and leaves the dialog open for another try.
    if (id.empty()) {
        CommonTip::Show(L("INPUTROOMIDDIALOG_ONJOINROOMCLICK"));
        return;
    }
    // No password typed asks for an open room.
    const std::string password = PasswordInput ? PasswordInput->text() : std::string();
    // The typed id is passed where the list rows pass the room's name, so both name a room in the
    // same way.
    Join("INPUTROOMIDDIALOG_ONJOINROOMCLICK_1", id,
         password.empty() ? std::nullopt : std::optional<std::string>(password));
}

void InputRoomIdDialog::OnCloseClicked() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
}

}  // namespace GameUI
