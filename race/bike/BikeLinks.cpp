/*
 * Connects the bike parts to the racers, the rider and the race mode. Two initialisers run with
 * the program's globals and fill the hooks, so nobody has to call an install function. The hooks
 * find the manager or the driver at the moment of each call, and a missing one gives null or no
 * action. The remaining functions are shared look-ups and calls.
 */
#include "race/bike/BikeLinks.h"

#include <algorithm>

#include "client/records/PlayerInfo.h"
#include "engine/core/LayerMask.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/combat/BikeAttack.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceSeams.h"
#include "race/game/RacerInfo.h"
#include "race/rider/BikeDriver.h"
#include "race/rider/BikeDriverModel.h"
#include "race/scene/LayersAndTags.h"

namespace Game {

namespace {
// Racers join and leave the bike manager's list.
[[maybe_unused]] const bool kRaceSeamsInstalled = [] {
    RaceSeams::RacerCreated = [](RacerInfo& racer) {
        if (BikeManager* m = BikeManager::Ins()) m->Bikes.emplace_back(&racer);
    };
    // The entry is matched by the racer's address, and the order of the others stays as it was.
    RaceSeams::RacerDestroyed = [](RacerInfo& racer) {
        if (BikeManager* m = BikeManager::Ins())
            std::erase_if(m->Bikes, [&racer](const Engine::Ref<RacerInfo>& r) { return r.get() == &racer; });
    };
    return true;
}();

// The rider: its model, its weapon mounts and its replacement at every reset.
[[maybe_unused]] const bool kRiderInstalled = [] {
    BikeLinks::RiderModel = [](const BikeBase& bike) -> Engine::GameObject* {
        const BikeDriver* driver = bike.bikeDriver();
        const Engine::Transform* rider = driver ? driver->Driver() : nullptr;
        return rider ? rider->gameObject() : nullptr;
    };
    // A bike without a driver, or a driver without a model, has no mount and gives null.
    BikeAttack::WeaponPoint = [](const BikeBase& bike, bool left) -> Engine::Transform* {
        const BikeDriver* driver = bike.bikeDriver();
        const BikeDriverModel* model = driver ? driver->BikeDriverModel() : nullptr;
        return model ? (left ? model->WeaponPoint_L : model->WeaponPoint_R).get() : nullptr;
    };
    RaceSeams::ReplaceRider = [](RacerInfo& racer) {
        if (BikeDriver* driver = racer.bikeDriver()) driver->ReplaceDriver();
    };
    return true;
}();
}  // namespace

// A listed kind whose mask is 0 falls back to the engine layer of that name, while an unlisted
// kind gives 0 without asking the engine. Matching is case sensitive, so "player" gives 0.
int BikeLinks::LayerMask(std::string_view kind) {
    const Layers& l = *Layers::Ins();
    const std::pair<std::string_view, int> masks[] = {
        {"Wheel", l.Wheel}, {"Cliff", l.Cliff},   {"Wall", l.Wall},   {"T4M", l.T4M},
        {"Road", l.Road},   {"Player", l.Player}, {"Enemy", l.Enemy}, {"Blink", l.Blink},
        {"Accelerate", l.Accelerate}, {"Over", l.Over}};
    for (const auto& [name, mask] : masks)
        if (name == kind) return mask ? mask : Engine::LayerMask::GetMask({kind});  // no asset: the layer of that name
    return 0;
}

// Unlike LayerMask, an unknown kind is not rejected: it comes back unchanged as the tag.
std::string BikeLinks::TagName(std::string_view kind) {
    const Tags& t = *Tags::Ins();
    if (kind == "Player") return t.Player;
    if (kind == "Enemy") return t.Enemy;
    if (kind == "Bike") return t.Bike;
    return std::string(kind);
}

bool BikeLinks::IsPlayer(const GameClient::PlayerInfo& info) {
    return info.IsPlayer;
}

// The racer's own reset is preferred. The bare Reset event is for a bike that has no racer, and
// toRoad has no effect there.
void BikeLinks::ResetOnRoad(BikeBase& bike, bool toRoad) {
    if (RacerInfo* racer = bike.racerInfo())
        racer->DoReset(toRoad);
    else if (BikeState* s = bike.bikeState())
        s->ProcessEvent(BikeFSM::Event::Reset);
}

void BikeLinks::FinishGame() {
    if (GameModeBase* mode = GameModeBase::Ins()) mode->FinishGame();
}

}  // namespace Game
