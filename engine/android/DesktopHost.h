#pragma once
// The desktop stand-in for the Android host application, behind the same interop surface: the
// activity class (application id + ".AppActivity") with "loadAll" and "getV", a bridge class whose
// "getFunc" hands out method names at run time, the bridge object with one method per function id,
// the callback interface the game's proxy implements, and the few platform classes the game builds
// ("java.util.HashMap", "java.lang.String", "java.lang.Integer", "java.lang.Double").
//
// It answers as a host would: an answer to a callback id reaches the proxy's "onCallback" on a
// later frame (on the main thread), as does the "User.Logout" event after "logout"; RaiseEvent
// calls "onEvent" at once. Tests script it: the start values, any answer (or none), the method
// names, events raised at will; it keeps a journal of every call on the bridge object.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/AndroidJava.h"

namespace Engine {

class DesktopHost : public AndroidJavaRuntime, public std::enable_shared_from_this<DesktopHost> {
public:
    DesktopHost();

    // The application it is: its activity class is this + ".AppActivity" (the game's id at creation).
    std::string ApplicationId;
    // Names the host hands out.
    std::string BridgeClass = "com.vantor.host.DesktopBridge";
    std::string CallbackInterface = "com.vantor.host.NativeCallback";

    // Start values.
    // Empty: this machine's identifier (Application::deviceUniqueIdentifier).
    std::string DeviceId;
    std::string DeviceIdText() const;
    std::string ChannelName = "desktop";
    std::string PkgType = "desktop";
    std::string CountryId = "US";
    std::string DeviceInfo = R"({"model":"desktop","os":"linux"})";
    std::int32_t ChannelId = 0;
    bool VideoReady = true;
    // Whether a rewarded video is watched to its end: the finish answer's "Status".
    bool VideoWatched = true;

    // The store. Every "order" request (its JSON text) reaches OnOrder before it is answered, as the
    // store would charge the player and tell the platform service; an answer that is a JSON object
    // (the payment went through) is followed by the event "IAP.Result" when RaiseIAPResult is on.
    std::function<void(const std::string& request)> OnOrder;
    bool RaiseIAPResult = true;
    // Store id -> price text: "updatePrice" is answered by the event "IAP.Update" with the prices of
    // the store ids it names.
    std::map<std::string, std::string> StorePrices;

    // The "Config" member of the answer to "init" (JSON text).
    std::string InitConfig = "{}";
    // The platform account that "login" answers with; with neither an open id nor a token, the
    // account is this machine's (its device id), so two machines never share one.
    std::string LoginOpenId;
    std::string LoginToken;
    std::string LoginName = "Desktop Player";

    // Scripted answers by function name ("init", "login" ...): the content text for every callback
    // id of the call, or none for "never answer". Functions not listed answer as the host does.
    std::map<std::string, std::optional<std::string>> Answers;
    // Frames between a call and its answer (at least 1).
    int AnswerDelayFrames = 1;

    // Function id -> method name; an id missing here has no method ("getFunc" gives ""). Filled
    // with host-style names that differ from the game's function names.
    std::map<int, std::string> MethodNames;
    // The function table both sides know: name -> id.
    static const std::map<std::string, int>& FunctionIds();

    struct HostCall {
        std::string function;  // the table's name ("login"); the method name when it is not in the table
        std::string method;    // the name it was called by
        JavaArgs args;
    };
    const std::vector<HostCall>& Calls() const { return calls_; }
    std::vector<HostCall> CallsOf(const std::string& function) const;
    void ClearCalls() { calls_.clear(); }
    int LoadAllCount() const { return loadAll_; }
    bool HasCallback() const { return static_cast<bool>(callback_); }
    // The callback ids a call handed over, in argument order.
    static std::vector<std::int32_t> CallbackIds(const HostCall& call);

    // Answers a callback id on a later frame, as the host does after its work.
    void AnswerLater(std::int32_t callbackId, std::string content);
    // Calls the game's proxy at once, as the host does on the game's main thread.
    void SendCallback(std::int32_t callbackId, const std::string& content);
    void RaiseEvent(const std::string& name, const std::string& content);
    std::size_t PendingAnswers() const { return pending_.size(); }

    // The runtime.
    JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) override;
    AndroidJavaObjectPtr NewObject(const std::string& className, const JavaArgs& args) override;

    // Entries of a "java.util.HashMap" built by this host, as (key, value) host objects.
    static std::vector<std::pair<AndroidJavaObjectPtr, AndroidJavaObjectPtr>> MapEntries(const AndroidJavaObjectPtr& map);
    // The value a boxed host object ("java.lang.String", "java.lang.Integer", "java.lang.Double") holds.
    static JavaValue Unbox(const AndroidJavaObjectPtr& boxed);

    // An engine reset ends the run: answers still waiting are dropped.
    void ForgetPending();

private:
    friend class DesktopBridgeObject;
    JavaValue CallBridge(const std::string& method, const JavaArgs& args);
    std::string FunctionOf(const std::string& method) const;
    // The content it answered with (the last callback's), none when it did not answer.
    std::optional<std::string> Answer(const std::string& function, const JavaArgs& args);
    void AnswerPrices(const std::string& request);
    void Later(std::int32_t callbackId, std::string event, std::string content);
    void DeliverDue();

    std::vector<HostCall> calls_;
    int loadAll_ = 0;
    AndroidJavaObjectPtr bridge_;
    std::shared_ptr<AndroidJavaProxy> callback_;
    struct Pending {
        int dueFrame;
        std::int32_t id;    // the callback id, or -1 for an event
        std::string event;  // the event's name
        std::string content;
    };
    std::vector<Pending> pending_;
    int frameSystem_ = -1;
};

}  // namespace Engine
