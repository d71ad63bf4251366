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

namespace CombatScene {

// Sends a race event on the game event bus (nothing before the client exists).
void SendEvent(GameClient::EventEnum e, std::vector<std::any> args);
// Raises the bike's statistic "PropType"+number by `delta` (nothing without a loadout).
void AddPropStat(BikeBase& bike, GameClient::PropType type, int delta);

// The bike whose rigid body owns the collider; null for anything else.
BikeBase* BikeOfContact(const Engine::Collider* other);
// The bike carries this device's Player tag.
bool IsPlayerBike(const BikeBase& bike);

}  // namespace CombatScene
}  // namespace Game
