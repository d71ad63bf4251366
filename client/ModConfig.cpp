/*
 * Holds the client's configuration. InitConfig fills the base fields from an encrypted resource;
 * after that, native, server and third-party settings arrive as separate JSON layers. Each update
 * is merged into its own layer, the typed fields are read again from all three, and then OnChange
 * runs. Where layers share a key, the third-party value wins over the server's, and the server's
 * over the native one.
 */
#include "client/ModConfig.h"

#include <stdexcept>

#include "client/Client.h"
#include "engine/core/Log.h"
#include "foundation/security/DESUtil.h"

namespace GameClient {

using namespace Vantor::Data::Json;

// Throws when the resource is missing or does not parse to an object. Both checks come before Set,
// so such a failure leaves the fields as they were.
void ModConfig::InitConfig() {
    const std::optional<std::string> text = ClientSeams::LoadText("ClientConfig");
    if (!text) throw std::runtime_error("the configuration resource \"ClientConfig\" is missing");
    const std::string plain = Vantor::Security::DESUtil::DefaultDecrypt(*text);
    JObjectRef data = JObject::Parse(plain);
    if (!data) throw std::runtime_error("the configuration resource \"ClientConfig\" is not a JSON object");
    Set(data);
    // The channel and country come from the seams, not from the resource.
    ChannelName = ClientSeams::ChannelName();
    ChannelID = 0;
    CountryID = ClientSeams::CountryId();
    Engine::Debug::Log("[Client] Configuration loaded: version \"" + Version + "\" (" + std::to_string(VersionCode) +
                       "), single-player " + (SingleMode ? "on" : "off") + ", encrypted saves " +
                       (PackEncrypt ? "on" : "off"));
}

// Needs a non-null object. A missing key resets its field to the default given here, unlike
// Reread, which keeps the current value.
void ModConfig::Set(const JObjectRef& data) {
    const JObject& d = *data;
    Version = d["Version"]->OptString("");
    VersionCode = d["VersionCode"]->OptInt(0);
    TVMode = d["TVMode"]->OptBool(false);
    SensorMode = d["SensorMode"]->OptBool(false);
    SingleMode = d["SingleMode"]->OptBool(false);
    Log = d["Log"]->OptBool(false);
    ShowFPS = d["ShowFPS"]->OptBool(false);
    PackEncrypt = d["PackEncrypt"]->OptBool(false);
    IgnoreStory = d["IgnoreStory"]->OptBool(false);
    DefaultLowQuality = d["DefaultLowQuality"]->OptBool(false);
    LumoAppID = d["LumoAppID"]->OptString("");
    LumoURL = d["LumoURL"]->OptString("");
    // The platform service client's remote configuration reaches UpdateServerConfig from the
    // services' wiring once it arrives.
}

// Version and VersionCode are left out, so feeding this object back to Set would reset them to ""
// and 0.
JRef<JObject> ModConfig::ToJson() {
    auto o = JObject::New();
    o->Set("TVMode", TVMode);
    o->Set("SensorMode", SensorMode);
    o->Set("SingleMode", SingleMode);
    o->Set("Log", Log);
    o->Set("ShowFPS", ShowFPS);
    o->Set("PackEncrypt", PackEncrypt);
    o->Set("IgnoreStory", IgnoreStory);
    o->Set("DefaultLowQuality", DefaultLowQuality);
    o->Set("LumoAppID", LumoAppID);
    o->Set("LumoURL", LumoURL);
    return o;
}

JTokenRef ModConfig::operator[](std::string_view name) const {
    for (const JObjectRef* layer : {&ThirdConfig, &ServerConfig}) {
        JTokenRef t = (**layer)[name];
        // An invalid token does not hide a valid one in a lower layer.
        if (t->IsValid()) return t;
    }
    // The native token is returned unchecked, so callers must test IsValid themselves.
    return (*NativeConfig)[name];
}

// Reads the native layer alone: a server or third-party value under the same key has no effect
// here.
std::string ModConfig::GetValue(std::string_view key, const std::string& def) const {
    JTokenRef t = (*NativeConfig)[key];
    return t->IsValid() ? t->OptString(def) : def;
}

void ModConfig::Merge(JObjectRef& layer, const JObjectRef& config) {
    if (config) {
        // Merging adds to the layer, so keys that `config` does not mention keep their earlier
        // values. Reread has to follow, or OnChange would run with stale fields.
        layer->Merge(*config);
        Reread();
    }
    // Runs for a null config too, although no field has changed then.
    OnChange();
}

void ModConfig::UpdateNativeConfig(const JObjectRef& config) { Merge(NativeConfig, config); }
void ModConfig::UpdateServerConfig(const JObjectRef& config) { Merge(ServerConfig, config); }
void ModConfig::UpdateThirdConfig(const JObjectRef& config) { Merge(ThirdConfig, config); }

void ModConfig::UpdateServerSwitches(const JTokenRef& switches) {
    // A null or non-array token is ignored and the previous switches stay in force. OnChange is
    // not called on this path.
    if (switches && switches->IsArray()) ApplyServerSwitches(ServerSwitches::Read(switches));
}

void ModConfig::ApplyServerSwitches(const ServerSwitches& s) { Switches = s; }

// Refreshes the fields without calling OnChange, for instance to pick up new addresses from the
// seams.
void ModConfig::Update() { Reread(); }

// The pointer is borrowed from the layer that holds the token, so use it before that layer is
// merged into again. Null means that no layer has the key.
const Vantor::Data::Json::JToken* ModConfig::Lookup(std::string_view name) const {
    for (const JObjectRef* layer : {&ThirdConfig, &ServerConfig})
        if ((*layer)->ContainsKey(name)) {
            JTokenRef t = (**layer)[name];
            if (t->IsValid()) return t.get();
        }
    return NativeConfig->ContainsKey(name) ? (*NativeConfig)[name].get() : nullptr;
}

void ModConfig::Reread() {
    // A key that no layer has keeps the field's value, as the indexer's placeholder would.
    const auto text = [this](std::string_view key, std::string& field) {
        if (const auto* t = Lookup(key)) field = t->OptString(field);
    };
    const auto flag = [this](std::string_view key, bool& field) {
        if (const auto* t = Lookup(key)) field = t->OptBool(field);
    };
    const auto number = [this](std::string_view key, int& field) {
        // The field is its own fallback. With PropsCount at 3, a server value of 5 makes it 5, and
        // a third-party 7 merged later makes it 7 whatever the server layer holds.
        if (const auto* t = Lookup(key)) field = t->OptInt(field);
    };
    text("TypeName", TypeName);
    flag("CanAutoLogin", CanAutoLogin);
    flag("SupportPay", SupportPay);
    flag("SupportQuit", SupportQuit);
    flag("SupportReview", SupportReview);
    flag("UseQuorin", UseQuorin);
    text("QuorinAppID", QuorinAppID);
    flag("IsVarnel", IsVarnel);
    flag("IsConnectSNS", IsConnectSNS);
    flag("SupportIAP", SupportIAP);
    flag("SupportFeedback", SupportFeedback);
    flag("SupportUserCenter", SupportUserCenter);
    flag("SupportCDKey", SupportCDKey);
    flag("SupportQRCode", SupportQRCode);
    flag("SupportShare", SupportShare);
    flag("SupportLeaderboard", SupportLeaderboard);
    flag("SupportSNS", SupportSNS);
    flag("SupportMoreGame", SupportMoreGame);
    flag("SupportScan", SupportScan);
    // The update-check and feedback addresses come from the platform service client.
    auto address = [](std::string s) -> std::optional<std::string> {
        if (s.empty()) return std::nullopt;
        return s;
    };
    // The addresses do not keep their old values: an empty answer from the seam clears the field
    // to no value.
    CheckUpdateURL = address(ClientSeams::CheckUpdateURL());
    FeedbackURL = address(ClientSeams::FeedbackURL());
    text("share_url", ShareURL);
    const auto* hide = Lookup("AdHideTime");
    // Also reset on each pass: without an array under this key the field becomes an empty
    // reference, which readers must check for.
    AdHideTime = hide && hide->IsArray() ? hide->AsArray() : JArrayRef();
    number("ShowInterTime", ShowInterTime);
    number("PropsCount", PropsCount);
    number("CoinTimes", CoinTimes);
    number("DiamondTimes", DiamondTimes);
    number("PauseInterAdCount", PauseInterAdCount);
    number("OverInterAdCount", OverInterAdCount);
}

// These getters store nothing and ask the client's configuration or the seams on each call, so
// they follow later changes. AppID and PkgVersion need Client::Config() to exist.
std::string ModConfig::GameConfig::AppID() const { return Client::Config()->LumoAppID; }
std::string ModConfig::GameConfig::UDID() const { return ClientSeams::DeviceId(); }
std::string ModConfig::GameConfig::PkgType() const { return ClientSeams::PkgType(); }
std::string ModConfig::GameConfig::PkgVersion() const { return std::to_string(Client::Config()->VersionCode); }
JObjectRef ModConfig::GameConfig::DeviceInfo() const { return ClientSeams::DeviceInfo(); }

}  // namespace GameClient
