#pragma once
// Two helpers beside the tweens: a scale animation with one curve per axis, and the replay of a
// pooled UI item's tweens whenever the page pool hands the item out.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "ui/tween/UITweener.h"

#include <vector>

namespace GameUI {

// Scales a target from `from` to `to` over `duration`, each axis along its own curve (per frame on
// the scaled clock, or per physics step). Idle until Play; a Play issued before the component's
// first Start is undone by it.
class TweenScaleXyz : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TweenScaleXyz, Engine::MonoBehaviour, "TweenScaleXyz")
public:
    Engine::Vector3 from{0.0f, 0.0f, 0.0f};
    Engine::Vector3 to{1.0f, 1.0f, 1.0f};
    float duration = 1.0f;
    Engine::AnimationCurve animationCurveX = UITweener::DefaultCurve();
    Engine::AnimationCurve animationCurveY = UITweener::DefaultCurve();
    Engine::AnimationCurve animationCurveZ = UITweener::DefaultCurve();
    bool IsFixedUpdate = false;

    Engine::Vector3 value() const { return value_; }
    bool isFinished() const { return finished_; }
    Engine::Transform* target() const { return target_.get(); }

    // The target's scale is written from the next step.
    void Play(Engine::Transform* go);
    // Ends the animation; `value` becomes `to`, the target's scale is left where it is.
    void Stop();
    // One step of the animation at the current timer.
    void Caculate();

    void Start() override { finished_ = true; }
    void Update() override;
    void FixedUpdate() override;

    static void Reflect(Engine::TypeBuilder<TweenScaleXyz>& t) {
        t.Field("from", &TweenScaleXyz::from)
            .Field("to", &TweenScaleXyz::to)
            .Field("duration", &TweenScaleXyz::duration)
            .Field("animationCurveX", &TweenScaleXyz::animationCurveX)
            .Field("animationCurveY", &TweenScaleXyz::animationCurveY)
            .Field("animationCurveZ", &TweenScaleXyz::animationCurveZ)
            .Field("IsFixedUpdate", &TweenScaleXyz::IsFixedUpdate);
    }

private:
    Engine::Vector3 value_{};
    bool finished_ = false;
    Engine::Ref<Engine::Transform> target_;
    float _timer = 0.0f;
};

// On a pooled UI item: every time the pool spawns it, its tweens (all of the object's when the
// list is empty, collected once) restart from the beginning.
class TweenOnSpawned : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TweenOnSpawned, Engine::MonoBehaviour, "GameUI.TweenOnSpawned")
public:
    std::vector<Engine::Ref<UITweener>> Tweeners;

    void OnUISpawned();
    void OnUIDespawn() {}
    // Fills the list with every tween of the object.
    void AutoFind();

    static void Reflect(Engine::TypeBuilder<TweenOnSpawned>& t) {
        t.Field("Tweeners", &TweenOnSpawned::Tweeners)
            .Method("OnUISpawned", &TweenOnSpawned::OnUISpawned)
            .Method("OnUIDespawn", &TweenOnSpawned::OnUIDespawn);
    }
};

}  // namespace GameUI
