#include "services/net/Interface.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModSystem.h"
#include "services/ServicesSeams.h"
#include "services/net/WebManager.h"

namespace GameClient {

using namespace Vantor::Data::Json;

namespace {

int LanguageId() { return ServicesSeams::LanguageId(); }

ModConfig* Config() { return Client::Ins && Client::Ins->HasModule(ModuleSlot::Config) ? Client::Config() : nullptr; }

// The server info's switches go to the configuration, its clock to the system module; the gift-pack
// rows and show points are the gift-pack module's, which is not built yet.
void ApplySwitches(const ServerSwitches& s) {
    if (ModConfig* config = Config()) config->ApplyServerSwitches(s);
}

void UpdateServerTime(int64_t seconds) {
    if (Client::Ins && Client::Ins->HasModule(ModuleSlot::System)) Client::System()->UpdateServerTime(seconds);
}

// Runs a reply decoder; a reply of the wrong shape is logged and counts as a failure.
bool Decode(std::string_view name, const std::function<void()>& decode) {
    try {
        decode();
        return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("<color=red>[" + std::string(name) +
                                "]</color> unexpected reply: " + e.what());
        return false;
    }
}

template <class... A>
void Report(const std::function<void(A...)>& ondone, A... args) {
    if (ondone) ondone(args...);
}

}  // namespace

void Interface::Awake() {
    Ins = this;
}

void Interface::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}

void Interface::Start() {
    const ModConfig* config = Config();
    if (WebManager::Ins && config) WebManager::Ins->isShowLog = config->Log;
    FullApiUrl = (config ? config->ManagerURL : std::string()) + ApiPath;
}

bool Interface::isNetworkConnected() {
    if (Ins && Ins->FakeNoConnection) return false;
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

void Interface::Queue(std::string module, std::string action, JRef<JArray> p, bool testConnection,
                      std::function<void()> offline, std::function<void(WebItem&)> onReply) {
    if (testConnection && !isNetworkConnected()) {
        if (offline) offline();
        return;
    }
    WebManager::AddItem(
        std::make_shared<WebItem>(std::move(module), std::move(action), std::move(p), std::move(onReply)));
}

std::optional<JRef<JToken>> Interface::ReadResult(const WebItem& item, std::string_view name) {
    if (WebManager::Ins && WebManager::Ins->isShowLog)
        Engine::Debug::Log("<color=yellow>[" + std::string(name) + "]</color>" +
                           (item.Success ? "True" : "False") + " " +
                           std::string(ToString(item.CallBackType)) +
                           " content:" + (WebManager::IsSecretReply(item) ? "(not logged)" : item.content));
    if (item.CallBackType != WebCallBackType::Success) {
        Engine::Debug::LogError("<color=red>[" + std::string(name) + "]</color> request fail " +
                                std::string(ToString(item.CallBackType)));
        return std::nullopt;
    }
    JRef<JToken> result;
    int code = -1;
    if (!Decode(name, [&] {
            const JRef<JObject> reply = JObject::Parse(item.content);
            code = (*reply)["code"]->AsInt();
            result = (*reply)["result"];
            if (!result) result = JToken::From(nullptr);
        }))
        return std::nullopt;
    if (code != 0) return std::nullopt;
    return result;
}

void Interface::SystemLogin(const std::string& uid, OnObject ondone) {
    JRef<JArray> p = JArray::New();
    p->Add(uid);
    p->Add(std::to_string(LanguageId()));
    Queue(
        "System", "Login", p, true, [ondone] { Report(ondone, false, JRef<JObject>()); },
        [ondone](WebItem& item) {
            const auto result = ReadResult(item, "SystemLogin");
            if (result && *result && (*result)->IsObject())
                Report(ondone, true, (*result)->AsObject());
            else
                Report(ondone, false, JRef<JObject>());
        });
}

void Interface::SystemSaveData(const std::string& uid, const std::string& modname, const std::string& data,
                               OnDone ondone) {
    JRef<JArray> p = JArray::New();
    p->Add(uid);
    p->Add(modname);
    p->Add(data);
    Queue(
        "System", "SaveData", p, true, [ondone] { Report(ondone, false); },
        [ondone](WebItem& item) { Report(ondone, ReadResult(item, "SystemSaveData").has_value()); });
}

void Interface::GetServerInfo(int channelId, int versionId, int provinceId, int cityId, int networkId,
                              OnDone ondone) {
    JRef<JArray> p = JArray::New();
    for (int id : {channelId, versionId, provinceId, cityId, networkId, LanguageId()}) p->Add(id);
    Queue(
        "System", "GetServerInfo", p, true, [ondone] { Report(ondone, false); },
        [ondone](WebItem& item) {
            const auto result = ReadResult(item, "GetServerInfo");
            // Each part is applied as it is read: a reply cut short keeps what came before it.
            const bool ok = result && Decode("GetServerInfo", [&] {
                                const JRef<JArray> info = (*result)->AsArray();
                                (*info)[0]->AsArray();  // the gift-pack rows
                                (*info)[1]->AsArray();  // their show points
                                const JRef<JArray> s = (*info)[2]->AsArray();
                                // Every switch up to the tip must be a number; a reply without them is cut short.
                                for (int i = 0; i <= 10; ++i) (*s)[i]->AsInt();
                                ApplySwitches(ServerSwitches::Read(s));
                                UpdateServerTime((*info)[3]->AsLong());
                            });
            Report(ondone, ok);
        });
}

void Interface::GetServerTime(OnDone ondone) {
    Queue(
        "Activity", "GetTime", JArray::New(), true, [ondone] { Report(ondone, false); },
        [ondone](WebItem& item) {
            const auto result = ReadResult(item, "GetServerTime");
            const bool ok = result && Decode("GetServerTime", [&] {
                                UpdateServerTime((**result)["Time"]->AsLong());
                            });
            Report(ondone, ok);
        });
}

void Interface::GetPlace(int channelId, int versionId, int provinceId, int cityId, int networkId,
                         OnDone ondone) {
    JRef<JArray> p = JArray::New();
    for (int id : {channelId, versionId, provinceId, cityId, networkId}) p->Add(id);
    Queue(
        "Spree", "GetPlace", p, true, [ondone] { Report(ondone, false); },
        [ondone](WebItem& item) {
            const auto result = ReadResult(item, "GetPlace");
            const bool ok = result && Decode("GetPlace", [&] {
                                (*result)->AsArray();  // the gift-pack show points
                            });
            Report(ondone, ok);
        });
}

}  // namespace GameClient
