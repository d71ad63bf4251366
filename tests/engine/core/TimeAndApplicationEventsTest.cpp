/*
 * Covers calendar conversion, replaceable time sources, application events, delayed destruction
 * and jobs posted from other threads. The tests drive the runtime by hand and read what behaviours
 * or jobs recorded between the calls, so expected times follow from the number of frames run and
 * not from how long the test takes.
 */
#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"

#include <stdexcept>
#include <thread>

using namespace Engine;

// The offset is in minutes and moves the instant before it is split: 480 turns 23:59:59 on 31
// December into 07:59:59 on 1 January, changing the year and the weekday too. Weekdays count from
// Sunday as 0.
TEST(LocalDateTime, BreaksAnInstantIntoLocalCalendarFields) {
    struct Case {
        int64_t ms;
        int offset;
        int y, mo, d, h, mi, s, milli, dow;
    };
    const Case cases[] = {
        {0, 0, 1970, 1, 1, 0, 0, 0, 0, 4},
        {0, 480, 1970, 1, 1, 8, 0, 0, 0, 4},                // the game's time-stamp base, UTC+8
        {-1, 0, 1969, 12, 31, 23, 59, 59, 999, 3},          // before the epoch
        {951782400000, 0, 2000, 2, 29, 0, 0, 0, 0, 2},      // leap day
        {1767225599000, 480, 2026, 1, 1, 7, 59, 59, 0, 4},  // 2025-12-31 23:59:59 UTC seen from UTC+8
        {1767225599000, -300, 2025, 12, 31, 18, 59, 59, 0, 3},
    };
    for (const Case& c : cases) {
        const LocalDateTime t = LocalDateTime::FromUnix(c.ms, c.offset);
        EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond,
                                    t.dayOfWeek}),
                  (std::vector<int>{c.y, c.mo, c.d, c.h, c.mi, c.s, c.milli, c.dow}))
            << c.ms << " at " << c.offset;
    }
}

TEST_F(EngineTest, InjectedNowAndClock) {
    Time::SetNowSource([] { return LocalDateTime::FromUnix(86400000, 60); });
    EXPECT_EQ(Time::Now().day, 2);
    EXPECT_EQ(Time::Now().hour, 1);
    Time::SetNowSource(nullptr);
    EXPECT_GT(Time::Now().year, 2000) << "back to the system's clock";

    // Three steps of 0.5 s make 1.5 s of real and unscaled time, but game time gains 1/3 s a frame
    // and ends at 1.
    Time::SetClock(std::make_unique<FixedStepClock>(0.5));
    Runtime::RunFrames(3);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 1.5);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-6f) << "each 0.5 s frame is cut to a third of a second";
    EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-6f);
}

TEST_F(EngineTest, PauseQuitAndDelayedDestroyReachBehaviours) {
    struct Listener : MonoBehaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    auto* off = GameObject::Create("Off")->AddComponent<Listener>();
    off->SetEnabled(false);
    Runtime::SetPaused(true);
    Runtime::SetPaused(true);  // no change, no call
    Runtime::SetPaused(false);
    Runtime::NotifyQuit();
    EXPECT_EQ(a->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(off->seen.empty()) << "only live behaviours hear application events";

    // The Ref does not keep the object alive and tests false once it is gone. Five frames reach
    // 0.083 s, short of the 0.1 s delay; the sixth reaches it.
    Ref<GameObject> g(a->gameObject());
    Destroy(g.get(), 0.1f);
    Runtime::RunFrames(5);  // 5/60 s
    EXPECT_TRUE(g);
    Runtime::RunFrames(1);
    EXPECT_FALSE(g);
}

TEST_F(EngineTest, JobsFromOtherThreadsRunOnTheLoopInOrder) {
    std::vector<int> order;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&order, t] {
            // Jobs append on the loop's thread, so the vector needs no lock. The number holds
            // thread and index: 3042 is job 42 of thread 3.
            for (int i = 0; i < 100; ++i) MainThread::Post([&order, t, i] { order.push_back(t * 1000 + i); });
        });
    for (auto& th : threads) th.join();
    MainThread::Post([] { throw std::runtime_error("job failed"); });
    // The outer job must run in the same frame as the one that throws before it; the job it posts
    // waits for the following frame.
    MainThread::Post([] { MainThread::Post([] { EngineTest::Note("next frame"); }); });
    LogCapture log;
    EXPECT_TRUE(order.empty()) << "nothing runs off the loop";
    Runtime::RunFrame();
    ASSERT_EQ(order.size(), 400u);
    for (int t = 0; t < 4; ++t) {  // each thread's jobs keep their posting order
        // Below 0, because thread 0's first value is 0.
        int last = -1;
        for (int v : order)
            if (v / 1000 == t) {
                EXPECT_GT(v, last);
                last = v;
            }
    }
    EXPECT_TRUE(log.Contains("job failed", LogLevel::Error));
    EXPECT_TRUE(Trace().empty());
    Runtime::RunFrame();
    EXPECT_EQ(Trace(), std::vector<std::string>{"next frame"});
}
