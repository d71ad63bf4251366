#pragma once
// What the props, pick-ups, buffs and flying objects share: the client and board calls, the race
// statistics, and the bike found behind a contact.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "client/EventEnum.h"
#include "client/records/ModProp.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Collider;
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {

class BikeBase;

// What the combat parts ask of the client and the race boards; each defaults to the real owner
// when it exists, and to nothing otherwise.
struct CombatHooks {
    // The game event bus (nothing before the client exists).
    static std::function<void(GameClient::EventEnum, const std::vector<std::any>&)>& SendEvent();
    // The HUD board: a picked-up prop on its prop button; the coin counter raised by a value.
    static inline std::function<void(GameClient::PropType)> ShowPropGetFromGame;
    static inline std::function<void(int)> UpdateCoin;
    // A test-scene manager is present: pick-ups are taken by dead bikes too.
    static inline std::function<bool()> IsTestScene;
};

namespace CombatScene {

// Sends a race event on the bus.
void SendEvent(GameClient::EventEnum e, std::vector<std::any> args);
// Raises the bike's statistic "PropType"+number by `delta` (nothing without a loadout).
void AddPropStat(BikeBase& bike, GameClient::PropType type, int delta);

// The bike whose rigid body owns the collider; null for anything else.
BikeBase* BikeOfContact(const Engine::Collider* other);
// Gives the computer driver the bike's attack target, lock state and props.
void InstallAiHooks();
// The bike carries this device's Player tag.
bool IsPlayerBike(const BikeBase& bike);

}  // namespace CombatScene
}  // namespace Game
