/*
 * Shows the room the player is in and lets its master start the race, kick from a slot and change
 * the settings. Each action and each frame looks the current room up afresh, so the texts follow
 * the room's properties without being told of a change. The slots are filled from the other side:
 * while the board is spawned the lobby points to it as its `RoomBoard`, and slot calls reach the
 * items by index. That index is matched against `SpawnPos` when a kick has to find its player or
 * robot.
 */
#include "client/ModIcon.h"
#include "client/records/PlayerInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "online/room/GameRoom.h"
#include "screens/online/OnlineBoards.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

namespace {

using Game::Lobby;

std::string L(std::string_view key) { return LocalizedUtil::ToLocalized(key); }

// Null without a lobby or a room client, or outside a room. The pointer is borrowed from the
// client's own, so callers ask again each time instead of keeping it.
RoomBasedClient::GameRoom* CurrentRoom() {
    Lobby* lobby = Lobby::Ins;
    if (!lobby || !lobby->RoomClient || !lobby->RoomClient->ToRoomClient->InRoom()) return nullptr;
    return lobby->RoomClient->ToRoomClient->Room.get();
}

// Also false while there is no room or no `MinePlayer`, so a true answer means a room is there.
bool IAmMaster() {
    RoomBasedClient::GameRoom* room = CurrentRoom();
    return room && room->MinePlayer && room->MinePlayer->IsMaster;
}

// The fallback stands in for a missing key and for a value that is not an int alike.
int IntOf(const Protocol::ValueMap& map, const char* key, int fallback = 0) {
    const Protocol::Value* v = map.Find(Protocol::Value(key));
    return v && v->kind() == Protocol::Value::Kind::Int ? v->AsInt() : fallback;
}
// The room's own settings, read without the not-found error of a missing one.
std::string RoomPassword(const RoomBasedClient::GameRoom& room) {
    // Missing or not a string reads as empty, which the board and the dialog both take as "no
    // password".
    const Protocol::Value* v = room.SelfProperties().Find(Protocol::Value("Password"));
    return v && v->kind() == Protocol::Value::Kind::String ? v->AsString() : std::string();
}

void SetActive(const Engine::Ref<Engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

// --- a slot ----------------------------------------------------------------------------------

void RoomPlayerItem::SetAsPlayer(const Game::PlayerInfoPtr& info, bool isMine, bool isMaster, bool imMaster,
                                 Lobby::PlayerState state) {
    HasPlayer = true;
    SetActive(MimeTag, isMine);
    SetActive(MasterTag, isMaster);
    // Only the master sees the button, and never on the master's own slot.
    SetActive(KickBtn, !isMaster && imMaster);
    SetActive(LockIcon, false);
    SetActive(GamingTag, state == Lobby::PlayerState::Gaming);
    // A peer's nickname is shown as typed, markup and all.
    if (Nickname) Nickname->SetPlainText(info ? info->NickName : std::string());
    if (PlayerIcon) {
        const auto& hero = info ? info->ChoosedHero : nullptr;
        const GameClient::IconData* icon = hero && hero->Data ? hero->Data->Icon : nullptr;
        if (icon) PlayerIcon->SetSprite(dynamic_cast<Engine::Sprite*>(icon->Sprite()));
        PlayerIcon->gameObject()->SetActive(true);
    }
}

// Clearing `HasPlayer` is what makes the board's `IsItemEmpty` answer true for this slot.
void RoomPlayerItem::SetAsEmpty() {
    HasPlayer = false;
    if (Nickname) Nickname->SetPlainText("");
    for (const auto* g : {&MimeTag, &MasterTag, &KickBtn, &LockIcon, &GamingTag}) SetActive(*g, false);
    if (PlayerIcon) PlayerIcon->gameObject()->SetActive(false);
}

void RoomPlayerItem::SetAsLock() {
    // Must come first, since it hides the lock icon too. `HasPlayer` stays false, so a locked slot
    // also counts as empty.
    SetAsEmpty();
    SetActive(LockIcon, true);
}

void RoomPlayerItem::OnKickClicked() {
    // The slot keeps no player, only its position; the board finds out who sits there.
    if (OnlineRoomBoard* board = OnlineRoomBoard::Ins()) board->OnKickClick(Index);
}

// --- the room board --------------------------------------------------------------------------

OnlineRoomBoard* OnlineRoomBoard::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Cover({UICommonItem::MENU_BACKGROUND, UIPrefabPath});
    // Entry 1 of the group is the board, entry 0 its background.
    OnlineRoomBoard* board = menu->BoardOf<OnlineRoomBoard>(group, 1);
    if (board) GroupIns = group;
    return board;
}

void OnlineRoomBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    // The position in `Players` replaces whatever index the prefab held, because kicks rely on the
    // two agreeing.
    for (size_t i = 0; i < Players.size(); ++i)
        if (RoomPlayerItem* item = Players[i].get()) item->Index = static_cast<int>(i);
    Lobby* lobby = Lobby::Ins;
    // Registered before the state is set below, so that the slots shown in answer have a board to
    // go to.
    if (lobby) lobby->RoomBoard = this;
    if (RoomBasedClient::GameRoom* room = CurrentRoom(); room && RoomIdText) RoomIdText->SetPlainText(room->Name());
    if (StartGameText) StartGameText->SetText(L("ONLINEROOMBOARD_ONUISPAWNED"));
    // Back from a race the player counts as ready again; the state change shows the slots.
    if (lobby) {
        lobby->SetState(Lobby::PlayerState::Room);
        lobby->RefreshPlayerList();
    }
}

void OnlineRoomBoard::OnUIDespawn() {
    // Cleared only while it still points here: another board may have registered itself since, and
    // must not be cut off.
    if (Lobby* lobby = Lobby::Ins; lobby && lobby->RoomBoard == this) lobby->RoomBoard = nullptr;
    SingleUIStackBehaviour::OnUIDespawn();
}

void OnlineRoomBoard::Update() {
    RoomBasedClient::GameRoom* room = CurrentRoom();
    if (!room) return;
    const std::string password = RoomPassword(*room);
    if (PwdText) PwdText->SetText(password.empty() ? L("ONLINEROOMBOARD_UPDATE") : password);
    const Protocol::ValueMap& props = room->LobbyCustomProperties;
    // A room without a mode or map property reads as entry 0.
    if (ModeText) ModeText->SetText(Lobby::GetGameModeStr(IntOf(props, Lobby::ModeKey)));
    if (MapText) MapText->SetText(Lobby::GetMapName(IntOf(props, Lobby::MapKey)));
    if (LapText)
        LapText->SetText(std::to_string(IntOf(props, Lobby::LapCountKey)) + L("GAMEUI_LOBBYROOMLISTITEM_SETDATA_1"));
}

void OnlineRoomBoard::OnStartGameClicked() {
    Lobby* lobby = Lobby::Ins;
    RoomBasedClient::GameRoom* room = CurrentRoom();
    if (!lobby || !room || !IAmMaster()) {
        CommonTip::Show(L("ONLINEROOMBOARD_ONSTARTGAMECLICK"));
        return;
    }
    // The player alone, a count of 1, cannot start; 2 is the least.
    if (lobby->TotalPlayerCount() <= 1) {
        CommonTip::Show(L("ONLINEROOMBOARD_ONSTARTGAMECLICK_1"));
        return;
    }
    // Unlike the countdown, a player without a state has not entered yet.
    for (const auto& [id, player] : room->Players)
        if (IntOf(player->CustomProperties, Lobby::PlayerStateKey, static_cast<int>(Lobby::PlayerState::None)) !=
            static_cast<int>(Lobby::PlayerState::Room)) {
            // One player not in the Room state is enough to refuse, someone still Gaming included.
            // Robots are not asked, as the loop walks only the room's players.
            CommonTip::Show(L("ONLINEROOMBOARD_ONSTARTGAMECLICK_2"));
            return;
        }
    lobby->StartImmediately();
}

void OnlineRoomBoard::OnRoomSettingClicked() {
    if (!IAmMaster()) {
        CommonTip::Show(L("ONLINEROOMBOARD_ONSTARTGAMECLICK"));
        return;
    }
    RoomSettingDialog::Show();
}

void OnlineRoomBoard::OnBackClicked() {
    if (Lobby* lobby = Lobby::Ins) lobby->Disconnect();
    try {
        // Throws when the chooser is not on the menu stack; caught here so that it ends as a
        // warning and not in the click's caller.
        ChooseOnlineMode::BackAndEnterLobby();
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(e.what());
    }
}

void OnlineRoomBoard::OnKickClick(int index) {
    Lobby* lobby = Lobby::Ins;
    RoomBasedClient::GameRoom* room = CurrentRoom();
    if (!lobby || !room || !IAmMaster()) {
        CommonTip::Show(L("ONLINEROOMBOARD_ONSTARTGAMECLICK"));
        return;
    }
    // Real players are searched first, then robots. Players without info are passed over, and an
    // index nobody holds does nothing.
    for (const auto& [id, player] : room->Players) {
        Game::PlayerInfoPtr info = Lobby::PlayerInfoOf(*player);
        if (info && info->SpawnPos == index) {
            lobby->KickPlayer(*player);
            return;
        }
    }
    for (auto it = lobby->Robots.begin(); it != lobby->Robots.end(); ++it)
        if (*it && (*it)->SpawnPos == index) {
            // Erasing invalidates the iterator, hence the return right after. The whole remaining
            // list is then handed over: with robots at 3 and 5, a kick on 3 sets a list holding
            // only 5.
            lobby->Robots.erase(it);
            lobby->SetRoomRobots(lobby->Robots);
            return;
        }
}

void OnlineRoomBoard::SetItemEmpty(int index) {
    if (index >= 0 && index < ItemCount() && Players[index]) Players[index]->SetAsEmpty();
}

bool OnlineRoomBoard::IsItemEmpty(int index) const {
    // An index outside the board counts as empty: with 6 items, 6 and -1 both answer true.
    return index < 0 || index >= ItemCount() || !Players[index] || !Players[index]->HasPlayer;
}

void OnlineRoomBoard::SetItemLocked(int index) {
    if (index >= 0 && index < ItemCount() && Players[index]) Players[index]->SetAsLock();
}

void OnlineRoomBoard::ShowItem(int index, const Game::PlayerInfoPtr& info, bool isLocal, bool isMaster,
                               bool localIsMaster, int state) {
    // A slot beyond the board's items is no slot of it.
    if (index < 0 || index >= ItemCount() || !Players[index]) return;
    // The interface carries the state as a plain int; it becomes the lobby's enum again here.
    Players[index]->SetAsPlayer(info, isLocal, isMaster, localIsMaster, static_cast<Lobby::PlayerState>(state));
}

void OnlineRoomBoard::SetStartText(const std::string& key, const std::string& suffix) {
    // Only the key is localised; the suffix is appended as it comes.
    if (StartGameText) StartGameText->SetText(L(key) + suffix);
}

// --- the room settings -----------------------------------------------------------------------

RoomSettingDialog* RoomSettingDialog::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Overlay({UICommonItem::DIALOG_BLACKBG_NOCLICK, UIPrefabPath});
    return menu->BoardOf<RoomSettingDialog>(group, 1);
}

void RoomSettingDialog::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    RoomBasedClient::GameRoom* room = CurrentRoom();
    const std::string password = room ? RoomPassword(*room) : std::string();
    // Backs the `props` reference when there is no room, so it has to live as long as that does.
    const Protocol::ValueMap empty;
    const Protocol::ValueMap& props = room ? room->LobbyCustomProperties : empty;
    if (NeedPasswordToggle) {
        // Set silently, because this is not the player's change: on a later spawn the listener is
        // already attached and would generate a new password.
        NeedPasswordToggle->SetIsOnWithoutNotify(!password.empty());
        // The pooled dialog spawns again and again: one listener.
        if (!listening_) NeedPasswordToggle->onValueChanged.AddListener([this](bool on) { OnToggleChanged(on); });
        listening_ = true;
    }
    if (CurrentPwdText) CurrentPwdText->SetText(password);
    SetActive(ResetPwdBtn, !password.empty());
    if (CurrentPwdText) CurrentPwdText->gameObject()->SetActive(!password.empty());
    // A room that does not state its limit opens on 6.
    const int max = room ? IntOf(room->SelfProperties(), "MaxPlayerCount", 6) : 6;
    if (PlayerCountSpin) PlayerCountSpin->Init(max, 2, 6, nullptr);
    if (MapSpin) MapSpin->Init(Lobby::MapOptions(), IntOf(props, Lobby::MapKey), true, nullptr);
    // Without a lap count the spin starts at 2, the same value Apply falls back to.
    if (LapCountSpin) LapCountSpin->Init(IntOf(props, Lobby::LapCountKey, 2), 1, 3, nullptr);
    if (ModeSpin) ModeSpin->Init(Lobby::GameModeOptions(), IntOf(props, Lobby::ModeKey), true, nullptr);
}

// Switching on always draws a new password, so off and on again does not bring the room's old one
// back. The text holds the pending password, and the room hears nothing until Apply.
void RoomSettingDialog::OnToggleChanged(bool on) {
    SetActive(ResetPwdBtn, on);
    if (CurrentPwdText) {
        CurrentPwdText->gameObject()->SetActive(on);
        CurrentPwdText->SetText(on ? Lobby::GeneratePassword() : std::string());
    }
}

void RoomSettingDialog::OnResetPwdClicked() {
    if (CurrentPwdText) CurrentPwdText->SetText(Lobby::GeneratePassword());
}

void RoomSettingDialog::OnApplyClicked() {
    // Checked again here, as the room or the master role may have gone while the dialog was open;
    // the choices are then dropped and the dialog still closes.
    if (RoomBasedClient::GameRoom* room = CurrentRoom(); room && IAmMaster()) {
        const bool on = NeedPasswordToggle && NeedPasswordToggle->isOn();
        // Toggle off gives an empty password, which removes the room's: "1234" against "" differs
        // and is sent, while an unchanged one is not.
        const std::string password = on && CurrentPwdText ? CurrentPwdText->text() : std::string();
        if (password != RoomPassword(*room)) room->SetPassword(password);
        if (PlayerCountSpin) room->SetMaxPlayerCount(PlayerCountSpin->Value);
        Protocol::ValueMap lobbyProps;
        // Map and mode travel as the index of the chosen option, the same number the spins are
        // opened with. All three properties go out in one call.
        lobbyProps.Set(Protocol::Value(Lobby::MapKey), Protocol::Value(MapSpin ? MapSpin->Index : 0));
        lobbyProps.Set(Protocol::Value(Lobby::LapCountKey), Protocol::Value(LapCountSpin ? LapCountSpin->Value : 2));
        lobbyProps.Set(Protocol::Value(Lobby::ModeKey), Protocol::Value(ModeSpin ? ModeSpin->Index : 0));
        room->SetLobbyProp(lobbyProps);
    }
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
}

// Leaves without sending anything, so a password generated meanwhile is lost.
void RoomSettingDialog::OnCloseClicked() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
}

}  // namespace GameUI
