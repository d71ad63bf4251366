/*
 * Creates bikes, gives them their roles and answers nearest-rival queries for the race. CreateBike
 * only checks the template and the grid place and instantiates; ApplyBikeInfo then ties the new
 * bike to its player record, and the SetBikeAs methods choose layer, tag and input source. The
 * racer list is the shared state: racers enter and leave it through the hooks in BikeLinks.cpp,
 * and the rival cache is rebuilt from it. Finishing turns the player's bike into an AI bike before
 * the race mode is told.
 */
#include "race/scene/LayersAndTags.h"
#include "race/bike/BikeManager.h"

#include <string>

#include "client/Client.h"
#include "client/ModGame.h"
#include "client/records/ModBike.h"
#include "client/records/ModUser.h"
#include "client/records/PlayerInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "foundation/scene/NodeHelpers.h"
#include "online/game/Lobby.h"
#include "online/game/PlayerInfoRecord.h"
#include "online/room/RoomClient.h"
#include "race/ai/BikeInputAi.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/RaceSeams.h"
#include "race/effects/Reflections.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/hud/BikeLabels.h"
#include "race/input/BikeInputSources.h"
#include "race/scene/StartLine.h"
#include "race/track/RaceLine.h"

namespace Game {

using Engine::Vector3;
using RoomBasedClient::RoomClient;

namespace {

// Every bike is made through the room client, offline too: as this player's own networked object
// or as a scene object of the room, with the creation data [isPlayer, info]. A race without the
// room flow object (a tool, a test scene) makes it the offline way.
Engine::GameObject* InstantiateThroughRoom(bool own, const std::string& path, Vector3 position,
                                           Engine::Quaternion rotation, bool isPlayer,
                                           GameClient::PlayerInfo& info) {
    const Protocol::ValueArray data{Protocol::Value(isPlayer), ToValue(BorrowPlayerInfo(&info))};
    RoomClient* room = Lobby::Ins ? Lobby::Ins->RoomClient.get() : nullptr;
    if (!room) return RoomClient::CreateLocal(path, position, rotation, data);
    return own ? room->Instantiate(path, position, rotation, data)
               : room->InstantiateSceneView(path, position, rotation, data);
}

// This player's grid slot in the room, from its "PlayerInfo" property; false when there is none.
bool RoomSpawnPos(int& out) {
    // Any link of this chain may be missing, such as the lobby, the room, the player or the
    // property. Each case ends in false and leaves out untouched.
    RoomClient* room = Lobby::Ins ? Lobby::Ins->RoomClient.get() : nullptr;
    RoomBasedClient::RoomPlayer* mine = room && room->ToRoomClient ? room->ToRoomClient->MimePlayer() : nullptr;
    const Protocol::Value* v = mine ? mine->CustomProperties.Find(Protocol::Value("PlayerInfo")) : nullptr;
    const PlayerInfoPtr info = v ? PlayerInfoOf(*v) : nullptr;
    if (!info) return false;
    out = info->SpawnPos;
    return true;
}

// Both calls reach the bike's whole hierarchy. The tag has a second use: BikeHealth reads it after
// a revive to choose between the Player and Enemy layers.
void Mark(BikeBase& bike, int layerMask, const std::string& tag) {
    QelUtility::LayerUtility::SetLayerRecursion(bike.gameObject(), layerMask);
    TagUtility::SetTagRecursion(bike.gameObject(), tag);
}

}  // namespace

BikeBase* BikeManager::BikeOf(const RacerInfo* racer) {
    return racer ? racer->GetComponent<BikeBase>() : nullptr;
}

// The mode component's match wins only when it is set. The host is tested before the game module
// is asked for.
GameClient::MatchInfo* BikeManager::RunningMatch() {
    if (GameModeBase* mode = GameModeBase::Ins(); mode && mode->Match()) return mode->Match();
    if (!GameClient::Client::Ins) return nullptr;
    GameClient::ModGame* game = GameClient::Client::Game();
    return game ? game->MatchInfo.get() : nullptr;
}

GameClient::SettingInfo* BikeManager::UserSetting() {
    if (!GameClient::Client::Ins) return nullptr;
    GameClient::ModUser* user = GameClient::Client::User();
    return user ? user->UserInfo.Setting.get() : nullptr;
}

void BikeManager::Awake() {
    Singleton<BikeManager>::Awake();
    if (GameClient::SettingInfo* setting = UserSetting()) {
        // Added to whatever else listens; put back as it was when the race goes.
        previousControlModeChange_ = setting->OnControlModeChange;
        // The handler captures this manager, so it must not outlive it; OnDestroy puts the earlier
        // one back. The earlier handler runs first, then the current bike changes its input
        // source.
        setting->OnControlModeChange = [this, previous = previousControlModeChange_](GameControlMode mode) {
            if (previous) previous(mode);
            ChangeController(mode);
        };
        // Remembers that Awake found a settings record. Without it, OnDestroy could overwrite the
        // handler of a record that was never hooked.
        controlModeHooked_ = true;
    }
}

void BikeManager::OnDestroy() {
    if (GameClient::SettingInfo* setting = UserSetting(); setting && controlModeHooked_)
        setting->OnControlModeChange = previousControlModeChange_;
    if (IHudLabelPool* pool = RaceSeams::HudLabelPool()) pool->Clean();
    Singleton<BikeManager>::OnDestroy();
}

// Each check comes before the instantiation, so a failure leaves no half-made bike, though
// IsPlayer is already written to the record. The result is not set up here: that is ApplyBikeInfo,
// which BikeNetworkLink::ApplyNetworkInfo calls.
BikeBase* BikeManager::CreateBike(GameClient::PlayerInfo* info, bool isPlayer) {
    if (!info) {
        Engine::Debug::LogError("BikeManager.CreateBike: no racer to create a bike for");
        return nullptr;
    }
    info->IsPlayer = isPlayer;
    const std::string path = info->ChoosedBike && info->ChoosedBike->Data ? info->ChoosedBike->Data->Prefab : "";
    // This load is only a test that the template exists, since the bike itself is made by path
    // below. A record without bike data leaves the path empty.
    if (!Engine::Resources::Load<Engine::GameObject>(path)) {
        Engine::Debug::LogError("BikeManager.CreateBike: no bike template at \"" + path + "\"");
        return nullptr;
    }
    Engine::Transform* spawn = GetSpawnPoint(info->SpawnPos);
    if (!spawn) {
        Engine::Debug::LogError("BikeManager.CreateBike: the race line has no spawn point " +
                                std::to_string(info->SpawnPos));
        return nullptr;
    }
    // By resource path, the form the room client (and every peer) loads a template by.
    Engine::GameObject* made =
        InstantiateThroughRoom(isPlayer, path, spawn->position(), spawn->rotation(), isPlayer, *info);
    return made ? made->GetComponent<BikeBase>() : nullptr;
}

// With 8 points, -1 offline gives index 7, and online with room slot 3 it gives index 3. Online
// without a room record the index stays negative and also ends at 7. Index 8 gives null rather
// than wrapping round.
Engine::Transform* BikeManager::GetSpawnPoint(int spawnPos) const {
    const RaceManager* race = RaceManager::Ins();
    const RaceLine* line = race ? race->raceLine.get() : nullptr;
    const SpawnpointManager* grid = line ? line->SpawnpointManager.get() : nullptr;
    if (!grid || grid->SpawnpointList.empty()) return nullptr;
    const auto& points = grid->SpawnpointList;
    if (spawnPos < 0 && !RoomClient::OfflineMode) {
        int own = -1;
        if (RoomSpawnPos(own)) spawnPos = own;
    }
    const SpawnpointNode* node = spawnPos < 0 ? points.back().get()
                                 : spawnPos < static_cast<int>(points.size()) ? points[static_cast<size_t>(spawnPos)].get()
                                                                              : nullptr;
    return node ? node->transform() : nullptr;
}

// A null record is accepted: the bike is still initialised, but no record is linked back to it and
// its label is not marked as the player's own. Guide matches and timing races get no labels.
void BikeManager::ApplyBikeInfo(GameClient::PlayerInfo* info, BikeBase* bike) {
    if (!bike) return;
    if (BikeControl* c = bike->bikeControl()) c->ClearBikeRigidbody();
    Engine::GameObject* g = bike->gameObject();
    // The prefix is the length of the racer list at this moment, so with 3 racers listed the name
    // starts with "3".
    g->SetName(std::to_string(Bikes.size()) + g->name());
    bike->InitInfo(info);
    if (info) {
        info->Bike = bike;
        info->ResetStatValue();
        info->SetAllAbilitiesActive(true);
    }
    const GameClient::MatchInfo* match = RunningMatch();
    const bool guide = match && match->MatchMode == GameClient::MatchMode::Guide;
    const bool timing = match && match->Data && match->Data->GameMode == GameClient::GameMode::Timing;
    if (!guide && !timing) SetHud(bike, info && info->IsPlayer);
}

// Each call adds another label and another reset listener, so one call per bike is enough.
void BikeManager::SetHud(BikeBase* bike, bool isPlayer) {
    if (!bike) return;
    auto* hud = bike->gameObject()->AddComponent<DisplayHud>();
    hud->SetBike(bike);
    hud->ShowHud();
    hud->SetIsSelf(isPlayer);
    // A reset may put a new rider model under the bike: the label follows its head again.
    if (RacerInfo* racer = bike->racerInfo())
        racer->OnReset.Add([ref = Engine::Ref<DisplayHud>(hud)](BikeBase* b) {
            // The listener may outlive the label, so it checks the reference before using it.
            if (DisplayHud* h = ref.get()) h->SetBike(b);
        });
}

// This does not make the bike the current one. SetCurrentBike must be called as well, or a later
// change of control mode in the settings will not reach this bike. Each call also adds a finish
// listener, so a repeated call would handle the finish twice.
void BikeManager::SetBikeAsPlayer(BikeBase* bike) {
    if (!bike) return;
    // A television picks its own (remote, or body lean with a depth camera); elsewhere the user's choice.
    const GameControlMode mode = GameClient::ModGame::GetControlMode();
    ChangeController(bike, mode);
    Mark(*bike, Layers::MaskOf("Player"), Tags::NameOf("Player"));
    if (ProjectorShadow* shadow = ProjectorShadow::Ins()) shadow->Target = bike->transform();
    if (RacerInfo* racer = bike->racerInfo()) racer->OnFinish.Add([this](BikeBase* b) { OnPlayerFinish(b); });
}

// The AI takes over first, which removes the player's input source. The layer then moves to Over
// while the tag stays Player. A null bike skips those steps, but the race still finishes.
void BikeManager::OnPlayerFinish(BikeBase* bike) {
    SetBikeAsAi(bike, 5);
    if (bike) QelUtility::LayerUtility::SetLayerRecursion(bike->gameObject(), Layers::MaskOf("Over"));
    if (GameModeBase* mode = GameModeBase::Ins()) mode->FinishGame();
    if (StartLine* line = StartLine::Ins()) line->HideAll();
}

void BikeManager::SetBikeAsEnemy(BikeBase* bike, int aiLevel) {
    if (!bike) return;
    Mark(*bike, Layers::MaskOf("Enemy"), Tags::NameOf("Enemy"));
    SetBikeAsAi(bike, aiLevel);
    // Only bikes set up as enemies get this listener, so a stuck rival returns to the road by
    // itself while the player's bike does not through this path.
    if (RacerInfo* racer = bike->racerInfo())
        racer->OnStuck.Add([](BikeBase* b) {
            if (b) RacerInfo::ResetOnRoad(*b, true);
        });
}

// Old input sources go first so that the AI does not share the bike with them. The waypoints are
// assigned before the level is set; without a race line they are left as the component has them.
void BikeManager::SetBikeAsAi(BikeBase* bike, int aiLevel) {
    if (!bike) return;
    BikeInputSources::RemoveAll(*bike->gameObject());
    auto* ai = bike->gameObject()->AddComponent<BikeInputAi>();
    const RaceManager* race = RaceManager::Ins();
    if (const RaceLine* line = race ? race->raceLine.get() : nullptr) ai->waypointManager = line->WaypointManagerAI;
    ai->SetAiLevel(aiLevel);
}

void BikeManager::ChangeController(BikeBase* bike, GameControlMode mode) {
    if (!bike) return;
    // Indexed by the numeric value of GameControlMode, so the order here must follow that enum: 0
    // picks touch and 3 the last entry. A new mode needs its entry at the matching place.
    static constexpr const char* sources[] = {"Game.BikeInputTouch", "Game.BikeInputGravitySwipe",
                                              "Game.BikeInputRemoteContol", "Game.BikeInputSomatosensory"};
    // The unsigned cast lets one comparison catch both ends, because a negative value becomes a
    // huge index.
    const auto k = static_cast<size_t>(mode);
    if (k >= std::size(sources)) {
        Engine::Debug::LogError("BikeManager.ChangeController: unknown control mode " + std::to_string(k));
        return;
    }
    BikeInputSources::Use(*bike->gameObject(), sources[k]);
}

void BikeManager::SetBikeActive(BikeBase* bike, bool enable) {
    if (!bike) return;
    BikeControl* c = bike->bikeControl();
    // Boosting is ended while the control is still active, so a bike being switched off does not
    // keep its boost.
    if (!enable && c) {
        if (c->Rigidbody) c->Rigidbody->ResetInertiaTensor();
        c->SetBoosting(false);
    }
    if (RacerInfo* racer = bike->racerInfo())
        racer->SetControlActive(enable);  // also the physics control's switch
    else if (c)
        c->ActiveControl = enable;
}

void BikeManager::SetAllBikeActive(bool enable) {
    // Works on a copy, so a racer that joins or leaves during these calls cannot invalidate the
    // loop.
    const auto racers = Bikes;
    for (const auto& r : racers) SetBikeActive(BikeOf(r.get()), enable);
}

// Keeps the closest candidate and tests the range once at the end, which is enough because every
// other candidate is at least as far. With rivals at 12 and 8 and a range of 10, the one at 8 is
// returned; with only the one at 12, null. On equal distances the earlier racer in the list wins.
BikeBase* BikeManager::Nearest(const BikeBase* asking, Vector3 from, Vector3 forward, float range,
                               const float* angle) const {
    // The same bike is the same scene object (its components all share it).
    const Engine::GameObject* self = asking ? asking->gameObject() : nullptr;
    BikeBase* best = nullptr;
    float bestDistance = 0;
    for (const Rival& rival : Rivals()) {
        BikeBase* racer = rival.bike.get();
        if (!racer || racer->gameObject() == self) continue;
        const BikeHealth* health = rival.health.get();
        if (!health || !health->IsAlive()) continue;
        const Vector3 to = racer->transform()->position() - from;
        // The negated form also drops a rival whose angle is not a number, and one exactly at the
        // limit.
        if (angle && !(Vector3::Angle(forward, to) < *angle)) continue;
        const float d = to.magnitude();
        if (!best || d < bestDistance) best = racer, bestDistance = d;
    }
    return best && bestDistance <= range ? best : nullptr;
}

// Comparing the racers one by one, not just their count, catches one leaving and another joining
// within the same frame. The returned reference shows new contents after the next rebuild, so
// don't keep it. Only the components are cached; whether a rival is alive is asked at every query.
const std::vector<BikeManager::Rival>& BikeManager::Rivals() const {
    const int frame = Engine::Time::frameCount();
    bool same = frame == rivalsFrame_ && rivalsOf_.size() == Bikes.size();
    for (std::size_t i = 0; same && i < Bikes.size(); ++i) same = rivalsOf_[i] == Bikes[i].get();
    if (same) return rivals_;
    rivalsFrame_ = frame;
    rivals_.clear();
    rivalsOf_.clear();
    for (const auto& r : Bikes) {
        rivalsOf_.push_back(r.get());
        BikeBase* bike = BikeOf(r.get());
        // A racer without a bike still gets an entry, with both references null, and Nearest skips
        // it.
        rivals_.push_back({bike, bike ? bike->GetComponent<BikeHealth>() : nullptr});
    }
    return rivals_;
}

BikeBase* BikeManager::FindNearstEneny(BikeBase* bike, float attackRange) const {
    if (!bike) return nullptr;
    return Nearest(bike, bike->transform()->position(), bike->transform()->forward(), attackRange, nullptr);
}

BikeBase* BikeManager::FindNearstEneny(BikeBase* bike, float attackRange, float attackAngle) const {
    if (!bike) return nullptr;
    return Nearest(bike, bike->transform()->position(), bike->transform()->forward(), attackRange, &attackAngle);
}

// Position and direction come from self, while user only says which bike to leave out. A null user
// is allowed and leaves out nobody, but a null self gives null.
BikeBase* BikeManager::FindNearstEneny(BikeBase* user, const Engine::Transform* self, float attackRange,
                                       float attackAngle) const {
    if (!self) return nullptr;
    return Nearest(user, self->position(), self->forward(), attackRange, &attackAngle);
}

}  // namespace Game
