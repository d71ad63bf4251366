#include "client/ModConfig.h"

#include <stdexcept>

#include "client/Client.h"
#include "engine/core/Log.h"
#include "foundation/security/DESUtil.h"

namespace GameClient {

using namespace Vantor::Data::Json;

void ModConfig::InitConfig() {
    const std::optional<std::string> text = ClientSeams::LoadText("ClientConfig");
    if (!text) throw std::runtime_error("the configuration resource \"ClientConfig\" is missing");
    const std::string plain = Vantor::Security::DESUtil::DefaultDecrypt(*text);
    JObjectRef data = JObject::Parse(plain);
    if (!data) throw std::runtime_error("the configuration resource \"ClientConfig\" is not a JSON object");
    Set(data);
    ChannelName = ClientSeams::ChannelName();
    ChannelID = 0;
    CountryID = ClientSeams::CountryId();
    Engine::Debug::Log("[Client] Configuration loaded: version \"" + Version + "\" (" + std::to_string(VersionCode) +
                       "), single-player " + (SingleMode ? "on" : "off") + ", encrypted saves " +
                       (PackEncrypt ? "on" : "off"));
}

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
    Engine::Ref<ModConfig> self(this);
    ClientSeams::SubscribeRemoteConfig([self](JObjectRef remote) {
        if (ModConfig* c = self.get()) c->UpdateServerConfig(remote);
    });
}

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
    return o;
}

JTokenRef ModConfig::operator[](std::string_view name) const {
    for (const JObjectRef* layer : {&ThirdConfig, &ServerConfig}) {
        JTokenRef t = (**layer)[name];
        if (t->IsValid()) return t;
    }
    return (*NativeConfig)[name];
}

std::string ModConfig::GetValue(std::string_view key, const std::string& def) const {
    JTokenRef t = (*NativeConfig)[key];
    return t->IsValid() ? t->OptString(def) : def;
}

void ModConfig::Merge(JObjectRef& layer, const JObjectRef& config) {
    if (config) {
        layer->Merge(*config);
        Reread();
    }
    OnChange();
}

void ModConfig::UpdateNativeConfig(const JObjectRef& config) { Merge(NativeConfig, config); }
void ModConfig::UpdateServerConfig(const JObjectRef& config) { Merge(ServerConfig, config); }
void ModConfig::UpdateThirdConfig(const JObjectRef& config) { Merge(ThirdConfig, config); }

void ModConfig::UpdateServerSwitches(const JTokenRef& switches) {
    if (switches && switches->IsArray()) ApplyServerSwitches(ServerSwitches::Read(switches));
}

void ModConfig::ApplyServerSwitches(const ServerSwitches& s) { Switches = s; }

void ModConfig::Update() { Reread(); }

void ModConfig::Reread() {
    const ModConfig& c = *this;
    TypeName = c["TypeName"]->OptString(TypeName);
    CanAutoLogin = c["CanAutoLogin"]->OptBool(CanAutoLogin);
    SupportPay = c["SupportPay"]->OptBool(SupportPay);
    SupportQuit = c["SupportQuit"]->OptBool(SupportQuit);
    SupportReview = c["SupportReview"]->OptBool(SupportReview);
    UseQuorin = c["UseQuorin"]->OptBool(UseQuorin);
    QuorinAppID = c["QuorinAppID"]->OptString(QuorinAppID);
    IsVarnel = c["IsVarnel"]->OptBool(IsVarnel);
    IsConnectSNS = c["IsConnectSNS"]->OptBool(IsConnectSNS);
    SupportIAP = c["SupportIAP"]->OptBool(SupportIAP);
    SupportFeedback = c["SupportFeedback"]->OptBool(SupportFeedback);
    SupportUserCenter = c["SupportUserCenter"]->OptBool(SupportUserCenter);
    SupportCDKey = c["SupportCDKey"]->OptBool(SupportCDKey);
    SupportQRCode = c["SupportQRCode"]->OptBool(SupportQRCode);
    SupportShare = c["SupportShare"]->OptBool(SupportShare);
    SupportLeaderboard = c["SupportLeaderboard"]->OptBool(SupportLeaderboard);
    SupportSNS = c["SupportSNS"]->OptBool(SupportSNS);
    SupportMoreGame = c["SupportMoreGame"]->OptBool(SupportMoreGame);
    SupportScan = c["SupportScan"]->OptBool(SupportScan);
    auto address = [](std::string s) -> std::optional<std::string> {
        if (s.empty()) return std::nullopt;
        return s;
    };
    CheckUpdateURL = address(ClientSeams::CheckUpdateURL());
    FeedbackURL = address(ClientSeams::FeedbackURL());
    ShareURL = c["share_url"]->OptString(ShareURL);
    JTokenRef hide = c["AdHideTime"];
    AdHideTime = hide->IsArray() ? hide->AsArray() : JArrayRef();
    ShowInterTime = c["ShowInterTime"]->OptInt(ShowInterTime);
    PropsCount = c["PropsCount"]->OptInt(PropsCount);
    CoinTimes = c["CoinTimes"]->OptInt(CoinTimes);
    DiamondTimes = c["DiamondTimes"]->OptInt(DiamondTimes);
    PauseInterAdCount = c["PauseInterAdCount"]->OptInt(PauseInterAdCount);
    OverInterAdCount = c["OverInterAdCount"]->OptInt(OverInterAdCount);
}

std::string ModConfig::GameConfig::AppID() const { return Client::Config()->LumoAppID; }
std::string ModConfig::GameConfig::UDID() const { return ClientSeams::DeviceId(); }
std::string ModConfig::GameConfig::PkgType() const { return ClientSeams::PkgType(); }
std::string ModConfig::GameConfig::PkgVersion() const { return std::to_string(Client::Config()->VersionCode); }
JObjectRef ModConfig::GameConfig::DeviceInfo() const { return ClientSeams::DeviceInfo(); }

}  // namespace GameClient
