// The desktop host behind the interop surface: names handed out at run time, answers on a later
// frame through the game's proxy, scripted and missing answers, and the platform classes it builds.
#include "engine/android/DesktopHost.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using namespace Engine;

struct Recorder : AndroidJavaProxy {
    explicit Recorder(std::string iface) : AndroidJavaProxy(std::move(iface)) {}
    std::vector<std::string> seen;
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        seen.push_back(method + "(" + JavaValueText(args.at(0)) + "," + JavaValueText(args.at(1)) + ")");
        return {};
    }
};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        AndroidJavaRuntime::Set(host);
    }
    void TearDown() override {
        Runtime::Reset();
        AndroidJavaRuntime::Set(nullptr);
    }

    // The bridge object, found the way the game finds it.
    AndroidJavaObjectPtr Bridge() {
        AndroidJavaClass activity(AndroidApplication::identifier() + ".AppActivity");
        activity.CallStatic("loadAll");
        AndroidJavaClass bridge(JavaString(activity.CallStatic("getV", {std::int32_t(2)})));
        return JavaObject(bridge.CallStatic(JavaString(bridge.CallStatic("getFunc", {std::int32_t(0)}))));
    }
    std::string Method(int id) {
        return JavaString(AndroidJavaClass(host->BridgeClass).CallStatic("getFunc", {std::int32_t(id)}));
    }
    std::shared_ptr<Recorder> Connect(const AndroidJavaObjectPtr& bridge) {
        auto proxy = std::make_shared<Recorder>(
            JavaString(AndroidJavaClass(host->BridgeClass).CallStatic("getV", {std::int32_t(3)})));
        bridge->Call(Method(1), {std::static_pointer_cast<AndroidJavaObject>(proxy)});
        return proxy;
    }

    std::shared_ptr<DesktopHost> host = std::make_shared<DesktopHost>();
};

TEST_F(DesktopHostTest, NamesComeFromTheHostAndUnknownOnesFailAsOnTheDevice) {
    const AndroidJavaObjectPtr bridge = Bridge();
    EXPECT_EQ(host->LoadAllCount(), 1);
    EXPECT_EQ(bridge->ClassName(), host->BridgeClass);
    EXPECT_NE(Method(11), "login");  // the host's own method name
    EXPECT_EQ(Method(9), "");        // no function 9
    host->MethodNames[11] = "signIn";
    EXPECT_EQ(Method(11), "signIn");
    host->ChannelName = "tv-store";
    EXPECT_EQ(JavaString(bridge->Call(Method(3), {})), "tv-store");
    EXPECT_EQ(JavaString(bridge->Call("getCountryID", {})), "US");  // also offered by its literal name
    EXPECT_THROW(bridge->Call("login", {}), AndroidJavaException);
    EXPECT_THROW(AndroidJavaClass("com.nowhere.Activity").CallStatic("loadAll"), AndroidJavaException);
    EXPECT_THROW(bridge->Call(Method(1), {std::string("not a proxy")}), AndroidJavaException);
    ASSERT_EQ(host->Calls().size(), 4u);
    EXPECT_EQ(host->Calls()[0].function, "getChannelName");
    EXPECT_EQ(host->Calls()[2].function, "login");  // called by a name the host never gave out
}

TEST_F(DesktopHostTest, AnswersArriveOnALaterFrameScriptedOnesReplaceThemAndSomeNeverCome) {
    const AndroidJavaObjectPtr bridge = Bridge();
    host->InitConfig = R"({"UseQuorin":true})";
    host->Answers["order"] = std::nullopt;
    host->Answers["login"] = "not json";
    auto proxy = Connect(bridge);
    bridge->Call(Method(10), {std::int32_t(1)});                                  // init
    bridge->Call(Method(11), {std::string("{}"), std::int32_t(2)});               // login
    bridge->Call(Method(13), {std::string("{}"), std::int32_t(3)});               // order: never
    bridge->Call(Method(22), {std::string(""), std::int32_t(4), std::int32_t(5)});  // video: start, finish
    bridge->Call(Method(23), {std::string(""), std::int32_t(-1), std::int32_t(6)});  // no start callback
    EXPECT_TRUE(proxy->seen.empty());
    Runtime::RunFrame();
    Runtime::RunFrame();
    EXPECT_EQ(proxy->seen, (std::vector<std::string>{
                               R"(onCallback(1,"{"Config":{"UseQuorin":true}}"))", R"(onCallback(2,"not json"))",
                               R"(onCallback(4,"{}"))", R"(onCallback(5,"{"Status":true}"))",
                               R"(onCallback(6,"{"Status":true}"))"}));
    EXPECT_EQ(host->PendingAnswers(), 0u);
    EXPECT_EQ(DesktopHost::CallbackIds(host->CallsOf("showVideoAds").at(0)), (std::vector<std::int32_t>{4, 5}));

    proxy->seen.clear();
    bridge->Call(Method(12), {});  // logout: the platform tells the game afterwards
    EXPECT_TRUE(proxy->seen.empty());
    Runtime::RunFrames(2);
    EXPECT_EQ(proxy->seen, (std::vector<std::string>{R"(onEvent("User.Logout","{}"))"}));

    // Without a scripted account, the platform account is the machine's.
    proxy->seen.clear();
    host->Answers.erase("login");
    host->DeviceId = "dev-7";
    bridge->Call(Method(11), {std::string("{}"), std::int32_t(9)});
    Runtime::RunFrames(2);
    ASSERT_EQ(proxy->seen.size(), 1u);
    EXPECT_NE(proxy->seen[0].find(R"("openid":"dev-7")"), std::string::npos) << proxy->seen[0];

    // An engine reset ends the run: what was still to come is dropped, and later answers still come.
    bridge->Call(Method(10), {std::int32_t(7)});
    Runtime::Reset();
    EXPECT_EQ(host->PendingAnswers(), 0u);
    proxy->seen.clear();
    bridge->Call(Method(10), {std::int32_t(8)});
    Runtime::RunFrames(2);
    EXPECT_EQ(proxy->seen.size(), 1u);
}

TEST_F(DesktopHostTest, WithoutARuntimeSetTheDesktopHostIsMadeOnFirstUse) {
    AndroidJavaRuntime::Set(nullptr);
    EXPECT_EQ(AndroidJavaRuntime::Installed(), nullptr);
    auto made = std::dynamic_pointer_cast<DesktopHost>(AndroidJavaRuntime::CurrentShared());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ApplicationId, AndroidApplication::identifier());
    EXPECT_EQ(AndroidJavaRuntime::CurrentShared(), made);
}

TEST_F(DesktopHostTest, PlatformObjectsBoxValuesAndMapsKeepTheirEntries) {
    auto map = NewAndroidJavaObject("java.util.HashMap", {std::int32_t(2)});
    map->CallBySignature("put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
                         {NewAndroidJavaObject("java.lang.String", {std::string("level")}),
                          NewAndroidJavaObject("java.lang.Integer", {std::string("12")})});
    map->Call("put", {NewAndroidJavaObject("java.lang.String", {std::string("time")}),
                      NewAndroidJavaObject("java.lang.Double", {std::string("1.5")})});
    const auto entries = DesktopHost::MapEntries(map);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first->ClassName(), "java.lang.String");
    EXPECT_EQ(JavaInt(DesktopHost::Unbox(entries[0].second)), 12);
    EXPECT_EQ(std::get<double>(DesktopHost::Unbox(entries[1].second)), 1.5);
    EXPECT_THROW(NewAndroidJavaObject("java.lang.Integer", {std::string("1.5")}), AndroidJavaException);
    EXPECT_THROW(NewAndroidJavaObject("java.lang.Double", {std::string("abc")}), AndroidJavaException);
    EXPECT_THROW(map->CallBySignature("put", "(I)V", {}), AndroidJavaException);
    EXPECT_THROW(NewAndroidJavaObject("java.util.TreeMap"), AndroidJavaException);
}

}  // namespace
