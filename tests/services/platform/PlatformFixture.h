/*
 * Gives each test a reset engine and client, a running service and an empty folder, and takes them
 * down again in an order that leaves nothing behind for the next test. The client's state is
 * static, so it is reset both before and after a test. Replies arrive only while frames run, which
 * is why the helpers start a call and then run frames until its callback or flag shows the end. A
 * test steers the client through three members: the service's scripted replies, the configuration
 * and the clock.
 */
#pragma once
// The platform client on a fresh engine, data folder and preference store, in front of the local
// platform service on a loopback port of its own, with the device clock ("now") in the test's hands.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../Frames.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/json/Json.h"
#include "services/platform/LumoCenter.h"
#include "services/platform/LumoFiles.h"
#include "tools/platformservice/PlatformService.h"

namespace PlatformTests {

using Vantor::Data::Json::JArray;
using Vantor::Data::Json::JObject;
using Vantor::Data::Json::JRef;
using Vantor::Data::Json::JToken;
using Vantor::LumoCenter::LumoCenter;

// The client holds this object through a shared pointer, so a test can change appId after Start
// and the client sees the new value.
struct TestConfig : Vantor::LumoCenter::LumoConfig {
    std::string appId = "app-1";
    std::string AppID() const override { return appId; }
    // The space is there to be encoded: addresses must show it as dev%201.
    std::string UDID() const override { return "dev 1"; }
    std::string PkgType() const override { return "desktop"; }
    std::string PkgVersion() const override { return "7"; }
    JRef<JObject> DeviceInfo() const override { return JObject::Parse(R"({"model":"test"})"); }
};

// What one call's callback saw.
struct Reply {
    int calls = 0;
    std::optional<std::string> netErr, err;
    JRef<JToken> ret;
};

class PlatformFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kStart = 1767225600;  // 2026-01-01 00:00 UTC, in Unix seconds

    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        Engine::Application::ResetForTests();
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders. An old folder of the same name is removed first.
        dir = std::filesystem::temp_directory_path() /
              ("platform-tests-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Engine::Application::SetPersistentDataPath(dir.string());
        Engine::PlayerPrefs::SetFolderForTests(dir.string());
        LumoCenter::Reset();
        ASSERT_TRUE(service.Start());
        // Read only after Start has succeeded, when the service is listening.
        LumoCenter::BASE_URL = service.BaseUrl();
        // The source reads the member at each call, so changing now moves the client's clock at
        // once. FromUnix takes milliseconds, hence the factor 1000.
        Engine::Time::SetNowSource([this] { return Engine::LocalDateTime::FromUnix(now * 1000, 0); });
    }

    void TearDown() override {
        Engine::Runtime::Reset();
        LumoCenter::Reset();
        LumoCenter::BASE_URL.clear();
        // The source captured this fixture, so it must be gone before the fixture is destroyed.
        Engine::Time::SetNowSource(nullptr);
        service.Stop();
        Engine::PlayerPrefs::ResetForTests();
        std::error_code ec;
        // The error code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::filesystem::remove_all(dir, ec);
    }

    static bool RunUntil(const std::function<bool()>& done) { return ServiceTests::FramesUntil(done); }
    static void RunFrames(int n) { ServiceTests::Frames(n); }

    Reply Call(const std::string& name, JRef<JObject> p = JObject::New()) {
        Reply r;
        LumoCenter::RequestAPI(name, p, [&r](const std::optional<std::string>& netErr,
                                             const std::optional<std::string>& err, const JRef<JToken>& ret) {
            ++r.calls;
            r.netErr = netErr;
            r.err = err;
            r.ret = ret;
        });
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void. After a timeout
        // the caller gets calls == 0.
        EXPECT_TRUE(RunUntil([&] { return r.calls > 0; }));
        RunFrames(2);  // a second answer would come now
        return r;
    }

    // The client started with the test's configuration; no upload starts by itself.
    void Start() {
        // This holds back only the uploads the client starts from its frames; SendLogs called
        // directly still sends, which Upload relies on.
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
        LumoCenter::Init(config);
    }
    // One upload, to its reply.
    void Upload() {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(LumoCenter::SendLogs());
        ASSERT_TRUE(RunUntil([] { return !LumoCenter::isSendingLog; }));
    }

    static std::string EventFolder() { return LumoCenter::PathOf(LumoCenter::PATH_LUMO_EVENT); }
    static std::string EventFile(std::int64_t id) { return EventFolder() + "/" + std::to_string(id); }
    static JRef<JArray> FileEvents(const std::string& path) { return Vantor::LumoCenter::LumoFiles::ReadArray(path); }
    // The "type" of every event of the journal's files, oldest file first, then the pending ones.
    static std::vector<std::string> JournalTypes() {
        std::vector<std::string> types;
        auto add = [&](const JRef<JArray>& events) {
            for (const auto& e : *events) types.push_back((*e)["type"]->OptString(""));
        };
        for (std::int64_t id : LumoCenter::GetLogFileIdList()) add(FileEvents(EventFile(id)));
        // The pending file is often absent, and add uses the array without a null check, so a
        // missing file has to read as an empty array.
        add(FileEvents(LumoCenter::PathOf(LumoCenter::PATH_LUMO_EVENT_PENDING)));
        return types;
    }
    // `n` events {"type": "e", "n": i} as a JSON array text.
    static std::string Events(int n, int from = 0) {
        JRef<JArray> a = JArray::New();
        for (int i = from; i < from + n; ++i) {
            JRef<JObject> e = JObject::New();
            e->Set("type", std::string("e"));
            e->Set("n", i);
            a->Add(JRef<JToken>(e));
        }
        return a->ToString();
    }

    VantorTools::PlatformService service{VantorTools::PlatformServiceOptions{.idleTimeout = std::chrono::seconds(60)}};
    std::shared_ptr<TestConfig> config = std::make_shared<TestConfig>();
    std::filesystem::path dir;
    std::int64_t now = kStart;
};

}  // namespace PlatformTests
