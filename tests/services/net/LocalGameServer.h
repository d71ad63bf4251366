#pragma once
// The local game server on a loopback port of its own and the real request queue, poller and server
// actions on a scene object of their own, for tests that run a client against it. Frames follow the
// test's clock; a short sleep between frames lets the replies arrive.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "client/ClientSeams.h"
#include "client/Client.h"
#include "client/ModConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Seam.h"
#include "services/Wiring.h"
#include "services/net/Interface.h"
#include "services/net/WebManager.h"
#include "services/net/WebRequestManager.h"
#include "tools/gameserver/GameServer.h"

namespace LinkTest {

class LocalGameServer {
public:
    VantorTools::GameServer server{VantorTools::GameServerOptions{.idleTimeout = std::chrono::seconds(60)}};
    GameClient::Interface* api = nullptr;

    // Starts the server and puts the link on a new object, its seams wired to the client; the
    // client's configuration names the server, whose address the link takes at the next frame.
    void Start() {
        ASSERT_TRUE(server.Start());
        GameClient::WebManager::ResetQueue();
        Rewire();
        using GameClient::Client;
        ASSERT_TRUE(Client::Ins && Client::Ins->HasModule(GameClient::ModuleSlot::Config))
            << "the link reads the server's address from the configuration";
        Attach();
    }
    // The link on a new object (after the engine was reset), to this server: the new client's
    // configuration gets its address.
    void Attach() {
        using GameClient::Client;
        if (Client::Ins && Client::Ins->HasModule(GameClient::ModuleSlot::Config))
            Client::Config()->ManagerURL = server.BaseUrl();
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
    // The services' own wiring for the net; what the test put in the client's other slots (its
    // configuration text, a native bridge that never answers, no platform login ...) stays, so that a
    // restart reads the same configuration and login id.
    static void Rewire() {
        using GameClient::ClientSeams;
        auto keep = [](auto& seam) -> std::function<void()> {
            return [&seam, fn = seam.function(), on = seam.installed()] {
                if (on) seam.Install(fn);
            };
        };
        const std::vector<std::function<void()>> restore = {keep(ClientSeams::LoadText), keep(ClientSeams::LoadTexture),
                              keep(ClientSeams::RequestScene), keep(ClientSeams::NativeInit)};
        Engine::SeamBase::ResetGroup("ServicesSeams");
        GameClient::ServicesWiring::Install();
        for (const auto& put : restore) put();
    }
};

}  // namespace LinkTest
