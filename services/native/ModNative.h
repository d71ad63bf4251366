#pragma once
// The client's link to the Android host application. The game knows the host only by the application
// id; the bridge class, the callback interface and every method name come from the host at run time,
// and the game names each host function by a fixed id. Answers come back through a proxy: an answer
// to a callback id runs one frame after it arrives, a named event at once.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/ClientModule.h"
#include "engine/core/Event.h"
#include "client/RegionEnum.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Routine.h"
#include "foundation/json/Json.h"

namespace GameClient {

// A one-shot answer or an event handler; the object is none when the host's text was no JSON object.
using NativeCallback = std::function<void(JObjectRef)>;
using NativeEventHandler = Engine::Delegate<JObjectRef>;

class NativeDelegate {
public:
    std::map<std::string, Engine::Event<JObjectRef>> evtList;
    std::map<std::int32_t, NativeCallback> cbList;
    std::int32_t cbID = 0;

    // The component whose routines run the answers one frame later.
    explicit NativeDelegate(Engine::MonoBehaviour* host = nullptr);

    // -1 for no callback; else a fresh id under which the callback waits for its answer.
    std::int32_t WrapCallback(NativeCallback cb);
    void OnCallback(std::int32_t id, const std::string& content);
    void OnEvent(const std::string& evt, const std::string& content);
    void RegisterEvent(const std::string& evt, NativeEventHandler cb);
    void RemoveEvent(const std::string& evt, const NativeEventHandler& cb);

    // The answer one frame later.
    static Engine::Routine OnDelayCallback(NativeCallback cb, std::string content);
    // The host's text as an object; none when it is not a JSON object.
    static JObjectRef ParseContent(const std::string& content);

private:
    Engine::Ref<Engine::MonoBehaviour> host_;
};

// Values of a reported event, in order: texts, 32-bit integers, other numbers.
using NativeEventParameters = std::vector<std::pair<std::string, std::any>>;

class ModNative : public ClientModule {
    VANTOR_COMPONENT(ModNative, ClientModule, "GameClient.ModNative")
public:
    // The host's bridge object and class, resolved on first use.
    static inline Engine::AndroidJavaObjectPtr ins;
    static inline std::optional<Engine::AndroidJavaClass> nativeClass;
    // Function name -> id; the host knows the same numbers.
    static const std::map<std::string, int>& funcIdMap();
    static inline std::string _deviceID;

    std::unique_ptr<NativeDelegate> nativeDelegate;

    static Engine::AndroidJavaObjectPtr GetJavaIns();
    // The host's method name of a function; throws when the table or the host lacks it.
    static std::string getFunc(const std::string& name);
    // Forgets the resolved bridge and the cached device id (a new host runtime, tests).
    static void ForgetHost();

    // Starts the link; `cb` runs once the host has answered "init".
    void Init(std::function<void()> cb);
    void RegisterEvent(const std::string& evt, NativeEventHandler cb);
    void RemoveEvent(const std::string& evt, const NativeEventHandler& cb);
    void OnEvent(const std::string& evt, const std::string& content);

    void OnDestroy() override;

    // Start values.
    static std::string GetChannelName();
    static int GetChannelID();
    static RegionEnum GetCountryID();
    static std::string GetPkgType();
    static std::string GetDeviceID();
    static JObjectRef GetDeviceInfo();

    // Login and account.
    void Login(JObjectRef ext, NativeCallback cb);
    static void Logout();
    static void OpenUserCenter();
    // Payment.
    void Order(JObjectRef info, NativeCallback cb);
    void Restore(JObjectRef info, NativeCallback cb);
    static void UpdatePrice(JObjectRef info);
    // Ads.
    static void InitAds();
    static void UpdateAdsConfig(JObjectRef info);
    static bool IsVideoAdsReady(const std::string& placement);
    void ShowVideoAds(const std::string& placement, NativeCallback start, NativeCallback finish);
    void ShowInterAds(const std::string& placement, NativeCallback start, NativeCallback finish);
    void ShowBannerAds(const std::string& placement, NativeCallback start, NativeCallback finish);
    static void HideBannerAds();
    static void ShowNativeAds(const std::string& placement, const std::string& info);
    static void HideNativeAds();
    static void ShowFloatAds(const std::string& placement, const std::string& info);
    static void HideFloatAds();
    static void ShowBoxAds(const std::string& placement, const std::string& info);
    static void HideBoxAds();
    // Analytics.
    static void ReportEvent(const std::string& actionId, const NativeEventParameters& parameters);
    static void RequestTracking(NativeCallback cb);
    // Pages, store and leaving.
    static void OpenNativeView(const std::string& url);
    static void Review();
    static void MoreGame();
    static void Quit();
    static void Home();
    // Local notifications; `time` in milliseconds since 1970-01-01 00:00 UTC.
    static void LocalNotification(const std::string& title, const std::string& message, std::int64_t time,
                                  bool isRepeatDay);
    static void CleanNotification();
    // Kept for builds that use them.
    static void InitLeaderboard();
    static void ShowLeaderboard(const std::string& id);
    static void ReportLeaderboard(const std::string& id, const std::string& score);
    static void Share(const std::string& text, const std::string& imagePath, const std::string& url);
    static void Vibrator(int duration, int amplitude);
    void ConnectSNS(const std::string& snsName, NativeCallback cb);
    void CameraScan(NativeCallback cb);
    void SavePhoto(NativeCallback cb, const std::string& fileName, const std::vector<std::uint8_t>& image);
    void CheckCloudArchive(const std::string& fileName, NativeCallback cb);
    void UploadCloudArchive(const std::string& fileName, NativeCallback cb);
    void DownloadCloudArchive(const std::string& fileName, NativeCallback cb);

    // One call of a host function by its table name.
    static Engine::JavaValue CallNative(const std::string& name, Engine::JavaArgs args = {});

    // The proxy implementing the host's callback interface; it forwards to the client's bridge module.
    class AndroidDelegate : public Engine::AndroidJavaProxy {
    public:
        explicit AndroidDelegate(std::string javaInterface) : AndroidJavaProxy(std::move(javaInterface)) {}
        Engine::JavaValue Invoke(const std::string& method, const Engine::JavaArgs& args) override;
        void onCallback(std::int32_t id, const std::string& content);
        void onEvent(const std::string& evt, const std::string& content);
    };

private:
    NativeDelegate& Delegates();
    std::int32_t Wrap(NativeCallback cb) { return Delegates().WrapCallback(std::move(cb)); }
};

}  // namespace GameClient
