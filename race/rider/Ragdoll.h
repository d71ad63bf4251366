#pragma once
// The rider's limbs as physical bodies: animated (kinematic, no collisions) while seated, thrown
// about by the physics when the rider falls off.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Game {

class Ragdoll : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(Ragdoll, Engine::MonoBehaviour, "Game.Ragdoll")
public:
    // The body that leads the fall.
    Engine::Ref<Engine::Rigidbody> MainRigidbody;
    std::vector<Engine::Ref<Engine::Rigidbody>> Rigidbodies;
    std::vector<Engine::Ref<Engine::Collider>> Colliders;

    // On: every limb collider on and every limb body simulated; off: the reverse.
    void Enable(bool on);

    static void Reflect(Engine::TypeBuilder<Ragdoll>& t);
};

}  // namespace Game
