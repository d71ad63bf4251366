#pragma once
// The racer record as online play carries it: in a bike's instantiate data, in a room player's
// "PlayerInfo" property and in the room's "robots" list. Until the client's player record is
// there, the record's online form (its JSON object) stands in for it; only this header knows.
#include "foundation/json/JCollection.h"
#include "online/wire/Value.h"

#include <memory>
#include <vector>

namespace Game {

using PlayerInfo = Vantor::Data::Json::JObject;
using PlayerInfoPtr = std::shared_ptr<PlayerInfo>;

// Shares the JSON object (a new empty one for a null handle).
PlayerInfoPtr MakePlayerInfo(Vantor::Data::Json::JRef<Vantor::Data::Json::JObject> json = nullptr);

// The grid slot; -1 when none is assigned.
int SpawnPosOf(const PlayerInfo& info);
void SetSpawnPos(PlayerInfo& info, int spawnPos);

Protocol::Value ToValue(const PlayerInfoPtr& info);
// Null when the value holds no racer record.
PlayerInfoPtr PlayerInfoOf(const Protocol::Value& value);
Protocol::Value ToValue(const std::vector<PlayerInfoPtr>& list);
// Empty when the value is not a list of racer records.
std::vector<PlayerInfoPtr> PlayerInfoListOf(const Protocol::Value& value);

}  // namespace Game
