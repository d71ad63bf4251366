#include "race/input/BikeInput.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Game {

BikeInput::BikeInput() {
    OnBoost += [] {};
    OnBosstWithoutEnergy += [] {};
    OnBosstWithoutEnergyTiming += [] {};
    OnDrift += [] {};
    OnAttack += [](std::optional<bool>) {};
}

namespace {
// A value that is not a number (a broken sensor reading) would pass the clamp and spread through the
// bike's physics; it reads as centred instead.
float Axis(float value) { return std::isnan(value) ? 0.0f : Engine::Mathf::Clamp(value, -1.0f, 1.0f); }
}  // namespace

void BikeInput::SetHorizontal(float value) { horizontal_ = Axis(value); }
void BikeInput::SetVertical(float value) { vertical_ = Axis(value); }

}  // namespace Game
