#pragma once
// Trigger volumes on the track. An acceleration field gives every bike that drives through it a
// boost without energy that runs out a few seconds after the bike leaves; the player's exit is
// reported. A deceleration field brakes every bike that is not invincible down to 70 % of its
// entry speed. On a reversed track the manager turns the acceleration fields around.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

class AccelerateField : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(AccelerateField, Engine::MonoBehaviour, "Game.AccelerateField")
public:
    // Half a turn about its own up axis.
    void Reverse();
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;
};

class DecelerateField : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DecelerateField, Engine::MonoBehaviour, "Game.DecelerateField")
public:
    // km/h; set by the last bike to enter, for every bike inside.
    float _speedLimit = 0;

    void Reverse();
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerStay(Engine::Collider* other) override;
};

class AccelerateFieldManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(AccelerateFieldManager, Engine::MonoBehaviour, "Game.AccelerateFieldManager")
public:
    std::vector<Engine::Ref<AccelerateField>> AccelerateFields;

    // Lists every acceleration field of the loaded scenes (for preparing a track).
    void Find();
    void Start() override;

    static void Reflect(Engine::TypeBuilder<AccelerateFieldManager>& t) {
        t.Field("AccelerateFields", &AccelerateFieldManager::AccelerateFields);
    }
};

}  // namespace Game
