#pragma once
// The rider's model: which seat of the bike it takes, where its hands hold the weapons, the two
// weapon instances, and the hit of the attack animation.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "foundation/scene/NormalPrefab.h"

namespace Engine {
class Transform;
}

namespace GameClient {
class PlayerInfo;
}

namespace Game {

class BikeDriverModel : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(BikeDriverModel, Engine::MonoBehaviour, "Game.BikeDriverModel")
public:
    int DriverPosIndex = 0;
    Engine::Ref<Engine::Transform> WeaponPoint_L, WeaponPoint_R;
    Engine::Ref<Engine::Transform> HeadPoint;
    NormalPrefab ShapeshiftTemplate;
    Engine::Ref<Engine::GameObject> WeaponL, WeaponR;
    // The racer's loadout; null for a rider made before the bike was given one.
    GameClient::PlayerInfo* Info = nullptr;

    void Init(GameClient::PlayerInfo* info) { Info = info; }
    // One hidden instance of `weaponTemplate` in each hand that has a mount; nothing without a
    // template.
    void SpawnWeapon(const Engine::GameObject* weaponTemplate);
    // Called by the attack animation's event at the strike frame: the racer's bike deals the blow.
    void AttackReceiver();

    // Shows or hides a weapon instance through its weapon component, or as a whole without one.
    static void ShowWeapon(Engine::GameObject* weapon, bool show);

    static void Reflect(Engine::TypeBuilder<BikeDriverModel>& t);
};

}  // namespace Game
