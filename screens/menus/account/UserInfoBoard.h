#pragma once
// The user info board: the player's name and avatar and the settings (music and effect volumes,
// control mode, graphics quality, a version line, renaming and logging out); the hidden server
// settings board a developer reaches from it; and the small dialogs of service and language.
#include <string>

#include "engine/core/Fields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

class UserInfoBoard : public VantorUI::SingleUIStackBehaviour<UserInfoBoard> {
    VANTOR_COMPONENT(UserInfoBoard, VantorUI::UIStackBehaviour, "GameUI.UserInfoBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/UserInfoBoard/UserInfoBoard";
    // How long Up must be held, without a break, to open the hidden settings.
    static constexpr float HoldSeconds = 1.0f;

    Engine::Ref<Engine::Text> NickName, Version;
    Engine::Ref<Engine::Image> Avatar;
    Engine::Ref<Engine::Slider> Music, Sfx;
    Engine::Ref<Engine::Toggle> ToggleBtn, ToggleGravity, ToggleHigh, ToggleLow;
    Engine::Ref<Engine::GameObject> ControlGroup, Logout;
    float timer = 0.0f;  // seconds the Up key has been held

    static UserInfoBoard* Show();
    void OnUISpawned() override;
    void OnUIDespawn() override;
    void Init();
    // The settings from the controls: volumes, the control mode (unchanged when neither control
    // toggle is on), the quality; the effect volume reaches the sound outside a race.
    void Save();
    void Update() override;

    void OnHighQuality();
    void OnLowQuality();
    void OnBtnRenameClick();
    void OnBtnAvatarClick() {}
    void OnBtnLogoutClick();

    static void Reflect(Engine::TypeBuilder<UserInfoBoard>& t) {
        t.Field("NickName", &UserInfoBoard::NickName)
            .Field("Version", &UserInfoBoard::Version)
            .Field("Avatar", &UserInfoBoard::Avatar)
            .Field("Music", &UserInfoBoard::Music)
            .Field("Sfx", &UserInfoBoard::Sfx)
            .Field("ToggleBtn", &UserInfoBoard::ToggleBtn)
            .Field("ToggleGravity", &UserInfoBoard::ToggleGravity)
            .Field("ToggleHigh", &UserInfoBoard::ToggleHigh)
            .Field("ToggleLow", &UserInfoBoard::ToggleLow)
            .Field("ControlGroup", &UserInfoBoard::ControlGroup)
            .Field("Logout", &UserInfoBoard::Logout)
            .Method("OnHighQuality", &UserInfoBoard::OnHighQuality)
            .Method("OnLowQuality", &UserInfoBoard::OnLowQuality)
            .Method("OnBtnRenameClick", &UserInfoBoard::OnBtnRenameClick)
            .Method("OnBtnAvatarClick", &UserInfoBoard::OnBtnAvatarClick)
            .Method("OnBtnLogoutClick", &UserInfoBoard::OnBtnLogoutClick);
    }
};

// The addresses of the running game's servers, for a developer: the lobby's host:port and the game
// server's base address. They change the running game only on Save, and only when well formed;
// "TcpServer" and "WebServer" are stored too (nothing reads them at start).
class HideSettingBoard : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(HideSettingBoard, VantorUI::UIStackBehaviour, "GameUI.HideSettingBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/HideSettingBoard";
    Engine::Ref<Engine::InputField> Lobby, GameServer;
    Engine::Ref<Engine::Text> Tip;

    // Nothing unless the developer switch is on.
    static HideSettingBoard* Show();
    // "host:port" with a port of 1 to 65535 and a host of letters, digits, dots and dashes.
    static bool IsHostPort(const std::string& text);
    // "http://" or "https://", a host (and port), an optional path; no spaces, queries or fragments.
    static bool IsWebAddress(const std::string& text);

    void Awake() override;
    void OnUISpawned() override;
    void OnBtnSaveClick();
    void OnBtnClearClick();
    void OnBtnCloseClick();
    static void Reflect(Engine::TypeBuilder<HideSettingBoard>& t) {
        t.Field("Lobby", &HideSettingBoard::Lobby)
            .Field("GameServer", &HideSettingBoard::GameServer)
            .Field("Tip", &HideSettingBoard::Tip)
            .Method("OnBtnSaveClick", &HideSettingBoard::OnBtnSaveClick)
            .Method("OnBtnClearClick", &HideSettingBoard::OnBtnClearClick)
            .Method("OnBtnCloseClick", &HideSettingBoard::OnBtnCloseClick);
    }

private:
    void ShowLobby();
};

// A language button: its name in the current language, and a click that switches to it.
class BtnLanguage : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnLanguage, Engine::MonoBehaviour, "GameUI.BtnLanguage")
public:
    int Language = 2000;  // a language id: 2000 English, 3000 French
    Engine::Ref<Engine::Text> Text;
    // The name of `language` shown while `current` is in use; none for a language without one.
    static const char* NameOf(int language, int current);
    void Awake() override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    static void Reflect(Engine::TypeBuilder<BtnLanguage>& t) {
        t.Field("Language", &BtnLanguage::Language).Field("Text", &BtnLanguage::Text);
    }
};

struct AboutDialog {
    static constexpr const char* UIPrefabPath = "UI/Dialog/AboutDialog";
    static void Show();
};

struct ServiceDialog {
    static constexpr const char* UIPrefabPath = "UI/Dialog/ServiceDialog";
    // In TV mode the QR code of the service address; else the feedback page when the configuration
    // offers it, else the service address in the browser.
    static void Show();
};

}  // namespace GameUI
