#pragma once
// What a contact callback receives: the other side, where the shapes touch and how fast they met.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // away from the other collider, toward the receiver
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

class Collision {
public:
    // The other side's collider and body (null for a static collider).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The velocity of the other side relative to the receiver; at the first contact, as it was
    // just before the step that made it.
    Vector3 relativeVelocity;
    // Total impulse the solver applied at the contact points this step.
    Vector3 impulse;
    std::vector<ContactPoint> contacts;

    // The other body's object, or the other collider's when it has no body.
    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace Engine
