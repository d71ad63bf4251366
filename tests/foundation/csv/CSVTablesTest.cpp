/*
 * Pins how comma and tab separated tables are read, first as plain text through CSVFile, then with
 * typed columns through CSVFileEx, then as language tables behind TextManager. The fixture points
 * the resource roots at a temporary folder, so a test writes its files first and then opens them
 * by name. Tables parsed from memory throw on bad content, while the path-based readers return
 * null and log. TextManager outlives a single call, so the fixture destroys it after each test.
 */
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "engine/core/Log.h"
#include "foundation/csv/CSVFileEx.h"
#include "foundation/csv/TextManager.h"
#include "foundation/resources/ResourceFiles.h"
#include "foundation/util/NumberFormat.h"

using Vantor::Foundation::FormatException;

namespace {

class CSVTablesTest : public ::testing::Test {
protected:
    void SetUp() override { Vantor::Foundation::SetResourceRoots({dir.path()}); }
    // Runs before the TempDir member is destroyed, so the roots stop naming the folder while it
    // still exists. Without DestroyInstance the next test would get this test's manager, because
    // Create hands back an existing instance whatever path it is given.
    void TearDown() override {
        Vantor::Foundation::SetResourceRoots({});
        TextManager::DestroyInstance();
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir / name).parent_path());
        VantorTest::WriteFile(dir / name, text);
    }

    VantorTest::TempDir dir;
};

TEST_F(CSVTablesTest, SplitsAtCommasAndTabsAndDropsEmptyRows) {
    // Six lines, one blank: the first names the columns, the second is a description that is
    // skipped, and the blank one is dropped, which leaves three data rows.
    Write("Tables/Bikes.csv", "\xEF\xBB\xBFID,Name\tSpeed\r\nid,name,speed\r\n\r\n1,Storm,0.8\r\n2,Blade, fast\tx\r\n3\r\n");
    auto table = CSVFile::CreateCSVFile("Tables/Bikes");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetPath(), "Tables/Bikes");
    EXPECT_EQ(table->RowNum(), 3);
    // The header alone sets the count. The second data row has four cells, and its extra one can
    // still be read by index below.
    EXPECT_EQ(table->ColNum(), 3);
    EXPECT_EQ(table->GetColNumByName("ID"), 0);  // the byte order mark is not part of the name
    EXPECT_EQ(table->GetColNumByName("Speed"), 2);
    EXPECT_EQ(table->GetColNumByName("speed"), -1);
    EXPECT_EQ(table->GetData(0, "Name"), "Storm");
    EXPECT_EQ(table->GetData(1, 2), " fast");  // the comma and the tab both cut
    EXPECT_EQ(table->GetData(1, 3), "x");
    EXPECT_EQ(table->GetData(2, "Name"), "");  // short row
    EXPECT_EQ(table->GetData(3, 0), "");
    EXPECT_EQ(table->GetData(-1, 0), "");
    EXPECT_EQ(table->GetData(0, "Missing"), "");
}

// A header plus a description is a valid table with no rows, but a header alone gives null. A
// repeated column name throws, since lookup by name would be ambiguous.
TEST_F(CSVTablesTest, TablesWithoutDataOrRowsOrUniqueNames) {
    auto header = CSVFile::CreateCSVFileFromMemory("A,B\r\ndescription");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->RowNum(), 0);
    EXPECT_EQ(header->GetData(0, "A"), "");
    EXPECT_FALSE(CSVFile::CreateCSVFileFromMemory("A,B\r\n"));
    EXPECT_FALSE(CSVFile::CreateCSVFile("Nowhere"));
    EXPECT_THROW(CSVFile::CreateCSVFileFromMemory("A,B,A\r\nx"), std::invalid_argument);
    EXPECT_FALSE(CSVFileEx::CreateCSVFileFromMemory("A\r\n"));
    EXPECT_THROW(CSVFileEx::CreateCSVFileFromMemory("A\r\ndescription"), FormatException);  // no type row
    // "int" is a known type name and "double" is not, so the type row is refused as a whole.
    EXPECT_THROW(CSVFileEx::CreateCSVFileFromMemory("A,B\r\nd\r\nint,double\r\n"), FormatException);
}

TEST_F(CSVTablesTest, TypedReads) {
    // The third line gives the column types, matched without regard to case. The last data row has
    // empty cells to show the defaults, and a position cell with words to show a failure.
    auto table = CSVFileEx::CreateCSVFileFromMemory(
        "Id,On,Rate,Name,Pos,Size\r\n"
        "desc\r\n"
        "int,Bool,FLOAT,string,vector3,VECTOR2\r\n"
        "7,2,0.8,Storm,1  2   3,4 5\r\n"
        "-3,0,-1.5e2,,1 2,4 5 6\r\n"
        ",,,x,a b c,\r\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RowNum(), 3);
    EXPECT_EQ(table->GetColType(2), CSVType::FLOAT);
    EXPECT_EQ(table->GetColType(5), CSVType::VECTOR2);
    EXPECT_EQ(table->GetColName(3), "Name");
    EXPECT_EQ(table->GetIntData(0, "Id"), 7);
    EXPECT_EQ(table->GetIntData(1, 0), -3);
    // The cell holds 2: a nonzero number reads as true, while 0 and an empty cell read as false.
    EXPECT_TRUE(table->GetBoolData(0, "On"));
    EXPECT_FALSE(table->GetBoolData(1, "On"));
    EXPECT_FALSE(table->GetBoolData(2, "On"));
    EXPECT_FLOAT_EQ(table->GetFloatData(0, "Rate"), 0.8f);
    EXPECT_FLOAT_EQ(table->GetFloatData(1, "Rate"), -150.0f);
    EXPECT_EQ(table->GetIntData(2, "Id"), 0);
    EXPECT_EQ(table->GetFloatData(2, "Rate"), 0.0f);
    EXPECT_EQ(table->GetData(0, "Name"), "Storm");
    EXPECT_EQ(table->GetVector3Data(0, "Pos"), (CSVFileEx::Vector3{1, 2, 3}));
    // A vector with the wrong count of numbers reads as all zeros, not as a partly filled one. The
    // same holds below for three numbers in a VECTOR2 cell.
    EXPECT_EQ(table->GetVector3Data(1, "Pos"), (CSVFileEx::Vector3{0, 0, 0}));  // two numbers
    EXPECT_EQ(table->GetVector2Data(0, "Size"), (CSVFileEx::Vector2{4, 5}));
    EXPECT_EQ(table->GetVector2Data(1, "Size"), (CSVFileEx::Vector2{0, 0}));
    EXPECT_EQ(table->GetIntData(9, "Id"), 0);
    // Only empty cells and absent rows fall back to 0. Text such as "Storm" or "0.8" read as an
    // int throws, so a fraction is not silently cut.
    EXPECT_THROW(table->GetIntData(0, "Name"), FormatException);
    EXPECT_THROW(table->GetIntData(0, "Rate"), FormatException);
    EXPECT_THROW(table->GetVector3Data(2, "Pos"), FormatException);
}

TEST_F(CSVTablesTest, FileReadsAreLoggedNotThrown) {
    Write("typed.csv", "A\r\nd\r\nINT\r\n5\r\n");
    // The stream form takes a full path with its extension, while CreateCSVFile takes a name below
    // the resource root without one.
    auto table = CSVFileEx::CreateCSVFileByStream((dir / "typed.csv").string());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetIntData(0, "A"), 5);
    EXPECT_EQ(CSVFileEx::CreateCSVFile("typed")->GetPath(), "typed");

    Engine::LogCapture log;
    EXPECT_FALSE(CSVFileEx::CreateCSVFileByStream((dir / "missing.csv").string()));
    EXPECT_TRUE(log.Contains("Read File Path:" + (dir / "missing.csv").string() + " Error, Exception:",
                             Engine::LogLevel::Error));
    // The unknown type name would throw when parsed from memory; through a path it only yields
    // null.
    Write("bad.csv", "A\r\nd\r\nNUMBER\r\n");
    EXPECT_FALSE(CSVFileEx::CreateCSVFileByStream((dir / "bad.csv").string()));
}

TEST_F(CSVTablesTest, TextManagerKeepsOneMapPerLanguage) {
    Write("Text/Control.csv", "type,FileName\r\nd,d\r\nen-US,Text/en\r\nfr-FR,Text/fr\r\nde-DE,Text/de\r\n");
    Write("Text/en.csv", "id,context\r\nd,d\r\n1,Start\r\n2,Lap\r\n2,Lap again\r\n");
    Write("Text/fr.csv", "id,context\r\nd,d\r\n1,Départ\r\nx,broken\r\n");
    // Must exist before Create, which reads the language tables at once: the error for Text/de is
    // logged while en-US is still the current language.
    Engine::LogCapture log;
    TextManager* texts = TextManager::Create("Text/Control");
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->LanguageName, (std::vector<std::string>{"en-US", "fr-FR", "de-DE"}));
    // The first row of the control table is current right after Create, so this reads Text/en.
    EXPECT_EQ(texts->GetContext(2), "Lap");  // the first text of a repeated id stays
    EXPECT_TRUE(log.Contains("Text/enHas the same id :2", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Text/de", Engine::LogLevel::Error));  // missing table: logged, language empty
    texts->SetCurLanguage(1);
    EXPECT_EQ(texts->GetContext(1), "Départ");
    // The French table has no id 2, and the lookup does not fall back to the English text.
    EXPECT_EQ(texts->GetContext(2), "");
    // Three languages make 0 to 2 the valid range; 3 and -1 are ignored and the index stays at 1.
    texts->SetCurLanguage(3);
    texts->SetCurLanguage(-1);
    EXPECT_EQ(texts->CurLanguageIndex, 1);
    texts->SetCurLanguage(2);
    EXPECT_EQ(texts->GetContext(1), "");

    // Once an instance exists the path is not looked at, so even a table that was never written
    // gives the same manager.
    EXPECT_EQ(TextManager::Create("Other/Path"), texts);
}

TEST_F(CSVTablesTest, TextManagerRejectsOtherTables) {
    Engine::LogCapture log;
    EXPECT_EQ(TextManager::Create("Text/None"), nullptr);
    EXPECT_TRUE(log.Contains("CreateCSVFile Failed, can't open Text/None", Engine::LogLevel::Error));
    Write("Text/Wrong.csv", "lang,File\r\nd,d\r\nen,Text/en\r\n");
    // The failed Create above left no instance behind, otherwise this call would return it. A
    // control table with other column names still yields a manager, only one without languages.
    TextManager* texts = TextManager::Create("Text/Wrong");
    ASSERT_TRUE(texts);
    EXPECT_TRUE(log.Contains("Text/Wrongis not a public controller file.", Engine::LogLevel::Error));
    EXPECT_TRUE(texts->LanguageName.empty());
    EXPECT_EQ(texts->GetContext(1), "");
}

}  // namespace
