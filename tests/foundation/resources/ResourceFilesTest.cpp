/*
 * Checks that resource bytes are found by relative path across an ordered list of root folders,
 * and that a localized load tries language folders before the bare name. Each test writes files
 * into two temporary roots, installed with the generated one first, and reads them back through
 * the loaders. The root list and the language hook outlive a test, so teardown resets both.
 */
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "foundation/resources/ResourceFiles.h"
#include "foundation/FoundationSeams.h"

using namespace Vantor::Foundation;
namespace fs = std::filesystem;

namespace {

class ResourceFilesTest : public ::testing::Test {
protected:
    void SetUp() override { SetResourceRoots({generated.path(), shipped.path()}); }
    void TearDown() override {
        // An empty list restores the built-in roots, so later tests don't search this test's
        // folders.
        SetResourceRoots({});
        FoundationSeams::Reset();
    }
    static void Put(const VantorTest::TempDir& root, const std::string& path, const std::string& text) {
        // Paths such as Data/GameData.bytes name a subfolder that a fresh root lacks, so it is
        // created before the write.
        fs::create_directories((root / path).parent_path());
        VantorTest::WriteFile(root / path, text);
    }

    VantorTest::TempDir generated;
    VantorTest::TempDir shipped;
};

TEST_F(ResourceFilesTest, FindsByPathWithOrWithoutExtensionGeneratedFirst) {
    Put(shipped, "AESKey.json", "shipped key");
    Put(shipped, "Data/GameData.bytes", "shipped db");
    Put(generated, "Data/GameData.bytes", "built db");
    EXPECT_EQ(LoadResourceBytes("AESKey"), "shipped key");
    EXPECT_EQ(LoadResourceBytes("AESKey.json"), "shipped key");
    EXPECT_EQ(LoadResourceBytes("Data/GameData"), "built db");
    EXPECT_EQ(LoadResourceBytes("Data/Missing"), std::nullopt);
    EXPECT_EQ(LoadResourceBytes("Data"), std::nullopt);  // a folder is no resource
    for (const char* outside : {"../x", "Data/../../x", "/etc/passwd", ""}) {
        EXPECT_EQ(LoadResourceBytes(outside), std::nullopt) << outside;
    }
}

TEST_F(ResourceFilesTest, LocalizedLoadTriesTheLanguageThenEnglishThenTheBareName) {
    Put(shipped, "GameData.bytes", "bare");
    EXPECT_EQ(LoadLocalizedResourceBytes("GameData"), "bare");
    Put(shipped, "en-US/GameData.bytes", "english");
    EXPECT_EQ(LoadLocalizedResourceBytes("GameData"), "english");
    // The hook's folder name carries its own trailing slash. No fr-FR file exists yet, so the
    // English one still answers.
    FoundationSeams::CurrentLanguageFolder.Install([] { return std::string("fr-FR/"); });
    EXPECT_EQ(LoadLocalizedResourceBytes("GameData"), "english");
    Put(shipped, "fr-FR/GameData.bytes", "french");
    EXPECT_EQ(LoadLocalizedResourceBytes("GameData"), "french");
}

TEST_F(ResourceFilesTest, BuiltInRootsComeBackWhenCleared) {
    SetResourceRoots({});
    auto roots = ResourceRoots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], fs::path(VANTOR_GENERATED_ASSETS_DIR));
    EXPECT_EQ(roots[1], fs::path(VANTOR_ASSETS_DIR));
}

}  // namespace
