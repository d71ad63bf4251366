#include "services/native/ModNative.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "client/Client.h"
#include "client/Defines.h"
#include "client/ModConfig.h"
#include "engine/android/BridgeFunctions.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace GameClient {

using namespace Vantor::Data::Json;
using Engine::JavaArgs;
using Engine::JavaValue;

namespace {

constexpr std::string_view kZeroDeviceId = "00000000-0000-0000-0000-000000000000";
constexpr const char* kPutSignature = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";

std::string ShortestText(double v) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// A dictionary value as the host object it becomes.
Engine::AndroidJavaObjectPtr HostValue(const std::string& key, const std::any& value) {
    if (const auto* s = std::any_cast<std::string>(&value)) return Engine::NewAndroidJavaObject("java.lang.String", {*s});
    if (const auto* s = std::any_cast<const char*>(&value))
        return Engine::NewAndroidJavaObject("java.lang.String", {std::string(*s ? *s : "")});
    if (const auto* s = std::any_cast<std::string_view>(&value))
        return Engine::NewAndroidJavaObject("java.lang.String", {std::string(*s)});
    if (const auto* i = std::any_cast<std::int32_t>(&value))
        return Engine::NewAndroidJavaObject("java.lang.Integer", {std::to_string(*i)});
    std::optional<double> number;
    if (const auto* v = std::any_cast<std::int64_t>(&value)) number = static_cast<double>(*v);
    else if (const auto* v = std::any_cast<long long>(&value)) number = static_cast<double>(*v);
    else if (const auto* v = std::any_cast<std::uint32_t>(&value)) number = *v;
    else if (const auto* v = std::any_cast<std::int16_t>(&value)) number = *v;
    else if (const auto* v = std::any_cast<float>(&value)) number = *v;
    else if (const auto* v = std::any_cast<double>(&value)) number = *v;
    if (!number) throw std::invalid_argument("ReportEvent: the value of \"" + key + "\" is neither a text nor a number");
    return Engine::NewAndroidJavaObject("java.lang.Double", {ShortestText(*number)});
}

}  // namespace

// ---- NativeDelegate ----

NativeDelegate::NativeDelegate(Engine::MonoBehaviour* host) : host_(host) {}

std::int32_t NativeDelegate::WrapCallback(NativeCallback cb) {
    if (!cb) return -1;
    ++cbID;
    cbList[cbID] = std::move(cb);
    return cbID;
}

JObjectRef NativeDelegate::ParseContent(const std::string& content) { return JObject::OptParse(content, nullptr); }

void NativeDelegate::OnCallback(std::int32_t id, const std::string& content) {
    const auto it = cbList.find(id);
    if (it == cbList.end()) return;
    NativeCallback cb = std::move(it->second);
    cbList.erase(it);
    Engine::MonoBehaviour* host = host_.get();
    if (!host) {
        Engine::Debug::LogWarning("[Native] no host for the answer of callback " + std::to_string(id));
        return;
    }
    host->StartRoutine(OnDelayCallback(std::move(cb), content));
}

Engine::Routine NativeDelegate::OnDelayCallback(NativeCallback cb, std::string content) {
    co_await Engine::NextFrame{};
    cb(ParseContent(content));
}

void NativeDelegate::OnEvent(const std::string& evt, const std::string& content) {
    const auto it = evtList.find(evt);
    if (it == evtList.end() || it->second.empty()) return;
    it->second(ParseContent(content));  // runs on a copy of the chain: a handler may change it
}

void NativeDelegate::RegisterEvent(const std::string& evt, NativeEventHandler cb) { evtList[evt].Add(std::move(cb)); }

void NativeDelegate::RemoveEvent(const std::string& evt, const NativeEventHandler& cb) {
    const auto it = evtList.find(evt);
    if (it != evtList.end()) it->second.Remove(cb);
}

// ---- the proxy ----

JavaValue ModNative::AndroidDelegate::Invoke(const std::string& method, const JavaArgs& args) {
    auto arg = [&](size_t i) {
        if (i >= args.size()) throw Engine::AndroidJavaException("the host's " + method + " lacks argument " + std::to_string(i));
        return args[i];
    };
    if (method == "onCallback")
        onCallback(Engine::JavaInt(arg(0)), Engine::JavaString(arg(1)));
    else if (method == "onEvent")
        onEvent(Engine::JavaString(arg(0)), Engine::JavaString(arg(1)));
    else
        throw Engine::AndroidJavaException("java.lang.NoSuchMethodError: " + javaInterface() + "." + method);
    return {};
}

namespace {
NativeDelegate* ClientDelegates() {
    if (!Client::Ins) return nullptr;
    ModNative* native = Client::Native();
    return native ? native->nativeDelegate.get() : nullptr;
}
}  // namespace

void ModNative::AndroidDelegate::onCallback(std::int32_t id, const std::string& content) {
    if (NativeDelegate* d = ClientDelegates())
        d->OnCallback(id, content);
    else
        Engine::Debug::LogWarning("[Native] answer " + std::to_string(id) + " arrived before the bridge started");
}

void ModNative::AndroidDelegate::onEvent(const std::string& evt, const std::string& content) {
    if (NativeDelegate* d = ClientDelegates())
        d->OnEvent(evt, content);
    else
        Engine::Debug::LogWarning("[Native] event " + evt + " arrived before the bridge started");
}

// ---- resolving and calling ----

const std::map<std::string, int>& ModNative::funcIdMap() { return Engine::BridgeFunctionIds(); }

void ModNative::ForgetHost() {
    ins.reset();
    nativeClass.reset();
    _deviceID.clear();
}

Engine::AndroidJavaObjectPtr ModNative::GetJavaIns() {
    if (ins) return ins;
    Engine::AndroidJavaClass activity(Engine::AndroidApplication::identifier() + ".AppActivity");
    activity.CallStatic("loadAll");
    nativeClass.emplace(Engine::JavaString(activity.CallStatic("getV", {std::int32_t(2)})));
    ins = Engine::JavaObject(nativeClass->CallStatic(getFunc("ins")));
    return ins;
}

std::string ModNative::getFunc(const std::string& name) {
    const auto it = funcIdMap().find(name);
    if (it == funcIdMap().end()) throw std::runtime_error("NativeFunc " + name + " not found in dict");
    if (!nativeClass) GetJavaIns();
    std::string method = Engine::JavaString(nativeClass->CallStatic("getFunc", {it->second}));
    if (method.empty()) throw std::runtime_error("NativeFunc " + name + " not found");
    return method;
}

JavaValue ModNative::CallNative(const std::string& name, JavaArgs args) {
    const std::string method = getFunc(name);
    return GetJavaIns()->Call(method, args);
}

NativeDelegate& ModNative::Delegates() {
    if (!nativeDelegate) throw std::logic_error("the native bridge has not been started (ModNative.Init)");
    return *nativeDelegate;
}

// ---- the link ----

void ModNative::OnDestroy() { nativeDelegate.reset(); }

void ModNative::Init(std::function<void()> cb) {
    nativeDelegate = std::make_unique<NativeDelegate>(Client::Ins ? static_cast<Engine::MonoBehaviour*>(Client::Ins)
                                                                  : static_cast<Engine::MonoBehaviour*>(this));
    nativeDelegate->RegisterEvent(std::string(Defines::ConfigUpdateEvent), [](JObjectRef config) {
        if (Client::Ins && Client::Config()) Client::Config()->UpdateThirdConfig(config);
    });
    GetJavaIns();
    const std::string callbackInterface = Engine::JavaString(nativeClass->CallStatic("getV", {std::int32_t(3)}));
    CallNative("setCallback", {std::static_pointer_cast<Engine::AndroidJavaObject>(
                                  std::make_shared<AndroidDelegate>(callbackInterface))});
    CallNative("init", {Wrap([cb = std::move(cb)](JObjectRef answer) {
                   JObjectRef config;
                   if (!answer) {
                       Engine::Debug::LogWarning("[Native] the answer to \"init\" is not a JSON object; no Config");
                   } else {
                       JRef<JToken> member = (*answer)["Config"];
                       if (member && member->IsObject()) config = member->AsObject();
                   }
                   if (Client::Ins && Client::Config()) Client::Config()->UpdateNativeConfig(config);
                   if (cb) cb();
               })});
}

void ModNative::RegisterEvent(const std::string& evt, NativeEventHandler cb) { Delegates().RegisterEvent(evt, std::move(cb)); }
void ModNative::RemoveEvent(const std::string& evt, const NativeEventHandler& cb) { Delegates().RemoveEvent(evt, cb); }
void ModNative::OnEvent(const std::string& evt, const std::string& content) { Delegates().OnEvent(evt, content); }

// ---- start values ----

std::string ModNative::GetChannelName() { return Engine::JavaString(CallNative("getChannelName")); }
int ModNative::GetChannelID() { return 0; }
std::string ModNative::GetPkgType() { return Engine::JavaString(CallNative("getPkgType")); }

RegionEnum ModNative::GetCountryID() {
    try {
        const std::string text = Engine::JavaString(GetJavaIns()->Call("getCountryID", {}));
        if (text.empty()) return RegionEnum::UnKnown;
        return ParseRegion(text).value_or(RegionEnum::UnKnown);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[Native] getCountryID: ") + e.what());
        return RegionEnum::UnKnown;
    }
}

std::string ModNative::GetDeviceID() {
    if (!_deviceID.empty()) return _deviceID;
    const std::string key(Defines::DEVICE_ID);
    std::string id = Engine::PlayerPrefs::GetString(key, "");
    if (!id.empty()) return _deviceID = id;
    id = Engine::JavaString(CallNative("getDeviceID"));
    id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
    if (id.empty() || id == kZeroDeviceId) id = Engine::Application::deviceUniqueIdentifier();
    Engine::PlayerPrefs::SetString(key, id);
    Engine::PlayerPrefs::Save();
    return _deviceID = id;
}

JObjectRef ModNative::GetDeviceInfo() { return JObject::OptParse(Engine::JavaString(CallNative("getDeviceInfo"))); }

// ---- wrappers ----

void ModNative::Login(JObjectRef ext, NativeCallback cb) {
    CallNative("login", {ext ? ext->ToString() : std::string("{}"), Wrap(std::move(cb))});
}
void ModNative::Logout() { CallNative("logout"); }
void ModNative::OpenUserCenter() { CallNative("openUserCenter"); }

void ModNative::Order(JObjectRef info, NativeCallback cb) {
    CallNative("order", {info ? info->ToString() : std::string("{}"), Wrap(std::move(cb))});
}
void ModNative::Restore(JObjectRef info, NativeCallback cb) {
    CallNative("restore", {info ? info->ToString() : std::string("{}"), Wrap(std::move(cb))});
}
void ModNative::UpdatePrice(JObjectRef info) { CallNative("updatePrice", {info ? info->ToString() : std::string("{}")}); }

void ModNative::InitAds() { CallNative("initAds"); }
void ModNative::UpdateAdsConfig(JObjectRef info) {
    CallNative("updateAdsConfig", {info ? info->ToString() : std::string("{}")});
}
bool ModNative::IsVideoAdsReady(const std::string& placement) {
    return Engine::JavaBool(CallNative("isVideoAdsReady", {placement}));
}
void ModNative::ShowVideoAds(const std::string& placement, NativeCallback start, NativeCallback finish) {
    const std::int32_t s = Wrap(std::move(start));
    const std::int32_t f = Wrap(std::move(finish));
    CallNative("showVideoAds", {placement, s, f});
}
void ModNative::ShowInterAds(const std::string& placement, NativeCallback start, NativeCallback finish) {
    const std::int32_t s = Wrap(std::move(start));
    const std::int32_t f = Wrap(std::move(finish));
    CallNative("showInterAds", {placement, s, f});
}
void ModNative::ShowBannerAds(const std::string& placement, NativeCallback start, NativeCallback finish) {
    const std::int32_t s = Wrap(start);
    const std::int32_t f = Wrap(finish);
    CallNative("showBannerAds", {placement, s, f, false});
    if (finish) {
        JObjectRef status = JObject::New();
        status->Set("Status", true);
        finish(status);
    }
}
void ModNative::HideBannerAds() { CallNative("hideBannerAds"); }
void ModNative::ShowNativeAds(const std::string& placement, const std::string& info) { CallNative("showNativeAds", {placement, info}); }
void ModNative::HideNativeAds() { CallNative("hideNativeAds"); }
void ModNative::ShowFloatAds(const std::string& placement, const std::string& info) { CallNative("showFloatAds", {placement, info}); }
void ModNative::HideFloatAds() { CallNative("hideFloatAds"); }
void ModNative::ShowBoxAds(const std::string& placement, const std::string& info) { CallNative("showBoxAds", {placement, info}); }
void ModNative::HideBoxAds() { CallNative("hideBoxAds"); }

void ModNative::ReportEvent(const std::string& actionId, const NativeEventParameters& parameters) {
    Engine::AndroidJavaObjectPtr map =
        Engine::NewAndroidJavaObject("java.util.HashMap", {static_cast<std::int32_t>(parameters.size())});
    for (const auto& [key, value] : parameters) {
        Engine::AndroidJavaObjectPtr k = Engine::NewAndroidJavaObject("java.lang.String", {key});
        Engine::AndroidJavaObjectPtr v = HostValue(key, value);
        map->CallBySignature("put", kPutSignature, {k, v});
    }
    CallNative("reportEvent", {actionId, map});
}

void ModNative::RequestTracking(NativeCallback cb) {
    if (!cb) return;
    JObjectRef status = JObject::New();
    status->Set("Status", true);
    cb(status);
}

void ModNative::OpenNativeView(const std::string& url) { CallNative("openWebView", {url}); }
void ModNative::Review() { CallNative("review"); }
void ModNative::MoreGame() { CallNative("moreGame"); }
void ModNative::Quit() { CallNative("quit"); }
void ModNative::Home() { CallNative("home"); }

void ModNative::LocalNotification(const std::string& title, const std::string& message, std::int64_t time,
                                  bool isRepeatDay) {
    CallNative("localNotification", {title, message, time, isRepeatDay});
}
void ModNative::CleanNotification() { CallNative("cleanNotification"); }

void ModNative::InitLeaderboard() { CallNative("initLeaderboard"); }
void ModNative::ShowLeaderboard(const std::string& id) { CallNative("showLeaderboard", {id}); }
void ModNative::ReportLeaderboard(const std::string& id, const std::string& score) { CallNative("reportLeaderboard", {id, score}); }
void ModNative::Share(const std::string& text, const std::string& imagePath, const std::string& url) {
    CallNative("share", {text, imagePath, url});
}
void ModNative::Vibrator(int duration, int amplitude) {
    CallNative("vibrator", {static_cast<std::int32_t>(duration), static_cast<std::int32_t>(amplitude)});
}
void ModNative::ConnectSNS(const std::string& snsName, NativeCallback cb) { CallNative("connectSNS", {snsName, Wrap(std::move(cb))}); }
void ModNative::CameraScan(NativeCallback cb) { CallNative("cameraScan", {Wrap(std::move(cb))}); }
void ModNative::SavePhoto(NativeCallback cb, const std::string& fileName, const std::vector<std::uint8_t>& image) {
    CallNative("savePhoto", {Wrap(std::move(cb)), fileName, image});
}
void ModNative::CheckCloudArchive(const std::string& fileName, NativeCallback cb) {
    CallNative("checkCloudArchive", {fileName, Wrap(std::move(cb))});
}
void ModNative::UploadCloudArchive(const std::string& fileName, NativeCallback cb) {
    CallNative("uploadCloudArchive", {fileName, Wrap(std::move(cb))});
}
void ModNative::DownloadCloudArchive(const std::string& fileName, NativeCallback cb) {
    CallNative("downloadCloudArchive", {fileName, Wrap(std::move(cb))});
}

}  // namespace GameClient
