#pragma once
// The bike test scene's helper: when the scene starts it takes the scene's bike, steers it with
// the on-screen buttons, puts the follow camera on it and switches its control on (the projector
// shadow would follow it too, once the platform layer draws one); every frame it fills the boost
// energy up, and its overlay shows speed and energy.
#include <array>

#include "engine/core/MonoBehaviour.h"
#include "foundation/util/GuiLabel.h"

namespace Game {

class BikeControl;

class TestBike : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TestBike, Engine::MonoBehaviour, "Game.TestBike")
public:
    Engine::Ref<BikeControl> Bike;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // The overlay's two entries: the speed and the boost energy.
    std::array<Vantor::Foundation::GuiLabel, 2> Layout() const;
};

}  // namespace Game
