#pragma once
// One connection to the game-data database and the one query whose rows are being read.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/sqlite/SqliteDataReader.h"

namespace Vantor::Data::SQLite {

using SqlReader = std::shared_ptr<SqliteDataReader>;

class DbAccess {
public:
    DbAccess() = default;
    virtual ~DbAccess();
    DbAccess(const DbAccess&) = delete;
    DbAccess& operator=(const DbAccess&) = delete;

    virtual void Dispose();

    bool OpenFromFile(const std::string& dbFilePath, const std::optional<std::string>& password);
    // "Data Source=<path>" (other keys ignored), or a bare path. Failures are logged and give false.
    bool OpenWithConnStr(const std::string& connectionString, const std::optional<std::string>& password);
    void CloseDB();
    bool IsOpen() const;
    sqlite3* Connection() const { return dbConnection_; }

    // Runs exactly one statement; its reader stays owned here and is closed by the next query.
    // The text must be the program's own; outside values go in as bound parameters (?1, ?2 ...).
    SqlReader ExecuteQuery(std::string_view sqlQuery);
    SqlReader ExecuteQuery(std::string_view sqlQuery, const std::vector<SqlValue>& parameters);
    SqlReader ReadFullTable(std::string_view tableName);
    int GetTabelRecordsCount(std::string_view tableName);

    // Statement builders: table and column names must be plain identifiers ([A-Za-z0-9_]), values
    // are bound, never joined into the text.
    SqlReader DeleteContents(std::string_view tableName);
    void DeleteFullTable(std::string_view tableName);
    SqlReader CreateTable(std::string_view name, const std::vector<std::string>& col,
                          const std::vector<std::string>& colType);
    SqlReader InsertInto(std::string_view tableName, const std::vector<SqlValue>& values);
    SqlReader InsertIntoSpecific(std::string_view tableName, const std::vector<std::string>& cols,
                                 const std::vector<SqlValue>& values);
    SqlReader UpdateInto(std::string_view tableName, const std::vector<std::string>& cols,
                         const std::vector<SqlValue>& colsvalues, std::string_view selectkey,
                         const SqlValue& selectvalue);
    SqlReader Delete(std::string_view tableName, const std::vector<std::string>& cols,
                     const std::vector<SqlValue>& colsvalues);
    // Operators: =, ==, !=, <>, <, <=, >, >=, LIKE.
    SqlReader SelectWhere(std::string_view tableName, const std::vector<std::string>& items,
                          const std::vector<std::string>& col, const std::vector<std::string>& operation,
                          const std::vector<SqlValue>& values);

    // Index of the named column of that reader; -1 for no reader, a closed one, or an unknown name.
    static int GetColumnIndex(const SqliteDataReader* reader, std::string_view name);
    static int GetColumnIndex(const SqlReader& reader, std::string_view name) {
        return GetColumnIndex(reader.get(), name);
    }

    // The reader of the last query, if one is alive.
    const SqlReader& dbReader() const { return dbReader_; }

private:
    void CloseReader();

    sqlite3* dbConnection_ = nullptr;
    SqlReader dbReader_;
};

// Throws SqliteException unless `name` is a non-empty run of [A-Za-z0-9_].
void CheckIdentifier(std::string_view name);

}  // namespace Vantor::Data::SQLite
