#pragma once
// What the bike components of this folder and the cameras need of the race parts that live in
// their own files (physics control, buffs, rider, racer progress, settings, layers and tags).
// Every such call goes through here, so each one is a single place to change when its owner's
// interface moves. Where the owner is not on the bike, the answer is the harmless default named.
#include <string>
#include <string_view>

#include <functional>
#include <vector>

#include "client/GameMode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace GameClient {
class PlayerInfo;
}

namespace Game {

class BikeBase;
enum class GameControlMode;

namespace BikeLinks {

// Physics control: the signed speed in km/h (negative while reversing; 0 without a control).
float SignedSpeed(const BikeBase& bike);
// Physics control's crash flag, which the cameras read.
void SetCrashed(BikeBase& bike, bool crashed);
// Ends any boost of the bike.
void EndBoost(BikeBase& bike);

// What the cameras read of a bike each frame.
struct Motion {
    float speed = 0;       // km/h
    float limitSpeed = 0;  // the speed limit in force
    float steer2 = 0;      // lean angle, degrees
    bool boosting = false;
    bool drifting = false;
    bool crashed = false;
    Engine::Transform* mainBody = nullptr;  // the visible body, which carries the drift yaw
};
Motion ReadMotion(const BikeBase& bike);

// Buffs: stops every running buff; the invincibility or blink buff is in effect; starts the
// invincibility buff.
void StopAllBuffs(BikeBase& bike);
bool IsProtected(const BikeBase& bike);
void StartInvincible(BikeBase& bike, float seconds);

// Bike sound: plays the start clip once at full volume.
void PlayStartClip(BikeBase& bike);

// The rider's model (null when the bike has no rider).
Engine::GameObject* RiderModel(const BikeBase& bike);

// Racer progress: puts the bike back on the road (which resets its state machine); the racer
// has crossed the finish.
void ResetOnRoad(BikeBase& bike, bool toRoad);
bool IsFinished(const BikeBase& bike);

// The running match's game mode (None outside a match).
GameClient::GameMode MatchGameMode();

// The race's layer masks and tag names by the names of the kinds ("Player", "Blink" ...).
int LayerMask(std::string_view kind);
std::string TagName(std::string_view kind);

// The racer's loadout record.
void SetIsPlayer(GameClient::PlayerInfo& info, bool isPlayer);
bool IsPlayer(const GameClient::PlayerInfo& info);
int SpawnPos(const GameClient::PlayerInfo& info);
int AiLevel(const GameClient::PlayerInfo& info);
// The resource path of the chosen bike's object template (empty when the loadout has no bike).
std::string BikeTemplatePath(const GameClient::PlayerInfo& info);
// Links the record to its bike, clears its race statistics and switches its abilities on.
void LinkBike(GameClient::PlayerInfo& info, BikeBase* bike);
void ResetStatValue(GameClient::PlayerInfo& info);
void SetAllAbilitiesActive(GameClient::PlayerInfo& info, bool active);

// The running match's mode (Normal outside a match).
GameClient::MatchMode MatchMode();

// The room client: creates a bike as this player's own networked object (`own`) or as a scene
// object of the room, and hands it the creation data [isPlayer, info]; offline the object is made
// at once. Null when nothing could be made.
Engine::GameObject* InstantiateThroughRoom(bool own, const std::string& path, Engine::Vector3 position,
                                           Engine::Quaternion rotation, bool isPlayer,
                                           GameClient::PlayerInfo* info);
// True while networked objects act locally; the spawn position of this player in the room.
bool OfflineMode();
bool RoomSpawnPos(int& out);

// The race line's spawn points, in grid order.
std::vector<Engine::Transform*> SpawnPoints();

// Physics control: a still rigid body without drag; inertia reset; the input switch.
void ClearBikeRigidbody(BikeBase& bike);
void ResetInertiaTensor(BikeBase& bike);
void SetActiveControl(BikeBase& bike, bool active);

// The label over a bike, following it across resets; the pool of those labels.
void AddHud(BikeBase& bike, bool isPlayer);
void CleanHudPool();

// Input sources: removes them all; adds the AI driver on the race line's AI gates; enables exactly
// the source of a control mode (adding the missing ones disabled).
void DestroyInputSources(BikeBase& bike);
void AddAiDriver(BikeBase& bike, int aiLevel);
void EnableOnlyInputSource(BikeBase& bike, GameControlMode mode);

// Device and settings: television mode, a depth camera present, the saved control mode, and its
// change notice (a token, 0 when there is no client host).
bool TVMode();
bool HasDepthCamera();
GameControlMode SavedControlMode();
int SubscribeControlModeChange(std::function<void(GameControlMode)> handler);
void UnsubscribeControlModeChange(int token);

// Racer progress events of a bike.
void OnRacerFinish(BikeBase& bike, std::function<void(BikeBase*)> handler);
void OnRacerStuck(BikeBase& bike, std::function<void(BikeBase*)> handler);

// The race: the game mode's finish, the start lines hidden, the projector shadow's target.
void FinishGame();
void HideStartLines();
void SetShadowTarget(BikeBase& bike);

}  // namespace BikeLinks
}  // namespace Game
