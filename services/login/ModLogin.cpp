/*
 * Obtains a user id by one of several roads and then enters the game. Login picks the road from
 * the configuration; the server-backed ones send their request through Ask and, like the device-id
 * road, meet in DoLogin, which stores the id and either runs the caller's continuation or goes on
 * to the network module. Replies arrive later, so callbacks hold an Engine::Ref and give up if the
 * module is gone. A failed platform login comes back through LoginFailed, which spaces the
 * retries, and DoLogout clears the session before calling Login again.
 */
#include "services/login/ModLogin.h"

#include <algorithm>
#include <cmath>

#include "client/Client.h"
#include "client/DataDef.h"
#include "client/Defines.h"
#include "client/ModConfig.h"
#include "client/ModEventManager.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/scene/Delay.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/FoundationSeams.h"
#include "client/ClientEvents.h"
#include "services/ServicesEvents.h"
#include "services/ServicesSeams.h"
#include "services/login/ModNetwork.h"
#include "services/native/ModNative.h"
#include "services/net/Interface.h"
#include "services/net/WebManager.h"
#include "services/net/WebRequestManager.h"

namespace GameClient {

using namespace Vantor::Data::Json;
using Engine::PlayerPrefs;

namespace {

constexpr const char* kAccountKey = "Account";
constexpr const char* kPasswordKey = "Password";

void Tip(const char* key) { ClientEvents::PublishNotice(Vantor::Foundation::FoundationSeams::ToLocalized(key)); }

// The login board, or a log line while no menus listen.
void LoginNeeded() {
    // The log line only stands in for absent listeners; the event is raised either way.
    if (ServicesEvents::LoginNeeded.empty()) Engine::Debug::Log("[LoginBoard] shown");
    ServicesEvents::LoginNeeded();
}

bool SingleMode() { return Client::Ins && Client::Config() && Client::Config()->SingleMode; }

// The server may send the id as a string or another JSON value: "1024" and 1024 both give 1024 as
// text. A missing or invalid result gives empty text.
std::string ResultText(const JRef<JToken>& result) {
    if (!result || !result->IsValid()) return {};
    return result->IsString() ? result->AsString() : result->ToString();
}

}  // namespace

// Has a side effect: the first call without a login stores the device id in _userID, so the field
// is no longer empty afterwards.
const std::string& ModLogin::UserID() {
    if (_userID.empty()) _userID = ClientSeams::DeviceId();
    return _userID;
}

std::string ModLogin::Account() const { return PlayerPrefs::GetString(kAccountKey, ""); }

void ModLogin::SetAccount(const std::string& account) {
    PlayerPrefs::SetString(kAccountKey, account);
    PlayerPrefs::Save();
}

std::string ModLogin::Password() const {
    try {
        return Vantor::Security::PlayerPrefsAES::GetString(kPasswordKey, "");
    } catch (const std::exception& e) {
        // A remembered password that no longer decodes is as good as none: the board asks again.
        Engine::Debug::LogWarning(std::string("[Login] the remembered password is unreadable: ") + e.what());
        return {};
    }
}

void ModLogin::SetPassword(const std::string& password) {
    Vantor::Security::PlayerPrefsAES::SetString(kPasswordKey, password);
    PlayerPrefs::Save();
}

void ModLogin::Init() {
    ModNative* native = Client::Native();
    if (!native) return;
    // Removal needs a handler equal to the registered one, so both calls share this binding.
    const auto handler = NativeEventHandler::Bind(this, &ModLogin::OnLogoutEvent);
    native->RemoveEvent(std::string(Defines::LogoutEvent), handler);  // a second Init does not subscribe twice
    native->RegisterEvent(std::string(Defines::LogoutEvent), handler);
}

void ModLogin::OnLogoutEvent(JObjectRef) { DoLogout(); }

void ModLogin::Login(bool isLogout, std::function<void()> onNext) {
    ClientEvents::PublishLoading("", 0.0f, false);
    // Overwritten on every call: a login without a continuation clears the one left by an earlier
    // login, and DoLogin then enters the game.
    _onNext = std::move(onNext);
    _isLogout = isLogout;
    if (SingleMode()) {
        DoLogin(ClientSeams::DeviceId());
        return;
    }
    if (!Client::Config() || !Client::Config()->UseQuorin) {
        ThirdLogin();
        return;
    }
    const std::string account = Account(), password = Password();
    // After a logout the board opens even though account and password are still remembered;
    // otherwise the player would be logged straight back in.
    if (account.empty() || password.empty() || _isLogout) {
        LoginNeeded();
        return;
    }
    // isShow is false because the board is not open yet, so a refusal has to open it.
    TryLogin(account, password, false);
}

void ModLogin::Ask(const std::string& action, JRef<JArray> p, const std::string& tag,
                   std::function<void(const std::string* uid)> onReply) {
    // Paired with Answered, which the reply handler raises first on success and failure alike,
    // before onReply can start another request.
    ServicesEvents::Asking();
    WebManager::AddItem(std::make_shared<WebItem>(
        "Login", action, std::move(p), [tag, onReply = std::move(onReply)](WebItem& item) {
            ServicesEvents::Answered();
            // Writes the "[tag]" line without the reply: it carries the user id.
            const auto result = Interface::ReadResult(item, tag);
            if (!result) {
                onReply(nullptr);
                return;
            }
            const std::string uid = ResultText(*result);
            // The pointer refers to a local string, so onReply must copy the id if it keeps it.
            onReply(&uid);
        }));
}

void ModLogin::TryLogin(const std::string& account, const std::string& password, bool isShow) {
    JRef<JArray> p = JArray::New();
    p->Add(account);
    p->Add(password);
    // The module may be destroyed before the reply comes; the reference is checked there instead
    // of using a captured this.
    Engine::Ref<ModLogin> self(this);
    Ask("Login", p, "Login", [self, account, password, isShow](const std::string* uid) {
        ModLogin* login = self.get();
        if (!login) return;
        if (uid) {
            login->_userID = *uid;
            Tip("GAMECLIENT_MODLOGIN_INITLOGIN");
            // Account and password are remembered only once the server has accepted them, so a
            // mistyped pair does not replace a working one.
            login->SetAccount(account);
            login->SetPassword(password);
            login->DoLogin(login->UserID());
            return;
        }
        if (!isShow) LoginNeeded();
        Tip("GAMECLIENT_MODLOGIN_INITLOGIN_1");
    });
}

void ModLogin::TryRegister(const std::string& account, const std::string& password) {
    JRef<JArray> p = JArray::New();
    p->Add(account);
    p->Add(password);
    Engine::Ref<ModLogin> self(this);
    Ask("Register", p, "Register", [self, account, password](const std::string* uid) {
        ModLogin* login = self.get();
        if (!login) return;
        if (!uid) {
            Tip("GAMECLIENT_MODLOGIN_TRYREGISTER_1");
            return;
        }
        // A new registration counts as a login: it continues with the returned id and sends no
        // separate "Login" request.
        login->_userID = *uid;
        Tip("GAMECLIENT_MODLOGIN_TRYREGISTER");
        login->SetAccount(account);
        login->SetPassword(password);
        login->DoLogin(login->UserID());
    });
}

void ModLogin::QuickLogin() {
    Engine::Ref<ModLogin> self(this);
    Ask("QuickLogin", JArray::New(), "Login", [self](const std::string* uid) {
        ModLogin* login = self.get();
        if (!login) return;
        if (!uid) {
            Tip("GAMECLIENT_MODLOGIN_INITLOGIN_1");
            return;
        }
        login->_userID = *uid;
        Tip("GAMECLIENT_MODLOGIN_INITLOGIN");
        // The guest logs in with its user id as account and password from now on.
        login->SetAccount(login->UserID());
        login->SetPassword(login->UserID());
        login->DoLogin(login->UserID());
    });
}

void ModLogin::ThirdLogin() {
    ModNative* native = Client::Native();
    if (!native) {
        Engine::Debug::LogError("[Login] no native bridge for the platform login");
        return;
    }
    Engine::Ref<ModLogin> self(this);
    native->Login(nullptr, [self](JObjectRef answer) {
        ModLogin* login = self.get();
        if (!login) return;
        // No answer at all starts the platform login again directly, without passing through
        // LoginFailed or its pause.
        if (!answer) {
            Engine::Debug::LogWarning("[Login] the platform gave no login answer; asking again");
            login->ThirdLogin();
            return;
        }
        std::string openID = (*answer)["openid"]->OptString("");
        // The token serves as the id when the platform sends no "openid" or an empty one.
        if (openID.empty()) openID = (*answer)["token"]->OptString("");
        login->NickName = (*answer)["name"]->OptString("");
        login->TryThirdLogin(openID);
    });
}

void ModLogin::TryThirdLogin(const std::string& openID) {
    JRef<JArray> p = JArray::New();
    p->Add(std::to_string(Client::Config() ? Client::Config()->ChannelID : 0));
    p->Add(openID);
    Engine::Ref<ModLogin> self(this);
    Ask("ThirdLogin", p, "ThirdLogin", [self](const std::string* uid) {
        ModLogin* login = self.get();
        if (!login) return;
        if (!uid) {
            // Goes through LoginFailed rather than a bare tip, because no board is open here from
            // which the player could try again.
            login->LoginFailed("GAMECLIENT_MODLOGIN_TRYTHIRDLOGIN", false);
            return;
        }
        login->_userID = *uid;
        Tip("GAMECLIENT_MODLOGIN_INITLOGIN");
        login->DoLogin(login->UserID());
    });
}

void ModLogin::DoLogin(const std::string& uid) {
    _userID = uid;
    PlayerPrefs::SetString(std::string(DataDef::UidSaveKey), uid);
    PlayerPrefs::Save();
    // For a server login the failure count is kept here: the id alone does not mean the player is
    // in, and clearing it would restart the waits at 1 s if the game server then refused.
    if (_onNext || SingleMode()) LoginSucceeded();  // else once the game server has let the player in
    if (_onNext) {
        _onNext();
        return;
    }
    ModNetwork* network = Client::Network();
    if (!network) {
        Engine::Debug::LogError("[Login] no network module to enter the game");
        return;
    }
    if (SingleMode())
        network->DoEnterGame();
    else
        network->DoLoginServer();
}

float ModLogin::RetryWait(int failures) {
    // Doubles from 1 s: failure 1 waits 1, 2 waits 2, 5 waits 16, and 6 would wait 32 but is cut
    // to 30. The inner limit of 16 keeps the exponent small however long the run gets; zero or
    // fewer failures wait 0.
    return failures < 1 ? 0.0f : std::min(30.0f, std::ldexp(1.0f, std::min(failures, 16) - 1));
}

void ModLogin::LoginFailed(const char* tipKey, bool isLogout) {
    const bool platform = !SingleMode() && !(Client::Config() && Client::Config()->UseQuorin);
    if (!platform) {
        Login(isLogout);
        Tip(tipKey);
        return;
    }
    // The platform answers on the next frame: without a pause a server that is down would see a
    // login, and the player a tip, every frame.
    ++failedTries_;
    if (failedTries_ == 1) Tip(tipKey);
    // Stops a retry that is still pending, so two failures close together lead to one new login,
    // not two.
    StopRoutine(retry_);
    retry_ = Delay::DelayInvoke(this, [this, isLogout] { Login(isLogout); }, RetryWait(failedTries_), false);
}

// Only tells the host; the local session is cleared in DoLogout, which runs when the host's logout
// event arrives.
void ModLogin::Logout() { ModNative::Logout(); }

void ModLogin::DoLogout() {
    // Sent before the scene changes and the client is reset, so listeners still see the old
    // session.
    if (Client::EventMgr()) Client::EventMgr()->SendEvent(EventEnum::System_Logout, {});
    const std::string empty(DataDef::Empty_Scene);
    if (ServicesEvents::LoggingOut.empty())
        detail::LoadKnownScene(empty);
    else
        ServicesEvents::LoggingOut(empty);
    // What the old login queued for the game server goes with it: sent after the logout, it would
    // carry the next player's user id.
    WebManager::ResetQueue();
    if (WebRequestManager::Instance) WebRequestManager::Instance->Clear();
    if (Client::Ins) Client::Ins->Reset();
    if (ServicesEvents::LoggedOut.empty())
        detail::RebuildUIFromTemplate();
    else
        ServicesEvents::LoggedOut();
    // Comes last, since the queues cleared above would otherwise lose the new login's own request.
    // Passing true keeps the remembered account from logging in by itself.
    Login(true);
}

void ModLogin::Feedback() {
    ModConfig* config = Client::Config();
    // Does nothing without a configuration or when feedback is switched off; an absent address is
    // passed on as empty text.
    if (!config || !config->SupportFeedback) return;
    ModNative::OpenNativeView(config->FeedbackURL.value_or(""));
}

}  // namespace GameClient
