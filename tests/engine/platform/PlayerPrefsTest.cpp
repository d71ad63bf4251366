/*
 * Tests the key-value store of PlayerPrefs through real files in a temporary folder. Values are
 * set in memory, written by Save to prefs.txt with a .bak copy beside it, and read back after
 * Reload, which stands for a new start of the program. Most tests save a good store, damage the
 * files on disk, reload, and then check three things: the values that survive, the messages
 * logged, and the files left in the folder. A LogCapture has to be created before the Reload or
 * Save whose messages it checks.
 */
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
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
        // Pointing the store at a folder also drops what is in memory and makes it read the file
        // again; Reload is built on that.
        PlayerPrefs::SetFolderForTests(folder.path());
    }
    void TearDown() override {
        // Runs before the folder member is destroyed, so the store lets go of the folder while it
        // still exists.
        PlayerPrefs::ResetForTests();
        Debug::SetConsoleEnabled(true);
    }
    // What a fresh start of the program would see.
    void Reload() { PlayerPrefs::SetFolderForTests(folder.path()); }
    std::string StorePath() const { return folder / "prefs.txt"; }
    // The prefix decides what is matched: "prefs.txt." takes the copy, the temporary and the
    // set-aside files but not the store itself, while "prefs.txt" takes the store as well. The
    // list is complete before it is returned, so callers can delete the files while looping over
    // it.
    std::vector<std::string> Files(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder.path()))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
        return out;
    }

    TempFolder folder;
};

// Holds characters that a line and tab based format must escape, multi-byte UTF-8 and a NUL. The
// NUL is added as a std::string of one character because a literal converted to std::string would
// end there and lose the text after it.
const std::string kAwkward = std::string("tab\there\nline\\back\r\x01\x7f end ") + "\xe4\xb8\xad\xe6\x96\x87" +
                             std::string(1, '\0') + "after-nul";

}  // namespace

TEST_F(PlayerPrefsTest, EveryTypeReadsBackAfterSaveAndReload) {
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetFloat("tenth", 0.1f);
    // The smallest denormal is lost if the text form has too few digits or the parser flushes tiny
    // values to zero.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetString("awkward", kAwkward);
    // The same text as a key, since keys need the same escaping as values.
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
    // NaN is unequal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetString("awkward"), kAwkward);
    EXPECT_EQ(PlayerPrefs::GetString(kAwkward), "key too");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default differs from the stored value, so an empty string that was stored is told apart
    // from a missing key.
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
    // DeleteAll was not saved, so the reload brings the old values back. The second round below
    // saves the empty store, and then they stay gone.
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
    // The exact bytes are kept, because the failed save must leave the file identical and not
    // merely readable.
    const std::string before = ReadFile(StorePath());

    PlayerPrefs::SetString("name", "second");
    PlayerPrefs::SetInt("coins", 20);
    {
        LogCapture log;
        // The failure is used up by one write: the Save further down succeeds without anything
        // being switched back.
        FailNextAtomicWriteAfterForTests(25);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("cannot save", LogLevel::Error));
    }
    EXPECT_EQ(ReadFile(StorePath()), before);
    ASSERT_EQ(Files("prefs.txt.tmp-").size(), 1u) << "the torn temporary file is left as a crash would";

    // The changes survive in memory and the next save goes through.
    EXPECT_EQ(PlayerPrefs::GetString("name"), "second");
    // The failed save must not mark the changes as written, or this Save would have nothing to do
    // and the reload would show the first values.
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "second");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 20);

    // A "crash" that never gets to save: the next start reads the last saved store, ignores the
    // torn temporary file and clears it away once it is clearly abandoned.
    PlayerPrefs::SetInt("coins", 30);
    // Leaves another torn temporary file, and 30 stays in memory only, so the reload has to give
    // 20.
    FailNextAtomicWriteAfterForTests(5);
    EXPECT_FALSE(PlayerPrefs::Save());
    for (const std::string& tmp : Files("prefs.txt.tmp-"))
        fs::last_write_time(tmp, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Has the same name prefix as the torn files but a current time. Only the files set back by an
    // hour are removed, so the clean-up goes by age and spares a save that may still be running.
    WriteFile(folder / "prefs.txt.tmp-fresh", "garbage from a save in progress");
    // Created after the failed save, so that the error of that save is not counted.
    LogCapture log;
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 20);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(Files("prefs.txt.tmp-"), std::vector<std::string>{folder / "prefs.txt.tmp-fresh"});
}

TEST_F(PlayerPrefsTest, UnusableStoreWithoutACopyStartsEmptyLogsAndKeepsTheFileAside) {
    PlayerPrefs::SetString("name", "rider");
    PlayerPrefs::SetInt("coins", 10);
    ASSERT_TRUE(PlayerPrefs::Save());

    // Contents from which no entry can be taken, including a well-formed store whose header names
    // version 2.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", "\x89PNG\r\n\x1a\n binary junk"},
        {"empty", ""},
        {"other version", "VantorPrefs 2\nend\t0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the .bak copy as well; with it the store would be recovered instead of starting
        // empty. It also clears earlier set-aside files, so that exactly one is expected below.
        for (const std::string& old : Files("prefs.txt.")) fs::remove_all(old);
        WriteFile(StorePath(), c.bytes);
        LogCapture log;
        Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("name"));
        EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
        EXPECT_TRUE(log.Contains("prefs.txt is unusable", LogLevel::Error));
        const auto aside = Files("prefs.txt.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), c.bytes);
        // The bad file is moved, not copied: its bytes are found under the new name and the old
        // path is free.
        EXPECT_FALSE(fs::exists(StorePath()));
    }

    // Unreadable: something that is not a file where the store should be.
    fs::create_directory(StorePath());
    {
        // The path was free for the folder because the last case had its store moved aside.
        LogCapture log;
        Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("name"));
        EXPECT_TRUE(log.Contains("not a regular file", LogLevel::Error));
    }
    // The folder is moved out of the way too; left in place, it would block the Save below.
    EXPECT_FALSE(fs::exists(StorePath()));

    // Life goes on with a fresh store.
    PlayerPrefs::SetInt("coins", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
}

TEST_F(PlayerPrefsTest, ADamagedLineLosesOnlyItsOwnEntryUnlessTheCopyHoldsIt) {
    PlayerPrefs::SetString("name", "rider");
    PlayerPrefs::SetInt("coins", 10);
    PlayerPrefs::SetFloat("volume", 0.5f);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string good = ReadFile(StorePath());
    // The copy is compared byte for byte, since the cases below use the good text as the content
    // of the .bak file.
    ASSERT_EQ(ReadFile(StorePath() + ".bak"), good) << "the copy follows every save";
    // Edits a fresh copy of the good text each time, so the cases don't add up. The text to
    // replace must occur: otherwise find gives npos and replace throws, so a case cannot silently
    // test an undamaged file.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Start of the coins line. The cut case keeps 8 characters from here, the 7 of "i\tcoins" and
    // the tab after it, so the value, the entries that follow and the end line are all missing.
    const size_t coinsAt = good.find("i\tcoins");

    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;        // names the line that lost its value
        // What is expected when no copy can help. Damage within one line loses that entry; a cut
        // loses the rest of the file; a wrong count or extra data after the end line loses nothing
        // but is still logged. The flipped bit turns a tab, 0x09, into 0x08, which then counts as
        // part of the key.
        bool coinsLost, nameLost;  // without the copy
    } cases[] = {
        {"a bad number", replace("\t10\n", "\t1x\n"), "key \"coins\"", true, false},
        {"a flipped bit in a tab", replace("i\tcoins\t", "i\tcoins\x08"), "key \"coins\\x08", true, false},
        {"an unknown type", replace("i\tcoins", "b\tcoins"), "key \"coins\"", true, false},
        {"a bad escape", replace("\trider", "\tri\\qder"), "key \"name\"", false, true},
        {"cut mid entry", good.substr(0, coinsAt + 8), "no end line", true, true},
        {"count disagrees", good.substr(0, good.find("end\t")) + "end\t7\n", "count does not match", false, false},
        {"data after the end line", good + "i\tk\t1\n", "data after the end line", false, false},
    };
    // Each kind of damage is run twice, since the copy changes which values are expected but not
    // which error is logged.
    for (bool withCopy : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withCopy ? ", with the copy" : ", no copy"));
            for (const std::string& old : Files("prefs.txt.")) fs::remove(old);
            WriteFile(StorePath(), c.bytes);
            if (withCopy) WriteFile(StorePath() + ".bak", good);
            LogCapture log;
            Reload();
            // Read as (found or withCopy) ? 0.5 : -1. Only the cut file lacks the volume line, so
            // only that case without the copy expects -1.
            EXPECT_EQ(PlayerPrefs::GetFloat("volume", -1), c.bytes.find("f\tvolume") != std::string::npos || withCopy ? 0.5f : -1.0f);
            EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), c.coinsLost && !withCopy ? -1 : 10);
            EXPECT_EQ(PlayerPrefs::GetString("name", "-"), c.nameLost && !withCopy ? "-" : "rider");
            EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
            // The warning is expected only where the copy had to supply a lost entry; for a wrong
            // count or trailing data all values come from the store itself.
            if (withCopy && (c.coinsLost || c.nameLost)) EXPECT_TRUE(log.Contains("last good copy", LogLevel::Warning));
            ASSERT_EQ(Files("prefs.txt.corrupt-").size(), 1u) << "the damaged file is kept for inspection";
            EXPECT_EQ(ReadFile(Files("prefs.txt.corrupt-")[0]), c.bytes);
            // A start before the next save reads the same again: the damaged file stays till then.
            Reload();
            // Loading alone must not repair or drop anything, or a second start would lose what
            // the first could still read.
            EXPECT_EQ(PlayerPrefs::GetString("name", "-"), c.nameLost && !withCopy ? "-" : "rider");
            // The next save writes the store whole again.
            ASSERT_TRUE(PlayerPrefs::Save());
            // A new capture, so that the errors of the damaged loads above don't count against the
            // repaired store.
            LogCapture again;
            Reload();
            EXPECT_TRUE(PlayerPrefs::HasKey("coins") || c.coinsLost);
            EXPECT_EQ(again.Count(LogLevel::Error), 0u);
        }
}

TEST_F(PlayerPrefsTest, CrlfLineEndsAndAMissingLastLineEndReadAsWritten) {
    // The value has a CR LF of its own, which must come back unchanged while the line ends of the
    // file are altered.
    PlayerPrefs::SetString("name", "a\r\nb");
    PlayerPrefs::SetInt("coins", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string good = ReadFile(StorePath());
    std::string crlf;
    for (char ch : good) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // Three forms: every line end as CRLF, the last LF missing, and the last CRLF missing, which
    // is why the third one drops two characters.
    for (const std::string& bytes : {crlf, good.substr(0, good.size() - 1), crlf.substr(0, crlf.size() - 2)}) {
        WriteFile(StorePath(), bytes);
        LogCapture log;
        Reload();
        EXPECT_EQ(PlayerPrefs::GetString("name"), "a\r\nb");
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
        // None of these forms counts as damage, so nothing is set aside.
        EXPECT_TRUE(Files("prefs.txt.corrupt-").empty());
    }
}

TEST_F(PlayerPrefsTest, AnUnusableOrMissingStoreReadsTheLastGoodCopyAndSaysSo) {
    PlayerPrefs::SetString("name", "rider");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string good = ReadFile(StorePath());

    // The damage is a function and not bytes, because some cases put something other than a file
    // at the path. A read of /dev/zero never ends and opening a pipe for reading waits for a
    // writer, so the store has to look at the kind of file before reading. The header case swaps
    // the first 13 characters for others of the same length, turning the space, 0x20, into '!',
    // 0x21.
    struct Case {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"garbage", [&] { WriteFile(StorePath(), "\x01\x02 not a store"); }},
        {"a flipped bit in the header", [&] { WriteFile(StorePath(), "VantorPrefs!1" + good.substr(13)); }},
        {"gone", [&] { fs::remove(StorePath()); }},
        {"a folder", [&] { fs::create_directory(StorePath()); }},
        {"a link to a device", [&] { fs::create_symlink("/dev/zero", StorePath()); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(StorePath().c_str(), 0600), 0); }},
        {"too large", [&] { WriteFile(StorePath(), good + std::string(FileCap::kSave, 'x')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The prefix has no dot at the end, so the store goes too: creating a folder, link or pipe
        // fails if the path is taken. remove_all is needed because a set-aside folder can be among
        // them.
        for (const std::string& old : Files("prefs.txt")) fs::remove_all(old);
        WriteFile(StorePath() + ".bak", good);
        c.damage();
        LogCapture log;
        Reload();
        EXPECT_EQ(PlayerPrefs::GetString("name"), "rider");
        EXPECT_TRUE(log.Contains("read the last good copy", LogLevel::Warning));
        // No value was set since the reload, yet this Save must write: a store recovered from the
        // copy counts as changed.
        ASSERT_TRUE(PlayerPrefs::Save()) << "the store is written again from the copy";
        EXPECT_EQ(ReadFile(StorePath()), good);
    }

    // Both unusable: the store starts empty, saying why.
    WriteFile(StorePath(), "junk");
    WriteFile(StorePath() + ".bak", "junk too");
    LogCapture log;
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_TRUE(log.Contains("unusable too", LogLevel::Error));
}

TEST_F(PlayerPrefsTest, ACopyThatCannotBeWrittenDoesNotFailTheSave) {
    // A folder at the path of the copy makes writing it fail while the store itself can still be
    // written.
    fs::create_directory(StorePath() + ".bak");
    PlayerPrefs::SetInt("coins", 3);
    LogCapture log;
    // The store is what counts; failing to write the copy costs a warning, not the result of the
    // save.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("last good copy", LogLevel::Warning));
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

TEST_F(PlayerPrefsTest, MissingStoreIsEmptyWithoutError) {
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    // With no changes Save succeeds without creating a file, so a missing store stays missing.
    EXPECT_TRUE(PlayerPrefs::Save()) << "nothing to write";
    EXPECT_FALSE(fs::exists(StorePath()));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}
