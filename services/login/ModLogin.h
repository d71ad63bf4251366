#pragma once
// How the player logs in and gets the user id: by the device id in a single-player build, with the
// maker's accounts (remembered for the next start, or typed on the login board), or through the
// platform's login offered by the host application. A logout from the host starts it over.
#include <functional>
#include <string>

#include "client/ClientModule.h"
#include "foundation/json/Json.h"

namespace GameClient {

struct WebItem;

class ModLogin : public ClientModule {
    VANTOR_COMPONENT(ModLogin, ClientModule, "GameClient.ModLogin")
public:
    // Set by Login: a finished login runs it instead of entering the game.
    std::function<void()> _onNext;
    bool _isLogout = false;
    std::string _userID;
    // From the platform's login answer; the user module offers it as the first nickname.
    std::string NickName;

    // The logged-in user id; while nobody is logged in, the device id (kept from then on).
    const std::string& UserID();
    void SetUserID(std::string uid) { _userID = std::move(uid); }
    // The remembered account (plain preference "Account") and password (encrypted store only).
    std::string Account() const;
    void SetAccount(const std::string& account);
    std::string Password() const;
    void SetPassword(const std::string& password);

    // Subscribes to the host's "User.Logout".
    void Init();
    void Login(bool isLogout = false, std::function<void()> onNext = nullptr);
    void TryLogin(const std::string& account, const std::string& password, bool isShow = true);
    void TryRegister(const std::string& account, const std::string& password);
    void QuickLogin();
    void ThirdLogin();
    void TryThirdLogin(const std::string& openID);
    void DoLogin(const std::string& uid);
    void Logout();
    void DoLogout();
    void Feedback();

private:
    void OnLogoutEvent(JObjectRef);
    // Sends one "Login" action; `onReply` gets the user id of a successful reply, or none.
    void Ask(const std::string& action, Vantor::Data::Json::JRef<Vantor::Data::Json::JArray> p,
             const std::string& tag, std::function<void(const std::string* uid)> onReply);
};

}  // namespace GameClient
