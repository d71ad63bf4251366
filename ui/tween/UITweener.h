#pragma once
// The base of every tween component: it moves one value of its object from a start to an end over
// time. The base owns what all tweens share: the clock (real time by default, so menus animate
// while the game is paused), the delay, the duration, the direction and style of play, the easing
// of the progress, and the callbacks run when a single run ends. A subclass reads and writes its
// value in OnUpdate.
//
// Boards replay a tween with ResetToBeginning then PlayForward, play it out with PlayReverse, or
// create and start one in a single call with a subclass's static Begin.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"
#include "ui/tween/EaseManager.h"
#include "ui/tween/EventDelegate.h"

namespace GameUI {

namespace AnimationOrTween {
enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };
}

// The unscaled clock for UI animation: seconds since start-up and the last frame's length.
class RealTime {
public:
    static float time();
    static float deltaTime();
};

class UITweener : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UITweener, Engine::MonoBehaviour, "UITweener")
public:
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    // The tweener whose finish callbacks are running now, or null.
    static UITweener* current() { return current_; }

    EaseType easeType = EaseType::linear;
    Style style = Style::Once;
    // Applied after the ease. A curve without keys counts as none. The identity curve leaves every
    // eased value as it is, overshoots included, so that unclamped tweens can follow them.
    Engine::AnimationCurve animationCurve = DefaultCurve();
    bool ignoreTimeScale = true;  // false: the scaled game clock
    float delay = 0.0f;
    float duration = 1.0f;
    int tweenGroup = 0;  // Begin only reuses tweeners of group 0
    EventDelegateList onFinished;

    // Signed progress per second: 1 / duration (1000 for a duration of 0 or less), carrying the
    // direction of the last play across changes of the duration.
    float amountPerDelta();
    float tweenFactor() const { return mFactor; }
    // Clamped to 0..1; nothing is sampled.
    void SetTweenFactor(float f);
    AnimationOrTween::Direction direction() { return amountPerDelta() < 0 ? AnimationOrTween::Direction::Reverse : AnimationOrTween::Direction::Forward; }
    bool isStarted() const { return mStarted; }

    // Enables the tweener and steps it at once.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // From the start forward, else back the other way; enables without stepping.
    void Toggle();
    // The value goes to the start of the current direction at once (the end when last played in
    // reverse); the delay runs again. The enabled state stays.
    void ResetToBeginning();
    // Writes the value for a progress without moving the progress.
    void Sample(float factor, bool isFinished);

    void SetOnFinished(EventDelegate::Callback del);
    void SetOnFinished(std::shared_ptr<EventDelegate> del);
    void AddOnFinished(EventDelegate::Callback del);
    void AddOnFinished(const std::shared_ptr<EventDelegate>& del);
    void RemoveOnFinished(const std::shared_ptr<EventDelegate>& del);

    virtual void SetEndToCurrentValue() {}
    virtual void SetStartToCurrentValue() {}

    // The first T of `go` (the first of group 0 when that one has another group), or a new one,
    // started as a fresh single run of `duration`. Ease, delay, clock, group and callbacks of a
    // reused tweener stay. A duration of 0 or less writes the end value and leaves it disabled.
    template <class T>
    static T* Begin(Engine::GameObject* go, float duration);

    static Engine::AnimationCurve DefaultCurve();

    // Start of life: one step (subclasses may do more or less).
    void Start() override { Step(); }
    void Update() override { Step(); }
    // The next run waits its delay again.
    void OnDisable() override { mStarted = false; }

    static void Reflect(Engine::TypeBuilder<UITweener>& t) {
        t.Field("easeType", &UITweener::easeType)
            .Field("style", &UITweener::style)
            .Field("animationCurve", &UITweener::animationCurve)
            .Field("ignoreTimeScale", &UITweener::ignoreTimeScale)
            .Field("delay", &UITweener::delay)
            .Field("duration", &UITweener::duration)
            .Field("tweenGroup", &UITweener::tweenGroup)
            .Field("onFinished", &UITweener::onFinished);
    }

protected:
    // `factor` is the eased progress, which may leave 0..1; each tween decides whether to clamp.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    // The per-frame step.
    void Step();

private:
    void BeginRun(float duration);
    void RunFinishCallbacks();

    static UITweener* current_;
    bool mStarted = false;
    float mStartTime = 0.0f;
    float mDuration = 0.0f;
    float mAmountPerDelta = 1000.0f;
    float mFactor = 0.0f;
    EventDelegateList mTemp;
    bool mHasTemp = false;  // the callbacks are running from mTemp
};

template <class T>
T* UITweener::Begin(Engine::GameObject* go, float duration) {
    static_assert(std::is_base_of_v<UITweener, T>);
    if (!go) return nullptr;
    T* comp = go->GetComponent<T>();
    if (comp && comp->tweenGroup != 0) {
        comp = nullptr;
        for (T* c : go->GetComponents<T>())
            if (c->tweenGroup == 0) {
                comp = c;
                break;
            }
    }
    if (!comp) comp = go->AddComponent<T>();
    comp->BeginRun(duration);
    return comp;
}

}  // namespace GameUI
