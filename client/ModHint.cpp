/*
 * Loads the Hint table into a map and draws one entry by its position.
 */
#include "client/ModHint.h"

#include <iterator>
#include <stdexcept>

#include "engine/math/Random.h"
#include "foundation/sqlite/SqlReaderExt.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;

std::string ModHint::GetHint() const {
    if (Hints.empty()) return {};
    auto it = Hints.begin();
    // The random number is an offset, not an id, so gaps do no harm: with ids 3, 7 and 20, offset
    // 1 gives the text of 7.
    std::advance(it, Engine::Random::Range(0, static_cast<int>(Hints.size())));
    return it->second;
}

void ModHint::InitData(Vantor::Data::SQLite::DbAccess& db) {
    std::map<int, std::string> hints;
    auto reader = db.ReadFullTable("Hint");
    while (reader && reader->Read()) {
        const int id = SqlReaderExt::Get<int>(*reader, "ID");
        if (!hints.emplace(id, SqlReaderExt::Get<std::string>(*reader, "Content")).second)
            throw std::runtime_error("Hint holds the id " + std::to_string(id) + " twice");
    }
    // Replaced only after a complete read, so a duplicate id leaves the earlier hints in place.
    Hints = std::move(hints);
}

}  // namespace GameClient
