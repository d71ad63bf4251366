/*
 * Checks the helpers that run a callback later: after a delay, at the end of a frame, when a
 * condition holds, or to hide and show objects. Each test starts a helper on a host component and
 * then steps the runtime frame by frame, so waits are counted in frames rather than measured. The
 * callbacks write to locals of the test through references, which must stay alive as long as a
 * call is pending.
 */
#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/scene/Delay.h"
#include "foundation/scene/UtilityExtension.h"

using Engine::GameObject;
using Engine::Runtime;

namespace DelayTests {
class Host : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(Host, Engine::MonoBehaviour, "Tests.DelayHost")
};
}  // namespace DelayTests

namespace {

class DelayTest : public VantorTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<DelayTests::Host>();
    }
    // Frames run until `fired` (at most `limit`); the number run.
    static int FramesUntil(const bool& fired, int limit) {
        int n = 0;
        // The flag is held by reference, so a callback that runs inside RunFrame ends the loop.
        while (!fired && n < limit) {
            Runtime::RunFrame();
            ++n;
        }
        return n;
    }
    DelayTests::Host* host = nullptr;
};

TEST_F(DelayTest, DelayInvokeWaitsAtLeastAFrameAndCountsTheRightClock) {
    // Half a second is 30 frames at 1/60 s. On the scaled clock a time scale of 2 halves that to
    // 15 and a scale of 0 never gets there, while the unscaled clock ignores the scale.
    struct Case {
        float delay;
        bool scaled;
        float timeScale;
        int frames;  // frames until it fires at 1/60 s each; 0 = not within two seconds
    } cases[] = {
        {0.0f, false, 1.0f, 1}, {0.0f, true, 1.0f, 1},   {0.5f, false, 1.0f, 30},
        {0.5f, false, 0.0f, 30}, {0.5f, true, 0.0f, 0},  {0.5f, true, 2.0f, 15},
    };
    for (const Case& c : cases) {
        Engine::Time::SetTimeScale(c.timeScale);
        bool fired = false;
        Delay::DelayInvoke(host, [&fired] { fired = true; }, c.delay, c.scaled);
        EXPECT_FALSE(fired) << "fired in the calling frame, delay " << c.delay;
        const int n = FramesUntil(fired, 120);
        if (c.frames == 0)
            EXPECT_FALSE(fired) << "delay " << c.delay << " scaled " << c.scaled;
        else
            EXPECT_NEAR(n, c.frames, 1) << "delay " << c.delay << " scaled " << c.scaled << " scale " << c.timeScale;
        // Drops the call that never fired before the flag it refers to goes out of scope.
        host->StopAllRoutines();
    }
}

TEST_F(DelayTest, StoppingTheHostDropsThePendingCall) {
    bool fired = false;
    Delay::DelayInvoke(host, [&fired] { fired = true; }, 0.1f);
    host->SetEnabled(false);
    // The delay is about 6 frames, so 30 leave ample room for a call that wrongly survived.
    FramesUntil(fired, 30);
    EXPECT_FALSE(fired);

    host->SetEnabled(true);
    Delay::DelayInvoke(host, [&fired] { fired = true; }, 0.1f);
    Engine::Destroy(host->gameObject());
    FramesUntil(fired, 30);
    EXPECT_FALSE(fired);
}

TEST_F(DelayTest, EndOfFrameCallRunsAfterTheFramesSteps) {
    int calls = 0;
    Delay::DelayEndOfFrame(host, [&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    Runtime::RunFrame();
    EXPECT_EQ(calls, 1);
    Runtime::RunFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayTest, ExecuteWhenTestsInTheCallingFrameThenOncePerFrame) {
    int calls = 0;
    UtilityExtension::ExecuteWhen(host, [&calls] { ++calls; }, [] { return true; });
    EXPECT_EQ(calls, 1);  // before ExecuteWhen returned
    // A null condition counts as already true.
    UtilityExtension::ExecuteWhen(host, [&calls] { ++calls; }, nullptr);
    EXPECT_EQ(calls, 2);

    int tests = 0;
    bool open = false;
    auto handle = UtilityExtension::ExecuteWhen(
        host, [&calls] { ++calls; }, [&] { ++tests; return open; });
    EXPECT_EQ(tests, 1);
    Runtime::RunFrame();
    EXPECT_EQ(tests, 2);
    open = true;
    Runtime::RunFrame();
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(handle.IsRunning());
    Runtime::RunFrames(3);
    EXPECT_EQ(calls, 3);  // once only
    EXPECT_EQ(tests, 3);
}

TEST_F(DelayTest, DelayActiveHidesAfterAFrameAndShowsAfterItsTime) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* owner = GameObject::Create("owner");
    // Kept inactive until the fields are set, so activation starts the component with its objects
    // and time in place.
    owner->SetActive(false);
    auto* delay = owner->AddComponent<DelayActive>();
    delay->Objects = {a, b};
    delay->time = 0.25f;
    delay->useTimeScale = true;
    owner->SetActive(true);

    EXPECT_TRUE(a->activeSelf());
    Runtime::RunFrame();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // A quarter second is 15 frames, counted from the hiding in frame 1: still hidden after frame
    // 15, visible again by frame 17.
    Runtime::RunFrames(14);
    EXPECT_FALSE(a->activeSelf());
    Runtime::RunFrames(2);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

}  // namespace
