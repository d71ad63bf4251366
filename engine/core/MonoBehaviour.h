#pragma once
// The base of game behaviours: the per-frame, fixed-step and after-update steps, application
// events, contact and image-effect callbacks, and routines hosted on the behaviour.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collision;
class Collider;
class RenderTexture;

class MonoBehaviour : public Behaviour {
    VANTOR_COMPONENT(MonoBehaviour, Behaviour, "Engine.MonoBehaviour")
public:
    ~MonoBehaviour() override;

    // Once, before the first Update of an enabled behaviour, at the start of a frame.
    virtual void Start() {}
    // Behaviours that do not override these are dropped from the loop after one call.
    virtual void Update() { missingSteps_ |= kUpdateStep; }
    virtual void FixedUpdate() { missingSteps_ |= kFixedStep; }
    virtual void LateUpdate() { missingSteps_ |= kLateStep; }

    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Called by physics once it exists.
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    // Image effects: an enabled behaviour on a camera's object that overrides this receives the
    // camera's picture (`source`) once per frame and draws it into `destination` (null: the screen).
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) { missingSteps_ |= kImageStep; }
    bool isImageEffect() const { return !(missingSteps_ & kImageStep); }
    // A camera's own behaviours hear before it culls, before it draws and after it has drawn; every
    // behaviour on an object that a camera is about to draw hears OnWillRenderObject.
    virtual void OnPreCull() {}
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
    virtual void OnWillRenderObject() {}
    // The debug-GUI pass, after rendering.
    virtual void OnGUI() { missingSteps_ |= kGuiStep; }

    // Runs the routine's first segment at once. Refused (with an error) on a disabled behaviour or
    // an inactive object, since such a routine would be stopped straight away.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    size_t runningRoutineCount() const { return routines_.size(); }

    bool isStarted() const { return started_; }

    static constexpr uint8_t kUpdateStep = 1, kFixedStep = 2, kLateStep = 4, kGuiStep = 8, kImageStep = 16;

private:
    friend struct detail::Lifecycle;
    friend struct detail::RoutineScheduler;
    bool started_ = false;
    bool pendingStart_ = false;
    uint8_t missingSteps_ = 0;
    int32_t stepSlot_[4] = {-1, -1, -1, -1};  // places in the loop's update, fixed, late and GUI lists
    std::vector<uint32_t> routines_;          // scheduler records owned by this host
};

}  // namespace Engine
