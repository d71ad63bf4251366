/*
 * Loads tables given as a column list plus value rows and reads them by position or through a row
 * reader. A lookup that finds nothing gives null, while a malformed document throws.
 */
#include <gtest/gtest.h>

#include "foundation/json/JsonLiteDB.h"

using namespace Vantor::Data;
using Store = Vantor::Data::JsonLiteDB::JsonLiteDB;

TEST(JsonLiteDB, ReadsRowsByColumnName) {
    Store db;
    EXPECT_FALSE(db["hero"]);
    db.Load(R"({"hero":{"Columes":["id","name"],"Values":[[1,"Ann"],[2,"Bo"],[3]]}})");
    auto hero = db["hero"];
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->RowsCount(), 3);
    EXPECT_EQ(hero->GetColumeOrdinal("name"), 1);
    EXPECT_EQ(hero->GetColumeOrdinal("age"), -1);
    EXPECT_FALSE(hero->GetValue(2, 1)); // short row
    EXPECT_FALSE(hero->GetValue(3, 0));
    EXPECT_FALSE(hero->GetRow(-1));

    // The reader starts before the first row, so Read must succeed once before a column is
    // fetched.
    auto reader = hero->GetReader();
    EXPECT_TRUE(reader.Read());
    EXPECT_TRUE(reader.Read());
    EXPECT_EQ(reader["name"]->AsString(), "Bo");
    EXPECT_FALSE(reader["age"]);
    EXPECT_EQ(reader.ToString(), R"([2,"Bo"])");
    EXPECT_TRUE(reader.Read());
    EXPECT_FALSE(reader.Read());
    EXPECT_FALSE(db["bike"]);
}

TEST(JsonLiteDB, BadDocumentsRaiseAndLeaveTheStoreUnloaded) {
    Store db;
    EXPECT_THROW(db.Load(R"({"t":[1]})"), Json::JInvalidTypeException);
    EXPECT_FALSE(db.Inited());
    // Column names must be unique, since a value is found through its column's position.
    EXPECT_THROW(db.Load(R"({"t":{"Columes":["a","a"],"Values":[]}})"), Json::JsonException);
    EXPECT_THROW(db.Load("[1]"), Json::JsonException);
    db.Load(R"({"t":{"Columes":["a"],"Values":[]}})");
    EXPECT_TRUE(db.Inited());
    // Reset drops the loaded tables, so "t" is no longer found.
    db.Reset();
    EXPECT_FALSE(db["t"]);
}
