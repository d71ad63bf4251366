/*
 * Checks the process-wide settings of Application: where its data and cache folders lie, the
 * device id kept in the data folder, and the values that callers can override. Application is
 * static state, so the fixture resets it around each test and the tests reset it midway to stand
 * for a new run. Folder lookups depend on environment variables, which ScopedEnv changes for one
 * scope, always pointing into the fixture's temporary folder.
 */
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace Engine;
using EngineTest::ReadFile;
using EngineTest::TempFolder;
using EngineTest::WriteFile;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Passing nullopt unsets the variable for the scope. The name is kept as a bare pointer, so it
    // must outlive the object; string literals do.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied before the change, since setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was not set at all, which the destructor restores with unsetenv
    // rather than with an empty value.
    std::optional<std::string> old_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        // Only console output is turned off; LogCapture still sees the messages, as the device id
        // test relies on.
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Application::ResetForTests();
        Debug::SetConsoleEnabled(true);
    }
    TempFolder root;
};

}  // namespace

TEST_F(ApplicationTest, DataFolderPrecedenceAndCreation) {
    // Every variable the lookup reads is pinned first, so the machine's own environment cannot
    // decide the result. Guards for the same name may nest: they are destroyed in reverse order,
    // so each puts back what it found.
    ScopedEnv home("HOME", root / "home");
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv xdgCache("XDG_CACHE_HOME", std::nullopt);
    ScopedEnv data("VANTOR_DATA_DIR", std::nullopt);

    EXPECT_EQ(Application::persistentDataPath(), root / "home/.local/share/vantor");
    EXPECT_TRUE(fs::is_directory(root / "home/.local/share/vantor"));
    EXPECT_EQ(Application::temporaryCachePath(), root / "home/.cache/vantor");
    {
        ScopedEnv relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(Application::persistentDataPath(), root / "home/.local/share/vantor") << "relative XDG paths are ignored";
    }
    ScopedEnv xdgSet("XDG_DATA_HOME", root / "xdg");
    EXPECT_EQ(Application::persistentDataPath(), root / "xdg/vantor");

    ScopedEnv dataSet("VANTOR_DATA_DIR", root / "env-data");
    EXPECT_EQ(Application::persistentDataPath(), root / "env-data");
    // With an explicit data folder the cache moves inside it as Cache, instead of following HOME
    // or XDG_CACHE_HOME.
    EXPECT_EQ(Application::temporaryCachePath(), root / "env-data/Cache");

    // A path set in code beats the environment variable, and missing parents are created too:
    // neither flag nor flag/nested exists before.
    Application::SetPersistentDataPath(root / "flag/nested");
    EXPECT_EQ(Application::persistentDataPath(), root / "flag/nested");
    EXPECT_TRUE(fs::is_directory(root / "flag/nested"));
    EXPECT_EQ(Application::temporaryCachePath(), root / "flag/nested/Cache");
    EXPECT_TRUE(fs::is_directory(root / "flag/nested/Cache"));

    Application::ResetForTests();
    // The reset forgets the path set in code, so the environment variable, still in scope, decides
    // again.
    EXPECT_EQ(Application::persistentDataPath(), root / "env-data");
}

TEST_F(ApplicationTest, DeviceIdIsStablePerDataFolder) {
    Application::SetPersistentDataPath(root / "a");
    const std::string id = Application::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id);

    // A new run with the same folder keeps it; another folder has its own.
    Application::ResetForTests();
    // The reset also dropped the folder, so it has to be set again before the id is asked for.
    Application::SetPersistentDataPath(root / "a");
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
    Application::SetPersistentDataPath(root / "b");
    const std::string other = Application::deviceUniqueIdentifier();
    EXPECT_NE(other, id);

    // A damaged id file is replaced, with a warning.
    WriteFile(root / "b/device-id", "not an id");
    Application::ResetForTests();
    Application::SetPersistentDataPath(root / "b");
    // The capture must exist before the id is read, or the warning is missed.
    LogCapture log;
    const std::string replaced = Application::deviceUniqueIdentifier();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_TRUE(log.Contains("device id", LogLevel::Warning));
    EXPECT_EQ(ReadFile(root / "b/device-id"), replaced + "\n");
}

TEST_F(ApplicationTest, SettingsQuitAndReset) {
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_FALSE(Application::isEditor());
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::version().empty());
    EXPECT_GT(Application::systemMemorySize(), 0);

    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetTargetFrameRate(60);
    Application::SetPlatform(RuntimePlatform::Android);
    Application::Quit(3);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_TRUE(Application::isMobilePlatform());
    // Quit only records the request and the exit code; the process goes on, so both can be read
    // back.
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::exitCode(), 3);

    Application::ResetForTests();
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
}
