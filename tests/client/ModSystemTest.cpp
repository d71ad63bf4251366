/*
 * Checks the typed lookups in the misc table, the server clock and the day change event. The day
 * tests replace the date source by `nowMs`, while frames are run separately, so a test can move
 * the date without running frames and the other way round.
 */
#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "client/DataDef.h"

using namespace GameClient;
using ClientTests::ClientFixture;

namespace {

constexpr int64_t kDayMs = 86'400'000;
constexpr int64_t kJan1 = 1'767'225'600'000;  // 2026-01-01 00:00:00 UTC

class DayChangeTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        Engine::Time::SetNowSource([this] { return Engine::LocalDateTime::FromUnix(nowMs, 0); });
    }
    void TearDown() override {
        // The installed source reads `nowMs` through this fixture, so it has to go before the
        // fixture does.
        Engine::Time::SetNowSource(nullptr);
        ClientFixture::TearDown();
    }
    void CountOverDays() {
        Client::EventMgr()->AddSysListener(EventEnum::System_OverDay,
                                           EventListener([this](EventEnum, const EventArgs&) { ++overDays; }));
    }
    int64_t nowMs = kJan1 + kDayMs - 1000;  // a second before midnight
    int overDays = 0;
};

}  // namespace

TEST(ModSystemMisc, TypedLookupsLogOnlyForNumbersThatDoNotParse) {
    Engine::Debug::SetConsoleEnabled(false);
    ModSystem s;
    s.miscDict = {{"Version", "12"}, {"Speed.Weight", "2.5"}, {"Bad", "2,5x"}, {"Service.Info", "call us"}};
    Engine::LogCapture log;
    EXPECT_EQ(s.GetMiscValue("Nope"), "");
    EXPECT_EQ(s.GetMiscValue<std::string>("Nope"), "");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(s.GetMiscValue<int>("Version"), 12);
    EXPECT_FLOAT_EQ(s.GetMiscValue<float>("Speed.Weight"), 2.5f);
    EXPECT_EQ(s.ServiceInfo(), "call us");
    EXPECT_EQ(s.GetMiscValue<int>("Nope"), 0);
    EXPECT_TRUE(log.Contains("MiscValue : Nopenot found!", Engine::LogLevel::Error));
    EXPECT_EQ(s.GetMiscValue<int>("Speed.Weight"), 0);
    EXPECT_FLOAT_EQ(s.GetMiscValue<float>("Bad"), 0.0f);
    // One error each for the absent number, for "2.5" read as an int and for "2,5x" read as a
    // float; all three yield zero. The absent strings above logged nothing.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u);
}

TEST_F(ClientFixture, MiscTableIsReadFromTheGameData) {
    Build();
    ASSERT_FALSE(StartUp());
    EXPECT_GT(Client::System()->GetMiscValue<int>("Version"), 0);
    EXPECT_EQ(DataDef::DefaultBike(), Client::System()->GetMiscValue<int>("User.InitBike"));
    client->Reset();
    EXPECT_TRUE(Client::System()->miscDict.empty());
    EXPECT_FALSE(client->Inited);
}

TEST_F(ClientFixture, ServerClockRunsOnUnscaledTime) {
    Build();
    ModSystem* s = Client::System();
    Engine::Runtime::RunFrames(60);
    EXPECT_EQ(s->TimeOnServer(), 1);  // counts from creation until a reply sets it
    s->UpdateServerTime(1000);
    // With the scale at zero the clock still moves: 90 frames are 1.5 s, and 1000 becomes 1001
    // because whole seconds are reported.
    Engine::Time::SetTimeScale(0.0f);
    Engine::Runtime::RunFrames(90);
    EXPECT_EQ(s->TimeOnServer(), 1001);
    // 1001 s are 16 minutes and 41 seconds; the hour reads 08 because the date is given eight
    // hours ahead of UTC.
    EXPECT_EQ(s->DateOnServer().ToString(), "1970-01-01 08:16:41");
}

TEST_F(DayChangeTest, DayChangeIsSentWithinTwoSecondsAndWaitsWhilePaused) {
    Build();
    CountOverDays();
    ASSERT_FALSE(StartUp());
    nowMs += 2000;  // past midnight
    // At 60 frames a second this is just over the two seconds allowed for noticing the new date.
    Engine::Runtime::RunFrames(125);
    EXPECT_EQ(overDays, 1);

    Engine::Time::SetTimeScale(0.0f);
    nowMs -= 3 * kDayMs;  // the clock set back: any other date counts
    Engine::Runtime::RunFrames(600);
    EXPECT_EQ(overDays, 1);
    Engine::Time::SetTimeScale(1.0f);
    Engine::Runtime::RunFrames(125);
    EXPECT_EQ(overDays, 2);
}

TEST_F(DayChangeTest, AnotherStartUpKeepsOneDayCheck) {
    Build();
    CountOverDays();
    ASSERT_FALSE(StartUp());
    client->Reset();
    ASSERT_FALSE(StartUp());
    EXPECT_TRUE(Client::System()->IsCheckingDay());
    nowMs += 2000;
    Engine::Runtime::RunFrames(125);
    // Two checks running side by side would count 2. The system listener was added before the
    // reset and still hears the event.
    EXPECT_EQ(overDays, 1);
}
