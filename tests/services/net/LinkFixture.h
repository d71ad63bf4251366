#pragma once
// The real request queue, its poller and the server actions on one scene object, talking to the
// local game server on a loopback port of its own.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "foundation/FoundationSeams.h"
#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "client/ModSystem.h"
#include "services/ServicesSeams.h"
#include "services/net/GameServerSettings.h"
#include "services/net/Interface.h"
#include "services/net/WebManager.h"
#include "services/net/WebRequestManager.h"
#include "tools/gameserver/GameServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace LinkTest {

// What one item's callback saw.
struct Probe {
    int calls = 0;
    bool success = false;
    GameClient::WebCallBackType type = GameClient::WebCallBackType::Success;
    std::string content;
};

inline GameClient::WebItemPtr Item(std::string module, std::string action, std::string parameters,
                                   Probe& probe) {
    using namespace Vantor::Data::Json;
    return std::make_shared<GameClient::WebItem>(
        std::move(module), std::move(action), JArray::Parse(parameters), [&probe](GameClient::WebItem& item) {
            ++probe.calls;
            probe.success = item.Success;
            probe.type = item.CallBackType;
            probe.content = item.content;
        });
}

class LinkFixture : public ::testing::Test {
protected:
    VantorTools::GameServer server{VantorTools::GameServerOptions{.idleTimeout = std::chrono::seconds(60)}};
    GameClient::WebManager* web = nullptr;
    GameClient::WebRequestManager* poller = nullptr;
    GameClient::Interface* api = nullptr;

    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        // Real time, so the 5 s limit is real too; tests of the limit switch to a fast fixed clock.
        Engine::Time::SetClock(std::make_unique<Engine::WallClock>());
        GameClient::WebManager::ResetQueue();
        GameClient::ServicesSeams::Reset();
        GameClient::ClientSeams::Reset();
        GameClient::GameServerSettings::Reset();
        Vantor::Foundation::FoundationSeams::Reset();
        ASSERT_TRUE(server.Start());
        // Without a client the batches carry the device id as the user id.
        GameClient::ClientSeams::DeviceId.Install([] { return std::string("1001"); });

        Engine::GameObject* host = Engine::GameObject::Create("Net");
        web = host->AddComponent<GameClient::WebManager>();
        poller = host->AddComponent<GameClient::WebRequestManager>();
        api = host->AddComponent<GameClient::Interface>();
        Engine::Runtime::RunFrame();
        // Without a client's configuration the link has no address of its own.
        GameClient::Interface::FullApiUrl = server.BaseUrl() + api->ApiPath;
    }

    void TearDown() override {
        Engine::Runtime::Reset();
        GameClient::WebManager::ResetQueue();
        GameClient::Interface::FullApiUrl.clear();
        GameClient::ClientSeams::Reset();
        server.Stop();
    }

    // Runs frames until `done`; the wall-clock guard only keeps a broken build from hanging.
    void RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds frameSleep = std::chrono::milliseconds(1)) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < guard) {
            Engine::Runtime::RunFrame();
            std::this_thread::sleep_for(frameSleep);
        }
        ASSERT_TRUE(done()) << "gave up waiting";
    }

    // A client with only its configuration and system module, whose native bridge never answers (so
    // no login starts): what the server actions report to.
    GameClient::Client* MakeClient() {
        GameClient::ClientSeams::NativeInit.Install([](std::function<void()>) { return true; });
        Engine::GameObject* go = Engine::GameObject::Create("Client");
        go->SetActive(false);
        go->AddComponent<GameClient::ModConfig>();
        go->AddComponent<GameClient::ModSystem>();
        auto* client = go->AddComponent<GameClient::Client>();
        go->SetActive(true);
        return client;
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Runtime::RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

}  // namespace LinkTest
