#include "race/bike/BikeLinks.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "race/ai/BikeInputAi.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/combat/BikeBuff.h"
#include "race/game/RaceManager.h"
#include "race/game/RaceSeams.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInputSources.h"
#include "race/track/RaceLine.h"

namespace Game::BikeLinks {

namespace {
// Racers join and leave the bike manager's list.
const bool kRaceSeamsInstalled = [] {
    RaceSeams::RacerCreated = [](RacerInfo& racer) {
        if (BikeManager* m = BikeManager::Ins()) m->Bikes.emplace_back(&racer);
    };
    RaceSeams::RacerDestroyed = [](RacerInfo& racer) {
        if (BikeManager* m = BikeManager::Ins())
            std::erase_if(m->Bikes, [&racer](const Engine::Ref<RacerInfo>& r) { return r.get() == &racer; });
    };
    return true;
}();
}  // namespace

// Physics control, rider and bike sound are not on the bike yet: a bike stands still and has no
// boost or rider.

float SignedSpeed(const BikeBase&) {
    return 0.0f;
}

void SetCrashed(BikeBase&, bool) {}

void EndBoost(BikeBase&) {}

Motion ReadMotion(const BikeBase&) {
    return {};
}

void StopAllBuffs(BikeBase& bike) {
    if (BikeBuff* buff = bike.bikeBuff()) buff->StopAll();
}

bool IsProtected(const BikeBase& bike) {
    const BikeBuff* buff = bike.bikeBuff();
    return buff && buff->IsProtected();
}

void StartInvincible(BikeBase& bike, float seconds) {
    if (BikeBuff* buff = bike.bikeBuff(); buff && buff->buffInvincible) buff->buffInvincible->Start(seconds);
}

void PlayStartClip(BikeBase&) {}

Engine::GameObject* RiderModel(const BikeBase&) {
    return nullptr;
}

void ResetOnRoad(BikeBase& bike, bool toRoad) {
    (void)kRaceSeamsInstalled;
    if (RacerInfo* racer = bike.racerInfo())
        racer->DoReset(toRoad);
    else if (BikeState* s = bike.bikeState())  // a bike outside a race: only its state machine
        s->ProcessEvent(BikeFSM::Event::Reset);
}

bool IsFinished(const BikeBase& bike) {
    const RacerInfo* racer = bike.racerInfo();
    return racer && racer->IsFinish();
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

// Loadout records, the room client, physics control, the HUD label, the AI driver, the device and
// settings and the game mode's finish are not reachable yet.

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
    std::vector<Engine::Transform*> out;
    const RaceManager* race = RaceManager::Ins();
    const RaceLine* line = race ? race->raceLine.get() : nullptr;
    const SpawnpointManager* grid = line ? line->SpawnpointManager.get() : nullptr;
    if (!grid) return out;
    for (const auto& node : grid->SpawnpointList)
        if (SpawnpointNode* n = node.get()) out.push_back(n->transform());
    return out;
}

void ClearBikeRigidbody(BikeBase&) {}

void ResetInertiaTensor(BikeBase&) {}

void SetActiveControl(BikeBase& bike, bool active) {
    if (RacerInfo* racer = bike.racerInfo()) racer->SetControlActive(active);
}

void AddHud(BikeBase&, bool) {}

void CleanHudPool() {}

void DestroyInputSources(BikeBase& bike) {
    BikeInputSources::RemoveAll(*bike.gameObject());
}

void AddAiDriver(BikeBase& bike, int aiLevel) {
    auto* ai = bike.gameObject()->AddComponent<BikeInputAi>();
    const RaceManager* race = RaceManager::Ins();
    if (const RaceLine* line = race ? race->raceLine.get() : nullptr) ai->waypointManager = line->WaypointManagerAI;
    ai->SetAiLevel(aiLevel);
}

void EnableOnlyInputSource(BikeBase& bike, GameControlMode mode) {
    static constexpr const char* sources[] = {"Game.BikeInputTouch", "Game.BikeInputGravitySwipe",
                                              "Game.BikeInputRemoteContol", "Game.BikeInputSomatosensory"};
    const auto k = static_cast<size_t>(mode);
    if (k >= std::size(sources)) {
        Engine::Debug::LogError("BikeManager.ChangeController: unknown control mode " + std::to_string(k));
        return;
    }
    BikeInputSources::Use(*bike.gameObject(), sources[k]);
}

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

namespace {
// The racer's events carry the racer; the handlers want the bike.
template <class E>
void AddBikeHandler(E& event, BikeBase& bike, std::function<void(BikeBase*)> handler) {
    event.Add([handler = std::move(handler), ref = Engine::Ref<BikeBase>(&bike)](auto&&...) {
        if (BikeBase* b = ref.get()) handler(b);
    });
}
}  // namespace

void OnRacerFinish(BikeBase& bike, std::function<void(BikeBase*)> handler) {
    if (RacerInfo* racer = bike.racerInfo()) AddBikeHandler(racer->OnFinish, bike, std::move(handler));
}

void OnRacerStuck(BikeBase& bike, std::function<void(BikeBase*)> handler) {
    if (RacerInfo* racer = bike.racerInfo()) AddBikeHandler(racer->OnStuck, bike, std::move(handler));
}

void FinishGame() {}

void HideStartLines() {}

void SetShadowTarget(BikeBase&) {}

}  // namespace Game::BikeLinks
