#pragma once
// One line of a level's story dialogue (table Story); read once the icons are loaded.
#include <string>

#include "client/ModIcon.h"
#include "foundation/sqlite/SqliteDataReader.h"

namespace GameClient {

struct StoryData {
    int ID = 0;
    int MatchID = 0;
    int IndexInMatch = 0;
    const IconData* Icon = nullptr;  // the speaker's portrait, none when the row names none
    std::string Msg;
    bool IsLeft = false;

    // `icons` may be null (no portraits).
    static StoryData FromRow(const Vantor::Data::SQLite::SqliteDataReader& row, const ModIcon* icons);
};

}  // namespace GameClient
