#pragma once
// A bike's input: the steering and throttle axes that its physics reads every step, and the action
// requests it listens to. Exactly one input source per bike writes it.
#include "engine/core/Event.h"
#include "race/bike/BikeBase.h"

#include <optional>

namespace Game {

// An attack request: no value, or the side (true = left).
using OnAttackDelegate = Engine::Event<std::optional<bool>>;
using InputEvent = Engine::Event<>;

class BikeInput : public BikeBase {
    VANTOR_COMPONENT(BikeInput, BikeBase, "Game.BikeInput")
public:
    BikeInput();

    // Each holds an empty handler from creation, so raising never needs a test.
    InputEvent OnBoost;
    InputEvent OnBosstWithoutEnergy;
    InputEvent OnBosstWithoutEnergyTiming;
    InputEvent OnDrift;
    OnAttackDelegate OnAttack;

    // Steering, -1 full left ... +1 full right; stored clamped (not-a-number as 0).
    float Horizontal() const { return horizontal_; }
    void SetHorizontal(float value);
    // Throttle, -1 ... +1 (negative brakes or reverses); stored clamped.
    float Vertical() const { return vertical_; }
    void SetVertical(float value);

private:
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
};

}  // namespace Game
