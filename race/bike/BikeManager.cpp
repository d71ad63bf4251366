#include "race/bike/BikeManager.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/scene/NodeHelpers.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeLinks.h"
#include "race/game/RacerInfo.h"

namespace Game {

using Engine::Vector3;

BikeBase* BikeManager::BikeOf(const RacerInfo* racer) {
    return racer ? racer->GetComponent<BikeBase>() : nullptr;
}

void BikeManager::Awake() {
    Singleton<BikeManager>::Awake();
    controlModeToken_ =
        BikeLinks::SubscribeControlModeChange([this](GameControlMode mode) { ChangeController(mode); });
}

void BikeManager::OnDestroy() {
    BikeLinks::UnsubscribeControlModeChange(controlModeToken_);
    BikeLinks::CleanHudPool();
    Singleton<BikeManager>::OnDestroy();
}

BikeBase* BikeManager::CreateBike(GameClient::PlayerInfo* info, bool isPlayer) {
    if (!info) {
        Engine::Debug::LogError("BikeManager.CreateBike: no racer to create a bike for");
        return nullptr;
    }
    BikeLinks::SetIsPlayer(*info, isPlayer);
    const std::string path = BikeLinks::BikeTemplatePath(*info);
    Engine::Transform* spawn = GetSpawnPoint(BikeLinks::SpawnPos(*info));
    if (!spawn) {
        Engine::Debug::LogError("BikeManager.CreateBike: the race line has no spawn point " +
                                std::to_string(BikeLinks::SpawnPos(*info)));
        return nullptr;
    }
    // By resource path, the form the room client (and every peer) loads a template by.
    Engine::GameObject* made = BikeLinks::InstantiateThroughRoom(isPlayer, path, spawn->position(),
                                                                 spawn->rotation(), isPlayer, info);
    if (!made) {
        Engine::Debug::LogError("BikeManager.CreateBike: no bike template at \"" + path + "\"");
        return nullptr;
    }
    return made->GetComponent<BikeBase>();
}

Engine::Transform* BikeManager::GetSpawnPoint(int spawnPos) const {
    const std::vector<Engine::Transform*> points = BikeLinks::SpawnPoints();
    if (spawnPos < 0) {
        if (!BikeLinks::OfflineMode()) {
            int own = -1;
            if (BikeLinks::RoomSpawnPos(own) && own >= 0) spawnPos = own;
        }
        if (spawnPos < 0) return points.empty() ? nullptr : points.back();
    }
    return spawnPos < static_cast<int>(points.size()) ? points[static_cast<size_t>(spawnPos)] : nullptr;
}

void BikeManager::ApplyBikeInfo(GameClient::PlayerInfo* info, BikeBase* bike) {
    if (!bike) return;
    BikeLinks::ClearBikeRigidbody(*bike);
    Engine::GameObject* g = bike->gameObject();
    g->SetName(std::to_string(Bikes.size()) + g->name());
    bike->InitInfo(info);
    if (info) {
        BikeLinks::LinkBike(*info, bike);
        BikeLinks::ResetStatValue(*info);
        BikeLinks::SetAllAbilitiesActive(*info, true);
    }
    if (BikeLinks::MatchMode() != GameClient::MatchMode::Guide &&
        BikeLinks::MatchGameMode() != GameClient::GameMode::Timing)
        SetHud(bike, info && BikeLinks::IsPlayer(*info));
}

void BikeManager::SetHud(BikeBase* bike, bool isPlayer) {
    if (bike) BikeLinks::AddHud(*bike, isPlayer);
}

namespace {
void Mark(BikeBase& bike, std::string_view kind) {
    QelUtility::LayerUtility::SetLayerRecursion(bike.gameObject(), BikeLinks::LayerMask(kind));
    TagUtility::SetTagRecursion(bike.gameObject(), BikeLinks::TagName(kind));
}
}  // namespace

void BikeManager::SetBikeAsPlayer(BikeBase* bike) {
    if (!bike) return;
    GameControlMode mode = BikeLinks::SavedControlMode();
    if (BikeLinks::TVMode())
        mode = BikeLinks::HasDepthCamera() ? GameControlMode::Somatosensory : GameControlMode::RemoteControl;
    ChangeController(bike, mode);
    Mark(*bike, "Player");
    BikeLinks::SetShadowTarget(*bike);
    BikeLinks::OnRacerFinish(*bike, [this](BikeBase* b) { OnPlayerFinish(b); });
}

void BikeManager::OnPlayerFinish(BikeBase* bike) {
    SetBikeAsAi(bike, 5);
    if (bike) QelUtility::LayerUtility::SetLayerRecursion(bike->gameObject(), BikeLinks::LayerMask("Over"));
    BikeLinks::FinishGame();
    BikeLinks::HideStartLines();
}

void BikeManager::SetBikeAsEnemy(BikeBase* bike, int aiLevel) {
    if (!bike) return;
    Mark(*bike, "Enemy");
    SetBikeAsAi(bike, aiLevel);
    BikeLinks::OnRacerStuck(*bike, [](BikeBase* b) {
        if (b) BikeLinks::ResetOnRoad(*b, true);
    });
}

void BikeManager::SetBikeAsAi(BikeBase* bike, int aiLevel) {
    if (!bike) return;
    BikeLinks::DestroyInputSources(*bike);
    BikeLinks::AddAiDriver(*bike, aiLevel);
}

void BikeManager::ChangeController(BikeBase* bike, GameControlMode mode) {
    if (bike) BikeLinks::EnableOnlyInputSource(*bike, mode);
}

void BikeManager::SetBikeActive(BikeBase* bike, bool enable) {
    if (!bike) return;
    if (!enable) {
        BikeLinks::ResetInertiaTensor(*bike);
        BikeLinks::EndBoost(*bike);
    }
    BikeLinks::SetActiveControl(*bike, enable);
}

void BikeManager::SetAllBikeActive(bool enable) {
    const auto racers = Bikes;
    for (const auto& r : racers) SetBikeActive(BikeOf(r.get()), enable);
}

BikeBase* BikeManager::Nearest(const BikeBase* asking, Vector3 from, Vector3 forward, float range,
                               const float* angle) const {
    // The same bike is the same scene object (its components all share it).
    const Engine::GameObject* self = asking ? asking->gameObject() : nullptr;
    BikeBase* best = nullptr;
    float bestDistance = 0;
    for (const auto& r : Bikes) {
        BikeBase* racer = BikeOf(r.get());
        if (!racer || racer->gameObject() == self) continue;
        const BikeHealth* health = racer->GetComponent<BikeHealth>();
        if (!health || !health->IsAlive()) continue;
        const Vector3 to = racer->transform()->position() - from;
        if (angle && !(Vector3::Angle(forward, to) < *angle)) continue;
        const float d = to.magnitude();
        if (!best || d < bestDistance) best = racer, bestDistance = d;
    }
    return best && bestDistance <= range ? best : nullptr;
}

BikeBase* BikeManager::FindNearstEneny(BikeBase* bike, float attackRange) const {
    if (!bike) return nullptr;
    return Nearest(bike, bike->transform()->position(), bike->transform()->forward(), attackRange, nullptr);
}

BikeBase* BikeManager::FindNearstEneny(BikeBase* bike, float attackRange, float attackAngle) const {
    if (!bike) return nullptr;
    return Nearest(bike, bike->transform()->position(), bike->transform()->forward(), attackRange, &attackAngle);
}

BikeBase* BikeManager::FindNearstEneny(BikeBase* user, const Engine::Transform* self, float attackRange,
                                       float attackAngle) const {
    if (!self) return nullptr;
    return Nearest(user, self->position(), self->forward(), attackRange, &attackAngle);
}

}  // namespace Game
