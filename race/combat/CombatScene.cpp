/*
 * Small stateless helpers that the combat code calls to send events, count props and tell which
 * bike was touched or is the player's.
 */
#include "race/combat/CombatScene.h"

#include "client/records/Records.h"
#include "client/records/PlayerInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/bike/BikeBase.h"
#include "race/scene/LayersAndTags.h"

namespace Game::CombatScene {

void SendEvent(GameClient::EventEnum e, std::vector<std::any> args) {
    GameClient::SendGameEvent(e, args);
}

void AddPropStat(BikeBase& bike, GameClient::PropType type, int delta) {
    if (!bike.info) return;
    const std::string key = GameClient::PropStatKey(type);
    // Gain passes 1 and use by index passes -1, so a count of 2 becomes 1 after a use.
    bike.info->SetStat(key, bike.info->GetStat<int>(key) + delta);
}

BikeBase* BikeOfContact(const Engine::Collider* other) {
    if (!other) return nullptr;
    // Going through the rigid body lets a collider on a child object still lead to the bike.
    Engine::Rigidbody* body = other->attachedRigidbody();
    if (!body) return nullptr;
    return body->gameObject()->GetComponent<BikeBase>();
}

bool IsPlayerBike(const BikeBase& bike) {
    return bike.gameObject()->CompareTag(Tags::NameOf("Player"));
}

}  // namespace Game::CombatScene
