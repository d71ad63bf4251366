// Two room clients in one process against the local lobby and room servers, over loopback TCP.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "online/engine/CommandClient.h"
#include "online/game/GameWireTypes.h"
#include "online/game/PlayerInfoRecord.h"
#include "online/room/RoomClient.h"
#include "tools/http/LoopbackListeners.h"
#include "tools/roomserver/RoomServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace RoomBasedClient;
using ClientEngine::CloseCause;
using Protocol::Value;
using RoomServerModel::CreateRoomResult;
using RoomServerModel::JoinRoomResult;

// Every event as one line, in order.
class Recorder final : public IRoomClientCallback {
public:
    // Nothing here is dropped between steps, so a test that repeats a step must clear the list
    // first, or an old line will satisfy the new wait.
    std::vector<std::string> events;
    // Pings are only counted. Their number depends on how many frames a wait takes, so as lines
    // they would upset the ordered comparisons.
    int pings = 0;
    void OnConnected() override { events.push_back("Connected"); }
    void OnConnectFail(std::exception_ptr) override { events.push_back("ConnectFail"); }
    void OnDisconnected(CloseCause cause) override {
        events.push_back("Disconnected " + std::string(ClientEngine::CloseCauseName(cause)));
    }
    void OnCreateRoomFailed(CreateRoomResult r) override {
        events.push_back("CreateRoomFailed " + std::string(RoomServerModel::ResultName(r)));
    }
    void OnJoinRoomFailed(JoinRoomResult r) override {
        events.push_back("JoinRoomFailed " + std::string(RoomServerModel::ResultName(r)));
    }
    void OnCreatedRoom() override { events.push_back("CreatedRoom"); }
    void OnJoinedLobby() override { events.push_back("JoinedLobby"); }
    void OnLeftLobby() override { events.push_back("LeftLobby"); }
    void OnRoomListUpdate() override { events.push_back("RoomListUpdate"); }
    void OnJoinedRoom() override { events.push_back("JoinedRoom"); }
    void OnBeenKickRoom() override { events.push_back("BeenKickRoom"); }
    void OnLeftRoom() override { events.push_back("LeftRoom"); }
    void OnPlayerJoin(RoomPlayer& p) override { events.push_back("PlayerJoin " + std::to_string(p.Id)); }
    void OnPlayerLeave(RoomPlayer& p) override { events.push_back("PlayerLeave " + std::to_string(p.Id)); }
    void OnMasterClientSwitched(RoomPlayer& p) override { events.push_back("MasterSwitched " + std::to_string(p.Id)); }
    void OnRoomSelfPropertiesChanged(const PropertyMap&) override { events.push_back("RoomSelfProps"); }
    void OnRoomLobbyPropertiesChanged(const PropertyMap&) override { events.push_back("RoomLobbyProps"); }
    void OnRoomOtherPropertiesChanged(const PropertyMap&) override { events.push_back("RoomOtherProps"); }
    void OnPlayerPropertiesChanged(RoomPlayer& p, const PropertyMap&) override {
        events.push_back("PlayerProps " + std::to_string(p.Id));
    }
    void OnPingUpdate(int) override { ++pings; }

    // The whole line must match, so the id has to be given: "PlayerLeave" alone would not find
    // "PlayerLeave 2000".
    bool Saw(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    // The events from the first `first` on, in order.
    std::vector<std::string> Since(const std::string& first) const {
        // If the line never came, both iterators are the end and the result is empty, so the
        // caller's comparison fails with a readable difference.
        auto it = std::find(events.begin(), events.end(), first);
        return {it, events.end()};
    }
};

class RoomSessionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        // The heartbeat test uses steps of 0.5 and 1.0 s. The cap on a frame's time must lie above
        // them, or game time would run slower than that test reckons.
        Engine::Time::SetMaximumDeltaTime(10.0f);
        SetStep(1.0 / 60.0);
        RoomClient::OfflineMode = false;
        VantorTools::RoomServerOptions options;
        options.roomServers = 2;
        server = std::make_unique<VantorTools::RoomServer>(options);
        std::string error;
        // The clients need the server's port, so the server starts first. If it fails, the test
        // body is skipped but TearDown still runs, with both clients null, which reset() accepts.
        ASSERT_TRUE(server->Start(&error)) << error;
        // One client connects by address and the other by name, so both ways are used throughout
        // the tests.
        a = std::make_unique<RoomClient>("127.0.0.1", server->LobbyPort(), &ra);
        b = std::make_unique<RoomClient>("localhost", server->LobbyPort(), &rb);
    }
    void TearDown() override {
        // The clients must be gone before the threads are counted, and they close while the server
        // is still there. Clients declared inside a test body have been destroyed by then.
        a.reset();
        b.reset();
        // No session thread outlives its session.
        EXPECT_EQ(ClientEngine::TcpPacketClient::LiveThreads(), 0);
        server.reset();
        // The heartbeat test stops game time. The scale is global, so it is put back for whatever
        // test runs next.
        Engine::Time::SetTimeScale(1.0f);
        Engine::Runtime::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }

    // Sets how much game time each frame adds, however long the frame really takes. It can be
    // called again in the middle of a test to make game time pass faster.
    void SetStep(double seconds) {
        auto clock = std::make_unique<Engine::FixedStepClock>(seconds);
        Engine::Time::SetClock(std::move(clock));
    }
    void Frame() {
        Engine::Runtime::RunFrame();
        // Only the two fixture clients are updated here. A test with a client of its own has to
        // call Update on it, which is done inside the condition given to Until.
        a->Update();
        b->Update();
    }
    // Frames until `done`, on a bound of real time that only a hang reaches.
    bool Until(const std::function<bool()>& done) {
        // The limit is measured on the real clock, since game time here moves only with frames and
        // can be stopped altogether.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the first frame, so one that already holds costs no
        // frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            // The pause gives the network threads and the server real time to work. A frame of
            // 1/60 s thus takes at least 1 ms, so game time runs at most about 17 times as fast as
            // real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Lobby(RoomClient& c, Recorder& r) {
        c.ConnectLobby();
        // Looks through the whole record: if an earlier list update is still in it, this returns
        // without running a frame. To wait for a fresh list, clear the events first.
        ASSERT_TRUE(Until([&] { return r.Saw("RoomListUpdate"); }));
    }
    // A creates the room "r1" for two with a password, B is in the lobby.
    void CreateRoom(const std::string& password = "1234") {
        Lobby(*a, ra);
        // The first map goes into the lobby's listing and the second holds the room's other
        // properties; the last one belongs to the creating player.
        a->CreateRoom("r1", 2, password, {{Value("Map"), Value(3)}}, {}, "Ann", {{Value("state"), Value(0)}});
        // Waits for the lobby session to end as well, so the hand-over to the room server is
        // complete. B connects only afterwards, and its first list already holds the room.
        ASSERT_TRUE(Until([&] { return ra.Saw("CreatedRoom") && ra.Saw("LeftLobby"); }));
        Lobby(*b, rb);
    }
    void BothInRoom() {
        CreateRoom();
        b->JoinRoom("r1", "1234", "Bob", {});
        // Both sides are awaited because each hears of the join over its own connection. The
        // creator has id 1000 and the next player 2000; the tests rely on these ids.
        ASSERT_TRUE(Until([&] { return rb.Saw("JoinedRoom") && ra.Saw("PlayerJoin 2000"); }));
    }
    // The result refers into that client's current room, so it must not be kept past a leave or a
    // close.
    RoomPlayer& Player(RoomClient& c, int id) { return c.ToRoomClient->Room->GetPlayer(id); }

    std::unique_ptr<VantorTools::RoomServer> server;
    // Declared before the clients, which hold pointers to them: members are destroyed in reverse
    // order, so the recorders outlast the clients.
    Recorder ra, rb;
    std::unique_ptr<RoomClient> a, b;
};

TEST_F(RoomSessionsTest, ListCreateHandOverAndJoinByTheListAndAPassword) {
    Lobby(*a, ra);
    EXPECT_EQ(ra.events, (std::vector<std::string>{"Connected", "JoinedLobby", "RoomListUpdate"}));
    EXPECT_TRUE(a->ToLobbyClient->FetchedRooms.empty());

    // Goes through the lobby step for A again. Its earlier list update is still recorded, so that
    // wait ends at once and the creation follows.
    CreateRoom();
    // The lobby session closed after the hand-over: the game sees the lobby left, no disconnect.
    EXPECT_FALSE(ra.Saw("Disconnected ClosedByClientLogic"));
    EXPECT_FALSE(a->ToLobbyClient->Connected());
    ASSERT_TRUE(a->ToRoomClient->InRoom());
    EXPECT_EQ(a->ToRoomClient->MimePlayer()->Id, 1000);
    EXPECT_TRUE(a->ToRoomClient->MimePlayer()->IsMaster);
    EXPECT_EQ(a->ToRoomClient->Room->Players.size(), 1u);

    // Stops the test here if the list is empty, because the next line takes element 0.
    ASSERT_EQ(b->ToLobbyClient->FetchedRooms.size(), 1u);
    const LobbyRoom& listed = *b->ToLobbyClient->FetchedRooms[0];
    EXPECT_EQ(listed.Name(), "r1");
    EXPECT_EQ(listed.PlayerCount(), 1);
    EXPECT_EQ(listed.MaxPlayerCount(), 2);
    // The list says only that the room is locked, never the password.
    EXPECT_FALSE(listed.Password().empty());
    EXPECT_NE(listed.Password(), "1234");
    EXPECT_EQ(listed.LobbyCustomProperties.Find(Value("Map"))->AsInt(), 3);

    // A wrong password ends only this request. The lobby session stays up, so the same client can
    // try again without reconnecting.
    b->JoinRoom(listed.Name(), "9999", "Bob", {});
    ASSERT_TRUE(Until([&] { return rb.Saw("JoinRoomFailed AuthFail"); }));
    EXPECT_TRUE(b->ToLobbyClient->Connected());

    b->JoinRoom(listed.Name(), "1234", "Bob", {{Value("state"), Value(0)}});
    ASSERT_TRUE(Until([&] { return rb.Saw("JoinedRoom") && ra.Saw("PlayerJoin 2000"); }));
    EXPECT_EQ(b->ToRoomClient->MimePlayer()->Id, 2000);
    EXPECT_FALSE(b->ToRoomClient->MimePlayer()->IsMaster);
    EXPECT_EQ(b->ToRoomClient->Room->Players.size(), 2u);
    EXPECT_TRUE(Player(*b, 1000).IsMaster);
    EXPECT_EQ(b->ToRoomClient->Room->Name(), "r1");

    // A full room is refused by the lobby.
    Recorder rc;
    // This client is declared after its recorder and so is destroyed before it, and also before
    // TearDown counts the threads.
    RoomClient c("127.0.0.1", server->LobbyPort(), &rc);
    c.ConnectLobby();
    ASSERT_TRUE(Until([&] { c.Update(); return rc.Saw("RoomListUpdate"); }));
    // The room holds 2 of 2 players, so even the right password does not help.
    c.JoinRoom("r1", "1234", "Cid", {});
    ASSERT_TRUE(Until([&] { c.Update(); return rc.Saw("JoinRoomFailed RoomFull"); }));
    // The name alone decides here: the request has no password and still meets the existing room.
    // Both refusals come before any connection to a room server, as the last check shows.
    c.CreateRoom("r1", 2, std::nullopt, {}, {}, "Cid", {});
    ASSERT_TRUE(Until([&] { c.Update(); return rc.Saw("CreateRoomFailed RoomAlreadyExist"); }));
    EXPECT_FALSE(c.ToRoomClient->Connected());
}

TEST_F(RoomSessionsTest, ARoomServerRefusalClosesTheRoomSessionAndALaterJoinWorks) {
    CreateRoom();
    // Applies to one join only; the second attempt below gets in without it being reset.
    server->RefuseNextRoomJoin(static_cast<int>(JoinRoomResult::RoomNotOpen));
    b->JoinRoom("r1", "1234", "Bob", {});
    ASSERT_TRUE(Until([&] { return rb.Saw("JoinRoomFailed RoomNotOpen"); }));
    // The failure is announced before the session is necessarily down, so the close has a wait of
    // its own.
    ASSERT_TRUE(Until([&] { return !b->ToRoomClient->Connected(); }));
    // Reported once: the close is no connection failure.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(rb.Saw("JoinRoomFailed ConnectToRoomServerFail"));
    // The client was never in the room, so closing this session must not be announced as leaving
    // it.
    EXPECT_FALSE(rb.Saw("LeftRoom"));
    EXPECT_TRUE(b->ToLobbyClient->Connected());

    b->JoinRoom("r1", "1234", "Bob", {});
    ASSERT_TRUE(Until([&] { return rb.Saw("JoinedRoom"); }));
}

TEST_F(RoomSessionsTest, PropertiesMergeOnBothSidesAndOnlyTheMasterChangesAnotherPlayer) {
    BothInRoom();
    Player(*a, 1000).SetProp({{Value("state"), Value(1)}});
    // Merged and announced at once on the changing side.
    EXPECT_TRUE(ra.Saw("PlayerProps 1000"));
    // The other side learns of the change only through the server, so it needs a wait, where the
    // changing side did not.
    ASSERT_TRUE(Until([&] { return rb.Saw("PlayerProps 1000"); }));
    EXPECT_EQ(Player(*b, 1000).CustomProperties.Find(Value("state"))->AsInt(), 1);

    // The other player's client may not change the master's properties.
    Player(*b, 1000).SetProp({{Value("state"), Value(9)}});
    // The master may change another player's.
    Player(*a, 2000).SetProp({{Value("state"), Value(5)}});
    ASSERT_TRUE(Until([&] { return rb.Saw("PlayerProps 2000"); }));
    EXPECT_EQ(Player(*b, 2000).CustomProperties.Find(Value("state"))->AsInt(), 5);
    EXPECT_EQ(Player(*a, 1000).CustomProperties.Find(Value("state"))->AsInt(), 1);
    // Takes a copy, so that begin and end below belong to one and the same list.
    const auto refusals = server->Refusals();
    // The server notes the target first and the sender second: the master's properties, asked for
    // by 2000.
    EXPECT_NE(std::find(refusals.begin(), refusals.end(), "SetPlayerProp of 1000 from 2000"), refusals.end());

    a->ToRoomClient->Room->SetOtherProp({{Value("robots"), Value(2)}});
    a->ToRoomClient->Room->SetIsOpen(false);
    // Other and self properties travel as separate commands, so seeing one announcement does not
    // mean that the other has come.
    ASSERT_TRUE(Until([&] { return rb.Saw("RoomOtherProps") && rb.Saw("RoomSelfProps"); }));
    EXPECT_FALSE(b->ToRoomClient->Room->IsOpen());
    EXPECT_EQ(b->ToRoomClient->Room->OtherCustomProperties.Find(Value("robots"))->AsInt(), 2);
}

TEST_F(RoomSessionsTest, MasterOnlyCallsCarryTheSenderTheServerStamped) {
    BothInRoom();
    // Both clients run in this process and share the RegRpcs table, so each run on either of them
    // adds its argument here.
    std::vector<int> ran;
    // The lambda refers to the local list, so the entry has to be erased before the test returns;
    // the table outlives it.
    RoomPlayer::RegRpcs["__ProbeMaster"] = {[&](const Protocol::ValueArray& args) { ran.push_back(args[0].AsInt()); },
                                            RpcSender::RoomMaster};
    // From the other player, with its own id as the player: stamped 2000, refused as not the master.
    b->ToRoomClient->MimePlayer()->CallRegRpc(RoomServerModel::BroadcastType::AllViaServer, "__ProbeMaster", {Value(2)});
    // Goes to both clients by way of the server, the caller included, so one accepted call runs
    // twice.
    a->ToRoomClient->MimePlayer()->CallRegRpc(RoomServerModel::BroadcastType::AllViaServer, "__ProbeMaster", {Value(1)});
    ASSERT_TRUE(Until([&] { return ran.size() >= 2; }));
    // The expected runs are already in. These extra frames give a wrongly accepted call time to
    // show up as a 2.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 1}));
    RoomPlayer::RegRpcs.erase("__ProbeMaster");
}

TEST_F(RoomSessionsTest, AKickIsSeenAsLeftDisconnectedThenKicked) {
    BothInRoom();
    KickPlayer kick;
    kick.PlayerId = 2000;
    // Sent by the master, whose own session goes on; it sees the kick only as player 2000 leaving.
    a->ToRoomClient->Send(kick);
    ASSERT_TRUE(Until([&] { return rb.Saw("BeenKickRoom") && ra.Saw("PlayerLeave 2000"); }));
    EXPECT_EQ(rb.Since("LeftRoom"),
              (std::vector<std::string>{"LeftRoom", "Disconnected ClosedByClientLogic", "BeenKickRoom"}));
    EXPECT_TRUE(b->BeenKick);
    b->ConnectLobby();
    // No frame has run since ConnectLobby, so the flag is cleared by the call itself and not by
    // the connection coming up.
    EXPECT_FALSE(b->BeenKick);
}

TEST_F(RoomSessionsTest, TheMasterLeavingMakesTheOtherMaster) {
    BothInRoom();
    // The client object is kept after this, because Frame still calls Update on it.
    a->Dispose();
    ASSERT_TRUE(Until([&] { return rb.Saw("MasterSwitched 2000"); }));
    // The leaving player is announced before the new master, so a handler for the switch no longer
    // finds the old one in the room.
    EXPECT_EQ(rb.Since("PlayerLeave 1000"), (std::vector<std::string>{"PlayerLeave 1000", "MasterSwitched 2000"}));
    EXPECT_TRUE(b->ToRoomClient->MimePlayer()->IsMaster);
    EXPECT_EQ(b->ToRoomClient->Room->Players.size(), 1u);
}

TEST_F(RoomSessionsTest, HeartbeatTimesOutOnScaledTimeOnlyWithoutPongs) {
    Lobby(*a, ra);
    // Answered pings keep the connection.
    SetStep(0.5);
    ASSERT_TRUE(Until([&] { return ra.pings >= 2; }));
    EXPECT_TRUE(a->ToLobbyClient->Connected());

    // Pings still arrive and are counted by the server, but they go unanswered from here on.
    server->SetSwallowPongs(true);
    Engine::Time::SetTimeScale(0.0f);
    SetStep(1.0);
    const int pingsBefore = server->PingsReceived();
    // Forty frames of 1 s would be 40 s at normal scale, far beyond the 15 s limit, so only the
    // stopped time can explain a connection that stands.
    for (int i = 0; i < 40; ++i) Frame();
    // Frozen time: no ping, no time-out.
    EXPECT_TRUE(a->ToLobbyClient->Connected());
    EXPECT_EQ(server->PingsReceived(), pingsBefore);

    Engine::Time::SetTimeScale(1.0f);
    int frames = 0;
    // The counter goes up each time the condition is tested, which happens once before the first
    // frame, so it is one more than the frames run.
    ASSERT_TRUE(Until([&] { return ++frames, !a->ToLobbyClient->Connected(); }));
    // 15 s without an answer, the ping that went out unanswered included.
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 18);
    // The session can be down before its announcement has been recorded, hence a second wait.
    ASSERT_TRUE(Until([&] { return ra.Saw("Disconnected ClosedByClientTimeout"); }));
    EXPECT_EQ(ra.Since("LeftLobby"), (std::vector<std::string>{"LeftLobby", "Disconnected ClosedByClientTimeout"}));
}

TEST_F(RoomSessionsTest, AMalformedPacketIsDroppedAndAnOverLongOneClosesTheConnection) {
    BothInRoom();
    server->InjectMalformed(2000);
    // A good packet sent after the bad one shows that the receiver still finds packet borders; had
    // it lost its place in the stream, this change would not arrive.
    Player(*a, 1000).SetProp({{Value("state"), Value(7)}});
    ASSERT_TRUE(Until([&] { return rb.Saw("PlayerProps 1000"); }));
    EXPECT_TRUE(b->ToRoomClient->Connected());

    server->InjectOversized(2000);
    // An over-long packet cannot be skipped in the same way, so it ends the session as a receive
    // error, and the room is left first.
    ASSERT_TRUE(Until([&] { return rb.Saw("Disconnected ReceiveException"); }));
    EXPECT_EQ(rb.Since("LeftRoom"), (std::vector<std::string>{"LeftRoom", "Disconnected ReceiveException"}));
    // The master's side learns of it as an ordinary leave.
    ASSERT_TRUE(Until([&] { return ra.Saw("PlayerLeave 2000"); }));
}

TEST_F(RoomSessionsTest, ADroppedConnectionLeavesTheRoom) {
    BothInRoom();
    server->DropConnection(1000);
    // The same cut is seen from both ends: A gets a receive error without having asked to leave,
    // and B takes over as master.
    ASSERT_TRUE(Until([&] { return ra.Saw("Disconnected ReceiveException") && rb.Saw("MasterSwitched 2000"); }));
    EXPECT_FALSE(a->ToRoomClient->InRoom());
}

TEST_F(RoomSessionsTest, RepliesArrivingOutOfOrderCompleteTheirOwnRequestsAndIdsGoOnAfterAReconnect) {
    Lobby(*a, ra);
    // Holds back only the next reply, the one to the fetch. 200 ms of real time are at most about
    // 200 frames, or 3.3 s of game time, so no heartbeat limit is reached meanwhile.
    server->DelayNextReplies(1, std::chrono::milliseconds(200));
    std::vector<std::string> done;
    auto fetch = std::make_shared<ClientEngine::FetchRoomsRequest>();
    auto join = std::make_shared<ClientEngine::JoinRoomInLobbyRequest>();
    join->Name = "nowhere";
    a->ToLobbyClient->RpcAsync(fetch, [&](std::shared_ptr<CommandModel::ICommand> r) { done.push_back(r->Key()); });
    a->ToLobbyClient->RpcAsync(join, [&](std::shared_ptr<CommandModel::ICommand> r) {
        // The cast to a reference throws if the reply is of another type, so a mixed-up answer
        // cannot pass unnoticed.
        done.push_back(r->Key() + " " +
                       std::string(RoomServerModel::ResultName(dynamic_cast<ClientEngine::JoinRoomInLobbyReply&>(*r).Result)));
    });
    // The room list asked on connecting was request "1".
    EXPECT_EQ(fetch->Id, "2");
    EXPECT_EQ(join->Id, "3");
    ASSERT_TRUE(Until([&] { return done.size() == 2; }));
    // The join was asked second and is answered first. Each reply reaches the callback of its own
    // request, so matching goes by id and not by order.
    EXPECT_EQ(done, (std::vector<std::string>{"JoinRoomInLobbyReply RoomNotExist", "FetchRoomsReply"}));
    EXPECT_EQ(a->ToLobbyClient->PendingRequests(), 0u);

    a->ToLobbyClient->Close(CloseCause::ClosedByClientLogic);
    ASSERT_TRUE(Until([&] { return ra.Saw("LeftLobby"); }));
    // Without this the next Lobby call would be satisfied by the list update of the first
    // connection.
    ra.events.clear();
    Lobby(*a, ra);
    auto again = std::make_shared<ClientEngine::FetchRoomsRequest>();
    a->ToLobbyClient->RpcAsync(again, [](std::shared_ptr<CommandModel::ICommand>) {});
    // Reconnecting asked for the room list as "4", so the count went on from "3". An id from the
    // closed session is not used again for a new request.
    EXPECT_EQ(again->Id, "5");
}

TEST_F(RoomSessionsTest, AnUnreachableServerFailsTheConnectAndConnectingTheLobbyClosesTheRoom) {
    // Nothing is expected to listen on this port. The client reports to B's recorder, which then
    // keeps the ConnectFail line; the later waits do not look for it.
    RoomClient nowhere("127.0.0.1", 1, &rb);
    nowhere.ConnectLobby();
    ASSERT_TRUE(Until([&] { nowhere.Update(); return rb.Saw("ConnectFail"); }));
    // The lobby was never reached, so there is nothing to leave.
    EXPECT_FALSE(rb.Saw("LeftLobby"));

    CreateRoom();
    // Clears the list update from the first lobby visit, so that the wait below needs the new one.
    ra.events.clear();
    a->ConnectLobby();
    // Connecting to the lobby from within a room gives up the room on its own; the test makes no
    // call to leave.
    ASSERT_TRUE(Until([&] { return ra.Saw("LeftRoom") && ra.Saw("RoomListUpdate"); }));
    // The lobby stood when the room closed: no disconnect.
    EXPECT_FALSE(ra.Saw("Disconnected ClosedByClientLogic"));
    EXPECT_FALSE(a->ToRoomClient->Connected());
}

// True when a plain TCP connect to `address`:`port` is taken.
bool Reaches(const char* address, std::uint16_t port) {
    // Large enough for either kind of address. Zeroing it leaves the fields that are not set
    // below, such as the IPv6 scope, at zero.
    sockaddr_storage s{};
    socklen_t length;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&s);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&s);
    // The address is tried as IPv4 text first and then as IPv6. Only numeric forms are read: a
    // name such as "localhost" fits neither, and the function returns false.
    if (inet_pton(AF_INET, address, &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        length = sizeof *v4;
    } else {
        if (inet_pton(AF_INET6, address, &v6->sin6_addr) != 1) return false;
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        length = sizeof *v6;
    }
    const int fd = ::socket(s.ss_family, SOCK_STREAM, 0);
    // If no socket could be made, as on a machine without that address family, connect is not
    // tried and the port counts as not reached.
    const bool taken = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&s), length) == 0;
    if (fd >= 0) ::close(fd);
    return taken;
}

TEST_F(RoomSessionsTest, TheLobbyAndTheRoomServersListenOnBothLoopbacks) {
    // "localhost" is ::1 first on many machines: the peers must take both.
    std::vector<std::string> hosts{"127.0.0.1", "localhost"};
    const bool ipv6 = VantorTools::HasIpv6Loopback();
    // Added only where the machine has that loopback; elsewhere the connection would fail whatever
    // the servers do.
    if (ipv6) hosts.push_back("::1");
    for (const std::string& host : hosts) {
        SCOPED_TRACE(host);
        // Each host gets a new recorder, so a line from the host before cannot satisfy the wait.
        Recorder r;
        RoomClient c(host, server->LobbyPort(), &r);
        c.ConnectLobby();
        EXPECT_TRUE(Until([&] { c.Update(); return r.Saw("RoomListUpdate"); }));
        EXPECT_EQ(r.Since("Connected"), (std::vector<std::string>{"Connected", "JoinedLobby", "RoomListUpdate"}));
    }
    // The room servers' ports are tried with a bare TCP connect, without joining a room.
    for (std::uint16_t port : server->RoomPorts()) {
        EXPECT_TRUE(Reaches("127.0.0.1", port)) << port;
        if (ipv6) EXPECT_TRUE(Reaches("::1", port)) << port;
    }
    // Comes last, so the IPv4 checks have already run and a failure among them still counts.
    if (!ipv6) GTEST_SKIP() << "no IPv6 loopback on this machine: only 127.0.0.1 checked";
}

TEST_F(RoomSessionsTest, ANameReachesAPeerThatListensOnOneOfItsAddressesOnly) {
    // A peer on the IPv4 loopback alone, reached by "localhost" (which may resolve to ::1 first).
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // Hides the fixture's client of the same name within this test. Frame is a member function and
    // still updates the client.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    // The port was left at zero, so the system picks a free one here; getsockname reads it back
    // below for the client to use.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // No connection is ever accepted. The system completes the TCP handshake for a listening
    // socket by itself, which is enough for the client to report that it is connected.
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length), 0);
    {
        Recorder r;
        RoomClient c("localhost", ntohs(a.sin_port), &r);
        c.ConnectLobby();
        // Waits for either outcome, so a failed connect ends the wait at once instead of using up
        // the whole time limit.
        EXPECT_TRUE(Until([&] { c.Update(); return r.Saw("Connected") || r.Saw("ConnectFail"); }));
        EXPECT_TRUE(r.Saw("Connected"));
        EXPECT_FALSE(r.Saw("ConnectFail"));
    }
    ::close(listener);
}

// A link that writes and reads with its own wire types, as a process that registered only those would.
std::unique_ptr<ClientEngine::CommandClient> LinkWith(const Protocol::SerializableTypeRegister& types) {
    auto link = std::make_unique<ClientEngine::CommandClient>();
    // The link keeps only the address and does not own the register, so the register must live at
    // least as long as the link.
    link->Types = &types;
    return link;
}

TEST_F(RoomSessionsTest, AJoinWhoseAnswerCannotBeReadFailsAndLeavesNoPlayerBehind) {
    // The game's racer records ride in its room's properties (the computer players' list); a
    // client without the game's wire types cannot read the room it is let into.
    static const auto* gameTypes = [] {
        // Never deleted: the fixture's clients still point to it when TearDown runs, after this
        // test's body has ended.
        auto* types = new Protocol::SerializableTypeRegister();
        RoomServerModel::TypeRegister::Register(*types);
        // The callback gives back null for any id, since this test looks up no racer.
        Game::RegisterWireTypes(*types, [](int) { return nullptr; });
        return types;
    }();
    static const auto* bareTypes = [] {
        auto* types = new Protocol::SerializableTypeRegister();
        // Has the room commands but not the game's records, so this client can talk to the servers
        // and fails only on the property's value.
        RoomServerModel::TypeRegister::Register(*types);
        return types;
    }();
    // Replaces the client from SetUp before it has connected. The first link serves the lobby and
    // the second the room; each client needs its own pair.
    a = std::make_unique<RoomClient>("127.0.0.1", server->LobbyPort(), &ra, LinkWith(*gameTypes), LinkWith(*gameTypes));
    b = std::make_unique<RoomClient>("127.0.0.1", server->LobbyPort(), &rb, LinkWith(*bareTypes), LinkWith(*bareTypes));
    Lobby(*a, ra);
    // Even an empty list travels as a record of the game's type, so it takes no computer player to
    // make the room unreadable for B.
    a->CreateRoom("locked", 4, "4321", {}, {{Value("robots"), Game::ToValue(std::vector<Game::PlayerInfoPtr>{})}}, "Ann",
                  {});
    ASSERT_TRUE(Until([&] { return ra.Saw("CreatedRoom"); }));
    Lobby(*b, rb);

    b->JoinRoom("locked", "4321", "Bob", {});
    // The unreadable answer is reported as a failed connection to the room server, because no join
    // result could be read from it.
    ASSERT_TRUE(Until([&] { return rb.Saw("JoinRoomFailed ConnectToRoomServerFail"); }));
    EXPECT_FALSE(rb.Saw("JoinedRoom"));
    // The request must not be left waiting for an answer that was dropped.
    EXPECT_EQ(b->ToRoomClient->PendingRequests(), 0u);
    // The server had let it in: the closed session takes the player out again.
    ASSERT_TRUE(Until([&] { return ra.Saw("PlayerLeave 2000"); }));
    EXPECT_EQ(a->ToRoomClient->Room->Players.size(), 1u);
    // The lobby session stood, so the same client can go on (a room it can read, here none).
    EXPECT_TRUE(b->ToLobbyClient->Connected());

    // A client that knows the game's types is let in with the same password.
    Recorder rc;
    RoomClient c("127.0.0.1", server->LobbyPort(), &rc, LinkWith(*gameTypes), LinkWith(*gameTypes));
    c.ConnectLobby();
    ASSERT_TRUE(Until([&] { c.Update(); return rc.Saw("RoomListUpdate"); }));
    c.JoinRoom("locked", "4321", "Cy", {});
    ASSERT_TRUE(Until([&] { c.Update(); return rc.Saw("JoinedRoom"); }));
    // Finding the key is not enough: the value must have come back as the game's own list type.
    EXPECT_TRUE(c.ToRoomClient->Room->OtherCustomProperties.Find(Value("robots"))->IsRecord<Game::PlayerInfoList>());
}

}  // namespace
