// The bridge module against the desktop host: the start of the link, answers and events, the start
// values and the wrappers' arguments.
#include "tests/services/BridgeFixture.h"

namespace BridgeTests {
namespace {

using namespace GameClient;
using Engine::DesktopHost;
using Engine::JavaInt;
using Engine::JavaString;
using Vantor::Data::Json::JObject;

class Native : public BridgeFixture {
protected:
    // A client whose login waits on the board, so that only the bridge acts.
    void StartQuiet() {
        // The configuration and the host's init answer are in place before Build(), because the
        // client starts from them. After four frames one login board must be open, which shows the
        // login has stopped there.
        configJson = Config(false);
        host->InitConfig = R"({"UseQuorin":true})";
        Build();
        RunFrames(4);
        // An ASSERT in a helper returns only from the helper, so after a failure here the calling
        // test still runs on.
        ASSERT_EQ(loginBoards, 1);
    }
};

TEST_F(Native, TheInitAnswerMergesItsConfigThenStartsTheLogin) {
    struct Case {
        const char* answer;
        bool quitOn;
        bool warned;
    } cases[] = {{R"({"Config":{"SupportQuit":true}})", true, false},
                 {R"({"Other":1})", false, false},
                 {"not json", false, true}};
    // gtest has already run SetUp() once when the loop starts, so each case tears down the
    // previous state, puts in a new host and sets up again. The state of the last case is left to
    // gtest's own TearDown().
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TearDown();
        host = std::make_shared<DesktopHost>();
        SetUp();
        // The answer is scripted and the log capture opened before Build(), so that nothing the
        // start does can be missed.
        host->Answers["init"] = c.answer;
        Engine::LogCapture log;
        Build();
        EXPECT_EQ(host->LoadAllCount(), 1);  // the configuration's start values resolved the bridge
        RunFrames(1);
        ASSERT_EQ(host->CallsOf("init").size(), 1u);
        EXPECT_EQ(JavaInt(host->CallsOf("init")[0].args[0]), 1);  // the first callback id
        EXPECT_TRUE(host->HasCallback());
        // After one frame the init call has gone out but start-up has not begun: the login waits
        // for the answer.
        EXPECT_FALSE(client->IsStartingUp());
        RunFrames(3);  // the host answers, then the answer runs a frame later
        // An object without "Config" changes nothing and gives no warning, while text that is not
        // JSON is warned about. In all three cases the login must still go on.
        EXPECT_EQ(Client::Config()->SupportQuit, c.quitOn);
        EXPECT_EQ(log.Contains("not a JSON object", Engine::LogLevel::Warning), c.warned);
        // Single-player: the login went on with the host's device id.
        EXPECT_EQ(Engine::PlayerPrefs::GetString("SDKLoginUid"), Engine::Application::deviceUniqueIdentifier());
        // Both states are accepted, since start-up may already have finished within these frames.
        EXPECT_TRUE(client->IsStartingUp() || Client::IsInited());
    }
}

TEST_F(Native, AnswersRunOnceTheFrameAfterTheyArriveAndEventsRunAtOnce) {
    StartQuiet();
    NativeDelegate& d = *native->nativeDelegate;
    std::vector<std::string> got;
    auto record = [&got](const char* tag) {
        return [&got, tag](JObjectRef o) { got.push_back(std::string(tag) + ":" + (o ? o->ToString() : "null")); };
    };
    // Declarators in one declaration are initialised from left to right, so a gets the lower id.
    const int a = d.WrapCallback(record("a")), b = d.WrapCallback(record("b"));
    EXPECT_EQ(b, a + 1);
    // A null callback takes no id and gives -1, which is why an answer to -1 further down must
    // reach nobody.
    EXPECT_EQ(d.WrapCallback(nullptr), -1);
    // b is answered before a, so the order seen later is the order of arrival and not that of the
    // ids. Unreadable text still answers the callback, with a null object.
    host->SendCallback(b, "not json");
    host->SendCallback(a, "{}");
    host->SendCallback(a, "{}");  // answered already
    host->SendCallback(-1, "{}");
    host->SendCallback(999, "{}");
    // Sending only queues the answers; nothing may run until the next frame.
    EXPECT_TRUE(got.empty());
    RunFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"b:null", "a:{}"}));

    got.clear();
    // The handlers are kept in variables because RemoveEvent() is later given the same ones to
    // take out.
    auto first = NativeEventHandler(record("1"));
    auto second = NativeEventHandler(record("2"));
    native->RegisterEvent("Test.Event", first);
    native->RegisterEvent("Test.Event", second);
    // The first raise reaches both handlers in the order they were registered. With the first
    // removed, the empty text reaches only the second, as null. The third raise finds no handler
    // left, so three entries are expected in all.
    host->RaiseEvent("Test.Event", R"({"k":1})");
    native->RemoveEvent("Test.Event", first);
    host->RaiseEvent("Test.Event", "");
    native->RemoveEvent("Test.Event", second);
    host->RaiseEvent("Test.Event", "{}");
    host->RaiseEvent("Nobody.Listens", "{}");
    EXPECT_EQ(got, (std::vector<std::string>{R"(1:{"k":1})", R"(2:{"k":1})", "2:null"}));

    // The host's configuration event goes to its own layer.
    host->RaiseEvent("Config.Update", R"({"SupportQuit":true})");
    // No frame is run between the event and these checks. The value must show both in the typed
    // setting and under its own key in ThirdConfig.
    EXPECT_TRUE(Client::Config()->SupportQuit);
    EXPECT_TRUE((*Client::Config()->ThirdConfig)["SupportQuit"]->IsValid());
}

TEST_F(Native, StartValuesAreCleanedCachedAndNeverFailTheCaller) {
    StartQuiet();
    const std::string engineId = Engine::Application::deviceUniqueIdentifier();
    struct Case {
        const char* hostId;
        // Spaces are removed inside the id as well as around it, but a tab stays, so " ab 12 \t"
        // becomes "ab12\t". The other two rows end with the engine's own identifier.
        std::string expected;
    } cases[] = {{" ab 12 \t", "ab12\t"}, {" 00000000-0000-0000-0000-000000000000 ", engineId}, {"   ", engineId}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostId);
        // Both the static member and the stored preference have to be cleared, or the id of the
        // previous case would be returned without asking the host.
        ModNative::_deviceID.clear();
        Engine::PlayerPrefs::DeleteKey("DeviceID");
        host->DeviceId = c.hostId;
        EXPECT_EQ(ModNative::GetDeviceID(), c.expected);
        EXPECT_EQ(Engine::PlayerPrefs::GetString("DeviceID"), c.expected);
        // The second read must come from the cached value, so the host may not see a single call.
        host->ClearCalls();
        EXPECT_EQ(ModNative::GetDeviceID(), c.expected);
        EXPECT_TRUE(host->Calls().empty());
    }
    ModNative::_deviceID.clear();  // a stored id wins over the host's
    host->DeviceId = "other";
    // The last case stored engineId, so that is what is read back here instead of "other".
    EXPECT_EQ(ModNative::GetDeviceID(), engineId);

    // The code is matched without regard to the case of "fr", and a text that names no region
    // gives UnKnown instead of an error.
    for (auto [text, region] : {std::pair{"fr", RegionEnum::FR}, {"", RegionEnum::UnKnown}, {"ZZ", RegionEnum::UnKnown}}) {
        host->CountryId = text;
        EXPECT_EQ(ModNative::GetCountryID(), region) << text;
    }
    // A host that cannot be reached: the country is logged and unknown, other values fail the caller.
    ModNative::ForgetHost();
    // The class looked up is the application identifier followed by ".AppActivity", so changing
    // the identifier makes the host unreachable. The old one is put back below, before the host is
    // asked for anything else.
    const std::string app = Engine::AndroidApplication::identifier();
    Engine::AndroidApplication::SetIdentifier("com.elsewhere");
    Engine::LogCapture log;
    EXPECT_EQ(ModNative::GetCountryID(), RegionEnum::UnKnown);
    EXPECT_TRUE(log.Contains("ClassNotFoundException: com.elsewhere.AppActivity", Engine::LogLevel::Error));
    EXPECT_THROW(ModNative::GetPkgType(), Engine::AndroidJavaException);
    Engine::AndroidApplication::SetIdentifier(app);

    host->DeviceInfo = "";
    // An empty text from the host still gives an object, one without members. The ASSERT guards
    // the dereference on the next line.
    ASSERT_TRUE(ModNative::GetDeviceInfo());
    EXPECT_EQ(ModNative::GetDeviceInfo()->Count(), 0);
    EXPECT_EQ(ModNative::GetChannelID(), 0);
}

TEST_F(Native, UnknownFunctionsFailBeforeReachingTheHost) {
    StartQuiet();
    host->ClearCalls();
    // EXPECT_THROW would check only the type. The two failures share a type and differ in their
    // text, so each is caught and its message compared.
    try {
        ModNative::CallNative("nope");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "NativeFunc nope not found in dict");
    }
    // The name "review" is still known to the module, but without this entry the host has no
    // method for it, which gives the shorter message.
    host->MethodNames.erase(18);
    try {
        ModNative::Review();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "NativeFunc review not found");
    }
    EXPECT_TRUE(host->Calls().empty());
}

TEST_F(Native, WrappersSendTheirValuesInTheHostsOrder) {
    StartQuiet();
    host->ClearCalls();
    std::vector<std::string> got;
    auto record = [&got](const char* tag) { return [&got, tag](JObjectRef o) { got.push_back(std::string(tag) + ":" + (o ? o->ToString() : "null")); }; };

    // A null object is sent to the host as "{}".
    native->Login(nullptr, record("login"));
    EXPECT_EQ(JavaString(host->CallsOf("login")[0].args[0]), "{}");

    // With no answer scripted the host stays silent on this call, so the test can answer both
    // callbacks itself, in reverse order. The start callback is wrapped first and has the lower
    // id.
    host->Answers["showVideoAds"] = std::nullopt;
    native->ShowVideoAds("", record("start"), record("finish"));
    const auto ids = DesktopHost::CallbackIds(host->CallsOf("showVideoAds")[0]);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1], ids[0] + 1);
    host->SendCallback(ids[1], R"({"Status":true})");  // finish before start
    host->SendCallback(ids[0], "{}");

    native->ShowBannerAds("top", nullptr, record("banner"));
    EXPECT_EQ(got, (std::vector<std::string>{R"(banner:{"Status":true})"}));  // at once, before any answer
    EXPECT_FALSE(std::get<bool>(host->CallsOf("showBannerAds")[0].args[3]));
    // This callback also runs within the call, with no frame in between.
    ModNative::RequestTracking(record("tracking"));
    EXPECT_EQ(got.back(), R"(tracking:{"Status":true})");

    got.clear();
    RunFrames(3);
    // The two answers sent by hand were queued before any frame ran and so come first. Answers
    // given by the host itself may follow, hence only a lower bound.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], R"(finish:{"Status":true})");
    EXPECT_EQ(got[1], "start:{}");

    native->SavePhoto(record("photo"), "shot.png", {1, 2, 3});
    const auto photo = host->CallsOf("savePhoto")[0].args;
    // A callback that exists is sent with a positive id, unlike the -1 of a null one.
    EXPECT_GT(JavaInt(photo[0]), 0);
    EXPECT_EQ(JavaString(photo[1]), "shot.png");
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(photo[2]).size(), 3u);

    // The time does not fit in 32 bits, so narrowing it anywhere on the way would change the
    // value.
    ModNative::LocalNotification("t", "m", 1700000000123LL, true);
    EXPECT_EQ(Engine::JavaLong(host->CallsOf("localNotification")[0].args[2]), 1700000000123LL);

    // Each value is boxed by its C++ type: a string as String, 5 as Integer and 1.5 as Double,
    // with the entries in the order given. No parameters are sent as an empty map, and a type with
    // no boxed form, such as a vector, throws.
    ModNative::ReportEvent("Item_Gain", {{"item", std::string("Coin")}, {"amount", 5}, {"rate", 1.5}});
    ModNative::ReportEvent("Item_Use", {});
    const auto reports = host->CallsOf("reportEvent");
    ASSERT_EQ(reports.size(), 2u);
    const auto entries = DesktopHost::MapEntries(Engine::JavaObject(reports[0].args[1]));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].second->ClassName(), "java.lang.String");
    EXPECT_EQ(entries[1].second->ClassName(), "java.lang.Integer");
    EXPECT_EQ(JavaInt(DesktopHost::Unbox(entries[1].second)), 5);
    EXPECT_EQ(entries[2].second->ClassName(), "java.lang.Double");
    EXPECT_TRUE(DesktopHost::MapEntries(Engine::JavaObject(reports[1].args[1])).empty());
    EXPECT_THROW(ModNative::ReportEvent("Item_Buy", {{"who", std::vector<int>{}}}), std::invalid_argument);
}

}  // namespace
}  // namespace BridgeTests
