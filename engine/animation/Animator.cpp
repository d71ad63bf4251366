/*
 * Runs a one-layer animation state machine from a routine that calls Update once per frame. Update
 * enters the default state if there is none, then follows a Play request or else the first
 * transition that holds, advances the time and fires clip events, applies poses, and finally
 * notifies state behaviours and IK receivers. The current state index, its time and the parameter
 * values are shared by all these steps, and params_ and behaviours_ are indexed like the
 * controller's own lists. Handlers called along the way may switch the state or the controller,
 * which is why several steps check both again before going on.
 */
#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <exception>

namespace Engine {
namespace {

// Bounds the work of one update whatever the step: a looping clip fires its events at most this
// many rounds per update.
constexpr int kMaxLoopsPerUpdate = 64;

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// `what` names the call for the log; it is made only when the call throws.
template <class W, class F>
void Guarded(const Component& c, W&& what, F&& f) {
    // Logs and swallows whatever f throws, so one failing handler does not stop the others or the
    // update. The component must still exist after f, because its name is read for the log.
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError("Exception in " + std::string(what()) + " on '" + c.name() + "': " + e.what());
    } catch (...) {
        Debug::LogError("Exception in " + std::string(what()) + " on '" + c.name() + "'");
    }
}

}  // namespace

void Animator::Awake() {
    // Loads the named controller only when none has been set yet, so one assigned from code before
    // Awake is kept.
    if (!controller.empty() && !controller_) SetRuntimeAnimatorController(AnimatorController::Load(controller));
}

void Animator::OnEnable() { StartRoutine(Animate()); }

Routine Animator::Animate() {
    for (;;) {
        // Waits before the first Update, so enabling the component does not itself advance the
        // animation.
        co_await NextFrame{};
        Update(Time::deltaTime());
    }
}

// Drops all state tied to the old controller before building the new lists. state_ and
// pendingState_ are indexes into the old state list and would name the wrong states in the new
// one. With state_ at -1, the next Update enters the default state.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    params_.clear();
    behaviours_.clear();
    state_ = -1;
    pendingState_ = -1;
    time_ = 0.0f;
    fresh_ = true;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) params_.push_back({p.type, p.defaultFloat, p.defaultBool});
    for (const auto& s : controller_->states()) {
        // One list is added per state even if it stays empty or a behaviour can't be made, so that
        // behaviours_[i] keeps belonging to state i.
        auto& list = behaviours_.emplace_back();
        for (const std::string& typeName : s.behaviours) {
            const TypeInfo* type = TypeRegistry::Find(typeName);
            std::unique_ptr<Object> made;
            if (type && type->Is(StateMachineBehaviour::StaticType()) && type->create) made = type->create();
            if (!made) {
                Debug::LogWarning("State '" + s.name + "' of animator controller '" + controller_->name() +
                                  "' names a behaviour that can't be made: " + typeName);
                continue;
            }
            // The Is() check above makes this downcast valid; release() hands ownership over to
            // the typed pointer in the list.
            list.emplace_back(static_cast<StateMachineBehaviour*>(made.release()));
        }
    }
}

Animator::Param* Animator::FindParam(std::string_view n, AnimatorControllerParameterType type, const char* what) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(n, type, what));
}

const Animator::Param* Animator::FindParam(std::string_view n, AnimatorControllerParameterType type,
                                           const char* what) const {
    // The controller's parameter index is also the index into params_, which is filled in the same
    // order.
    const int i = controller_ ? controller_->FindParameter(n) : -1;
    if (i >= 0 && params_[i].type == type) return &params_[i];
    // Warns once per name, because callers often ask every frame. The null result makes the
    // setters do nothing and the getters return 0 or false.
    if (warned_.emplace(n).second) {
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        if (i < 0)
            Debug::LogWarning("Animator on '" + owner + "': parameter '" + std::string(n) + "' does not exist");
        else
            Debug::LogWarning("Animator on '" + owner + "': parameter '" + std::string(n) + "' is a " +
                              TypeName(params_[i].type) + ", not a " + what);
    }
    return nullptr;
}

void Animator::SetFloat(std::string_view n, float v) {
    if (Param* p = FindParam(n, AnimatorControllerParameterType::Float, "float")) p->f = v;
}
float Animator::GetFloat(std::string_view n) const {
    const Param* p = FindParam(n, AnimatorControllerParameterType::Float, "float");
    return p ? p->f : 0.0f;
}
void Animator::SetBool(std::string_view n, bool v) {
    if (Param* p = FindParam(n, AnimatorControllerParameterType::Bool, "bool")) p->b = v;
}
bool Animator::GetBool(std::string_view n) const {
    const Param* p = FindParam(n, AnimatorControllerParameterType::Bool, "bool");
    return p && p->b;
}
void Animator::SetTrigger(std::string_view n) {
    // A trigger shares the bool field, so the If and IfNot conditions read both kinds alike. It
    // stays set until a transition that tests it is taken or ResetTrigger clears it.
    if (Param* p = FindParam(n, AnimatorControllerParameterType::Trigger, "trigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (Param* p = FindParam(n, AnimatorControllerParameterType::Trigger, "trigger")) p->b = false;
}

// Only records the request; the next Update carries it out, and a second Play before then replaces
// the first. Layers of 0 and below are accepted, so -1 works too. An unknown state is logged and
// leaves an earlier request in place.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int s = controller_ && layer <= 0 ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                          "': no state '" + std::string(stateName) + "' to play");
        return;
    }
    pendingState_ = s;
    pendingTime_ = normalizedTime;
}

AnimatorStateInfo Animator::Info() const {
    AnimatorStateInfo info;
    FillInfo(info);
    return info;
}

// Before any state has been entered, this describes the default state at time 0. Normalized time
// counts in clip lengths and is not wrapped: 3 seconds into a clip of length 2 gives 1.5, in the
// second round of a loop.
void Animator::FillInfo(AnimatorStateInfo& info) const {
    if (!controller_) {
        info = AnimatorStateInfo{};
        return;
    }
    const int s = state_ >= 0 ? state_ : controller_->defaultState();
    const auto& st = controller_->states()[s];
    info.stateName.assign(st.name);
    info.length = st.length;
    info.loop = st.loop;
    info.speed = st.speed;
    info.normalizedTime = state_ >= 0 ? time_ / st.length : 0.0f;
}

// Lends a record from a pool that grows with nesting depth. While one lease is out, a nested one
// takes the next slot, so an inner state change can't overwrite the info an outer handler is still
// reading. The slot is chosen before the count goes up.
Animator::InfoLease::InfoLease(Animator& a)
    : a_(a), info_(a.infosLent_ < a.infos_.size() ? a.infos_[a.infosLent_] : a.infos_.emplace_back()) {
    ++a_.infosLent_;
    a_.FillInfo(info_);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex != 0) {
        Debug::LogWarning("Animator controllers here have one layer; layer " + std::to_string(layerIndex) +
                          " does not exist");
        return {};
    }
    return Info();
}

template <class F>
void Animator::EachBehaviour(int state, F&& f) {
    // A state of -1, meaning none entered, ends here.
    if (state < 0 || state >= static_cast<int>(behaviours_.size())) return;
    const auto& owned = behaviours_[state];
    if (owned.empty()) return;
    // A callback may swap the controller; walk a copy of the raw pointers and stop if it does. The
    // copy sits on the stack for the usual few behaviours.
    const auto* before = controller_.get();
    constexpr std::size_t kOnStack = 8;
    std::array<StateMachineBehaviour*, kOnStack> stack{};
    std::vector<StateMachineBehaviour*> heap;
    StateMachineBehaviour** list = stack.data();
    if (owned.size() > kOnStack) {
        heap.resize(owned.size());
        list = heap.data();
    }
    for (std::size_t i = 0; i < owned.size(); ++i) list[i] = owned[i].get();
    const std::size_t count = owned.size();
    for (std::size_t i = 0; i < count; ++i) {
        StateMachineBehaviour* b = list[i];
        Guarded(*this, [b] { return "a state behaviour (" + b->GetType().name + ")"; }, [&] { f(*b); });
        // Swapping the controller clears behaviours_, which owns the objects these copied pointers
        // refer to, so none of the rest may be touched.
        if (controller_.get() != before) return;
    }
}

// Calls the exit handlers while state_ still names the old state, so their info describes the
// state being left. Only then does it set the new state and time and call the enter handlers.
void Animator::Enter(int state, float time) {
    if (state_ >= 0) {
        const InfoLease leaving(*this);
        const int old = state_;
        EachBehaviour(old, [&](StateMachineBehaviour& b) { b.OnStateExit(*this, leaving.info(), 0); });
        // This also covers a controller swap, which puts state_ at -1: the requested index belongs
        // to the old controller and must not be used on the new one.
        if (state_ != old) return;  // a leave handler chose another state already
    }
    state_ = state;
    time_ = time;
    fresh_ = true;
    const InfoLease entering(*this);
    EachBehaviour(state, [&](StateMachineBehaviour& b) { b.OnStateEnter(*this, entering.info(), 0); });
}

// True only if the exit time and every condition hold; a transition with neither always holds.
// With exitTime 0.75 and a clip of length 2, time_ must have reached 1.5. As time_ is not wrapped,
// a looping clip stays past that point in later rounds.
bool Animator::Holds(const AnimatorStateTransition& t) const {
    if (t.hasExitTime) {
        const float normalized = controller_ && state_ >= 0 ? time_ / controller_->states()[state_].length : 0.0f;
        if (normalized < t.exitTime) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const Param& p = params_[c.parameter];
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                if (!p.b) return false;
                break;
            case AnimatorCondition::Mode::IfNot:
                if (p.b) return false;
                break;
            case AnimatorCondition::Mode::Greater:
                // Both comparisons are strict, so a value equal to the threshold meets neither
                // Greater nor Less. Written as a negated test, a NaN value fails as well.
                if (!(p.f > c.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Less:
                if (!(p.f < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::FireEvent(const AnimationEvent& e) {
    GameObject* g = gameObject();
    if (!g) return;
    std::vector<Value> args;
    // A null argument means the method is called with no arguments at all, not with a null one.
    if (e.argument.kind != Value::Kind::Null) args.push_back(e.argument);
    bool received = false;
    // The handles are collected before any handler runs, since a handler may add or remove
    // components; a handle that gives null by its turn is skipped.
    std::vector<Ref<Component>> comps;
    for (Component* c : g->GetComponents<Component>()) comps.emplace_back(c);
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        const MethodInfo* m = c->GetType().FindMethod(e.functionName);
        if (!m) continue;
        // Set before the call, so a receiver that throws is logged as an exception and not
        // reported as missing.
        received = true;
        Guarded(*c, [&e] { return "animation event '" + e.functionName + "'"; }, [&] { m->call(*c, args); });
    }
    if (!received)
        Debug::LogError("Animation event '" + e.functionName + "' of state '" + Info().stateName + "' on '" +
                        g->name() + "' has no receiver");
}

// Moves the time on and fires the events in the interval after from, up to and including to. An
// event exactly on a step's end thus fires in that step and not again in the next. In the first
// step after entering, fresh_ includes the start point too, or an event at time 0 would be missed.
void Animator::Advance(float dt) {
    const auto& st = controller_->states()[state_];
    const float from = time_;
    const float to = time_ + dt * st.speed;
    const bool includeStart = fresh_;
    fresh_ = false;
    // Stored before the events fire, so handlers that ask for the state info see the time at the
    // end of the step.
    time_ = to;
    if (st.events.empty() || !(to > from || (includeStart && to >= from))) return;
    const int state = state_;
    const auto* before = controller_.get();
    // Clip rounds the step touches: only round 0 for a clip that does not loop.
    const int firstRound = st.loop ? static_cast<int>(std::floor(from / st.length)) : 0;
    // With length 1, a step from 0.9 to 1.2 touches rounds 0 and 1. An event at 0.1 is skipped in
    // round 0 and fires in round 1, at 1.1. Past the cap the remaining rounds fire nothing,
    // although time_ has already moved the whole way.
    const int lastRound = st.loop ? std::min(static_cast<int>(std::floor(to / st.length)), firstRound + kMaxLoopsPerUpdate)
                                  : 0;
    for (int round = firstRound; round <= lastRound; ++round) {
        for (const AnimationEvent& e : st.events) {
            const float at = round * st.length + e.time;
            const bool due = (at > from || (includeStart && at >= from)) && at <= to;
            if (!due) continue;
            FireEvent(e);
            // A handler that switched controllers, or entered another state at once, ends this run.
            if (controller_.get() != before || state_ != state) return;
        }
    }
}

void Animator::Update(float deltaTime) {
    if (!controller_) return;
    if (state_ < 0) Enter(controller_->defaultState(), 0.0f);
    if (pendingState_ >= 0) {
        // The request is copied and cleared before Enter runs, so a Play made by a handler is kept
        // for the next Update.
        const int s = pendingState_;
        const float t = pendingTime_;
        pendingState_ = -1;
        const float length = controller_->states()[s].length;
        // A finite time restarts even the current state, without exit or enter calls: 0.5 on a
        // clip of length 2 sets time_ to 1. A time that is not finite means no start time was
        // given, so the current state plays on and another one starts at 0.
        if (std::isfinite(t) && s == state_) {
            time_ = t * length;
            fresh_ = true;
        } else if (std::isfinite(t)) {
            Enter(s, t * length);
        } else if (s != state_)
            Enter(s, 0.0f);
    } else {
        auto tryList = [&](const std::vector<AnimatorStateTransition>& list, bool anyState) {
            for (const AnimatorStateTransition& t : list) {
                if (anyState && t.destination == state_ && !t.canTransitionToSelf) continue;
                if (!Holds(t)) continue;
                // Clears the triggers this transition tests before entering, so handlers already
                // see them spent. Triggers of transitions that were not taken stay set for later
                // updates.
                for (const AnimatorCondition& c : t.conditions)
                    if (controller_->parameters()[c.parameter].type == AnimatorControllerParameterType::Trigger)
                        params_[c.parameter].b = false;
                Enter(t.destination, 0.0f);
                return true;
            }
            return false;
        };
        const int current = state_;
        // Transitions from any state come first, and the state's own list is tried only if none of
        // them was taken, so at most one transition is taken per update.
        if (!tryList(controller_->anyStateTransitions(), true))
            tryList(controller_->states()[current].transitions, false);
    }
    // Handlers run by Enter may have removed the controller or set a new one whose state is not
    // entered yet; the next Update picks that up. The same check follows Advance, which runs event
    // handlers.
    if (!controller_ || state_ < 0) return;
    Advance(deltaTime);
    if (!controller_ || state_ < 0) return;
    ApplyPoses();
    if (!behaviours_[state_].empty()) {
        const InfoLease info(*this);
        EachBehaviour(state_, [&](StateMachineBehaviour& b) { b.OnStateUpdate(*this, info.info(), 0); });
    }
    if (!controller_ || !controller_->ikPass() || !gameObject()) return;
    // The components there when the pass starts, in order; one added by a receiver waits a frame.
    const auto& comps = gameObject()->components();
    const std::size_t count = comps.size();
    // The size is read again on each turn because a receiver may remove components while the pass
    // runs.
    for (std::size_t i = 0; i < count && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        AnimatorIKReceiver* receiver = IKReceiverOf(c);
        if (!receiver || !c->enabled()) continue;
        Guarded(*c, [] { return "OnAnimatorIK"; }, [&] { receiver->OnAnimatorIK(0); });
    }
}

AnimatorIKReceiver* Animator::IKReceiverOf(Component* c) {
    // Whether a class is a receiver is asked once per class: the cast to the interface beside the
    // engine base is a costly one.
    const std::type_info* type = &typeid(*c);
    // Negative results are remembered too, so a component that is not a receiver costs a short
    // scan of pointers and no cast. The type_info objects live as long as the program, so keeping
    // their addresses is valid.
    for (const auto& [known, is] : ikClasses_)
        if (known == type) return is ? dynamic_cast<AnimatorIKReceiver*>(c) : nullptr;
    auto* receiver = dynamic_cast<AnimatorIKReceiver*>(c);
    ikClasses_.emplace_back(type, receiver != nullptr);
    return receiver;
}

void Animator::ApplyPoses() {
    const auto& poses = controller_->poses();
    if (poses.empty() || !gameObject()) return;
    if (poseRest_.size() != poses.size()) {
        poseRest_.clear();
        for (const AnimatorPose& p : poses) {
            // A path that is not found still takes a slot, so poseRest_[i] keeps matching
            // poses[i].
            Transform* t = transform()->Find(p.path);
            poseRest_.emplace_back(t, t ? t->localRotation() : Quaternion::identity());
        }
    }
    for (size_t i = 0; i < poses.size(); ++i) {
        Transform* t = poseRest_[i].first.get();
        if (!t) continue;
        // The turn is always built from the saved rest rotation and does not add up over frames.
        // With a pose rotation of 30 degrees about y, a parameter of 0.5 gives the rest rotation
        // turned by 15 degrees, and a parameter of 3 is clamped to 1 and gives 30.
        const float k = Mathf::Clamp(params_[poses[i].parameter].f, -1.0f, 1.0f);
        const float* r = poses[i].rotation;
        t->SetLocalRotation(poseRest_[i].second * Quaternion::Euler(r[0] * k, r[1] * k, r[2] * k));
    }
}

void Animator::SetIKPositionWeight(AvatarIKGoal g, float w) { goals_[int(g)].positionWeight = Mathf::Clamp01(w); }
void Animator::SetIKRotationWeight(AvatarIKGoal g, float w) { goals_[int(g)].rotationWeight = Mathf::Clamp01(w); }
void Animator::SetIKPosition(AvatarIKGoal g, Vector3 p) { goals_[int(g)].position = p; }
void Animator::SetIKRotation(AvatarIKGoal g, Quaternion r) { goals_[int(g)].rotation = r; }
float Animator::GetIKPositionWeight(AvatarIKGoal g) const { return goals_[int(g)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal g) const { return goals_[int(g)].rotationWeight; }
Vector3 Animator::GetIKPosition(AvatarIKGoal g) const { return goals_[int(g)].position; }
Quaternion Animator::GetIKRotation(AvatarIKGoal g) const { return goals_[int(g)].rotation; }

}  // namespace Engine
