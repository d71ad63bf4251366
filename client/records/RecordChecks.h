#pragma once
// Saved records checked against the game data as they are read: a value that names nothing in the
// data or lies out of range must not break every later race or start, so it falls back to the new
// player's value for that member (an unknown owned record is dropped), with a log line, and the
// rest of the record is kept.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace GameClient {

inline void LogSavedValueFallback(const std::string& what) {
    Engine::Debug::LogWarning("[Client] Saved " + what);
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
