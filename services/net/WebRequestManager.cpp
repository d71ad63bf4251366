/*
 * Runs HTTP requests without blocking: each frame it polls them, judges the finished ones, ends
 * the late ones and then calls back. A new request waits in addList until the next Update moves it
 * to requestList. These lists own the records, so dropping one without a callback is what lets
 * WebManager's weak reference expire. A record counts as successful while errMsg is unset, hence
 * each failing branch sets it together with failure, the wording for the log.
 */
#include "services/net/WebRequestManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/security/AESUtil.h"
#include "foundation/FoundationSeams.h"
#include "services/net/GameServerSettings.h"
#include "services/net/HttpFramePoll.h"
#include "services/net/WebManager.h"

namespace GameClient {

namespace {

std::string Localized(std::string_view key) {
    return Vantor::Foundation::FoundationSeams::ToLocalized(key);
}

// Exceptions stop here so that the other requests that ended in the same frame still get their
// callbacks.
void RunCallback(WebRequest& request) {
    if (!request.callback) return;
    try {
        request.callback(request);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("WebRequestManager: a reply handler failed: ") + e.what());
    } catch (...) {
        Engine::Debug::LogError("WebRequestManager: a reply handler failed");
    }
}

}  // namespace

void WebRequestManager::Awake() {
    Instance = this;
}

void WebRequestManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::shared_ptr<WebRequest> WebRequestManager::SendRequest(const std::string& url,
                                                           const Engine::WWWForm& form,
                                                           std::function<void(WebRequest&)> callback) {
    if (url.empty()) return nullptr;
    return Add(std::make_unique<Engine::WWW>(url, form), std::move(callback));
}

std::shared_ptr<WebRequest> WebRequestManager::SendRequest(const std::string& url,
                                                           std::function<void(WebRequest&)> callback) {
    if (url.empty()) return nullptr;
    return Add(std::make_unique<Engine::WWW>(url), std::move(callback));
}

std::shared_ptr<WebRequest> WebRequestManager::Add(std::unique_ptr<Engine::WWW> www,
                                                   std::function<void(WebRequest&)> callback) {
    auto request = std::make_shared<WebRequest>();
    request->www = std::move(www);
    request->startTime = Engine::Time::unscaledTime();
    request->callback = std::move(callback);
    // Parked in addList, so a request made from a callback is first looked at in the next Update.
    addList.push_back(request);
    return request;
}

void WebRequestManager::Clear() {
    // Requests that Update has already moved to its local list of ended ones are not affected and
    // still call back.
    requestList.clear();
    addList.clear();
}

void WebRequestManager::Dispose() {
    requestList.clear();
}

void WebRequestManager::Judge(WebRequest& request) {
    Engine::WWW& www = *request.www;
    const std::string& body = www.text();
    // Errors are tested first, so a body that comes along with an error status is not taken for
    // the reply.
    if (!www.error().empty()) {
        request.errMsg = www.error();
        if (www.responseCode() >= 400)
            request.failure = "HTTP status " + www.error();
        else if (www.error().starts_with("Reply larger than"))
            request.failure = "a reply over the size cap (" + www.error() + ")";
        else
            request.failure = "the connection failed (" + www.error() + ")";
    } else if (body.empty()) {
        request.errMsg = Localized("WEBREQUESTMANAGER");
        // The length is that of the raw body, before decryption: 20 characters are refused, 21 go
        // on.
        request.failure = "an empty reply";
    } else if (body.size() > kShortestReply) {
        // The flag is read when the reply arrives, so switching it while a batch is out changes
        // how that batch's reply is treated. Replies use a key and IV of their own, not the pair
        // that encrypts the pack.
        if (WebManager::Ins && WebManager::Ins->isEncrypt) {
            const auto& settings = GameServerSettings::Current();
            try {
                request.content =
                    Vantor::Security::AESUtil::Decrypt(body, settings.ReplyKey, settings.ReplyIV);
            } catch (const std::exception& e) {
                // A body that is no ciphertext is as good as no reply.
                Engine::Debug::LogWarning(std::string("WebRequestManager: the reply cannot be decrypted: ") +
                                          e.what());
                // content is still empty here, as the exception came before its assignment;
                // setting errMsg is what turns Success() false.
                request.errMsg = Localized("WEBREQUESTMANAGER_1");
                request.failure = "a reply that does not decrypt";
            }
        } else {
            request.content = body;
        }
    } else {
        request.errMsg = Localized("WEBREQUESTMANAGER_1");
        request.failure = "a reply too short to be one";
    }
}

void WebRequestManager::Update() {
    PollHttpOncePerFrame();
    const float now = Engine::Time::unscaledTime();
    for (auto& r : addList) requestList.push_back(std::move(r));
    addList.clear();

    // Requests that end are taken off the list before their callback runs, so a callback that
    // throws or adds a request never sees or ends one twice.
    std::vector<std::shared_ptr<WebRequest>> ended;
    std::vector<std::shared_ptr<WebRequest>> pending;
    for (auto& r : requestList) {
        // Completion is tested before the time limit, so a reply found on a late frame still
        // counts.
        if (r->www->isDone()) {
            Judge(*r);
            // Judge has copied what the callback needs. A callback must not use www, which is null
            // from here on.
            r->www.reset();
            ended.push_back(std::move(r));
        } else if (r->startTime + Timeout < now) {
            // With a Timeout of 5 and a start at 10, the request is still pending at exactly 15
            // and ends on the first frame after that.
            r->errMsg = Localized("WEBREQUESTMANAGER_2");
            r->isTimeOut = true;
            r->failure = "no reply within " + std::to_string(static_cast<int>(Timeout)) + " s";
            r->www->Dispose();
            ended.push_back(std::move(r));
        } else {
            pending.push_back(std::move(r));
        }
    }
    requestList = std::move(pending);
    for (auto& r : ended) RunCallback(*r);
}

}  // namespace GameClient
