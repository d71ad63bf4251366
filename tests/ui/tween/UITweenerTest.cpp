// The tweener base on the fixed-step clock (1/60 s a frame): direction, styles, delay, the two
// clocks, finish callbacks and Begin.
#include "tests/ui/tween/TweenFixture.h"
#include "ui/tween/UITweener.h"

#include <stdexcept>

using GameUI::EaseType;
using GameUI::EventDelegate;
using GameUI::UITweener;
using Style = GameUI::UITweener::Style;
using Direction = GameUI::AnimationOrTween::Direction;

namespace TweenTests {

// Records what it is asked to write.
class TweenProbe : public UITweener {
    VANTOR_COMPONENT(TweenProbe, UITweener, "Tests.TweenProbe")
public:
    float last = -1;
    bool lastFinished = false;
    int samples = 0;
    using UITweener::Step;

protected:
    // Receives the value after clamping, easing and the curve, so `last` can differ from
    // tweenFactor(): a looping tweener played back below 0 still writes 0.
    void OnUpdate(float f, bool finished) override {
        last = f;
        lastFinished = finished;
        ++samples;
    }
};

}  // namespace TweenTests

using TweenTests::TweenProbe;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class UITweenerTest : public UITest {
protected:
    // A tweener that has had its first frame (start of life and one update), so that each later
    // frame is exactly one step.
    TweenProbe* Settled(float duration = 1000.0f) {
        TweenProbe* t = Engine::GameObject::Create("T")->AddComponent<TweenProbe>();
        // With the default 1000 s the settling frame moves the factor by at most about 0.00002, so
        // the tweener is still running near 0 when a test picks its own duration.
        t->duration = duration;
        Engine::Runtime::RunFrame();
        return t;
    }
};

}  // namespace

// The amount is 1 / duration, signed by the direction and taken from the current duration: 2 s
// reversed gives -0.5, then 4 s gives -0.25. Zero and negative durations both give 1000 in size,
// so a negative duration does not turn the direction.
TEST_F(UITweenerTest, AmountPerDeltaKeepsItsSignAcrossDurationChanges) {
    TweenProbe* t = Engine::GameObject::Create("T")->AddComponent<TweenProbe>();
    t->SetEnabled(false);
    t->duration = 2;
    EXPECT_FLOAT_EQ(t->amountPerDelta(), 0.5f);
    t->PlayReverse();
    EXPECT_FLOAT_EQ(t->amountPerDelta(), -0.5f);
    EXPECT_EQ(t->direction(), Direction::Reverse);
    t->duration = 4;
    EXPECT_FLOAT_EQ(t->amountPerDelta(), -0.25f);
    t->duration = 0;
    EXPECT_FLOAT_EQ(t->amountPerDelta(), -1000.0f);
    t->duration = -3;
    EXPECT_FLOAT_EQ(t->amountPerDelta(), -1000.0f);
    t->PlayForward();
    EXPECT_FLOAT_EQ(t->amountPerDelta(), 1000.0f);
    EXPECT_EQ(t->direction(), Direction::Forward);
}

TEST_F(UITweenerTest, PlayStepsAtOnceToggleWaitsForTheNextFrame) {
    TweenProbe* t = Settled();
    t->SetEnabled(false);
    t->duration = 1;
    t->SetTweenFactor(0);
    const int before = t->samples;
    t->PlayForward();
    EXPECT_TRUE(t->enabled());
    EXPECT_EQ(t->samples, before + 1);
    EXPECT_NEAR(t->tweenFactor(), kFrame, 1e-4f);

    t->SetEnabled(false);
    t->Toggle();  // factor above 0: reverses
    EXPECT_EQ(t->samples, before + 1);
    EXPECT_EQ(t->direction(), Direction::Reverse);
    EXPECT_TRUE(t->enabled());

    t->SetTweenFactor(0);
    t->Toggle();  // at 0: forward
    EXPECT_EQ(t->direction(), Direction::Forward);
    EXPECT_EQ(t->samples, before + 1);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(t->samples, before + 2);

    t->SetTweenFactor(1.7f);
    EXPECT_FLOAT_EQ(t->tweenFactor(), 1.0f);
    EXPECT_EQ(t->samples, before + 2) << "writing the factor samples nothing";
}

// The direction picks the starting end: 1 after a reverse, 0 after a forward play. The reset
// writes that value at once, with the finished flag false.
TEST_F(UITweenerTest, ResetToBeginningAfterAReverseGoesToTheEnd) {
    TweenProbe* t = Settled(1);
    t->PlayReverse();
    t->SetEnabled(false);
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(t->tweenFactor(), 1.0f);
    EXPECT_FLOAT_EQ(t->last, 1.0f);
    EXPECT_FALSE(t->lastFinished);
    EXPECT_FALSE(t->enabled()) << "the enabled state stays";
    EXPECT_FALSE(t->isStarted());
    t->PlayForward();
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(t->tweenFactor(), 0.0f);
    EXPECT_FLOAT_EQ(t->last, 0.0f);
}

TEST_F(UITweenerTest, OnceRunReachesTheEndWithinDelayPlusDurationThenDisablesAndCallsBack) {
    TweenProbe* t = Settled();
    t->SetEnabled(false);
    int finished = 0;
    t->AddOnFinished([&] {
        ++finished;
        EXPECT_EQ(UITweener::current(), t);
        EXPECT_TRUE(t->lastFinished);
    });
    t->duration = 0.5f;
    t->delay = 0.25f;
    t->ResetToBeginning();
    t->PlayForward();
    // The 0.25 s delay is 15 frames, so it is not over after 14. The next 32 make 46, just past
    // the 45 frames of delay plus duration.
    Engine::Runtime::RunFrames(14);
    EXPECT_FLOAT_EQ(t->tweenFactor(), 0.0f) << "nothing moves during the delay";
    Engine::Runtime::RunFrames(32);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->enabled());
    EXPECT_FLOAT_EQ(t->last, 1.0f);
    EXPECT_EQ(UITweener::current(), nullptr);

    // Played forward again at the end (and without a delay), it finishes again at once.
    t->delay = 0;
    t->PlayForward();
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(t->enabled());
}

TEST_F(UITweenerTest, ZeroDurationFinishesOnItsFirstStepEitherWay) {
    TweenProbe* t = Settled();
    t->SetEnabled(false);
    int finished = 0;
    t->AddOnFinished([&] { ++finished; });
    // At 0 the amount is 1000 a second, so one step of 1/60 s moves the factor by about 16.7,
    // beyond either end, and the value written is clamped to 1 or 0.
    t->duration = 0;
    t->PlayForward();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(t->lastFinished);
    EXPECT_FLOAT_EQ(t->last, 1.0f);
    EXPECT_FALSE(t->enabled());
    t->PlayReverse();
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(t->last, 0.0f);
}

TEST_F(UITweenerTest, RealTimeDelaysRunAtTimeScaleZeroScaledOnesDoNot) {
    TweenProbe* real = Settled(1);
    TweenProbe* scaled = Settled(1);
    scaled->ignoreTimeScale = false;
    // Settling the second tweener also ran a frame for the first, so both go back to 0 before the
    // clocks are compared.
    for (TweenProbe* t : {real, scaled}) {
        t->delay = 2;
        t->ResetToBeginning();
        t->PlayForward();
    }
    Engine::Time::SetTimeScale(0);
    // 150 frames are 2.5 s of real time: the 2 s delay and half of the 1 s duration, so about 0.5.
    // Scaled time stands still, so the other tweener is still waiting.
    Engine::Runtime::RunFrames(150);
    EXPECT_GT(real->tweenFactor(), 0.4f);
    EXPECT_FLOAT_EQ(scaled->tweenFactor(), 0.0f);
    Engine::Time::SetTimeScale(0.5f);
    Engine::Runtime::RunFrames(300);  // 2.5 s of scaled time
    EXPECT_NEAR(scaled->tweenFactor(), 0.5f, 0.03f);
    Engine::Time::SetTimeScale(1);
}

TEST_F(UITweenerTest, DisablingRestartsTheDelay) {
    TweenProbe* t = Settled(1);
    t->delay = 1;
    t->ResetToBeginning();
    t->PlayForward();
    // 45 of the delay's 60 frames. Were they kept, 15 more would end the wait; instead the factor
    // is still 0 after 50, and moves only within the 20 after those.
    Engine::Runtime::RunFrames(45);
    t->SetEnabled(false);
    EXPECT_FALSE(t->isStarted());
    t->SetEnabled(true);
    Engine::Runtime::RunFrames(50);
    EXPECT_FLOAT_EQ(t->tweenFactor(), 0.0f) << "the whole delay again";
    Engine::Runtime::RunFrames(20);
    EXPECT_GT(t->tweenFactor(), 0.0f);
}

TEST_F(UITweenerTest, PingPongReflectsAtBothEndsAndLoopWrapsOnlyForward) {
    TweenProbe* t = Settled();
    t->style = Style::PingPong;
    t->duration = 1.0f / 18.0f;  // 0.3 a frame
    t->SetTweenFactor(0.9f);
    // 0.9 + 0.3 is 1.2; the 0.2 beyond the end folds back to 0.8 and the direction turns. At the
    // other end 0.1 - 0.3 is -0.2, which becomes 0.2.
    Engine::Runtime::RunFrame();
    EXPECT_NEAR(t->tweenFactor(), 0.8f, 1e-4f);
    EXPECT_EQ(t->direction(), Direction::Reverse);
    t->SetTweenFactor(0.1f);
    Engine::Runtime::RunFrame();
    EXPECT_NEAR(t->tweenFactor(), 0.2f, 1e-4f);
    EXPECT_EQ(t->direction(), Direction::Forward);
    Engine::Runtime::RunFrames(20);
    EXPECT_TRUE(t->enabled()) << "never ends by itself";

    TweenProbe* loop = Settled();
    loop->style = Style::Loop;
    loop->duration = 1.0f / 18.0f;
    loop->SetTweenFactor(0.9f);
    Engine::Runtime::RunFrame();
    EXPECT_NEAR(loop->tweenFactor(), 0.2f, 1e-4f);
    // PlayReverse steps once itself and three frames follow, so 0.2 - 4 * 0.3 is about -1. The
    // factor keeps falling while the value written stays at 0.
    loop->PlayReverse();
    Engine::Runtime::RunFrames(3);
    EXPECT_LT(loop->tweenFactor(), 0.0f) << "not wrapped when played back";
    EXPECT_FLOAT_EQ(loop->last, 0.0f);
    EXPECT_TRUE(loop->enabled());
}

TEST_F(UITweenerTest, FinishCallbacksOrderOneShotsAndCallbacksAddedDuringTheRun) {
    TweenProbe* t = Settled();
    t->SetEnabled(false);
    t->duration = 0;
    std::vector<std::string> order;
    auto c = EventDelegate::Callback([&] { order.push_back("C"); });
    auto a = std::make_shared<EventDelegate>(EventDelegate::Callback([&] { order.push_back("A"); }));
    a->oneShot = true;
    t->AddOnFinished(a);
    EventDelegate::Callback b([&] {
        order.push_back("B");
        t->AddOnFinished(c);
    });
    t->AddOnFinished(b);
    // With duration 0 the callbacks run inside this call. The one-shot A is dropped after it, and
    // c, added by B during the run, is first called at the next finish.
    t->PlayForward();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(t->onFinished.size(), 2u);
    EXPECT_TRUE(t->onFinished[0]->Equals(c)) << "added during the run: first";
    EXPECT_TRUE(t->onFinished[1]->Equals(b)) << "the survivor after it";

    order.clear();
    t->PlayForward();
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(t->onFinished.size(), 2u) << "adding c again found it there";

    // Removing an entry while the callbacks run takes it out of the held list too.
    order.clear();
    // Declared before the callback that captures it by reference: Y's entry is made after X is
    // set, and X reads it only when it runs.
    std::shared_ptr<EventDelegate> yEntry;
    t->SetOnFinished(EventDelegate::Callback([&] {
        order.push_back("X");
        t->RemoveOnFinished(yEntry);
    }));
    yEntry = EventDelegate::Add(&t->onFinished, [&] { order.push_back("Y"); });
    t->PlayForward();
    EXPECT_EQ(order, std::vector<std::string>{"X"});
    EXPECT_EQ(t->onFinished.size(), 1u);
}

// While one tweener runs its callbacks, another that finishes still writes its end value and
// disables itself, but its own callbacks are skipped, not queued: innerCalls is 0 after the outer
// finish and 1, not 2, after the next play.
TEST_F(UITweenerTest, AFinishInsideAnotherFinishKeepsItsCallbacks) {
    TweenProbe* outer = Settled();
    TweenProbe* inner = Settled();
    for (TweenProbe* t : {outer, inner}) {
        t->SetEnabled(false);
        t->duration = 0;
    }
    int innerCalls = 0;
    inner->AddOnFinished([&] { ++innerCalls; });
    outer->AddOnFinished([&] { inner->PlayForward(); });
    outer->PlayForward();
    EXPECT_EQ(innerCalls, 0);
    EXPECT_TRUE(inner->lastFinished);
    EXPECT_FALSE(inner->enabled()) << "the finish itself still happens";
    EXPECT_EQ(inner->onFinished.size(), 1u);
    inner->PlayForward();
    EXPECT_EQ(innerCalls, 1);
}

TEST_F(UITweenerTest, ACallbackThatThrowsLeavesTheTweenerReadyForTheNextFinish) {
    TweenProbe* t = Settled();
    t->SetEnabled(false);
    t->duration = 0;
    int calls = 0;
    bool fail = true;
    t->AddOnFinished([&] {
        ++calls;
        if (fail) throw std::runtime_error("boom");
    });
    // The exception leaves through PlayForward, but by then current() is null and the entry is
    // back in the list, so the next finish can call it.
    EXPECT_THROW(t->PlayForward(), std::runtime_error);
    EXPECT_EQ(UITweener::current(), nullptr);
    EXPECT_EQ(t->onFinished.size(), 1u);
    fail = false;
    t->PlayForward();
    EXPECT_EQ(calls, 2);
}

TEST_F(UITweenerTest, BeginReusesGroupZeroOnlyAndKeepsEaseDelayAndCallbacks) {
    Engine::GameObject* go = Engine::GameObject::Create("G");
    TweenProbe* grouped = go->AddComponent<TweenProbe>();
    grouped->tweenGroup = 2;
    TweenProbe* added = UITweener::Begin<TweenProbe>(go, 0.5f);
    EXPECT_NE(added, grouped);
    EXPECT_EQ(go->GetComponents<TweenProbe>().size(), 2u);

    int finished = 0;
    added->easeType = EaseType::easeInQuad;
    added->delay = 0.3f;
    added->ignoreTimeScale = false;
    added->style = Style::PingPong;
    // Both this curve and the default one have two keys, so the length cannot tell them apart. At
    // 0.5 this one gives 0.25 and the identity 0.5.
    added->animationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
    added->AddOnFinished([&] { ++finished; });
    added->SetEnabled(false);
    // Begin resets duration, factor, style, curve and the enabled state, but ease, delay,
    // time-scale choice and callbacks stay as the last user left them, so a caller that needs
    // others has to set them.
    TweenProbe* again = UITweener::Begin<TweenProbe>(go, 2);
    EXPECT_EQ(again, added);
    EXPECT_TRUE(again->enabled());
    EXPECT_EQ(again->easeType, EaseType::easeInQuad);
    EXPECT_FLOAT_EQ(again->delay, 0.3f);
    EXPECT_FALSE(again->ignoreTimeScale);
    EXPECT_EQ(again->style, Style::Once);
    EXPECT_EQ(again->animationCurve.length(), 2);
    EXPECT_FLOAT_EQ(again->animationCurve.Evaluate(0.5f), 0.5f) << "a fresh identity curve";
    EXPECT_FLOAT_EQ(again->amountPerDelta(), 0.5f);
    EXPECT_FLOAT_EQ(again->tweenFactor(), 0.0f);
    EXPECT_EQ(again->onFinished.size(), 1u);

    // No duration: the end value now, disabled, no callbacks.
    const int samples = again->samples;
    // Reaches the same tweener as `again`. Unlike PlayForward with a duration of 0, which calls
    // back, this writes the end value with the finished flag set and runs no callbacks.
    UITweener::Begin<TweenProbe>(go, 0);
    EXPECT_EQ(again->samples, samples + 1);
    EXPECT_FLOAT_EQ(again->last, 1.0f);
    EXPECT_TRUE(again->lastFinished);
    EXPECT_FALSE(again->enabled());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(UITweener::Begin<TweenProbe>(nullptr, 1), nullptr);
}

TEST_F(UITweenerTest, CurvesShapeTheEasedProgressAndTheIdentityLeavesOvershoot) {
    TweenProbe* t = Settled();
    t->easeType = EaseType::easeOutBack;
    // Sample clamps the progress, then eases it, then applies the curve. Because the clamp comes
    // first, easeOutBack may still pass 1, here to about 1.1.
    t->Sample(0.6f, false);
    EXPECT_GT(t->last, 1.05f) << "the default curve keeps the overshoot";
    t->animationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
    t->easeType = EaseType::linear;
    t->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(t->last, 0.25f);
    t->animationCurve = Engine::AnimationCurve();  // no keys: no curve
    t->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(t->last, 0.5f);
    t->Sample(1.5f, false);
    EXPECT_FLOAT_EQ(t->last, 1.0f) << "the progress is clamped before easing";
}
