/*
 * Checks how a RoomClient creates, destroys, calls and updates networked views, offline and in a
 * room. Tests in a room call EnterRoom, act through client or deliver hand-made messages to
 * roomLink, and then compare what ran on the probe components, what was sent and what was logged.
 * A player's view ids are the player id plus a small number, as in 1001 or 2001, while scene views
 * use the small number alone, so an id tells whose view it is. Much of the checking turns on who
 * sent a message and whether that player is the master or controls the view.
 */
#include "../OnlineFixture.h"

#include <thread>

using namespace OnlineTests;

namespace {
ProbeView* ViewOf(Engine::GameObject* g) { return g->GetComponent<ProbeView>(); }
// The probe that records calls sits on the same object as the view, so it can be reached from any
// view the room finds.
RpcProbe* ProbeOf(RoomView* v) { return v->GetComponent<RpcProbe>(); }

// A call without arguments as another client would send it. The sender is set freely, so a test
// can also name the wrong player or one who is not in the room.
std::shared_ptr<RoomBasedClient::ViewRpc> PeerCall(int viewId, const std::string& method, int sender) {
    auto c = std::make_shared<RoomBasedClient::ViewRpc>();
    c->BroadcastType = BroadcastType::All;
    c->ViewId = viewId;
    c->MethodName = method;
    c->SenderId = sender;
    return c;
}
}  // namespace

TEST_F(OnlineTest, OfflineCreationIsLocalAndAtOnce) {
    // The flag is static and so applies to every client; it is set before the client is used.
    RoomClient::OfflineMode = true;
    RoomClient offline("h", 1, nullptr);
    Engine::GameObject* mine = offline.Instantiate("Test/Bike", {1, 2, 3}, Engine::Quaternion::identity(), {true, 7});
    Engine::GameObject* rival = offline.InstantiateSceneView("Test/Bike", {}, Engine::Quaternion::identity(), {false, 8});
    EXPECT_EQ(ViewOf(mine)->instantiated, 1);
    // The creation data arrives unchanged and in order, separately for each object.
    EXPECT_EQ(ViewOf(mine)->instantiateData, (ValueArray{true, 7}));
    EXPECT_EQ(ViewOf(rival)->instantiateData, (ValueArray{false, 8}));
    EXPECT_EQ(ViewOf(mine)->Id(), 0);  // no room, no id
    EXPECT_TRUE(ViewOf(mine)->Room.expired());
    EXPECT_EQ(mine->transform()->position(), (Engine::Vector3{1, 2, 3}));

    try {
        // A prefab without a view is refused even offline. The text is compared letter by letter,
        // so it has to change together with the code that throws it.
        offline.Instantiate("Test/Plain", {}, Engine::Quaternion::identity(), {});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Test/Plain don't hava a RoomPlayerView component");
    }

    // The reference turns false once the object is gone, which a raw pointer could not show. A
    // frame is run first, as the check does not ask for destruction inside the call.
    Engine::Ref<Engine::GameObject> ref(mine);
    offline.DestoryView(ViewOf(mine));
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(ref);
}

TEST_F(OnlineTest, OfflineRemoteCallsRunLocallyExceptForOthers) {
    RoomClient::OfflineMode = true;
    RoomClient offline("h", 1, nullptr);
    ProbeView* view = ViewOf(offline.Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {}));
    RpcProbe* probe = ProbeOf(view);
    // Offline the local client plays every part except the others: a call for the master or
    // through the server runs here once, and only Others has no receiver.
    struct Case {
        BroadcastType type;
        size_t runs;
    } cases[] = {{BroadcastType::Others, 0}, {BroadcastType::MasterOnly, 1}, {BroadcastType::All, 1},
                 {BroadcastType::AllViaServer, 1}};
    for (const Case& c : cases) {
        probe->calls.clear();
        view->Rpc(c.type, "Hit", {1, 2});
        EXPECT_EQ(probe->calls.size(), c.runs) << int(c.type);
    }
    // "__Use" goes to the others only, so offline it goes nowhere; the attack runs here.
    probe->calls.clear();
    view->Rpc(BroadcastType::Others, "__Use", {6001});
    view->Rpc(BroadcastType::All, "__RpcDoAttack", {});
    EXPECT_EQ(probe->calls, std::vector<std::string>{"__RpcDoAttack"});
}

TEST_F(OnlineTest, OnlyRegisteredMethodsCanBeCalledByName) {
    RoomClient::OfflineMode = true;
    RoomClient offline("h", 1, nullptr);
    ProbeView* view = ViewOf(offline.Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {}));
    // All four names fail with the same message, lifecycle names included: being callable depends
    // on registration, not on what a component happens to contain.
    for (const char* name : {"Secret", "Awake", "OnDestroy", "Nope"}) {
        try {
            view->Rpc(BroadcastType::All, name, {});
            FAIL() << name;
        } catch (const NotFoundException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("View Rpc Method : ") + name + " Not Found");
        }
    }
    EXPECT_TRUE(ProbeOf(view)->calls.empty());
}

TEST_F(OnlineTest, OutsideARoomOnlineCreationAndDestructionFail) {
    RoomClient none("h", 1, nullptr);
    // The inner handler checks the text and throws again, so that the outer macro can still check
    // the type.
    EXPECT_THROW(
        {
            try {
                none.Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {});
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Instantiate Operate must in room");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(none.InstantiateSceneView("Test/Bike", {}, Engine::Quaternion::identity(), {}), std::runtime_error);
    EXPECT_THROW(none.DestoryView(nullptr), std::runtime_error);
    // The failures come before any object is made, so nothing is left behind to clean up.
    EXPECT_TRUE(made.empty());
}

TEST_F(OnlineTest, InRoomCreationTakesIdsAndTellsTheOthers) {
    EnterRoom(1000, true);
    // The three creations take the numbers 1 to 3 of player 1000, which gives the views 1001 to
    // 1003.
    Engine::GameObject* a = client->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {true});
    client->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {true});
    client->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {true});
    EXPECT_EQ(ViewOf(a)->Id(), 1001);
    EXPECT_TRUE(ViewOf(a)->IsMine());
    // Ids 1 and 3 in use: the next one is 2.
    room().MinePlayer->Views.erase(1002);
    room().Views.erase(1002);
    // The result is the number within the player, 2 and not 1002. The lowest gap is used before
    // counting on to 4.
    EXPECT_EQ(room().MinePlayer->NewViewIdInPlayer(), 2);

    Engine::GameObject* scene = client->InstantiateSceneView("Test/Bike", {}, Engine::Quaternion::identity(), {false});
    // Scene views count from 1 in a range of their own, untouched by the player's views.
    EXPECT_EQ(ViewOf(scene)->Id(), 1);
    EXPECT_TRUE(ViewOf(scene)->IsSceneView());
    EXPECT_TRUE(ViewOf(scene)->IsControledByMe());  // the master controls scene views
    // Three player views and one scene view, each announced by one call.
    EXPECT_EQ(roomLink->Count("PlayerRpc"), 4u);
    auto* last = dynamic_cast<RoomBasedClient::PlayerRpc*>(roomLink->sent.back().copy.get());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->MethodName, "_InsSceneView");
    EXPECT_EQ(last->BroadcastType, BroadcastType::Others);
    EXPECT_EQ(last->Args[0], Value(1));

    // Destroying runs at once here and goes to the others.
    Engine::Ref<Engine::GameObject> ref(a);
    client->DestoryView(ViewOf(a));
    // Both lists drop the view inside the call, so its id can no longer be found even though the
    // object itself is only checked after the next frame.
    EXPECT_EQ(room().FindView(1001), nullptr);
    EXPECT_EQ(room().MinePlayer->Views.count(1001), 0u);
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(ref);
}

TEST_F(OnlineTest, PeerCreationCannotTakeAnIdInUse) {
    EnterRoom(1000, true, {{2000, false}});
    // Takes scene id 1, the one that the peer's call then asks for.
    client->InstantiateSceneView("Test/Bike", {}, Engine::Quaternion::identity(), {});
    auto call = std::make_shared<RoomBasedClient::PlayerRpc>();
    call->PlayerId = 2000;
    call->MethodName = "_InsSceneView";
    // The argument order is id, prefab, position, rotation and creation data; the last may be an
    // empty value.
    call->Args = {1, "Test/Bike", Engine::Vector3{}, Engine::Quaternion::identity(), Value()};
    size_t before = made.size();
    EXPECT_THROW(roomLink->Deliver(call), std::runtime_error);
    // 999 is not in use but lies outside the accepted range, so the failure is of a different type
    // from that of a taken id.
    call->Args[0] = Value(999);
    EXPECT_THROW(roomLink->Deliver(call), std::out_of_range);
    // Both checks come before the object is made; otherwise a refused call would still leave one
    // in the scene.
    EXPECT_EQ(made.size(), before);
    EXPECT_EQ(room().Views.size(), 1u);

    // Nor can a peer create objects in another player's name.
    call->MethodName = "_Instantiate";
    call->Args[0] = Value(1);
    // The call is on the record of player 2000 but comes from 3000. Unlike a bad id this does not
    // throw: it is skipped with a warning.
    call->SenderId = 3000;
    Engine::LogCapture log;
    roomLink->Deliver(call);
    EXPECT_EQ(made.size(), before);
    EXPECT_TRUE(log.Contains("Refused player call _Instantiate of player 2000 from player 3000", Engine::LogLevel::Warning));
}

TEST_F(OnlineTest, MasterOnlyRunsOnTheMasterAndTravelsFromOthers) {
    EnterRoom(1000, true, {{2000, false}});
    ProbeView* view = ViewOf(client->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {}));
    // The creation above has already sent a message, so the count is taken afterwards as the base.
    size_t sentBefore = roomLink->sent.size();
    view->Rpc(BroadcastType::MasterOnly, "Hit", {});
    // The master is the receiver itself, so the call runs directly and nothing goes over the link.
    EXPECT_EQ(ProbeOf(view)->calls.size(), 1u);
    EXPECT_EQ(roomLink->sent.size(), sentBefore);

    // With the role removed, the same call must do the reverse: one message leaves and the probe
    // still has its single call.
    room().MinePlayer->IsMaster = false;
    view->Rpc(BroadcastType::MasterOnly, "Hit", {});
    EXPECT_EQ(ProbeOf(view)->calls.size(), 1u);
    EXPECT_EQ(roomLink->Count("ViewRpc"), 1u);

    // All runs here once and is sent; Others and AllViaServer are only sent.
    view->Rpc(BroadcastType::All, "Hit", {});
    view->Rpc(BroadcastType::Others, "Hit", {});
    view->Rpc(BroadcastType::AllViaServer, "Hit", {});
    // Only All added a local run, so there are 2; all three were sent, which with the earlier one
    // makes 4.
    EXPECT_EQ(ProbeOf(view)->calls.size(), 2u);
    EXPECT_EQ(roomLink->Count("ViewRpc"), 4u);
}

TEST_F(OnlineTest, BroadcastingFromAnotherPlayersRecordFails) {
    EnterRoom(1000, true, {{2000, false}});
    try {
        // The record of player 2000 also exists on this client, but calls may be sent only through
        // one's own. The expected text says just that: RPCs can only be called on your own player.
        room().GetPlayer(2000).Rpc(BroadcastType::All, "_CallRegRpc", {});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "只能在自己的玩家中调用RPC");
    }
}

TEST_F(OnlineTest, ReceivedViewCallsCheckTheSenderOfAttacksAndPropUses) {
    // The local client is an ordinary player here, so the table judges messages as a mere receiver
    // would, with 2000 as master and 3000 as the owner of the bike.
    EnterRoom(1000, false, {{2000, true}, {3000, false}});
    // A bike of player 3000, as its client created it.
    room().GetPlayer(3000).InvokeMethod("_Instantiate",
                                        {1, "Test/Bike", Engine::Vector3{}, Engine::Quaternion::identity(), Value()}, 3000);
    // Player 3000's view number 1 is registered in the room as 3001.
    RpcProbe* probe = ProbeOf(room().FindView(3001));
    Engine::LogCapture log;
    struct Case {
        const char* method;
        int sender;
        bool runs;
    } cases[] = {
        {"__RpcDoAttack", 3000, false},  // the owner is not the judge of kills
        {"__RpcDoAttack", 0, false},     // an unknown sender
        {"__RpcDoAttack", 2000, true},   // the master
        {"__Use", 2000, false},          // a prop use comes from the bike's own client
        {"__Use", 3000, true},
        {"__Use", 4242, false},          // not in the room
        {"Hit", 0, true},                // calls without a rule are open
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a call that ran earlier cannot hide a refusal.
        probe->calls.clear();
        roomLink->Deliver(PeerCall(3001, c.method, c.sender));
        EXPECT_EQ(probe->calls.size(), c.runs ? 1u : 0u) << c.method << " from " << c.sender;
    }
    EXPECT_TRUE(log.Contains("Refused remote call __RpcDoAttack on view 3001 from player 3000", Engine::LogLevel::Warning));

    // A scene view (a computer player) is controlled by the master: its prop uses come from there.
    room().GetPlayer(2000).InvokeMethod("_InsSceneView",
                                        {5, "Test/Bike", Engine::Vector3{}, Engine::Quaternion::identity(), Value()}, 2000);
    // A scene view is found under the number it was created with, as no player id is added.
    RpcProbe* robot = ProbeOf(room().FindView(5));
    roomLink->Deliver(PeerCall(5, "__Use", 3000));
    roomLink->Deliver(PeerCall(5, "__Use", 2000));
    // Exactly one entry: the use sent by 3000 is refused and the one from the master runs.
    EXPECT_EQ(robot->calls, std::vector<std::string>{"__Use"});
}

TEST_F(OnlineTest, TheMastersOwnAttackRunsLocallyThroughTheSameCheck) {
    EnterRoom(1000, true, {{2000, false}});
    ProbeView* view = ViewOf(client->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {}));
    // All runs locally as well as being sent. The local run counts as coming from player 1000, who
    // is the master, so the attack rule lets it through.
    view->Rpc(BroadcastType::All, "__RpcDoAttack", {});
    EXPECT_EQ(ProbeOf(view)->calls, std::vector<std::string>{"__RpcDoAttack"});
    EXPECT_EQ(roomLink->Count("ViewRpc"), 1u);
}

TEST_F(OnlineTest, ViewCallForADestroyedViewIsSkippedAndAnUnknownIdFails) {
    EnterRoom(1000, false, {{2000, true}});
    Engine::GameObject* g = client->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {});
    // Destroyed directly and not through the client, as when an object goes away while calls for
    // it are still on their way.
    Engine::DestroyImmediate(g);
    EXPECT_NO_THROW(roomLink->Deliver(PeerCall(1001, "Hit", 2000)));
    // Id 77 was never given out, so this is an error and not a late call. Id 1001 did exist, and a
    // call for it is dropped quietly.
    EXPECT_THROW(roomLink->Deliver(PeerCall(77, "Hit", 2000)), NotFoundException);
}

TEST_F(OnlineTest, RegisteredCallsRunByNameAndTheStartCallsOnlyFromTheMaster) {
    EnterRoom(1000, false, {{2000, true}});
    int runs = 0;
    // Adds 1 only if exactly one argument arrives, which shows that the inner array {7} is
    // unpacked before the call. The second member restricts who may send it.
    RoomPlayer::RegRpcs["TestStart"] = {[&](const ValueArray& args) { runs += args.size() == 1; }, RpcSender::RoomMaster};
    // Registered without a sender rule, so any player may call it. It adds 10, so the total tells
    // which of the two ran: 11 is one of each.
    RoomPlayer::RegRpcs["TestOpen"] = [&](const ValueArray&) { runs += 10; };
    auto call = [&](int player, const char* name) {
        auto c = std::make_shared<RoomBasedClient::PlayerRpc>();
        c->PlayerId = player;
        c->SenderId = player;
        c->MethodName = "_CallRegRpc";
        c->Args = {name, Value::Array({7})};
        roomLink->Deliver(c);
    };
    call(1000, "TestStart");  // not the master
    EXPECT_EQ(runs, 0);
    call(2000, "TestStart");
    EXPECT_EQ(runs, 1);
    call(1000, "TestOpen");
    EXPECT_EQ(runs, 11);
    EXPECT_THROW(call(2000, "Missing"), NotFoundException);
    // The table is static and these entries hold a reference to the local runs, so they must not
    // stay in it after the test.
    RoomPlayer::RegRpcs.erase("TestStart");
    RoomPlayer::RegRpcs.erase("TestOpen");
}

TEST_F(OnlineTest, ViewUpdatesLeaveOnlyWhenTheIntervalHasPassedAndSomeoneSpoke) {
    EnterRoom(1000, true);
    client->ViewUpdateInterval = 0.025f;
    ProbeView* view = ViewOf(client->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {}));
    // At 60 frames a second an update is due every second frame; silent frames send nothing.
    for (int i = 0; i < 4; ++i) {
        // The client is driven by hand after each frame, so the time that has passed when it
        // updates is known exactly.
        Engine::Runtime::RunFrame();
        client->Update();
    }
    EXPECT_EQ(roomLink->Count("VU"), 0u);
    // From here the view has something to say. A frame lasts about 16.7 ms, below the interval of
    // 25, and two last about 33, so four frames give two updates.
    view->toSend = {1.5f, Value("x")};
    for (int i = 0; i < 4; ++i) {
        Engine::Runtime::RunFrame();
        client->Update();
    }
    ASSERT_EQ(roomLink->Count("VU"), 2u);
    auto* vu = dynamic_cast<RoomBasedClient::ViewUpdate*>(roomLink->sent.back().copy.get());
    ASSERT_TRUE(vu);
    // Contents are keyed by view id, so one message can carry several views.
    ASSERT_EQ(vu->ViewAndObjects.count(1001), 1u);
    EXPECT_EQ(vu->ViewAndObjects.at(1001), (ValueArray{1.5f, Value("x")}));

}

TEST_F(OnlineTest, ReceivedUpdatesReachOnlyTheViewsTheSenderControls) {
    EnterRoom(1000, true, {{2000, false}});
    ProbeView* mine = ViewOf(client->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {}));
    ProbeView* robot = ViewOf(client->InstantiateSceneView("Test/Bike", {}, Engine::Quaternion::identity(), {}));
    // Runs player 2000's creation as if received, which makes view 2001, the only one that player
    // controls.
    room().GetPlayer(2000).InvokeMethod(
        "_Instantiate", {1, "Test/Bike", Engine::Vector3{}, Engine::Quaternion::identity(), Value()}, 2000);
    ProbeView* theirs = dynamic_cast<ProbeView*>(room().FindView(2001));
    Engine::LogCapture log;
    auto in = std::make_shared<RoomBasedClient::ViewUpdate>();
    in->SenderId = 2000;
    // One message names a scene view, a view of the local player and the sender's own view.
    // Refusing the first two must not cost the third its update.
    in->ViewAndObjects = {{1, {Value(1)}}, {1001, {Value(2)}}, {2001, {Value(3)}}};
    roomLink->Deliver(in);
    EXPECT_EQ(theirs->received, ValueArray{Value(3)});
    EXPECT_TRUE(mine->received.empty());
    EXPECT_TRUE(robot->received.empty());  // a scene view speaks through the master only
    EXPECT_TRUE(log.Contains("Refused update of view 1001 from player 2000", Engine::LogLevel::Warning));
}

TEST_F(OnlineTest, JobsFromOtherThreadsRunInOrderAndAFailureDefersTheRest) {
    EnterRoom(1000, true);
    ProbeView* view = ViewOf(client->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {}));
    view->toSend = {1};
    std::vector<int> order;
    std::thread worker([&] {
        // Called off the main thread, a job is only queued. Joining the worker before the count
        // makes sure that all three are in the queue, in the order they were given.
        client->RunInMainThread([&] { order.push_back(1); });
        client->RunInMainThread([&] { throw std::runtime_error("boom"); });
        client->RunInMainThread([&] { order.push_back(3); });
    });
    worker.join();
    EXPECT_EQ(client->PendingJobCount(), 3u);
    Engine::LogCapture log;
    // With an interval of 0 an update is due every time, so its absence in the first frame can
    // only come from the failed job.
    client->ViewUpdateInterval = 0.0f;
    Engine::Runtime::RunFrame();
    client->Update();
    // The failure is logged and not thrown out of Update. The job after it stays queued.
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_TRUE(log.Contains("boom", Engine::LogLevel::Error));
    EXPECT_EQ(roomLink->Count("VU"), 0u);  // that frame's view update is skipped
    Engine::Runtime::RunFrame();
    client->Update();
    // The failed job is not tried again; if it were, it would stop the queue once more and 3 would
    // never be added.
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_EQ(roomLink->Count("VU"), 1u);

    // From the main thread a job runs inside the call.
    bool ran = false;
    client->RunInMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(OnlineTest, ConnectingTheLobbyClearsTheKickFlag) {
    auto lobby = std::make_unique<FakeLink>();
    // Taken before the move below, as the client owns the link from then on.
    FakeLink* lobbyLink = lobby.get();
    RoomClient c("lobby.host", 11097, nullptr, std::move(lobby));
    // Set by hand, as if the player had been kicked earlier; a new connection must not inherit it.
    c.BeenKick = true;
    c.ConnectLobby();
    EXPECT_FALSE(c.BeenKick);
    EXPECT_TRUE(lobbyLink->connected);
    Engine::LogCapture log;
    // Connecting twice is reported in the log and does not throw.
    c.ConnectLobby();
    EXPECT_TRUE(log.Contains("Already Connect to Lobby Server", Engine::LogLevel::Error));
    c.Dispose();
    // The list holds one entry: the refused second connection did not close the link, and Dispose
    // closed it once.
    EXPECT_EQ(lobbyLink->closes, std::vector<ClientEngine::CloseCause>{ClientEngine::CloseCause::ClosedByClientLogic});
    // Leaving while in no room logs an error too, even on a client that has been disposed of.
    c.LeaveRoom();
    EXPECT_TRUE(log.Contains("Not in Room Server", Engine::LogLevel::Error));
}
