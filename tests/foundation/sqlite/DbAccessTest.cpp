/*
 * Follows a database from resource bytes to query results. DBUtil asks a loader for the bytes,
 * writes them to a hidden temporary file in the persistent folder, opens that copy through
 * DbAccess and deletes it on Close. A missing resource or an unwritable copy throws, while a
 * damaged database or a second Open logs an error and returns false. A DbAccess keeps one live
 * reader, which the next query or Close shuts. The fixture builds a small database once per test
 * and serves it from memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "../TempDir.h"
#include "engine/core/Log.h"
#include "foundation/sqlite/DBUtil.h"
#include "foundation/sqlite/SqlReaderExt.h"

using namespace Vantor::Data::SQLite;
using VantorTest::ReadFile;
using VantorTest::TempDir;
using VantorTest::WriteFile;
namespace fs = std::filesystem;

namespace {

// ASSERT_EQ works only in a function returning void. A failure leaves Exec alone, so the caller
// carries on with its next statement.
void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

// A tiny game-data database: Item, Bike (sharing ID with Item) and enough filler rows to span
// many pages, so that a cut-off copy is really missing data.
std::string MakeDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE Item (ID INTEGER, Name TEXT, Price INTEGER, Note TEXT)");
    Exec(db, "INSERT INTO Item VALUES (4001, 'Storm', 500, NULL), (4002, 'Blade', 900, 'fast')");
    Exec(db, "CREATE TABLE Bike (ID INTEGER, Speed REAL, ItemID INTEGER)");
    Exec(db, "INSERT INTO Bike VALUES (1, 0.8, 4001), (2, 1.5, 4002)");
    Exec(db, "CREATE TABLE Filler (ID INTEGER, Text TEXT)");
    // Counts i from 1 to 2000 and pads each number to 200 digits, giving about 400 KB of text.
    Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
             "INSERT INTO Filler SELECT i, printf('%0200d', i) FROM n");
    // Closed before reading, so the file is complete when its bytes are taken.
    sqlite3_close(db);
    return ReadFile(file);
}

class DbAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = MakeDatabase(dir / "source.db");
        // With the source gone, a test can reach the data only through the loader or a file it
        // makes itself.
        fs::remove(dir / "source.db");
    }

    // The loader reads bytes when it is called, so a test can swap the content at any time before
    // Open. It captures this, so the returned object must not outlive the fixture.
    std::unique_ptr<DBUtil> Make(const std::string& name = "zh-CN/GameData.bytes", bool allowDebug = false) {
        auto util = std::make_unique<DBUtil>(name, std::nullopt, allowDebug);
        // Nothing here creates this folder; Open has to do it before writing the copy.
        util->PersistentDataPath = dir / "persistent";
        util->LoadResource = [this](std::string_view resource) -> std::optional<std::string> {
            requested.emplace_back(resource);
            if (resource == "GameData") return bytes;
            return std::nullopt;
        };
        return util;
    }

    TempDir dir;
    std::string bytes;
    std::vector<std::string> requested;
};

TEST_F(DbAccessTest, OpensTheResourceCopyReadsByNameAndDeletesTheCopyOnClose) {
    auto db = Make();
    ASSERT_TRUE(db->Open());
    EXPECT_TRUE(db->IsOpen());
    EXPECT_EQ(requested, std::vector<std::string>{"GameData"});  // folder and extension dropped
    fs::path copy = dir / "persistent" / ".GameData.tmp";
    EXPECT_EQ(db->RealDbPath(), copy.string());
    EXPECT_TRUE(fs::exists(copy));

    auto reader = db->dbAccess->ReadFullTable("Item");
    std::vector<std::pair<int, std::string>> rows;
    while (reader->Read()) {
        rows.emplace_back(SqlReaderExt::Get<int>(*reader, "ID"), SqlReaderExt::Get<std::string>(*reader, "Name"));
    }
    EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{{4001, "Storm"}, {4002, "Blade"}}));

    db->Close();
    EXPECT_FALSE(db->IsOpen());
    EXPECT_FALSE(fs::exists(copy));
    // Close also shuts a reader the caller still holds.
    EXPECT_TRUE(reader->IsClosed());
    db->Close();  // nothing left to close: harmless

    // The same object can be opened again after Close, and the loader is asked for the bytes once
    // more.
    ASSERT_TRUE(db->Open());  // rebuilds the copy
    EXPECT_TRUE(fs::exists(copy));
}

TEST_F(DbAccessTest, MissingOrEmptyResourceIsAnError) {
    auto missing = Make("Other.bytes");
    // FAIL sits inside the try block but does not throw by default, so the catch below sees only
    // what Open threw.
    try {
        missing->Open();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没有找到数据库资源");
    }
    // A loader that succeeds with no bytes is treated like one that found nothing.
    bytes.clear();
    auto empty = Make();
    EXPECT_THROW(empty->Open(), std::runtime_error);
}

TEST_F(DbAccessTest, CopyThatCannotBeWrittenIsAnError) {
    // A plain file in place of the folder blocks both creating the folder and writing into it,
    // whatever rights the test runs with.
    WriteFile(dir / "blocked", "a file where the folder should be");
    auto db = Make();
    db->PersistentDataPath = dir / "blocked";
    try {
        db->Open();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "数据库文件不存在");
    }
    EXPECT_FALSE(db->IsOpen());
}

TEST_F(DbAccessTest, DamagedDatabaseFailsToOpenWithAnErrorNotACrash) {
    const std::string valid = bytes;
    // Each case gets further than a check of the file's start would catch: 50 bytes is half of
    // SQLite's 100-byte header, the half file has a valid header but lacks later pages, and the
    // zeroed one even has the right length. Open must therefore look at the content before
    // reporting success.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage", std::string(4096, 'x')},
        {"header only", valid.substr(0, 50)},
        {"cut in half", valid.substr(0, valid.size() / 2)},
        {"zeroed pages", valid.substr(0, 4096) + std::string(valid.size() - 4096, '\0')},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        bytes = content;
        Engine::LogCapture log;
        auto db = Make();
        EXPECT_FALSE(db->Open());
        EXPECT_FALSE(db->IsOpen());
        // Exactly one line per failed open, so the same failure is not reported at several levels.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("SqliteException", Engine::LogLevel::Error));
        // Close must be harmless after a failed Open, and the temporary copy must be gone by then.
        db->Close();
        EXPECT_FALSE(fs::exists(dir / "persistent" / ".GameData.tmp"));
    }
}

TEST_F(DbAccessTest, SecondOpenWhileOpenIsRefusedAndKeepsTheConnection) {
    auto db = Make();
    ASSERT_TRUE(db->Open());
    Engine::LogCapture log;
    EXPECT_FALSE(db->Open());
    EXPECT_TRUE(log.Contains("zh-CN/GameData.bytes已经是打开的了", Engine::LogLevel::Error));
    EXPECT_TRUE(db->IsOpen());
    EXPECT_NO_THROW(db->dbAccess->ReadFullTable("Item"));
}

TEST_F(DbAccessTest, LooseDebugFileOnlyInDebugBuildsAndNeverDeleted) {
    fs::path loose = dir / "GameData.bytes";
    MakeDatabase(loose);
    {
        Engine::LogCapture log;
        auto db = Make(loose.string(), true);
        // Open succeeds in both kinds of build: with the loose file where that is allowed,
        // otherwise with the resource copy, since the path reduces to the resource name GameData.
        // The checks below compare with DebugDatabaseAllowed to hold in either.
        ASSERT_TRUE(db->Open());
        EXPECT_EQ(db->UseDebugDb(), DBUtil::DebugDatabaseAllowed);
        EXPECT_EQ(*db->RealDbPath() == loose.string(), DBUtil::DebugDatabaseAllowed);
        EXPECT_TRUE(log.Contains("DB File path:" + *db->RealDbPath()));
        db->Close();
        // Close deletes only the copy that Open made, not a file it was pointed at.
        EXPECT_TRUE(fs::exists(loose));
    }
    // Without the flag the loose file is ignored even where the build would allow it.
    auto db = Make(loose.string(), false);
    ASSERT_TRUE(db->Open());
    EXPECT_FALSE(db->UseDebugDb());
    EXPECT_EQ(db->RealDbPath(), (dir / "persistent" / ".GameData.tmp").string());
}

TEST_F(DbAccessTest, NextQueryClosesThePreviousReader) {
    auto db = Make();
    ASSERT_TRUE(db->Open());
    auto first = db->dbAccess->ReadFullTable("Item");
    ASSERT_TRUE(first->Read());
    EXPECT_EQ(DbAccess::GetColumnIndex(first, "Name"), 1);
    // Starting this query closes the first reader, so results of two queries cannot be read side
    // by side on one DbAccess.
    auto second = db->dbAccess->ReadFullTable("Bike");
    EXPECT_TRUE(first->IsClosed());
    // A closed reader answers in three ways: the index lookup gives -1, Read throws
    // SqliteException, and reading by name throws out_of_range.
    EXPECT_EQ(DbAccess::GetColumnIndex(first, "Name"), -1);
    EXPECT_THROW(first->Read(), SqliteException);
    EXPECT_THROW(SqlReaderExt::GetValue(*first, "Name"), std::out_of_range);
    EXPECT_TRUE(second->Read());
}

TEST_F(DbAccessTest, JoinKeepsTheLeftHandColumnOfASharedName) {
    auto db = Make();
    ASSERT_TRUE(db->Open());
    // The result has two columns named ID: Bike's at index 0 and Item's at index 3, after Speed
    // and ItemID. Lookup takes the first, so the first row gives 1 and not 4001.
    auto reader = db->dbAccess->ExecuteQuery("SELECT * FROM Bike left join Item on Bike.ItemID = Item.ID");
    EXPECT_EQ(DbAccess::GetColumnIndex(reader, "ID"), 0);
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(SqlReaderExt::Get<int>(*reader, "ID"), 1);
    EXPECT_EQ(SqlReaderExt::Get<std::string>(*reader, "Name"), "Storm");
    EXPECT_FLOAT_EQ(SqlReaderExt::Get<float>(*reader, "Speed"), 0.8f);
}

TEST_F(DbAccessTest, NullCellsWrongTypesAndUnknownColumns) {
    auto db = Make();
    ASSERT_TRUE(db->Open());
    // Count is a column that exists but holds NULL in every row, unlike an unknown column, which
    // throws.
    auto reader = db->dbAccess->ExecuteQuery("SELECT ID, Note, NULL AS Count FROM Item");
    ASSERT_TRUE(reader->Read());
    EXPECT_TRUE(IsDBNull(SqlReaderExt::GetValue(*reader, "Note")));
    EXPECT_EQ(SqlReaderExt::GetNullableString(*reader, "Note"), std::nullopt);
    EXPECT_EQ(SqlReaderExt::GetNullable<int>(*reader, "Count"), std::nullopt);
    EXPECT_EQ(SqlReaderExt::OptValue<int>(*reader, "Count", 7), 7);
    EXPECT_EQ(SqlReaderExt::GetNullable<int>(*reader, "ID"), 4001);
    // A number is not converted to text: asking for the wrong type throws, even through the
    // nullable getter.
    EXPECT_THROW(SqlReaderExt::GetNullableString(*reader, "ID"), InvalidCastException);
    EXPECT_THROW(SqlReaderExt::OptValue<std::int8_t>(*reader, "ID", 0), InvalidCastException);  // 4001 does not fit
    try {
        // Lookup by name is case-sensitive, though SQL itself would accept "id" for ID.
        SqlReaderExt::GetValue(*reader, "id");
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "SqliteDataReader:GetValue() colume \"id\" not found!");
    }
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(SqlReaderExt::GetNullableString(*reader, "Note"), "fast");
    EXPECT_FALSE(reader->Read());
    // A bare sqlite3_step after the last row can restart the statement, so the reader has to
    // remember that it finished.
    EXPECT_FALSE(reader->Read());  // stays at the end, never starts over
}
}  // namespace
