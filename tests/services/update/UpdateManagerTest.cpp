// The patch updater against a local update server started by each test on a loopback port: the
// check, the patch set fetched in order, withdrawn files, the index after each file, a resumed run,
// the verification, and what the updater refuses from the server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/json/Json.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/KeyAssets.h"
#include "foundation/security/MD5Util.h"
#include "services/resources/ResManager.h"
#include "services/update/UpdateManager.h"
#include "tools/http/HttpServer.h"

namespace {

using namespace Vantor::Update;
using Vantor::Data::Json::JObject;
namespace fs = std::filesystem;

std::string Md5(const std::string& bytes) { return Vantor::Security::MD5Util::GetMD5(std::string_view(bytes)); }

// The update server: answers the check with what the test says for the posted "Data", and serves
// patch files by "name-version".
class UpdateServer {
public:
    // Runs on the server's thread with the mutex held, so it must not call Gets or Checks, which
    // lock the same mutex. It has to be set before the first check is posted.
    std::function<std::string(const JObjectRef& data)> answer;
    std::map<std::string, std::string> files;
    // Called without the mutex and before the file is looked up, so a test can inspect the disk at
    // the moment a patch is requested.
    std::function<void(const std::string& path)> onGet;

    UpdateServer() { EXPECT_TRUE(http.Start()); }
    std::string Url(const std::string& path) const { return http.BaseUrl() + path; }
    // The updater fills in name and version: patch b at version 2 becomes /PatchDownload/b-2,
    // which matches the key "b-2" in files.
    std::string PatchBase() const { return Url("/PatchDownload/{0}-{1}"); }
    // Returns a copy made under the lock, because the server's thread may append while the test
    // reads.
    std::vector<std::string> Gets() {
        std::lock_guard lock(mutex);
        return gets;
    }
    std::vector<std::string> Checks() {
        std::lock_guard lock(mutex);
        return checks;
    }
    void Stop() { http.Stop(); }

private:
    VantorTools::HttpResponse Handle(const VantorTools::HttpRequest& r) {
        std::function<void(const std::string&)> seen;
        {
            std::lock_guard lock(mutex);
            if (r.method == "POST" && r.path == "/check") {
                // The posted text is kept as it came, so tests can compare the exact JSON,
                // including the order of its fields.
                checks.push_back(r.Field("Data"));
                return VantorTools::HttpResponse::Text(200, answer(JObject::OptParse(r.Field("Data"))));
            }
            gets.push_back(r.path);
            // The hook is copied under the lock and called after the block has released it; a hook
            // that reads Gets would otherwise lock up.
            seen = onGet;
        }
        if (seen) seen(r.path);
        std::lock_guard lock(mutex);
        const std::string prefix = "/PatchDownload/";
        // Searching backwards from position 0 is a test for the prefix. Any other path, or a name
        // not in files, ends in the 404 below.
        auto f = r.path.rfind(prefix, 0) == 0 ? files.find(r.path.substr(prefix.size())) : files.end();
        if (f == files.end()) return VantorTools::HttpResponse::Text(404, "no such file");
        return VantorTools::HttpResponse::Text(200, f->second, "application/octet-stream");
    }

    std::mutex mutex;
    std::vector<std::string> gets, checks;
    // Declared last, so it is built after and destroyed before the mutex, the lists and the
    // functions its handler uses.
    VantorTools::HttpServer http{[this](const VantorTools::HttpRequest& r) { return Handle(r); }};
};

// Every listener call as text; progress once per file and index.
class Journal : public IUpdateListener {
public:
    std::vector<std::string> calls;
    // Only the latest call counts. An offer of a patch or a main update ends a run because the
    // updater then waits for the test to go on, while "finish", "verify start" and "verify
    // success" are steps on the way to "pass".
    bool Ended() const {
        return !calls.empty() && (calls.back() == "pass" || calls.back().rfind("fail", 0) == 0 ||
                                  calls.back().rfind("error", 0) == 0 || calls.back() == "verify fail" ||
                                  calls.back().rfind("patch update", 0) == 0 || calls.back().rfind("main", 0) == 0);
    }
    void OnPassUpdate() override { calls.push_back("pass"); }
    void OnFindMainUpdate(const std::string& info) override { calls.push_back("main " + info); }
    void OnFindPatchUpdate(const std::string& info, float size) override {
        std::ostringstream s;
        s << "patch update " << info << " " << size;
        calls.push_back(s.str());
    }
    // How often progress is reported within a file depends on timing, so the fraction is dropped
    // and a line equal to the one before it is not repeated.
    void OnPatchDownloadProgress(const std::string& name, float, int index, int total) override {
        const std::string line = "progress " + name + " " + std::to_string(index) + "/" + std::to_string(total);
        if (calls.empty() || calls.back() != line) calls.push_back(line);
    }
    void OnPatchDownloadFail(const std::string& error) override { calls.push_back("fail " + error); }
    void OnPatchDownloadFinish() override { calls.push_back("finish"); }
    void OnVerifyStart() override { calls.push_back("verify start"); }
    void OnVerifyFail() override { calls.push_back("verify fail"); }
    void OnVerifySuccess() override { calls.push_back("verify success"); }
    void OnError(const std::string& error) override { calls.push_back("error " + error); }
};

// One row for WriteIndex; an empty md5 stands for a withdrawn patch.
struct Installed {
    std::string name;
    int version;
    std::string md5;
};

class UpdateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        dir = fs::temp_directory_path() / ("vantor-update-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Engine::Application::SetPersistentDataPath(dir.string());
        Engine::PlayerPrefs::SetFolderForTests(dir.string());
        // The download folder is derived from the persistent data path, so it can be created only
        // after that path is set.
        fs::create_directories(Download());
        // The test server speaks plain HTTP on loopback, which the updater refuses without this
        // switch. It is static, so TearDown turns it off again.
        UpdateManager::AllowLoopbackHttp = true;
        journal = std::make_shared<Journal>();
    }
    void TearDown() override {
        UpdateManager::AllowLoopbackHttp = false;
        Engine::Runtime::Reset();
        Engine::PlayerPrefs::ResetForTests();
        Engine::Application::ResetForTests();
        std::error_code ec;
        // The error_code overload keeps a file that cannot be removed from throwing out of
        // TearDown.
        fs::remove_all(dir, ec);
    }

    // The other helpers append a file name directly, so they rely on the path ending in a
    // separator.
    static std::string Download() { return ResManager::FullDownloadDir(); }
    static void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(Download() + name, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, which Recorded turns into "no index".
    static std::string Read(const std::string& name) {
        std::ifstream f(Download() + name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    static bool Exists(const std::string& name) { return fs::exists(Download() + name); }
    // Writes the index only; the files it lists must be put in place separately. Each patch gets
    // size 1, which shows up later in the sums of offered sizes.
    static void WriteIndex(int version, int patchVersion, const std::vector<Installed>& patches) {
        PatchIndex index;
        index.Version = version;
        index.PatchVersion = patchVersion;
        PatchList list;
        for (const auto& p : patches) list.Set(p.name, Patch{p.version, 1.0f, p.md5});
        index.SetNewPatches(list);
        index.WriteToFile();
    }
    static std::string IndexBytes() { return Read(".patchIndex"); }
    // The default argument is evaluated at each call, so without an argument the index is read
    // from disk as it is at that moment.
    static JObjectRef Index(const std::string& bytes = IndexBytes()) {
        using namespace Vantor::Security;
        return JObject::Parse(DESUtil::Decrypt(std::string_view(bytes), DESKey::DefaultKey(), DESKey::DefaultIV()));
    }
    // "name@version" of the installed index's patches ("-" for a withdrawn one).
    static std::vector<std::string> Recorded(const std::string& bytes = IndexBytes()) {
        std::vector<std::string> out;
        const JObjectRef index = bytes.empty() ? JObjectRef() : Index(bytes);
        if (!index) return {"no index"};
        for (const auto& p : *(*index)["Patches"]->OptObject())
            out.push_back(std::string(p->Name()) + "@" + std::to_string((*p)["Version"]->OptInt(0)) +
                          ((*p)["MD5"]->OptString("").empty() ? "-" : ""));
        return out;
    }

    // The patches text is pasted in as raw JSON and must be a complete object, usually joined from
    // Entry pieces.
    std::string PatchAnswer(int patchVersion, const std::string& patches, const std::string& info = "notes") const {
        return R"({"Type":2,"Version":6,"PatchVersion":)" + std::to_string(patchVersion) + R"(,"Info":")" + info +
               R"(","URL":")" + server.PatchBase() + R"(","Patches":)" + patches + "}";
    }
    // A stream writes 1.5 as "1.5", where to_string would give "1.500000".
    static std::string Entry(int version, float size, const std::string& md5) {
        std::ostringstream s;
        s << R"({"Version":)" << version << R"(,"Size":)" << size << R"(,"MD5":")" << md5 << "\"}";
        return s.str();
    }

    UpdateManager& Updater() { return *UpdateManager::Ins(); }
    // Hands over address, extra fields and listener; tests that later call CheckUpdate without
    // arguments rely on these being kept.
    void Check() { Updater().CheckUpdate(6, server.Url("/check"), {{"Channel", "7"}}, journal); }
    // At least one frame runs before the journal is looked at, since it may still end with the
    // previous step's last call. The short sleep gives the server's thread time, and after 20
    // seconds the run is given up. The assertion leaves only this helper, not the test that called
    // it.
    void RunUntilEnded() {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            Engine::Runtime::RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (!journal->Ended() && std::chrono::steady_clock::now() < guard);
        ASSERT_TRUE(journal->Ended()) << ::testing::PrintToString(journal->calls);
    }
    // Empties the journal as it returns it, so the next run is judged by new calls alone.
    std::vector<std::string> Calls() { return std::exchange(journal->calls, {}); }

    fs::path dir;
    UpdateServer server;
    std::shared_ptr<Journal> journal;
};

TEST_F(UpdateManagerTest, APatchSetIsFetchedInOrderWithdrawnFilesGoAndTheNextCheckPasses) {
    const std::string b = "new b", d = "the d file";
    Put("a", "aaa");
    Put("b", "old b");
    Put("c", "withdrawn c");
    // The installed state is level 2: a is already what the server will offer, b is older, c is
    // about to be withdrawn and d is absent.
    WriteIndex(6, 2, {{"a", 1, Md5("aaa")}, {"b", 1, Md5("old b")}, {"c", 1, Md5("withdrawn c")}});
    server.files = {{"b-2", b}, {"d-1", d}};
    server.answer = [&](const JObjectRef& data) {
        // The first check posts level 2 and gets the offer. The check after the install posts 3
        // and is told there is nothing new, which ends the run with a pass.
        if ((*data)["PatchVersion"]->OptInt(0) >= 3) return std::string(R"({"Type":0,"PatchVersion":3})");
        return PatchAnswer(3, "{\"a\":" + Entry(1, 1.5f, Md5("aaa")) + ",\"b\":" + Entry(2, 2, Md5(b)) +
                                  ",\"c\":" + Entry(2, 4, "") + ",\"d\":" + Entry(1, 3, Md5(d)) + "}");
    };
    std::string indexBeforeD;  // read on the server's thread, decoded here
    server.onGet = [&](const std::string& path) {
        // By the time d is requested, b has been stored and c withdrawn, so the index read here
        // should hold both and not yet d.
        if (path == "/PatchDownload/d-1") indexBeforeD = IndexBytes();
    };
    // No index has been read before the first check; afterwards the code is the installed level,
    // 2.
    EXPECT_EQ(Updater().PatchVersionCode(), -1);

    Check();
    RunUntilEnded();
    // 1.5 for a, 2 for b and 3 for d make 6.5: a counts although it is already installed, and the
    // 4 of c does not.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"patch update notes 6.5"})) << "the withdrawn size is left out";
    EXPECT_EQ(server.Checks(), (std::vector<std::string>{R"({"Version":6,"PatchVersion":2,"Channel":"7"})"}));
    EXPECT_EQ(Updater().PatchVersionCode(), 2);

    Updater().GotoPatchUpdate();
    RunUntilEnded();
    // Three steps for four entries, because a needs no work. Withdrawing c is a step of its own
    // but causes no request, so the server sees just b and d.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"progress b 1/3", "progress c 2/3", "progress d 3/3", "finish",
                                                 "verify start", "verify success", "pass"}));
    EXPECT_EQ(server.Gets(), (std::vector<std::string>{"/PatchDownload/b-2", "/PatchDownload/d-1"}));
    EXPECT_EQ(Recorded(indexBeforeD), (std::vector<std::string>{"a@1", "b@2", "c@2-"})) << "the index after each file";
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"a@1", "b@2", "c@2-", "d@1"}));
    EXPECT_EQ((*Index())["PatchVersion"]->OptInt(0), 3);
    EXPECT_EQ(Read("a"), "aaa");
    EXPECT_EQ(Read("b"), b);
    EXPECT_EQ(Read("d"), d);
    EXPECT_FALSE(Exists("c"));
    // The test called Check once; this second post comes from the updater itself after the
    // install, with the new level.
    EXPECT_EQ(server.Checks().back(), R"({"Version":6,"PatchVersion":3,"Channel":"7"})");
    // The resources take the new files.
    EXPECT_EQ(ResManager::Ins()->DownloadedFiles().count("d"), 1u);
}

TEST_F(UpdateManagerTest, AFileThatFailsItsDigestIsNotKeptAndTheNextRunFetchesOnlyWhatIsMissing) {
    const std::string x = "x bytes", y = "y bytes";
    WriteIndex(6, 0, {});
    // The bytes served for y do not match the digest in the answer, while those for x do.
    server.files = {{"x-1", x}, {"y-1", "damaged on the way"}};
    server.answer = [&](const JObjectRef&) {
        return PatchAnswer(1, "{\"x\":" + Entry(1, 1, Md5(x)) + ",\"y\":" + Entry(1, 1, Md5(y)) + "}");
    };
    Engine::LogCapture log;
    Check();
    RunUntilEnded();
    Updater().GotoPatchUpdate();
    RunUntilEnded();
    const auto calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls.back().find("fail the file's MD5"), std::string::npos) << calls.back();
    EXPECT_TRUE(log.Contains("下载补丁包出错y", Engine::LogLevel::Error));
    EXPECT_FALSE(Exists("y"));
    // The finished file stays recorded even though the run failed, and that is what lets the next
    // run skip it.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"x@1"}));

    server.files["y-1"] = y;
    Updater().CheckUpdate();
    RunUntilEnded();
    Updater().GotoPatchUpdate();
    RunUntilEnded();
    // The answer ignores the posted level, so the check after the successful install brings the
    // same offer again instead of a pass.
    EXPECT_EQ(journal->calls.back(), "patch update notes 2") << "the server still offers the level";
    // x is fetched once over both runs; y is fetched twice, the failed attempt and the good one.
    EXPECT_EQ(server.Gets(), (std::vector<std::string>{"/PatchDownload/x-1", "/PatchDownload/y-1", "/PatchDownload/y-1"}));
    EXPECT_EQ(Read("y"), y);
}

TEST_F(UpdateManagerTest, VerificationPassesInOrderOrRepairsWhatIsWrong) {
    Put("a", "aaa");
    Put("b", "bbb");
    Put("gone", "still here");
    // Once "gone" is removed and "lost" is written below, the folder agrees with this index: three
    // files with the right digests and the withdrawn one absent.
    WriteIndex(6, 4, {{"a", 1, Md5("aaa")}, {"b", 1, Md5("bbb")}, {"gone", 1, ""}, {"lost", 1, Md5("lost")}});
    fs::remove(Download() + "gone");
    Put("lost", "lost");
    server.files = {{"b-1", "bbb"}, {"lost-1", "lost"}};
    // Nothing new at level 4, but the address is still sent, since a repair has to fetch files
    // from somewhere.
    server.answer = [&](const JObjectRef&) { return R"({"Type":0,"PatchVersion":4,"URL":")" + server.PatchBase() + "\"}"; };
    Check();
    RunUntilEnded();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"verify start", "verify success", "pass"}));

    // Each kind of disagreement once: changed bytes, a withdrawn file that is back, and a listed
    // file that is missing. File a stays intact and must not appear in the repair.
    Put("b", "damaged");
    Put("gone", "back again");
    fs::remove(Download() + "lost");
    Updater().CheckUpdate();
    RunUntilEnded();
    // The size is 1 each for b and lost, with the withdrawn file left out. The server sent no
    // Info, so the text is the updater's own. Both last calls must fall in one frame, because the
    // offer alone would already have ended the run.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"verify start", "patch update 默认补丁包更新公告 2", "verify fail"}));
    Updater().GotoPatchUpdate();
    RunUntilEnded();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"progress b 1/3", "progress gone 2/3", "progress lost 3/3", "finish",
                                                 "verify start", "verify success", "pass"}));
    EXPECT_EQ(Read("b"), "bbb");
    EXPECT_FALSE(Exists("gone"));
}

TEST_F(UpdateManagerTest, AnIndexOfAnotherBuildIsDiscardedWithEveryDownload) {
    Put("a", "aaa");
    // The index is of version 5 while Check reports 6, so its level 9 means nothing for this
    // build.
    WriteIndex(5, 9, {{"a", 1, Md5("aaa")}});
    server.answer = [](const JObjectRef&) { return std::string(R"({"Type":0})"); };
    Check();
    // Checked before any frame has run: the discard happens inside CheckUpdate, and it takes the
    // index file along with the downloads.
    EXPECT_TRUE(fs::is_empty(Download()));
    RunUntilEnded();
    // The posted level is 0, not the 9 of the discarded index, so the server can offer all patches
    // anew.
    EXPECT_EQ(server.Checks(), (std::vector<std::string>{R"({"Version":6,"PatchVersion":0,"Channel":"7"})"}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"verify start", "verify success", "pass"}));
}

TEST_F(UpdateManagerTest, AnAnswerThatIsNoJsonObjectOrNoAnswerIsAnError) {
    // Text that is no JSON, JSON that is an array instead of an object, and an empty body.
    for (const char* text : {"<html>busy</html>", "[1,2]", ""}) {
        server.answer = [text](const JObjectRef&) { return std::string(text); };
        Check();
        RunUntilEnded();
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 1u) << text;
        EXPECT_EQ(calls[0].rfind("error the update answer is", 0), 0u) << calls[0];
    }
    server.Stop();
    Check();
    RunUntilEnded();
    // With the server stopped the wording depends on how the connection fails, so only the number
    // of calls is checked.
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(UpdateManagerTest, PatchesWithNamesThatAreNoPlainFileNamesNoObjectOrNoDigestAreRefused) {
    // The names cover path separators, parent folders, a drive-like colon, a space and the empty
    // name. ".patchIndex" is refused too, because a patch of that name would overwrite the index
    // itself.
    for (const char* name : {"../evil", "a/b", "a\\\\b", "/abs", ".patchIndex", "..", "x y", "a:b", ""})
        EXPECT_FALSE(IsSafePatchName(name)) << name;
    for (const char* name : {"UI_!_Board_!_MainBoard", "Garage", "track-2.bytes"}) EXPECT_TRUE(IsSafePatchName(name)) << name;

    // Lies where "../evil" leads from the download folder. That entry has an empty MD5, which
    // means withdrawal, so following the name would delete this file.
    std::ofstream(dir / "evil") << "outside the download folder";
    WriteIndex(6, 0, {});
    server.files = {{"ok-1", "ok"}};
    server.answer = [&](const JObjectRef&) {
        // The entry for ".patchIndex" is otherwise complete, with a proper digest, so its name
        // alone must get it refused. "ok" shows that bad entries do not spoil the rest of the set.
        return PatchAnswer(1, R"({"../evil":{"Version":1,"MD5":""},"bare":1,"odd":{"MD5":"not a digest"},".patchIndex":)" + Entry(1, 1, Md5("x")) +
                                  R"(,"ok":)" + Entry(1, 1, Md5("ok")) + "}");
    };
    Engine::LogCapture log;
    Check();
    RunUntilEnded();
    Updater().GotoPatchUpdate();
    RunUntilEnded();
    EXPECT_EQ(server.Gets(), (std::vector<std::string>{"/PatchDownload/ok-1"}));
    EXPECT_TRUE(fs::exists(dir / "evil"));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"ok@1"}));
    EXPECT_TRUE(log.Contains("refused the patch name \"../evil\"", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("refused the patch \"bare\": it is no JSON object", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("refused the patch \"odd\": its MD5 is no 32 hex digits", Engine::LogLevel::Error));
}

TEST_F(UpdateManagerTest, OnlyHttpsToTheServersOwnOrAnAllowedHostIsAskedOrOpened) {
    UpdateManager& u = Updater();
    u.CheckUpdateUrl = "https://update.example.com/check";
    // Written in capitals here and in small letters in the table below, so the comparison of hosts
    // has to ignore case; the port 8443 does not matter either.
    u.AllowedHosts = {"CDN.example.com"};
    // SetUp switched this on; with it off, the loopback address in the table must be refused like
    // any other plain HTTP one.
    UpdateManager::AllowLoopbackHttp = false;
    // The refused addresses include the server's own host over http and ftp, with a user name in
    // front, and without a scheme: a matching host is not enough.
    const std::pair<const char*, bool> cases[] = {
        {"https://update.example.com/PatchDownload/a-1", true}, {"https://cdn.example.com:8443/a", true},
        {"https://evil.example/a", false},                      {"http://update.example.com/a", false},
        {"https://user@update.example.com/a", false},           {"ftp://update.example.com/a", false},
        {"http://127.0.0.1:8080/a", false},                     {"update.example.com/a", false}};
    for (auto [url, allowed] : cases) EXPECT_EQ(u.IsAllowedAddress(url), allowed) << url;
    UpdateManager::AllowLoopbackHttp = true;
    EXPECT_TRUE(u.IsAllowedAddress("http://127.0.0.1:8080/a"));

    std::vector<std::string> opened;
    // Stands in for the system's browser and notes what would have been opened.
    Engine::Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    for (const std::string& url : {server.Url("/MainDownload/110.apk"), std::string("https://evil.example/110.apk")}) {
        server.answer = [url](const JObjectRef&) { return R"({"Type":1,"Info":"a new game","URL":")" + url + "\"}"; };
        Check();
        RunUntilEnded();
        // The new game is announced for both addresses; the address is judged only when the player
        // goes on to open it.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"main a new game"}));
        u.GoToMainUpdate();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{server.Url("/MainDownload/110.apk")}));
    // Calls emptied the journal before the last GoToMainUpdate, so this one entry was made by that
    // call.
    EXPECT_EQ(journal->calls.size(), 1u);  // the refusal
}

}  // namespace
