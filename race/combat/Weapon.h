#pragma once
// The visible weapons: the rider model makes one per hand from the chosen weapon's template and
// shows the swinging side's during an attack.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

class WeaponBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(WeaponBase, Engine::MonoBehaviour, "Game.WeaponBase")
public:
    virtual void Show() {}
    virtual void Hide() {}
};

class WeaponNormal : public WeaponBase {
    VANTOR_COMPONENT(WeaponNormal, WeaponBase, "Game.WeaponNormal")
public:
    std::vector<Engine::Ref<Engine::GameObject>> entities;

    void Show() override { SetAll(true); }
    void Hide() override { SetAll(false); }

    static void Reflect(Engine::TypeBuilder<WeaponNormal>& t) { t.Field("entities", &WeaponNormal::entities); }

private:
    void SetAll(bool active) {
        for (const auto& e : entities)
            if (Engine::GameObject* g = e.get()) g->SetActive(active);
    }
};

}  // namespace Game
