#pragma once
// An animator's controller: its parameters and the states of its one layer, read from a
// resource `<path>.controller.json`:
//
//   { "parameters": [ {"name": "speed", "type": "float", "default": 0},
//                     {"name": "attack_right", "type": "bool"}, {"name": "attack", "type": "trigger"} ],
//     "defaultState": "ride",          (else the first state)
//     "ikPass": true,                  (the animator calls its IK receivers every update)
//     "states": [
//       { "name": "attack_hand_left", "length": 0.8, "loop": false, "speed": 1,
//         "events": [ {"time": 0.3, "function": "AttackReceiver"} ],      (clip seconds; optional "arg")
//         "behaviours": [ "Game.AttackStateLeave" ],
//         "transitions": [ {"to": "ride", "exitTime": 1} ] } ],
//     "anyState": [ {"to": "crash", "conditions": [ {"parameter": "dead", "mode": "if"} ],
//                    "canTransitionToSelf": false} ] }
//
//     "poses": [ {"parameter": "steer", "path": "hips/chest", "rotation": [0, 0, -20]} ]
//                                      (the object at `path` below the animator turns from where it
//                                       rests by `rotation` degrees × the float, clamped to -1..1:
//                                       what a clip would pose, without clips)
//
// Condition modes: "if" (bool true or trigger set), "ifNot", "greater", "less" (floats against
// "threshold"). A transition fires when all its conditions hold and, when it has an exit time, the
// state's normalised time has reached it; it needs at least one of the two.
#include "engine/core/FieldValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorControllerParameterType { Float, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less };
    int parameter = -1;  // index into the controller's parameters
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    int destination = -1;  // index into the states
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = true;
};

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    Value argument;     // none unless the description gives "arg"
};

struct AnimatorPose {
    int parameter = -1;  // a float parameter
    std::string path;
    float rotation[3] = {0, 0, 0};  // degrees at the parameter's value 1
};

struct AnimatorControllerState {
    std::string name;
    float length = 1.0f;  // clip seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<std::string> behaviours;
    std::vector<AnimatorStateTransition> transitions;
};

class AnimatorController {
public:
    // The controller at resource `path`, read once and shared; null with an error log when it is
    // missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    // Reads a description; null with `error` set when it is not valid.
    static std::shared_ptr<const AnimatorController> Parse(const Value& desc, std::string& error,
                                                           std::string name = {});
    static std::shared_ptr<const AnimatorController> ParseText(const std::string& json, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerState>& states() const { return states_; }
    const std::vector<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }
    const std::vector<AnimatorPose>& poses() const { return poses_; }
    bool ikPass() const { return ikPass_; }

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerState> states_;
    std::vector<AnimatorStateTransition> anyState_;
    std::vector<AnimatorPose> poses_;
    int defaultState_ = 0;
    bool ikPass_ = false;
};

}  // namespace Engine
