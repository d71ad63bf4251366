/*
 * Publishes the wind to two global shader vectors, each swung by a sine of its own frequency.
 */
#include "race/scene/AtsMobileVegatation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Shader.h"

namespace Game {

Engine::Vector4 AtsMobileVegatation::WindAt(float t, float frequency) const {
    const float k = std::sin(t * frequency);
    // The factor runs from -1 to 1, so an x of 0.85 swings between -0.85 and 0.85; w is passed on
    // unscaled.
    return Engine::Vector4(Wind.x * k, Wind.y * k, Wind.z * k, Wind.w);
}

void AtsMobileVegatation::Start() {
    // The unscaled vector stands only until the first Update replaces it.
    Engine::Shader::SetGlobalVector("_Wind", Wind);
    Engine::Shader::SetGlobalVector("_GrassWind", Wind);
}

void AtsMobileVegatation::Update() {
    const float t = Engine::Time::realtimeSinceStartup();
    Engine::Shader::SetGlobalVector("_Wind", WindAt(t, WindFrequency));
    Engine::Shader::SetGlobalVector("_GrassWind", WindAt(t, GrassWindFrequency));
}

}  // namespace Game
