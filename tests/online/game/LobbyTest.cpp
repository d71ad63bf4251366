/*
 * Drives one Lobby component through fake links and a fake room board, with no server behind them.
 * The fixture installs a link factory and runs one frame, after which links[0] carries lobby
 * traffic and links[1] room traffic. Enter then puts player 1000 into a room built in memory; the
 * tests deliver messages to links[1], run frames at 60 a second for the timed parts, and read the
 * outcome from the room, the sent messages or the board. The lobby acts on the entry inside Enter,
 * so room settings have to be chosen before it. The LobbyStatics tests need no fixture.
 */
#include "../OnlineFixture.h"

#include "client/Client.h"
#include "client/ClientEvents.h"
#include "client/ClientSeams.h"
#include "online/game/Lobby.h"
#include "online/game/OnlineEvents.h"

using namespace OnlineTests;
using Game::Lobby;

namespace {

// Wraps a fresh player info with the given slot in the form that players carry under "PlayerInfo".
// A slot of -1 means that none has been given yet.
Value RacerValue(int slot) {
    auto info = Game::MakePlayerInfo();
    Game::SetSpawnPos(*info, slot);
    return Game::ToValue(info);
}

// A room board of `items` slot items that remembers what it shows.
class FakeBoard : public Game::IRoomBoard {
public:
    // Every item starts as an empty string and unlocked, so a new board counts as empty
    // throughout.
    explicit FakeBoard(int items) : shown(items), locked(items) {}
    std::vector<std::string> shown;  // "" for an empty item
    std::vector<bool> locked;
    std::vector<std::string> texts;
    int ItemCount() const override { return static_cast<int>(shown.size()); }
    void SetItemEmpty(int i) override {
        shown[i].clear();
        locked[i] = false;
    }
    bool IsItemEmpty(int i) const override { return shown[i].empty(); }
    void SetItemLocked(int i) override { locked[i] = true; }
    // Packs all arguments into one short string that a test can compare: "me*^1" is the local
    // player, who is the master, seen by a master client, in state 1. "other^2" is somebody else
    // in state 2 on that same client.
    void ShowItem(int i, const Game::PlayerInfoPtr&, bool isLocal, bool isMaster, bool localIsMaster, int state) override {
        shown[i] = std::string(isLocal ? "me" : "other") + (isMaster ? "*" : "") + (localIsMaster ? "^" : "") +
                   std::to_string(state);
    }
    // Key and suffix are joined with nothing between them, so a key ending in "_2" with the suffix
    // "9" is kept as "..._29".
    void SetStartText(const std::string& key, const std::string& suffix) override { texts.push_back(key + suffix); }
};

// Gives each test a started lobby that is not in a room yet. Tests that need a room call Enter,
// and lobbyRoom() and SlotOf() may be used only after that.
class LobbyTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        links.clear();
        Engine::GameObject* g = Engine::GameObject::Create("Lobby");
        lobby = g->AddComponent<Lobby>();
        // The factory has to be in place before the frame below runs, because the links are made
        // through it. Ownership goes to the caller; the fixture keeps only the raw pointer, to
        // look at what was sent.
        lobby->LinkFactory = [this] {
            auto link = std::make_unique<FakeLink>();
            links.push_back(link.get());
            return link;
        };
        Engine::Runtime::RunFrame();
    }
    void TearDown() override {
        OnlineTest::TearDown();
    }
    // This client as player 1000 in a room of `max` places with players of the given slots.
    void Enter(bool master, std::vector<std::pair<int, int>> others, int mySlot = -1, int max = 4) {
        // at(1) throws if the lobby did not ask for two links. The link is marked connected by
        // hand, as nothing here goes through a real connection.
        FakeLink* link = links.at(1);
        link->connected = true;
        auto room = std::make_shared<GameRoom>();
        room->MergeSelfProp({{Value("MaxPlayerCount"), Value(max)}, {Value("IsOpen"), Value(true)}});
        auto me = Player(1000, master);
        // With the default of -1 the local player enters without a slot, which lets a test see the
        // lobby assign one.
        me->CustomProperties.Set(Value("PlayerInfo"), RacerValue(mySlot));
        std::vector<std::shared_ptr<RoomPlayer>> rest;
        for (auto [id, slot] : others) {
            // If this client is not the master, the first of the others is, since rest is empty
            // only for that one. Enter(false, {{2000, 0}, {3000, 1}}) makes 2000 the master and
            // 3000 an ordinary player.
            rest.push_back(Player(id, !master && rest.empty()));
            rest.back()->CustomProperties.Set(Value("PlayerInfo"), RacerValue(slot));
        }
        // Optional, because most tests build no match. The three values are chosen to be told
        // apart later: scene 2, three laps and mode 1.
        if (lobbyRoomSettings)
            room->LobbyCustomProperties = {{Value("Map"), Value(2)}, {Value("Lap"), Value(3)}, {Value("Mode"), Value(1)}};
        // The properties of the room and its players must be complete here: the lobby reads them
        // during this call, and tests check the assigned slots right after it without running a
        // frame.
        lobby->RoomClient->ToRoomClient->TakeRoom(room, me, rest, true);
    }
    GameRoom& lobbyRoom() { return *lobby->RoomClient->ToRoomClient->Room; }
    // A client whose scene table has two scenes, each with its own lines.
    void Scenes() {
        Engine::GameObject* go = Engine::GameObject::Create("Client");
        // The object stays inactive while its components are added and the table is filled, and is
        // activated last, when both scenes are present.
        go->SetActive(false);
        auto* scenes = go->AddComponent<GameClient::ModScene>();
        go->AddComponent<GameClient::Client>();
        // The texts carry the scene id and the kind of line, so "prop2" shows both which scene and
        // which of its lists a match was built from. Id 3 is left out, and one test relies on
        // that.
        for (int id : {1, 2}) {
            GameClient::SceneData& s = scenes->SceneDatas[id];
            s.ID = id;
            s.SceneName = "Track" + std::to_string(id);
            s.RaceLines = {"race" + std::to_string(id)};
            s.RaceObjLines = {"obj" + std::to_string(id)};
            s.PropObjLines = {"prop" + std::to_string(id)};
        }
        go->SetActive(true);
    }
    // Reads the slot from the player's custom properties in the room, so it sees what was
    // published and not a private copy of the lobby.
    int SlotOf(int playerId) {
        return Game::SpawnPosOf(*Lobby::PlayerInfoOf(lobbyRoom().GetPlayer(playerId)));
    }

    Lobby* lobby = nullptr;
    // Not owned: the room client holds the links, and these pointers are good only while it does.
    std::vector<FakeLink*> links;
    bool lobbyRoomSettings = false;
};

}  // namespace

TEST_F(LobbyTest, StartsTheOneRoomClientAndRegistersTheStartCalls) {
    EXPECT_EQ(Lobby::Ins, lobby);
    ASSERT_TRUE(lobby->RoomClient);
    EXPECT_FLOAT_EQ(lobby->RoomClient->ViewUpdateInterval, 0.025f);
    EXPECT_EQ(links.size(), 2u);
    EXPECT_TRUE(RoomPlayer::RegRpcs.count("__StartGameRpc"));
    EXPECT_TRUE(RoomPlayer::RegRpcs.count("__StartOnlineModeCountdown"));
    // Offline nothing is in a room: the stage has nowhere to go, and no one is counted.
    lobby->SetState(Lobby::PlayerState::Loaded);
    // SetState above must neither throw nor need a room; without one the count is 0, not 1 for the
    // local player.
    EXPECT_EQ(lobby->TotalPlayerCount(), 0);
    Engine::DestroyImmediate(lobby->gameObject());
    EXPECT_EQ(Lobby::Ins, nullptr);
}

TEST_F(LobbyTest, EnteringAsMasterTakesTheFirstFreeSlotAndPublishesTheStage) {
    // Slots 0 and 2 are taken, so the first gap is 1. A search that went on from the highest slot
    // would give 3.
    Enter(true, {{2000, 0}, {3000, 2}});
    EXPECT_EQ(SlotOf(1000), 1);
    EXPECT_EQ(lobbyRoom().MinePlayer->CustomProperties.Find(Value("state"))->AsInt(), 1);
    EXPECT_EQ(links[1]->Count("SetPlayerProp"), 2u);

    // A player joining without a slot gets the next one from the master.
    auto join = std::make_shared<PlayerJoinRoom>();
    join->NewPlayer = Player(4000, false);
    // With slots 0, 1 and 2 in use after the entry, the newcomer's -1 becomes 3.
    join->NewPlayer->CustomProperties.Set(Value("PlayerInfo"), RacerValue(-1));
    links[1]->Deliver(join);
    EXPECT_EQ(SlotOf(4000), 3);
    EXPECT_EQ(lobby->TotalPlayerCount(), 4);
}

TEST_F(LobbyTest, AllTenSlotsTakenGivesNoSlot) {
    // Players hold slots 0 to 2 and the computer players below hold 3 to 9, so the search has to
    // look at both groups to find all ten in use.
    Enter(false, {{2000, 0}, {3000, 1}}, 2, 10);
    std::vector<Game::PlayerInfoPtr> robots;
    for (int slot = 3; slot < 10; ++slot) {
        robots.push_back(Game::MakePlayerInfo());
        Game::SetSpawnPos(*robots.back(), slot);
    }
    lobby->Robots = robots;
    EXPECT_EQ(lobby->GetAvaliableSpwanPos(), -1);
    // Dropping the last computer player frees slot 9 alone, which must then be found.
    lobby->Robots.pop_back();
    EXPECT_EQ(lobby->GetAvaliableSpwanPos(), 9);
}

TEST_F(LobbyTest, RobotsFollowTheRoomPropertyAndAnotherTypeGivesNone) {
    Enter(true, {});
    std::vector<Game::PlayerInfoPtr> robots{Game::MakePlayerInfo(), Game::MakePlayerInfo()};
    lobby->Robots = robots;
    // Publishes the list to the room and its length to the lobby properties. The total of 3 below
    // is the one real player plus these two.
    lobby->SetRoomRobots(robots);
    EXPECT_EQ(lobby->Robots.size(), 2u);
    EXPECT_EQ(lobbyRoom().LobbyCustomProperties.Find(Value("RobotsCount"))->AsInt(), 2);
    EXPECT_EQ(lobby->TotalPlayerCount(), 3);

    auto other = std::make_shared<SetRoomOtherProp>();
    other->SenderId = lobbyRoom().MinePlayer->Id;  // the master
    // A string where a list is expected empties the lobby's list; the two earlier entries are not
    // kept and nothing is thrown.
    other->ChangedPart = {{Value("robots"), Value("not a list")}};
    links[1]->Deliver(other);
    EXPECT_TRUE(lobby->Robots.empty());
}

TEST_F(LobbyTest, OnlyTheMasterStartsTheRaceEverywhere) {
    int started = 0;
    // Counts the actual starts on this client, as opposed to the calls that were only sent.
    lobby->OnStartOnlineMode = [&] { ++started; };
    Enter(false, {{2000, 0}});
    Engine::LogCapture log;
    lobby->StartOnlineModeCountdown();
    EXPECT_TRUE(log.Contains("Only the room master", Engine::LogLevel::Warning));
    EXPECT_EQ(links[1]->Count("PlayerRpc"), 0u);

    // The call as the server delivers it: from the master it starts the race, from another player not.
    auto deliver = [&](int sender) {
        // Built the way a registered call travels: "_CallRegRpc" on the player's record, with the
        // registered name first and an array of its arguments, here empty, second. Player and
        // sender are equal, so the outcome depends only on whether that player is the master.
        auto c = std::make_shared<RoomBasedClient::PlayerRpc>();
        c->BroadcastType = BroadcastType::AllViaServer;
        c->PlayerId = sender;
        c->SenderId = sender;
        c->MethodName = "_CallRegRpc";
        c->Args = {"__StartOnlineModeCountdown", Value::Array({})};
        links[1]->Deliver(c);
    };
    deliver(1000);
    EXPECT_EQ(started, 0);
    deliver(2000);
    EXPECT_EQ(started, 1);

    // The role is switched by hand, so the same lobby can now be tested on the sending side.
    lobbyRoom().MinePlayer->IsMaster = true;
    lobby->StartOnlineModeCountdown();
    // The cast gives null if the last message sent is of another kind, which the assertion below
    // turns into a clear failure.
    auto* sent = dynamic_cast<RoomBasedClient::PlayerRpc*>(links[1]->sent.back().copy.get());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->BroadcastType, BroadcastType::AllViaServer);
    EXPECT_EQ(sent->Args[0], Value("__StartOnlineModeCountdown"));
    EXPECT_EQ(started, 1);  // it runs here when the server brings it back
}

TEST_F(LobbyTest, TheMasterFillsAnOpenRoomWithComputerPlayersUpToItsSize) {
    int made = 0;
    // Counting in this hook shows each attempt to make a computer player, even one that would not
    // reach the Robots list.
    lobby->RandomPlayerInfo = [&] {
        ++made;
        return Game::MakePlayerInfo();
    };
    Enter(true, {{2000, 0}});
    // 240 frames are 4 seconds, one short of the earliest arrival.
    Engine::Runtime::RunFrames(60 * 4);  // the first one comes after 5 to 9 s
    EXPECT_EQ(made, 0);
    // Another 40 seconds leave room for more than two arrivals, so stopping at two shows the limit
    // at work: 4 places minus 2 players.
    Engine::Runtime::RunFrames(60 * 40);
    ASSERT_EQ(lobby->Robots.size(), 2u);
    EXPECT_EQ(lobby->TotalPlayerCount(), 4);
    EXPECT_EQ(Game::SpawnPosOf(*lobby->Robots[0]), 2);  // slots 0 and 1 are the players'
    EXPECT_EQ(Game::SpawnPosOf(*lobby->Robots[1]), 3);
    EXPECT_EQ(lobbyRoom().LobbyCustomProperties.Find(Value("RobotsCount"))->AsInt(), 2);
    // The room holds the full list in its other properties, while the lobby properties checked
    // above hold just the count.
    EXPECT_EQ(Game::PlayerInfoListOf(*lobbyRoom().OtherCustomProperties.Find(Value("robots"))).size(), 2u);

    // Leaving the room stops the routine.
    lobby->OnLeftRoom();
    EXPECT_EQ(lobby->runningRoutineCount(), 0u);
}

TEST_F(LobbyTest, NoComputerPlayersForALockedOrClosedRoomOrOnAnotherClient) {
    int made = 0;
    lobby->RandomPlayerInfo = [&] {
        ++made;
        return Game::MakePlayerInfo();
    };
    Enter(false, {{2000, 0}});
    // 20 seconds are well past the latest first arrival of 9, so a zero here is due to the role
    // and not to the wait.
    Engine::Runtime::RunFrames(60 * 20);
    EXPECT_EQ(made, 0);  // not the master

    // From here one condition changes at a time in the same room: the password is removed before
    // the room is closed, so each wait has a single reason to yield nothing.
    lobbyRoom().MinePlayer->IsMaster = true;
    lobbyRoom().SetPassword("1234");
    Engine::Runtime::RunFrames(60 * 20);
    EXPECT_EQ(made, 0);
    lobbyRoom().SetPassword("");
    lobbyRoom().SetIsOpen(false);
    Engine::Runtime::RunFrames(60 * 20);
    EXPECT_EQ(made, 0);
    // The closing proof that the earlier zeros mean something: once master, open and without a
    // password, the room gets a computer player within the same 20 seconds.
    lobbyRoom().SetIsOpen(true);
    Engine::Runtime::RunFrames(60 * 20);
    EXPECT_GT(made, 0);
}

TEST_F(LobbyTest, BoardShowsEverySlottedRacerAndLocksThePlacesBeyondTheRoomSize) {
    FakeBoard board(6);
    lobby->RoomBoard = &board;
    // Slots are handed out during entry: the local player takes 0 and player 3000 takes 1, while
    // 2000 keeps 3. Items 4 and 5 lie beyond the 4 places and must be locked.
    Enter(true, {{2000, 3}, {3000, -1}}, -1, 4);
    lobbyRoom().GetPlayer(2000).MergeProp({{Value("state"), Value(2)}});
    auto robot = Game::MakePlayerInfo();
    Game::SetSpawnPos(*robot, 2);
    // Slot 2 was the last gap, so all four places are now filled and only the state of player 2000
    // can hold the countdown back.
    lobby->Robots = {robot};
    lobby->RefreshPlayerList();
    // Me (the master) in slot 0, in the room; player 3000 got slot 1 from the master on entry.
    EXPECT_EQ(board.shown, (std::vector<std::string>{"me*^1", "other^1", "other^1", "other^2", "", ""}));
    EXPECT_EQ(board.locked, (std::vector<bool>{false, false, false, false, true, true}));
    // Player 2000 is not in the room state: no countdown although the room is full.
    EXPECT_FALSE(lobby->staringGame);
}

TEST_F(LobbyTest, FullReadyRoomCountsDownTenSecondsAndStartsTheRaceOnce) {
    // Board, scenes and room settings all come before Enter, because entering this full room
    // starts the countdown at once.
    FakeBoard board(4);
    lobby->RoomBoard = &board;
    Scenes();
    lobbyRoomSettings = true;
    // The second player has no state yet, which counts as in the room: entering starts the countdown.
    Enter(true, {{2000, 1}}, 0, 2);
    EXPECT_TRUE(lobby->staringGame);
    ASSERT_FALSE(board.texts.empty());
    // The text is a key ending in "_2" followed by the seconds left, so "_29" is nine seconds and
    // not twenty-nine.
    EXPECT_EQ(board.texts.front(), "LOBBY_STARTGAMECOROUTINE_29");
    lobby->RefreshPlayerList();  // a second refresh neither restarts nor doubles it
    // Five seconds take the suffix from 9 to 4. A second routine started by the refresh would have
    // left other texts or a second start call.
    Engine::Runtime::RunFrames(60 * 5);
    EXPECT_EQ(board.texts.back(), "LOBBY_STARTGAMECOROUTINE_24");
    // That makes 11 seconds in all, past the end of the countdown, where the text changes to a key
    // without a number.
    Engine::Runtime::RunFrames(60 * 6);
    EXPECT_EQ(board.texts.back(), "LOBBY_STARTGAMECOROUTINE_1");
    size_t starts = 0;
    // Goes through every sent message, as the start call need not be the last one. It counts only
    // a call to all through the server whose argument reads back as a match.
    for (const auto& sent : links[1]->sent)
        if (auto* rpc = dynamic_cast<RoomBasedClient::PlayerRpc*>(sent.copy.get()))
            starts += rpc->Args.size() == 2 && rpc->Args[0] == Value("__StartGameRpc") &&
                      rpc->BroadcastType == BroadcastType::AllViaServer &&
                      Game::MatchInfoOf(rpc->Args[1].AsArray().at(0)) != nullptr;
    EXPECT_EQ(starts, 1u);
    EXPECT_FALSE(lobbyRoom().IsOpen());
}

TEST_F(LobbyTest, TheMatchFollowsTheRoomSettingsAndReachesEveryClientFromTheMaster) {
    Scenes();
    lobbyRoomSettings = true;
    GameClient::MatchInfoPtr started;
    lobby->OnStartGame = [&](const GameClient::MatchInfoPtr& m) { started = m; };
    Enter(true, {{2000, 0}});
    // Map 2 picks scene 2, Lap 3 gives three turns and Mode 1 gives RacingProp, which takes its
    // objects from the prop lines: "prop2", not "obj2".
    GameClient::MatchInfoPtr match = lobby->GetMatchInfo();
    ASSERT_TRUE(match && match->Data);
    EXPECT_EQ(match->Data->ID, -1);
    EXPECT_EQ(match->Data->Scene->ID, 2);
    EXPECT_EQ(match->Data->GameMode, GameClient::GameMode::RacingProp);
    EXPECT_EQ(match->Data->RaceLine, "race2");
    EXPECT_EQ(match->Data->ObjLine, "prop2");
    EXPECT_EQ(match->Data->Turn, 3);
    EXPECT_EQ(match->MatchMode, GameClient::MatchMode::Online);
    EXPECT_EQ(Lobby::GetSceneData(1)->ID, 1);
    // An unknown scene id throws; callers do not get a null scene.
    EXPECT_THROW(Lobby::GetSceneData(3), std::out_of_range);

    lobby->StartImmediately();
    auto* sent = dynamic_cast<RoomBasedClient::PlayerRpc*>(links[1]->sent.back().copy.get());
    ASSERT_TRUE(sent);
    // A copy is delivered, so changing the sender leaves the recorded message as it was for the
    // second case below.
    auto back = std::make_shared<RoomBasedClient::PlayerRpc>(*sent);
    back->SenderId = 1000;  // the server brings it back to the master too
    links[1]->Deliver(back);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->Data->RaceLine, "race2");

    auto forged = std::make_shared<RoomBasedClient::PlayerRpc>(*sent);
    // Both ids are changed together. With only the sender changed, the call could be refused for
    // speaking in another player's name, and the master rule would go untested.
    forged->PlayerId = forged->SenderId = 2000;  // not the master
    // Cleared so that the match from the first delivery cannot pass for a new one.
    started = nullptr;
    links[1]->Deliver(forged);
    EXPECT_FALSE(started);
}

TEST_F(LobbyTest, CountdownStopsAndTheRoomOpensWhenAPlayerLeaves) {
    FakeBoard board(4);
    lobby->RoomBoard = &board;
    // Two players fill the two places, so the countdown is running once this returns. It is
    // stopped long before a match is needed, so no scenes are set up.
    Enter(true, {{2000, 1}}, 0, 2);
    Engine::Runtime::RunFrames(60);
    // Slots 0 and 1 are taken and the answer is 2, although the room has only two places: the
    // search is not limited by the room size.
    EXPECT_EQ(lobby->GetAvaliableSpwanPos(), 2);
    auto leave = std::make_shared<PlayerLeaveRoom>();
    leave->PlayerId = 2000;
    links[1]->Deliver(leave);
    // The countdown runs in a routine, so the effects are checked after frames have passed and not
    // straight after the message.
    Engine::Runtime::RunFrames(2);
    EXPECT_EQ(lobby->GetAvaliableSpwanPos(), 1);  // the leaver's slot is free again
    EXPECT_FALSE(lobby->staringGame);
    EXPECT_TRUE(lobbyRoom().IsOpen());
    // Back to the bare key, with no number left over from the countdown.
    EXPECT_EQ(board.texts.back(), "LOBBY_STARTGAMECOROUTINE");
}

TEST_F(LobbyTest, ALobbyThatAnswersAfterTheUserCancelledIsLeftAtOnce) {
    lobby->Host = "lobby.example";
    lobby->Port = 11097;
    lobby->Connect();
    EXPECT_TRUE(links[0]->connected);
    EXPECT_EQ(lobby->RoomClient->LobbyHost, "lobby.example");
    // Called directly in place of the server's answer. Without a cancel the link must stay open,
    // which makes the second call below the one that counts.
    lobby->OnJoinedLobby();
    EXPECT_TRUE(links[0]->connected);
    lobby->ConnectCanceled = true;
    lobby->OnJoinedLobby();
    EXPECT_FALSE(links[0]->connected);
    // Comparing the whole list also shows that the link was closed once, not twice.
    EXPECT_EQ(links[0]->closes, std::vector<ClientEngine::CloseCause>{ClientEngine::CloseCause::ClosedByClientLogic});
}

TEST_F(LobbyTest, SlowPingsAndFailedRoomsAreToldOnlyBeforeACancel) {
    std::vector<std::string> facts;
    Game::OnlineEvents::SlowPing.Subscribe("test", [&](int ms) { facts.push_back("ping " + std::to_string(ms)); });
    Game::OnlineEvents::JoinRoomFailed.Subscribe(
        "test", [&](RoomServerModel::JoinRoomResult, const std::string& key) { facts.push_back("join " + key); });
    Game::OnlineEvents::CreateRoomFailed.Subscribe(
        "test", [&](RoomServerModel::CreateRoomResult, const std::string& key) { facts.push_back("create " + key); });
    lobby->OnPingUpdate(400);
    // The limit is exclusive: 400 ms is still fine and 401 is reported.
    lobby->OnPingUpdate(401);
    lobby->OnJoinRoomFailed(RoomServerModel::JoinRoomResult::RoomFull);
    // Success has an empty reason, so the event is still raised and adds "create " with nothing
    // after it.
    lobby->OnCreateRoomFailed(RoomServerModel::CreateRoomResult::Success);
    lobby->ConnectCanceled = true;  // a result after the user cancelled shows nothing
    lobby->OnJoinRoomFailed(RoomServerModel::JoinRoomResult::AuthFail);
    lobby->OnCreateRoomFailed(RoomServerModel::CreateRoomResult::Fail);
    EXPECT_EQ(facts, (std::vector<std::string>{"ping 401", "join LOBBY_GETJOINROOMFAILREASON_1", "create "}));
    // The subscriptions are shared beyond this test and hold references to the local facts, so
    // they must be gone before it returns. The check above is an EXPECT, which lets this line run
    // even when it fails.
    Game::OnlineEvents::Reset();
}

TEST(LobbyStatics, PasswordsAreFourDigitsAndReasonsFollowTheResults) {
    // The password is random, so many draws are checked. A lower bound of 1000 means that no
    // password has a leading zero to lose when read as a number.
    for (int i = 0; i < 500; ++i) {
        int p = std::stoi(Lobby::GeneratePassword());
        EXPECT_GE(p, 1000);
        EXPECT_LE(p, 9998);
    }
    using J = RoomServerModel::JoinRoomResult;
    using C = RoomServerModel::CreateRoomResult;
    EXPECT_EQ(Lobby::GetJoinRoomFailReason(J::Success), "");
    EXPECT_EQ(Lobby::GetJoinRoomFailReason(J::AuthFail), "LOBBY_GETJOINROOMFAILREASON");
    // Some join failures share their text with room creation, hence the key of the other function.
    EXPECT_EQ(Lobby::GetJoinRoomFailReason(J::ConnectToRoomServerFail), "LOBBY_GETCREATEROOMFAILREASON");
    // A value outside the enumeration falls back to a general reason; it neither throws nor gives
    // an empty text.
    EXPECT_EQ(Lobby::GetJoinRoomFailReason(static_cast<J>(42)), "LOBBY_GETCREATEROOMFAILREASON_4");
    EXPECT_EQ(Lobby::GetCreateRoomFailReason(C::Fail), "LOBBY_GETCREATEROOMFAILREASON_3");
    EXPECT_EQ(Lobby::GetCreateRoomFailReason(static_cast<C>(5)), "LOBBY_GETCREATEROOMFAILREASON_4");
    EXPECT_EQ(Lobby::GetGameMode(1), GameClient::GameMode::RacingProp);
    EXPECT_THROW(Lobby::GetGameMode(2), std::out_of_range);
}

TEST(LobbyStatics, TheLobbyAddressIsHostAndDecimalPort) {
    // In each failing case the host is still filled in and the port becomes 0. "lobby:12x" does
    // not yield 12, and 99999999999 is too large for an int.
    struct Case {
        const char* url;
        const char* host;
        int port;
        bool error;
    } cases[] = {{"127.0.0.1:11097", "127.0.0.1", 11097, false},
                 {"lobby", "lobby", 0, true},
                 {"lobby:", "lobby", 0, true},
                 {"lobby:12x", "lobby", 0, true},
                 {"lobby:99999999999", "lobby", 0, true}};
    // The errors are expected, so they are kept off the console. The capture still counts them,
    // and the console is switched on again after the loop.
    Engine::Debug::SetConsoleEnabled(false);
    for (const Case& c : cases) {
        Engine::LogCapture log;
        std::string host;
        // Starts at -1 so that a port of 0 must have been written by the call.
        int port = -1;
        Lobby::SplitAddress(c.url, host, port);
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error) > 0, c.error) << c.url;
    }
    Engine::Debug::SetConsoleEnabled(true);
}
