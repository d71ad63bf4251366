#pragma once
// The poller of the game-server requests: watches every pending HTTP request once per frame, ends one
// that outlives its time limit (unscaled time, so a paused game still times out), checks the reply
// body and, when the queue encrypts, decrypts it with the reply key.
#include "engine/core/MonoBehaviour.h"
#include "engine/net/WWW.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GameClient {

struct WebRequest {
    std::unique_ptr<Engine::WWW> www;
    float startTime = 0;  // unscaled time at creation
    std::function<void(WebRequest&)> callback;
    std::string content;                // the reply body ("" until filled)
    std::optional<std::string> errMsg;  // empty while there is no error
    bool isTimeOut = false;             // ended by the poller's time limit
    // Which failure it was, in plain words for the log (an HTTP status, a reset, a reply over the
    // cap ...); the callers' outcome stays the transport kind.
    std::string failure;

    bool Success() const { return !errMsg.has_value(); }
};

class WebRequestManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(WebRequestManager, Engine::MonoBehaviour, "GameClient.WebRequestManager")
public:
    static inline WebRequestManager* Instance = nullptr;

    // Seconds of unscaled time a request may take.
    float Timeout = 5;
    std::vector<std::shared_ptr<WebRequest>> addList;
    std::vector<std::shared_ptr<WebRequest>> requestList;

    // A reply body of this many characters or fewer is no reply.
    static constexpr std::size_t kShortestReply = 20;

    // Starts a form POST and gives its record; none (and the callback never runs) for an empty address.
    std::shared_ptr<WebRequest> SendRequest(const std::string& url, const Engine::WWWForm& form,
                                            std::function<void(WebRequest&)> callback);
    // The same for a GET.
    std::shared_ptr<WebRequest> SendRequest(const std::string& url,
                                            std::function<void(WebRequest&)> callback);
    // Drop pending requests without calling back.
    void Clear();
    void Dispose();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<WebRequestManager>& t) {
        t.Field("Timeout", &WebRequestManager::Timeout);
    }

private:
    std::shared_ptr<WebRequest> Add(std::unique_ptr<Engine::WWW> www,
                                    std::function<void(WebRequest&)> callback);
    void Judge(WebRequest& request);
};

}  // namespace GameClient
