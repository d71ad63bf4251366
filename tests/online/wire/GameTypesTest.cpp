// The game's types on the wire: racer lists inside a byte array, and a bike's view as its id.
#include "WireTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "online/game/BikeNetwork.h"
#include "online/game/GameWireTypes.h"
#include "online/game/PlayerInfoRecord.h"

using namespace WireTests;
using Protocol::SerializableTypeRegister;
using Protocol::Value;

namespace {

class wireGameTypes : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        Game::RegisterWireTypes(types, [this](int id) { return id == viewId ? view : nullptr; });
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    std::string Tagged(const Value& v) {
        return Written([&](auto& s) { types.Serialize(v, s); });
    }
    Value Read(std::string_view hex) {
        Input in(hex);
        return types.Deserialize(in.stream);
    }
    SerializableTypeRegister types;
    RoomBasedClient::RoomView* view = nullptr;
    int viewId = 0;
};

TEST_F(wireGameTypes, RacerListsAndBikeViews) {
    // A list of racers is one record, its JSON array in a byte array.
    EXPECT_EQ(Tagged(Game::ToValue(std::vector<Game::PlayerInfoPtr>{})), "CA 02 5B 5D");
    const Value list = Read("CA 02 5B 5D");
    EXPECT_TRUE(list.IsRecord<Game::PlayerInfoList>());
    EXPECT_TRUE(Game::PlayerInfoListOf(list).empty());
    // A racer that is not valid JSON fails the reading.
    EXPECT_ANY_THROW(Read("C9 02 7B 7D"));

    Engine::GameObject* bike = Engine::GameObject::Create("Bike");
    auto* network = bike->AddComponent<Game::BikeNetwork>();
    network->OwnerId = 1000;
    network->ViewIdInPlayer = 1;
    view = network;
    viewId = 1001;
    EXPECT_EQ(Tagged(Value(static_cast<Engine::Object*>(network))), "CB E9 07");
    EXPECT_EQ(Read("CB E9 07").AsObject<Game::BikeNetwork>(), network);
    EXPECT_EQ(ErrorOf<RoomBasedClient::NotFoundException>([&] { Read("CB 02"); }), "View 2 Not Found");

    EXPECT_THROW(Game::RegisterWireTypes(types, nullptr), Protocol::TypeRegisterException);
}

}  // namespace
