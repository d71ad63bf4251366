/*
 * Runs HTTP requests without blocking and hands their outcome to callbacks on a later frame. The
 * static calls build a WWW, and Add wraps it with its callbacks, start time and limit and puts it
 * in the list of one shared instance, made on demand. Update pumps the client and then sorts that
 * list: finished and timed-out requests are answered and dropped, the rest stay for the next
 * frame.
 */
#include "services/net/HttpManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/net/HttpFramePoll.h"

namespace Vantor::Http {

namespace {

// A caller's handler that throws must not keep the other requests from being answered.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("HttpManager: the ") + what + " handler failed: " + e.what());
    } catch (...) {
        Engine::Debug::LogError(std::string("HttpManager: the ") + what + " handler failed");
    }
}

}  // namespace

// The WWW belongs to the request and goes away with it after Update, so a handler must copy what
// it wants to keep before it returns.
void HttpRequest::CallOnDone(const std::optional<std::string>& error) {
    if (onDone) onDone(error, *www);
}

void HttpRequest::CallOnProgress() {
    if (onProgress) onProgress(www->progress());
}

HttpManager* HttpManager::ins() {
    if (!ins_) {
        Engine::GameObject* go = Engine::GameObject::Create("HttpManager(Auto)");
        Engine::DontDestroyOnLoad(go);
        ins_ = go->AddComponent<HttpManager>();
    }
    return ins_;
}

void HttpManager::Awake() {
    ins_ = this;
}

void HttpManager::OnDestroy() {
    // If a second instance has taken over in Awake, destroying the first must leave the newer
    // pointer alone.
    if (ins_ == this) ins_ = nullptr;
}

void HttpManager::Add(std::unique_ptr<Engine::WWW> www, OnHttpResponse onResponse, OnProgress onProgress,
                      float timeOut) {
    auto request = std::make_shared<HttpRequest>();
    request->www = std::move(www);
    request->onDone = std::move(onResponse);
    request->onProgress = std::move(onProgress);
    // The clock starts here and not at the first poll, so time spent waiting for Update counts
    // towards the limit.
    request->AddTime = Engine::Time::realtimeSinceStartup();
    request->TimeOut = timeOut;
    ins()->_reqests.push_back(std::move(request));
}

void HttpManager::Post(const std::string& url, const Engine::WWWForm& form, OnHttpResponse onResponse,
                       OnProgress onProgress, float timeOut) {
    Add(std::make_unique<Engine::WWW>(url, form), std::move(onResponse), std::move(onProgress), timeOut);
}

void HttpManager::Get(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress,
                      float TimeOut) {
    Add(std::make_unique<Engine::WWW>(url), std::move(onResponse), std::move(onProgress), TimeOut);
}

void HttpManager::PostData(const std::string& url, std::vector<std::uint8_t> body, Engine::HttpHeaders headers,
                           OnHttpResponse onResponse, OnProgress onProgress, float timeOut) {
    Add(std::make_unique<Engine::WWW>(url, std::move(body), std::move(headers)), std::move(onResponse),
        std::move(onProgress), timeOut);
}

void HttpManager::SimplePost(const std::string& url, const Engine::WWWForm& form, OnHttpResponse onResponse,
                             OnProgress onProgress) {
    // Sets a limit of 20 seconds, while a plain Post defaults to -1 and waits without limit.
    Post(url, form, std::move(onResponse), std::move(onProgress), DEFAUT_TIMEOUT);
}

void HttpManager::SimpleGet(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress) {
    Get(url, std::move(onResponse), std::move(onProgress), DEFAUT_TIMEOUT);
}

void HttpManager::Update() {
    GameClient::PollHttpOncePerFrame();
    const float now = Engine::Time::realtimeSinceStartup();
    // Each request leaves the list before its answer runs, so it is answered exactly once even
    // when a handler throws; requests made by handlers wait for the next frame.
    std::vector<std::shared_ptr<HttpRequest>> visiting = std::exchange(_reqests, {});
    std::vector<std::shared_ptr<HttpRequest>> pending;
    for (auto& r : visiting) {
        Engine::WWW& www = *r->www;
        if (www.isDone()) {
            std::optional<std::string> error;
            if (!www.error().empty()) error = www.error();
            Guarded("answer", [&] { r->CallOnDone(error); });
        } else if (r->TimeOut > 0 && r->TimeOut <= now - r->AddTime) {
            // A finished request never gets here, however late it is, because isDone is tested
            // first. Added at 100 with a limit of 20, a request times out on the first frame at or
            // after 120. The handler runs before Dispose, while the request is still intact.
            Guarded("answer", [&] { r->CallOnDone(std::string(TIMEOUT_ERROR)); });
            www.Dispose();
        } else {
            pending.push_back(r);
        }
        Guarded("progress", [&] { r->CallOnProgress(); });
    }
    // Requests added by handlers landed in the emptied member list; they go behind the older ones,
    // which keeps the order of arrival.
    pending.insert(pending.end(), std::make_move_iterator(_reqests.begin()),
                   std::make_move_iterator(_reqests.end()));
    _reqests = std::move(pending);
}

}  // namespace Vantor::Http
