/*
 * Advances a signed progress, mFactor, at each step and hands its eased value to the subclass
 * through OnUpdate. The sign of mAmountPerDelta is the direction, shared by Play, Toggle,
 * ResetToBeginning and the turns of PingPong; amountPerDelta() also refreshes the rate after a
 * change of duration, which reading the field does not. Loop and PingPong go on until disabled,
 * while a Once run ends by sampling its clamped end value, disabling itself and running the
 * callbacks.
 */
#include "ui/tween/UITweener.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace GameUI {

using Engine::Mathf;

UITweener* UITweener::current_ = nullptr;

float RealTime::time() {
    return Engine::Time::unscaledTime();
}

float RealTime::deltaTime() {
    return Engine::Time::unscaledDeltaTime();
}

namespace {

const Engine::Keyframe kIdentityKeys[2] = {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}};

bool IsIdentity(const Engine::AnimationCurve& c) {
    if (c.length() != 2) return false;
    for (int i = 0; i < 2; ++i) {
        const Engine::Keyframe& k = c.keys()[static_cast<size_t>(i)];
        const Engine::Keyframe& e = kIdentityKeys[i];
        if (k.time != e.time || k.value != e.value || k.inTangent != e.inTangent || k.outTangent != e.outTangent)
            return false;
    }
    return true;
}

}  // namespace

Engine::AnimationCurve UITweener::DefaultCurve() {
    return Engine::AnimationCurve{kIdentityKeys[0], kIdentityKeys[1]};
}

float UITweener::amountPerDelta() {
    if (duration != mDuration) {
        mDuration = duration;
        // The old sign survives a new duration: after a reverse play at 0.5 s the rate is -2, and
        // changing the duration to 2 gives -0.5.
        const float amount = std::fabs(duration > 0.0f ? 1.0f / duration : 1000.0f);
        mAmountPerDelta = mAmountPerDelta < 0.0f ? -amount : amount;
    }
    return mAmountPerDelta;
}

void UITweener::SetTweenFactor(float f) {
    mFactor = Mathf::Clamp01(f);
}

void UITweener::Play(bool forward) {
    const float amount = std::fabs(amountPerDelta());
    mAmountPerDelta = forward ? amount : -amount;
    SetEnabled(true);
    Step();
}

void UITweener::Toggle() {
    if (mFactor > 0.0f)
        mAmountPerDelta = -amountPerDelta();
    else
        mAmountPerDelta = std::fabs(amountPerDelta());
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    mStarted = false;
    mFactor = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void UITweener::Sample(float factor, bool isFinished) {
    // A looping tween played in reverse keeps lowering mFactor below 0, so this clamp is what
    // holds its value at the start.
    float f = Mathf::Clamp01(factor);
    f = EaseManager::EasingFromType(0.0f, 1.0f, f, easeType);
    if (animationCurve.length() > 0 && !IsIdentity(animationCurve)) f = animationCurve.Evaluate(f);
    OnUpdate(f, isFinished);
}

void UITweener::Step() {
    const float dt = ignoreTimeScale ? RealTime::deltaTime() : Engine::Time::deltaTime();
    const float now = ignoreTimeScale ? RealTime::time() : Engine::Time::time();
    if (!mStarted) {
        mStarted = true;
        mStartTime = now + delay;
    }
    if (now < mStartTime) return;

    mFactor += amountPerDelta() * dt;
    if (style == Style::Loop) {
        // Only forward runs wrap; a looping tween played back stays at its start.
        if (mFactor > 1.0f) mFactor -= std::floor(mFactor);
    } else if (style == Style::PingPong) {
        // The overshoot is reflected rather than cut off: 1.2 becomes 0.8 heading back, and -0.3
        // becomes 0.3 heading forward, so no time is lost at a turn.
        if (mFactor > 1.0f) {
            mFactor = 1.0f - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0.0f) {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }

    // The bounds are inclusive: a Once run landing exactly on 1 is sampled as unfinished and ends
    // in a later step that moves past it. With a duration of 0 it ends at the first step after the
    // delay.
    if (style != Style::Once || (duration != 0.0f && mFactor >= 0.0f && mFactor <= 1.0f)) {
        Sample(mFactor, false);
        return;
    }

    mFactor = Mathf::Clamp01(mFactor);
    Sample(mFactor, true);
    // Disabled before the callbacks, so one that plays this tweener again is not switched off
    // afterwards.
    if (duration == 0.0f || (mFactor == 1.0f && mAmountPerDelta > 0.0f) || (mFactor == 0.0f && mAmountPerDelta < 0.0f))
        SetEnabled(false);
    RunFinishCallbacks();
}

void UITweener::RunFinishCallbacks() {
    // A tweener that finishes inside another's callbacks keeps its own for this finish.
    if (current_) return;
    current_ = this;
    // The list is moved aside so that delegates added by a callback wait for the next finish
    // instead of joining the pass under way.
    mTemp = std::move(onFinished);
    onFinished.clear();
    mHasTemp = true;
    // Even when a callback throws, the survivors go back and the next finish runs callbacks again.
    struct Restore {
        UITweener* self;
        ~Restore() {
            EventDelegateList survivors = std::move(self->mTemp);
            self->mTemp.clear();
            self->mHasTemp = false;
            for (const auto& d : survivors)
                if (d && d->isValid()) EventDelegate::Add(&self->onFinished, d, d->oneShot);
            current_ = nullptr;
        }
    } restore{this};
    EventDelegate::Execute(&mTemp);
}

void UITweener::BeginRun(float d) {
    mStarted = false;
    duration = d;
    mFactor = 0.0f;
    mAmountPerDelta = std::fabs(amountPerDelta());
    style = Style::Once;
    animationCurve = DefaultCurve();
    SetEnabled(true);
    // With no time to run, the end value is written here directly, and this branch runs no finish
    // callbacks.
    if (d <= 0.0f) {
        Sample(1.0f, true);
        SetEnabled(false);
    }
}

void UITweener::SetOnFinished(EventDelegate::Callback del) {
    EventDelegate::Set(&onFinished, std::move(del));
}

void UITweener::SetOnFinished(std::shared_ptr<EventDelegate> del) {
    EventDelegate::Set(&onFinished, std::move(del));
}

void UITweener::AddOnFinished(EventDelegate::Callback del) {
    EventDelegate::Add(&onFinished, std::move(del));
}

void UITweener::AddOnFinished(const std::shared_ptr<EventDelegate>& del) {
    EventDelegate::Add(&onFinished, del);
}

void UITweener::RemoveOnFinished(const std::shared_ptr<EventDelegate>& del) {
    EventDelegate::Remove(&onFinished, del);
    // While callbacks run, the delegate sits in mTemp; if it stayed there, Restore would add it
    // back to onFinished.
    if (mHasTemp) EventDelegate::Remove(&mTemp, del);
}

}  // namespace GameUI
