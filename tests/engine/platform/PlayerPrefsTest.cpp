#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

using namespace Engine;
using EngineTest::ReadFile;
using EngineTest::TempFolder;
using EngineTest::WriteFile;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        PlayerPrefs::SetFolderForTests(folder.path());
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        Debug::SetConsoleEnabled(true);
    }
    // What a fresh start of the program would see.
    void Reload() { PlayerPrefs::SetFolderForTests(folder.path()); }
    std::string StorePath() const { return folder / "prefs.txt"; }
    std::vector<std::string> Files(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder.path()))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
        return out;
    }

    TempFolder folder;
};

const std::string kAwkward = std::string("tab\there\nline\\back\r\x01\x7f end ") + "\xe4\xb8\xad\xe6\x96\x87" +
                             std::string(1, '\0') + "after-nul";

}  // namespace

TEST_F(PlayerPrefsTest, EveryTypeReadsBackAfterSaveAndReload) {
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetFloat("tenth", 0.1f);
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetString("awkward", kAwkward);
    PlayerPrefs::SetString(kAwkward, "key too");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::DeleteKey("gone");
    EXPECT_EQ(PlayerPrefs::FilePath(), StorePath());
    ASSERT_TRUE(PlayerPrefs::Save());

    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetString("awkward"), kAwkward);
    EXPECT_EQ(PlayerPrefs::GetString(kAwkward), "key too");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

    // A key read as another type, or missing, gives the caller's default.
    EXPECT_EQ(PlayerPrefs::GetInt("tenth", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("max", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
    PlayerPrefs::SetInt("tenth", 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth", -1), -1) << "setting another type replaces the value";

    // Changes are only kept by Save.
    PlayerPrefs::DeleteAll();
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("max"));
}

TEST_F(PlayerPrefsTest, InterruptedSaveLeavesThePreviousStoreWhole) {
    PlayerPrefs::SetString("name", "first");
    PlayerPrefs::SetInt("coins", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadFile(StorePath());

    PlayerPrefs::SetString("name", "second");
    PlayerPrefs::SetInt("coins", 20);
    {
        LogCapture log;
        FailNextAtomicWriteAfterForTests(25);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("cannot save", LogLevel::Error));
    }
    EXPECT_EQ(ReadFile(StorePath()), before);
    ASSERT_EQ(Files("prefs.txt.tmp-").size(), 1u) << "the torn temporary file is left as a crash would";

    // The changes survive in memory and the next save goes through.
    EXPECT_EQ(PlayerPrefs::GetString("name"), "second");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "second");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 20);

    // A "crash" that never gets to save: the next start reads the last saved store, ignores the
    // torn temporary file and clears it away once it is clearly abandoned.
    PlayerPrefs::SetInt("coins", 30);
    FailNextAtomicWriteAfterForTests(5);
    EXPECT_FALSE(PlayerPrefs::Save());
    for (const std::string& tmp : Files("prefs.txt.tmp-"))
        fs::last_write_time(tmp, fs::file_time_type::clock::now() - std::chrono::hours(1));
    WriteFile(folder / "prefs.txt.tmp-fresh", "garbage from a save in progress");
    LogCapture log;
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 20);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(Files("prefs.txt.tmp-"), std::vector<std::string>{folder / "prefs.txt.tmp-fresh"});
}

TEST_F(PlayerPrefsTest, CorruptStoreStartsEmptyLogsAndKeepsTheFileAside) {
    PlayerPrefs::SetString("name", "rider");
    PlayerPrefs::SetInt("coins", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string good = ReadFile(StorePath());

    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", "\x89PNG\r\n\x1a\n binary junk"},
        {"empty", ""},
        {"truncated mid entry", good.substr(0, good.size() - 12)},
        {"truncated before the end line", good.substr(0, good.find("end\t"))},
        {"count disagrees", good.substr(0, good.find("end\t")) + "end\t3\n"},
        {"bad escape", "VantorPrefs 1\ns\tk\tbad\\q\nend\t1\n"},
        {"bad number", "VantorPrefs 1\ni\tk\t12x\nend\t1\n"},
        {"unknown type", "VantorPrefs 1\nb\tk\t1\nend\t1\n"},
        {"other version", "VantorPrefs 2\nend\t0\n"},
        {"trailing data", good + "i\tk\t1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& old : Files("prefs.txt.corrupt-")) fs::remove(old);
        WriteFile(StorePath(), c.bytes);
        LogCapture log;
        Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("name"));
        EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
        EXPECT_TRUE(log.Contains("prefs.txt", LogLevel::Error));
        const auto aside = Files("prefs.txt.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), c.bytes);
        EXPECT_FALSE(fs::exists(StorePath()));
    }

    // Unreadable: something that is not a file where the store should be.
    fs::create_directory(StorePath());
    {
        LogCapture log;
        Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("name"));
        EXPECT_TRUE(log.Contains("unusable", LogLevel::Error));
    }
    EXPECT_FALSE(fs::exists(StorePath()));

    // Life goes on with a fresh store.
    PlayerPrefs::SetInt("coins", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
}

TEST_F(PlayerPrefsTest, MissingStoreIsEmptyWithoutError) {
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    EXPECT_TRUE(PlayerPrefs::Save()) << "nothing to write";
    EXPECT_FALSE(fs::exists(StorePath()));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}
