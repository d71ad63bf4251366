#pragma once
// The racer record as online play carries it: in a bike's instantiate data, in a room player's
// "PlayerInfo" property and in the room's "robots" list.
#include "client/records/MatchData.h"
#include "client/records/PlayerInfo.h"
#include "online/wire/WireValue.h"

#include <memory>
#include <vector>

namespace Game {

using PlayerInfo = GameClient::PlayerInfo;
using PlayerInfoPtr = GameClient::PlayerInfoPtr;

PlayerInfoPtr MakePlayerInfo();
// A handle on a record someone else owns for longer than the handle lives (the race's racers,
// owned by the running match): only for values that are used at once, such as instantiate data.
PlayerInfoPtr BorrowPlayerInfo(PlayerInfo* info);

// The grid slot; -1 when none is assigned.
inline int SpawnPosOf(const PlayerInfo& info) { return info.SpawnPos; }
inline void SetSpawnPos(PlayerInfo& info, int spawnPos) { info.SpawnPos = spawnPos; }

Protocol::Value ToValue(const PlayerInfoPtr& info);
// Null when the value holds no racer record.
PlayerInfoPtr PlayerInfoOf(const Protocol::Value& value);
// A list of racers travels as one record of its own (not as a list of values).
using PlayerInfoList = std::vector<PlayerInfoPtr>;
Protocol::Value ToValue(const std::vector<PlayerInfoPtr>& list);
// Empty when the value is not a list of racer records (that record, or a list of values holding
// only racers).
std::vector<PlayerInfoPtr> PlayerInfoListOf(const Protocol::Value& value);

Protocol::Value ToValue(const GameClient::MatchInfoPtr& match);
// Null when the value holds no match.
GameClient::MatchInfoPtr MatchInfoOf(const Protocol::Value& value);

}  // namespace Game
