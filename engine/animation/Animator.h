#pragma once
// The animator: plays the states of its controller, one at a time, on the object it sits on.
// Headless, no pose is computed; what game code sees is real: parameters, the current state and its
// normalised time, state behaviours told of entering, updating and leaving, animation events that
// call a method of a component on the object at the clip time the controller gives, and IK goals.
//
// The animator updates once per frame after every Update and before LateUpdate (scaled time), and
// on `Update(deltaTime)` when asked. One update: a state asked for by Play, else the first
// transition whose conditions hold (any-state transitions first), takes over; then the current
// state's time advances and the events it passes fire in clip order; then its behaviours update;
// then, with the controller's IK pass on, every enabled IK receiver on the object sets its goals.
//
// Animation events call only methods that a component class registered by name (its Reflect's
// `Method`); an event that no component of the object receives is logged as an error.
#include "engine/animation/AnimatorController.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <deque>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

class Animator;

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

struct AnimatorStateInfo {
    std::string stateName;
    float normalizedTime = 0.0f;  // time in the state / clip length; keeps growing past 1
    float length = 0.0f;
    bool loop = false;
    float speed = 1.0f;
    bool IsName(std::string_view name) const { return !name.empty() && name == stateName; }
};

// A behaviour attached to a state of a controller: each animator makes its own instances, by type
// name, when it takes the controller.
class StateMachineBehaviour : public Object {
    VANTOR_COMPONENT(StateMachineBehaviour, Object, "Engine.StateMachineBehaviour")
public:
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
};

// Implemented by components that place IK goals; called in the animator's IK pass.
class AnimatorIKReceiver {
public:
    virtual ~AnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

class Animator : public MonoBehaviour {
    VANTOR_COMPONENT(Animator, MonoBehaviour, "Engine.Animator")
public:
    // Resource path of the controller, read when the animator wakes.
    std::string controller;

    static void Reflect(TypeBuilder<Animator>& t) { t.Field("controller", &Animator::controller); }

    const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
    // Takes `c` (null removes it): parameters back to their defaults, new behaviour instances, and
    // the default state entered at the next update.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c);

    // Unknown names, and names of another type, are warned about once per animator and ignored.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Takes effect at the next update. `normalizedTime` given: the state starts there; not given:
    // another state starts at 0 and the current one goes on. Unknown names are warned about.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;

    // The behaviour instances of type T (or derived), across every state.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& list : behaviours_)
            for (const auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }

    // Goals; weights are stored clamped to 0 ... 1.
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;

    // One update by `deltaTime` seconds (the per-frame update calls it with the scaled frame time).
    void Update(float deltaTime);

    void Awake() override;
    void OnEnable() override;

private:
    struct Param {
        AnimatorControllerParameterType type;
        float f = 0.0f;
        bool b = false;
    };
    struct Goal {
        float positionWeight = 0.0f, rotationWeight = 0.0f;
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
    };

    Routine Animate();
    Param* FindParam(std::string_view name, AnimatorControllerParameterType type, const char* what);
    const Param* FindParam(std::string_view name, AnimatorControllerParameterType type, const char* what) const;
    AnimatorStateInfo Info() const;
    void FillInfo(AnimatorStateInfo& info) const;
    // The current state's info in a kept object for the state behaviours' calls (one per nesting of
    // those calls), so that a long state name is not copied anew every frame.
    class InfoLease {
    public:
        explicit InfoLease(Animator& a);
        ~InfoLease() { --a_.infosLent_; }
        InfoLease(const InfoLease&) = delete;
        InfoLease& operator=(const InfoLease&) = delete;
        const AnimatorStateInfo& info() const { return info_; }

    private:
        Animator& a_;
        AnimatorStateInfo& info_;
    };
    bool Holds(const AnimatorStateTransition& t) const;
    void Enter(int state, float time);
    void Advance(float deltaTime);
    void FireEvent(const AnimationEvent& e);
    void ApplyPoses();
    template <class F>
    void EachBehaviour(int state, F&& f);
    AnimatorIKReceiver* IKReceiverOf(Component* c);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    std::array<Goal, 4> goals_{};
    std::vector<std::pair<Ref<Transform>, Quaternion>> poseRest_;  // per pose: its object and rest rotation
    int state_ = -1;        // -1 until the first update
    float time_ = 0.0f;     // seconds in the current state (clip time × loops)
    std::deque<AnimatorStateInfo> infos_;  // InfoLease's; a deque keeps the lent ones in place
    std::size_t infosLent_ = 0;
    bool fresh_ = true;     // events at time 0 of the state are still due
    int pendingState_ = -1;
    float pendingTime_ = 0.0f;
    mutable std::set<std::string, std::less<>> warned_;
    std::vector<std::pair<const std::type_info*, bool>> ikClasses_;  // class -> is an IK receiver
};

}  // namespace Engine
