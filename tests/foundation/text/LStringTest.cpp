/*
 * Checks the table of text keys and the functions that load the text tables. Each key constant
 * holds its own name, so a key can be looked up by its spelling. The loaders go through a
 * replaceable dictionary seam; once that is reset, loading logs an error instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "foundation/text/LString.h"
#include "foundation/FoundationSeams.h"

using Vantor::Foundation::FoundationSeams;

namespace {

TEST(LStringTest, EveryKeyIsItsOwnNameAndUnique) {
    // Pins the number of script keys; adding or removing one means changing this figure.
    EXPECT_EQ(LString::ScriptKeys.size(), 284u);
    // One set serves both lists, so a key repeated across them fails as well.
    std::set<std::string_view> seen;
    for (auto key : LString::ScriptKeys) EXPECT_TRUE(seen.insert(key).second) << key;
    for (auto key : LString::TemplateKeys) EXPECT_TRUE(seen.insert(key).second) << key;
    EXPECT_EQ(LString::GAMECLIENT_Query_Order_Fail, "GAMECLIENT_Query_Order_Fail");
    EXPECT_EQ(LString::COMMONUTIL_GETFORMATTIMEDHMS_3, "COMMONUTIL_GETFORMATTIMEDHMS_3");
    EXPECT_EQ(LString::GAMEUI_UIGAMEOVERINFOONLINE_INIT_2, "GAMEUI_UIGAMEOVERINFOONLINE_INIT_2");
    EXPECT_EQ(LString::GameTaskBoard_Task3_Task3_Text__2_, "GameTaskBoard_Task3_Task3_Text__2_");
}

TEST(LStringTest, LoadersAskForTheirTablesByName) {
    struct Recorder final : Vantor::Foundation::ITextDictionary {
        std::vector<std::string> loaded;
        void Load(std::string_view path) override { loaded.emplace_back(path); }
    } dictionary;
    std::vector<std::string>& loaded = dictionary.loaded;
    // The seam hands out a pointer to this local object, so Reset must run before the test ends.
    FoundationSeams::TextDictionary.Install([&]() -> Vantor::Foundation::ITextDictionary* { return &dictionary; });
    LString::Load_UI_Prefab_Text();
    LString::Load_Client_Script_Text();
    LString::Load_UI_Script_Text();
    EXPECT_EQ(loaded, (std::vector<std::string>{"UI_Prefab_Text", "Client_Script_Text", "UI_Script_Text"}));
    FoundationSeams::Reset();

    Engine::LogCapture log;  // until the localisation layer is installed a table is "missing"
    LString::Load_UI_Script_Text();
    EXPECT_TRUE(log.Contains("没有找到当前语言对应的资源UI_Script_Text", Engine::LogLevel::Error));
}

}  // namespace
