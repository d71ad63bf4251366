#include "foundation/sqlite/SqliteDataReader.h"

#include <sqlite3.h>

namespace Vantor::Data::SQLite {

SqliteDataReader::SqliteDataReader(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {
    int count = sqlite3_column_count(stmt_);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(stmt_, i);
        columns_.emplace(name ? name : "", i);  // emplace keeps the first of equal names
    }
    // The statement runs now, so that its errors surface from the query call.
    Step();
    pending_ = hasRow_;
}

SqliteDataReader::~SqliteDataReader() { Close(); }

void SqliteDataReader::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        hasRow_ = true;
        return;
    }
    hasRow_ = false;
    done_ = true;
    if (rc != SQLITE_DONE) {
        throw SqliteException(sqlite3_errmsg(db_), rc);
    }
}

bool SqliteDataReader::Read() {
    if (IsClosed()) throw SqliteException("the reader is closed");
    if (pending_) {
        pending_ = false;
        return true;
    }
    if (done_) return false;
    Step();
    return hasRow_;
}

int SqliteDataReader::FieldCount() const {
    if (IsClosed()) throw SqliteException("the reader is closed");
    return sqlite3_column_count(stmt_);
}

std::string SqliteDataReader::GetName(int column) const {
    if (column < 0 || column >= FieldCount()) throw std::out_of_range("column index out of range");
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

void SqliteDataReader::CheckRow(int column) const {
    if (column < 0 || column >= FieldCount()) throw std::out_of_range("column index out of range");
    if (!hasRow_ || pending_) throw SqliteException("no current row");
}

SqlValue SqliteDataReader::GetValue(int column) const {
    CheckRow(column);
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt_, column);
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
            return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
            return Blob(data, data + sqlite3_column_bytes(stmt_, column));
        }
        default:
            return DBNull{};
    }
}

bool SqliteDataReader::IsDBNull(int column) const {
    CheckRow(column);
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

void SqliteDataReader::Close() {
    if (stmt_) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    columns_.clear();
    hasRow_ = pending_ = false;
    done_ = true;
}

int SqliteDataReader::ColumnIndex(std::string_view name) const {
    auto it = columns_.find(name);
    return it == columns_.end() ? -1 : it->second;
}

}  // namespace Vantor::Data::SQLite
