#pragma once
// The local game server on a loopback port of its own and the real request queue, poller and server
// actions on a scene object of their own, for tests that run a client against it. Frames follow the
// test's clock; a short sleep between frames lets the replies arrive.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "services/Wiring.h"
#include "services/net/GameServerHooks.h"
#include "services/net/Interface.h"
#include "services/net/WebManager.h"
#include "services/net/WebRequestManager.h"
#include "tools/gameserver/GameServer.h"

namespace LinkTest {

class LocalGameServer {
public:
    VantorTools::GameServer server{VantorTools::GameServerOptions{.idleTimeout = std::chrono::seconds(60)}};
    GameClient::Interface* api = nullptr;

    // Starts the server and puts the link on a new object, its hooks wired to the client; the address
    // is set at the next frame.
    void Start() {
        ASSERT_TRUE(server.Start());
        GameClient::WebManager::ResetQueue();
        Rewire();
        GameClient::GameServerHooks::ManagerURL = [this] { return server.BaseUrl(); };
        Attach();
    }
    // The link on a new object (after the engine was reset).
    void Attach() {
        Engine::GameObject* host = Engine::GameObject::Create("Net");
        host->AddComponent<GameClient::WebManager>();
        host->AddComponent<GameClient::WebRequestManager>();
        api = host->AddComponent<GameClient::Interface>();
    }
    void Stop() {
        GameClient::WebManager::ResetQueue();
        GameClient::Interface::FullApiUrl.clear();
        Rewire();
        server.Stop();
    }

    // Frames until `done`; the wall-clock guard only keeps a broken build from hanging.
    static void RunUntil(const std::function<bool()>& done) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < guard) {
            Engine::Runtime::RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done()) << "gave up waiting";
    }
    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Runtime::RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    static void Rewire() {
        GameClient::GameServerHooks::Reset();
        GameClient::ServicesWiring::Install();
    }
};

}  // namespace LinkTest
