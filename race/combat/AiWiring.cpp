// The computer driver reaches the bike's attack and prop parts through its hooks.
#include "race/ai/BikeInputAi.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/BikeProp.h"
#include "race/combat/CombatScene.h"

namespace Game {

// Fills the shared hook table with functions that keep no state and are handed the bike on each
// call. A bike without the needed part gives null, false or None.
void CombatScene::InstallAiHooks() {
    BikeInputAi::Hooks& h = BikeInputAi::hooks();
    h.attackTarget = [](const BikeBase& bike) -> BikeBase* {
        const BikeAttack* attack = bike.bikeAttack();
        return attack ? attack->Target.get() : nullptr;
    };
    h.beLocked = [](const BikeBase& bike) {
        const BikeAttack* attack = bike.bikeAttack();
        return attack && attack->BeLocked();
    };
    h.slotProp = [](const BikeBase& bike) {
        const BikeProp* prop = bike.bikeProp();
        // Reports the front slot, the same one that useSlotProp spends with Use(0).
        return prop && !prop->PropSlots.empty() ? prop->PropSlots.front()->Type() : GameClient::PropType::None;
    };
    h.useSlotProp = [](BikeBase& bike) {
        BikeProp* prop = bike.bikeProp();
        return prop && prop->Use(0);
    };
    h.useProp = [](BikeBase& bike, GameClient::PropType type) {
        BikeProp* prop = bike.bikeProp();
        return prop && prop->Use(type);
    };
}

namespace {
// Initialising this constant runs the install during static initialisation, so no other code has
// to call it.
const bool kAiHooksInstalled = (CombatScene::InstallAiHooks(), true);
}

}  // namespace Game
