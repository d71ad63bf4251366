/*
 * Turns the trigger events of a check point's two zones into calls on the timing mode. Start hooks
 * the handlers to the zones, and each handler lets only the player's bike through. Entering a zone
 * reports to GameModeTiming, which decides whether the check point is due; leaving the normal zone
 * switches the whole object off until the mode switches it on again.
 */
#include "race/modes/TimeCheckPoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/bike/BikeControl.h"
#include "race/modes/GameModeTiming.h"
#include "race/scene/LayersAndTags.h"

namespace Game {

void TimeCheckPoint::Start() {
    if (Perfect) Perfect->TriggerEnter = [this](Engine::Collider* c) { OnPerfectEnter(c); };
    if (Normal) {
        Normal->TriggerEnter = [this](Engine::Collider* c) { OnNormalEnter(c); };
        Normal->TriggerExit = [this](Engine::Collider* c) { OnNormalExit(c); };
    }
    // On the start or finish gate only the normal zone stands.
    if (WayPoint && WayPoint->Type != WayPointType::Normal) {
        if (Perfect) Perfect->gameObject()->SetActive(false);
        if (Clock) Clock->SetActive(false);
    }
}

bool TimeCheckPoint::IsPlayerBike(const Engine::Collider* other) {
    const Engine::Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    if (!body) return false;
    const Engine::GameObject* g = body->gameObject();
    return g->CompareTag(Tags::Ins()->Player) && g->GetComponent<BikeControl>() != nullptr;
}

void TimeCheckPoint::OnPerfectEnter(Engine::Collider* other) {
    if (!IsPlayerBike(other)) return;
    // A negative rate means the normal zone to RecoverTime, so a setting of -0.5 is raised to 0
    // and still counts as the perfect zone.
    PerfectReward = std::clamp(PerfectReward, 0.0f, 1.0f);
    if (GameModeTiming* mode = GameModeTiming::TypedIns()) mode->RecoverTime(this, RecoverTime, PerfectReward);
}

void TimeCheckPoint::OnNormalEnter(Engine::Collider* other) {
    if (!IsPlayerBike(other)) return;
    GameModeTiming* mode = GameModeTiming::TypedIns();
    if (!mode) return;
    // Counting has to come first: RecoverTime compares the pass count with the total to recognise
    // the closing pass.
    mode->PassTimeCheckPoint(this);
    mode->RecoverTime(this, RecoverTime, -1.0f);
}

void TimeCheckPoint::OnNormalExit(Engine::Collider* other) {
    if (!IsPlayerBike(other)) return;
    gameObject()->SetActive(false);
}

}  // namespace Game
