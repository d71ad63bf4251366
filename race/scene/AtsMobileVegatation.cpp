#include "race/scene/AtsMobileVegatation.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Game {

Engine::Vector4 AtsMobileVegatation::WindAt(float t, float frequency) const {
    const float k = std::sin(t * frequency);
    return Engine::Vector4(Wind.x * k, Wind.y * k, Wind.z * k, Wind.w);
}

void AtsMobileVegatation::Start() {
    if (!SetGlobalVector) return;
    SetGlobalVector("_Wind", Wind);
    SetGlobalVector("_GrassWind", Wind);
}

void AtsMobileVegatation::Update() {
    if (!SetGlobalVector) return;
    const float t = Engine::Time::realtimeSinceStartup();
    SetGlobalVector("_Wind", WindAt(t, WindFrequency));
    SetGlobalVector("_GrassWind", WindAt(t, GrassWindFrequency));
}

}  // namespace Game
