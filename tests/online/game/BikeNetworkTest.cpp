/*
 * Runs BikeNetwork between a RoomClient and a fake bike. A bike of another player takes its state
 * from RecieveUpdate, which StepTowardsNetwork then applies over time, and its events from remote
 * calls. A bike of this client writes its state in SendUpdate and passes its events on through the
 * relays bound in Start. Offline, the view hands over the racer record and then disables itself.
 * The fake bike logs what it is told, so each test compares its events and fields with what went
 * in.
 */
#include "../OnlineFixture.h"

#include "engine/core/Time.h"
#include "online/game/BikeNetwork.h"

using namespace OnlineTests;
using Game::BikeNetwork;

namespace {

class FakeBike : public Engine::MonoBehaviour, public Game::INetworkedBike {
    VANTOR_COMPONENT(FakeBike, Engine::MonoBehaviour, "OnlineTests.FakeBike")
public:
    std::vector<std::string> events;
    // Public so that a test can set the inputs directly, past the clamping setters.
    float h = 0, v = 0, runTime = 0;
    Engine::Vector3 velocity;
    Relays relays;
    bool bound = false;

    void ApplyNetworkInfo(bool isPlayer, const Game::PlayerInfoPtr& info) override {
        events.push_back(std::string(isPlayer ? "player " : "enemy ") + std::to_string(Game::SpawnPosOf(*info)));
    }
    float Horizontal() const override { return h; }
    float Vertical() const override { return v; }
    // Clamps to -1..1, which lets a test see that the setter was used: a received 2.0 ends up as
    // 1.0.
    void SetHorizontal(float x) override { h = std::clamp(x, -1.0f, 1.0f); }
    void SetVertical(float x) override { v = std::clamp(x, -1.0f, 1.0f); }
    Engine::Vector3 Velocity() const override { return velocity; }
    void SetVelocity(Engine::Vector3 x) override { velocity = x; }
    void RaiseDrift() override { events.push_back("drift"); }
    void RaiseBoost() override { events.push_back("boost"); }
    // Three outcomes: left, right, or no side given when the optional is empty.
    void RaiseAttack(std::optional<bool> isLeft) override {
        events.push_back(isLeft ? (*isLeft ? "attack left" : "attack right") : "attack");
    }
    void SetRunTime(float s) override { runTime = s; }
    void BindNetworkRelays(Relays r) override {
        relays = std::move(r);
        bound = true;
    }
};

Game::PlayerInfoPtr Racer(int slot) {
    auto info = Game::MakePlayerInfo();
    Game::SetSpawnPos(*info, slot);
    return info;
}

class BikeNetworkTest : public OnlineTest {
protected:
    // The base SetUp has to run first, because it installs its own InstantiateFunc, which is
    // replaced here. The base version would add a ProbeView and an RpcProbe instead of the bike's
    // two components. RemotePathAllowed stays as the base set it.
    void SetUp() override {
        OnlineTest::SetUp();
        RoomClient::InstantiateFunc = [](const std::string& path, Engine::Vector3 p, Engine::Quaternion r) {
            Engine::GameObject* g = Engine::GameObject::Create(path);
            g->transform()->SetPosition(p);
            g->transform()->SetRotation(r);
            g->AddComponent<BikeNetwork>();
            g->AddComponent<FakeBike>();
            return g;
        };
    }
    static FakeBike* BikeOf(Engine::GameObject* g) { return g->GetComponent<FakeBike>(); }
    static BikeNetwork* NetOf(Engine::GameObject* g) { return g->GetComponent<BikeNetwork>(); }
    // A bike of player 2000 as this client sees it.
    Engine::GameObject* RemoteBike() {
        EnterRoom(1000, true, {{2000, false}});
        // Plays the creation as if player 2000 had sent it. The path must start with "Test/" to
        // pass RemotePathAllowed, and view number 1 of player 2000 is then found as view 2001. The
        // last argument is the instantiate data: the player flag and the racer record.
        room().GetPlayer(2000).InvokeMethod(
            "_Instantiate",
            {1, "Test/Bike", Engine::Vector3{}, Engine::Quaternion::identity(), Value::Array({true, Game::ToValue(Racer(3))})},
            2000);
        return room().FindView(2001)->gameObject();
    }
};

}  // namespace

TEST_F(BikeNetworkTest, OfflineBikesGetTheirRecordAndSwitchTheirViewOff) {
    RoomClient::OfflineMode = true;
    RoomClient offline("h", 1, nullptr);
    // The first item of the data picks "player" or "enemy" and the second is the racer record,
    // whose slot ends up in the logged event. A slot of -1 is passed through unchanged.
    Engine::GameObject* mine =
        offline.Instantiate("Bike", {}, Engine::Quaternion::identity(), {true, Game::ToValue(Racer(-1))});
    Engine::GameObject* rival =
        offline.InstantiateSceneView("Bike", {}, Engine::Quaternion::identity(), {false, Game::ToValue(Racer(2))});
    EXPECT_EQ(BikeOf(mine)->events, std::vector<std::string>{"player -1"});
    EXPECT_EQ(BikeOf(rival)->events, std::vector<std::string>{"enemy 2"});
    // Start runs in this frame. Offline it leaves the relays unbound and the view disabled.
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(NetOf(mine)->enabled());
    EXPECT_FALSE(BikeOf(mine)->bound);
}

TEST_F(BikeNetworkTest, InstantiateDataWithoutARacerIsRefused) {
    RoomClient::OfflineMode = true;
    RoomClient offline("h", 1, nullptr);
    // The refused forms are no data, a flag without a racer, a number in place of the flag, and a
    // string in place of the racer.
    for (const ValueArray& bad : {ValueArray{}, ValueArray{true}, ValueArray{1, Game::ToValue(Racer(0))},
                                  ValueArray{true, Value("json")}})
        EXPECT_THROW(offline.Instantiate("Bike", {}, Engine::Quaternion::identity(), bad), std::invalid_argument);
}

TEST_F(BikeNetworkTest, RemoteBikeIsSteeredTowardsTheReceivedPosition) {
    Engine::GameObject* g = RemoteBike();
    BikeNetwork* net = NetOf(g);
    FakeBike* bike = BikeOf(g);
    EXPECT_EQ(bike->events, std::vector<std::string>{"player 3"});
    const float dt = 0.02f;
    // With dt = 0.02 a gap of 31 is closed in a single step, a gap of 20 shrinks by 8 * dt to
    // 16.8, and a gap of 10 shrinks by 4 * dt to 9.2. The correction is thus stronger the further
    // the bike is off.
    struct Case {
        float gap;
        float expectedGap;
    } cases[] = {{31.0f, 0.0f}, {20.0f, 20.0f * (1 - dt * 8)}, {10.0f, 10.0f * (1 - dt * 4)}};
    for (const Case& c : cases) {
        // Each case starts again from the origin, so the received x equals the gap.
        g->transform()->SetPosition({0, 0, 0});
        net->RecieveUpdate({0.5f, 2.0f, Engine::Vector3{c.gap, 0, 0}, Engine::Quaternion::identity(),
                            Engine::Vector3{0, 0, 9}});
        net->StepTowardsNetwork(dt);
        EXPECT_NEAR(c.gap - g->transform()->position().x, c.expectedGap, 1e-3f) << c.gap;
    }
    EXPECT_FLOAT_EQ(bike->h, 0.5f);
    EXPECT_FLOAT_EQ(bike->v, 1.0f);  // through the clamping setter
    EXPECT_EQ(bike->velocity, (Engine::Vector3{0, 0, 9}));

    // Within a metre the body is left to its own physics until the next update.
    g->transform()->SetPosition({9.5f, 0, 0});
    // The target is still x = 10 from the last case, so at 9.5 the gap is 0.5 and steering ends.
    net->StepTowardsNetwork(dt);
    EXPECT_FALSE(net->MoveByNetwork);
    // A gap of 5 would be steered if MoveByNetwork were still set. The bike staying at 5 shows
    // that only a new update starts steering again.
    g->transform()->SetPosition({5, 0, 0});
    net->StepTowardsNetwork(dt);
    EXPECT_EQ(g->transform()->position(), (Engine::Vector3{5, 0, 0}));

    // A position that is not a number is rejected as a whole, and so is a list that is too short.
    // MoveByNetwork staying false shows that neither one started steering.
    EXPECT_THROW(net->RecieveUpdate({0.0f, 0.0f, Engine::Vector3{NAN, 0, 0}, Engine::Quaternion::identity(),
                                     Engine::Vector3{}}),
                 std::invalid_argument);
    EXPECT_THROW(net->RecieveUpdate({0.0f, 0.0f}), std::invalid_argument);
    EXPECT_FALSE(net->MoveByNetwork);
}

TEST_F(BikeNetworkTest, RemoteBikeRaisesTheOwnersEventsAndHoldsItsFinishTime) {
    Engine::GameObject* g = RemoteBike();
    // Delivers a call on view 2001 through the fake link under a chosen sender id, so a test can
    // speak for the owner or for someone else.
    auto call = [&](const char* method, ValueArray args, int sender) {
        auto c = std::make_shared<RoomBasedClient::ViewRpc>();
        c->ViewId = 2001;
        c->MethodName = method;
        c->Args = std::move(args);
        c->SenderId = sender;
        roomLink->Deliver(c);
    };
    call("__OnDrift", {}, 2000);
    call("__OnBoost", {}, 2000);
    call("__OnAttack", {true}, 2000);
    // An empty Value becomes an empty optional, logged as "attack" without a side.
    call("__OnAttack", {Value()}, 2000);
    call("__OnDrift", {}, 1000);  // not the bike's client
    // There is one "drift" although two were delivered, because the second came from player 1000.
    EXPECT_EQ(BikeOf(g)->events, (std::vector<std::string>{"player 3", "drift", "boost", "attack left", "attack"}));
    call("__OnFinish", {61.5f}, 2000);
    NetOf(g)->StepTowardsNetwork(0.02f);
    EXPECT_FLOAT_EQ(BikeOf(g)->runTime, 61.5f);
    ValueArray items;
    NetOf(g)->SendUpdate(items);  // not this client's bike: nothing to say
    EXPECT_TRUE(items.empty());
}

TEST_F(BikeNetworkTest, ControllingClientSendsItsStateAndForwardsItsEvents) {
    EnterRoom(1000, true, {{2000, false}});
    Engine::GameObject* g = client->Instantiate("Bike", {1, 2, 3}, Engine::Quaternion::identity(),
                                                {true, Game::ToValue(Racer(0))});
    Engine::Runtime::RunFrame();  // Start binds the relays
    FakeBike* bike = BikeOf(g);
    ASSERT_TRUE(bike->bound);
    bike->h = -0.25f;
    bike->velocity = {0, 0, 4};
    ValueArray items;
    NetOf(g)->SendUpdate(items);
    // The order is horizontal, vertical, position, rotation, velocity, the same that RecieveUpdate
    // reads. Changing it on one side alone breaks the other.
    EXPECT_EQ(items, (ValueArray{-0.25f, 0.0f, Engine::Vector3{1, 2, 3}, Engine::Quaternion::identity(),
                                 Engine::Vector3{0, 0, 4}}));

    // Counted after the bike exists, so that only the three relay calls below make up the
    // difference.
    size_t before = roomLink->Count("ViewRpc");
    bike->relays.drift();
    bike->relays.attack(false);
    bike->relays.finish(42.0f);
    EXPECT_EQ(roomLink->Count("ViewRpc"), before + 3);
    // The relays were called as drift, attack, finish, so the attack is the last packet but one.
    // The cast gives null for another packet type, and the assertion stops the test before it is
    // used.
    auto* attack = dynamic_cast<RoomBasedClient::ViewRpc*>(roomLink->sent[roomLink->sent.size() - 2].copy.get());
    ASSERT_TRUE(attack);
    EXPECT_EQ(attack->MethodName, "__OnAttack");
    EXPECT_EQ(attack->BroadcastType, BroadcastType::Others);
    EXPECT_EQ(attack->Args, ValueArray{false});
    // The finish goes to all, this client included.
    EXPECT_FLOAT_EQ(NetOf(g)->FinishTime, 42.0f);
    // The one event is the racer record applied at creation. The drift went to the others only.
    EXPECT_TRUE(bike->events.size() == 1);  // its own drift is not replayed here
}
