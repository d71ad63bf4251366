// The word list's reading and the names drawn from it, on small lists and on the shipped ones.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "services/nickname/NicknameLibrary.h"

namespace {

using Vantor::NicknameLibrary;

std::set<std::string> Draws(const NicknameLibrary& library, int count = 40) {
    Engine::RandomGenerator random(11);
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) names.insert(library.Random(random));
    return names;
}

std::string Shipped(const std::string& language) {
    std::ifstream file(std::string(VANTOR_ASSETS_DIR) + "/" + language + "/NickNameLibrary.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(NicknameLibrary, NamesFollowTheWordsAndTheMarker) {
    struct Case {
        const char* text;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"Red,Fox", {"RedFox"}},                  // no separator between words
        {"Red,$$ Great", {"Red Great"}},          // the marker wraps the name so far
        {"$$Ace,Fox", {"AceFox"}},                // a first word's marker wraps nothing
        {"Red,,Fox\nBlue", {"RedFox", "BlueFox"}},  // an empty column is skipped
        {"Red,Fox\r\n", {"RedFox\r"}},            // only line feeds split lines
        {"\nRed\nBlue", {"Red", "Blue"}},         // an empty first line still makes one column
        {"Red,Fox\n\n,Cat\n", {"RedFox", "RedCat"}},
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Draws(NicknameLibrary(c.text)), c.names) << ::testing::PrintToString(c.text);
}

TEST(NicknameLibrary, ALineWithMoreCellsThanTheFirstLosesItsExtraWordsWithAnError) {
    Engine::LogCapture log;
    const NicknameLibrary library("Red,Fox\nBlue,Cat,Extra,More\nGreen,,");
    ASSERT_EQ(library.WordList.size(), 2u);
    EXPECT_EQ(library.WordList[0], (std::vector<std::string>{"Red", "Blue", "Green"}));
    EXPECT_EQ(library.WordList[1], (std::vector<std::string>{"Fox", "Cat"}));
    EXPECT_TRUE(log.Contains("line 2 has 4 cells", Engine::LogLevel::Error));
    // Empty extra cells drop nothing and are not reported.
    EXPECT_FALSE(log.Contains("line 3", Engine::LogLevel::Error));
}

TEST(NicknameLibrary, TheShippedListsGiveNamesInBothLanguagesUnderASeed) {
    for (const char* language : {"en-US", "zh-CN"}) {
        const NicknameLibrary library(Shipped(language));
        ASSERT_EQ(library.WordList.size(), 2u) << language;
        Engine::RandomGenerator a(3), b(3);
        std::set<std::string> names;
        for (int i = 0; i < 20; ++i) {
            const std::string name = library.Random(a);
            EXPECT_EQ(library.Random(b), name) << "one seed, one row of names";
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(name.find_first_of(",\r\n"), std::string::npos) << name;
            names.insert(name);
        }
        EXPECT_GT(names.size(), 15u) << language;
        const std::string sample = *names.begin();
        const bool ascii = std::all_of(sample.begin(), sample.end(), [](unsigned char c) { return c < 0x80; });
        EXPECT_EQ(ascii, std::string(language) == "en-US") << sample;
    }
}

}  // namespace
