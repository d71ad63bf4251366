#include "race/scene/AtsMobileVegatation.h"

#include <cmath>


namespace Game {

Engine::Vector4 AtsMobileVegatation::WindAt(float t, float frequency) const {
    const float k = std::sin(t * frequency);
    return Engine::Vector4(Wind.x * k, Wind.y * k, Wind.z * k, Wind.w);
}

}  // namespace Game
