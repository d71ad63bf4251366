// The room flow's failure roads against the local lobby and room servers over loopback TCP: what
// `Lobby` tells the boards, and when it connects the lobby again.
#include "LobbyRoadsFixture.h"

namespace {

using namespace LobbyRoads;
using RoomServerModel::CreateRoomResult;
using RoomServerModel::JoinRoomResult;

TEST_F(LobbyRoadsTest, AnUnreachableLobbyFailsTheConnectUnlessTheUserCancelled) {
    // Replaces the server's port from SetUp, so the connect has nobody to answer it.
    lobby->Port = ClosedPort();
    lobby->Connect();
    ASSERT_TRUE(Until([&] { return Saw("ConnectFailed"); }));
    EXPECT_EQ(facts, std::vector<std::string>{"ConnectFailed"});

    facts.clear();
    lobby->Connect();
    lobby->CancelConnect();
    // Long enough for the refusal to come in after the cancel. It must not surface as
    // ConnectFailed.
    WaitReal(300);
    EXPECT_TRUE(facts.empty());
}

// Each case connects, loses its connection from the server's side and watches what follows. The
// peer never connects here, so OpenConnections counts the lobby's sessions alone.
TEST_F(LobbyRoadsTest, ALostConnectionIsToldAndOnlyARaceConnectsTheLobbyAgain) {
    struct Case {
        const char* name;
        bool inRoom;
        bool inRace;
    } cases[] = {{"lobby in the menu", false, false}, {"room in the menu", true, false}, {"room in a race", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterLobby();
        if (c.inRoom) CreateRoom();
        facts.clear();
        raceRunning = c.inRace;
        // The server picks the connection by player id, with 0 for the lobby session. MyId needs a
        // room, so it is evaluated only when there is one.
        server->DropConnection(c.inRoom ? MyId() : 0);
        ASSERT_TRUE(Until([&] { return Count("Disconnected") == 1; }));
        EXPECT_TRUE(Saw(std::string("Disconnected ") + (c.inRace ? "race" : "menu")));
        EXPECT_EQ(Saw("LeftRoom"), c.inRoom);
        // Nothing reconnects while the race runs, nor ever in the menu.
        Frames(30);
        EXPECT_EQ(server->OpenConnections(), 0);
        EXPECT_FALSE(Saw("JoinedLobby"));
        // Ending the race is what sets off the reconnect in the third case. No Connect is called
        // for it.
        raceRunning = false;
        if (c.inRace) {
            ASSERT_TRUE(Until([&] { return Saw("JoinedLobby") && Saw("RoomListUpdated"); }));
        } else {
            Frames(30);
            EXPECT_EQ(server->OpenConnections(), 0);
        }
        lobby->Disconnect();
        // The server must have seen the close before the next case starts, or the old connection
        // would spoil its counts.
        ASSERT_TRUE(Until([&] { return server->OpenConnections() == 0; }));
    }
}

TEST_F(LobbyRoadsTest, ARefusedCreateTellsItsResultAndReason) {
    struct Case {
        // The number at the end of the key is not the result: 2 maps to _2, but 3 maps to _1 and
        // 10 to _3.
        int result;
        const char* reason;
    } cases[] = {{2, "LOBBY_GETCREATEROOMFAILREASON_2"}, {3, "LOBBY_GETCREATEROOMFAILREASON_1"},
                 {4, "LOBBY_GETCREATEROOMFAILREASON"},   {10, "LOBBY_GETCREATEROOMFAILREASON_3"},
                 {7, "LOBBY_GETCREATEROOMFAILREASON_4"}};
    EnterLobby();
    for (const Case& c : cases) {
        facts.clear();
        // Applies to one create only, so it is set again in each pass, and the create after the
        // loop succeeds.
        server->RefuseNextCreate(c.result);
        lobby->CreateRoom(4, 1, 1, 0, false);
        ASSERT_TRUE(Until([&] { return Count("CreateRoomFailed") == 1; })) << c.result;
        // Compares the whole list, so a refusal must not also be told as a lost connection or a
        // left room.
        EXPECT_EQ(facts, std::vector<std::string>{"CreateRoomFailed " + std::to_string(c.result) + " " + c.reason});
    }
    // The lobby stays: a later create goes through.
    lobby->CreateRoom(4, 1, 1, 0, false);
    ASSERT_TRUE(Until([&] { return Saw("EnteredRoom created"); }));
}

TEST_F(LobbyRoadsTest, ARefusedJoinTellsItsResultAndReason) {
    PeerCreates("r1");
    EnterLobby();
    // Results 6 and 9 take their texts from the keys of the create failures, the same ones that
    // results 4 and 7 have there. The room "nope" does not exist, which gives result 3 without any
    // forced refusal.
    struct Case {
        int refuse;  // at the room server; 0: the servers' own answer
        const char* room;
        int result;
        const char* reason;
    } cases[] = {{2, "r1", 2, "LOBBY_GETJOINROOMFAILREASON_1"}, {0, "nope", 3, "LOBBY_GETJOINROOMFAILREASON_2"},
                 {4, "r1", 4, "LOBBY_GETJOINROOMFAILREASON_3"}, {5, "r1", 5, "LOBBY_GETJOINROOMFAILREASON"},
                 {6, "r1", 6, "LOBBY_GETCREATEROOMFAILREASON"}, {9, "r1", 9, "LOBBY_GETCREATEROOMFAILREASON_4"}};
    for (const Case& c : cases) {
        facts.clear();
        server->RefuseNextRoomJoin(c.refuse);
        lobby->JoinRoom(c.room, std::nullopt);
        ASSERT_TRUE(Until([&] { return Count("JoinRoomFailed") == 1; })) << c.result;
        // A few more frames give a stray second fact the chance to arrive before the exact
        // comparison.
        Frames(5);
        EXPECT_EQ(facts, std::vector<std::string>{"JoinRoomFailed " + std::to_string(c.result) + " " + c.reason});
    }
}

TEST_F(LobbyRoadsTest, AKickedPlayerLandsInTheLobbyListOnceTheRaceIsLeft) {
    PeerCreates("r1");
    for (bool inRace : {false, true}) {
        SCOPED_TRACE(inRace ? "in a race" : "in the menu");
        EnterLobby();
        lobby->JoinRoom("r1", std::nullopt);
        // Both sides must know of the join: the lobby for its own id, and the peer because it is
        // the one that sends the kick.
        ASSERT_TRUE(Until([&] { return Saw("EnteredRoom joined") && peerRoom().FindPlayer(MyId()); }));
        facts.clear();
        raceRunning = inRace;
        RoomBasedClient::KickPlayer kick;
        kick.PlayerId = MyId();
        peer->ToRoomClient->Send(kick);
        ASSERT_TRUE(Until([&] { return Saw(std::string("Kicked ") + (inRace ? "race" : "menu")); }));
        // The kick is told as Kicked alone, although the room session ends with it.
        EXPECT_FALSE(Saw("Disconnected menu") || Saw("Disconnected race"));
        if (inRace) {
            Frames(30);
            EXPECT_FALSE(Saw("JoinedLobby"));
            raceRunning = false;
        }
        // The facts were cleared after the join, so this JoinedLobby is a new one, and it comes
        // without a call to Connect. In a race it appears only once raceRunning is false.
        ASSERT_TRUE(Until([&] { return Saw("JoinedLobby") && Saw("RoomListUpdated"); }));
        lobby->Disconnect();
    }
}

TEST_F(LobbyRoadsTest, ACancelledJoinClosesBothSessionsAndItsLateAnswerIsSilent) {
    PeerCreates("r1");
    EnterLobby();
    facts.clear();
    // Holds the next reply back for 300 ms, so the cancel below comes before the answer to the
    // join.
    server->DelayNextReplies(1, std::chrono::milliseconds(300));
    lobby->JoinRoom("r1", std::nullopt);
    lobby->CancelConnect();
    ASSERT_TRUE(Until([&] { return server->OpenConnections() == 1; }));  // the peer's room
    // Outlasts the delayed reply, so the checks below run after it was due.
    WaitReal(500);
    EXPECT_FALSE(lobby->RoomClient->ToLobbyClient->Connected());
    EXPECT_FALSE(lobby->RoomClient->ToRoomClient->Connected());
    EXPECT_TRUE(facts.empty());
    // The cancelled join must leave no player behind in the peer's room.
    EXPECT_EQ(peerRoom().PlayerCount(), 1);
}

// Builds each packet as raw bytes and has the server put it into this client's session, which
// allows forms that a regular client would not send. Each one must log its warning, change nothing
// and leave the room usable.
TEST_F(LobbyRoadsTest, BadPacketsOfAPeerAreDroppedWithALogAndTheRoomGoesOn) {
    using Protocol::Value;
    using RoomServerModel::BroadcastType;
    PeerCreates("r1");
    EnterLobby();
    lobby->JoinRoom("r1", std::nullopt);
    ASSERT_TRUE(Until([&] { return Saw("EnteredRoom joined") && peerRoom().FindPlayer(MyId()); }));
    int started = 0;
    lobby->OnStartGame = [&](const GameClient::MatchInfoPtr&) { ++started; };
    const int master = peerRoom().MinePlayer->Id;
    const int me = MyId();
    // The call is aimed at the master's player and stamped with the master as sender, so only its
    // method or arguments can be the reason it is dropped.
    auto call = [&](const std::string& method, Protocol::ValueArray args) {
        RoomBasedClient::PlayerRpc rpc;
        rpc.PlayerId = master;
        rpc.MethodName = method;
        rpc.Args = std::move(args);
        return Body(rpc, master);
    };
    const Value at = Value(Engine::Vector3{}), facing = Value(Engine::Quaternion::identity());
    auto racerIn = [](int slot) {
        auto info = Game::MakePlayerInfo();
        Game::SetSpawnPos(*info, slot);
        return Game::ToValue(info);
    };
    // Player and sender are separate, so that a change can name one player and come from another.
    auto change = [&](int player, int sender, RoomBasedClient::PropertyMap props) {
        RoomBasedClient::SetPlayerProp c;
        c.PlayerId = player;
        c.ChangedPart = std::move(props);
        return Body(c, sender);
    };
    RoomBasedClient::SetRoomOtherProp robots;
    // The list is empty on purpose: who sent the change decides, not what is in it.
    robots.ChangedPart = {{Value(Lobby::RobotsKey), Game::ToValue(std::vector<Game::PlayerInfoPtr>{})}};
    RoomBasedClient::ViewUpdate unknownView;
    // No view was created in this room, so no id would be found.
    unknownView.ViewAndObjects[4242] = {Value(1)};
    struct Case {
        const char* name;
        std::string body;
        const char* logged;
    } cases[] = {
        {"a match of another shape", call("_CallRegRpc", {Value("__StartGameRpc"), Value::Array({Value(7)})}),
         "__StartGameRpc without a match"},
        {"a call without its arguments", call("_CallRegRpc", {}), "_CallRegRpc expects 1 arguments"},
        {"a creation short of arguments", call("_Instantiate", {Value(1), Value("Bikes/Bike1")}),
         "_Instantiate expects 5 arguments"},
        {"a view update for an unknown view", Body(unknownView, master), "View 4242 Not Found"},
        {"a racer in a slot past the grid", change(master, master, {{Value(Lobby::PlayerInfoKey), racerIn(10)}}),
         "a racer in slot 10"},
        // The unsafe forms: a path outside the bike templates, the room's computer players and another
        // player's racer from a player who is not the master.
        {"a creation of another resource", call("_Instantiate", {Value(1), Value("UI/Board/Shop/Shop"), at, facing, Value()}),
         "Refused _Instantiate of \"UI/Board/Shop/Shop\""},
        {"a scene view of another resource", call("_InsSceneView", {Value(5), Value("../secret"), at, facing, Value()}),
         "Refused _InsSceneView of \"../secret\""},
        {"computer players from another player", Body(robots, me), "Refused a change of the room from player"},
        {"the master's racer from another player", change(master, me, {{Value("k"), Value(1)}}),
         "Refused a change of player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that a warning from an earlier one cannot satisfy the
        // wait.
        Engine::LogCapture log;
        server->InjectBody(me, c.body);
        ASSERT_TRUE(Until([&] { return log.Contains(c.logged, Engine::LogLevel::Warning); }));
        EXPECT_TRUE(lobby->RoomClient->ToRoomClient->InRoom());
    }
    // None of the packets had an effect: no match started, no view was made, and the property sent
    // under the wrong player is absent.
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(myRoom().Views.empty());
    EXPECT_EQ(myRoom().GetPlayer(master).CustomProperties.Find(Value("k")), nullptr);
    // The room goes on: the master's next change arrives.
    server->InjectBody(me, change(master, master, {{Value("k"), Value(2)}}));
    // The same key is accepted when the master sends it for itself, so the earlier refusal was
    // down to the sender.
    ASSERT_TRUE(Until([&] { return myRoom().GetPlayer(master).CustomProperties.Find(Value("k")) != nullptr; }));
    EXPECT_FALSE(Saw("LeftRoom"));
}

TEST_F(LobbyRoadsTest, OnlyAPingOver400MillisecondsIsTold) {
    EnterLobby();
    const int pings = server->PingsReceived();
    // Two further pings mean that at least one full interval has passed with undelayed answers,
    // and still no SlowPing.
    ASSERT_TRUE(Until([&] { return server->PingsReceived() >= pings + 2; }));
    Frames(5);
    EXPECT_FALSE(Saw("SlowPing"));
    server->DelayPongs(std::chrono::milliseconds(450));
    ASSERT_TRUE(Until([&] { return Saw("SlowPing"); }));
    // The delay is a lower bound for the measured time, so the reported ping cannot be under 450.
    EXPECT_GE(slowest, 450);
}

}  // namespace
