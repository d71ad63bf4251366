#include "online/game/PlayerInfoRecord.h"

namespace Game {

using Vantor::Data::Json::JObject;
using Vantor::Data::Json::JRef;

PlayerInfoPtr MakePlayerInfo(JRef<JObject> json) {
    if (!json) json = JObject::New();
    JObject* raw = json.get();
    // The JSON object counts its own holders; the shared handle keeps one share alive.
    return PlayerInfoPtr(raw, [keep = std::move(json)](JObject*) mutable { keep = nullptr; });
}

int SpawnPosOf(const PlayerInfo& info) {
    if (!info.ContainsKey("SpawnPos")) return -1;
    return info["SpawnPos"]->OptInt(-1);
}

void SetSpawnPos(PlayerInfo& info, int spawnPos) { info.Set("SpawnPos", spawnPos); }

Protocol::Value ToValue(const PlayerInfoPtr& info) { return Protocol::Value::Record(info, "PlayerInfo"); }

PlayerInfoPtr PlayerInfoOf(const Protocol::Value& value) { return value.AsRecord<PlayerInfo>(); }

Protocol::Value ToValue(const std::vector<PlayerInfoPtr>& list) {
    Protocol::ValueArray items;
    items.reserve(list.size());
    for (const auto& info : list) items.push_back(ToValue(info));
    return Protocol::Value::List(std::move(items));
}

std::vector<PlayerInfoPtr> PlayerInfoListOf(const Protocol::Value& value) {
    std::vector<PlayerInfoPtr> out;
    if (value.kind() != Protocol::Value::Kind::List && value.kind() != Protocol::Value::Kind::Array) return out;
    for (const auto& item : value.AsArray()) {
        PlayerInfoPtr info = PlayerInfoOf(item);
        if (!info) return {};
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace Game
