#pragma once
// Every switch and value that changes the client's behaviour by build, channel, platform or server:
// the build configuration (read once), the layered keys (three JSON layers, re-read every frame) and
// the server-info switches. All are public fields that the rest of the system reads directly.
#include <optional>
#include <string>

#include "client/ClientModule.h"
#include "engine/core/Event.h"
#include "client/RegionEnum.h"
#include "client/ServerSwitches.h"
#include "foundation/json/Json.h"

namespace GameClient {

using JTokenRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>;
using JArrayRef = Vantor::Data::Json::JRef<Vantor::Data::Json::JArray>;

// What a build configuration can do: be set from its JSON object and written back as one.
class IBuildConfig : public Vantor::Data::Json::IToJson {
public:
    virtual void Set(const JObjectRef& data) = 0;
};

class ModConfig : public ClientModule, public IBuildConfig {
    VANTOR_COMPONENT(ModConfig, ClientModule, "GameClient.ModConfig")
public:
    // Build configuration (resource "ClientConfig").
    std::string Version;
    int VersionCode = 0;
    bool TVMode = false;
    bool SensorMode = false;
    bool SingleMode = false;
    bool Log = false;
    bool ShowFPS = false;
    bool PackEncrypt = true;  // the resource's value (default false) always replaces this
    bool IgnoreStory = false;
    bool DefaultLowQuality = false;
    std::string LumoAppID;
    // The platform service's base address; empty for a build without one.
    std::string LumoURL;

    // Native values.
    std::string ChannelName;
    int ChannelID = 0;
    RegionEnum CountryID = RegionEnum::UnKnown;

    // Layers, top first.
    JObjectRef ThirdConfig = Vantor::Data::Json::JObject::New();
    JObjectRef ServerConfig = Vantor::Data::Json::JObject::New();
    JObjectRef NativeConfig = Vantor::Data::Json::JObject::New();

    // Layered keys.
    std::string TypeName = "test";
    bool CanAutoLogin = false;
    bool SupportPay = false;
    bool SupportQuit = false;
    bool SupportReview = false;
    bool UseQuorin = false;
    std::string QuorinAppID;
    bool IsVarnel = false;
    bool IsConnectSNS = false;
    bool SupportIAP = false;
    bool SupportFeedback = true;
    bool SupportUserCenter = true;
    bool SupportCDKey = false;
    bool SupportQRCode = false;
    bool SupportShare = true;
    bool SupportLeaderboard = false;
    bool SupportSNS = false;
    bool SupportMoreGame = false;
    bool SupportScan = false;
    std::optional<std::string> CheckUpdateURL;
    std::optional<std::string> FeedbackURL;
    std::string ShareURL;
    JArrayRef AdHideTime;
    int ShowInterTime = 5;
    int PropsCount = 3;
    int CoinTimes = 2;
    int DiamondTimes = 5;
    int PauseInterAdCount = 3;
    int OverInterAdCount = 3;

    // Server-info switches; before the reply only ShowSignIn is on.
    ServerSwitches Switches = [] {
        ServerSwitches s;
        s.ShowSignIn = true;
        return s;
    }();

    // Service addresses; the scene object may carry others.
    std::string PvpURL = "127.0.0.1:11097";
    std::string ManagerURL = "http://127.0.0.1:11096/";
    std::string ServiceURL = "http://127.0.0.1:11096/index.php/UCenter/User/customer";
    std::string PhoneURL = "http://127.0.0.1:11096/index.php/Admin/Bind/register?server_username={0}&app_id=vantor";

    // Run after every layer update.
    Engine::Event<> OnChange;

    // Loads, decrypts and sets the build configuration, then reads the native values. Throws when the
    // resource is missing, cannot be decrypted or is not a JSON object.
    void InitConfig();
    void Set(const JObjectRef& data) override;
    // The build keys without the version texts.
    Vantor::Data::Json::JRef<Vantor::Data::Json::JObject> ToJson() override;
    using ClientModule::ToJson;

    // The token of the first layer, from the top, with a valid value for the name; else the bottom
    // layer's (missing) token.
    JTokenRef operator[](std::string_view name) const;
    // The bottom layer's value as text, or `def`.
    std::string GetValue(std::string_view key, const std::string& def) const;

    void UpdateNativeConfig(const JObjectRef& config);
    void UpdateServerConfig(const JObjectRef& config);
    void UpdateThirdConfig(const JObjectRef& config);
    // The switch array of the server-info reply (its result element 2).
    void UpdateServerSwitches(const JTokenRef& switches);
    void ApplyServerSwitches(const ServerSwitches& switches);

    // The layered-key re-read; it replaces the base step and never saves.
    void Update() override;

    // The platform service client's view of the configuration.
    class GameConfig {
    public:
        std::string AppID() const;
        std::string UDID() const;
        std::string PkgType() const;
        std::string PkgVersion() const;
        JObjectRef DeviceInfo() const;
    };

    static void Reflect(Engine::TypeBuilder<ModConfig>& t) {
        t.Field("PvpURL", &ModConfig::PvpURL)
            .Field("ManagerURL", &ModConfig::ManagerURL)
            .Field("ServiceURL", &ModConfig::ServiceURL)
            .Field("PhoneURL", &ModConfig::PhoneURL);
    }

private:
    void Reread();
    // The indexer's value without a placeholder for a key no layer has (null then): the re-read
    // runs every frame and must not allocate.
    const Vantor::Data::Json::JToken* Lookup(std::string_view name) const;
    void Merge(JObjectRef& layer, const JObjectRef& config);
};

}  // namespace GameClient
