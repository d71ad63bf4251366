#pragma once
// Sits on the attack states of the rider's animator and tells the rider when a swing or a kick is
// over, so that the bike's state machine can leave Attack.
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"

namespace Game {

class AttackStateLeave : public Engine::StateMachineBehaviour {
    VANTOR_COMPONENT(AttackStateLeave, Engine::StateMachineBehaviour, "Game.AttackStateLeave")
public:
    Engine::Event<> OnFinish;

    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state,
                     int layerIndex) override {
        OnFinish.Invoke();
    }
};

}  // namespace Game
