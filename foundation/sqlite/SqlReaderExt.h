#pragma once
// Reads cells of the current row by column name.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/sqlite/DbAccess.h"

namespace Vantor::Data::SQLite {

// Cell conversions: integers from integer cells (a value outside the target's range is a cast
// failure), floating point from real or integer cells, bool from integer cells (not 0), text from
// text cells. Anything else is an InvalidCastException.
template <class T>
T CellAs(const SqlValue& cell, std::string_view column) {
    auto fail = [&]() -> T {
        throw InvalidCastException("column \"" + std::string(column) + "\" does not hold that type");
    };
    if constexpr (std::is_same_v<T, bool>) {
        if (auto* n = std::get_if<std::int64_t>(&cell)) return *n != 0;
        return fail();
    } else if constexpr (std::is_integral_v<T>) {
        auto* n = std::get_if<std::int64_t>(&cell);
        if (!n || *n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (std::is_signed_v<T> ? *n > static_cast<std::int64_t>(std::numeric_limits<T>::max())
                                 : static_cast<std::uint64_t>(*n) > std::numeric_limits<T>::max())) {
            return fail();
        }
        return static_cast<T>(*n);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto* d = std::get_if<double>(&cell)) return static_cast<T>(*d);
        if (auto* n = std::get_if<std::int64_t>(&cell)) return static_cast<T>(*n);
        return fail();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&cell)) return *s;
        return fail();
    } else if constexpr (std::is_same_v<T, Blob>) {
        if (auto* b = std::get_if<Blob>(&cell)) return *b;
        return fail();
    } else {
        static_assert(std::is_same_v<T, SqlValue>, "no conversion from a cell to this type");
        return cell;
    }
}

class SqlReaderExt {
public:
    // The cell as stored; a database NULL is DBNull. Unknown column:
    // std::out_of_range("SqliteDataReader:GetValue() colume \"<name>\" not found!").
    static SqlValue GetValue(const SqliteDataReader& reader, std::string_view columeName);

    static std::optional<std::string> GetNullableString(const SqliteDataReader& reader, std::string_view columeName) {
        return GetNullable<std::string>(reader, columeName);
    }

    template <class T>
    static std::optional<T> GetNullable(const SqliteDataReader& reader, std::string_view columeName) {
        SqlValue cell = GetValue(reader, columeName);
        if (IsDBNull(cell)) return std::nullopt;
        return CellAs<T>(cell, columeName);
    }

    template <class T>
    static T OptValue(const SqliteDataReader& reader, std::string_view columeName, T defValue) {
        SqlValue cell = GetValue(reader, columeName);
        if (IsDBNull(cell)) return defValue;
        return CellAs<T>(cell, columeName);
    }

    // The cell as T; a NULL cell is a cast failure like any other wrong type.
    template <class T>
    static T Get(const SqliteDataReader& reader, std::string_view columeName) {
        return CellAs<T>(GetValue(reader, columeName), columeName);
    }
};

}  // namespace Vantor::Data::SQLite
