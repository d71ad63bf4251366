// Local notifications on a fake clock two hours east of UTC: the due moments, the daily messages
// posted on the way to the background and cleared on the way back, and nothing before the start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../client/ClientFixture.h"
#include "engine/android/DesktopHost.h"
#include "engine/core/Log.h"
#include "services/native/ModNative.h"
#include "services/notify/ModNotification.h"

namespace {

using namespace GameClient;
using Engine::DesktopHost;

// 2026-03-10 10:30:15 local, UTC+2.
constexpr std::int64_t kNowUtcMs = 1773138615000 - 2 * 3600'000;
constexpr int kOffsetMinutes = 120;
// Milliseconds of 2026-03-10 at the given local time.
constexpr std::int64_t LocalToday(int h, int m, int s) {
    // Midnight of the day plus the time of day, less the offset, gives UTC milliseconds: 09:00:00
    // is 1773100800000 + 32400000 - 7200000 = 1773126000000. The arguments are not checked, and
    // the LL factors keep the products in 64 bits.
    return 1773100800000 + ((h * 60 + m) * 60 + s) * 1000LL - kOffsetMinutes * 60'000LL;
}

class NotificationTest : public ClientTests::ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        Engine::Time::SetNowSource([] { return Engine::LocalDateTime::FromUnix(kNowUtcMs, kOffsetMinutes); });
        ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(host);
        // Beside the client, which survives its start's scene change as the module's object does.
        Engine::GameObject* go = Engine::GameObject::Create("Notifications");
        Engine::DontDestroyOnLoad(go);
        notifications = go->AddComponent<ModNotification>();
    }
    // The base fixture takes the client down first, while the fake clock and this host are still
    // there; only then are both taken away, so that neither outlives the test.
    void TearDown() override {
        ClientFixture::TearDown();
        Engine::Time::SetNowSource(nullptr);
        ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(nullptr);
    }
    // The host calls of this module, "clean" or "title@millis" (with "*" when repeating daily).
    std::vector<std::string> Posted() const {
        std::vector<std::string> out;
        // Host calls of other kinds are skipped, and the two kept kinds stay in the order they
        // were made, which lets a test check that the daily messages go out before they are
        // cleared.
        for (const auto& c : host->Calls()) {
            if (c.function == "cleanNotification") out.push_back("clean");
            if (c.function == "localNotification")
                out.push_back(Engine::JavaString(c.args[0]) + "@" + std::to_string(Engine::JavaLong(c.args[2])) +
                              (Engine::JavaBool(c.args[3]) ? "*" : ""));
        }
        return out;
    }
    // Sets the hour alone, so the message is due on the full hour. Each call makes a new object,
    // which matters where the list tells messages apart by object.
    static std::shared_ptr<NotificationInfo> Message(const std::string& title, int hour) {
        auto m = std::make_shared<NotificationInfo>();
        m->Title = title;
        m->Time.Hour = hour;
        return m;
    }

    std::shared_ptr<DesktopHost> host = std::make_shared<DesktopHost>();
    ModNotification* notifications = nullptr;
};

TEST_F(NotificationTest, DueMomentsAreTodaysLocalTimeOrSecondsFromNow) {
    struct Case {
        NotificationTime time;
        std::int64_t millis;
        int hour, minute, second;  // the record afterwards
    };
    const Case cases[] = {
        {{9, -1, -1, 0}, LocalToday(9, 0, 0), 9, 0, 0},      // only the hour: 09:00:00, already past, not tomorrow
        {{-1, -1, -1, 0}, LocalToday(10, 0, 0), 10, 0, 0},   // nothing: the start of the current hour
        {{23, 59, 59, 0}, LocalToday(23, 59, 59), 23, 59, 59},
        {{3, 4, 5, 60}, kNowUtcMs + 60'000, 3, 4, 5},       // seconds from now win over the time of day
        {{-1, -1, -1, -30}, kNowUtcMs - 30'000, -1, -1, -1},
    };
    for (const Case& c : cases) {
        // The conversion writes the parts it filled in back into the record, so it runs on a copy
        // and the table keeps the input. {9, -1, -1} comes back as 9, 0, 0, while a record with
        // seconds from now comes back unchanged.
        NotificationTime t = c.time;
        EXPECT_EQ(t.ToTimeMillis(), c.millis) << c.time.Hour << ":" << c.time.Minute;
        EXPECT_EQ(std::vector<int>({t.Hour, t.Minute, t.Second}), std::vector<int>({c.hour, c.minute, c.second}));
    }
}

TEST_F(NotificationTest, ATimeOfDayOutOfRangeIsRefusedWithAnErrorAndTheOthersArePosted) {
    // Each row has one wrong part: 24, 60 and 60 are the first values past the upper ends, and -2
    // and -5 lie below -1, the one negative value that stands for an open part.
    const NotificationTime bad[] = {{24, 0, 0, 0}, {9, 60, 0, 0}, {9, 0, 60, 0}, {-2, 0, 0, 0}, {9, -5, 0, 0}};
    for (const NotificationTime& time : bad) {
        NotificationTime t = time;
        EXPECT_THROW(t.ToDateTime(), std::out_of_range) << time.Hour << ":" << time.Minute << ":" << time.Second;
    }
    Engine::LogCapture log;
    auto wrong = Message("wrong", 25);
    // The wrong message goes in first, so the post of the morning one shows that Register carries
    // on after a refusal.
    notifications->AddRepeat(wrong);
    notifications->AddRepeat(Message("morning", 8));
    EXPECT_NO_THROW(notifications->Register());
    EXPECT_EQ(Posted(), (std::vector<std::string>{"morning@" + std::to_string(LocalToday(8, 0, 0)) + "*"}));
    EXPECT_TRUE(log.Contains("\"wrong\" not posted", Engine::LogLevel::Error));
    notifications->Send(*wrong);
    EXPECT_EQ(Posted().size(), 1u);
}

TEST_F(NotificationTest, TheSameMessageIsListedOnce) {
    auto a = Message("a", 9);
    notifications->AddRepeat(a);
    notifications->AddRepeat(a);
    // Equal title and hour, but another object: it gets its own place, so the list compares
    // pointers and not contents.
    notifications->AddRepeat(Message("a", 9));
    EXPECT_EQ(notifications->RepeatDayMessage.size(), 2u);
}

TEST_F(NotificationTest, PausePostsTheDailyMessagesAndResumeClearsOnceTheClientHasStarted) {
    Build();
    notifications->AddRepeat(Message("late", 21));
    notifications->AddRepeat(Message("early", 7));
    Engine::Runtime::SetPaused(true);
    Engine::Runtime::SetPaused(false);
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(Posted().empty()) << "nothing before the client has started";

    ASSERT_FALSE(StartUp());
    Engine::Runtime::RunFrame();
    EXPECT_EQ(Posted(), (std::vector<std::string>{"clean"})) << "what an earlier run posted goes";
    host->ClearCalls();
    Engine::Runtime::SetPaused(true);
    Engine::Runtime::SetPaused(false);
    // Posted in the order they were added, not by hour; 07:00 is already past at 10:30 and still
    // gets today's moment. The last call comes from the resume.
    EXPECT_EQ(Posted(), (std::vector<std::string>{"late@" + std::to_string(LocalToday(21, 0, 0)) + "*",
                                                  "early@" + std::to_string(LocalToday(7, 0, 0)) + "*", "clean"}));
    host->ClearCalls();
    // With an empty list the pause posts nothing, but the resume clears all the same.
    notifications->RepeatDayMessage.clear();
    Engine::Runtime::SetPaused(true);
    Engine::Runtime::SetPaused(false);
    EXPECT_EQ(Posted(), (std::vector<std::string>{"clean"}));
}

}  // namespace
