/*
 * Wraps racer and match records in wire values under fixed type names and reads them back. A value
 * holding something else reads back as null, or as an empty list.
 */
#include "online/game/PlayerInfoRecord.h"

namespace Game {

PlayerInfoPtr MakePlayerInfo() { return std::make_shared<PlayerInfo>(); }

// The empty deleter leaves the record with its owner, so the handle and its copies dangle once the
// owner frees it.
PlayerInfoPtr BorrowPlayerInfo(PlayerInfo* info) { return PlayerInfoPtr(info, [](PlayerInfo*) {}); }

Protocol::Value ToValue(const PlayerInfoPtr& info) { return Protocol::Value::Record(info, "PlayerInfo"); }

PlayerInfoPtr PlayerInfoOf(const Protocol::Value& value) { return value.AsRecord<PlayerInfo>(); }

Protocol::Value ToValue(const std::vector<PlayerInfoPtr>& list) {
    return Protocol::Value::Record(std::make_shared<PlayerInfoList>(list), "List<PlayerInfo>");
}

std::vector<PlayerInfoPtr> PlayerInfoListOf(const Protocol::Value& value) {
    if (auto list = value.AsRecord<PlayerInfoList>()) return *list;
    std::vector<PlayerInfoPtr> out;
    if (value.kind() != Protocol::Value::Kind::List && value.kind() != Protocol::Value::Kind::Array) return out;
    for (const auto& item : value.AsArray()) {
        PlayerInfoPtr info = PlayerInfoOf(item);
        // One item that is no racer empties the whole result: with the second of three bad, the
        // first is dropped too.
        if (!info) return {};
        out.push_back(std::move(info));
    }
    return out;
}

Protocol::Value ToValue(const GameClient::MatchInfoPtr& match) { return Protocol::Value::Record(match, "MatchInfo"); }

GameClient::MatchInfoPtr MatchInfoOf(const Protocol::Value& value) { return value.AsRecord<GameClient::MatchInfo>(); }

}  // namespace Game
