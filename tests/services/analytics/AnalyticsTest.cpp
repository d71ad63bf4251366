// The analytics module on the started client: which events of the bus reach the host's
// "reportEvent", and with what; what is reported before the start and on a mapping error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../client/records/RecordsFixture.h"
#include "client/records/ModItem.h"
#include "engine/android/DesktopHost.h"
#include "engine/core/Log.h"
#include "services/analytics/ModAnalytics.h"
#include "services/native/ModNative.h"

namespace {

using namespace GameClient;
using Engine::DesktopHost;

class AnalyticsTest : public RecordTests::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(host);
        BuildRecords([](Engine::GameObject* go) { go->AddComponent<ModAnalytics>(); });
        ModAnalytics::Current()->OnValid.Add([this] { ++valid; });
    }
    void TearDown() override {
        RecordsFixture::TearDown();
        ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(nullptr);
    }
    void Start() {
        Engine::PlayerPrefs::SetString("SDKLoginUid", "u1");
        ASSERT_FALSE(StartUp());
        host->ClearCalls();
    }
    static void Send(EventEnum e, const EventArgs& args) { Client::EventMgr()->SendEvent(e, args); }

    // The reports the host got: event id and the map's entries as "key=value".
    std::vector<std::pair<std::string, std::vector<std::string>>> Reports() const {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (const auto& call : host->CallsOf("reportEvent")) {
            std::vector<std::string> entries;
            for (const auto& [k, v] : DesktopHost::MapEntries(Engine::JavaObject(call.args[1])))
                entries.push_back(Engine::JavaString(DesktopHost::Unbox(k)) + "=" +
                                  Engine::JavaString(DesktopHost::Unbox(v)));
            out.emplace_back(Engine::JavaString(call.args[0]), entries);
        }
        return out;
    }

    std::shared_ptr<DesktopHost> host = std::make_shared<DesktopHost>();
    int valid = 0;
};

using Reported = std::vector<std::pair<std::string, std::vector<std::string>>>;

TEST_F(AnalyticsTest, TheItemEventsReachTheHostWithTheItemsLabel) {
    Start();
    Send(EventEnum::Item_Buy, {1001, 3});
    // A gain through the item record: the diamonds report themselves.
    Client::Item()->Diamond()->ChangeAmount(5);
    EXPECT_EQ(Reports(), (Reported{{"Item_Buy", {"ItemID=1001 : Coin"}}, {"Item_Gain", {"ItemID=1000 : Diamond"}}}));
}

TEST_F(AnalyticsTest, NothingIsReportedBeforeTheStartForUnknownItemsOrWithoutANumber) {
    Engine::LogCapture log;
    // Before the client's start, the module listening already; the start-up grants a new player's
    // coins and diamonds, which is no report either.
    Engine::Runtime::RunFrame();
    Send(EventEnum::Item_Buy, {1001, 3});
    Send(EventEnum::Game_End, {GameMode::Racing, 101, false, false, 3001, 4001, 1, 60, 0, true, MatchMode::Normal});
    Engine::PlayerPrefs::SetString("SDKLoginUid", "u1");
    ASSERT_FALSE(StartUp());
    EXPECT_GT(Client::Item()->Diamond()->Amount(), 0);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(valid, 0);
    Send(EventEnum::Item_Gain, {999999, 1});                      // not in the item table
    Send(EventEnum::Bike_Unlock, {4001});                         // no number: the facade keeps it
    Send(EventEnum::Player_ChangeNickName, {std::string("Ace")});
    ModAnalytics::Current()->SetEnabled(false);
    Send(EventEnum::Item_Buy, {1001, 3});                         // a disabled module listens to nothing
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(AnalyticsTest, AFinishedRaceIsMarkedValid) {
    Start();
    Send(EventEnum::Game_End, {GameMode::Racing, 101, false, false, 3001, 4001, 1, 60, 0, true, MatchMode::Challenge});
    EXPECT_EQ(valid, 1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AnalyticsTest, AMappingErrorIsLoggedAndTheOtherListenersStillRun) {
    Start();
    int others = 0;
    Client::EventMgr()->AddListener(EventEnum::Bike_Unlock, EventListener([&](EventEnum, const EventArgs&) { ++others; }));
    Engine::LogCapture log;
    Send(EventEnum::Bike_Unlock, {424242});
    EXPECT_TRUE(log.Contains("[Analytics] Error! Event=Bike_Unlock, param=424242", Engine::LogLevel::Error));
    Send(EventEnum::Hero_Upgrade, {});
    EXPECT_TRUE(log.Contains("[Analytics] Error! Event=Hero_Upgrade, param=null", Engine::LogLevel::Error));
    EXPECT_EQ(others, 1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AnalyticsTest, ParamPairsAlternatingKeysAndValues) {
    Engine::LogCapture log;
    EXPECT_EQ(ModAnalytics::Param({std::string("a"), 1, std::string("b")}), (AnalyticsParameters{{"a", "1"}}));
    EXPECT_TRUE(log.Contains("Param should be pair!", Engine::LogLevel::Error));
    log.Clear();
    EXPECT_EQ(ModAnalytics::Param({std::string("a"), true, std::string("b"), 2.5}),
              (AnalyticsParameters{{"a", "True"}, {"b", "2.5"}}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
