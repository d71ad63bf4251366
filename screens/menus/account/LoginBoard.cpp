/*
 * Checks typed credentials, hands them to the login module, and switches the board between its
 * login and registration tabs. LoginBoard::Show reads the stored agreement flag and opens the
 * board either directly or as the continuation of UserAgreementDialog. The pages show a tip for
 * the first failed check and otherwise call ModLogin. The encrypted flag is the state the board
 * and the agreement dialog share.
 */
#include "screens/menus/account/LoginBoard.h"

#include <regex>

#include "client/Client.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "screens/menus/account/MenuText.h"
#include "services/login/ModLogin.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using MenuText::Setting;
using MenuText::TextOf;

namespace {

// Null until the client exists, so callers test it. Inside the classes the name Login means their
// own member, which is why they write GameUI::Login().
GameClient::ModLogin* Login() { return GameClient::Client::Ins ? GameClient::Client::Login() : nullptr; }

// Both checks share the password's and then run in the board's order: account empty, account
// rule, password empty, password too short.
const char* Check(const std::string& account, const std::string& password, const std::regex& rule, bool whole) {
    if (account.empty()) return "GAMEUI_LOGINPAGE_LOGIN";
    // A search accepts a fitting end, a match needs the whole text: "old_player1" passes the login
    // through "player1" but fails registration because of the underscore.
    if (!(whole ? std::regex_match(account, rule) : std::regex_search(account, rule))) return "GAMEUI_LOGINPAGE_LOGIN_1";
    if (password.empty()) return "GAMEUI_LOGINPAGE_LOGIN_2";
    // Five characters or fewer are refused, so "abcde" fails and "abcdef" passes.
    if (password.size() <= 5) return "GAMEUI_LOGINPAGE_LOGIN_3";
    return nullptr;
}

}  // namespace

const char* AccountCheck::Login(const std::string& account, const std::string& password) {
    // Static, so the pattern is compiled once, at the first call. The $ ties the search to the end
    // of the account.
    static const std::regex lenient("[a-zA-Z0-9]{6,12}$");
    return Check(account, password, lenient, false);
}

const char* AccountCheck::Register(const std::string& account, const std::string& password,
                                   const std::string& confirm) {
    static const std::regex strict("^[A-Za-z0-9]{6,12}$");
    if (const char* tip = Check(account, password, strict, true)) return tip;
    // Compared last, so a mismatch is reported only when account and password are fine by
    // themselves.
    if (confirm != password) return "GAMEUI_REGISTERPAGE_REGISTER";
    return nullptr;
}

void LoginPage::Login() {
    const std::string account = TextOf(Account), password = TextOf(Password);
    if (const char* tip = AccountCheck::Login(account, password)) {
        MenuText::Tip(tip);
        return;
    }
    if (GameClient::ModLogin* login = GameUI::Login()) login->TryLogin(account, password, true);
}

void LoginPage::QuickLogin() {
    if (GameClient::ModLogin* login = GameUI::Login()) login->QuickLogin();
}

void RegisterPage::Register() {
    const std::string account = TextOf(Account), password = TextOf(Password);
    if (const char* tip = AccountCheck::Register(account, password, TextOf(Confirm))) {
        MenuText::Tip(tip);
        return;
    }
    if (GameClient::ModLogin* login = GameUI::Login()) login->TryRegister(account, password);
}

bool LoginBoard::isReadUserAgreement() {
    try {
        return Vantor::Security::PlayerPrefsAES::GetBool(AgreementKey, true);
    } catch (const std::exception& e) {
        // An unreadable flag asks again: the agreement is shown once more, nothing is lost.
        Engine::Debug::LogWarning(std::string("[LoginBoard] the agreement flag is unreadable: ") + e.what());
        return false;
    }
}

void LoginBoard::Show() {
    // A repeated request while the board is up must not stack a second one.
    if (Ins()) return;
    // The menu is looked up when this runs, not when Show is called, since it may run only after
    // the agreement is accepted. The cover has a single path, hence index 0.
    auto open = [] {
        ModMenu* menu = ModMenu::Ins();
        if (!menu) return;
        if (LoginBoard* board = menu->BoardOf<LoginBoard>(menu->Cover({UIPrefabPath}, ""), 0)) board->ShowLogin();
    };
    if (isReadUserAgreement())
        open();
    else
        UserAgreementDialog::Show(open);
}

void LoginBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    if (Logo) Logo->SetTexture(Vantor::Localization::LResources::Load<Engine::Texture2D>("Logo"));
}

void LoginBoard::ShowLogin() {
    MenuText::SetSprite(TabLogin.get(), "Button_Task_Tag_Select");
    MenuText::SetSprite(TabRegister.get(), "Button_Task_Tag_Normal");
    if (Login) Login->gameObject()->SetActive(true);
    if (Register) Register->gameObject()->SetActive(false);
    GameClient::ModLogin* login = GameUI::Login();
    // The tabs are already switched by now, so without a login module the page still shows, just
    // without remembered credentials.
    if (!Login || !login) return;
    // The password field masks what it holds: the remembered password is never shown.
    if (Login->Account) Login->Account->SetText(login->Account());
    if (Login->Password) Login->Password->SetText(login->Password());
}

void LoginBoard::ShowRegister() {
    MenuText::SetSprite(TabLogin.get(), "Button_Task_Tag_Normal");
    MenuText::SetSprite(TabRegister.get(), "Button_Task_Tag_Select");
    if (Login) Login->gameObject()->SetActive(false);
    if (!Register) return;
    Register->gameObject()->SetActive(true);
    // Each visit to this tab starts with empty fields; references not set in the prefab are
    // skipped.
    for (Engine::InputField* field : {Register->Account.get(), Register->Password.get(), Register->Confirm.get()})
        if (field) field->SetText("");
}

// Returns null when the dialog cannot be opened; onAccepted is then dropped without being called.
UserAgreementDialog* UserAgreementDialog::Show(std::function<void()> onAccepted) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    UserAgreementDialog* dialog =
        menu->BoardOf<UserAgreementDialog>(menu->Cover({"UI/Dialog/DialogBlackBG", UIPrefabPath}, ""), 1);
    if (!dialog) return nullptr;
    dialog->OnAccepted = std::move(onAccepted);
    // Brings the enter button in line with the toggle at once, before the player first touches it.
    dialog->OnToggle();
    return dialog;
}

void UserAgreementDialog::OnToggle() {
    if (BtnEnter) BtnEnter->SetInteractable(Agree && Agree->isOn());
}

void UserAgreementDialog::OnBtnExitClick() { Engine::Application::Quit(); }

void UserAgreementDialog::OnBtnEnterClick() {
    // Checks the toggle again, so acceptance does not rest on the button's state alone.
    if (!Agree || !Agree->isOn()) return;
    Vantor::Security::PlayerPrefsAES::SetBool(LoginBoard::AgreementKey, true);
    Engine::PlayerPrefs::Save();
    // Taken out of the dialog before the step back, so it no longer depends on the dialog's life.
    // Clearing the member means a second click cannot run it again.
    auto then = std::move(OnAccepted);
    OnAccepted = nullptr;
    // The step back comes before the continuation; the other way round it would act on the login
    // board just opened.
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
    if (then) then();
}

}  // namespace GameUI
