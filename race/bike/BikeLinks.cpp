#include "race/bike/BikeLinks.h"

#include "engine/core/LayerMask.h"
#include "race/bike/BikeState.h"

namespace Game::BikeLinks {

// Physics control, buffs, rider and racer progress are not on the bike yet: a bike stands still,
// has no boost, buff or rider, and a reset only takes its state machine out of a crash.

float SignedSpeed(const BikeBase&) {
    return 0.0f;
}

void SetCrashed(BikeBase&, bool) {}

void EndBoost(BikeBase&) {}

Motion ReadMotion(const BikeBase&) {
    return {};
}

void StopAllBuffs(BikeBase&) {}

bool IsProtected(const BikeBase&) {
    return false;
}

void StartInvincible(BikeBase&, float) {}

Engine::GameObject* RiderModel(const BikeBase&) {
    return nullptr;
}

void ResetOnRoad(BikeBase& bike, bool) {
    if (BikeState* s = bike.bikeState()) s->ProcessEvent(BikeFSM::Event::Reset);
}

bool IsFinished(const BikeBase&) {
    return false;
}

GameClient::GameMode MatchGameMode() {
    return GameClient::GameMode::None;
}

int LayerMask(std::string_view kind) {
    return Engine::LayerMask::GetMask({kind});
}

std::string TagName(std::string_view kind) {
    return std::string(kind);
}

}  // namespace Game::BikeLinks
