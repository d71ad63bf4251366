/*
 * Breaks the barrier when a bike runs into it and makes the bike pay for it. OnCollisionEnter lets
 * through only objects tagged as player or enemy, finds the bike on the colliding body and passes
 * it to Hit. The enabled state of Collider doubles as the record of being broken: Hit returns
 * early when it is off and switches it off at the end.
 */
#include "race/scene/RoadBlock.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/scene/Delay.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeState.h"
#include "race/scene/LayersAndTags.h"

namespace Game {

void RoadBlock::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject* other = collision.gameObject();
    if (!other) return;
    const Tags* tags = Tags::Ins();
    if (!other->CompareTag(tags->Player) && !other->CompareTag(tags->Enemy)) return;
    BikeBase* bike = collision.rigidbody ? collision.rigidbody->GetComponent<BikeBase>() : nullptr;
    if (bike) Hit(bike);
}

void RoadBlock::Hit(BikeBase* bike) {
    if (Engine::Collider* c = Collider.get(); !c || !c->enabled()) return;  // broken already
    BikeControl* control = bike->bikeControl();
    if (control) control->SetBoosting(false);
    ShowEffect();
    const float speed = control ? control->Speed() : 0.0f;
    // Exactly 150 km/h still counts as slow. A bike at 100 goes on at about 10, and one without a
    // control reads as speed 0 and so never crashes.
    if (speed > kCrashSpeed) {
        if (BikeState* state = bike->bikeState()) state->ProcessEvent(BikeFSM::Event::Crash, BikeDeathType::Crash);
    } else if (control && control->Rigidbody) {
        control->Rigidbody->SetVelocity(control->Rigidbody->velocity() * 0.1f);
    }
    if (Engine::Collider* c = Collider.get()) c->SetEnabled(false);
}

void RoadBlock::ShowEffect() {
    // With no effect set, the block stays in view and is not destroyed; Hit still switches
    // Collider off.
    if (!Effect.Prefab()) return;
    if (auto* box = GetComponent<Engine::BoxCollider>()) box->SetEnabled(false);
    Effect.Spawn(transform());
    if (Engine::GameObject* r = Renderer.get()) r->SetActive(false);
    Engine::GameObject* self = gameObject();
    // The block is hidden at once, but its object lives on for another 2 seconds.
    Delay::DelayInvoke(this, [self] { Engine::Destroy(self); }, kBreakLinger, false);
}

}  // namespace Game
