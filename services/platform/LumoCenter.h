#pragma once
// The client of the distribution platform's service: every call is an HTTPS POST of {"P": params}
// as raw DEFLATE to the base address + "/api/" + the call name (lower case, "." -> "/"), answered
// by {"E": error} or {"P": result}. It reports sessions and logins through an event journal kept in
// files (uploaded in batches, oldest first), keeps a heart-beat, and takes remote configuration
// values from the upload replies. The state is static, one per process; a scene object named
// "LumoCenter" that survives scene loads runs the per-frame step.
//
// Times here are Unix seconds (UTC, device clock), not the game's time stamps.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "foundation/json/Json.h"

namespace Vantor::LumoCenter {

using JObjectRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>;
using JArrayRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JArray>;
using JTokenRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>;

// What the client sends about the application and the device; each value is read when asked.
class LumoConfig {
public:
    virtual ~LumoConfig() = default;
    virtual std::string AppID() const = 0;
    virtual std::string UDID() const = 0;
    virtual std::string PkgType() const = 0;
    virtual std::string PkgVersion() const = 0;
    virtual JObjectRef DeviceInfo() const = 0;
};

// One call's end: the transport failure text, the service's error text, or the result ("P"; an
// absent token when the reply had none). At most one of the three is set.
using LumoReply = std::function<void(const std::optional<std::string>& netErr, const std::optional<std::string>& err,
                                     const JTokenRef& ret)>;

class LumoCenter : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(LumoCenter, Engine::MonoBehaviour, "Vantor.LumoCenter.LumoCenter")
public:
    static constexpr const char* PATH_LUMO = "lumo";
    static constexpr const char* PATH_LUMO_EVENT = "lumo/event";
    static constexpr const char* PATH_LUMO_EVENT_PENDING = "lumo/event/pending";
    static constexpr const char* PATH_CONFIG = "lumo/config";
    static constexpr const char* PATH_PARAM = "lumo/param";
    static constexpr const char* PATH_SESSION = "lumo/session";
    static constexpr const char* PREF_HB_INTERVAL = "LUMO_HB_INTERVAL";
    static constexpr const char* PREF_CONFIG = "LUMO_CONFIG";
    static constexpr const char* PREF_SE_ALIVE = "LUMO_ALIVE";
    static constexpr const char* PREF_SE_NOW = "LUMO_SESSION_NOW";
    static constexpr const char* PREF_SE_LOG = "LUMO_SESSION_LOG";
    static constexpr std::int64_t SESSION_INTERVAL = 30;
    static constexpr int LOG_BATCH_LIMIT = 50;
    static constexpr std::int64_t LOG_SEND_INTERVAL = 5;
    // Event files whose name lies this many seconds (two weeks) before now are dropped at a rotation.
    static constexpr std::int64_t LOG_MAX_AGE = 1209600000;

    // The service's base address (a setting; empty: this build has no platform service). Only
    // https, or plain http to the loopback interface (the local peer), is ever called.
    static inline std::string BASE_URL;
    // Why the base address is not called; none when it may be.
    static std::optional<std::string> AddressProblem(const std::string& base);
    static bool AddressAllowed(std::string_view base);
    static bool HasService() { return AddressAllowed(BASE_URL); }

    // Raised with Config whenever the configuration is loaded or refreshed.
    static inline Engine::Event<JObjectRef> OnConfigInited;
    static inline JObjectRef Config = Vantor::Data::Json::JObject::New();
    static inline std::shared_ptr<LumoConfig> AppConfig;
    static inline std::optional<std::string> CurUid;
    static inline std::string sessionID;
    static inline std::int64_t sessionStart = 0;
    static inline int hbInterval = 0;

    // The journal.
    static inline bool isSendingLog = false;
    static inline JArrayRef pendingList = Vantor::Data::Json::JArray::New();
    static inline JArrayRef logList = Vantor::Data::Json::JArray::New();
    static inline std::string curLogFile;

    float heartbeatTimer = 0;
    // 100 at creation, so that the first frame checks at once.
    float checkSendLogTimer = 100;
    std::int64_t lastSendLog = 0;
    float setAliveTimer = 100;

    // Starts the client or, called again, decides whether the session goes on.
    static void Init(std::shared_ptr<LumoConfig> config);
    static void SetAccount(const std::string& uid, const std::string& name);
    // Has no effect (the analytics call it at every race end).
    static void SetValid() {}
    static void RequestAPI(const std::string& a, JObjectRef p, LumoReply cb);
    static void CheckFeedbackRedPoint(const std::string& uid, std::function<void(bool)> cb);

    // Addresses; every value inserted is percent-encoded.
    static std::string CheckUpdateURL();
    static std::string FeedBackURL();
    static std::string GetShareUrl();
    static std::string GetBindUrl(const std::string& quorinAppId, const std::string& quorinToken,
                                  const std::string& gameToken);

    // The journal: one event into the current file (or the pending file during an upload); the
    // upload of the oldest file, true when a request went out.
    static void AddLog(JObjectRef log);
    static bool SendLogs();
    static void CheckLogFull();
    static void MergePendingLog();
    static std::vector<std::int64_t> GetLogFileIdList();
    static std::string GetNextLogFileName();

    // Unix seconds by the device clock (the engine's injectable "now").
    static std::int64_t Now();
    // Folder + "/" + path constant.
    static std::string PathOf(const char* path);

    // Forgets the process's state (tests; a run that starts over).
    static void Reset();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static inline std::string dataFolder_;
    static void ForgetState();
    static void ReadValues();
    static void UpgradeFromOldVersion();
    static void OpenJournal();
    static void NewSession();
    static void WriteSession(std::int64_t last);
    static void TakeRemoteValues(const JObjectRef& p);
    static void OnUploadReply(const std::string& sendingFile, const JArrayRef& rest,
                              const std::optional<std::string>& netErr, const std::optional<std::string>& err,
                              const JTokenRef& ret);
    static void StampAlive();
    // The common members of the order calls' parameters.
    friend class LumoPayOrder;
    static JObjectRef AccountParams(bool withPkgType);
};

}  // namespace Vantor::LumoCenter
