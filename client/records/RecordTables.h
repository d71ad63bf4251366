#pragma once
// How the records read their game-data tables and keep their owned maps: row look-up, reading and
// sorting rows, saved owned maps, new dots, paying prices and unlocking heroes and bikes.
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/Items.h"
#include "client/records/Records.h"
#include "foundation/json/JsonMapper.h"
#include "foundation/sqlite/DbAccess.h"

namespace GameClient {

// The row of a table map, or none.
template <class Map>
typename Map::mapped_type FindRow(const Map& rows, const typename Map::key_type& id) {
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : it->second;
}

// Every row of the query built by `fromRow` into `rows` under its id; an id twice is an error.
template <class Map, class FromRow>
void ReadRows(Vantor::Data::SQLite::DbAccess& db, std::string_view query, const std::string& table, Map& rows,
              FromRow fromRow) {
    auto reader = db.ExecuteQuery(query);
    while (reader && reader->Read()) {
        auto row = fromRow(*reader);
        const int id = row->ID;
        if (!rows.emplace(id, std::move(row)).second)
            throw std::runtime_error(table + " holds the id " + std::to_string(id) + " twice");
    }
}

// The rows sorted by their Sort, ascending (equal ones keep their order).
template <class Map>
std::vector<typename Map::mapped_type> SortedRows(const Map& rows) {
    std::vector<typename Map::mapped_type> list;
    for (const auto& [id, row] : rows) list.push_back(row);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Sort < b->Sort; });
    return list;
}

// A saved map of owned records (id -> record), every record relinked to its row by `relink`.
template <class Record, class Relink>
std::map<int, std::shared_ptr<Record>> ReadOwned(const std::string& text, Relink relink) {
    auto owned = text.empty() ? std::map<int, std::shared_ptr<Record>>{}
                              : Vantor::Data::Json::JsonMapper::ToObject<std::map<int, std::shared_ptr<Record>>>(text);
    for (auto& [id, record] : owned) {
        if (!record) record = std::make_shared<Record>();
        relink(id, *record);
    }
    return owned;
}

// Some owned record waits for its "new" dot to be shown.
template <class Map>
bool AnyNewDot(const Map& owned) {
    return std::any_of(owned.begin(), owned.end(), [](const auto& e) {
        return e.second && e.second->RedPointState == RedPointState::ShouldShow;
    });
}

// Adds the record to the owned map under its row's id when absent. The map shares the record
// itself (the one its holder keeps changing) when it is held by a shared pointer.
template <class Record>
void KeepOwned(std::map<int, std::shared_ptr<Record>>& owned, Record& record) {
    if (!record.Data || owned.contains(record.Data->ID)) return;
    auto self = std::static_pointer_cast<Record>(record.weak_from_this().lock());
    owned.emplace(record.Data->ID, self ? self : std::make_shared<Record>(record));
}

// Pays `price` of the item through its owned amount; false (nothing paid) when it is not covered
// or there is no such item.
bool Pay(const ItemDataPtr& item, int price);
// Pays, then adds one to `bought`.
bool BuyOne(const ItemDataPtr& currency, int price, ItemInfo& bought);

// Stores a newly gained hero or bike with its "new" dot (none for the default one), announces it
// and marks its module dirty; an owned one stays as it is.
template <class Map, class Record>
void Unlock(Map& owned, int id, const std::shared_ptr<Record>& record, bool isDefault, EventEnum unlocked,
            ModuleSlot module) {
    if (owned.contains(id)) return;
    record->isUnLock = true;
    record->RedPointState = isDefault ? RedPointState::AlreadyShow : RedPointState::ShouldShow;
    owned.emplace(id, record);
    SendGameEvent(unlocked, {id});
    MarkDirty(module);
}

}  // namespace GameClient
