/*
 * Gives network code one place to read and drive a bike without knowing its components.
 * ApplyNetworkInfo sets the bike up from a player record, the getters and setters pass movement
 * values, and the relays carry local input and the finish outward. Each call looks its component
 * up anew; when it is missing, reads give zero and writes do nothing.
 */
#include "race/bike/BikeNetworkLink.h"

#include "engine/physics/Rigidbody.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeManager.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInput.h"

namespace Game {

void BikeNetworkLink::ApplyNetworkInfo(bool isPlayer, const PlayerInfoPtr& info) {
    BikeManager* manager = BikeManager::Ins();
    if (!manager || !info) return;
    // The manager receives a bare pointer below, so the link keeps its own PlayerInfoPtr to the
    // record.
    record_ = info;
    // The bike is the object's first bike component, the same one its creator is handed.
    BikeBase* bike = GetComponent<BikeBase>();
    manager->ApplyBikeInfo(info.get(), bike);
    // Only rivals get their role here; the player's bike needs its own SetBikeAsPlayer call.
    if (!isPlayer) manager->SetBikeAsEnemy(bike, info->AI);
}

float BikeNetworkLink::Horizontal() const {
    const BikeInput* in = bikeInput();
    return in ? in->Horizontal() : 0.0f;
}

float BikeNetworkLink::Vertical() const {
    const BikeInput* in = bikeInput();
    return in ? in->Vertical() : 0.0f;
}

void BikeNetworkLink::SetHorizontal(float value) {
    if (BikeInput* in = bikeInput()) in->SetHorizontal(value);
}

void BikeNetworkLink::SetVertical(float value) {
    if (BikeInput* in = bikeInput()) in->SetVertical(value);
}

Engine::Vector3 BikeNetworkLink::Velocity() const {
    const BikeControl* c = bikeControl();
    return c && c->Rigidbody ? c->Rigidbody->velocity() : Engine::Vector3::zero();
}

void BikeNetworkLink::SetVelocity(Engine::Vector3 velocity) {
    if (BikeControl* c = bikeControl(); c && c->Rigidbody) c->Rigidbody->SetVelocity(velocity);
}

void BikeNetworkLink::RaiseDrift() {
    if (BikeInput* in = bikeInput()) in->OnDrift();
}

void BikeNetworkLink::RaiseBoost() {
    if (BikeInput* in = bikeInput()) in->OnBoost();
}

void BikeNetworkLink::RaiseAttack(std::optional<bool> isLeft) {
    if (BikeInput* in = bikeInput()) in->OnAttack(isLeft);
}

void BikeNetworkLink::SetRunTime(float seconds) {
    if (RacerInfo* racer = racerInfo()) racer->SetRunTime(seconds);
}

// Empty relays are skipped. Each call adds listeners, so binding twice would send everything
// twice. The Raise methods fire these same events, so a raised drift also reaches a bound drift
// relay.
void BikeNetworkLink::BindNetworkRelays(Relays relays) {
    if (BikeInput* in = bikeInput()) {
        if (relays.drift) in->OnDrift += [drift = relays.drift] { drift(); };
        if (relays.boost) in->OnBoost += [boost = relays.boost] { boost(); };
        if (relays.attack) in->OnAttack += [attack = relays.attack](std::optional<bool> side) { attack(side); };
    }
    if (RacerInfo* racer = racerInfo(); racer && relays.finish)
        racer->OnFinish.Add([finish = relays.finish](BikeBase* bike) {
            const RacerInfo* r = bike ? bike->racerInfo() : nullptr;
            finish(r ? r->RunTime() : 0.0f);
        });
}

}  // namespace Game
