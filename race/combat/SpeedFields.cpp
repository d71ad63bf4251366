/*
 * Turns physics trigger contacts into speed changes for bikes; a contact that does not resolve to
 * a bike is dropped. The acceleration field only signals the bike's input on entry and exit. The
 * deceleration field stores a limit on entry and brakes towards it while contact lasts. At start
 * the manager turns its listed fields if the race line in use is reversed.
 */
#include "race/combat/SpeedFields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "race/bike/BikeControl.h"
#include "race/combat/BikeBuff.h"
#include "race/combat/CombatScene.h"
#include "race/game/RaceManager.h"
#include "race/input/BikeInput.h"
#include "race/track/LineManager.h"
#include "race/track/RaceLine.h"

namespace Game {

namespace {

constexpr float kKeptShare = 0.7f;

// The pivot is the object's own position, so only its facing changes. A second call turns it back.
void TurnAround(Engine::Transform* t) {
    t->RotateAround(t->position(), t->up(), 180);
}

// A bike without a BikeBuff counts as vulnerable.
bool Invincible(const BikeBase& bike) {
    const BikeBuff* buff = bike.bikeBuff();
    return buff && buff->IsInvincible();
}

}  // namespace

void AccelerateField::Reverse() {
    TurnAround(transform());
}

void AccelerateField::OnTriggerEnter(Engine::Collider* other) {
    BikeBase* bike = CombatScene::BikeOfContact(other);
    if (!bike) return;
    if (BikeInput* input = bike->bikeInput()) input->OnBosstWithoutEnergy();
}

void AccelerateField::OnTriggerExit(Engine::Collider* other) {
    BikeBase* bike = CombatScene::BikeOfContact(other);
    if (!bike) return;
    if (BikeInput* input = bike->bikeInput()) input->OnBosstWithoutEnergyTiming();
    if (CombatScene::IsPlayerBike(*bike)) CombatScene::SendEvent(GameClient::EventEnum::Game_PassAccelerateField, {1});
}

void DecelerateField::Reverse() {
    TurnAround(transform());
}

void DecelerateField::OnTriggerEnter(Engine::Collider* other) {
    BikeBase* bike = CombatScene::BikeOfContact(other);
    BikeControl* control = bike ? bike->bikeControl() : nullptr;
    if (!control || Invincible(*bike)) return;
    // Entering at 100 km/h sets the limit to 70. An invincible bike has already returned, so it
    // leaves the stored limit alone.
    _speedLimit = control->Speed() * kKeptShare;
    control->OnBoost(false);  // its listeners end their boost display; the boost itself stays
}

void DecelerateField::OnTriggerStay(Engine::Collider* other) {
    BikeBase* bike = CombatScene::BikeOfContact(other);
    BikeControl* control = bike ? bike->bikeControl() : nullptr;
    if (!control || !control->Rigidbody || Invincible(*bike)) return;
    // The braking shortens the velocity without turning it, and weakens as the bike slows. At 90
    // km/h and a 0.02 s step, 90 * 0.02 takes off 1.8 m/s, about 6.5 km/h.
    const float speed = control->Speed();
    if (speed <= _speedLimit) return;
    // The speed's km/h figure serves as the braking in m/s per second.
    control->Rigidbody->SetVelocity(Engine::Vector3::MoveTowards(control->Rigidbody->velocity(), Engine::Vector3::zero(),
                                                                 speed * Engine::Time::fixedDeltaTime()));
}

// Clearing first lets this run repeatedly without listing a field twice.
void AccelerateFieldManager::Find() {
    AccelerateFields.clear();
    Engine::GameObject::ForEachSceneObject(true, [this](Engine::GameObject& g) {
        for (AccelerateField* f : g.GetComponents<AccelerateField>()) AccelerateFields.emplace_back(f);
        return false;
    });
}

void AccelerateFieldManager::Start() {
    const RaceManager* race = RaceManager::Ins();
    if (!race) return;
    const RaceLineManager* lines = RaceLineManager::Ins();
    // The line manager's current line takes precedence; the race's own line is the fallback.
    const RaceLine* line = lines && lines->Current() ? lines->Current() : race->raceLine.get();
    if (!line || !line->IsReverse) return;
    // A list that already has entries is used as it stands; the children are searched only when it
    // is empty.
    if (AccelerateFields.empty())
        for (AccelerateField* f : GetComponentsInChildren<AccelerateField>(true)) AccelerateFields.emplace_back(f);
    // Each field must be listed once, because two half turns would leave it facing the way it
    // began.
    for (const auto& f : AccelerateFields)
        if (AccelerateField* field = f.get()) field->Reverse();
}

}  // namespace Game
