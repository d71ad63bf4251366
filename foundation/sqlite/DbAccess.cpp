#include "foundation/sqlite/DbAccess.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <fstream>

#include "engine/core/Log.h"

namespace Vantor::Data::SQLite {

namespace {

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Column types of CREATE TABLE: words, sizes and constraints, no quotes or statement breaks.
void CheckColumnType(std::string_view type) {
    if (type.empty()) throw SqliteException("empty column type");
    for (char c : type) {
        if (!IsIdentifierChar(c) && c != ' ' && c != '(' && c != ')' && c != ',') {
            throw SqliteException("column type \"" + std::string(type) + "\" is not a plain type");
        }
    }
}

const std::string& CheckOperator(const std::string& op) {
    static const std::array<std::string_view, 9> allowed = {"=", "==", "!=", "<>", "<", "<=", ">", ">=", "LIKE"};
    std::string upper;
    for (char c : op) {
        if (c != ' ') upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (auto a : allowed) {
        if (upper == a) return op;
    }
    throw SqliteException("comparison \"" + op + "\" is not allowed");
}

void CheckNonEmpty(size_t count, const char* what) {
    if (count == 0) throw SqliteException(std::string(what) + " is empty");
}

// Columns matched one to one with values.
void CheckColumnsAndValues(size_t columns, size_t values) {
    if (columns != values) throw SqliteException("columns.Length != values.Length");
    CheckNonEmpty(columns, "columns");
}

// "a<suffix><separator>b<suffix>...", every name checked.
std::string NameList(const std::vector<std::string>& names, std::string_view separator, std::string_view suffix) {
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        CheckIdentifier(names[i]);
        if (i) list += separator;
        list += names[i];
        list += suffix;
    }
    return list;
}

std::string Placeholders(size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += i ? ", ?" : "?";
    return list;
}

std::string ParseDataSource(const std::string& connectionString) {
    if (connectionString.find('=') == std::string::npos) return connectionString;
    size_t start = 0;
    while (start <= connectionString.size()) {
        size_t end = connectionString.find(';', start);
        if (end == std::string::npos) end = connectionString.size();
        std::string part = connectionString.substr(start, end - start);
        size_t eq = part.find('=');
        if (eq != std::string::npos) {
            std::string key = part.substr(0, eq);
            std::string lowered;
            for (char c : key) {
                if (c != ' ') lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            if (lowered == "datasource" || lowered == "uri") return part.substr(eq + 1);
        }
        start = end + 1;
    }
    return {};
}

// A database file starts with this header; anything else (an empty file, garbage, a few stray
// bytes) would otherwise open "successfully" and fail only at the first query.
bool HasDatabaseHeader(const std::string& path) {
    static const char header[] = "SQLite format 3";
    std::ifstream in(path, std::ios::binary);
    std::array<char, sizeof(header)> buffer{};
    if (!in.read(buffer.data(), buffer.size())) return false;
    return std::equal(buffer.begin(), buffer.end(), header);
}

}  // namespace

void CheckIdentifier(std::string_view name) {
    bool ok = !name.empty();
    for (char c : name) ok = ok && IsIdentifierChar(c);
    if (!ok) throw SqliteException("\"" + std::string(name) + "\" is not a plain table or column name");
}

DbAccess::~DbAccess() { CloseDB(); }

void DbAccess::Dispose() {
    if (IsOpen()) CloseDB();
}

bool DbAccess::OpenFromFile(const std::string& dbFilePath, const std::optional<std::string>& password) {
    return OpenWithConnStr("Data Source=" + dbFilePath, password);
}

bool DbAccess::OpenWithConnStr(const std::string& connectionString, const std::optional<std::string>& password) {
    try {
        if (dbConnection_) CloseDB();
        std::string path = ParseDataSource(connectionString);
        if (path.empty()) throw SqliteException("no data source in the connection string");
        if (password && !password->empty()) {
            // Plain SQLite has no encryption; refusing beats opening as if the password were right.
            throw SqliteException("database passwords are not supported");
        }
        if (!HasDatabaseHeader(path)) throw SqliteException("\"" + path + "\" is missing or not a database file");
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close(db);
            throw SqliteException("cannot open \"" + path + "\": " + message, rc);
        }
        dbConnection_ = db;
        // A cut-off copy opens fine and fails in the middle of start-up; check the pages now.
        auto check = ExecuteQuery("PRAGMA quick_check");
        std::string verdict;
        if (check->Read()) {
            auto cell = check->GetValue(0);
            if (auto* text = std::get_if<std::string>(&cell)) verdict = *text;
        }
        CloseReader();
        if (verdict != "ok") throw SqliteException("\"" + path + "\" is damaged: " + verdict, SQLITE_CORRUPT);
        return true;
    } catch (const std::exception& e) {
        CloseDB();
        Engine::Debug::LogError(std::string("SqliteException: ") + e.what());
        return false;
    }
}

void DbAccess::CloseReader() {
    if (dbReader_) {
        dbReader_->Close();
        dbReader_.reset();
    }
}

void DbAccess::CloseDB() {
    CloseReader();
    if (dbConnection_) {
        sqlite3_close_v2(dbConnection_);
        dbConnection_ = nullptr;
    }
}

bool DbAccess::IsOpen() const { return dbConnection_ != nullptr; }

SqlReader DbAccess::ExecuteQuery(std::string_view sqlQuery) { return ExecuteQuery(sqlQuery, {}); }

SqlReader DbAccess::ExecuteQuery(std::string_view sqlQuery, const std::vector<SqlValue>& parameters) {
    CloseReader();
    if (!dbConnection_) throw SqliteException("the database is not open");
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(dbConnection_, sqlQuery.data(), static_cast<int>(sqlQuery.size()), &stmt, &tail);
    if (rc != SQLITE_OK) throw SqliteException(sqlite3_errmsg(dbConnection_), rc);
    if (!stmt) throw SqliteException("empty statement");
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
    for (const char* end = sqlQuery.data() + sqlQuery.size(); tail && tail < end; ++tail) {
        if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') {
            throw SqliteException("one statement at a time");
        }
    }
    if (static_cast<int>(parameters.size()) != sqlite3_bind_parameter_count(stmt)) {
        throw SqliteException("the statement takes " + std::to_string(sqlite3_bind_parameter_count(stmt)) +
                              " values, " + std::to_string(parameters.size()) + " given");
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        int index = static_cast<int>(i) + 1;
        const SqlValue& v = parameters[i];
        if (std::holds_alternative<DBNull>(v)) {
            rc = sqlite3_bind_null(stmt, index);
        } else if (auto* n = std::get_if<std::int64_t>(&v)) {
            rc = sqlite3_bind_int64(stmt, index, *n);
        } else if (auto* d = std::get_if<double>(&v)) {
            rc = sqlite3_bind_double(stmt, index, *d);
        } else if (auto* s = std::get_if<std::string>(&v)) {
            rc = sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else {
            const auto& b = std::get<Blob>(v);
            rc = sqlite3_bind_blob64(stmt, index, b.data(), b.size(), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) throw SqliteException(sqlite3_errmsg(dbConnection_), rc);
    }
    SqlReader reader(new SqliteDataReader(dbConnection_, guard.release()));
    dbReader_ = reader;
    return reader;
}

SqlReader DbAccess::ReadFullTable(std::string_view tableName) {
    CheckIdentifier(tableName);
    return ExecuteQuery("SELECT * FROM " + std::string(tableName));
}

int DbAccess::GetTabelRecordsCount(std::string_view tableName) {
    CheckIdentifier(tableName);
    auto reader = ExecuteQuery("SELECT COUNT(*) FROM " + std::string(tableName));
    int count = 0;
    if (reader->Read()) count = static_cast<int>(std::get<std::int64_t>(reader->GetValue(0)));
    CloseReader();
    return count;
}

SqlReader DbAccess::DeleteContents(std::string_view tableName) {
    CheckIdentifier(tableName);
    return ExecuteQuery("DELETE FROM " + std::string(tableName));
}

void DbAccess::DeleteFullTable(std::string_view tableName) { DeleteContents(tableName); }

SqlReader DbAccess::CreateTable(std::string_view name, const std::vector<std::string>& col,
                                const std::vector<std::string>& colType) {
    if (col.size() != colType.size()) throw SqliteException("columns.Length != colType.Length");
    CheckNonEmpty(col.size(), "columns");
    CheckIdentifier(name);
    std::string sql = "CREATE TABLE " + std::string(name) + " (";
    for (size_t i = 0; i < col.size(); ++i) {
        CheckIdentifier(col[i]);
        CheckColumnType(colType[i]);
        sql += (i ? ", " : "") + col[i] + " " + colType[i];
    }
    return ExecuteQuery(sql + ")");
}

SqlReader DbAccess::InsertInto(std::string_view tableName, const std::vector<SqlValue>& values) {
    CheckIdentifier(tableName);
    CheckNonEmpty(values.size(), "values");
    return ExecuteQuery("INSERT INTO " + std::string(tableName) + " VALUES (" + Placeholders(values.size()) + ")",
                        values);
}

SqlReader DbAccess::InsertIntoSpecific(std::string_view tableName, const std::vector<std::string>& cols,
                                       const std::vector<SqlValue>& values) {
    CheckColumnsAndValues(cols.size(), values.size());
    CheckIdentifier(tableName);
    return ExecuteQuery("INSERT INTO " + std::string(tableName) + "(" + NameList(cols, ", ", "") + ") VALUES (" +
                            Placeholders(values.size()) + ")",
                        values);
}

SqlReader DbAccess::UpdateInto(std::string_view tableName, const std::vector<std::string>& cols,
                               const std::vector<SqlValue>& colsvalues, std::string_view selectkey,
                               const SqlValue& selectvalue) {
    // Unequal lists would pair a value with a missing column.
    CheckColumnsAndValues(cols.size(), colsvalues.size());
    CheckIdentifier(tableName);
    CheckIdentifier(selectkey);
    std::vector<SqlValue> bound = colsvalues;
    bound.push_back(selectvalue);
    return ExecuteQuery("UPDATE " + std::string(tableName) + " SET " + NameList(cols, ", ", " = ?") + " WHERE " +
                            std::string(selectkey) + " = ?",
                        bound);
}

SqlReader DbAccess::Delete(std::string_view tableName, const std::vector<std::string>& cols,
                           const std::vector<SqlValue>& colsvalues) {
    CheckColumnsAndValues(cols.size(), colsvalues.size());
    CheckIdentifier(tableName);
    return ExecuteQuery("DELETE FROM " + std::string(tableName) + " WHERE " + NameList(cols, " or ", " = ?"),
                        colsvalues);
}

SqlReader DbAccess::SelectWhere(std::string_view tableName, const std::vector<std::string>& items,
                                const std::vector<std::string>& col, const std::vector<std::string>& operation,
                                const std::vector<SqlValue>& values) {
    if (col.size() != operation.size() || operation.size() != values.size()) {
        throw SqliteException("col.Length != operation.Length != values.Length");
    }
    CheckNonEmpty(items.size(), "selected items");
    CheckNonEmpty(col.size(), "columns");
    CheckIdentifier(tableName);
    std::string sql = "SELECT ";
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] != "*") CheckIdentifier(items[i]);
        sql += (i ? ", " : "") + items[i];
    }
    sql += " FROM " + std::string(tableName) + " WHERE ";
    for (size_t i = 0; i < col.size(); ++i) {
        CheckIdentifier(col[i]);
        sql += (i ? " AND " : "") + col[i] + " " + CheckOperator(operation[i]) + " ?";
    }
    return ExecuteQuery(sql, values);
}

int DbAccess::GetColumnIndex(const SqliteDataReader* reader, std::string_view name) {
    if (!reader || reader->IsClosed()) return -1;
    return reader->ColumnIndex(name);
}

}  // namespace Vantor::Data::SQLite
