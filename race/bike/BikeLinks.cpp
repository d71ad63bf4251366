#include "race/bike/BikeLinks.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "race/bike/BikeManager.h"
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

void PlayStartClip(BikeBase&) {}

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

// Loadout records, the room client, the race line, physics control, the HUD label, the input
// sources, the device and settings, racer progress and the game mode are not reachable yet.

void SetIsPlayer(GameClient::PlayerInfo&, bool) {}

bool IsPlayer(const GameClient::PlayerInfo&) {
    return false;
}

int SpawnPos(const GameClient::PlayerInfo&) {
    return -1;
}

int AiLevel(const GameClient::PlayerInfo&) {
    return 5;
}

std::string BikeTemplatePath(const GameClient::PlayerInfo&) {
    return {};
}

void LinkBike(GameClient::PlayerInfo&, BikeBase*) {}

void ResetStatValue(GameClient::PlayerInfo&) {}

void SetAllAbilitiesActive(GameClient::PlayerInfo&, bool) {}

GameClient::MatchMode MatchMode() {
    return GameClient::MatchMode::Normal;
}

Engine::GameObject* InstantiateThroughRoom(bool, const std::string& path, Engine::Vector3 position,
                                           Engine::Quaternion rotation, bool isPlayer,
                                           GameClient::PlayerInfo* info) {
    // Offline creation as the networked view does it: make the object, then apply the loadout.
    const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>(path);
    if (!original) return nullptr;
    Engine::GameObject* made = Engine::Instantiate(original, position, rotation);
    BikeManager* manager = BikeManager::Ins();
    BikeBase* bike = made->GetComponent<BikeBase>();
    if (manager && bike) {
        manager->ApplyBikeInfo(info, bike);
        if (!isPlayer) manager->SetBikeAsEnemy(bike, info ? AiLevel(*info) : 5);
    }
    return made;
}

bool OfflineMode() {
    return true;
}

bool RoomSpawnPos(int&) {
    return false;
}

std::vector<Engine::Transform*> SpawnPoints() {
    return {};
}

void ClearBikeRigidbody(BikeBase&) {}

void ResetInertiaTensor(BikeBase&) {}

void SetActiveControl(BikeBase&, bool) {}

void AddHud(BikeBase&, bool) {}

void CleanHudPool() {}

void DestroyInputSources(BikeBase&) {}

void AddAiDriver(BikeBase&, int) {}

void EnableOnlyInputSource(BikeBase&, GameControlMode) {}

bool TVMode() {
    return false;
}

bool HasDepthCamera() {
    return false;
}

GameControlMode SavedControlMode() {
    return GameControlMode::RemoteControl;
}

int SubscribeControlModeChange(std::function<void(GameControlMode)>) {
    return 0;
}

void UnsubscribeControlModeChange(int) {}

void OnRacerFinish(BikeBase&, std::function<void(BikeBase*)>) {}

void OnRacerStuck(BikeBase&, std::function<void(BikeBase*)>) {}

void FinishGame() {}

void HideStartLines() {}

void SetShadowTarget(BikeBase&) {}

}  // namespace Game::BikeLinks
