/*
 * Checks the word filter, the small lookups for cells, modes and regions, and the modules that
 * fill their tables at start-up, including what makes them throw. The filter's word tree is shared
 * by the whole process, so the tests that build it clear it again afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClientFixture.h"
#include "client/DataDef.h"
#include "client/RegionEnum.h"
#include "foundation/sqlite/DbAccess.h"

#include <sqlite3.h>

using namespace GameClient;
using ClientTests::ClientFixture;

TEST(WordFilter, ReplacesEachMatchedWordByOneSymbol) {
    DFAUtil::Clear();
    // Starts as true to show that the filter writes the flag even when nothing matches.
    bool limited = true;
    EXPECT_EQ(DFAUtil::FilterWords("bad", limited), "bad");  // no tree yet
    EXPECT_FALSE(limited);
    // Commas and line breaks separate the entries, blanks around them are dropped and empty
    // entries are skipped, which leaves bad, badly, foo and abd.
    DFAUtil::Init("bad,badly\n  Foo  \r\n,abd,,");
    struct Case {
        const char* input;
        const char* output;
        bool limited;
    } cases[] = {
        {"Badly", "*ly", true},          // the shorter word ends the match
        {"aabd", "a*", true},            // a broken match restarts at the current letter
        {"Hello World", "Hello World", false},
        {"foo FOO Foo", "* * *", true},  // entries are trimmed and lower-cased
        {"xbadx", "x*x", true},
    };
    // In "aabd" the second a does not continue the first, so matching starts again there and finds
    // abd, leaving "a*". In "Badly" the match ends at bad, so "ly" stays.
    for (const auto& c : cases) {
        EXPECT_EQ(DFAUtil::FilterWords(c.input, limited), c.output) << c.input;
        EXPECT_EQ(limited, c.limited) << c.input;
    }
    DFAUtil::Clear();
}

TEST(SmallModules, CellsConstantsAndRegions) {
    EXPECT_EQ(SplitCell("guide|main"), (std::vector<std::string>{"guide", "main"}));
    // An empty cell gives one empty string, not an empty list.
    EXPECT_EQ(SplitCell(""), (std::vector<std::string>{""}));
    EXPECT_EQ(DataDef::GetBikeLevel("S"), "S");
    // The level is compared with its case, and a text that is not recognised gives "A".
    EXPECT_EQ(DataDef::GetBikeLevel("s"), "A");
    EXPECT_EQ(DataDef::GameModeName(GameMode::Racing), "GAMECLIENT_DATADEF_GAMEMODENAME_4");
    EXPECT_EQ(DataDef::GameModeDesc(GameMode::None), "GAMECLIENT_DATADEF_GAMEMODENAME_6");
    EXPECT_EQ(DataDef::GameModeDesc(GameMode::Timing), "GAMECLIENT_DATADEF_GAMEMODEDESC_1");

    EXPECT_EQ(static_cast<int>(RegionEnum::AF), 1);
    EXPECT_EQ(static_cast<int>(RegionEnum::HK), 100);
    // Several regions share a number, and as enum values they are then the same. That is why IT is
    // reported as "HK" at the end.
    EXPECT_EQ(static_cast<int>(RegionEnum::IT), 100);
    EXPECT_EQ(static_cast<int>(RegionEnum::JM), 111);
    EXPECT_EQ(static_cast<int>(RegionEnum::XK), 110);
    EXPECT_EQ(static_cast<int>(RegionEnum::KW), 121);
    EXPECT_EQ(static_cast<int>(RegionEnum::ZW), 250);
    EXPECT_EQ(ParseRegion("us"), RegionEnum::US);
    EXPECT_EQ(ParseRegion(""), std::nullopt);
    EXPECT_EQ(ParseRegion("QQ"), std::nullopt);
    EXPECT_EQ(RegionName(RegionEnum::IT), "HK");
}

TEST_F(ClientFixture, SceneIconAndHintTablesComeFromTheGameData) {
    Build();
    ASSERT_FALSE(StartUp());
    const SceneData* scene = (*Client::Scene())[2];
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->SceneName.empty());
    EXPECT_FALSE(scene->RandomRaceLine().empty());
    // An unknown id gives a null pointer and no exception, so callers have to test the result.
    EXPECT_EQ((*Client::Scene())[-5], nullptr);
    ASSERT_NE((*Client::Icon())[1], nullptr);
    EXPECT_EQ((*Client::Icon())[std::optional<int>()], nullptr);
    EXPECT_FALSE(Client::Hint()->GetHint().empty());
    client->ResetData();
    EXPECT_TRUE(Client::Scene()->SceneDatas.empty());
    EXPECT_TRUE(Client::Icon()->IconList.empty());
}

TEST(SmallModules, TwoRowsWithOneIdFailTheTable) {
    Engine::Debug::SetConsoleEnabled(false);
    // The process id in the name keeps test runs going on at the same time from using one file.
    const auto path = std::filesystem::temp_directory_path() / ("dup-ids-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &raw), SQLITE_OK);
    // The tables declare no unique key, so SQLite accepts both rows and the repeated id is left
    // for `InitData` to reject.
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE Hint (ID INTEGER, Content TEXT);"
                           "CREATE TABLE Icon (ID INTEGER, AtlasName TEXT, SpriteName TEXT);"
                           "INSERT INTO Hint VALUES (7, 'tip'), (7, 'tip');"
                           "INSERT INTO Icon VALUES (3, 'a', 's'), (3, 'a', 's');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    Vantor::Data::SQLite::DbAccess db;
    ASSERT_TRUE(db.OpenFromFile(path.string(), std::nullopt));
    ModHint hints;
    ModIcon icons;
    EXPECT_THROW(hints.InitData(db), std::runtime_error);
    EXPECT_THROW(icons.InitData(db), std::runtime_error);
    db.CloseDB();
    std::filesystem::remove(path);
}

TEST(SmallModules, MissingWordListFailsTheWordModule) {
    ClientSeams::Reset();
    ClientSeams::LoadText.Install([](const std::string&) { return std::optional<std::string>(); });
    ModWords words;
    Vantor::Data::SQLite::DbAccess db;
    // The database was not opened; the words come through `LoadText`, and its empty result is what
    // makes this throw.
    EXPECT_THROW(words.InitData(db), std::runtime_error);
    ClientSeams::LoadText.Install([](const std::string& path) {
        // Text is returned for the name "DFA" alone, so a module that asked for another name would
        // throw below.
        return path == "DFA" ? std::optional<std::string>("darn") : std::nullopt;
    });
    words.InitData(db);
    bool limited = false;
    EXPECT_EQ(words.Filter("oh darn", limited), "oh *");
    DFAUtil::Clear();
    ClientSeams::Reset();
}
