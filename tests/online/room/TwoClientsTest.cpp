// Two room clients in one process, joined through a stand-in room server that relays what each
// sends as the real one does and reports the sender of every call.
#include "../OnlineFixture.h"

#include <deque>

using namespace OnlineTests;

namespace {

// Joins two RoomClient objects through an in-memory relay, so that a call made on one can be
// checked on the other without sockets or threads. A client sends through its RelayLink, which
// hands the command to Relay::Route; Route copies it, stamps the sender and queues it for the
// links that should get it. Nothing arrives until Flush hands the queue to OnReceived, so the
// tests act on one client, flush, then look at the other. The fixture builds both clients already
// inside the same room, with player 1000 as master and player 2000 as the other player.
class Relay;

class RelayLink final : public ClientEngine::ICommandLink {
public:
    RelayLink(Relay& relay, int playerId) : relay_(relay), playerId_(playerId) {}
    // The link counts as connected from construction, so Connect and Close have nothing to do.
    bool Connected() const override { return true; }
    void Connect(const std::string&, int) override {}
    void Close(ClientEngine::CloseCause) override {}
    void Send(const CommandModel::ICommand& command) override;
    int playerId() const { return playerId_; }

private:
    // The relay must outlive the link that refers to it.
    Relay& relay_;
    int playerId_;
};

class Relay {
public:
    int masterId = 0;
    // Borrowed pointers: the client that took the link owns it, so nothing may be flushed to a
    // link once its client is gone.
    std::vector<RelayLink*> links;

    // Works on a copy, since the command is const and is delivered only later, in Flush. The
    // copy's SenderId comes from the link, whatever the sender had put there.
    void Route(const RelayLink& from, const CommandModel::ICommand& command) {
        std::shared_ptr<CommandModel::ICommand> copy;
        // Stays Others for view updates and player properties, which set no type below and so go
        // to everyone but their sender.
        BroadcastType type = BroadcastType::Others;
        if (auto* v = dynamic_cast<const RoomBasedClient::ViewRpc*>(&command)) {
            auto c = std::make_shared<RoomBasedClient::ViewRpc>(*v);
            c->SenderId = from.playerId();
            type = c->BroadcastType;
            copy = c;
        } else if (auto* p = dynamic_cast<const RoomBasedClient::PlayerRpc*>(&command)) {
            auto c = std::make_shared<RoomBasedClient::PlayerRpc>(*p);
            c->SenderId = from.playerId();
            type = c->BroadcastType;
            copy = c;
        } else if (auto* u = dynamic_cast<const RoomBasedClient::ViewUpdate*>(&command)) {
            auto c = std::make_shared<RoomBasedClient::ViewUpdate>(*u);
            c->SenderId = from.playerId();
            copy = c;
        } else if (auto* s = dynamic_cast<const RoomBasedClient::SetPlayerProp*>(&command)) {
            auto c = std::make_shared<RoomBasedClient::SetPlayerProp>(*s);
            c->SenderId = from.playerId();
            copy = c;
        } else {
            return;
        }
        for (RelayLink* to : links) {
            bool self = to == &from;
            // AllViaServer reaches the sender too, and MasterOnly reaches the master even when it
            // is the sender. All and Others both skip the sender: an All call from 1000 is queued
            // for 2000 alone, because the calling client runs it locally.
            bool deliver = type == BroadcastType::AllViaServer ||
                           (type == BroadcastType::MasterOnly ? to->playerId() == masterId : !self);
            if (deliver) queue_.emplace_back(to, copy);
        }
    }
    // Delivers everything sent so far, and what that sends in turn.
    void Flush() {
        while (!queue_.empty()) {
            // Copied out and popped before delivery, because OnReceived may send and so append to
            // this queue.
            auto [to, command] = queue_.front();
            queue_.pop_front();
            to->OnReceived(command);
        }
    }

private:
    std::deque<std::pair<RelayLink*, std::shared_ptr<CommandModel::ICommand>>> queue_;
};

// Defined down here because calling Route needs the complete Relay, which is only forward declared
// above the link.
void RelayLink::Send(const CommandModel::ICommand& command) { relay_.Route(*this, command); }

class TwoClientsTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // Must be set before the joins, which compare player ids with it to mark the master.
        relay.masterId = 1000;
        a = Join(1000, 2000);
        b = Join(2000, 1000);
    }
    void TearDown() override {
        a.reset();
        b.reset();
        OnlineTest::TearDown();
    }
    std::unique_ptr<RoomClient> Join(int self, int other) {
        auto link = std::make_unique<RelayLink>(relay, self);
        // The raw pointer is taken before the link is moved into the client.
        relay.links.push_back(link.get());
        auto c = std::make_unique<RoomClient>("h", 1, nullptr, nullptr, std::move(link));
        auto room = std::make_shared<GameRoom>();
        // Both players are handed over at once, so no join command is needed, which Route would
        // drop.
        c->ToRoomClient->TakeRoom(room, Player(self, self == relay.masterId), {Player(other, other == relay.masterId)},
                                  false);
        return c;
    }
    static GameRoom& RoomOf(RoomClient& c) { return *c.ToRoomClient->Room; }
    // Null when the room has no such view or it is not a ProbeView; CallsIn dereferences the
    // result, so there the view must exist.
    static ProbeView* ViewIn(RoomClient& c, int id) { return dynamic_cast<ProbeView*>(RoomOf(c).FindView(id)); }
    static std::vector<std::string>& CallsIn(RoomClient& c, int id) {
        return ViewIn(c, id)->GetComponent<RpcProbe>()->calls;
    }

    // Declared before the clients, so that it is destroyed after them and their links.
    Relay relay;
    std::unique_ptr<RoomClient> a, b;  // a is the room master
};

}  // namespace

TEST_F(TwoClientsTest, ABikeMadeOnOneClientAppearsOnTheOtherAndFollowsItsUpdates) {
    a->Instantiate("Test/Bike", {4, 0, 0}, Engine::Quaternion::identity(), {true, 9});
    relay.Flush();
    ProbeView* copy = ViewIn(*b, 1001);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->OwnerId, 1000);
    EXPECT_FALSE(copy->IsControledByMe());
    EXPECT_EQ(copy->instantiateData, (ValueArray{true, 9}));
    EXPECT_EQ(copy->transform()->position(), (Engine::Vector3{4, 0, 0}));

    ViewIn(*a, 1001)->toSend = {0.5f};
    // With an interval of zero the single Update below is enough to send the view's values.
    a->ViewUpdateInterval = 0.0f;
    Engine::Runtime::RunFrame();
    a->Update();
    relay.Flush();
    EXPECT_EQ(copy->received, ValueArray{0.5f});

    // Destroying goes everywhere.
    Engine::Ref<Engine::GameObject> onB(copy->gameObject());
    a->DestoryView(ViewIn(*a, 1001));
    relay.Flush();
    EXPECT_EQ(RoomOf(*b).FindView(1001), nullptr);
    // The view must be gone from the room right after the flush, while its object is given one
    // frame. From here copy may dangle, which is why the Ref is checked instead.
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(onB);
}

TEST_F(TwoClientsTest, AttacksCountOnlyFromTheMasterAndPropUsesOnlyFromTheBikesClient) {
    a->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {});
    b->Instantiate("Test/Bike", {}, Engine::Quaternion::identity(), {});
    relay.Flush();

    // b is not the master: its attack runs nowhere, a's runs on both.
    ViewIn(*b, 2001)->Rpc(BroadcastType::All, "__RpcDoAttack", {});
    relay.Flush();
    // An All call also runs on the caller, so b's own list being empty shows that the sending
    // client applies the master rule to itself too.
    EXPECT_TRUE(CallsIn(*a, 2001).empty());
    EXPECT_TRUE(CallsIn(*b, 2001).empty());
    ViewIn(*a, 2001)->Rpc(BroadcastType::All, "__RpcDoAttack", {});
    relay.Flush();
    EXPECT_EQ(CallsIn(*a, 2001), std::vector<std::string>{"__RpcDoAttack"});
    EXPECT_EQ(CallsIn(*b, 2001), std::vector<std::string>{"__RpcDoAttack"});

    // A prop use of b's bike is replayed on a only when b sends it.
    ViewIn(*a, 2001)->Rpc(BroadcastType::Others, "__Use", {6001});
    relay.Flush();
    // Still the one attack from before: the prop use sent by a was delivered but not run.
    EXPECT_EQ(CallsIn(*b, 2001).size(), 1u);
    ViewIn(*b, 2001)->Rpc(BroadcastType::Others, "__Use", {6001});
    relay.Flush();
    EXPECT_EQ(CallsIn(*a, 2001), (std::vector<std::string>{"__RpcDoAttack", "__Use"}));
}

TEST_F(TwoClientsTest, PlayerPropertiesReachTheOtherClient) {
    RoomOf(*b).MinePlayer->SetProp({{Value("state"), Value(2)}});
    relay.Flush();
    EXPECT_EQ(RoomOf(*a).GetPlayer(2000).CustomProperties.Find(Value("state"))->AsInt(), 2);
    // A null value asks for removal, so the key must vanish from a's copy and not stay there
    // holding null.
    RoomOf(*b).MinePlayer->SetProp({{Value("state"), Value()}});
    relay.Flush();
    EXPECT_FALSE(RoomOf(*a).GetPlayer(2000).CustomProperties.Contains(Value("state")));
}
