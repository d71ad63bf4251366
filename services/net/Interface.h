#pragma once
// The game-server API as the game sees it: one static operation per server action. Each queues a
// WebItem and reports once, later, through `ondone` with a success flag first; none of them blocks.
#include "engine/core/MonoBehaviour.h"
#include "foundation/json/Json.h"
#include "services/net/WebItem.h"

#include <functional>
#include <optional>
#include <string>

namespace GameClient {

class Interface : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(Interface, Engine::MonoBehaviour, "GameClient.Interface")
public:
    static inline Interface* Ins = nullptr;

    std::string ApiPath = "/index.php/Api/Index/index";
    // Where every batch goes: the configured base address + ApiPath, set at start.
    static inline std::string FullApiUrl;
    // Test switch: the operations that check connectivity act as if the device were offline.
    bool FakeNoConnection = false;

    static bool isNetworkConnected();

    using OnDone = std::function<void(bool)>;
    using OnObject = std::function<void(bool, Vantor::Data::Json::JRef<Vantor::Data::Json::JObject>)>;

    // "System"/"Login": the result object holds every module's saved JSON text, by module name.
    static void SystemLogin(const std::string& uid, OnObject ondone);
    static void SystemSaveData(const std::string& uid, const std::string& modname, const std::string& data,
                               OnDone ondone);
    // "System"/"GetServerInfo": gift packs, their show points, feature switches and the server clock.
    static void GetServerInfo(int channelId, int versionId, int provinceId, int cityId, int networkId,
                              OnDone ondone);
    static void GetServerTime(OnDone ondone);
    static void GetPlace(int channelId, int versionId, int provinceId, int cityId, int networkId,
                         OnDone ondone);

    // The reply envelope of a completed item: its "result" when the transport succeeded and "code"
    // is 0, none otherwise (a failure is logged as an error under `name`).
    static std::optional<Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>> ReadResult(
        const WebItem& item, std::string_view name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<Interface>& t) {
        t.Field("ApiPath", &Interface::ApiPath).Field("FakeNoConnection", &Interface::FakeNoConnection);
    }

private:
    // Queues the action; without a connection (when `testConnection`) nothing is queued and
    // `offline` runs at once.
    static void Queue(std::string module, std::string action,
                      Vantor::Data::Json::JRef<Vantor::Data::Json::JArray> p, bool testConnection,
                      std::function<void()> offline, std::function<void(WebItem&)> onReply);
};

}  // namespace GameClient
