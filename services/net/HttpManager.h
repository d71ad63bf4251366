#pragma once
// Fire-and-forget HTTP GET, form POST and raw POST with an optional time limit in real time and a progress
// report, polled once per frame on the main thread.
#include "engine/core/MonoBehaviour.h"
#include "engine/net/WWW.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantor::Http {

// The error text (none on success) and the request; the body is read from the request.
using OnHttpResponse = std::function<void(const std::optional<std::string>& error, Engine::WWW& www)>;
using OnProgress = std::function<void(float progress)>;

struct HttpRequest {
    std::unique_ptr<Engine::WWW> www;
    OnHttpResponse onDone;
    OnProgress onProgress;
    float AddTime = 0;  // real time since start, when made
    float TimeOut = 0;  // seconds; 0 or less: no limit

    void CallOnDone(const std::optional<std::string>& error);
    void CallOnProgress();
};

class HttpManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(HttpManager, Engine::MonoBehaviour, "Vantor.Http.HttpManager")
public:
    static constexpr const char* TIMEOUT_ERROR = "TimeOut";
    static constexpr float DEFAUT_TIMEOUT = 20;

    // The instance; made on first use on an object "HttpManager(Auto)" that survives scene loads.
    static HttpManager* ins();

    std::vector<std::shared_ptr<HttpRequest>> _reqests;

    static void Post(const std::string& url, const Engine::WWWForm& form, OnHttpResponse onResponse,
                     OnProgress onProgress = nullptr, float timeOut = -1);
    static void Get(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress = nullptr,
                    float TimeOut = -1);
    // POST of a raw body with its own headers (compressed JSON).
    static void PostData(const std::string& url, std::vector<std::uint8_t> body, Engine::HttpHeaders headers,
                         OnHttpResponse onResponse, OnProgress onProgress = nullptr, float timeOut = -1);
    static void SimplePost(const std::string& url, const Engine::WWWForm& form, OnHttpResponse onResponse,
                           OnProgress onProgress = nullptr);
    static void SimpleGet(const std::string& url, OnHttpResponse onResponse, OnProgress onProgress = nullptr);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void Add(std::unique_ptr<Engine::WWW> www, OnHttpResponse onResponse, OnProgress onProgress,
                    float timeOut);
    static inline HttpManager* ins_ = nullptr;
};

}  // namespace Vantor::Http
