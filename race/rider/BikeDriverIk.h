#pragma once
// Keeps the rider's hands on the handlebar and the feet on the pegs through the animator's
// inverse kinematics; a side whose hand weight drops (a swing or a kick) is left to the animation.
#include "engine/animation/Animator.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

class BikeBase;
class BikeControl;

class BikeDriverIk : public Engine::MonoBehaviour, public Engine::AnimatorIKReceiver {
    VANTOR_COMPONENT(BikeDriverIk, Engine::MonoBehaviour, "Game.BikeDriverIk")
public:
    Engine::Ref<BikeControl> bikeControl;
    Engine::Ref<Engine::Animator> Animator;
    // Weights 0 ... 1 of the hand goals; the right foot follows the right hand, the left foot the
    // left hand once the bike is fast enough.
    float LeftHandIK = 1, RightHandIK = 1;

    // Below this speed (km/h) the left foot's weight is 0; at or below kLeftFootGoalSpeed it has
    // no goal at all.
    static constexpr float kLeftFootWeightSpeed = 20;
    static constexpr float kLeftFootGoalSpeed = 10;

    void Init(BikeBase* bike, Engine::Animator* animator);
    void OnAnimatorIK(int layerIndex) override;
};

}  // namespace Game
