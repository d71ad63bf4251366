/*
 * Collects server calls in a static queue and posts them as one JSON array, with one batch out at
 * a time. Send moves the items from waitList to sendList; OnReply takes them out of sendList and
 * hands element k of the reply to item k. A failure of the whole batch ends in CompleteAll, so the
 * callbacks run then too, with Success false. inFlight_ merely observes the request, which the
 * poller owns; if it expires while sendList is still filled, Send knows that the batch was
 * dropped.
 */
#include "services/net/WebManager.h"

#include "engine/core/Log.h"
#include "foundation/security/AESUtil.h"
#include "client/Client.h"
#include "services/login/ModLogin.h"
#include "services/net/GameServerSettings.h"
#include "services/net/Interface.h"

namespace GameClient {

using namespace Vantor::Data::Json;

namespace {

bool Is(const WebItem& item, std::string_view module, std::string_view action) {
    return item.M == module && item.A == action;
}

// The parameter that must not reach the log, or -1.
int SecretParameter(const WebItem& item) {
    // Positions count from 0, so 1 is the second entry of P. A change in a call's parameter order
    // must be followed here.
    if (Is(item, "Login", "Login") || Is(item, "Login", "Register")) return 1;  // password
    if (Is(item, "System", "SaveData")) return 2;                               // module data
    return -1;
}

// The logged-in user id, the device id while nobody is logged in.
std::string BatchUserID() {
    ModLogin* login = Client::Ins ? Client::Login() : nullptr;
    return login ? login->UserID() : ClientSeams::DeviceId();
}

}  // namespace

const std::string& WebManager::AESKey() {
    return GameServerSettings::Current().AESKey;
}
const std::string& WebManager::AESIV() {
    return GameServerSettings::Current().AESIV;
}

void WebManager::Awake() {
    Ins = this;
}

void WebManager::OnDestroy() {
    // Leaves Ins alone when another manager has taken it over in its own Awake.
    if (Ins == this) Ins = nullptr;
}

void WebManager::Update() {
    Send();
}

// The lists are static, so items can be queued before a manager exists; they wait until an
// instance runs Update.
void WebManager::AddItem(WebItemPtr item) {
    // Nulls are dropped here because the batch code dereferences its items without a test.
    if (item) waitList.push_back(std::move(item));
}

void WebManager::AddListItem(const std::vector<WebItemPtr>& list) {
    for (const auto& item : list) AddItem(item);
}

void WebManager::ResetQueue() {
    waitList.clear();
    sendList.clear();
    inFlight_.reset();
}

bool WebManager::IsSecretReply(const WebItem& item) {
    if (item.M == "Login")
        return item.A == "Login" || item.A == "QuickLogin" || item.A == "Register" || item.A == "ThirdLogin";
    return Is(item, "System", "Login");  // the user's saved data
}

// Gives the pack as it is before encryption, with secret entries removed, not masked. Login/Login
// with P ["ann","pw"] has its secret at 1 and a count of 2, so just entry 0 is copied and the log
// shows {"A":"Login","P":["ann"],"M":"Login"}.
std::string WebManager::LoggablePack(const std::vector<WebItemPtr>& items) {
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) text += ',';
        const WebItem& item = *items[i];
        const int secret = SecretParameter(item);
        // An array too short to reach the secret position has nothing there to remove, so the item
        // is written whole.
        if (secret < 0 || !item.P || item.P->Count() <= secret) {
            text += item.ToJson();
            continue;
        }
        WebItem shown(item.M, item.A, JArray::New());
        for (int k = 0; k < item.P->Count(); ++k)
            if (k != secret) shown.P->Add((*item.P)[k]->Copy());
        text += shown.ToJson();
    }
    return text + "]";
}

void WebManager::Complete(WebItem& item, bool success, WebCallBackType type) {
    // Both fields are set before the callback runs, because it reads its outcome from the item.
    item.Success = success;
    item.CallBackType = type;
    if (!item.Callback) return;
    // One callback's failure is its own: the other items of the batch are still completed.
    try {
        item.Callback(item);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("WebManager: the callback of " + item.M + "/" + item.A +
                                " failed: " + e.what());
    } catch (...) {
        Engine::Debug::LogError("WebManager: the callback of " + item.M + "/" + item.A + " failed");
    }
}

void WebManager::LogFailure(const std::vector<WebItemPtr>& items, const std::string& failure, WebCallBackType type) {
    std::string calls;
    for (const auto& item : items) calls += (calls.empty() ? "" : ", ") + item->M + "/" + item->A;
    Engine::Debug::LogWarning("WebManager: " + calls + " failed: " + failure + "; answered " + std::string(ToString(type)));
}

// Takes the list by value: callers hand over theirs, so sendList is already empty when a callback
// queues items or sends again.
void WebManager::CompleteAll(std::vector<WebItemPtr> items, WebCallBackType type) {
    for (auto& item : items) Complete(*item, false, type);
}

void WebManager::Send() {
    if (!sendList.empty()) {
        if (!inFlight_.expired()) return;  // the earlier batch still awaits its reply
        // Its request was dropped without an answer; those items would never hear back otherwise.
        CompleteAll(std::exchange(sendList, {}), WebCallBackType::NoConnect);
    }
    // Tested after the clean-up above, so items queued by its callbacks, such as retries, leave in
    // this same call.
    if (waitList.empty()) return;
    // New items gather in the emptied waitList, while sendList keeps the order that the reply is
    // matched against.
    sendList = std::exchange(waitList, {});

    const std::string& url = Interface::FullApiUrl;
    WebRequestManager* poller = WebRequestManager::Instance;
    // Without an address or a poller the items are answered at once with NoConnect; they are not
    // kept for a later frame.
    if (url.empty() || !poller) {
        Engine::Debug::LogWarning(url.empty() ? "WebManager: the game-server address is not set"
                                              : "WebManager: no request poller exists");
        CompleteAll(std::exchange(sendList, {}), WebCallBackType::NoConnect);
        return;
    }

    Engine::WWWForm form;
    try {
        std::string pack = "[";
        for (size_t i = 0; i < sendList.size(); ++i) {
            if (i) pack += ',';
            pack += sendList[i]->ToJson();
        }
        pack += ']';
        // One uid covers the whole batch and is read at sending time, so items queued before a
        // login can leave under the user id.
        form.AddField("uid", BatchUserID());
        form.AddField("pack", isEncrypt ? Vantor::Security::AESUtil::Encrypt(pack, AESKey(), AESIV()) : pack);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("WebManager: the batch cannot be built: ") + e.what());
        CompleteAll(std::exchange(sendList, {}), WebCallBackType::NoConnect);
        return;
    }
    if (isShowLog) Engine::Debug::Log("Req: " + LoggablePack(sendList));

    // The returned shared_ptr ends with this statement, which leaves ownership to the poller.
    // Keeping it here would hold expired() at false after the poller dropped the request, and the
    // queue would stall.
    inFlight_ = poller->SendRequest(url, form, &WebManager::OnReply);
}

void WebManager::OnReply(WebRequest& request) {
    // Cleared before any callback runs: IsWaitingReply is false by then, and a Send made from a
    // callback finds sendList empty and can post the next batch.
    inFlight_.reset();
    std::vector<WebItemPtr> batch = std::exchange(sendList, {});

    JRef<JArray> reply;
    std::string parseError;
    if (request.Success()) {
        try {
            reply = JArray::Parse(request.content);
        } catch (const std::exception& e) {
            parseError = e.what();
        }
    }

    if (ShowLog()) {
        bool secret = false;
        // One secret item is enough to hold back the raw text, since that text carries the replies
        // of the whole batch.
        for (const auto& item : batch) secret = secret || IsSecretReply(*item);
        if (!secret) {
            Engine::Debug::Log("Res: " + request.content);
        } else if (reply) {
            JRef<JArray> shown = JArray::New();
            for (int k = 0; k < reply->Count(); ++k) {
                // Element k answers item k: for a batch of Login/Login and Activity/GetPlayerID
                // the first element is replaced and the second is logged.
                const bool hide = k < static_cast<int>(batch.size()) && IsSecretReply(*batch[k]);
                shown->Add(hide ? JToken::From("(not logged)") : (*reply)[k]->Copy());
            }
            Engine::Debug::Log("Res: " + shown->ToString());
        } else {
            // Text that does not parse cannot be split by item, so only its length is logged.
            Engine::Debug::Log("Res: (not logged, " + std::to_string(request.content.size()) +
                               " characters)");
        }
        if (request.errMsg && !request.errMsg->empty()) Engine::Debug::Log("Error Msg : " + *request.errMsg);
    }

    if (!request.Success()) {
        // TimeOut comes from the poller's own time limit; HTTP errors, bodies that are too short
        // and failed decryption all become NoConnect.
        const WebCallBackType kind = request.isTimeOut ? WebCallBackType::TimeOut : WebCallBackType::NoConnect;
        LogFailure(batch, request.failure.empty() ? request.errMsg.value_or("") : request.failure, kind);
        CompleteAll(std::move(batch), kind);
        return;
    }
    if (!reply) {
        if (ShowLog()) Engine::Debug::LogError("WebManager: the reply is no JSON array: " + parseError);
        LogFailure(batch, "a reply that is not JSON", WebCallBackType::NoConnect);
        CompleteAll(std::move(batch), WebCallBackType::NoConnect);
        return;
    }
    if (reply->Count() < static_cast<int>(batch.size()) && ShowLog())
        Engine::Debug::LogError("WebManager: the reply holds " + std::to_string(reply->Count()) +
                                " elements for " + std::to_string(batch.size()) + " items");
    // A short reply fails just the items it does not reach: with 3 items and 2 elements, items 0
    // and 1 get Success and item 2 gets NoConnect. Surplus elements are ignored.
    for (size_t k = 0; k < batch.size(); ++k) {
        WebItem& item = *batch[k];
        if (static_cast<int>(k) < reply->Count()) {
            // Filled before Complete, since callbacks parse it. A server error code stays inside
            // this text and does not change the item's Success.
            item.content = JsonText((*reply)[static_cast<int>(k)]);
            Complete(item, true, WebCallBackType::Success);
        } else {
            Complete(item, false, WebCallBackType::NoConnect);
        }
    }
}

}  // namespace GameClient
