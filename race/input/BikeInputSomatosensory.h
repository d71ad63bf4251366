#pragma once
// The body-lean input source (control mode Somatosensory): the sensing manager's sideways lean
// steers (with a dead zone, a strong lean drifts), leaning forward boosts, and raising the left or
// right hand presses the HUD's equipped-prop or game-prop button. The keyboard mapping runs first,
// so its steering is overwritten while a manager exists (with 0 while no body is bound).
#include "engine/core/Routine.h"
#include "race/input/BikeInputSources.h"

namespace Game {

class BikeInputSomatosensory : public PlayerInputSource<BikeInputSomatosensory> {
    VANTOR_COMPONENT(BikeInputSomatosensory, BikeInputKeyboard, "Game.BikeInputSomatosensory")
public:
    // Steering per unit of sideways lean, the dead zone and the drift threshold of the steering,
    // and the forward lean above which the bike boosts (every frame while it lasts).
    static inline float TurnMul = 1.8f;
    static inline float TurnThresholdMin = 0.2f;
    static inline float TurnThresholdMax = 0.9f;
    static inline float BoostThreshold = 0.3f;

    void Start() override;
    void Update() override;

private:
    // Waits frame by frame for the sensing manager, then binds its hand-raise gestures to the HUD's
    // prop buttons (replacing any earlier handlers; they stay set after the race).
    Engine::Routine BindHandRaise();
};

}  // namespace Game
