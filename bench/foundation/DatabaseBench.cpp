// Start-up's table phase: open the game-data database from its resource and read every table by
// column name. The database is made up here in the shape of the game's (tables of a few hundred
// rows, a dozen columns, four tables joined with Item); goal: well under 50 ms of CPU.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/sqlite/DBUtil.h"
#include "foundation/sqlite/SqlReaderExt.h"

using namespace Vantor::Data::SQLite;
namespace fs = std::filesystem;

namespace {

// Builds one SQLite file in which each listed table has the same columns and the same rows, keeps
// the file's bytes in memory, and then times opening, reading and closing it. The bytes are made
// once before the loop and reach DBUtil through its LoadResource hook. ReadAll drains each reader
// into a sum that is handed to the benchmark library, so the reads cannot be optimised away.
const char* const kTables[] = {"Misc", "Item",    "Icon", "Scene",     "Story", "Sign", "Spree", "SpreeShow",
                               "Task", "Hint",    "Chapter", "Match",  "Challenge", "IAP", "Ads", "Hero",
                               "Bike", "Weapon",  "Prop"};
// These names are also in kTables, so each is read twice per iteration, once plain and once
// joined: 19 + 4 readers of 400 rows make 9200 rows.
const char* const kJoined[] = {"Hero", "Bike", "Weapon", "Prop"};
constexpr int kRows = 400;

std::string MakeSampleDatabase() {
    fs::path file = fs::temp_directory_path() / "vantor-bench-source.db";
    // With a file left by an interrupted run, CREATE TABLE would fail and the INSERT would add a
    // second set of rows.
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    // One transaction around all the statements spares a separate commit to disk for each of them.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const char* table : kTables) {
        std::string sql = std::string("CREATE TABLE ") + table +
                          " (ID INTEGER, Name TEXT, Desc TEXT, Icon TEXT, Type INTEGER, Value INTEGER, "
                          "Grow REAL, Base REAL, Param1 INTEGER, Param2 INTEGER, Extra TEXT, Flag INTEGER)";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        // The recursive query counts i from 1 to kRows. Row 7 gets Type 0, Value 70, Grow 3.5,
        // Param1 1, Extra 'x' and Flag 1; in even rows Extra is NULL, as the CASE has no ELSE.
        sql = std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
              std::to_string(kRows) + ") INSERT INTO " + table +
              " SELECT i, 'name' || i, 'a longer description of row ' || i, 'icon_' || i, i % 7, i * 10, "
              "i * 0.5, 1.25, i % 3, NULL, CASE WHEN i % 2 THEN 'x' END, i % 2 FROM n";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Commit and close come before the file is read back, so the bytes hold the finished database.
    sqlite3_close(db);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    fs::remove(file);
    return bytes.str();
}

// Reads every column of every row by name, as the module loaders do.
std::int64_t ReadAll(const SqlReader& reader) {
    std::int64_t sum = 0;
    while (reader->Read()) {
        sum += SqlReaderExt::Get<int>(*reader, "ID");
        sum += static_cast<std::int64_t>(SqlReaderExt::Get<std::string>(*reader, "Name").size());
        sum += static_cast<std::int64_t>(SqlReaderExt::Get<std::string>(*reader, "Desc").size());
        sum += static_cast<std::int64_t>(SqlReaderExt::Get<std::string>(*reader, "Icon").size());
        sum += SqlReaderExt::Get<int>(*reader, "Type") + SqlReaderExt::Get<int>(*reader, "Value");
        sum += static_cast<std::int64_t>(SqlReaderExt::Get<float>(*reader, "Grow") + SqlReaderExt::Get<float>(*reader, "Base"));
        // Param2 is NULL in each sample row, so this read takes the fallback value 0.
        sum += SqlReaderExt::Get<int>(*reader, "Param1") + SqlReaderExt::OptValue<int>(*reader, "Param2", 0);
        sum += SqlReaderExt::GetNullableString(*reader, "Extra").has_value();
        sum += SqlReaderExt::Get<bool>(*reader, "Flag");
    }
    return sum;
}

void BM_OpenAndReadEveryTable(benchmark::State& state) {
    const std::string bytes = MakeSampleDatabase();
    const fs::path persistent = fs::temp_directory_path() / "vantor-bench-persistent";
    for (auto _ : state) {
        DBUtil util("GameData.bytes", std::nullopt, false);
        util.PersistentDataPath = persistent;
        // The lambda ignores the name it is asked for and returns a fresh copy of the bytes on
        // each call.
        util.LoadResource = [&](std::string_view) { return std::optional<std::string>(bytes); };
        if (!util.Open()) {
            state.SkipWithError("open failed");
            break;
        }
        std::int64_t sum = 0;
        for (const char* table : kTables) sum += ReadAll(util.dbAccess->ReadFullTable(table));
        for (const char* table : kJoined) {
            // IDs are unique in Item, so the join keeps 400 rows. Both sides repeat the same
            // column names with equal values for an ID, so the sum does not depend on which of the
            // two a name finds.
            sum += ReadAll(util.dbAccess->ExecuteQuery(std::string("SELECT * FROM ") + table +
                                                       " left join Item on " + table + ".ID = Item.ID"));
        }
        benchmark::DoNotOptimize(sum);
        util.Close();
    }
    state.counters["db_bytes"] = static_cast<double>(bytes.size());
    fs::remove_all(persistent);
}
BENCHMARK(BM_OpenAndReadEveryTable)->Unit(benchmark::kMillisecond);

}  // namespace
