/*
 * Tests the statement builders of DbAccess against a real SQLite file holding a three-row Task
 * table. Each builder takes lists of columns, operators and values; the lists must match in
 * length, names and operators are checked as text, and values are bound as parameters. Broken
 * requests throw SqliteException, while a failed open only returns false. The fixture rebuilds the
 * table for each test, so row counts start at 3.
 */
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "foundation/sqlite/DbAccess.h"
#include "foundation/sqlite/SqlReaderExt.h"
#include <sqlite3.h>

using namespace Vantor::Data::SQLite;
using VantorTest::TempDir;

namespace {

class BuildersTest : public ::testing::Test {
protected:
    void SetUp() override {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "t.db").string().c_str(), &db), SQLITE_OK);
        // sqlite3_open alone writes nothing to disk, and OpenFromFile refuses a file that is
        // missing.
        sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);  // writes the header
        sqlite3_close(db);
        ASSERT_TRUE(access.OpenFromFile((dir / "t.db").string(), std::nullopt));
        access.CreateTable("Task", {"ID", "Name", "Goal"}, {"INTEGER", "TEXT", "INTEGER"});
        access.InsertInto("Task", {1, "win", 3});
        // Goal is left out here, so row 2 holds NULL in it and fails every comparison on that
        // column.
        access.InsertIntoSpecific("Task", {"ID", "Name"}, {2, "drift"});
        access.InsertInto("Task", {3, "boost", 5});
    }

    // Drains the reader: Read has to be called before the first row too, and the reader is at its
    // end afterwards.
    std::vector<int> Ids(const SqlReader& reader) {
        std::vector<int> ids;
        while (reader->Read()) ids.push_back(SqlReaderExt::Get<int>(*reader, "ID"));
        return ids;
    }

    // Declared before access, so the folder outlives the connection to the file inside it.
    TempDir dir;
    DbAccess access;
};

TEST_F(BuildersTest, SelectWherePairsEachColumnWithItsOperatorAndValue) {
    // The conditions are joined by AND. Goal > 2 matches rows 1 and 3, Name = "boost" only row 3;
    // an OR would return both.
    auto reader = access.SelectWhere("Task", {"ID", "Name"}, {"Goal", "Name"}, {">", "="}, {2, "boost"});
    EXPECT_EQ(Ids(reader), std::vector<int>{3});
    // A text value compares like the quoted literal it used to be.
    EXPECT_EQ(Ids(access.SelectWhere("Task", {"*"}, {"ID"}, {"<="}, {"2"})), (std::vector<int>{1, 2}));
}

TEST_F(BuildersTest, ValuesAreBoundNeverJoinedIntoTheStatement) {
    // Joined into the statement this text would make the condition true for every row; bound, it
    // is just a name no row has.
    EXPECT_TRUE(Ids(access.SelectWhere("Task", {"ID"}, {"Name"}, {"="}, {"x' OR '1'='1"})).empty());
    access.InsertInto("Task", {4, "'); DROP TABLE Task; --", 0});
    EXPECT_EQ(access.GetTabelRecordsCount("Task"), 4);
    auto reader = access.SelectWhere("Task", {"Name"}, {"ID"}, {"="}, {4});
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(SqlReaderExt::Get<std::string>(*reader, "Name"), "'); DROP TABLE Task; --");
}

TEST_F(BuildersTest, UpdateDeleteAndClear) {
    // The last two arguments choose the row: here the one whose ID is 1.
    access.UpdateInto("Task", {"Name", "Goal"}, {"win twice", 6}, "ID", 1);
    auto reader = access.SelectWhere("Task", {"Name", "Goal"}, {"ID"}, {"="}, {1});
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(SqlReaderExt::Get<std::string>(*reader, "Name"), "win twice");
    EXPECT_EQ(SqlReaderExt::Get<int>(*reader, "Goal"), 6);

    access.Delete("Task", {"ID", "ID"}, {1, 3});  // either match removes the row
    EXPECT_EQ(Ids(access.ReadFullTable("Task")), std::vector<int>{2});
    access.DeleteFullTable("Task");
    // The count is 0 rather than an exception, because only the rows are deleted and the table
    // stays.
    EXPECT_EQ(access.GetTabelRecordsCount("Task"), 0);
}

TEST_F(BuildersTest, MalformedRequestsAreRefusedBeforeAnyStatementRuns) {
    // Turns the outcome into text, so a call that fails to throw shows up as a mismatch with "no
    // exception".
    auto message = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const SqliteException& e) {
            return e.what();
        }
        return "no exception";
    };
    EXPECT_EQ(message([&] { access.CreateTable("T", {"A", "B"}, {"INTEGER"}); }), "columns.Length != colType.Length");
    EXPECT_EQ(message([&] { access.InsertIntoSpecific("Task", {"ID"}, {1, 2}); }), "columns.Length != values.Length");
    EXPECT_EQ(message([&] { access.SelectWhere("Task", {"ID"}, {"ID", "Goal"}, {"="}, {1, 2}); }),
              "col.Length != operation.Length != values.Length");
    EXPECT_EQ(message([&] { access.UpdateInto("Task", {"Name"}, {"a", 1}, "ID", 1); }),
              "columns.Length != values.Length");
    // SQLite cannot bind table or column names as parameters, so they are checked before being put
    // into the statement. The empty name and the one with a space are refused too.
    for (std::string bad : {"Task; DROP TABLE Task", "Task--", "", "Ta'sk", "Task Item"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(access.ReadFullTable(bad), SqliteException);
        EXPECT_THROW(access.SelectWhere("Task", {"ID"}, {bad}, {"="}, {1}), SqliteException);
    }
    // Operators also become part of the statement text, so they are checked in the same way.
    EXPECT_THROW(access.SelectWhere("Task", {"ID"}, {"ID"}, {"= 1 OR 1 ="}, {1}), SqliteException);
    // A second statement in the string refuses the whole query.
    EXPECT_THROW(access.ExecuteQuery("SELECT 1; DROP TABLE Task"), SqliteException);
    EXPECT_THROW(access.ExecuteQuery("SELECT * FROM Missing"), SqliteException);
    // Still the three rows from SetUp: none of the refused calls dropped or changed anything.
    EXPECT_EQ(access.GetTabelRecordsCount("Task"), 3);
}

TEST(DbAccessOpenTest, FailuresAreLoggedAndGiveFalse) {
    TempDir dir;
    DbAccess access;
    EXPECT_FALSE(access.OpenFromFile((dir / "missing.db").string(), std::nullopt));
    EXPECT_FALSE(access.IsOpen());
    EXPECT_THROW(access.ExecuteQuery("SELECT 1"), SqliteException);
    sqlite3* db = nullptr;
    sqlite3_open((dir / "ok.db").string().c_str(), &db);
    // Creating a table forces the file to be written, so the opens below meet a real database.
    sqlite3_exec(db, "CREATE TABLE A (x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // A non-empty second argument makes the open fail on this plain database, whereas the empty
    // one in the next call is accepted.
    EXPECT_FALSE(access.OpenFromFile((dir / "ok.db").string(), std::string("secret")));
    EXPECT_TRUE(access.OpenWithConnStr("Data Source=" + (dir / "ok.db").string() + ";Version=3", std::string()));
    access.Dispose();
    EXPECT_FALSE(access.IsOpen());
}

}  // namespace
