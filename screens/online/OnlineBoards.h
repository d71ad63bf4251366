#pragma once
// The boards of room play: the online-mode chooser, the lobby board with its room list, the
// dialogs that create a room, join a locked room and join by room id, the room board with its
// player slots and the master's room settings. They call the lobby (online play's `Game::Lobby`)
// and show what its room client holds; every text is a localisation key.
//
// The lobby tells no board what happened: `OnlineBoardsFlow`, beside the lobby, watches its two
// sessions and opens the lobby board once the lobby is entered and the room board once a room is.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListView.h"
#include "online/game/Lobby.h"
#include "ui/controls/SmallControls.h"
#include "ui/stack/UIStack.h"

namespace RoomBasedClient {
class LobbyRoom;
}

namespace GameUI {

// The cancel action of every connect, create and join wait: the lobby gives up, both sessions
// close and the menus go back to the chooser.
void CancelOnlineWait();

class ChooseOnlineMode : public VantorUI::SingleUIStackBehaviour<ChooseOnlineMode> {
    VANTOR_COMPONENT(ChooseOnlineMode, VantorUI::UIStackBehaviour, "GameUI.ChooseOnlineMode")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/Online/ChooseOnlineMode";
    static constexpr const char* UIName = "ChooseOnlineMode";
    static constexpr const char* NotOnStack = "ChooseOnlineMode 不在栈中，无法后退至此";
    // Its group while it is on the menu stack.
    static inline VantorUI::UIGroupPtr GroupIns;

    static ChooseOnlineMode* Show();
    // The menu stack back to the chooser's group (std::runtime_error when it is not on the stack);
    // the second then enters the lobby again.
    static void BackToMe();
    static void BackAndEnterLobby();
    // The lobby of the game, made (and started) when there is none yet: it lives from here on,
    // through the races, until the game ends.
    static Game::Lobby* EnsureLobby();

    void OnLobbyModeClicked();
    void OnRandomModeClicked();
    void OnUIEnterStack() override;
    void OnUILeaveStack() override;

    static void Reflect(Engine::TypeBuilder<ChooseOnlineMode>& t) {
        t.Method("OnLobbyModeClicked", &ChooseOnlineMode::OnLobbyModeClicked)
            .Method("OnRandomModeClicked", &ChooseOnlineMode::OnRandomModeClicked);
    }
};

// Beside the lobby: opens the lobby board when the lobby session comes up (unless the wait was
// cancelled) and the room board when a room is entered.
class OnlineBoardsFlow : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(OnlineBoardsFlow, Engine::MonoBehaviour, "GameUI.OnlineBoardsFlow")
public:
    // A connect was asked for: the lobby board opens once the lobby session is up.
    bool AwaitingLobby = false;
    void Update() override;

private:
    bool inRoom_ = false;
};

class OnlineLobbyBoard;

class LobbyRoomListItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(LobbyRoomListItem, Engine::MonoBehaviour, "GameUI.LobbyRoomListItem")
public:
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> RoomId, RoomMasterName, GameMode, MapName, LapCount, PlayerCount;
    Engine::Ref<Engine::GameObject> PasswordFlag;
    std::shared_ptr<RoomBasedClient::LobbyRoom> Room;

    void SetData(std::shared_ptr<RoomBasedClient::LobbyRoom> room);
    void OnJoinClicked();

    static void Reflect(Engine::TypeBuilder<LobbyRoomListItem>& t) {
        t.Field("Icon", &LobbyRoomListItem::Icon)
            .Field("RoomId", &LobbyRoomListItem::RoomId)
            .Field("PasswordFlag", &LobbyRoomListItem::PasswordFlag)
            .Field("RoomMasterName", &LobbyRoomListItem::RoomMasterName)
            .Field("GameMode", &LobbyRoomListItem::GameMode)
            .Field("MapName", &LobbyRoomListItem::MapName)
            .Field("LapCount", &LobbyRoomListItem::LapCount)
            .Field("PlayerCount", &LobbyRoomListItem::PlayerCount)
            .Method("OnJoinClicked", &LobbyRoomListItem::OnJoinClicked);
    }
};

class OnlineLobbyBoard : public VantorUI::SingleUIStackBehaviour<OnlineLobbyBoard>, public Engine::IListViewDataSource {
    VANTOR_COMPONENT(OnlineLobbyBoard, VantorUI::UIStackBehaviour, "GameUI.OnlineLobbyBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/Online/OnlineLobbyBoard";
    static inline VantorUI::UIGroupPtr GroupIns;

    Engine::Ref<Engine::ListView> Scroller;
    Engine::Ref<Engine::GameObject> NoRoomTag;
    float CellSize = 72.0f;
    float UpdateTime = 1.0f;

    static OnlineLobbyBoard* Show();
    // The fetched rooms shown again (the list arrived).
    void RefreshRoomList();
    void OnCreateRoomClicked();
    void OnInputRoomIdClicked();
    void OnBackClicked();

    void Update() override;
    void OnUISpawned() override;
    void OnUIEnterStack() override;
    void OnUILeaveStack() override;

    int NumberOfCells() const override { return static_cast<int>(rooms_.size()); }
    float CellHeight(int) const override { return CellSize; }
    void FillCell(Engine::GameObject* cell, int index) override;

    static void Reflect(Engine::TypeBuilder<OnlineLobbyBoard>& t) {
        t.Field("Scroller", &OnlineLobbyBoard::Scroller)
            .Field("NoRoomTag", &OnlineLobbyBoard::NoRoomTag)
            .Field("CellSize", &OnlineLobbyBoard::CellSize)
            .Field("UpdateTime", &OnlineLobbyBoard::UpdateTime)
            .Method("OnCreateRoomClicked", &OnlineLobbyBoard::OnCreateRoomClicked)
            .Method("OnInputRoomIdClicked", &OnlineLobbyBoard::OnInputRoomIdClicked)
            .Method("OnBackClicked", &OnlineLobbyBoard::OnBackClicked);
    }

private:
    std::vector<std::shared_ptr<RoomBasedClient::LobbyRoom>> rooms_;
    float timer_ = 0.0f;
};

class CreateRoomDialog : public VantorUI::SingleUIStackBehaviour<CreateRoomDialog> {
    VANTOR_COMPONENT(CreateRoomDialog, VantorUI::UIStackBehaviour, "GameUI.CreateRoomDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/Online/CreateRoomDialog";
    Engine::Ref<Engine::Toggle> NeedPasswordToggle;
    Engine::Ref<NumSpin> PlayerCountSpin, LapCountSpin;
    Engine::Ref<OptionSpin> MapSpin, ModeSpin;

    static CreateRoomDialog* Show();
    void OnUISpawned() override;
    void OnCreateRoomClicked();
    void OnCloseClicked();

    static void Reflect(Engine::TypeBuilder<CreateRoomDialog>& t) {
        t.Field("NeedPasswordToggle", &CreateRoomDialog::NeedPasswordToggle)
            .Field("PlayerCountSpin", &CreateRoomDialog::PlayerCountSpin)
            .Field("LapCountSpin", &CreateRoomDialog::LapCountSpin)
            .Field("MapSpin", &CreateRoomDialog::MapSpin)
            .Field("ModeSpin", &CreateRoomDialog::ModeSpin)
            .Method("OnCreateRoomClicked", &CreateRoomDialog::OnCreateRoomClicked)
            .Method("OnCloseClicked", &CreateRoomDialog::OnCloseClicked);
    }
};

class JoinRoomWithPwdDialog : public VantorUI::SingleUIStackBehaviour<JoinRoomWithPwdDialog> {
    VANTOR_COMPONENT(JoinRoomWithPwdDialog, VantorUI::UIStackBehaviour, "GameUI.JoinRoomWithPwdDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/Online/JoinRoomWithPwdDialog";
    Engine::Ref<Engine::InputField> PwdInput;
    std::shared_ptr<RoomBasedClient::LobbyRoom> Room;

    static JoinRoomWithPwdDialog* Show(std::shared_ptr<RoomBasedClient::LobbyRoom> room);
    void OnUISpawned() override;
    void OnJoinClick();
    void OnCloseClicked();

    static void Reflect(Engine::TypeBuilder<JoinRoomWithPwdDialog>& t) {
        t.Field("PwdInput", &JoinRoomWithPwdDialog::PwdInput)
            .Method("OnJoinClick", &JoinRoomWithPwdDialog::OnJoinClick)
            .Method("OnCloseClicked", &JoinRoomWithPwdDialog::OnCloseClicked);
    }
};

class InputRoomIdDialog : public VantorUI::SingleUIStackBehaviour<InputRoomIdDialog> {
    VANTOR_COMPONENT(InputRoomIdDialog, VantorUI::UIStackBehaviour, "GameUI.InputRoomIdDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/Online/InputRoomIdDialog";
    Engine::Ref<Engine::InputField> RoomIdInput, PasswordInput;

    static InputRoomIdDialog* Show();
    void OnJoinRoomClick();
    void OnCloseClicked();

    static void Reflect(Engine::TypeBuilder<InputRoomIdDialog>& t) {
        t.Field("RoomIdInput", &InputRoomIdDialog::RoomIdInput)
            .Field("PasswordInput", &InputRoomIdDialog::PasswordInput)
            .Method("OnJoinRoomClick", &InputRoomIdDialog::OnJoinRoomClick)
            .Method("OnCloseClicked", &InputRoomIdDialog::OnCloseClicked);
    }
};

class RoomPlayerItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RoomPlayerItem, Engine::MonoBehaviour, "GameUI.RoomPlayerItem")
public:
    int Index = 0;
    Engine::Ref<Engine::GameObject> MimeTag, MasterTag, KickBtn, LockIcon, GamingTag;
    Engine::Ref<Engine::Image> PlayerIcon;
    Engine::Ref<Engine::Text> Nickname;
    bool HasPlayer = false;

    void SetAsPlayer(const Game::PlayerInfoPtr& info, bool isMine, bool isMaster, bool imMaster,
                     Game::Lobby::PlayerState state);
    void SetAsEmpty();
    void SetAsLock();
    void OnKickClicked();

    static void Reflect(Engine::TypeBuilder<RoomPlayerItem>& t) {
        t.Field("Index", &RoomPlayerItem::Index)
            .Field("MimeTag", &RoomPlayerItem::MimeTag)
            .Field("MasterTag", &RoomPlayerItem::MasterTag)
            .Field("KickBtn", &RoomPlayerItem::KickBtn)
            .Field("PlayerIcon", &RoomPlayerItem::PlayerIcon)
            .Field("LockIcon", &RoomPlayerItem::LockIcon)
            .Field("Nickname", &RoomPlayerItem::Nickname)
            .Field("GamingTag", &RoomPlayerItem::GamingTag)
            .Method("OnKickClicked", &RoomPlayerItem::OnKickClicked);
    }
};

// The room board, also the room flow's view of it (`Game::IRoomBoard`) while it is open.
class OnlineRoomBoard : public VantorUI::SingleUIStackBehaviour<OnlineRoomBoard>, public Game::IRoomBoard {
    VANTOR_COMPONENT(OnlineRoomBoard, VantorUI::UIStackBehaviour, "GameUI.OnlineRoomBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/Online/OnlineRoomBoard";
    // Kept after the board leaves the stack: an online race's result returns here.
    static inline VantorUI::UIGroupPtr GroupIns;

    std::vector<Engine::Ref<RoomPlayerItem>> Players;
    Engine::Ref<Engine::Text> RoomIdText, PwdText, ModeText, MapText, LapText, StartGameText;

    static OnlineRoomBoard* Show();
    void OnStartGameClicked();
    void OnRoomSettingClicked();
    void OnBackClicked();
    void OnKickClick(int index);

    void OnUISpawned() override;
    void OnUIDespawn() override;
    void Update() override;

    int ItemCount() const override { return static_cast<int>(Players.size()); }
    void SetItemEmpty(int index) override;
    bool IsItemEmpty(int index) const override;
    void SetItemLocked(int index) override;
    void ShowItem(int index, const Game::PlayerInfoPtr& info, bool isLocal, bool isMaster, bool localIsMaster,
                  int state) override;
    void SetStartText(const std::string& key, const std::string& suffix) override;

    static void Reflect(Engine::TypeBuilder<OnlineRoomBoard>& t) {
        t.Field("Players", &OnlineRoomBoard::Players)
            .Field("RoomIdText", &OnlineRoomBoard::RoomIdText)
            .Field("PwdText", &OnlineRoomBoard::PwdText)
            .Field("ModeText", &OnlineRoomBoard::ModeText)
            .Field("MapText", &OnlineRoomBoard::MapText)
            .Field("LapText", &OnlineRoomBoard::LapText)
            .Field("StartGameText", &OnlineRoomBoard::StartGameText)
            .Method("OnStartGameClicked", &OnlineRoomBoard::OnStartGameClicked)
            .Method("OnRoomSettingClicked", &OnlineRoomBoard::OnRoomSettingClicked)
            .Method("OnBackClicked", &OnlineRoomBoard::OnBackClicked);
    }
};

class RoomSettingDialog : public VantorUI::SingleUIStackBehaviour<RoomSettingDialog> {
    VANTOR_COMPONENT(RoomSettingDialog, VantorUI::UIStackBehaviour, "GameUI.RoomSettingDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/Online/RoomSettingDialog";
    Engine::Ref<Engine::Toggle> NeedPasswordToggle;
    Engine::Ref<Engine::GameObject> ResetPwdBtn;
    Engine::Ref<Engine::Text> CurrentPwdText;
    Engine::Ref<NumSpin> PlayerCountSpin, LapCountSpin;
    Engine::Ref<OptionSpin> MapSpin, ModeSpin;

    static RoomSettingDialog* Show();
    void OnUISpawned() override;
    void OnToggleChanged(bool on);
    void OnResetPwdClicked();
    void OnApplyClicked();
    void OnCloseClicked();

    static void Reflect(Engine::TypeBuilder<RoomSettingDialog>& t) {
        t.Field("NeedPasswordToggle", &RoomSettingDialog::NeedPasswordToggle)
            .Field("ResetPwdBtn", &RoomSettingDialog::ResetPwdBtn)
            .Field("CurrentPwdText", &RoomSettingDialog::CurrentPwdText)
            .Field("PlayerCountSpin", &RoomSettingDialog::PlayerCountSpin)
            .Field("MapSpin", &RoomSettingDialog::MapSpin)
            .Field("LapCountSpin", &RoomSettingDialog::LapCountSpin)
            .Field("ModeSpin", &RoomSettingDialog::ModeSpin)
            .Method("OnResetPwdClicked", &RoomSettingDialog::OnResetPwdClicked)
            .Method("OnApplyClicked", &RoomSettingDialog::OnApplyClicked)
            .Method("OnCloseClicked", &RoomSettingDialog::OnCloseClicked);
    }

private:
    bool listening_ = false;
};

}  // namespace GameUI
