/*
 * Turns the per-frame figures of boosting and drifting into task counters. OnEnable() hooks Frame
 * and Ended to the event module, these pass on metres or seconds, and the subclass stores the
 * result before it calls Check().
 */
#include "progression/tasks/BoostDriftCheckers.h"


namespace GameClient {

RunChecker::~RunChecker() { Unsubscribe(); }

void RunChecker::OnEnable() {
    TaskChecker::OnEnable();
    ModEventManager* events = TaskEventBus();
    if (!events) return;
    // Drops an earlier subscription first, so enabling twice does not count each frame twice.
    Unsubscribe();
    events_ = events;
    const bool drift = run_ == Run::Drift;
    (drift ? events->GameDrifting : events->GameBoosting).Add(Engine::Delegate<float, float>::Bind(this, &RunChecker::Frame));
    if (listensToRunEnd_)
        (drift ? events->GameDrift : events->GameBoost).Add(Engine::Delegate<float, float>::Bind(this, &RunChecker::Ended));
}

void RunChecker::OnDisable() {
    TaskChecker::OnDisable();
    Unsubscribe();
}

// The bound delegates point at this object, so the destructor calls this too.
void RunChecker::Unsubscribe() {
    if (ModEventManager* events = events_.get()) {
        const bool drift = run_ == Run::Drift;
        (drift ? events->GameDrifting : events->GameBoosting).Remove(Engine::Delegate<float, float>::Bind(this, &RunChecker::Frame));
        (drift ? events->GameDrift : events->GameBoost).Remove(Engine::Delegate<float, float>::Bind(this, &RunChecker::Ended));
    }
    events_.Reset();
}

void BestRunChecker::OnFrame(float x) {
    acc_ += x;
    if (acc_ > static_cast<float>(TaskProgress()))
        if (const std::optional<int> whole = RoundHalfEven(acc_)) SetStat(key_, *whole);
    Check();
}

void BestRunChecker::OnRunEnd(float x) {
    // The next run must start from zero, or its frames would add to this one.
    acc_ = 0.0f;
    if (x > static_cast<float>(TaskProgress())) SetStat(key_, x);
    Check();
}

void TotalRunChecker::OnFrame(float x) {
    acc_ += x;
    if (acc_ >= 1.0f) {
        // Keeps the rest: two frames of 0.7 make 1.4, which counts 1 and leaves 0.4.
        acc_ -= 1.0f;
        SetStat(key_, GetStatInt(key_) + 1);
    }
    Check();
}

}  // namespace GameClient
