#include "race/game/StandInRacer.h"

#include "engine/core/GameObject.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/BikeProp.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInput.h"
#include "race/input/BikeInputSources.h"
#include "race/scene/LayersAndTags.h"

namespace Game {

RacerInfo* MakeStandInRacer(const std::string& name, bool player) {
    Engine::GameObject* g = Engine::GameObject::Create(name);
    // Inactive while the parts are added, so each wakes with the others already there.
    g->SetActive(false);
    g->SetTag(player ? Tags::Ins()->Player : Tags::Ins()->Enemy);
    g->AddComponent<BikeControl>()->SetEnabled(false);  // no physics: the caller sets the figures
    g->AddComponent<BikeInput>();
    if (player) g->AddComponent<BikeInputTouch>();
    g->AddComponent<BikeHealth>();
    g->AddComponent<BikeAttack>()->SetEnabled(false);
    g->AddComponent<BikeProp>();
    auto* racer = g->AddComponent<RacerInfo>();
    g->SetActive(true);
    return racer;
}

}  // namespace Game
