/*
 * SetUp points RoomClient's static hooks at test versions, EnterRoom builds a client on a FakeLink
 * and puts it straight into a room, and TearDown restores the hooks. Objects made through
 * InstantiateFunc normally carry a ProbeView, which keeps the data handed to it, and an RpcProbe,
 * which logs remote calls. Tests read these records together with `made` and the packets on the
 * link. Since the hooks are static, a derived fixture that replaces one must do so after
 * OnlineTest::SetUp.
 */
#pragma once
// A fresh engine per test, networked objects made without resources, and a room taken over a
// fake connection that records what the client sends and hands it what a peer sends.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Seam.h"
#include "online/room/RoomClient.h"
#include "tests/fixtures/FakeLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace OnlineTests {

using namespace RoomBasedClient;
using Protocol::Value;
using Protocol::ValueArray;
using RoomServerModel::BroadcastType;
using VantorTest::FakeLink;
using VantorTest::Sent;


// Records the remote calls it receives.
class RpcProbe : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RpcProbe, Engine::MonoBehaviour, "OnlineTests.RpcProbe")
public:
    std::vector<std::string> calls;
    // The text carries the argument count, so a call with two arguments is recorded as "Hit2".
    void Hit(const ValueArray& args) { calls.push_back("Hit" + std::to_string(args.size())); }
    void Attack(const ValueArray&) { calls.push_back("__RpcDoAttack"); }
    void Use(const ValueArray&) { calls.push_back("__Use"); }
    // Callable by animation events but not registered for remote calls.
    void Secret() { calls.push_back("Secret"); }
    static void Reflect(Engine::TypeBuilder<RpcProbe>& t) { t.Method("Secret", &RpcProbe::Secret); }
};

class ProbeView : public RoomView {
    VANTOR_COMPONENT(ProbeView, RoomView, "OnlineTests.ProbeView")
public:
    ValueArray instantiateData;
    int instantiated = 0;
    ValueArray received;
    ValueArray toSend;
    // Counts as well as stores, so a second instantiation shows even when its data is the same.
    void OnInstantiate(const ValueArray& data) override {
        instantiateData = data;
        ++instantiated;
    }
    // Appends rather than assigns, so items already in the list stay in front.
    void SendUpdate(ValueArray& list) override { list.insert(list.end(), toSend.begin(), toSend.end()); }
    void RecieveUpdate(const ValueArray& list) override { received = list; }
};

class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        RoomClient::OfflineMode = false;
        // rfind from position 0 is a prefix test: "Test/Bike" passes, "Other/Test/Bike" does not.
        RoomClient::RemotePathAllowed = [](const std::string& path) { return path.rfind("Test/", 0) == 0; };
        RoomClient::InstantiateFunc = [this](const std::string& path, Engine::Vector3 p, Engine::Quaternion r) {
            made.push_back(path);
            Engine::GameObject* g = Engine::GameObject::Create(path);
            g->transform()->SetPosition(p);
            g->transform()->SetRotation(r);
            // A path containing "Plain" yields an object with neither view nor probe.
            if (path.find("Plain") == std::string::npos) {
                g->AddComponent<ProbeView>();
                g->AddComponent<RpcProbe>();
            }
            return g;
        };
        // A local static is initialised once per process, so the methods are registered in the
        // first SetUp and not again for later tests.
        static const bool registered = [] {
            RpcMethods::Register<RpcProbe>("Hit", &RpcProbe::Hit);
            RpcMethods::Register<RpcProbe>("__RpcDoAttack", &RpcProbe::Attack);
            RpcMethods::Register<RpcProbe>("__Use", &RpcProbe::Use);
            return true;
        }();
        (void)registered;
    }
    void TearDown() override {
        // The client goes first, while the engine objects and hooks it worked with still exist.
        client.reset();
        Engine::SeamBase::ResetAll();
        RoomClient::OfflineMode = false;
        // SetUp's lambda captures this fixture, so it must not stay in a static once the fixture
        // is destroyed.
        RoomClient::InstantiateFunc = &RoomClient::DefaultInstantiate;
        RoomClient::RemotePathAllowed = nullptr;
        Engine::Runtime::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }

    static std::shared_ptr<RoomPlayer> Player(int id, bool master) {
        auto p = std::make_shared<RoomPlayer>();
        p->Id = id;
        p->Name = "P" + std::to_string(id);
        p->IsMaster = master;
        return p;
    }

    // A client in a room of four places as player `selfId`; the other players' ids follow.
    void EnterRoom(int selfId, bool selfMaster, std::vector<std::pair<int, bool>> others = {},
                   IRoomClientCallback* callback = nullptr) {
        auto link = std::make_unique<FakeLink>();
        // The raw pointer is taken before the move gives the link away. It is good only as long as
        // the client keeps that link, and a second EnterRoom replaces both.
        roomLink = link.get();
        client = std::make_unique<RoomClient>("h", 1, callback, nullptr, std::move(link));
        roomLink->connected = true;
        auto room = std::make_shared<GameRoom>();
        room->MergeSelfProp({{Value("Name"), Value("r")},
                             {Value("MaxPlayerCount"), Value(4)},
                             {Value("Password"), Value("")},
                             {Value("IsOpen"), Value(true)}});
        std::vector<std::shared_ptr<RoomPlayer>> rest;
        for (auto [id, master] : others) rest.push_back(Player(id, master));
        client->ToRoomClient->TakeRoom(room, Player(selfId, selfMaster), rest, false);
    }
    GameRoom& room() { return *client->ToRoomClient->Room; }

    std::unique_ptr<RoomClient> client;
    FakeLink* roomLink = nullptr;
    std::vector<std::string> made;
};

}  // namespace OnlineTests
