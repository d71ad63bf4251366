/*
 * Runs a per-axis scale animation and restarts the tweens of a pooled item. After Play, either
 * Update or FixedUpdate, chosen by IsFixedUpdate, advances the timer and calls Caculate until the
 * timer has reached the duration.
 */
#include "ui/tween/TweenCompanions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace GameUI {

void TweenScaleXyz::Play(Engine::Transform* go) {
    target_ = go;
    finished_ = false;
    _timer = 0.0f;
    value_ = from;
}

void TweenScaleXyz::Stop() {
    finished_ = true;
    value_ = to;
}

void TweenScaleXyz::Caculate() {
    if (_timer >= duration) finished_ = true;  // this last step still writes
    // A duration of 0 or less goes straight to the curves' end instead of dividing by it.
    const float t = duration > 0.0f ? _timer / duration : 1.0f;
    const float a[3] = {animationCurveX.Evaluate(t), animationCurveY.Evaluate(t), animationCurveZ.Evaluate(t)};
    for (int k = 0; k < 3; ++k) value_[k] = from[k] * (1.0f - a[k]) + a[k] * to[k];
    if (Engine::Transform* tr = target_.get()) tr->SetLocalScale(value_);
}

void TweenScaleXyz::Update() {
    if (IsFixedUpdate || finished_) return;
    _timer += Engine::Time::deltaTime();
    Caculate();
}

void TweenScaleXyz::FixedUpdate() {
    if (!IsFixedUpdate || finished_) return;
    _timer += Engine::Time::fixedDeltaTime();
    Caculate();
}

void TweenOnSpawned::AutoFind() {
    Tweeners.clear();
    for (UITweener* t : GetComponents<UITweener>()) Tweeners.emplace_back(t);
}

void TweenOnSpawned::OnUISpawned() {
    if (Tweeners.empty()) AutoFind();
    // Entries that no longer yield a tween are skipped.
    for (const auto& r : Tweeners)
        if (UITweener* t = r.get()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
}

}  // namespace GameUI
