/*
 * Drives the in-memory room model and checks both its state and what it announces. Most tests call
 * EnterRoom with the own id, a flag, the other players and a Recorder; after that they either call
 * setters on room() or pass a command to roomLink->Deliver. They then compare the model, the
 * recorder's lines and the number of commands counted on the link. Deliver does its work before it
 * returns, so results and exceptions can be read straight after it. Tests that compare the whole
 * event list clear it after entering; the others look only at its last line.
 */
#include "../OnlineFixture.h"

#include "online/wire/DictionaryExtensions.h"

using namespace OnlineTests;
using ProtocolBuffers::DictionaryExtensions::AddOrUpdateOrRemove;
using ProtocolBuffers::DictionaryExtensions::ToStringFull;

namespace {

// Every property announcement, as "<set>:<change>".
class Recorder : public IRoomClientCallback {
public:
    // Expectations compare these lines as exact text, so a changed prefix or a change in the
    // ToStringFull format breaks them. Callbacks with empty bodies leave no trace here and so
    // cannot disturb a comparison.
    std::vector<std::string> events;
    void OnConnected() override {}
    void OnConnectFail(std::exception_ptr) override {}
    void OnDisconnected(ClientEngine::CloseCause c) override {
        events.push_back("Disconnected:" + std::string(ClientEngine::CloseCauseName(c)));
    }
    void OnCreateRoomFailed(RoomServerModel::CreateRoomResult) override {}
    void OnJoinRoomFailed(RoomServerModel::JoinRoomResult) override {}
    void OnCreatedRoom() override { events.push_back("CreatedRoom"); }
    void OnJoinedLobby() override {}
    void OnLeftLobby() override {}
    void OnRoomListUpdate() override {}
    void OnJoinedRoom() override { events.push_back("JoinedRoom"); }
    void OnBeenKickRoom() override { events.push_back("BeenKick"); }
    void OnLeftRoom() override { events.push_back("LeftRoom"); }
    void OnPlayerJoin(RoomPlayer& p) override { events.push_back("Join:" + std::to_string(p.Id)); }
    void OnPlayerLeave(RoomPlayer& p) override { events.push_back("Leave:" + std::to_string(p.Id)); }
    void OnMasterClientSwitched(RoomPlayer& p) override { events.push_back("Master:" + std::to_string(p.Id)); }
    // The map handed over holds just the change, not the merged properties: closing the room gives
    // "self:{IsOpen=False,}" although the room has other self properties.
    void OnRoomSelfPropertiesChanged(const PropertyMap& c) override { events.push_back("self:" + ToStringFull(c)); }
    void OnRoomLobbyPropertiesChanged(const PropertyMap& c) override { events.push_back("lobby:" + ToStringFull(c)); }
    void OnRoomOtherPropertiesChanged(const PropertyMap& c) override { events.push_back("other:" + ToStringFull(c)); }
    void OnPlayerPropertiesChanged(RoomPlayer& p, const PropertyMap& c) override {
        events.push_back("player" + std::to_string(p.Id) + ":" + ToStringFull(c));
    }
    void OnPingUpdate(int) override {}
};

}  // namespace

TEST(PropertyMerge, NullRemovesPresentKeysAndIsIgnoredForAbsentOnes) {
    Protocol::ValueMap origin{{Value("a"), Value(1)}, {Value("b"), Value(2)}};
    // From {a=1,b=2}: the null removes a, the null for c finds nothing to remove, b is overwritten
    // with 5 and d is added, which leaves {b=5,d=x,}.
    AddOrUpdateOrRemove(origin, {{Value("a"), Value()}, {Value("c"), Value()}, {Value("b"), Value(5)},
                                 {Value("d"), Value("x")}});
    // ToStringFull puts a comma after each entry, the last included; an empty map has none.
    EXPECT_EQ(ToStringFull(origin), "{b=5,d=x,}");
    EXPECT_EQ(ToStringFull({}), "{}");
}

TEST(PropertyMerge, OnlyBuiltInTypesAreInternal) {
    struct Rec {};
    for (const Value& v : {Value(true), Value(1), Value(1.5f), Value(2.5), Value(int64_t{7}), Value("s"),
                           Value(Protocol::Bytes{1}), Value::Array({}), Value::List({}), Value(Protocol::ValueMap{})})
        EXPECT_TRUE(Protocol::IsInternalType(v)) << v.TypeName();
    // A null is not internal, although a null is accepted as a removal in a merge. Engine vectors
    // and quaternions are refused as well, not only records.
    for (const Value& v : {Value(), Value(Engine::Vector3{1, 2, 3}), Value(Engine::Quaternion::identity()),
                           Value::Record(std::make_shared<Rec>(), "Rec")})
        EXPECT_FALSE(Protocol::IsInternalType(v)) << v.TypeName();
}

TEST_F(OnlineTest, TakingARoomWithNoOtherPlayersHoldsOnlyTheOwnPlayer) {
    Recorder rec;
    EnterRoom(1000, true, {}, &rec);
    ASSERT_EQ(room().Players.size(), 1u);
    EXPECT_TRUE(room().MinePlayer->IsMine());
    EXPECT_EQ(room().Name(), "r");
    EXPECT_EQ(rec.events.back(), "JoinedRoom");
}

TEST_F(OnlineTest, SelfPropertySettersSendOnlyRealChanges) {
    Recorder rec;
    // The own player and three others make four, which fills the room at its limit of 4.
    EnterRoom(1000, true, {{2000, false}, {3000, false}, {4000, false}}, &rec);
    EXPECT_TRUE(room().IsRoomFull());
    rec.events.clear();
    // These three calls repeat values the room already holds. Each setter compares first, so
    // nothing is announced and nothing is sent.
    room().SetMaxPlayerCount(4);
    room().SetIsOpen(true);
    room().SetPassword("");
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(roomLink->Count("SetRoomSelfProp"), 0u);

    // The setter changes the model, announces and sends within the call. No answer is delivered
    // here, so the new value does not wait for one.
    room().SetIsOpen(false);
    EXPECT_FALSE(room().IsOpen());
    EXPECT_EQ(rec.events, std::vector<std::string>{"self:{IsOpen=False,}"});
    EXPECT_EQ(roomLink->Count("SetRoomSelfProp"), 1u);
    // Fullness is worked out from the current limit: four players against 5 leave a place free.
    room().SetMaxPlayerCount(5);
    EXPECT_FALSE(room().IsRoomFull());
}

TEST_F(OnlineTest, MissingSelfPropertyIsNotFound) {
    // A room built without properties has no defaults to fall back on, so its getters throw
    // instead of returning an empty name or false.
    GameRoom empty;
    EXPECT_THROW(empty.Name(), NotFoundException);
    EXPECT_THROW(empty.IsOpen(), NotFoundException);
}

TEST_F(OnlineTest, LobbyPropertiesRefuseGameTypesAndChangeNothing) {
    Recorder rec;
    EnterRoom(1000, true, {}, &rec);
    rec.events.clear();
    struct PlayerRecord {};
    try {
        // The acceptable entry stands beside the refused one on purpose. The whole map must be
        // checked before any of it is merged, or Map=1 would stay behind after the exception.
        room().SetLobbyProp({{Value("Map"), Value(1)}, {Value("P"), Value::Record(std::make_shared<PlayerRecord>(), "PlayerInfo")}});
        FAIL() << "accepted a record";
    } catch (const std::invalid_argument& e) {
        // The name in the message is the second argument of Value::Record, not the C++ type
        // PlayerRecord. The text must match to the letter, with the space before the comma and the
        // two spaces after the name.
        EXPECT_STREQ(e.what(), "Lobby Properties Only Support Internal Type ,PlayerInfo  is not internal type");
    }
    EXPECT_FALSE(room().LobbyCustomProperties.Contains(Value("Map")));
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(roomLink->Count("SetRoomLobbyProp"), 0u);

    // A null for an absent key changes nothing but is still announced and sent.
    room().SetOtherProp({{Value("gone"), Value()}});
    // Unlike the self property setters, this one does not compare with the present value before it
    // announces and sends.
    EXPECT_TRUE(room().OtherCustomProperties.empty());
    EXPECT_EQ(rec.events, std::vector<std::string>{"other:{gone=null,}"});
    EXPECT_EQ(roomLink->Count("SetRoomOtherProp"), 1u);
}

TEST_F(OnlineTest, ReceivedChangesMergeIntoTheNamedPlayerOrFailForUnknownOnes) {
    Recorder rec;
    EnterRoom(1000, false, {{2000, true}, {3000, false}}, &rec);
    auto change = std::make_shared<SetPlayerProp>();
    change->PlayerId = 2000;
    change->SenderId = 2000;
    // The sender is the player itself here, which is one of the two ways a player's properties may
    // change.
    change->ChangedPart = {{Value("state"), Value(1)}};
    roomLink->Deliver(change);
    EXPECT_EQ(room().GetPlayer(2000).CustomProperties.Find(Value("state"))->AsInt(), 1);
    EXPECT_EQ(rec.events.back(), "player2000:{state=1,}");

    // Another player's properties, and the room's, change only through the master.
    struct Case {
        // Player 2000 is the master. It may change 3000, and 3000 may change itself, but 3000 may
        // not change 2000. Sender 0 is neither the player nor the master, so it is refused too.
        int player, sender;
        bool merged;
    } cases[] = {{3000, 2000, true}, {3000, 3000, true}, {2000, 3000, false}, {3000, 0, false}};
    for (const Case& c : cases) {
        auto other = std::make_shared<SetPlayerProp>();
        other->PlayerId = c.player;
        other->SenderId = c.sender;
        other->ChangedPart = {{Value("k"), Value(c.sender)}};
        // Emptied before each delivery because 3000 comes up three times: a "k" left from the
        // second case would make the refused fourth one look merged.
        room().GetPlayer(c.player).CustomProperties = {};
        roomLink->Deliver(other);
        EXPECT_EQ(room().GetPlayer(c.player).CustomProperties.Find(Value("k")) != nullptr, c.merged)
            << c.player << " from " << c.sender;
    }
    for (int sender : {3000, 2000}) {
        auto robots = std::make_shared<SetRoomOtherProp>();
        robots->SenderId = sender;
        robots->ChangedPart = {{Value("robots"), Value(sender)}};
        roomLink->Deliver(robots);
    }
    EXPECT_EQ(room().OtherCustomProperties.Find(Value("robots"))->AsInt(), 2000);

    auto unknown = std::make_shared<SetPlayerProp>();
    unknown->PlayerId = 9000;
    // No player 9000 is in the room, and the exception passes out through Deliver to the caller.
    EXPECT_THROW(roomLink->Deliver(unknown), NotFoundException);
}

TEST_F(OnlineTest, MasterSwitchSetsTheFlagOnTheNewMasterOnlyAndAnUnknownOneChangesNothing) {
    Recorder rec;
    EnterRoom(1000, false, {{2000, true}, {3000, false}}, &rec);
    auto cmd = std::make_shared<ChangeMasterClient>();
    cmd->NewMasterClientId = 1000;
    roomLink->Deliver(cmd);
    EXPECT_TRUE(room().MinePlayer->IsMaster);
    // The switch must also clear the flag on the old master, or the room would hold two.
    EXPECT_FALSE(room().GetPlayer(2000).IsMaster);
    EXPECT_FALSE(room().GetPlayer(3000).IsMaster);
    EXPECT_EQ(rec.events.back(), "Master:1000");

    // A switch to a player the room does not hold is refused before any flag changes, so the room
    // keeps its master (who adds computer players and starts the race).
    auto unknown = std::make_shared<ChangeMasterClient>();
    unknown->NewMasterClientId = 9000;
    EXPECT_THROW(roomLink->Deliver(unknown), NotFoundException);
    EXPECT_TRUE(room().MinePlayer->IsMaster);
    EXPECT_FALSE(room().GetPlayer(2000).IsMaster);
    // The last line is still the one from the first switch, so the refused switch was not
    // announced.
    EXPECT_EQ(rec.events.back(), "Master:1000");
}

TEST_F(OnlineTest, LeavingPlayerTakesOnlyTheViewsMarkedToGo) {
    Recorder rec;
    EnterRoom(1000, true, {{2000, false}}, &rec);
    RoomPlayer& other = room().GetPlayer(2000);
    // The first argument is added to the player's id to make the view's id: 2000 with 1 gives
    // 2001, and with 2 gives 2002.
    other.InvokeMethod("_Instantiate", {1, "Test/Bike", Engine::Vector3{}, Engine::Quaternion::identity(), Value()}, 2000);
    other.InvokeMethod("_Instantiate", {2, "Test/Bike", Engine::Vector3{}, Engine::Quaternion::identity(), Value()}, 2000);
    RoomView* stays = room().FindView(2001);
    RoomView* goes = room().FindView(2002);
    ASSERT_TRUE(stays && goes);
    // This flag alone decides between the two views; they are made the same way otherwise.
    stays->DestroyOnPlayerLeave = false;
    // The references are taken while both objects exist. Once the player has left, the RoomView
    // pointers must not be followed, but a Ref can still be asked whether its object lives.
    Engine::Ref<Engine::GameObject> stayObject(stays->gameObject()), goObject(goes->gameObject());

    auto leave = std::make_shared<PlayerLeaveRoom>();
    leave->PlayerId = 2000;
    roomLink->Deliver(leave);
    // The references are read only after a frame has run, which gives the destruction time to
    // finish.
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(stayObject);
    EXPECT_FALSE(goObject);
    // The view that stays loses its place in the room as well; only its game object lives on.
    EXPECT_TRUE(room().Views.empty());
    EXPECT_EQ(room().FindPlayer(2000), nullptr);
    EXPECT_EQ(rec.events.back(), "Leave:2000");

    // An update for the view that stayed no longer reaches it.
    auto update = std::make_shared<ViewUpdate>();
    update->ViewAndObjects[2001] = {Value(1)};
    update->SenderId = 2000;
    EXPECT_THROW(roomLink->Deliver(update), NotFoundException);
}

TEST_F(OnlineTest, KickReportsTheCloseBeforeTheKickAndReleasesTheRoom) {
    Recorder rec;
    EnterRoom(1000, true, {}, &rec);
    client->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {});
    // The own player's first view is 1001, by the same sum as for the others: 1000 and 1.
    Engine::Ref<Engine::GameObject> bike(room().FindView(1001)->gameObject());
    rec.events.clear();
    roomLink->Deliver(std::make_shared<BeenKick>());
    EXPECT_TRUE(client->BeenKick);
    // The order matters to the receiver: the room has been left and the session closed by the time
    // the kick is announced.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"LeftRoom", "Disconnected:ClosedByClientLogic", "BeenKick"}));
    EXPECT_FALSE(client->ToRoomClient->InRoom());
    // As when a player leaves, the object is looked at only after a frame.
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(bike);
}
