/*
 * Runs the client's login and network modules in a test that controls both the host and the server
 * they talk to. SetUp clears the static state the modules share, installs the wiring and records
 * what they announce. A test then edits the configuration or the host, calls StartServer if it
 * wants replies, and Build after that, since Build reads the server's address. RunUntil and
 * RunFrames drive the engine, and the results show in the recorded tips, dialogs and counters.
 * TearDown clears the shared state again.
 */
#pragma once
// A client on a fresh engine with the bridge, login and network modules and the game-server link,
// in front of the desktop host and (when started) the local game server on a loopback port.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "client/Client.h"
#include "client/ClientEvents.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "client/ModEventManager.h"
#include "client/ModSystem.h"
#include "engine/android/DesktopHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/json/Json.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/FoundationSeams.h"
#include "services/Wiring.h"
#include "services/ServicesEvents.h"
#include "services/ServicesSeams.h"
#include "services/login/ModLogin.h"
#include "services/login/ModNetwork.h"
#include "services/native/ModNative.h"
#include "services/net/GameServerSettings.h"
#include "services/net/Interface.h"
#include "services/net/WebManager.h"
#include "services/net/WebRequestManager.h"
#include "tests/fixtures/TestDataDir.h"
#include "tools/gameserver/GameServer.h"

namespace BridgeTests {

// The extra text goes in as it is, just before the closing brace, so it has to bring its own
// leading comma: ,"A":1 ends the object with "SingleMode":true,"A":1}.
inline std::string Config(bool single, const std::string& extra = "") {
    return std::string(R"({"Version":"t","VersionCode":7,"Log":true,"PackEncrypt":false,"SingleMode":)") +
           (single ? "true" : "false") + extra + "}";
}

class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        Engine::Application::ResetForTests();
        // Each run (a table case too) starts from nothing.
        server = std::make_unique<VantorTools::GameServer>(
            VantorTools::GameServerOptions{.idleTimeout = std::chrono::seconds(60)});
        // Single player unless the test says otherwise. The text is read when the client asks for
        // its configuration, so it can be changed until then.
        configJson = Config(true);
        // Set by hand because a table test runs SetUp again on the same object, where the member
        // initialisers do not run a second time.
        serverUrl.clear();
        frameSleep = std::chrono::milliseconds(0);
        tips.clear();
        dialogs.clear();
        confirm = nullptr;
        loginBoards = mainBoards = 0;
        client = nullptr;
        native = nullptr;
        login = nullptr;
        dir = VantorTest::MakeTestDataDir("bridge-tests");
        // The resets come before the wiring, the LoadText reader and the subscriptions below,
        // which they would otherwise wipe out.
        Vantor::Foundation::FoundationSeams::Reset();
        GameClient::ClientSeams::Reset();
        GameClient::GameServerSettings::Reset();
        GameClient::ServicesSeams::Reset();
        GameClient::ClientEvents::Reset();
        GameClient::ServicesEvents::Reset();
        GameClient::ServicesWiring::Install();
        GameClient::WebManager::ResetQueue();
        GameClient::ModNative::ForgetHost();
        // The host is not made anew here: a test that wants a fresh one replaces the member before
        // it calls SetUp.
        Engine::AndroidJavaRuntime::Set(host);

        GameClient::ClientSeams::LoadText.Install([this](const std::string& path) -> std::optional<std::string> {
            if (path == "ClientConfig") return Vantor::Security::DESUtil::DefaultEncrypt(configJson);
            return std::nullopt;
        });
        using GameClient::ServicesEvents;
        GameClient::ClientEvents::Notice.Subscribe("test", [this](const std::string& t) { tips.push_back(t); });
        ServicesEvents::LoginNeeded.Subscribe("test", [this] { ++loginBoards; });
        ServicesEvents::EnteredGame.Subscribe("test", [this] { ++mainBoards; });
        ServicesEvents::EnterFailed.Subscribe("test", [this](const std::string& title, const std::string& content,
                                                             const std::string&, std::function<void()> onConfirm) {
            dialogs.push_back(title + "|" + content);
            // Kept for the test to call as the player's confirmation; a later failure replaces it.
            confirm = std::move(onConfirm);
        });
    }

    void TearDown() override {
        // The engine goes first, while the host, the seams and the server its objects may use are
        // still there.
        Engine::Runtime::Reset();
        GameClient::WebManager::ResetQueue();
        GameClient::Interface::FullApiUrl.clear();
        GameClient::ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(nullptr);
        GameClient::ClientSeams::Reset();
        GameClient::ServicesSeams::Reset();
        GameClient::ClientEvents::Reset();
        GameClient::ServicesEvents::Reset();
        Vantor::Foundation::FoundationSeams::Reset();
        // The preferences outlive Runtime::Reset, which lets a test restart the client with a
        // remembered account, so they are cleared separately.
        Engine::PlayerPrefs::ResetForTests();
        server->Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The local game server, as the configured game-server address; real time, as the server runs in it.
    void StartServer() {
        ASSERT_TRUE(server->Start());
        serverUrl = server->BaseUrl();
        Engine::Time::SetClock(std::make_unique<Engine::WallClock>());
        frameSleep = std::chrono::milliseconds(1);
    }

    // The client object with the modules this road needs and the game-server link; `Client` last.
    GameClient::Client* Build(const std::string& dbName = "GameData") {
        Engine::GameObject* go = Engine::GameObject::Create("Client");
        // Held inactive until the address, the database name and the modules are in place, so that
        // activation starts them with their settings.
        go->SetActive(false);
        native = go->AddComponent<GameClient::ModNative>();
        // The scene object carries the game-server address.
        if (!serverUrl.empty()) go->AddComponent<GameClient::ModConfig>()->ManagerURL = serverUrl;
        else go->AddComponent<GameClient::ModConfig>();
        go->AddComponent<GameClient::ModSystem>();
        go->AddComponent<GameClient::ModEventManager>();
        login = go->AddComponent<GameClient::ModLogin>();
        go->AddComponent<GameClient::ModNetwork>();
        go->AddComponent<GameClient::WebManager>();
        go->AddComponent<GameClient::WebRequestManager>();
        go->AddComponent<GameClient::Interface>();
        client = go->AddComponent<GameClient::Client>();
        client->DbFileName = dbName;
        go->SetActive(true);
        return client;
    }

    // Frames until `done` (at most `limit`); the wall-clock guard only keeps a broken build from hanging.
    bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before each frame, so one that already holds runs none. With a
        // sleep of 1 ms, 3000 frames take at least 3 s.
        for (int i = 0; i < limit && !done() && std::chrono::steady_clock::now() < guard; ++i) {
            Engine::Runtime::RunFrame();
            if (frameSleep.count()) std::this_thread::sleep_for(frameSleep);
        }
        // Asked once more, so a condition met by the last frame still counts; it must bear being
        // called repeatedly.
        return done();
    }
    // No sleep here, so replies from the server hardly get time to arrive; waiting for one is
    // RunUntil's work.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Engine::Runtime::RunFrame();
    }
    bool Has(const std::vector<std::string>& list, const std::string& item) const {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    // Every action the server received, "M/A", in order.
    std::vector<std::string> Actions() const {
        // Batches are flattened: one with two actions takes two places, so an index here need not
        // be the index of a batch.
        std::vector<std::string> out;
        for (const auto& b : server->Batches())
            for (const auto& a : b.actions) out.push_back(a.M + "/" + a.A);
        return out;
    }

    std::shared_ptr<Engine::DesktopHost> host = std::make_shared<Engine::DesktopHost>();
    std::unique_ptr<VantorTools::GameServer> server;
    std::filesystem::path dir;
    std::string configJson;
    std::string serverUrl;
    std::chrono::milliseconds frameSleep{0};
    std::vector<std::string> tips;
    std::vector<std::string> dialogs;
    std::function<void()> confirm;
    int loginBoards = 0;
    int mainBoards = 0;
    // Plain pointers to components the engine owns, set by Build and not to be used after
    // Runtime::Reset.
    GameClient::Client* client = nullptr;
    GameClient::ModNative* native = nullptr;
    GameClient::ModLogin* login = nullptr;
};

}  // namespace BridgeTests
