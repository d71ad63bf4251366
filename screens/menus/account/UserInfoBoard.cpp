/*
 * Fills the account controls from the player's settings when the board spawns and stores them when
 * it despawns; in between, the controls themselves hold the edits. Two things act sooner: the
 * music slider is heard as it moves, and a quality toggle is written when its handler runs. A long
 * hold of Up or three touches take a developer on to the server board, which checks both addresses
 * before it changes the running game and PlayerPrefs. The language, about and service pieces stand
 * apart and keep no state between calls, apart from the button's own language id and label.
 */
#include "screens/menus/account/UserInfoBoard.h"

#include <charconv>
#include <regex>

#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/Developer.h"
#include "client/ModConfig.h"
#include "client/ModIcon.h"
#include "client/records/ModHero.h"
#include "client/records/ModUser.h"
#include "client/records/SettingInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/audio/SfxManager.h"
#include "online/game/Lobby.h"
#include "screens/menus/account/AccountDialogs.h"
#include "screens/menus/account/MenuText.h"
#include "services/login/ModLogin.h"
#include "services/net/Interface.h"
#include "ui/common/Atlas.h"
#include "ui/common/UIDataDef.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using GameClient::Client;
using GameClient::GameControlMode;

using MenuText::Setting;
using MenuText::TextOf;

namespace {

GameClient::ModConfig* Config() { return Client::Ins ? Client::Config() : nullptr; }

// A control the prefab lacks counts as off, so Save leaves its setting as it was.
bool On(const Engine::Ref<Engine::Toggle>& t) { return t && t->isOn(); }
void SetOn(const Engine::Ref<Engine::Toggle>& t, bool on) {
    if (t) t->SetIsOnWithoutNotify(on);
}

constexpr const char* kTcpServerKey = "TcpServer";
constexpr const char* kWebServerKey = "WebServer";
// Joined to the base address when no Interface is up to give its own ApiPath.
constexpr const char* kWebApiPath = "/index.php/Api/Index/index";

}  // namespace

// ---- the user info board ----

UserInfoBoard* UserInfoBoard::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    // The 1 is the place of UIPrefabPath in the list given to Cover, so a change of that order
    // must change it too.
    return menu->BoardOf<UserInfoBoard>(
        menu->Cover({"UI/Board/Common/MenuBGBoard", UIPrefabPath, "UI/Board/Common/TopBoard"}, ""), 1);
}

void UserInfoBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    if (GameClient::SettingInfo* setting = Setting()) {
        Engine::Ref<UserInfoBoard> self(this);
        // The handlers live in the settings record, not in the board, so each tests its Ref before
        // it touches a control. Each is a single slot: assigning one replaces whatever was there.
        setting->OnNickNameChange = [self](const std::string& name) {
            if (self) MenuText::SetText(self->NickName.get(), name);
        };
        setting->OnAvatarChange = [self](const std::string& index) {
            if (!self || !self->Avatar) return;
            if (Engine::Sprite* s = UIDataDef::Get_Player_Avatar(index.c_str())) self->Avatar->SetSprite(s);
        };
    }
    // A hold counted during an earlier showing must not add to this one.
    timer = 0.0f;
    Init();
}

void UserInfoBoard::OnUIDespawn() {
    if (GameClient::SettingInfo* setting = Setting()) {
        // The record stays after the board has gone, so its two slots are emptied here.
        setting->OnNickNameChange = nullptr;
        setting->OnAvatarChange = nullptr;
    }
    // Leaving the board is the moment the slider values are stored; until then a moved slider has
    // changed no setting.
    Save();
    SingleUIStackBehaviour::OnUIDespawn();
}

void UserInfoBoard::Init() {
    GameClient::SettingInfo* setting = Setting();
    // Settings exist only when Client::Ins and the user do, so the Client calls below need no
    // instance check of their own.
    if (!setting) return;
    MenuText::SetText(NickName.get(), setting->Nickname());
    // The first picture is the chosen hero's icon; later changes arrive through OnAvatarChange by
    // avatar index. Without a user, a hero table, a matching hero or an icon, the prefab's picture
    // stays.
    if (GameClient::ModUser* user = Client::User(); user && Avatar && Client::Hero())
        if (GameClient::HeroDataPtr hero = Client::Hero()->Item(user->UserInfo.ChoosedHeroID()); hero && hero->Icon)
            Avatar->SetSprite(dynamic_cast<Engine::Sprite*>(hero->Icon->Sprite()));

    // Music sounds as the slider moves; the effects only change on saving.
    if (Music) {
        // Init runs at each spawn, so the old listeners go first; otherwise each opening would add
        // one more call per slider move.
        Music->onValueChanged.RemoveAllListeners();
        Music->onValueChanged.AddListener([](float v) {
            if (SfxManager* sfx = SfxManager::Ins()) sfx->SetMusicVolume(v);
        });
        // Set without notifying, so that showing the stored volume does not run the listener just
        // added.
        Music->SetValueWithoutNotify(setting->MusicVolume());
    }
    if (Sfx) {
        Sfx->onValueChanged.RemoveAllListeners();
        Sfx->SetValueWithoutNotify(setting->SfxVolume());
    }
    // At most one toggle of each pair is turned on. A stored mode that is neither of these two
    // leaves both off, and Save then keeps that mode.
    SetOn(ToggleBtn, setting->ControlMode() == GameControlMode::Btn);
    SetOn(ToggleGravity, setting->ControlMode() == GameControlMode::GravitySwipe);
    SetOn(ToggleLow, setting->GameQuality() == GameClient::GameQuality::Low);
    SetOn(ToggleHigh, setting->GameQuality() == GameClient::GameQuality::High);

    GameClient::ModConfig* config = Config();
    GameClient::ModLogin* login = Client::Login();
    // With version 1.2, user 42, channel 7 and application version 3.0 the line reads "v1.2
    // (42,7,3.0)". Without configuration and login it shrinks to "v (,0,3.0)".
    MenuText::SetText(Version.get(), "v" + (config ? config->Version : std::string()) + " (" +
                                         (login ? login->UserID() : std::string()) + "," +
                                         std::to_string(config ? config->ChannelID : 0) + "," +
                                         Engine::Application::version() + ")");
    if (ControlGroup) ControlGroup->SetActive(!Joystick::FocusManager::TVMode());
    // Logout is hidden only when a configuration is there and says single mode; without one it
    // stays visible.
    if (Logout) Logout->SetActive(!(config && config->SingleMode));
}

void UserInfoBoard::Save() {
    GameClient::SettingInfo* setting = Setting();
    if (!setting) return;
    if (Music) setting->SetMusicVolume(Music->value());
    if (Sfx) setting->SetSfxVolume(Sfx->value());
    // The button toggle is tested first, so it wins if both happen to be on.
    if (On(ToggleBtn))
        setting->SetControlMode(GameControlMode::Btn);
    else if (On(ToggleGravity))
        setting->SetControlMode(GameControlMode::GravitySwipe);
    if (On(ToggleLow))
        setting->SetGameQuality(GameClient::GameQuality::Low);
    else if (On(ToggleHigh))
        setting->SetGameQuality(GameClient::GameQuality::High);
    if (!GameClient::ClientSeams::RaceRunning())
        if (SfxManager* sfx = SfxManager::Ins(); sfx && Sfx) sfx->SetSfxVolume(Sfx->value());
}

void UserInfoBoard::Update() {
    // Three touches or Up held without a break for more than a second open the hidden settings,
    // for a developer only.
    if (Engine::Input::GetKey(Engine::KeyCode::UpArrow))
        timer += Engine::Time::deltaTime();
    else
        timer = 0.0f;
    // The hold is timed for everyone, but only a developer gets past this line.
    if (!GameClient::Developer::Enabled()) return;
    // The test is strictly greater: at 0.25 s a frame the fourth frame makes exactly 1.0 and does
    // nothing, and the fifth opens the board. Touches need no hold.
    if (Engine::Input::touchCount() >= 3 || timer > HoldSeconds) {
        // Starting again from zero stops a key that is still down from firing on the very next
        // frame.
        timer = 0.0f;
        // This board is taken back first, so that the hidden one is laid over what was beneath it.
        if (ModMenu* menu = ModMenu::Ins()) menu->Back();
        HideSettingBoard::Show();
    }
}

void UserInfoBoard::OnHighQuality() {
    // A toggle can report being switched off as well as on; testing its state lets only the one
    // now on write the quality.
    if (GameClient::SettingInfo* setting = Setting(); setting && On(ToggleHigh))
        setting->SetGameQuality(GameClient::GameQuality::High);
}

void UserInfoBoard::OnLowQuality() {
    if (GameClient::SettingInfo* setting = Setting(); setting && On(ToggleLow))
        setting->SetGameQuality(GameClient::GameQuality::Low);
}

void UserInfoBoard::OnBtnRenameClick() { ChangeNickNameDialog::Show(); }

void UserInfoBoard::OnBtnLogoutClick() {
    if (GameClient::ModLogin* login = Client::Ins ? Client::Login() : nullptr) login->Logout();
}

// ---- the hidden server settings ----

HideSettingBoard* HideSettingBoard::Show() {
    // Tested here as well as in Update, so that every caller of Show meets the same condition.
    if (!GameClient::Developer::Enabled()) {
        Engine::Debug::LogWarning("[HideSettingBoard] only for a developer build");
        return nullptr;
    }
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    return menu->BoardOf<HideSettingBoard>(menu->Overlay({UIPrefabPath}, ""), 0);
}

bool HideSettingBoard::IsHostPort(const std::string& text) {
    // The host starts and ends with a letter or digit and has at most 1 + 252 + 1 = 254
    // characters; "host-:80" fails on its dash. Group 2 holds the port digits.
    static const std::regex rule(R"(^[A-Za-z0-9]([A-Za-z0-9.-]{0,252}[A-Za-z0-9])?:([0-9]{1,5})$)");
    std::smatch m;
    if (!std::regex_match(text, m, rule)) return false;
    // Five digits at most keep stoi within an int. "host:70000" fits the pattern but fails the
    // range below, as does port 0.
    const int port = std::stoi(m[2].str());
    return port >= 1 && port <= 65535;
}

bool HideSettingBoard::IsWebAddress(const std::string& text) {
    // Group 2 is the port with its colon and group 3 the digits alone. The scheme must be in lower
    // case.
    static const std::regex rule(
        R"(^https?://[A-Za-z0-9]([A-Za-z0-9.-]{0,252}[A-Za-z0-9])?(:([0-9]{1,5}))?(/[A-Za-z0-9._~%/-]*)?$)");
    std::smatch m;
    if (!std::regex_match(text, m, rule)) return false;
    // The port is optional, so its range is checked only when the group took part in the match;
    // reading digits from an unmatched group would make stoi throw.
    if (m[3].matched) {
        const int port = std::stoi(m[3].str());
        if (port < 1 || port > 65535) return false;
    }
    return true;
}

void HideSettingBoard::ShowLobby() {
    Game::Lobby* lobby = Game::Lobby::Ins;
    // Within this class the plain name Lobby is the input field, so the game's lobby is written
    // Game::Lobby. No lobby, or one without a host, shows as an empty field.
    if (Lobby) Lobby->SetText(lobby && !lobby->Host.empty() ? lobby->Host + ":" + std::to_string(lobby->Port) : "");
}

void HideSettingBoard::Awake() {
    ShowLobby();
    if (GameServer) GameServer->SetText(Config() ? Config()->ManagerURL : std::string());
}

void HideSettingBoard::OnUISpawned() {
    UIStackBehaviour::OnUISpawned();
    // The lobby is read again at each spawn, as its address may have changed since Awake; the
    // message of an earlier save is cleared with it.
    ShowLobby();
    MenuText::SetText(Tip.get(), "");
}

void HideSettingBoard::OnBtnSaveClick() {
    const std::string lobby = TextOf(Lobby), server = TextOf(GameServer);
    // Both or neither: a half-applied pair would point the game at two different setups.
    if (!IsHostPort(lobby) || !IsWebAddress(server)) {
        MenuText::SetText(Tip.get(), "host:port and http(s)://host[:port][/path]");
        Engine::Debug::LogWarning("[HideSettingBoard] not saved: an address is not well formed");
        return;
    }
    // The pattern allows exactly one colon, so this always finds it: "host:7000" splits into
    // "host" and 7000.
    const size_t colon = lobby.rfind(':');
    // Each running object is changed only if it exists; the addresses are stored below either way.
    if (Game::Lobby* l = Game::Lobby::Ins) {
        l->Host = lobby.substr(0, colon);
        l->Port = std::stoi(lobby.substr(colon + 1));
    }
    if (GameClient::ModConfig* config = Config()) config->ManagerURL = server;
    const std::string apiPath = GameClient::Interface::Ins ? GameClient::Interface::Ins->ApiPath : kWebApiPath;
    GameClient::Interface::FullApiUrl = server + apiPath;
    Engine::PlayerPrefs::SetString(kTcpServerKey, lobby);
    Engine::PlayerPrefs::SetString(kWebServerKey, server + kWebApiPath);
    Engine::PlayerPrefs::Save();
    MenuText::SetText(Tip.get(), "saved");
}

// Removes only the stored pair; the addresses the running game uses stay as they are until it ends
// or Save changes them.
void HideSettingBoard::OnBtnClearClick() {
    Engine::PlayerPrefs::DeleteKey(kTcpServerKey);
    Engine::PlayerPrefs::DeleteKey(kWebServerKey);
    Engine::PlayerPrefs::Save();
}

void HideSettingBoard::OnBtnCloseClick() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back(true);
}

// ---- language and about ----

const char* BtnLanguage::NameOf(int language, int current) {
    // Only French has its own set of names; any other current language gets the English ones. So
    // en_US reads "Anglais" under fr_FR and "English" otherwise.
    const bool french = current == static_cast<int>(Vantor::Localization::LanguageEnum::fr_FR);
    switch (static_cast<Vantor::Localization::LanguageEnum>(language)) {
        case Vantor::Localization::LanguageEnum::en_US: return french ? "Anglais" : "English";
        case Vantor::Localization::LanguageEnum::fr_FR: return french ? "français" : "French";
        default: return nullptr;
    }
}

void BtnLanguage::Awake() {
    const char* name = NameOf(Language, static_cast<int>(Vantor::Localization::Localization::Language()));
    // A language without a name leaves the label as the prefab has it.
    if (name && Text) Text->SetText(name);
}

void BtnLanguage::OnPointerClick(Engine::PointerEventData&) {
    if (auto* chooser = Vantor::Localization::LanguageChooseManager::Ins())
        chooser->SetLanguage(static_cast<Vantor::Localization::LanguageEnum>(Language));
    else
        Engine::Debug::LogWarning("[BtnLanguage] no language chooser to switch languages");
}

void AboutDialog::Show() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Overlay({"UI/Dialog/DialogBlackBG", UIPrefabPath}, "");
}

// ---- service ----

void ServiceDialog::Show() {
    GameClient::ModConfig* config = Config();
    // A configuration also proves that Client::Ins is set, which the Login call below relies on.
    if (!config) return;
    if (Joystick::FocusManager::TVMode()) {
        ModMenu* menu = ModMenu::Ins();
        if (!menu) return;
        if (auto* dialog = menu->BoardOf<QRCodeDialog>(menu->Overlay({"UI/Dialog/DialogBlackBG", UIPrefabPath}, ""), 1))
            dialog->ShowCode(config->ServiceURL);
        // TV mode ends here even when no dialog came up, so the browser is never tried there.
        return;
    }
    if (config->SupportFeedback) {
        if (GameClient::ModLogin* login = Client::Login()) login->Feedback();
        // With feedback on offer but no login object, nothing opens; the address below is not a
        // fallback for that case.
        return;
    }
    Engine::Application::OpenURL(config->ServiceURL);
}

}  // namespace GameUI
