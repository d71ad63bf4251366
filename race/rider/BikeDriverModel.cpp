/*
 * Hangs the weapons on the rider's hands, shows or hides them, and passes the attack animation's
 * strike on to the bike. SpawnWeapon leaves its instances hidden in WeaponL and WeaponR, so a
 * later ShowWeapon call has to reveal them. AttackReceiver walks from Info to the bike and on to
 * its attack, and stops quietly at a missing link.
 */
#include "race/rider/BikeDriverModel.h"

#include "client/records/PlayerInfo.h"
#include "engine/core/Transform.h"
#include "race/bike/BikeBase.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/Weapon.h"

namespace Game {

void BikeDriverModel::SpawnWeapon(const Engine::GameObject* weaponTemplate) {
    if (!weaponTemplate) return;
    // A hand without a mount holds nothing.
    auto spawn = [weaponTemplate](Engine::Transform* point) -> Engine::GameObject* {
        if (!point) return nullptr;
        Engine::GameObject* weapon = Engine::Instantiate(weaponTemplate);
        if (!weapon) return nullptr;
        weapon->transform()->SetParent(point, false);
        // Zero position and identity rotation seat the weapon exactly on its mount, so the mount's
        // own transform decides how it is held.
        weapon->transform()->SetLocalPosition(Engine::Vector3::zero());
        weapon->transform()->SetLocalRotation(Engine::Quaternion::identity());
        ShowWeapon(weapon, false);
        return weapon;
    };
    WeaponL = spawn(WeaponPoint_L.get());
    WeaponR = spawn(WeaponPoint_R.get());
}

void BikeDriverModel::AttackReceiver() {
    if (!Info) return;
    // The cast gives null both for a racer without a bike and for an object that is no BikeBase.
    auto* bike = dynamic_cast<BikeBase*>(Info->Bike);
    if (!bike) return;
    if (BikeAttack* attack = bike->bikeAttack()) attack->DoAttack();
}

void BikeDriverModel::ShowWeapon(Engine::GameObject* weapon, bool show) {
    if (!weapon) return;
    if (auto* w = weapon->GetComponent<WeaponBase>()) {
        if (show)
            w->Show();
        else
            w->Hide();
    } else {
        weapon->SetActive(show);
    }
}

// WeaponL, WeaponR and Info are filled in at run time and so are not registered here.
void BikeDriverModel::Reflect(Engine::TypeBuilder<BikeDriverModel>& t) {
    t.Field("DriverPosIndex", &BikeDriverModel::DriverPosIndex)
        .Field("WeaponPoint_L", &BikeDriverModel::WeaponPoint_L)
        .Field("WeaponPoint_R", &BikeDriverModel::WeaponPoint_R)
        .Field("HeadPoint", &BikeDriverModel::HeadPoint)
        .Field("ShapeshiftTemplate", &BikeDriverModel::ShapeshiftTemplate)
        .Method("AttackReceiver", &BikeDriverModel::AttackReceiver);
}

}  // namespace Game
