// Downloaded replacements of built-in resources: the name rule, the cache per scene, queued
// asynchronous loads, scenes and streaming assets, and the patch index that vouches for files.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/KeyAssets.h"
#include "foundation/security/MD5Util.h"
#include "services/resources/UResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Vantor::Update;
namespace fs = std::filesystem;

namespace {

// Each test works on a download folder of its own below the temp directory. The helpers write
// files and index there, and the tests then read them back through UResources and ResManager.
class ResManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        // Process id plus test name keep apart both parallel test processes and the tests within
        // one process.
        dataDir = fs::temp_directory_path() / ("vantor-res-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run would add files and an index the test did not write;
        // remove_all accepts a path that does not exist.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir / "Update");
        Engine::Application::SetPersistentDataPath(dataDir.string());
        Engine::Resources::SetRoots({std::string(VANTOR_TEST_DATA) + "/Resources", VANTOR_ASSETS_DIR});  // key assets ship there
        // The only scene the engine knows, which is why a request for "Nowhere" is answered false.
        Engine::SceneManager::SetBuildScenes({"Track01"});
    }
    // Roots, data path and console switch are process-wide, so they are put back for whichever
    // test runs next in the same process.
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Application::ResetForTests();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        fs::remove_all(dataDir);
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Drops a file in the download folder; listed in the patch index unless told otherwise.
    void Download(const std::string& name, const std::string& bytes, bool listed = true) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the index is written; binary mode keeps the bytes equal to those digested below.
        std::ofstream(dataDir / "Update" / name, std::ios::binary) << bytes;
        // An unlisted file leaves an entry of the same name from an earlier call in place, so a
        // test that reuses a name clears digests first.
        if (listed) digests[name] = Vantor::Security::MD5Util::GetMD5(std::string_view(bytes));
        std::string patches;
        // The whole index is rebuilt from digests on each call, so earlier downloads stay listed.
        // Names go into the JSON unescaped and must hold no quote or backslash. Size is 1 whatever
        // the file's length, and the tests still expect such files to load.
        for (const auto& [n, d] : digests)
            patches += (patches.empty() ? "" : ",") + ("\"" + n + "\":{\"Version\":1,\"Size\":1,\"MD5\":\"" + d + "\"}");
        using namespace Vantor::Security;
        // The default key and IV come from the key assets, so the resource roots set in SetUp must
        // be in place by now.
        DESFileUtil::WriteAllText((dataDir / "Update" / ".patchIndex").string(),
                                  "{\"Version\":1,\"PatchVersion\":1,\"Patches\":{" + patches + "}}",
                                  DESKey::DefaultKey(), DESKey::DefaultIV());
    }
    // The child's name marks where a loaded board came from. The scene entry lets the same bytes
    // serve as a download for Track01.
    static std::string BoardBundle(const char* child) {
        return std::string(R"({"VantorBundle": 1, "assets": {"MainBoard": {"template": {"name": "X", "children": [{"name": ")") +
               child + R"("}]}}}, "scenes": ["Assets/Scenes/Track01.unity"]})";
    }
    // Null, an object of another kind and a board without children all give "", so a failed load
    // shows up as a wrong name instead of a crash.
    static std::string ChildOf(Engine::Object* o) {
        auto* g = dynamic_cast<Engine::GameObject*>(o);
        return g && g->transform()->childCount() ? g->transform()->GetChild(0)->gameObject()->name() : "";
    }
    fs::path dataDir;
    // File name to MD5 of what the index lists; outlives single Download calls so that the index
    // can grow.
    std::map<std::string, std::string> digests;
};

// A download for this path replaces each "/" by "_!_", giving UI_!_Board_!_MainBoard_!_MainBoard;
// the asset inside the bundle carries just the last part, MainBoard.
const char* kBoard = "UI/Board/MainBoard/MainBoard";

TEST_F(ResManagerTest, EmptyFolderPassesThroughToBuiltInResources) {
    // SetUp made this folder; without it the first load has to create it, which the log line and
    // the directory check below confirm.
    fs::remove_all(dataDir / "Update");
    Engine::LogCapture log;
    EXPECT_EQ(ChildOf(UResources::Load(kBoard)), "BuiltIn");
    EXPECT_TRUE(log.Contains("[UPDATER_LOG] create directory:"));
    EXPECT_TRUE(fs::is_directory(dataDir / "Update"));
    EXPECT_TRUE(ResManager::Ins()->DownloadedFiles().empty());
    EXPECT_EQ(UResources::Load<Engine::TextAsset>("Hello")->text(), "built-in hello\n");
    EXPECT_EQ(ResManager::Ins()->cachedObjectCount(), 0u);  // built-in resources are not cached here
    EXPECT_EQ(UResources::Load("Missing/Thing"), nullptr);
    EXPECT_EQ(UResources::Load<Engine::TextAsset>(kBoard), nullptr);  // another kind: none
}

TEST_F(ResManagerTest, VouchedBundleShadowsBuiltInAndIsCachedUntilTheNextSceneLoad) {
    Download("UI_!_Board_!_MainBoard_!_MainBoard", BoardBundle("FromBundle"));
    ResManager* rm = ResManager::Ins();
    EXPECT_EQ(ChildOf(UResources::Load(kBoard)), "FromBundle");
    EXPECT_EQ(ChildOf(UResources::Load<Engine::GameObject>(kBoard)), "FromBundle");
    EXPECT_EQ(rm->fileReads(), 1);  // the second load came from the cache

    // Loading a scene empties the cache, so the next load has to open the file again and the read
    // count goes from 1 to 2.
    Engine::SceneManager::LoadScene("Track01");
    EXPECT_EQ(rm->cachedObjectCount(), 0u);
    EXPECT_EQ(ChildOf(UResources::Load(kBoard)), "FromBundle");
    EXPECT_EQ(rm->fileReads(), 2);

    // The bundle lacks the asset of another type: nothing, not the built-in resource.
    Engine::SceneManager::LoadScene("Track01");
    // An accepted file decides alone for its path. Only a file refused as a whole, as in the next
    // test, gives way to the built-in resource.
    EXPECT_EQ(UResources::Load(kBoard, Engine::TextAsset::StaticType()), nullptr);
}

TEST_F(ResManagerTest, UnvouchedOrBrokenDownloadsFallBackToBuiltIn) {
    struct Case {
        const char* what;
        std::string bytes;
        bool listed;
    };
    // The first case is a good bundle that lacks an index entry; the other two match their digest,
    // so only their content can get them refused.
    const Case cases[] = {
        {"not in the index", BoardBundle("Sneaky"), false},
        {"not a bundle", "this is not JSON", true},
        {"a JSON file of another kind", R"({"name": "board"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        digests.clear();
        Download("UI_!_Board_!_MainBoard_!_MainBoard", c.bytes, c.listed);
        Engine::LogCapture log;
        // The folder has changed since the manager may last have read it, so it is told to read
        // again. The log capture opens before this and spans the load too, so the error counts
        // whichever step reports it.
        ResManager::Ins()->ReadDownloadDir();
        EXPECT_EQ(ChildOf(UResources::Load(kBoard)), "BuiltIn");
        EXPECT_TRUE(log.Contains("ignored", Engine::LogLevel::Error));
    }
    // A file changed after the index was written fails its digest.
    digests.clear();
    Download("UI_!_Board_!_MainBoard_!_MainBoard", BoardBundle("Good"));
    // Written past Download, so the index keeps the digest of "Good". The new bytes are a
    // well-formed bundle, which leaves the digest as the one reason to refuse them.
    std::ofstream(dataDir / "Update" / "UI_!_Board_!_MainBoard_!_MainBoard") << BoardBundle("Tampered");
    ResManager::Ins()->ReadDownloadDir();
    EXPECT_EQ(ChildOf(UResources::Load(kBoard)), "BuiltIn");
}

TEST_F(ResManagerTest, AsyncLoadsOfOnePathShareOneLoadAndAnswerInCallOrder) {
    Download("UI_!_Board_!_MainBoard_!_MainBoard", BoardBundle("FromBundle"));
    ResManager* rm = ResManager::Ins();
    std::vector<std::pair<int, Engine::Object*>> answers;
    UResources::LoadAsync(kBoard, [&](Engine::Object* o) { answers.push_back({1, o}); });
    UResources::LoadAsync(kBoard, [&](Engine::Object* o) { answers.push_back({2, o}); });
    // Nothing is answered inside LoadAsync for a path that is not cached; the callbacks need
    // frames to run.
    EXPECT_TRUE(answers.empty());
    Engine::Runtime::RunFrames(3);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, 1);
    EXPECT_EQ(answers[1].first, 2);
    // The same pointer in both answers, together with a single file read, shows that the second
    // request joined the first.
    EXPECT_EQ(answers[0].second, answers[1].second);
    EXPECT_EQ(ChildOf(answers[0].second), "FromBundle");
    EXPECT_EQ(rm->fileReads(), 1);
    // Cached now: answered at once.
    Engine::Object* again = nullptr;
    // No frame runs before the check below, so the callback must fire within this call.
    UResources::LoadAsync(kBoard, [&](Engine::Object* o) { again = o; });
    EXPECT_EQ(again, answers[0].second);

    // Built-in path: a third request after the answers starts a new load.
    int calls = 0;
    UResources::LoadAsync("Hello", [&](Engine::Object* o) { calls += o != nullptr; });
    Engine::Runtime::RunFrames(2);
    // Built-in resources are not cached here, so this request waits for frames again: calls stays
    // 1 right after it and reaches 2 only after the next two frames.
    UResources::LoadAsync("Hello", [&](Engine::Object* o) { calls += o != nullptr; });
    EXPECT_EQ(calls, 1);
    Engine::Runtime::RunFrames(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(ResManagerTest, ScenesAndStreamingAssets) {
    // No downloaded file: answered at once with whether the engine has the scene.
    std::vector<bool> answers;
    UResources::ReqSceneAsync("Track01", [&](bool ok) { answers.push_back(ok); });
    UResources::ReqSceneAsync("Nowhere", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    Download("Track01", BoardBundle("x"));
    // The requests above may already have made the manager read the folder, so the new file needs
    // a fresh read to be noticed.
    ResManager::Ins()->ReadDownloadDir();
    EXPECT_TRUE(UResources::ReqScene("Track01"));
    EXPECT_TRUE(ResManager::Ins()->IsSceneCached("Track01"));

    // A replacement of "Data/config.json" is named "config", never "config.json".
    Download("config.json", "with extension");
    ResManager::Ins()->ReadDownloadDir();
    // The file is listed and its digest matches, yet the address still points at the shipped
    // asset: the lookup drops the extension and finds no "config".
    EXPECT_EQ(ResManager::Ins()->GetUpdatedStreamingAssetPath("Data/config.json"),
              "file://" + ResManager::StreamingAssetsPath() + "/Data/config.json");
    Download("config", "bare name");
    ResManager::Ins()->ReadDownloadDir();
    // Both config.json and config are in the folder now, and the bare name is the one taken.
    EXPECT_EQ(ResManager::Ins()->GetUpdatedStreamingAssetPath("Data/config.json"),
              "file://" + (dataDir / "Update" / "config").string());
    auto www = UResources::LoadStreamingAsset("Data/config.json");
    EXPECT_EQ(www->error(), "");
    EXPECT_EQ(www->text(), "bare name");
    ASSERT_NE(UResources::ReqFile("config"), nullptr);
    EXPECT_EQ(UResources::ReqFile("nothing"), nullptr);
}

}  // namespace
