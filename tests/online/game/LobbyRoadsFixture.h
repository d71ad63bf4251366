/*
 * Drives a Lobby and a peer client frame by frame against a RoomServer running in the same
 * process. SetUp starts the server, subscribes to the events and only then creates the lobby. A
 * test acts on the lobby, the peer or the server and calls Until, which runs frames until the
 * expected line appears in `facts`. Network answers arrive on real time while the clients advance
 * only in Frame, so a test must keep running frames and not merely sleep. TearDown closes the
 * clients before the server.
 */
#pragma once
// A `Lobby` on real sessions against the local lobby and room servers, a second room client as
// the peer, and every fact the lobby publishes as one line.
#include "client/ClientSeams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "online/engine/TcpPacketClient.h"
#include "online/game/Lobby.h"
#include "online/game/OnlineEvents.h"
#include "online/room/RoomClient.h"
#include "tools/roomserver/RoomServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace LobbyRoads {

using Game::Lobby;
using Game::OnlineEvents;

class LobbyRoadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        Engine::Time::SetMaximumDeltaTime(10.0f);
        // Engine time moves in steps of 1/60 s whatever the real time, so 30 frames make half a
        // second for the engine although Frames sleeps only about a millisecond for each.
        Engine::Time::SetClock(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
        RoomBasedClient::RoomClient::OfflineMode = false;
        server = std::make_unique<VantorTools::RoomServer>();
        std::string error;
        // A fatal failure here skips the test body, but TearDown still runs, with `lobby` and
        // `peer` not yet set.
        ASSERT_TRUE(server->Start(&error)) << error;
        // Reads the field at each call, so a test starts or ends a race just by assigning
        // raceRunning.
        GameClient::ClientSeams::RaceRunning.Install([this] { return raceRunning; });
        // Subscribed before the lobby exists, so that nothing it publishes from its first frame on
        // is missed.
        Subscribe();
        lobby = Engine::GameObject::Create("Lobby")->AddComponent<Lobby>();
        Engine::Runtime::RunFrame();
        lobby->Host = "127.0.0.1";
        lobby->Port = server->LobbyPort();
        peerObject = Engine::GameObject::Create("Peer");
        peerCallback = peerObject->AddComponent<RoomBasedClient::RoomClientCallback>();
        peer = std::make_unique<RoomBasedClient::RoomClient>("127.0.0.1", server->LobbyPort(), peerCallback);
    }
    void TearDown() override {
        // The peer holds a raw pointer to the callback component on peerObject, so it has to go
        // before the runtime is reset.
        peer.reset();
        Engine::Runtime::Reset();
        // Checked while the server is still up: the connection threads must have ended because the
        // clients closed, not because the server went away.
        EXPECT_EQ(ClientEngine::TcpPacketClient::LiveThreads(), 0);
        server.reset();
        Engine::SeamBase::ResetAll();
        Engine::Debug::SetConsoleEnabled(true);
    }

    void Subscribe() {
        using RoomServerModel::CreateRoomResult;
        using RoomServerModel::JoinRoomResult;
        auto where = [](bool race) { return std::string(race ? "race" : "menu"); };
        OnlineEvents::ConnectFailed.Subscribe("tests", [this] { facts.push_back("ConnectFailed"); });
        OnlineEvents::JoinedLobby.Subscribe("tests", [this] { facts.push_back("JoinedLobby"); });
        OnlineEvents::RoomListUpdated.Subscribe("tests", [this] { facts.push_back("RoomListUpdated"); });
        OnlineEvents::EnteredRoom.Subscribe(
            "tests", [this](bool created) { facts.push_back(created ? "EnteredRoom created" : "EnteredRoom joined"); });
        OnlineEvents::LeftRoom.Subscribe("tests", [this] { facts.push_back("LeftRoom"); });
        OnlineEvents::Disconnected.Subscribe(
            "tests", [this, where](ClientEngine::CloseCause, bool race) { facts.push_back("Disconnected " + where(race)); });
        OnlineEvents::CreateRoomFailed.Subscribe("tests", [this](CreateRoomResult r, const std::string& key) {
            facts.push_back("CreateRoomFailed " + std::to_string(static_cast<int>(r)) + " " + key);
        });
        OnlineEvents::JoinRoomFailed.Subscribe("tests", [this](JoinRoomResult r, const std::string& key) {
            facts.push_back("JoinRoomFailed " + std::to_string(static_cast<int>(r)) + " " + key);
        });
        OnlineEvents::Kicked.Subscribe("tests", [this, where](bool race) { facts.push_back("Kicked " + where(race)); });
        OnlineEvents::SlowPing.Subscribe("tests", [this](int ms) {
            // The fact leaves out the number, which differs from run to run, and the largest value
            // is kept in `slowest` instead.
            facts.push_back("SlowPing");
            slowest = std::max(slowest, ms);
        });
    }

    void Frame() {
        Engine::Runtime::RunFrame();
        // The peer is no component, so RunFrame does not reach it and it needs its own Update. It
        // is null until the end of SetUp.
        if (peer) peer->Update();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            // Gives the server and the socket threads real time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Frames until `done`, on a bound of real time that only a hang reaches.
    bool Until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the first frame, so one that already holds costs no frame
        // and returns true.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
        }
        return true;
    }
    void WaitReal(int milliseconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        // Keeps frames running while it waits, so late answers are still handled. Until's own
        // limit applies, which caps a wait at about 20 seconds.
        Until([&] { return std::chrono::steady_clock::now() > until; });
    }
    bool Saw(const std::string& fact) const { return std::find(facts.begin(), facts.end(), fact) != facts.end(); }
    // Matches a prefix, where Saw needs the whole line: Count("Disconnected") takes in both the
    // race and the menu form.
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(facts.begin(), facts.end(),
                                              [&](const std::string& f) { return f.rfind(prefix, 0) == 0; }));
    }

    void EnterLobby() {
        // Without this, the facts of an earlier visit would satisfy the wait below at once.
        facts.clear();
        lobby->Connect();
        // A failed ASSERT leaves only this helper. The calling test records the failure and goes
        // on.
        ASSERT_TRUE(Until([&] { return Saw("JoinedLobby") && Saw("RoomListUpdated"); }));
    }
    void CreateRoom() {
        lobby->CreateRoom(4, 1, 1, 0, false);
        ASSERT_TRUE(Until([&] { return Saw("EnteredRoom created"); }));
    }
    // The peer makes the open room `name` for four and stays in it as its master.
    void PeerCreates(const std::string& name, int max = 4) {
        peer->ConnectLobby();
        // The create request needs an open lobby connection, so the connect is waited for first.
        ASSERT_TRUE(Until([&] { return peer->ToLobbyClient->Connected(); }));
        peer->CreateRoom(name, max, std::nullopt, {{Protocol::Value("Map"), Protocol::Value(1)}}, {}, "Peer", {});
        ASSERT_TRUE(Until([&] { return peer->ToRoomClient->InRoom(); }));
    }
    // A command as a peer's client writes it, stamped as the server stamps what player `sender` sent.
    static std::string Body(const CommandModel::ICommand& command, int sender) {
        // The sender is written after the command, as the reader expects it at the end. The string
        // is built from pointer and length because the body may contain zero bytes.
        Protocol::MemoryStream body;
        command.WriteToStream(body, Protocol::SerializableTypeRegister::Default());
        RoomBasedClient::WriteStampedSender(body, sender);
        return {reinterpret_cast<const char*>(body.View().data()), body.Length()};
    }
    RoomBasedClient::GameRoom& peerRoom() { return *peer->ToRoomClient->Room; }
    // Requires the lobby to be in a room, since Room is dereferenced unchecked. MyId has the same
    // condition.
    RoomBasedClient::GameRoom& myRoom() { return *lobby->RoomClient->ToRoomClient->Room; }
    int MyId() { return myRoom().MinePlayer->Id; }
    // A port nothing listens on.
    static int ClosedPort() {
        // Binding to port 0 lets the system pick a free port, and getsockname then reads which
        // one. The socket never listens and is closed again, so a connect to that port is refused.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(fd);
        return ntohs(a.sin_port);
    }

    std::unique_ptr<VantorTools::RoomServer> server;
    Lobby* lobby = nullptr;
    Engine::GameObject* peerObject = nullptr;
    RoomBasedClient::RoomClientCallback* peerCallback = nullptr;
    std::unique_ptr<RoomBasedClient::RoomClient> peer;
    std::vector<std::string> facts;
    bool raceRunning = false;
    int slowest = 0;
};

}  // namespace LobbyRoads
