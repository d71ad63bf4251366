// The server actions end to end: the real queue, the local game server, the hooks they report to.
#include "LinkFixture.h"

#include "engine/platform/Application.h"

using namespace GameClient;
using namespace LinkTest;
using Vantor::Data::Json::JArray;
using Vantor::Data::Json::JObject;
using Vantor::Data::Json::JRef;

namespace {

using Actions = LinkFixture;

// The fixture's link has already had its first frame, without any client, so the log switch starts
// out off. Only a link created after the configuration is filled in shows what the configuration
// does.
TEST_F(Actions, StartSetsTheAddressAndTheLogSwitchFromTheConfiguration) {
    EXPECT_FALSE(web->isShowLog);
    ModConfig* config = MakeClient()->Config();
    config->Log = true;
    config->ManagerURL = "http://game.example:8080";
    // A second object carries a fresh queue and link. The frame run below lets them take over the
    // configuration, and the address becomes ManagerURL followed by the API path.
    Engine::GameObject* other = Engine::GameObject::Create("Net2");
    auto* queue = other->AddComponent<WebManager>();
    other->AddComponent<Interface>();
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(queue->isShowLog);
    EXPECT_EQ(Interface::FullApiUrl, "http://game.example:8080/index.php/Api/Index/index");
    EXPECT_FALSE(queue->isEncrypt);  // the queue's own switch: the saved texts' PackEncrypt is not the pack's
}

TEST_F(Actions, SavedModuleDataComeBackWithTheNextLogin) {
    std::optional<bool> saved;
    Interface::SystemSaveData("1001", "User", R"({"Chapter":2})", [&](bool ok) { saved = ok; });
    RunUntil([&] { return saved.has_value(); });
    EXPECT_TRUE(*saved);

    std::optional<bool> loggedIn;
    JRef<JObject> info;
    Interface::SystemLogin("1001", [&](bool ok, JRef<JObject> result) {
        loggedIn = ok;
        info = result;
    });
    RunUntil([&] { return loggedIn.has_value(); });
    ASSERT_TRUE(*loggedIn);
    ASSERT_TRUE(info);
    // The module's data travel as a text under the module name used for saving, so the inner JSON
    // is compared as a string and not as a parsed object.
    EXPECT_EQ((*info)["User"]->AsString(), R"({"Chapter":2})");
    // The save was answered before the login was queued, so the last batch holds the login and its
    // action is at index 0.
    const auto last = server.Batches().back();
    EXPECT_EQ(last.actions[0].P, R"(["1001","2000"])");  // uid and the language id, as texts
}

TEST_F(Actions, FailuresReportFalseOnce) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Each row breaks a different stage. The first sends a usable result with code 1, so the code
    // alone has to fail it; the second has code 0 but an array where an object is needed.
    const Case cases[] = {
        {"non-zero code", [&] { server.SetActionReply("System", "Login", 1, R"({"User":"{}"})"); }},
        {"result is no object", [&] { server.SetActionReply("System", "Login", 0, "[]"); }},
        {"no reply element", [&] { server.SetReplyMode(VantorTools::GameServerReply::Short); }},
        {"offline", [&] { api->FakeNoConnection = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What a case arranges stays in force on the server and the link, so replies, mode and
        // connection are put back before the next one.
        server.ClearActionReplies();
        server.SetReplyMode(VantorTools::GameServerReply::Normal);
        api->FakeNoConnection = false;
        c.arrange();
        int calls = 0;
        // Both locals start as the opposite of what is expected, so a callback that passed a
        // success or an object would show.
        bool ok = true;
        JRef<JObject> info = JObject::New();
        Interface::SystemLogin("1001", [&](bool success, JRef<JObject> result) {
            ++calls;
            ok = success;
            info = result;
        });
        RunUntil([&] { return calls > 0; });
        // Two more frames give a second, unwanted report the chance to arrive before the count is
        // checked.
        RunFrames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(info);
    }
}

TEST_F(Actions, OfflineOperationsQueueNothingAndReportAtOnce) {
    api->FakeNoConnection = true;
    int reports = 0;
    // A failure adds 1 and a success 100, so the sum of 2 can only come from two failures. It is
    // read without running a frame, which proves both reports are made inside the calls.
    Interface::SystemSaveData("1001", "User", "{}", [&](bool ok) { reports += ok ? 100 : 1; });
    Interface::GetServerTime([&](bool ok) { reports += ok ? 100 : 1; });
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(WebManager::waitList.empty());

    // With the fake switched off, the engine's reachability alone decides. Mobile data count as
    // connected, and the old value is put back at the end.
    api->FakeNoConnection = false;
    const auto before = Engine::Application::internetReachability();
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(Interface::isNetworkConnected());
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Interface::isNetworkConnected());
    Engine::Application::SetInternetReachability(before);
}

TEST_F(Actions, ServerInfoAppliesSwitchesAndClock) {
    Client* client = MakeClient();
    // The third element holds twelve entries: 250 at index 6 is FirstCost and the text at index 11
    // the tip. The six entries equal to 1 match the six switches expected on, and the entries 2
    // and 0 the four expected off. The last element is the server's clock.
    server.SetServerInfo(
        R"([[{"ID":1}],[{"Point":2},{"Point":3}],[1,2,1,0,1,1,250,1,0,1,2,"hello"],1700000000123])");
    std::optional<bool> ok;
    Interface::GetServerInfo(7, 42, 999998, 999999, 0, [&](bool r) { ok = r; });
    RunUntil([&] { return ok.has_value(); });
    EXPECT_TRUE(*ok);
    // The five arguments keep their order, and the call appends the language id, 2000, as a number
    // here and not as a text.
    EXPECT_EQ(server.Batches().back().actions[0].P, "[7,42,999998,999999,0,2000]");
    const ServerSwitches& s = client->Config()->Switches;
    // Only 1 turns a switch on.
    EXPECT_TRUE(s.ShowSignIn);
    EXPECT_FALSE(s.ShowRedeemCode);
    EXPECT_TRUE(s.ShowSpree);
    EXPECT_FALSE(s.AutoBuy);
    EXPECT_TRUE(s.BuySecdConfirm && s.ShowFirstSpree && s.CanBuyInGame && s.ShowService);
    EXPECT_FALSE(s.ShowPhone || s.ShowMoreGame);
    EXPECT_EQ(s.FirstCost, 250);
    EXPECT_EQ(s.ShowTip, "hello");
    EXPECT_NEAR(static_cast<double>(client->System()->TimeOnServer()), 1700000000123.0, 1.0);
}

TEST_F(Actions, ACutShortServerInfoKeepsWhatCameBeforeAndReportsFalse) {
    struct Case {
        const char* result;
        bool switchesApplied;
        const char* tip;
    };
    // The first row ends before the switch list, so nothing is applied. The second has the number
    // 5 at index 11, where the tip belongs; the third stops at index 10.
    const Case cases[] = {
        {R"([[{"ID":1}],[]])", false, ""},
        {R"([[],[],[0,0,0,0,0,0,0,0,0,0,0,5],0])", true, ""},  // a tip that is no text is empty
        {R"([[],[],[0,0,0,0,0,0,0,0,0,0,0],0])", true, ""},    // as is a missing one
    };
    ModConfig* config = MakeClient()->Config();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Every round starts with sign-in on and the tip unset, so switches applied by the row
        // before cannot pass for this row's result.
        config->Switches = ServerSwitches{.ShowSignIn = true};
        server.SetServerInfo(c.result);
        std::optional<bool> ok;
        Interface::GetServerInfo(0, 0, 0, 0, 0, [&](bool r) { ok = r; });
        RunUntil([&] { return ok.has_value(); });
        EXPECT_EQ(*ok, c.switchesApplied);
        // Switches applied: all off here; not applied: the start values (sign-in on, no tip).
        EXPECT_EQ(config->Switches.ShowSignIn, !c.switchesApplied);
        // An unset tip means the switches were never applied, while an empty one means they were
        // applied without a usable text.
        EXPECT_EQ(config->Switches.ShowTip.has_value(), c.switchesApplied);
        if (c.switchesApplied) EXPECT_EQ(config->Switches.ShowTip, c.tip);
    }
}

TEST_F(Actions, ServerTimeAndGiftPackPlaces) {
    Client* client = MakeClient();
    server.SetServerTime(1234567890);
    std::optional<bool> time, place;
    Interface::GetServerTime([&](bool r) { time = r; });
    // No frame runs between the two calls, so both wait in the queue together and leave in call
    // order, which puts GetPlace at index 1.
    Interface::GetPlace(1, 2, 3, 4, 5, [&](bool r) { place = r; });
    RunUntil([&] { return time && place; });
    EXPECT_TRUE(*time && *place);
    EXPECT_NEAR(static_cast<double>(client->System()->TimeOnServer()), 1234567890.0, 1.0);
    EXPECT_EQ(server.BatchCount(), 1u);  // both in one batch
    EXPECT_EQ(server.Batches()[0].actions[1].P, "[1,2,3,4,5]");

    server.SetActionReply("Spree", "GetPlace", 3, "[]");
    // The earlier answer has to be cleared, or RunUntil would return at once with the old success.
    place.reset();
    Interface::GetPlace(1, 2, 3, 4, 5, [&](bool r) { place = r; });
    RunUntil([&] { return place.has_value(); });
    EXPECT_FALSE(*place);
}

}  // namespace
