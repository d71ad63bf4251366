/*
 * Plays the Android host within the process: static calls hand out class names, method names and
 * one bridge object, and calls on that object end in CallBridge. CallBridge journals the call,
 * maps the host-side method name back to a function name, then returns a value at once or queues
 * an answer through Later. A system on the FrameStart phase runs DeliverDue, which passes due
 * answers to the proxy that "setCallback" stored, so answers that come due before that call are
 * dropped with a warning. The host has to be owned by a shared_ptr, because the bridge object and
 * the frame system reach it through weak pointers.
 */
#include "engine/android/DesktopHost.h"

#include "engine/android/BridgeFunctions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/detail/World.h"
#include "engine/platform/Application.h"

namespace Engine {

namespace {

// Turns a short argument list into a Java-style exception instead of a read past the end of the
// vector.
JavaValue Arg(const JavaArgs& args, size_t i) {
    if (i >= args.size())
        throw AndroidJavaException("java.lang.IllegalArgumentException: argument " + std::to_string(i) + " missing");
    return args[i];
}

// Where each answering function takes its callback ids.
const std::map<std::string, std::vector<size_t>>& CallbackPositions() {
    // Positions count from 0, and their order matters: the place of an id in this list is the
    // callbackIndex that DefaultAnswer sees. For "showVideoAds", argument 1 is the start callback
    // and argument 2 the finish callback. A function not listed here yields no ids, so Answer
    // queues nothing for it.
    static const std::map<std::string, std::vector<size_t>> positions = {
        {"init", {0}},          {"login", {1}},          {"order", {1}},
        {"restore", {1}},       {"showVideoAds", {1, 2}}, {"showInterAds", {1, 2}},
        {"showBannerAds", {1, 2}}, {"connectSNS", {1}},  {"cameraScan", {0}},
        {"savePhoto", {0}},     {"checkCloudArchive", {1}}, {"uploadCloudArchive", {1}},
        {"downloadCloudArchive", {1}}};
    return positions;
}

// A platform object this host builds: a boxed value, or a hash map.
class DesktopJavaObject final : public AndroidJavaObject {
public:
    DesktopJavaObject(std::string className, JavaValue value) : className_(std::move(className)), value_(std::move(value)) {}
    std::string ClassName() const override { return className_; }
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        if (className_ == "java.util.HashMap") {
            if (method == "put") {
                const auto key = JavaObject(Arg(args, 0));
                const auto value = JavaObject(Arg(args, 1));
                // As in Java, put returns the value it replaced, or a null pointer for a new key.
                // A key that is already held keeps its place, so the entries stay in order of
                // first insertion.
                for (auto& e : entries)
                    if (e.first == key) {
                        auto old = e.second;
                        e.second = value;
                        return old;
                    }
                entries.emplace_back(key, value);
                return AndroidJavaObjectPtr();
            }
            if (method == "size") return static_cast<std::int32_t>(entries.size());
        }
        throw AndroidJavaException("java.lang.NoSuchMethodError: " + className_ + "." + method);
    }
    JavaValue CallBySignature(const std::string& method, const std::string& signature, const JavaArgs& args) override {
        // Just the signature of the map's put is checked, since a JNI lookup with a wrong
        // signature finds no method; for other calls the signature is ignored.
        if (className_ == "java.util.HashMap" && method == "put" &&
            signature != "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
            throw AndroidJavaException("java.lang.NoSuchMethodError: put" + signature);
        return Call(method, args);
    }
    const JavaValue& value() const { return value_; }
    std::vector<std::pair<AndroidJavaObjectPtr, AndroidJavaObjectPtr>> entries;

private:
    std::string className_;
    JavaValue value_;
};

// Quotes and escapes text for the hand-built JSON below: a"b becomes "a\"b". The library throws on
// text that is not valid UTF-8.
std::string QuotedJson(const std::string& text) { return nlohmann::json(text).dump(); }

// Builds the content for one callback id when no scripted answer exists. InitConfig goes in as raw
// JSON, so it must be valid JSON itself: "{}" gives {"Config":{}}. The login fields are plain text
// and go through QuotedJson.
std::string DefaultAnswer(const DesktopHost& host, const std::string& function, size_t callbackIndex) {
    if (function == "init") return "{\"Config\":" + host.InitConfig + "}";
    // The device id stands in only when both the open id and the token are empty. With the token
    // "abc" and no open id, the answer carries an empty openid next to that token.
    if (function == "login")
        return "{\"openid\":" +
               QuotedJson(host.LoginOpenId.empty() && host.LoginToken.empty() ? host.DeviceIdText() : host.LoginOpenId) + ",\"token\":" + QuotedJson(host.LoginToken) +
               ",\"name\":" + QuotedJson(host.LoginName) + "}";
    if (function == "order" || function == "restore") return "{\"Status\":true}";
    // Ads: the start answer carries nothing, the finish answer grants the reward.
    if (function == "showVideoAds" && callbackIndex == 1) return host.VideoWatched ? "{\"Status\":true}" : "{\"Status\":false}";
    if (function == "showVideoAds" || function == "showInterAds" || function == "showBannerAds")
        return callbackIndex == 0 ? "{}" : "{\"Status\":true}";
    return "{}";
}

void ForgetCurrentHostPending() {
    // Only a host already in place; a reset must not create one.
    if (auto host = std::dynamic_pointer_cast<DesktopHost>(AndroidJavaRuntime::Installed())) host->ForgetPending();
}

// Only the initializer matters: it registers the reset hook during static initialization, before
// any host has to exist.
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&ForgetCurrentHostPending);
    return true;
}();

}  // namespace

// The object the game holds as the bridge. The host keeps it in bridge_, so a strong pointer back
// would form a cycle and neither would ever be freed. A game that keeps the bridge after the host
// has gone gets an exception on its next call.
class DesktopBridgeObject final : public AndroidJavaObject {
public:
    explicit DesktopBridgeObject(std::weak_ptr<DesktopHost> host, std::string className)
        : host_(std::move(host)), className_(std::move(className)) {}
    std::string ClassName() const override { return className_; }
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        auto host = host_.lock();
        if (!host) throw AndroidJavaException("the host application is gone");
        return host->CallBridge(method, args);
    }

private:
    std::weak_ptr<DesktopHost> host_;
    std::string className_;
};

const std::map<std::string, int>& DesktopHost::FunctionIds() { return BridgeFunctionIds(); }

DesktopHost::DesktopHost() : ApplicationId(AndroidApplication::identifier()) {
    // Host-side names differ from the game's function names, as a real host's may.
    for (const auto& [name, id] : FunctionIds()) {
        // For example "login" becomes "deskLogin", while id 0 becomes "getInstance", the name
        // CallStatic looks up to hand out the bridge. The cast to unsigned char is needed because
        // toupper is undefined for negative values.
        std::string method = name;
        method[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(method[0])));
        MethodNames[id] = id == 0 ? std::string("getInstance") : "desk" + method;
    }
}

std::string DesktopHost::DeviceIdText() const {
    return DeviceId.empty() ? Application::deviceUniqueIdentifier() : DeviceId;
}

std::vector<DesktopHost::HostCall> DesktopHost::CallsOf(const std::string& function) const {
    std::vector<HostCall> out;
    for (const auto& c : calls_)
        if (c.function == function) out.push_back(c);
    return out;
}

// Collects the ids found at the positions listed for the function. A missing argument or one that
// is not a 32-bit integer is passed over without an error, so the result can be shorter than the
// list of positions.
std::vector<std::int32_t> DesktopHost::CallbackIds(const HostCall& call) {
    std::vector<std::int32_t> ids;
    const auto it = CallbackPositions().find(call.function);
    if (it == CallbackPositions().end()) return ids;
    for (size_t pos : it->second)
        if (pos < call.args.size())
            if (const auto* id = std::get_if<std::int32_t>(&call.args[pos])) ids.push_back(*id);
    return ids;
}

JavaValue DesktopHost::CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) {
    // Both the activity class and the bridge class answer "getV" from here: key 2 is the bridge
    // class name, key 3 the callback interface name, and any other key gives an empty string.
    auto value = [&](int key) -> JavaValue {
        if (key == 2) return BridgeClass;
        if (key == 3) return CallbackInterface;
        return std::string();
    };
    if (className == ApplicationId + ".AppActivity") {
        if (method == "loadAll") {
            ++loadAll_;
            return {};
        }
        if (method == "getV") return value(JavaInt(Arg(args, 0)));
    } else if (className == BridgeClass) {
        if (method == "getFunc") {
            const auto it = MethodNames.find(JavaInt(Arg(args, 0)));
            return it == MethodNames.end() ? std::string() : it->second;
        }
        if (method == "getV") return value(JavaInt(Arg(args, 0)));
        // The accessor's name is read from MethodNames on each call, so a test may rename it; with
        // id 0 removed, the bridge can't be obtained. The object is made once and the same one is
        // returned afterwards.
        const auto instance = MethodNames.find(0);
        if (instance != MethodNames.end() && method == instance->second) {
            if (!bridge_) bridge_ = std::make_shared<DesktopBridgeObject>(weak_from_this(), BridgeClass);
            return bridge_;
        }
    } else {
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
    }
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + className + "." + method);
}

AndroidJavaObjectPtr DesktopHost::NewObject(const std::string& className, const JavaArgs& args) {
    if (className == "java.util.HashMap") return std::make_shared<DesktopJavaObject>(className, JavaValue{});
    if (className == "java.lang.String") return std::make_shared<DesktopJavaObject>(className, JavaString(Arg(args, 0)));
    // Parses the whole text or throws: "12" gives 12, while "12x" stops before its end and ""
    // holds no number, so both raise NumberFormatException. A value out of range fails through ec.
    auto parse = [&](auto& out) {
        const std::string text = JavaString(Arg(args, 0));
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            throw AndroidJavaException("java.lang.NumberFormatException: For input string: \"" + text + "\"");
    };
    if (className == "java.lang.Integer") {
        std::int32_t v = 0;
        parse(v);
        return std::make_shared<DesktopJavaObject>(className, v);
    }
    if (className == "java.lang.Double") {
        double v = 0;
        parse(v);
        return std::make_shared<DesktopJavaObject>(className, v);
    }
    throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
}

// Returns a copy of the entry list, so a later put does not change it. A null pointer fails the
// cast and throws like a foreign object.
std::vector<std::pair<AndroidJavaObjectPtr, AndroidJavaObjectPtr>> DesktopHost::MapEntries(const AndroidJavaObjectPtr& map) {
    const auto* m = dynamic_cast<const DesktopJavaObject*>(map.get());
    if (!m || m->ClassName() != "java.util.HashMap") throw AndroidJavaException("not a java.util.HashMap of this host");
    return m->entries;
}

JavaValue DesktopHost::Unbox(const AndroidJavaObjectPtr& boxed) {
    const auto* b = dynamic_cast<const DesktopJavaObject*>(boxed.get());
    if (!b) throw AndroidJavaException("not a boxed value of this host");
    return b->value();
}

// Goes from method name to id through MethodNames, then from id to function name through the
// table. If two ids share a method name, the lower id wins, because the map is walked in ascending
// order. An empty result means the name is unknown.
std::string DesktopHost::FunctionOf(const std::string& method) const {
    if (method == "getCountryID") return method;  // the host also offers it under its literal name
    for (const auto& [id, name] : MethodNames)
        if (name == method)
            for (const auto& [fname, fid] : FunctionIds())
                if (fid == id) return fname;
    return {};
}

JavaValue DesktopHost::CallBridge(const std::string& method, const JavaArgs& args) {
    const std::string function = FunctionOf(method);
    // Journaled before the name is checked, so a call to an unknown method still shows up in
    // Calls(), under the name it was called by.
    calls_.push_back({function.empty() ? method : function, method, args});
    if (function.empty()) throw AndroidJavaException("java.lang.NoSuchMethodError: " + BridgeClass + "." + method);
    if (function == "setCallback") {
        // Only a proxy that declares exactly CallbackInterface is accepted. A rejected one throws
        // before callback_ is touched, so the earlier callback stays in place.
        auto proxy = std::dynamic_pointer_cast<AndroidJavaProxy>(JavaObject(Arg(args, 0)));
        if (!proxy || proxy->javaInterface() != CallbackInterface)
            throw AndroidJavaException("java.lang.ClassCastException: the callback does not implement " +
                                       CallbackInterface);
        callback_ = std::move(proxy);
        return {};
    }
    if (function == "getChannelName") return ChannelName;
    if (function == "getPkgType") return PkgType;
    if (function == "getDeviceID") return DeviceIdText();
    if (function == "getDeviceInfo") return DeviceInfo;
    if (function == "getChannelID") return ChannelId;
    if (function == "getCountryID") return CountryId;
    if (function == "isVideoAdsReady") return VideoReady;
    if (function == "logout") {
        // The platform signs the player out, then tells the game.
        Later(-1, "User.Logout", "{}");
        return {};
    }
    if (function == "quit") {
        Application::Quit(0);
        return {};
    }
    if (function == "updatePrice") {
        AnswerPrices(JavaString(Arg(args, 0)));
        return {};
    }
    if (function == "order") {
        const std::string request = JavaString(Arg(args, 0));
        // OnOrder runs before Answer looks up the script, so it may still change what this very
        // order is answered with. "IAP.Result" is queued after the answer and, with the same
        // delay, arrives after it in the same frame. No event follows an order that got no answer
        // or whose answer is not a JSON object.
        if (OnOrder) OnOrder(request);
        const std::optional<std::string> paid = Answer(function, args);
        if (RaiseIAPResult && paid && nlohmann::json::parse(*paid, nullptr, false).is_object())
            Later(-1, "IAP.Result", "{}");
        return {};
    }
    Answer(function, args);
    return {};
}

// Keeps just the requested store ids that have a price: with a price "$1" for "a" alone, a request
// for {"a":1,"b":1} raises "IAP.Update" with {"a":"$1"}. Text that is not a JSON object raises it
// with {}, since this parse reports errors without throwing.
void DesktopHost::AnswerPrices(const std::string& request) {
    const nlohmann::json products = nlohmann::json::parse(request, nullptr, false);
    nlohmann::json prices = nlohmann::json::object();
    if (products.is_object())
        for (const auto& [storeId, kind] : products.items())
            if (const auto it = StorePrices.find(storeId); it != StorePrices.end()) prices[storeId] = it->second;
    Later(-1, "IAP.Update", prices.dump());
}

// Queues one answer per callback id, a scripted text taking precedence over the default one.
// Returns nothing when the script says never to answer, and also when the call carried no usable
// id.
std::optional<std::string> DesktopHost::Answer(const std::string& function, const JavaArgs& args) {
    const auto ids = CallbackIds(HostCall{function, {}, args});
    const auto scripted = Answers.find(function);
    if (scripted != Answers.end() && !scripted->second) return std::nullopt;  // never answers
    std::optional<std::string> last;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Negative ids get no answer, as Pending uses -1 to mark an event. The index still
        // advances, so for a video ad with ids -1 and 8, id 8 keeps index 1 and gets the finish
        // answer.
        if (ids[i] < 0) continue;
        last = scripted != Answers.end() ? *scripted->second : DefaultAnswer(*this, function, i);
        Later(ids[i], {}, *last);
    }
    return last;
}

void DesktopHost::AnswerLater(std::int32_t callbackId, std::string content) { Later(callbackId, {}, std::move(content)); }

// Queues an answer or event for a later frame: with a delay of 1 at frame 10 it is due at frame
// 11, and a delay of 0 or less counts as 1. The first call also registers the frame system, and
// frameSystem_ keeps later calls from adding a second one.
void DesktopHost::Later(std::int32_t callbackId, std::string event, std::string content) {
    pending_.push_back({Time::frameCount() + std::max(1, AnswerDelayFrames), callbackId, std::move(event),
                        std::move(content)});
    if (frameSystem_ < 0) {
        std::weak_ptr<DesktopHost> weak = weak_from_this();
        frameSystem_ = Runtime::AddSystem(Runtime::Phase::FrameStart, [weak] {
            if (auto host = weak.lock()) host->DeliverDue();
        });
    }
}

void DesktopHost::ForgetPending() {
    pending_.clear();
    // Setting this back to -1 makes the next Later register the system again; otherwise new
    // answers would be queued but not delivered.
    frameSystem_ = -1;  // the reset cleared the loop's systems
}

void DesktopHost::DeliverDue() {
    const int now = Time::frameCount();
    std::vector<Pending> due;
    // Moves the due items behind the waiting ones, with the queue order kept in both groups. They
    // leave pending_ before any callback runs, because a callback may call the bridge and push new
    // items, which would invalidate iterators into the vector.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.dueFrame > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    for (const Pending& p : due) {
        // Each delivery has its own try block, so a callback that throws a std::exception is
        // logged and the remaining due items still go out.
        try {
            if (p.id >= 0)
                SendCallback(p.id, p.content);
            else
                RaiseEvent(p.event, p.content);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("[DesktopHost] the game's callback failed: ") + e.what());
        }
    }
}

void DesktopHost::SendCallback(std::int32_t callbackId, const std::string& content) {
    if (!callback_) {
        Debug::LogWarning("[DesktopHost] no callback set; answer " + std::to_string(callbackId) + " dropped");
        return;
    }
    callback_->Invoke("onCallback", {callbackId, content});
}

void DesktopHost::RaiseEvent(const std::string& name, const std::string& content) {
    if (!callback_) {
        Debug::LogWarning("[DesktopHost] no callback set; event " + name + " dropped");
        return;
    }
    callback_->Invoke("onEvent", {name, content});
}

}  // namespace Engine
