/*
 * Copies one Story row into a plain record, column by column, and resolves its portrait through
 * the icon module.
 */
#include "client/StoryData.h"

#include "foundation/sqlite/SqlReaderExt.h"

namespace GameClient {

using Vantor::Data::SQLite::SqlReaderExt;

StoryData StoryData::FromRow(const Vantor::Data::SQLite::SqliteDataReader& row, const ModIcon* icons) {
    StoryData d;
    d.ID = SqlReaderExt::Get<int>(row, "ID");
    d.MatchID = SqlReaderExt::Get<int>(row, "MatchID");
    d.IndexInMatch = SqlReaderExt::Get<int>(row, "IndexInMatch");
    // Without icons the column is not read and Icon stays null.
    if (icons) d.Icon = (*icons)[SqlReaderExt::GetNullable<int>(row, "Icon")];
    d.Msg = SqlReaderExt::Get<std::string>(row, "Msg");
    d.IsLeft = SqlReaderExt::Get<bool>(row, "IsLeft");
    return d;
}

}  // namespace GameClient
