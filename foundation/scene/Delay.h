#pragma once
// Delayed and conditional one-shot calls, run as routines on a host behaviour: disabling or
// destroying the host stops them and the pending action never runs.
#include <functional>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"

class Delay {
public:
    // Invokes `action` once after `delaySeconds` of scaled game time (`timeScale` true: a paused
    // game holds it back) or of real time. Always at least one frame later, a delay of 0 included.
    static Engine::RoutineHandle DelayInvoke(Engine::MonoBehaviour* host, std::function<void()> action,
                                             float delaySeconds, bool timeScale = false);
    // Invokes `action` once at the end of the current frame, after rendering.
    static Engine::RoutineHandle DelayEndOfFrame(Engine::MonoBehaviour* host, std::function<void()> action);
};

// Each time it is enabled: waits a frame, hides every object, waits `time` seconds (scaled when
// `useTimeScale`, else real time) and shows them again.
class DelayActive : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DelayActive, Engine::MonoBehaviour, "DelayActive")
public:
    std::vector<Engine::Ref<Engine::GameObject>> Objects;
    float time = 0;
    bool useTimeScale = false;

    void OnEnable() override;

    static void Reflect(Engine::TypeBuilder<DelayActive>& t) {
        t.Field("Objects", &DelayActive::Objects).Field("time", &DelayActive::time).Field("useTimeScale", &DelayActive::useTimeScale);
    }

private:
    Engine::Routine HideThenShow();
    void SetAll(bool active);
};
