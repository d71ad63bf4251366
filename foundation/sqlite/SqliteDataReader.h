#pragma once
// Rows of one query over the game-data database, read forward once.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Vantor::Data::SQLite {

// The database's NULL, as distinct from "no value".
struct DBNull {
    bool operator==(const DBNull&) const = default;
};

using Blob = std::vector<std::uint8_t>;
// One cell, or one value bound to a statement.
using SqlValue = std::variant<DBNull, std::int64_t, double, std::string, Blob>;

inline bool IsDBNull(const SqlValue& value) { return std::holds_alternative<DBNull>(value); }

// Errors of the database itself and of the statements run on it.
class SqliteException : public std::runtime_error {
public:
    explicit SqliteException(const std::string& message, int code = 1) : std::runtime_error(message), code_(code) {}
    int ErrorCode() const { return code_; }

private:
    int code_;
};

// A cell read as a type it does not hold.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteDataReader {
public:
    ~SqliteDataReader();
    SqliteDataReader(const SqliteDataReader&) = delete;
    SqliteDataReader& operator=(const SqliteDataReader&) = delete;

    // Moves to the next row; false once the rows are exhausted.
    bool Read();
    int FieldCount() const;
    std::string GetName(int column) const;
    SqlValue GetValue(int column) const;
    bool IsDBNull(int column) const;
    bool IsClosed() const { return stmt_ == nullptr; }
    void Close();

    // Index of the named column (exact, case-sensitive; the first of equal names); -1 when absent or closed.
    int ColumnIndex(std::string_view name) const;

private:
    friend class DbAccess;
    SqliteDataReader(sqlite3* db, sqlite3_stmt* stmt);
    void Step();
    void CheckRow(int column) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_;
    bool hasRow_ = false;  // a row is current
    bool pending_ = false;  // the first row was fetched when the statement ran, not yet handed out
    bool done_ = false;
    std::map<std::string, int, std::less<>> columns_;
};

}  // namespace Vantor::Data::SQLite
