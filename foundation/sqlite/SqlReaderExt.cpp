#include "foundation/sqlite/SqlReaderExt.h"

namespace Vantor::Data::SQLite {

SqlValue SqlReaderExt::GetValue(const SqliteDataReader& reader, std::string_view columeName) {
    int index = DbAccess::GetColumnIndex(&reader, columeName);
    if (index < 0) {
        throw std::out_of_range("SqliteDataReader:GetValue() colume \"" + std::string(columeName) + "\" not found!");
    }
    return reader.GetValue(index);
}

}  // namespace Vantor::Data::SQLite
