/*
 * Checks when coroutine routines resume, what they can wait for and what ends them. Host notes the
 * frame phases in the shared trace, while the small routines below report through that trace or
 * through counters passed by pointer. StartRoutine runs a routine up to its first real wait, and
 * after that the frames run by the test move it on. The counters live in the test, so they must
 * outlast the routines that write to them.
 */
#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"

#include <stdexcept>

using namespace Engine;

namespace {

using Lines = std::vector<std::string>;

// Marks the frame phases around the routines it hosts.
class Host : public MonoBehaviour {
public:
    void Update() override { EngineTest::Note("Update"); }
    void LateUpdate() override { EngineTest::Note("LateUpdate"); }
    void FixedUpdate() override { EngineTest::Note("FixedUpdate"); }
    void OnGUI() override { EngineTest::Note("OnGUI"); }
};

// Each note marks the segment after one kind of wait, so its place among the host's notes shows
// the phase in which that wait ends.
Routine Steps() {
    EngineTest::Note("r0");
    co_await NextFrame{};
    EngineTest::Note("r1");
    co_await WaitForEndOfFrame{};
    EngineTest::Note("r2");
    co_await WaitForFixedUpdate{};
    EngineTest::Note("r3");
}

Routine Timed(bool realTime, float seconds, int* done) {
    if (realTime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    ++*done;
}

// Progress shows the last segment reached: 1 at once, 2 after one frame, 3 after two.
Routine Inner(int* progress) {
    *progress = 1;
    co_await NextFrame{};
    *progress = 2;
    co_await NextFrame{};
    *progress = 3;
}

Routine Outer(int* progress, int* after) {
    co_await Inner(progress);
    *after = *progress;
}

// Each level waits for the next one down, and just the last adds to leaves: Deep(2) awaits
// Deep(1), which awaits Deep(0), and the count rises by 1. No level waits for a frame.
Routine Deep(int n, int* leaves) {
    if (n == 0) {
        ++*leaves;
        co_return;
    }
    co_await Deep(n - 1, leaves);
}

// Never ends by itself. Ticks is still 0 after the start and then grows by one with each frame in
// which the routine resumes.
Routine Forever(int* ticks) {
    for (;;) {
        co_await NextFrame{};
        ++*ticks;
    }
}

// The wait comes first so that the exception leaves from the frame loop and not from StartRoutine.
Routine ThrowLater() {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

class DoneLater : public AsyncOperation {
public:
    bool done = false;
    bool isDone() const override { return done; }
    float progress() const override { return done ? 1.0f : 0.5f; }
};

Routine AwaitOp(std::shared_ptr<AsyncOperation> op, int* done) {
    co_await op;
    ++*done;
}

// The flag is taken by pointer, so the condition sees changes the test makes while the routine is
// waiting.
Routine Until(const bool* flag, int* done) {
    co_await WaitUntil([flag] { return *flag; });
    ++*done;
}

}  // namespace

TEST_F(EngineTest, RoutineStepsResumeInTheirFramePhases) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    // Uses up the first frame, which owes no fixed step. At 2/60 s and 3/60 s one step falls due
    // in each of the two frames that follow.
    Runtime::RunFrame();
    Trace().clear();
    h->StartRoutine(Steps());
    EXPECT_EQ(Trace(), (Lines{"r0"})) << "the first segment runs inside StartRoutine";
    Trace().clear();
    Runtime::RunFrames(2);
    // Frame 2 (fixed step due): r1 after Update, r2 after the GUI pass; frame 3: r3 after FixedUpdate.
    EXPECT_EQ(Trace(), (Lines{"FixedUpdate", "Update", "r1", "LateUpdate", "OnGUI", "r2", "FixedUpdate", "r3",
                              "Update", "LateUpdate", "OnGUI"}));
}

TEST_F(EngineTest, ScaledWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    int scaled = 0, real = 0, zero = 0;
    h->StartRoutine(Timed(false, 0.1f, &scaled));
    h->StartRoutine(Timed(true, 0.1f, &real));
    h->StartRoutine(Timed(false, 0.0f, &zero));
    EXPECT_EQ(zero, 0) << "a zero wait still waits for the next frame";
    Runtime::RunFrame();
    EXPECT_EQ(zero, 1);
    Time::SetTimeScale(0.0f);
    Runtime::RunFrames(30);  // half a second of real time
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0f);
    // The scaled wait kept the 1/60 s from before the freeze. Four more frames make 5/60, about
    // 0.083 s, and the fifth reaches 0.1 s.
    Runtime::RunFrames(4);
    EXPECT_EQ(scaled, 0) << "only 5/60 s of scaled time so far";
    Runtime::RunFrames(1);
    EXPECT_EQ(scaled, 1);
}

TEST_F(EngineTest, NestedRoutineSuspendsOuterAndStoppingOuterStopsInner) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    int progress = 0, after = -1;
    h->StartRoutine(Outer(&progress, &after));
    EXPECT_EQ(progress, 1);
    // The first frame sets progress to 2. The second sets it to 3, and the outer routine copies
    // that value in the same frame.
    Runtime::RunFrames(2);
    EXPECT_EQ(after, 3) << "the outer routine goes on right after the inner one ends";

    progress = 0, after = -1;
    RoutineHandle r = h->StartRoutine(Outer(&progress, &after));
    EXPECT_TRUE(r.IsRunning());
    // The inner routine is parked at its first wait here. Left alive, it would raise progress to 2
    // in the next frame.
    h->StopRoutine(r);
    EXPECT_FALSE(r.IsRunning());
    Runtime::RunFrames(3);
    EXPECT_EQ(progress, 1) << "the inner routine's pending step never ran";
    EXPECT_EQ(after, -1);

#if defined(__OPTIMIZE__)  // unoptimised builds do not turn symmetric transfer into a jump
    int leaves = 0;
    // The whole chain starts and ends inside this call, so the leaf is counted and no routine is
    // left without a frame being run.
    h->StartRoutine(Deep(100000, &leaves));  // deep chains stay off the stack
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(h->runningRoutineCount(), 0u);
#endif
}

// Runs one endless routine per way of losing the host and counts how often it still resumes
// afterwards.
TEST_F(EngineTest, RoutinesDieWithTheirHostsDisableOrDestroy) {
    struct Case {
        const char* what;
        void (*kill)(Host*);
        int ticks;  // a deferred destroy leaves the frame it was asked in to run
    };
    const Case cases[] = {
        {"disable", [](Host* h) { h->SetEnabled(false); }, 1},
        {"deactivate parent", [](Host* h) { h->transform()->parent()->gameObject()->SetActive(false); }, 1},
        {"destroy object", [](Host* h) { Destroy(h->gameObject()); }, 2},
        {"destroy object now", [](Host* h) { DestroyImmediate(h->gameObject()); }, 1},
        {"destroy component", [](Host* h) { DestroyImmediate(h); }, 1},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("P");
        GameObject* g = GameObject::Create("H");
        g->transform()->SetParent(parent->transform());
        auto* h = g->AddComponent<Host>();
        int ticks = 0;
        h->StartRoutine(Forever(&ticks));
        Runtime::RunFrame();
        EXPECT_EQ(ticks, 1) << c.what;
        c.kill(h);
        Runtime::RunFrames(3);
        // One tick came before the kill. Destroy lets the next frame run to its end, which adds a
        // second; the other ways stop the routine at once.
        EXPECT_EQ(ticks, c.ticks) << c.what;
        // The scheduler must hold nothing at all at this point, so a routine left over from an
        // earlier case would fail here as well.
        EXPECT_EQ(detail::RoutineScheduler::ActiveCount(), 0u) << c.what;
        DestroyImmediate(parent);
    }
}

// A routine that disables its own host finishes its segment and never resumes.
class SelfStopper : public MonoBehaviour {
public:
    int before = 0, after = 0;
    Routine Run() {
        co_await NextFrame{};
        ++before;
        // Stops the routine from inside its own running segment. The coroutine's state has to
        // survive until the next wait, because the line below still writes through it; a count of
        // 2 shows that it did.
        SetEnabled(false);
        ++before;
        co_await NextFrame{};
        ++after;
    }
};

TEST_F(EngineTest, RoutineThatDisablesItsHostNeverResumes) {
    auto* s = GameObject::Create("S")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    Runtime::RunFrames(3);
    EXPECT_EQ(s->before, 2);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(s->runningRoutineCount(), 0u);
}

TEST_F(EngineTest, RoutineExceptionIsLoggedWithHostNameAndEndsOnlyThatRoutine) {
    LogCapture log;
    auto* h = GameObject::Create("Owner")->AddComponent<Host>();
    int ticks = 0;
    h->StartRoutine(ThrowLater());
    h->StartRoutine(Forever(&ticks));
    Runtime::RunFrames(3);
    EXPECT_TRUE(log.Contains("'Owner'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("routine broke"));
    // Three ticks in three frames include the frame in which the other routine threw, although
    // that one was started first.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(h->runningRoutineCount(), 1u);
}

TEST_F(EngineTest, ConditionOperationAndRoutineWaits) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    bool flag = true;
    int done = 0;
    h->StartRoutine(Until(&flag, &done));
    EXPECT_EQ(done, 1) << "a condition that already holds does not wait";
    // The second routine starts with the flag down and so has to wait. It is checked again in the
    // frames that follow, not at the moment the flag changes.
    flag = false;
    h->StartRoutine(Until(&flag, &done));
    Runtime::RunFrames(2);
    EXPECT_EQ(done, 1);
    flag = true;
    Runtime::RunFrame();
    EXPECT_EQ(done, 2);

    // The test keeps its own share of the operation, so it can finish it by hand while the routine
    // holds another.
    auto op = std::make_shared<DoneLater>();
    h->StartRoutine(AwaitOp(op, &done));
    Runtime::RunFrames(2);
    EXPECT_EQ(done, 2);
    op->done = true;
    Runtime::RunFrame();
    EXPECT_EQ(done, 3);

    int ticks = 0;
    RoutineHandle forever = h->StartRoutine(Forever(&ticks));
    struct Waiter {
        // The handle is taken by value, so it lives in the coroutine's own state for as long as
        // the wait lasts.
        static Routine Run(RoutineHandle other, int* done) {
            co_await other;
            ++*done;
        }
    };
    h->StartRoutine(Waiter::Run(forever, &done));
    Runtime::RunFrames(2);
    EXPECT_EQ(done, 3);
    // Forever cannot finish by itself, so stopping it must release the waiter too: done goes from
    // 3 to 4 in the next frame.
    h->StopRoutine(forever);
    Runtime::RunFrame();
    EXPECT_EQ(done, 4);
}

TEST_F(EngineTest, StartRoutineOnInactiveHostIsRefused) {
    LogCapture log;
    GameObject* g = GameObject::Create("Off");
    auto* h = g->AddComponent<Host>();
    g->SetActive(false);
    int ticks = 0;
    // A refused start does not throw. The caller gets a handle that is not running, and the log
    // names the host's object.
    EXPECT_FALSE(h->StartRoutine(Forever(&ticks)).IsRunning());
    EXPECT_TRUE(log.Contains("'Off'", LogLevel::Error));
}
