// The online boards over the built game data and the shipped templates, driven by clicks, against
// the local lobby and room server started in the test on a free port.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "../../progression/TaskFixture.h"
#include "../../ui/layers/MenuLayerView.h"
#include "client/ModConfig.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "online/game/OnlineEvents.h"
#include "online/game/PlayerInfoRecord.h"
#include "online/room/GameRoom.h"
#include "online/room/RoomClient.h"
#include "screens/online/OnlineBoards.h"
#include "screens/online/Wiring.h"
#include "tools/roomserver/RoomServer.h"
#include "ui/UIEvents.h"
#include "ui/UISeams.h"
#include "ui/Wiring.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace {

using namespace GameUI;
using Game::Lobby;

// The second player's session notes when the lobby has let it in (a session is connected before).
struct PeerCallback : RoomBasedClient::RoomClientCallback {
    // Set by the callback but not cleared by it; PeerInLobby clears it before it starts another
    // session.
    bool inLobby = false;
    // Kept in order of arrival, so a test can tell a first refusal from a second one.
    std::vector<RoomServerModel::JoinRoomResult> joinsFailed;
    void OnJoinedLobby() override { inLobby = true; }
    void OnJoinRoomFailed(RoomServerModel::JoinRoomResult result) override { joinsFailed.push_back(result); }
};
// Runs the game's menus and a room server in one process, with two clients on it: the game's own
// Lobby, worked through the boards, and peer, a bare session standing for another player. Nothing
// moves without frames: a test clicks, then calls Until, which runs the game and the peer until
// the expected state shows. Chooser has to come before the click on the lobby button, since it
// gives the game's lobby the server's address.
class OnlineBoardsTest : public TaskTests::TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        AtlasManager::Clear();
        UIWiring::Install();
        Wire();
        ScreensOnlineWiring::Install();
        StartRecords([](Engine::GameObject*) {});
        Vantor::Localization::Localization::SetLanguage(Vantor::Localization::LanguageEnum::en_US);
        for (const char* t : {"UI_Prefab_Text", "Client_Script_Text", "UI_Script_Text"}) LocalizedDict::Ins().Load(t);
        ASSERT_NE(UIRoot::Create(), nullptr);
        // A static switch, so it is set for each test whatever value was left before; both clients
        // are to connect for real.
        RoomBasedClient::RoomClient::OfflineMode = false;
        server = std::make_unique<VantorTools::RoomServer>(VantorTools::RoomServerOptions{});
        std::string error;
        // The lobby port is asked of the server after this start, by Chooser and PeerInLobby, so
        // no test carries a port number for it.
        ASSERT_TRUE(server->Start(&error)) << error;
        Engine::Runtime::RunFrame();
    }
    void TearDown() override {
        // Both sessions are closed before the server goes: first the peer, then the game's lobby,
        // with a frame to let the disconnect through.
        peer.reset();
        if (Lobby::Ins) Lobby::Ins->Disconnect();
        Engine::Runtime::RunFrame();
        // These group pointers are static and outlive the UI they point into. Left set, they would
        // show the next test groups that are gone.
        ChooseOnlineMode::GroupIns = nullptr;
        OnlineLobbyBoard::GroupIns = nullptr;
        OnlineRoomBoard::GroupIns = nullptr;
        TaskFixture::TearDown();
        server.reset();
        AtlasManager::Clear();
    }

    // The chooser up, with the game's lobby pointed at the local server.
    ChooseOnlineMode* Chooser() {
        // The address goes in before anything is clicked, because the lobby button is what starts
        // the connection.
        ChooseOnlineMode* chooser = ChooseOnlineMode::Show();
        Lobby* lobby = ChooseOnlineMode::EnsureLobby();
        lobby->Host = "127.0.0.1";
        lobby->Port = server->LobbyPort();
        Engine::Runtime::RunFrame();
        return chooser;
    }
    // Frames (with the peer's session) until `done`, on a bound of real time only a hang reaches.
    bool Until(const std::function<bool()>& done) {
        // A steady clock, so a change of the system time can neither cut the wait short nor
        // stretch it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            // Tested after the condition, so a state reached at the last moment still counts. The
            // false makes the caller's ASSERT_TRUE fail instead of letting the test hang.
            if (std::chrono::steady_clock::now() > end) return false;
            Engine::Runtime::RunFrame();
            // The peer is not part of the game's frame loop, so its messages are handled here or
            // not at all during a wait.
            if (peer) peer->Update();
            // A short rest, so the loop does not spin at full speed while the answer is on its
            // way.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Null for a null board as well as for a path that is not there. Click, Text and Shown build
    // on this, so they too can be asked about a board or a row that has not come up yet.
    static Engine::GameObject* Child(Engine::Component* board, const std::string& path) {
        Engine::Transform* t = board ? board->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool Click(Engine::Component* board, const std::string& path) {
        Engine::GameObject* g = Child(board, path);
        return g && Engine::EventSystem::Click(g);
    }
    static std::string Text(Engine::Component* board, const std::string& path) {
        Engine::GameObject* g = Child(board, path);
        auto* t = g ? g->GetComponent<Engine::Text>() : nullptr;
        // A marker in place of an empty string, so a missing label is told apart from a label that
        // is there and empty.
        return t ? t->text() : "<none>";
    }
    // False for a hidden object, for one under a hidden parent, and also for a path that does not
    // exist.
    static bool Shown(Engine::Component* board, const std::string& path) {
        Engine::GameObject* g = Child(board, path);
        return g && g->activeInHierarchy();
    }
    static std::string Toast() { return UITestView::Toast(); }
    static std::string L(const char* key) { return LocalizedUtil::ToLocalized(key); }
    // The instance alone does not prove the board is up: it may exist while its group is hidden,
    // so the active state is asked too.
    static bool LobbyUp() { return OnlineLobbyBoard::Ins() && OnlineLobbyBoard::Ins()->gameObject()->activeInHierarchy(); }
    static bool RoomUp() { return OnlineRoomBoard::Ins() && OnlineRoomBoard::Ins()->gameObject()->activeInHierarchy(); }

    // A second player's session in the lobby, making a room of four with that password.
    // A second player's session in the lobby.
    void PeerInLobby() {
        // The old session ends before the flag is cleared, so it cannot set the flag again on
        // behalf of the new one.
        peer.reset();
        peerEvents.inLobby = false;
        peer = std::make_unique<RoomBasedClient::RoomClient>("127.0.0.1", server->LobbyPort(), &peerEvents);
        peer->ConnectLobby();
        // ASSERT leaves this helper alone, not the test that called it, and it needs a function
        // that returns void.
        ASSERT_TRUE(Until([&] { return peerEvents.inLobby; }));
    }
    // The room has four seats, map 0 and 3 laps, which the lobby test reads back from its row. The
    // master's name carries a size tag on purpose, to show that the list prints it as typed.
    void PeerMakesRoom(const std::string& password) {
        PeerInLobby();
        peer->CreateRoom("peer-room", 4, password,
                         {{Protocol::Value(Lobby::MapKey), Protocol::Value(0)},
                          {Protocol::Value(Lobby::LapCountKey), Protocol::Value(3)},
                          {Protocol::Value(Lobby::ModeKey), Protocol::Value(0)},
                          {Protocol::Value(Lobby::MasterNameKey), Protocol::Value("<size=200>Zed")}},
                         {}, "<size=200>Zed", {{Protocol::Value(Lobby::PlayerStateKey), Protocol::Value(0)}});
        // The request only starts the work; the room exists for others once the peer itself is
        // inside it.
        ASSERT_TRUE(Until([&] { return peer->ToRoomClient->InRoom(); }));
    }


    // The focus items of the board's own object (the shown ones) that the direction keys do not
    // reach from the focused one, by name: none on a board usable by the remote alone.
    static std::vector<std::string> NotReachedByKeys(Engine::Component* board) {
        Joystick::FocusManager* m = Joystick::FocusManager::Ins();
        // Without a focused item there is nothing to start from. The marker keeps the list from
        // being empty, so the caller's comparison with an empty list fails.
        if (!m || m->Containers.empty() || !m->CurrentFocusItem) return {"<no focus>"};
        // Just the topmost container is searched, so a board has to be the top one when it is
        // checked.
        const Joystick::FocusItemList& items = m->Containers.back()->Items;
        // A search outward from the focused item: each item found is asked for its neighbour in
        // the four directions. The search follows the keys one way, so an item that can be left
        // but not entered is still reported.
        std::set<Joystick::FocusItemBase*> reached{m->CurrentFocusItem.get()};
        std::vector<Joystick::FocusItemBase*> open{m->CurrentFocusItem.get()};
        while (!open.empty()) {
            Joystick::FocusItemBase* at = open.back();
            open.pop_back();
            // The insert succeeds the first time an item is met and not again. Two items that lead
            // to each other, right and then left, are therefore opened once each and the search
            // ends.
            for (auto d : {Joystick::DirType::Left, Joystick::DirType::Right, Joystick::DirType::Up, Joystick::DirType::Down})
                if (Joystick::FocusItemBase* next = at->Get(d, items); next && reached.insert(next).second)
                    open.push_back(next);
        }
        std::vector<std::string> missed;
        int shown = 0;
        // The controls come from the board's own object and not from the container's list, so a
        // shown control that was never registered there is reported too.
        for (auto* f : board->gameObject()->GetComponentsInChildren<Joystick::FocusItemBase>()) {
            if (!f->gameObject()->activeInHierarchy()) continue;
            ++shown;
            if (!reached.count(f)) missed.push_back(f->gameObject()->name());
        }
        // With one control, or none, the search would find nothing missing. The extra entry makes
        // such a board fail instead of passing on nothing.
        if (shown < 2) missed.push_back("<fewer than two controls>");
        return missed;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Runtime::RunFrame();
    }

    std::unique_ptr<VantorTools::RoomServer> server;
    // Holds a pointer to peerEvents, which is declared after it and so destroyed before it.
    // TearDown resets the peer while the callback object is still there.
    std::unique_ptr<RoomBasedClient::RoomClient> peer;
    PeerCallback peerEvents;
};

TEST_F(OnlineBoardsTest, FromTheChooserThroughTheLobbyToAMadeRoomAndBack) {
    ChooseOnlineMode* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    // The group is kept in two places, by name in the UI seams and in the static pointer, and both
    // must be the same one.
    EXPECT_EQ(VantorUI::UISeams::StoredGroup("ChooseOnlineMode"), ChooseOnlineMode::GroupIns);
    ASSERT_TRUE(Click(chooser, "BtnLobby"));
    ASSERT_TRUE(Until(LobbyUp));
    OnlineLobbyBoard* lobbyBoard = OnlineLobbyBoard::Ins();
    // The tag can come later than the board, so it is waited for. The server is fresh and has no
    // rooms.
    ASSERT_TRUE(Until([&] { return Shown(lobbyBoard, "NoRoomTag"); }));

    ASSERT_TRUE(Click(lobbyBoard, "BtnCreateRoom"));
    Engine::Runtime::RunFrame();
    CreateRoomDialog* create = CreateRoomDialog::Ins();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(Text(create, "BG/PlayerCount/Value"), "6");
    EXPECT_EQ(Text(create, "BG/LapCount/Value"), "2");
    EXPECT_EQ(Text(create, "BG/Map/Value"), L("CreateRoomDialog_BG_Contents_Map_Spin_left_right__1__LabelBG_Text"));
    // The spinners hold their ranges: 6 is the most racers, 3 the most laps.
    ASSERT_TRUE(Click(create, "BG/PlayerCount/BtnRight"));
    // Laps start at 2: the first click gives 3 and the second is held there.
    ASSERT_TRUE(Click(create, "BG/LapCount/BtnRight"));
    ASSERT_TRUE(Click(create, "BG/LapCount/BtnRight"));
    EXPECT_EQ(Text(create, "BG/PlayerCount/Value"), "6");
    EXPECT_EQ(Text(create, "BG/LapCount/Value"), "3");
    ASSERT_TRUE(Click(create, "BG/BtnCreate"));
    ASSERT_TRUE(Until(RoomUp));

    OnlineRoomBoard* room = OnlineRoomBoard::Ins();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(Text(room, "Info/RoomIdText").size(), 36u);
    EXPECT_EQ(Text(room, "Info/PwdText"), L("ONLINEROOMBOARD_UPDATE"));
    EXPECT_EQ(Text(room, "Info/LapText"), "3" + L("GAMEUI_LOBBYROOMLISTITEM_SETDATA_1"));
    EXPECT_EQ(Text(room, "Info/MapText"), L("CreateRoomDialog_BG_Contents_Map_Spin_left_right__1__LabelBG_Text"));
    // Alone in the room: the master's own slot, with no kick button; alone is no race.
    ASSERT_TRUE(Until([&] { return room->Players[0]->HasPlayer; }));
    EXPECT_TRUE(Shown(room, "Slots/Slot0/MasterTag"));
    EXPECT_TRUE(Shown(room, "Slots/Slot0/MimeTag"));
    EXPECT_FALSE(Shown(room, "Slots/Slot0/KickBtn"));
    ASSERT_TRUE(Click(room, "BtnStart"));
    EXPECT_EQ(Toast(), L("ONLINEROOMBOARD_ONSTARTGAMECLICK_1"));

    // The master's settings: a password turned on reaches the room and its board.
    ASSERT_TRUE(Click(room, "BtnRoomSetting"));
    Engine::Runtime::RunFrame();
    RoomSettingDialog* settings = RoomSettingDialog::Ins();
    ASSERT_NE(settings, nullptr);
    // There is nothing to reset while the room has no password; the button comes with the switch.
    EXPECT_FALSE(Shown(settings, "BG/BtnResetPwd"));
    ASSERT_TRUE(Click(settings, "BG/NeedPassword"));
    // The dialog makes up a four-character password as soon as the switch goes on. It is noted
    // here, before the apply, to be looked for on the room board.
    const std::string password = Text(settings, "BG/CurrentPwd");
    EXPECT_EQ(password.size(), 4u);
    EXPECT_TRUE(Shown(settings, "BG/BtnResetPwd"));
    ASSERT_TRUE(Click(settings, "BG/BtnApply"));
    ASSERT_TRUE(Until([&] { return Text(room, "Info/PwdText") == password; }));

    // Leaving the room lands on the chooser, which enters the lobby again.
    ASSERT_TRUE(Click(room, "BtnBack"));
    ASSERT_TRUE(Until(LobbyUp));
    EXPECT_NE(ChooseOnlineMode::GroupIns, nullptr);
    ASSERT_TRUE(Click(OnlineLobbyBoard::Ins(), "BtnBack"));
    EXPECT_TRUE(ChooseOnlineMode::Ins() && ChooseOnlineMode::Ins()->gameObject()->activeInHierarchy());
}

TEST_F(OnlineBoardsTest, ALockedRoomOfTheListIsJoinedWithItsPasswordAndItsHostShownAsTyped) {
    // Made before the game enters the lobby, so the room is there to be listed and its row gets
    // index 0.
    PeerMakesRoom("4321");
    ASSERT_TRUE(Click(Chooser(), "BtnLobby"));
    ASSERT_TRUE(Until(LobbyUp));
    OnlineLobbyBoard* lobbyBoard = OnlineLobbyBoard::Ins();
    ASSERT_TRUE(Until([&] { return Child(lobbyBoard, "Scroller/Content/room0") != nullptr; }));
    EXPECT_FALSE(Shown(lobbyBoard, "NoRoomTag"));
    EXPECT_TRUE(Shown(lobbyBoard, "Scroller/Content/room0/PasswordFlag"));
    EXPECT_EQ(Text(lobbyBoard, "Scroller/Content/room0/RoomMasterName"), "<size=200>Zed");
    // One player, the room's master, of the four seats.
    EXPECT_EQ(Text(lobbyBoard, "Scroller/Content/room0/PlayerCount"), L("GAMEUI_LOBBYROOMLISTITEM_SETDATA") + "1/4");
    EXPECT_EQ(Text(lobbyBoard, "Scroller/Content/room0/LapCount"), "3" + L("GAMEUI_LOBBYROOMLISTITEM_SETDATA_1"));

    ASSERT_TRUE(Click(lobbyBoard, "Scroller/Content/room0/BtnJoin"));
    Engine::Runtime::RunFrame();
    JoinRoomWithPwdDialog* dialog = JoinRoomWithPwdDialog::Ins();
    ASSERT_NE(dialog, nullptr);
    // Sets the text without raising a change event, so the dialog has to read the field when its
    // button is clicked.
    dialog->PwdInput->SetTextWithoutNotify("4321");
    ASSERT_TRUE(Click(dialog, "BG/BtnJoin"));
    ASSERT_TRUE(Until(RoomUp));
    OnlineRoomBoard* room = OnlineRoomBoard::Ins();
    EXPECT_EQ(Text(room, "Info/RoomIdText"), "peer-room");
    // The password shows on the board of a player who joined, not just on the master's.
    ASSERT_TRUE(Until([&] { return Text(room, "Info/PwdText") == "4321"; }));
    // Not the master: no kick buttons, and the settings are the master's.
    for (int i = 0; i < room->ItemCount(); ++i) EXPECT_FALSE(Shown(room, "Slots/Slot" + std::to_string(i) + "/KickBtn")) << i;
    ASSERT_TRUE(Click(room, "BtnRoomSetting"));
    EXPECT_EQ(Toast(), L("ONLINEROOMBOARD_ONSTARTGAMECLICK"));
}

TEST_F(OnlineBoardsTest, ARoomTheGameLocksAsItMakesItLetsAnotherClientInByItsPasswordOnly) {
    ASSERT_TRUE(Click(Chooser(), "BtnLobby"));
    ASSERT_TRUE(Until(LobbyUp));
    ASSERT_TRUE(Click(OnlineLobbyBoard::Ins(), "BtnCreateRoom"));
    Engine::Runtime::RunFrame();
    ASSERT_TRUE(Click(CreateRoomDialog::Ins(), "BG/NeedPassword"));
    ASSERT_TRUE(Click(CreateRoomDialog::Ins(), "BG/BtnCreate"));
    ASSERT_TRUE(Until(RoomUp));
    OnlineRoomBoard* room = OnlineRoomBoard::Ins();
    ASSERT_TRUE(Until([&] { return room->Players[0]->HasPlayer; }));
    RoomBasedClient::GameRoom* made = Lobby::Ins->RoomClient->ToRoomClient->Room.get();
    // A plain pointer to the room the game's client owns. It holds as long as the game stays in
    // that room, which it does to the end of this test.
    ASSERT_NE(made, nullptr);
    const std::string name = made->Name(), password = made->Password();
    ASSERT_EQ(password.size(), 4u);

    // A client of its own (the game's wire types are this process's), first with a wrong password.
    PeerInLobby();
    // Certain to be wrong: a room password of 1000 is tried with 1001, and any other password with
    // 1000.
    peer->JoinRoom(name, password == "1000" ? "1001" : "1000", "Bob", {});
    ASSERT_TRUE(Until([&] { return !peerEvents.joinsFailed.empty(); }));
    EXPECT_EQ(peerEvents.joinsFailed[0], RoomServerModel::JoinRoomResult::AuthFail);
    peer->JoinRoom(name, password, "Bob", {});
    // A second refusal ends the wait as well, so the next check fails at once instead of after the
    // full time limit.
    ASSERT_TRUE(Until([&] { return peer->ToRoomClient->InRoom() || peerEvents.joinsFailed.size() > 1; }));
    EXPECT_EQ(peerEvents.joinsFailed.size(), 1u);
    // The count is checked from both ends: the game's room hears of the newcomer, and the
    // newcomer's copy of the room holds both players.
    ASSERT_TRUE(Until([&] { return made->Players.size() == 2; }));
    EXPECT_EQ(peer->ToRoomClient->Room->Players.size(), 2u);
}

TEST_F(OnlineBoardsTest, AnEmptyRoomIdAsksForOneAndACancelledWaitClosesBothSessionsForTheChooser) {
    ASSERT_TRUE(Click(Chooser(), "BtnLobby"));
    ASSERT_TRUE(Until(LobbyUp));
    ASSERT_TRUE(Click(OnlineLobbyBoard::Ins(), "BtnInputRoomId"));
    Engine::Runtime::RunFrame();
    InputRoomIdDialog* dialog = InputRoomIdDialog::Ins();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Click(dialog, "BG/BtnJoin"));
    EXPECT_EQ(Toast(), L("INPUTROOMIDDIALOG_ONJOINROOMCLICK"));
    // No waiting tip is up, so the empty id was turned down in the dialog without a request to
    // wait for.
    EXPECT_EQ(WaittingTipWithCancel::Ins(), nullptr);

    dialog->RoomIdInput->SetTextWithoutNotify("no-such-room");
    ASSERT_TRUE(Click(dialog, "BG/BtnJoin"));
    // Cancelled before another frame runs, while the join is still under way.
    CancelOnlineWait();
    EXPECT_TRUE(Lobby::Ins->ConnectCanceled);
    EXPECT_TRUE(ChooseOnlineMode::Ins() && ChooseOnlineMode::Ins()->gameObject()->activeInHierarchy());
    // Time for a late answer to arrive. It must not reopen a session or bring the lobby board up
    // over the chooser.
    for (int i = 0; i < 30; ++i) Engine::Runtime::RunFrame();
    EXPECT_FALSE(Lobby::Ins->RoomClient->ToLobbyClient->Connected());
    EXPECT_FALSE(Lobby::Ins->RoomClient->ToRoomClient->InRoom());
    EXPECT_FALSE(LobbyUp());
}

// A listed room as the lobby sends it (or without the entries a bad server leaves out).
std::shared_ptr<RoomBasedClient::LobbyRoom> Listed(const char* name, int players, int robots, int max, bool complete = true) {
    auto room = std::make_shared<RoomBasedClient::LobbyRoom>();
    // An incomplete room keeps no properties at all, so the name and the counts passed in are
    // dropped.
    if (complete)
        room->selfProperties = {{Protocol::Value("Name"), Protocol::Value(name)},
                                {Protocol::Value("PlayerCount"), Protocol::Value(players)},
                                {Protocol::Value("MaxPlayerCount"), Protocol::Value(max)},
                                {Protocol::Value("IsOpen"), Protocol::Value(true)}};
    // Zero computer players leaves the entry out altogether, so the row also has to cope with its
    // absence.
    if (robots) room->LobbyCustomProperties = {{Protocol::Value(Lobby::RobotCountKey), Protocol::Value(robots)}};
    return room;
}

TEST_F(OnlineBoardsTest, TheRoomListCountsComputerPlayersAndShowsEveryFetchedRoomEvenAnIncompleteOne) {
    Lobby* lobby = ChooseOnlineMode::EnsureLobby();
    std::vector<std::shared_ptr<RoomBasedClient::LobbyRoom>> rooms{Listed("full-ish", 3, 2, 6), Listed("", 0, 0, 0, false)};
    // Two rooms are there already and indexes 2 to 99 add 98, which makes 100.
    for (int i = 2; i < 100; ++i) rooms.push_back(Listed(("r" + std::to_string(i)).c_str(), 1, 0, 4));
    // Put straight into the client's list, so this test needs no connection and can hold a room
    // that lacks its entries.
    lobby->RoomClient->ToLobbyClient->FetchedRooms = rooms;
    OnlineLobbyBoard* board = OnlineLobbyBoard::Show();
    ASSERT_NE(board, nullptr);
    Frames(2);
    EXPECT_EQ(board->NumberOfCells(), 100);
    EXPECT_FALSE(Shown(board, "NoRoomTag"));
    const std::string label = L("GAMEUI_LOBBYROOMLISTITEM_SETDATA");
    // 3 players and 2 computer players of 6 seats give 5/6. The incomplete room on the next row
    // reads 0/0 with an empty id.
    EXPECT_EQ(Text(board, "Scroller/Content/room0/PlayerCount"), label + "5/6");
    EXPECT_EQ(Text(board, "Scroller/Content/room1/PlayerCount"), label + "0/0");
    EXPECT_EQ(Text(board, "Scroller/Content/room1/RoomId"), "");
    EXPECT_FALSE(Shown(board, "Scroller/Content/room0/PasswordFlag"));

    // An empty list shows the no-room tag.
    lobby->RoomClient->ToLobbyClient->FetchedRooms.clear();
    Frames(1);
    EXPECT_EQ(board->NumberOfCells(), 0);
    EXPECT_TRUE(Shown(board, "NoRoomTag"));
}

TEST_F(OnlineBoardsTest, OnATelevisionTheDirectionKeysReachEveryControlOfEveryOnlineBoard) {
    GameClient::Client::Config()->TVMode = true;
    // The root was built in SetUp, before television mode was set, so it is built again for the
    // boards to come up in that mode.
    UIRoot::Rebuild();
    Frames(2);
    const std::vector<std::string> none;
    // Gives the lobby a row, so the controls inside a list row are part of the search too.
    PeerMakesRoom("");
    ChooseOnlineMode* chooser = Chooser();
    Frames(3);
    EXPECT_EQ(NotReachedByKeys(chooser), none) << "chooser";
    ASSERT_TRUE(Click(chooser, "BtnLobby"));
    ASSERT_TRUE(Until([] { return LobbyUp() && Child(OnlineLobbyBoard::Ins(), "Scroller/Content/room0"); }));
    Frames(3);
    OnlineLobbyBoard* lobbyBoard = OnlineLobbyBoard::Ins();
    EXPECT_EQ(NotReachedByKeys(lobbyBoard), none) << "lobby";

    // Each dialog over the lobby board, closed again by its own close button.
    const std::vector<std::pair<std::function<Engine::Component*()>, const char*>> dialogs = {
        {[] { return CreateRoomDialog::Show(); }, "create"},
        {[] { return InputRoomIdDialog::Show(); }, "room id"},
        {[] { return JoinRoomWithPwdDialog::Show(nullptr); }, "password"},
    };
    for (const auto& [show, name] : dialogs) {
        Engine::Component* dialog = show();
        ASSERT_NE(dialog, nullptr) << name;
        Frames(3);
        EXPECT_EQ(NotReachedByKeys(dialog), none) << name;
        // Closed before the next one opens, so the following dialog is again the top container
        // that the search looks at.
        ASSERT_TRUE(Click(dialog, "BG/BtnClose")) << name;
        Frames(2);
    }

    // The room board as its master, with a second racer shown (its kick button up).
    ASSERT_TRUE(Click(lobbyBoard, "BtnCreateRoom"));
    Frames(1);
    ASSERT_TRUE(Click(CreateRoomDialog::Ins(), "BG/NeedPassword"));
    ASSERT_TRUE(Click(CreateRoomDialog::Ins(), "BG/BtnCreate"));
    ASSERT_TRUE(Until(RoomUp));
    OnlineRoomBoard* room = OnlineRoomBoard::Ins();
    ASSERT_TRUE(Until([&] { return room->Players[0]->HasPlayer; }));
    // Fills the second slot by hand instead of letting a second client join; what counts here is
    // that its kick button is shown and has to be reached.
    room->ShowItem(1, GameClient::Client::User()->ChoosedPlayerInfo(), false, false, true, 1);
    ASSERT_TRUE(Shown(room, "Slots/Slot1/KickBtn"));
    Frames(3);
    EXPECT_EQ(NotReachedByKeys(room), none) << "room";

    ASSERT_TRUE(Click(room, "BtnRoomSetting"));
    Frames(2);
    RoomSettingDialog* settings = RoomSettingDialog::Ins();
    // Turning the password on brings up the reset button, one more control for the keys to reach.
    ASSERT_TRUE(Click(settings, "BG/NeedPassword"));
    Frames(3);
    EXPECT_EQ(NotReachedByKeys(settings), none) << "settings";
}

TEST_F(OnlineBoardsTest, GoingBackToAChooserNotOnTheStackThrowsAndTheWayBackFromARaceSurvivesIt) {
    // Two checks in one: the inner catch compares the message and throws the exception on, and the
    // outer one checks its type. Without the rethrow the outer check would see no exception.
    EXPECT_THROW(
        {
            try {
                ChooseOnlineMode::BackToMe();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), ChooseOnlineMode::NotOnStack);
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(ChooseOnlineMode::BackAndEnterLobby(), std::runtime_error);
    // A race left for the lobby with no chooser behind it: logged, and the menus go on.
    OnlineLobbyBoard::Show();
    Frames(1);
    // Takes the same way back, but here the exception must not come out of the event, or the test
    // would end at this line.
    VantorUI::UIEvents::LeftForLobby();
    Frames(1);
    EXPECT_TRUE(LobbyUp());

    // With the chooser on the stack, the same way lands on it and enters the lobby.
    Chooser();
    OnlineLobbyBoard::Show();
    Frames(1);
    VantorUI::UIEvents::LeftForLobby();
    // Checked without running a frame: the event itself lands on the chooser, and the lobby
    // follows once its connection stands.
    EXPECT_TRUE(ChooseOnlineMode::Ins() && ChooseOnlineMode::Ins()->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Until(LobbyUp));
}

}  // namespace

namespace {

using namespace GameUI;

// The content of the common dialog that is up, or "".
std::string DialogShown() {
    // Takes the first active dialog that has a content text and passes over hidden ones. A dialog
    // with an empty text looks the same as none.
    for (CommonDialog* d : Engine::FindObjectsOfType<CommonDialog>())
        if (d->gameObject()->activeInHierarchy() && d->Content) return d->Content->text();
    return "";
}

// The lobby's failure roads reach the player: an unreachable lobby ends the wait in the
// connect-failed dialog, whose confirm leaves the player on the chooser; a refused room, a kick and
// a slow connection are told in a tip, and a kick goes back to the chooser.
TEST_F(OnlineBoardsTest, TheLobbysFailureRoadsAreToldAndLeadBackToTheChooser) {
    // Shown directly and not through Chooser, which would point the lobby at the running server.
    ChooseOnlineMode* chooser = ChooseOnlineMode::Show();
    ASSERT_NE(chooser, nullptr);
    Lobby* lobby = ChooseOnlineMode::EnsureLobby();
    lobby->Host = "127.0.0.1";
    lobby->Port = 1;  // nobody listens there
    Engine::Runtime::RunFrame();
    chooser->OnLobbyModeClicked();
    // The dialog appears when the connection attempt has failed, which takes an unknown number of
    // frames.
    ASSERT_TRUE(Until([] { return !DialogShown().empty(); }));
    EXPECT_EQ(DialogShown(), L("LOBBY_ONCONNECTFAIL"));
    EXPECT_EQ(WaittingTipWithCancel::Ins(), nullptr) << "the wait is over";
    // Confirms whichever dialog is up by its own button, as the player would.
    for (CommonDialog* d : Engine::FindObjectsOfType<CommonDialog>())
        if (d->gameObject()->activeInHierarchy() && d->BtnConfirm) Engine::EventSystem::Click(d->BtnConfirm->gameObject());
    Engine::Runtime::RunFrame();
    EXPECT_EQ(ModMenu::Ins()->TopGroup(), ChooseOnlineMode::GroupIns);

    // From here on the events are raised by hand, so no server has to refuse a room, slow down or
    // kick.
    Game::OnlineEvents::CreateRoomFailed(RoomServerModel::CreateRoomResult::Fail, "");
    Engine::Runtime::RunFrame();
    EXPECT_EQ(Toast(), L("LOBBY_ONCREATEROOMFAILED"));
    Game::OnlineEvents::SlowPing(450);
    Engine::Runtime::RunFrame();
    // The measured value is joined to the text as it is: 450 reads as 450ms.
    EXPECT_EQ(Toast(), L("LOBBY_ONPINGUPDATE") + "450ms");
    // Puts the lobby over the chooser first, so that landing on the chooser after the kick is a
    // real step back.
    OnlineLobbyBoard::Show();
    Engine::Runtime::RunFrame();
    Game::OnlineEvents::Kicked(false);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(Toast(), L("LOBBY_ONBEENKICKROOM"));
    EXPECT_EQ(ModMenu::Ins()->TopGroup(), ChooseOnlineMode::GroupIns);
}

}  // namespace
