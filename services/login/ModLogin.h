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

    // A login step failed (the server refused or could not be reached): tells the player with the
    // tip of that key and starts the login over (after a logout when `isLogout`). The platform
    // login, which asks again by itself, waits 1, 2, 4 ... 30 s between tries and shows the tip once
    // per run of failures; the maker's login opens its board, which waits for the player.
    void LoginFailed(const char* tipKey, bool isLogout);
    // The player is in: a later failure starts a new run of tries.
    void LoginSucceeded() { failedTries_ = 0; }
    // The wait before the next try after `failures` failed ones in a row (1, 2, 4 ... 30 s).
    static float RetryWait(int failures);

private:
    int failedTries_ = 0;
    Engine::RoutineHandle retry_;
    void OnLogoutEvent(JObjectRef);
    // Sends one "Login" action; `onReply` gets the user id of a successful reply, or none.
    void Ask(const std::string& action, Vantor::Data::Json::JRef<Vantor::Data::Json::JArray> p,
             const std::string& tag, std::function<void(const std::string* uid)> onReply);
};

}  // namespace GameClient
