#pragma once
// Saved records checked against the game data as they are read: a value that names nothing in the
// data or lies out of range must not break every later race or start, so it falls back to the new
// player's value for that member (an unknown owned record is dropped), with a log line, and the
// rest of the record is kept.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/json/JsonMapper.h"

namespace GameClient {

inline void LogSavedValueFallback(const std::string& what) {
    Engine::Debug::LogWarning("[Client] Saved " + what);
}

// While alive, a member of a saved record that the mapper cannot take (a wrong type, a value out
// of range, a bad key) is dropped alone: it keeps the new player's value, a log line names the
// record and the member, and the rest of the record is read.
class SavedMemberDrops : public Vantor::Data::Json::JsonMemberDrops {
public:
    explicit SavedMemberDrops(std::string record)
        : JsonMemberDrops([record = std::move(record)](const std::string&, const std::string& path, const std::string& why) {
              LogSavedValueFallback(record + " member " + path + " cannot be read (" + why +
                                    "); dropped, the rest of the record is kept");
          }) {}
};

// A saved list of ids (a JSON array in a text): an entry that is no id is dropped alone, and a
// text that is no list gives none; each with a log line naming the record and the member.
inline std::vector<int> SavedIdList(const std::string& text, const std::string& record, const std::string& member) {
    namespace Json = Vantor::Data::Json;
    std::vector<int> ids;
    Json::JRef<Json::JArray> list;
    try {
        list = Json::JArray::Parse(text);
    } catch (const std::exception&) {
    }
    if (!list) {
        LogSavedValueFallback(record + " member " + member + " is not a list of ids; dropped, the rest of the record is kept");
        return ids;
    }
    for (const auto& token : *list) {
        try {
            ids.push_back(token->AsInt());
        } catch (const std::exception& e) {
            LogSavedValueFallback(record + " member " + member + " holds an entry that is no id (" + e.what() +
                                  "); dropped, the rest is kept");
        }
    }
    return ids;
}

// A member of a record read by hand: `read()`, or `fallback` with a log line when it throws.
template <class T, class F>
T SavedMemberOr(const std::string& record, const std::string& member, F&& read, T fallback) {
    try {
        return read();
    } catch (const std::exception& e) {
        LogSavedValueFallback(record + " member " + member + " cannot be read (" + e.what() +
                              "); dropped, the rest of the record is kept");
        return fallback;
    }
}

// Drops the owned records whose id names no row of the game data (`Data` left empty by the relink).
template <class Record>
void DropUnknownOwned(std::map<int, std::shared_ptr<Record>>& owned, const std::string& what) {
    for (auto it = owned.begin(); it != owned.end();) {
        if (it->second && it->second->Data) {
            ++it;
            continue;
        }
        LogSavedValueFallback(what + " " + std::to_string(it->first) + " is not in the game data; dropped");
        it = owned.erase(it);
    }
}

// `value` when within [low, high], else `fallback` with a log line naming `what`.
inline int InRangeOr(int value, int low, int high, int fallback, const std::string& what) {
    if (value >= low && value <= high) return value;
    LogSavedValueFallback(what + " " + std::to_string(value) + " is out of range (" + std::to_string(low) + " to " +
                          std::to_string(high) + "); " + std::to_string(fallback) + " instead");
    return fallback;
}

}  // namespace GameClient
