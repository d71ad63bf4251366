#pragma once
// The login board of the maker's accounts: a login page (account, password, login and a quick login
// that lets the server make an account) and a registration page, behind a user agreement the player
// accepts once. The pages only check what was typed and hand it to the login module, which talks to
// the game server, shows the waits and the results, and remembers the credentials.
#include <functional>
#include <string>

#include "engine/core/Fields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

// The checks of the typed account and password: the tip key of the first that fails, or none.
struct AccountCheck {
    // The login of an existing account only asks that it end in six letters or digits, so that
    // accounts made before the stricter rule still log in.
    static const char* Login(const std::string& account, const std::string& password);
    // A new account is 6 to 12 letters or digits, nothing else; then the confirmation must match.
    static const char* Register(const std::string& account, const std::string& password, const std::string& confirm);
};

class LoginPage : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(LoginPage, Engine::MonoBehaviour, "GameUI.LoginPage")
public:
    Engine::Ref<Engine::InputField> Account, Password;
    void Login();
    void QuickLogin();
    static void Reflect(Engine::TypeBuilder<LoginPage>& t) {
        t.Field("Account", &LoginPage::Account)
            .Field("Password", &LoginPage::Password)
            .Method("Login", &LoginPage::Login)
            .Method("QuickLogin", &LoginPage::QuickLogin);
    }
};

class RegisterPage : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RegisterPage, Engine::MonoBehaviour, "GameUI.RegisterPage")
public:
    Engine::Ref<Engine::InputField> Account, Password, Confirm;
    void Register();
    static void Reflect(Engine::TypeBuilder<RegisterPage>& t) {
        t.Field("Account", &RegisterPage::Account)
            .Field("Password", &RegisterPage::Password)
            .Field("Confirm", &RegisterPage::Confirm)
            .Method("Register", &RegisterPage::Register);
    }
};

class LoginBoard : public VantorUI::SingleUIStackBehaviour<LoginBoard> {
    VANTOR_COMPONENT(LoginBoard, VantorUI::UIStackBehaviour, "GameUI.LoginBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/LoginBoard/LoginBoard";
    static constexpr const char* AgreementKey = "isReadUserAgreement";

    Engine::Ref<LoginPage> Login;
    Engine::Ref<RegisterPage> Register;
    Engine::Ref<Engine::Image> TabLogin, TabRegister;
    Engine::Ref<Engine::RawImage> Logo;

    // Whether the agreement was accepted (encrypted store; true when never stored).
    static bool isReadUserAgreement();
    // Nothing while a login board exists; otherwise the board on the login tab, after the agreement
    // when it was not accepted yet.
    static void Show();
    void ShowLogin();
    void ShowRegister();
    void OnUISpawned() override;

    static void Reflect(Engine::TypeBuilder<LoginBoard>& t) {
        t.Field("Login", &LoginBoard::Login)
            .Field("Register", &LoginBoard::Register)
            .Field("TabLogin", &LoginBoard::TabLogin)
            .Field("TabRegister", &LoginBoard::TabRegister)
            .Field("Logo", &LoginBoard::Logo)
            .Method("ShowLogin", &LoginBoard::ShowLogin)
            .Method("ShowRegister", &LoginBoard::ShowRegister);
    }
};

class UserAgreementDialog : public VantorUI::SingleUIStackBehaviour<UserAgreementDialog> {
    VANTOR_COMPONENT(UserAgreementDialog, VantorUI::UIStackBehaviour, "GameUI.UserAgreementDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/UserAgreementDialog/UserAgreementDialog";
    Engine::Ref<Engine::Toggle> Agree;
    Engine::Ref<Engine::Button> BtnEnter;
    std::function<void()> OnAccepted;

    static UserAgreementDialog* Show(std::function<void()> onAccepted);
    void OnToggle();
    void OnBtnExitClick();
    void OnBtnEnterClick();
    static void Reflect(Engine::TypeBuilder<UserAgreementDialog>& t) {
        t.Field("Agree", &UserAgreementDialog::Agree)
            .Field("BtnEnter", &UserAgreementDialog::BtnEnter)
            .Method("OnToggle", &UserAgreementDialog::OnToggle)
            .Method("OnBtnExitClick", &UserAgreementDialog::OnBtnExitClick)
            .Method("OnBtnEnterClick", &UserAgreementDialog::OnBtnEnterClick);
    }
};

}  // namespace GameUI
