/*
 * Hands the rider's limbs over between animation and physics by walking the collider and body
 * lists.
 */
#include "race/rider/Ragdoll.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Game {

void Ragdoll::Enable(bool on) {
    for (const auto& c : Colliders)
        if (Engine::Collider* collider = c.get()) collider->SetEnabled(on);
    // Kinematic is the inverse of the flag. MainRigidbody is switched only if it is in this list
    // too, and empty references are passed over.
    for (const auto& b : Rigidbodies)
        if (Engine::Rigidbody* body = b.get()) body->SetIsKinematic(!on);
}

void Ragdoll::Reflect(Engine::TypeBuilder<Ragdoll>& t) {
    t.Field("MainRigidbody", &Ragdoll::MainRigidbody)
        .Field("Rigidbodies", &Ragdoll::Rigidbodies)
        .Field("Colliders", &Ragdoll::Colliders);
}

}  // namespace Game
