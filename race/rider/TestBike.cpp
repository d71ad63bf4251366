/*
 * Prepares the bike test scene around the bike it finds, then keeps the boost full and draws two
 * numbers. Start stores the bike in Bike, which Update and Layout read afterwards. Without a bike
 * Update does nothing and the overlay shows 0 twice.
 */
#include "race/rider/TestBike.h"

#include <cmath>

#include "race/bike/BikeControl.h"
#include "race/effects/Reflections.h"
#include "race/camera/BikeCamera.h"
#include "race/input/BikeInputSources.h"
#include "race/rider/TestManager.h"

namespace Game {

void TestBike::Start() {
    BikeControl* bike = Engine::FindObjectOfType<BikeControl>();
    Bike = bike;
    // Set ahead of the null check, so a scene without a bike leaves the manager's reference empty
    // too.
    if (TestManager* manager = TestManager::Ins()) manager->CurrentBike = bike;
    if (!bike) return;
    // Added only when absent, so a bike that already has touch input does not get a second one.
    if (!bike->GetComponent<BikeInputTouch>()) bike->gameObject()->AddComponent<BikeInputTouch>();
    if (BikeCamera* camera = BikeCamera::Ins()) camera->SetTarget(bike);
    if (ProjectorShadow* shadow = ProjectorShadow::Ins()) shadow->Target = bike->transform();
    bike->ActiveControl = true;
}

void TestBike::Update() {
    if (BikeControl* bike = Bike.get()) bike->SetBoostingEnergy(100);
}

std::array<Vantor::Foundation::GuiLabel, 2> TestBike::Layout() const {
    const BikeControl* bike = Bike.get();
    const float speed = bike ? bike->Speed() : 0.0f;
    const float energy = bike ? bike->BoostingEnergy() : 0.0f;
    // lround goes to the nearest whole number: a speed of 87.6 shows as 88.
    return {Vantor::Foundation::GuiLabel{20, false, 10, 10, 200, 40, std::to_string(std::lround(speed))},
            Vantor::Foundation::GuiLabel{20, false, 10, 60, 200, 40, std::to_string(std::lround(energy))}};
}

void TestBike::OnGUI() {
    for (const auto& label : Layout()) Vantor::Foundation::DrawGuiLabel(label);
}

}  // namespace Game
