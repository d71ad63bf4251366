/*
 * Fills IconList from the Icon table and looks icons up by id. The pointers handed out lead into
 * the map, so they must not be used after ResetData.
 */
#include "client/ModIcon.h"

#include <stdexcept>

#include "foundation/sqlite/SqlReaderExt.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;

const IconData* ModIcon::operator[](int id) const {
    auto it = IconList.find(id);
    return it == IconList.end() ? nullptr : &it->second;
}

void ModIcon::InitData(Vantor::Data::SQLite::DbAccess& db) {
    auto reader = db.ReadFullTable("Icon");
    while (reader && reader->Read()) {
        IconData d{SqlReaderExt::Get<int>(*reader, "ID"), SqlReaderExt::Get<std::string>(*reader, "AtlasName"),
                   SqlReaderExt::Get<std::string>(*reader, "SpriteName")};
        const int id = d.ID;
        // Rows go straight into the member, so a second load needs ResetData first, or its first
        // repeated id throws.
        if (!IconList.emplace(id, std::move(d)).second)
            throw std::runtime_error("Icon holds the id " + std::to_string(id) + " twice");
    }
}

}  // namespace GameClient
