#pragma once
// What the bike components of this folder and the cameras need of the race parts that live in
// their own files (physics control, buffs, rider, racer progress, settings, layers and tags).
// Every such call goes through here, so each one is a single place to change when its owner's
// interface moves. Where the owner is not on the bike, the answer is the harmless default named.
#include <string>
#include <string_view>

#include "client/GameMode.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {

class BikeBase;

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

}  // namespace BikeLinks
}  // namespace Game
