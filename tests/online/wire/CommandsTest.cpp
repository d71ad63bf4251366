// Command bodies: golden bytes both ways, every command read back to the bytes it was written
// from, and the failures that cost one packet.
#include "WireTestSupport.h"

#include "online/engine/CommandHandle.h"
#include "online/engine/Rpc.h"
#include "online/room/RoomCommands.h"
#include "online/room/Sessions.h"
#include "online/wire/SerializableTypeRegister.h"
#include "online/wire/ServerCommands.h"

using namespace WireTests;
using CommandModel::CommandHandle;
using CommandModel::ICommand;
using Protocol::SerializableTypeRegister;
using Protocol::Value;
using RoomServerModel::BroadcastType;
namespace R = RoomBasedClient;
namespace C = ClientEngine;

namespace {

// Turns commands into hex text and back, and checks both directions against fixed bytes and
// against each other. Body writes a command with the default type register, and Decode reads one
// through the default CommandHandle, optionally on behalf of a session. The golden cases pin the
// format itself, which a round trip alone could not, since a writer and a reader that changed
// together would still agree. EveryCommand then supplies one filled object of each command type
// for the round trip. LobbySession stands in for a live session where replies must find their
// request or a command must be refused.
std::string Body(const ICommand& command) {
    return Written([&](auto& s) { command.WriteToStream(s, SerializableTypeRegister::Default()); });
}

// Bytes left over after a successful read fail the test. When the read throws, that check is
// skipped and the exception reaches the caller, which the failure tests rely on.
std::shared_ptr<ICommand> Decode(std::string_view hex, CommandModel::ICommandSession* session = nullptr) {
    Input in(hex);
    auto command = CommandHandle::Default().OnReceiveCommand(session, in.stream);
    EXPECT_EQ(in.stream.Remaining(), 0u) << hex;
    return command;
}

// T cannot be deduced and is named by the caller; F is the lambda that fills the fields. The
// result is a base pointer, so fields have to be set inside the lambda.
template <class T, class F>
std::shared_ptr<ICommand> Make(F fill) {
    auto c = std::make_shared<T>();
    fill(*c);
    return c;
}

struct CommandCase {
    const char* name;
    std::shared_ptr<ICommand> command;
    // Serves as the expected output of the writer and as the input of the reader. Text in quotes
    // stands for its characters.
    const char* hex;
};

TEST(wireCommands, GoldenBodiesBothWays) {
    auto fetch = std::make_shared<C::FetchRoomsRequest>();
    fetch->Id = "1";
    fetch->Offset = 0;
    fetch->Limit = 100;
    auto reply = std::make_shared<C::RpcReply>();
    reply->Id = "1";
    // The inner command is written with its own key, which is how the reader knows what type to
    // build inside the reply.
    reply->ReplyCommand = std::make_shared<C::FetchRoomsReply>();

    const CommandCase cases[] = {
        {"ping", std::make_shared<C::Ping>(), "14 02 50 69"},
        {"pong", std::make_shared<C::Pong>(), "14 02 50 6F"},
        {"kick player 2", Make<R::KickPlayer>([](auto& c) { c.PlayerId = 2; }),
         "14 0A 4B 69 63 6B 50 6C 61 79 65 72 02"},
        {"fetch rooms", fetch, "14 11 'FetchRoomsRequest' 01 31 00 64"},
        {"empty room list reply", reply, "14 08 'RpcReply' 01 31 14 0F 'FetchRoomsReply' 1F 00"},
        {"player call without arguments", Make<R::PlayerRpc>([](auto& c) {
             c.BroadcastType = BroadcastType::All;
             c.PlayerId = 5;
             c.MethodName = "Go";
             // Null arguments end the body with a single 00, where the view call below has 1E, a
             // count and its values.
             c.NullArgs = true;
         }),
         "14 09 'PlayerRpc' 03 05 02 'Go' 00"},
        {"view call with arguments", Make<R::ViewRpc>([](auto& c) {
             c.BroadcastType = BroadcastType::Others;
             // 1001 takes two varint bytes, low seven bits first: E9 07 is 0x69 + 7 * 128 = 105 +
             // 896.
             c.ViewId = 1001;
             c.MethodName = "Hit";
             // Written as 1E 02 for an array of two, then each value behind its own type id: 02 01
             // for the integer and 14 01 61 for the string.
             c.Args = {1, "a"};
         }),
         "14 07 'ViewRpc' 01 E9 07 03 'Hit' 1E 02 02 01 14 01 61"},
        {"view update", Make<R::ViewUpdate>([](auto& c) { c.ViewAndObjects[1001] = {1.0f, true}; }),
         "14 02 'VU' 20 01 02 E9 07 1F 02 03 00 00 80 3F 01 01"},
        {"player property removed", Make<R::SetPlayerProp>([](auto& c) {
             c.PlayerId = 1;
             // The value is wrapped in a byte array, 15 01 00: one byte long, holding the 00 of a
             // null. The room self property below writes its boolean directly, as 01 00.
             c.ChangedPart = {{"k", Value()}};
         }),
         "14 0D 'SetPlayerProp' 01 20 01 14 01 6B 15 01 00"},
        {"room self property", Make<R::SetRoomSelfProp>([](auto& c) { c.ChangedPart = {{"IsOpen", false}}; }),
         "14 0F 'SetRoomSelfProp' 20 01 14 06 'IsOpen' 01 00"},
        {"been kicked", std::make_shared<R::BeenKick>(), "14 08 'BeenKick'"},
        {"lobby join", Make<C::JoinRoomInLobbyRequest>([](auto& c) {
             c.Id = "7";
             // Password stays unset. In its place the body has nine FF and 01, the varint of -1,
             // which no real length can be, so an absent password differs from an empty one.
             c.Name = "r";
         }),
         "14 16 'JoinRoomInLobbyRequest' 01 37 01 72 FF FF FF FF FF FF FF FF FF 01"},
        {"lobby join reply", Make<C::JoinRoomInLobbyReply>([](auto& c) {
             c.Result = RoomServerModel::JoinRoomResult::Success;
             // Port 7000 becomes D8 36: 0x58 + 0x36 * 128 = 88 + 6912.
             c.RoomServerHostPort = std::make_shared<RoomServerModel::HostPort>("h", 7000);
         }),
         "14 14 'JoinRoomInLobbyReply' 01 32 01 68 D8 36"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing the case through Hex and back expands the quoted text, giving the same spelling
        // that Body produces.
        const std::string golden = ToHex(Hex(c.hex));
        EXPECT_EQ(Body(*c.command), golden);
        auto back = Decode(c.hex);
        EXPECT_EQ(back->Key(), c.command->Key());
        // Writing the decoded command again shows that no field was lost in reading, without
        // comparing the fields of each type by hand.
        EXPECT_EQ(Body(*back), golden);
    }
    // Checks the hex helper's quoted text by count: 14 and the length byte, 17 characters of key,
    // two bytes of id, one of offset and one of limit make 23.
    EXPECT_EQ(Hex("14 11 'FetchRoomsRequest' 01 31 00 64").size(), 23u);
}

TEST(wireCommands, ReadFieldsAreTheWrittenOnes) {
    auto call = std::dynamic_pointer_cast<R::PlayerRpc>(Decode("14 09 'PlayerRpc' 03 05 02 'Go' 00"));
    ASSERT_TRUE(call);
    EXPECT_EQ(call->BroadcastType, BroadcastType::All);
    EXPECT_EQ(call->PlayerId, 5);
    EXPECT_EQ(call->MethodName, "Go");
    EXPECT_TRUE(call->NullArgs);
    // Args is empty here as well, so NullArgs is what tells null arguments from an empty array.
    EXPECT_TRUE(call->Args.empty());

    // A change set keeps the null, so that merging it removes the key.
    auto prop = std::dynamic_pointer_cast<R::SetPlayerProp>(Decode("14 0D 'SetPlayerProp' 01 20 01 14 01 6B 15 01 00"));
    ASSERT_TRUE(prop);
    ASSERT_TRUE(prop->ChangedPart.Contains("k"));
    EXPECT_TRUE(prop->ChangedPart.Find("k")->IsNull());

    auto update = std::dynamic_pointer_cast<R::ViewUpdate>(
        Decode("14 02 'VU' 20 01 02 E9 07 1F 02 03 00 00 80 3F 01 01"));
    ASSERT_TRUE(update);
    // The float's bytes 00 00 80 3F are 1.0 in little-endian order, and the boolean follows as 01
    // 01.
    EXPECT_EQ(update->ViewAndObjects.at(1001), (Protocol::ValueArray{1.0f, true}));

    auto join = std::dynamic_pointer_cast<C::JoinRoomInLobbyRequest>(
        Decode("14 16 'JoinRoomInLobbyRequest' 01 37 01 72 FF FF FF FF FF FF FF FF FF 01"));
    ASSERT_TRUE(join);
    EXPECT_EQ(join->Id, "7");
    // The length of -1 must come back as no password, not as an empty string.
    EXPECT_EQ(join->Password, std::nullopt);

    EXPECT_FALSE(C::Ping().ShowDebugLog());
    EXPECT_FALSE(C::Pong().ShowDebugLog());
    EXPECT_FALSE(R::ViewRpc().ShowDebugLog());
    EXPECT_FALSE(R::ViewUpdate().ShowDebugLog());
    EXPECT_TRUE(R::KickPlayer().ShowDebugLog());
}

// Every command with its fields filled, written, read and written again to the same bytes.
std::vector<std::shared_ptr<ICommand>> EveryCommand() {
    // Shared by several commands below; each of them writes the player out in full.
    auto player = std::make_shared<R::RoomPlayer>();
    player->Id = 1001;
    player->Name = "Ann";
    player->CustomProperties = {{"state", 2}, {"pos", Value(Engine::Vector3(1, 2, 3))}};
    auto room = std::make_shared<R::GameRoom>();
    room->MergeSelfProp({{"Name", "r"}, {"MaxPlayerCount", 4}, {"Password", ""}, {"IsOpen", true}});
    room->LobbyCustomProperties = {{"Map", 2}};
    room->OtherCustomProperties = {{"robots", Value::List({})}};
    auto listed = std::make_shared<R::LobbyRoom>();
    listed->selfProperties = {{"Name", "r"}, {"PlayerCount", 1}};
    // One ordinary value and one null, so the commands that use this map also show that a null
    // entry survives the trip.
    const Protocol::ValueMap props{{"Lap", 3}, {"gone", Value()}};

    std::vector<std::shared_ptr<ICommand>> all;
    all.push_back(std::make_shared<R::BeenKick>());
    all.push_back(Make<R::ChangeMasterClient>([](auto& c) { c.NewMasterClientId = 2002; }));
    all.push_back(Make<R::KickPlayer>([](auto& c) { c.PlayerId = 3; }));
    all.push_back(Make<R::PlayerJoinRoom>([&](auto& c) { c.NewPlayer = player; }));
    // A negative id checks that the sign is carried.
    all.push_back(Make<R::PlayerLeaveRoom>([](auto& c) { c.PlayerId = -7; }));
    all.push_back(Make<R::PlayerRpc>([](auto& c) {
        c.BroadcastType = BroadcastType::AllViaServer;
        c.PlayerId = 1001;
        c.MethodName = "_CallRegRpc";
        // The array inside the arguments makes the reader recurse, with a 64-bit integer and a
        // double as its elements.
        c.Args = {"__StartGameRpc", Value::Array({int64_t{5}, 2.5})};
    }));
    all.push_back(Make<R::ViewRpc>([](auto& c) {
        c.ViewId = 1;
        c.MethodName = "__Use";
        c.NullArgs = true;
    }));
    all.push_back(Make<R::ViewUpdate>([](auto& c) {
        c.ViewAndObjects[1001] = {0.5f, -1.0f, Engine::Vector3(1, 2, 3)};
        // A view with no values must keep its entry and not drop out of the map.
        c.ViewAndObjects[2001] = {};
    }));
    all.push_back(Make<R::SetPlayerProp>([&](auto& c) {
        c.PlayerId = 1001;
        c.ChangedPart = props;
    }));
    all.push_back(Make<R::SetRoomSelfProp>([](auto& c) { c.ChangedPart = {{"MaxPlayerCount", 6}}; }));
    all.push_back(Make<R::SetRoomLobbyProp>([](auto& c) { c.ChangedPart = {{"Mode", 1}, {"Map", Value()}}; }));
    all.push_back(Make<R::SetRoomOtherProp>([&](auto& c) { c.ChangedPart = props; }));
    all.push_back(std::make_shared<C::Ping>());
    all.push_back(std::make_shared<C::Pong>());
    all.push_back(Make<C::FetchRoomsRequest>([](auto& c) {
        c.Id = "3";
        c.Offset = 20;
        c.Limit = 10;
    }));
    all.push_back(Make<C::CreateRoomInLobbyRequest>([](auto& c) {
        c.Id = "4";
        c.Name = "0f8fad5b-d9cb-469f-a165-70867728950e";
        c.MaxPlayerCount = 6;
        c.Password = "1234";
        c.LobbyCustomProperties = {{"Map", 1}, {"MasterName", "Ann"}};
    }));
    all.push_back(Make<C::JoinRoomInLobbyRequest>([](auto& c) {
        c.Id = "5";
        c.Name = "r";
        // Empty but present, unlike the golden case above where no password is set.
        c.Password = "";
    }));
    all.push_back(Make<C::CreateRoomInRoomServerRequest>([&](auto& c) {
        c.Id = "6";
        c.Name = "r";
        c.MaxPlayerCount = 2;
        c.LobbyCustomProperties = {{"Lap", 1}};
        c.OtherCustomProperties = props;
        c.Token = "t";
        c.PlayerName = "Ann";
        c.PlayerProperties = props;
    }));
    all.push_back(Make<C::JoinRoomInRoomServerRequest>([&](auto& c) {
        c.Id = "7";
        c.Name = "r";
        c.PlayerName = "Bob";
        c.PlayerProperties = props;
    }));
    all.push_back(Make<C::RpcReply>([](auto& c) {
        c.Id = "8";
        // A reply inside a reply, here with neither token nor host and port. Decoded without a
        // session, it is read without looking for a pending request.
        c.ReplyCommand = Make<C::CreateRoomInLobbyReply>([](auto& r) {
            r.Result = RoomServerModel::CreateRoomResult::Fail;
            r.Name = "r";
        });
    }));
    // The same room twice: the list must come back with two entries, each written in full.
    all.push_back(Make<C::FetchRoomsReply>([&](auto& c) { c.Rooms = {listed, listed}; }));
    all.push_back(Make<C::CreateRoomInLobbyReply>([](auto& c) {
        c.Result = RoomServerModel::CreateRoomResult::Success;
        c.Name = "r";
        c.Token = "tok";
        c.RoomServerHostPort = std::make_shared<RoomServerModel::HostPort>("10.0.0.2", 9000);
    }));
    all.push_back(Make<C::JoinRoomInLobbyReply>([](auto& c) { c.Result = RoomServerModel::JoinRoomResult::RoomFull; }));
    all.push_back(Make<C::CreateRoomInRoomServerReply>([&](auto& c) {
        c.Result = RoomServerModel::JoinRoomResult::Success;
        c.Room = room;
        c.SelfPlayer = player;
        c.OtherPlayers = {player};
    }));
    all.push_back(Make<C::JoinRoomInRoomServerReply>([&](auto& c) {
        // Room and players stay null, as they would on a refused join, so the null forms of those
        // fields are written and read too.
        c.Result = RoomServerModel::JoinRoomResult::AuthFail;
    }));
    return all;
}

TEST(wireCommands, EveryCommandReadsBackToItsOwnBytes) {
    const auto all = EveryCommand();
    // A command added to CommandHandle without an entry in EveryCommand makes the counts differ
    // and stops the test here.
    ASSERT_EQ(all.size(), CommandHandle::AllCommands().size());
    ASSERT_EQ(CommandHandle::Default().size(), 25u);
    for (const auto& command : all) {
        SCOPED_TRACE(command->Key());
        const std::string body = Body(*command);
        auto back = Decode(body);
        // typeid gives the dynamic type only through a reference to the object; applied to the
        // shared pointers it would compare two equal pointer types and pass whatever was read.
        const ICommand& read = *back;
        const ICommand& written = *command;
        EXPECT_EQ(typeid(read), typeid(written));
        EXPECT_EQ(Body(*back), body);
        // The same object sent twice gives the same bytes.
        EXPECT_EQ(Body(*command), body);
    }
}

// Offers the rpc and heartbeat interfaces but no room session. Commands cast the session to the
// interface they need, so room commands fail on this one.
class LobbySession final : public CommandModel::ICommandSession, public C::IRpcSession, public C::IHeartbeatSession {
public:
    void Send(const ICommand& command) override { sent.push_back(Body(command)); }
    // Throws for an unknown id instead of returning null; the exact text, with its two spaces, is
    // compared below.
    std::shared_ptr<C::RpcRequest> GetRpcRequest(const std::string& id) override {
        auto it = pending.find(id);
        if (it == pending.end()) throw std::out_of_range(id + "  rpc not found");
        return it->second;
    }
    void RemoveRpcRequest(const std::string& id) override { pending.erase(id); }
    void OnRevicePong() override { ++pongs; }
    // The tests fill this map themselves, because Send records the bytes and registers no request.
    std::map<std::string, std::shared_ptr<C::RpcRequest>> pending;
    std::vector<std::string> sent;
    int pongs = 0;
};

TEST(wireCommands, FailuresCostThePacketOnly) {
    // An empty body, an unknown key, a key that is not a string, a field of the wrong type.
    EXPECT_EQ(ErrorOf<Protocol::TypeRegisterException>([] { Decode(""); }), "Type Id 255 not register");
    EXPECT_EQ(ErrorOf<CommandModel::CommandNotFoundException>([] { Decode("14 03 'Foo'"); }), "Command Foo Not Found");
    // The key here is the integer 5, not a string; it is still turned into text for the message.
    EXPECT_EQ(ErrorOf<CommandModel::CommandNotFoundException>([] { Decode("02 05"); }), "Command 5 Not Found");
    // After the type, view id 1 and an empty method name comes 14 00, an empty string where the
    // argument array or a null belongs.
    EXPECT_THROW(Decode("14 07 'ViewRpc' 01 01 00 14 00"), Protocol::InvalidCastException);
    // An empty string stands where the host and port should be.
    EXPECT_THROW(Decode("14 14 'JoinRoomInLobbyReply' 01 14 00"), Protocol::InvalidCastException);
    // 32 introduces a host and port, as in the golden lobby join reply, but this command needs a
    // player.
    EXPECT_THROW(Decode("14 0E 'PlayerJoinRoom' 32 01 68 D8 36"), Protocol::InvalidCastException);
    // A room command read on a session of another kind.
    LobbySession lobby;
    // The session is checked while the command is being read, so Decode itself throws and nothing
    // is left to execute.
    EXPECT_THROW(Decode("14 0A 'KickPlayer' 02", &lobby), Protocol::InvalidCastException);
    // Requests are not served here.
    auto request = Decode("14 11 'FetchRoomsRequest' 01 31 00 64", &lobby);
    // Reading the request succeeds, since the format is known both ways; only executing it throws.
    EXPECT_THROW(request->OnExecute(lobby), C::NotImplementedException);
}

TEST(wireCommands, RepliesFindTheirRequestAndCompleteIt) {
    LobbySession lobby;
    auto a = std::make_shared<C::FetchRoomsRequest>();
    a->Id = "1";
    auto b = std::make_shared<C::JoinRoomInLobbyRequest>();
    b->Id = "2";
    std::vector<std::string> done;
    a->OnDone = [&](std::shared_ptr<ICommand> r) { done.push_back("1:" + r->Key()); };
    b->OnDone = [&](std::shared_ptr<ICommand> r) { done.push_back("2:" + r->Key()); };
    // Stands in for having sent both requests; the keys must equal the ids set above.
    lobby.pending = {{"1", a}, {"2", b}};

    // Replies in the opposite order each complete their own request.
    auto second = Decode("14 08 'RpcReply' 01 32 14 14 'JoinRoomInLobbyReply' 04 00", &lobby);
    // Both replies are read before either runs. A reply looks up its request while being read, so
    // both ids must still be pending at this point.
    auto first = Decode("14 08 'RpcReply' 01 31 14 0F 'FetchRoomsReply' 1F 00", &lobby);
    second->OnExecute(lobby);
    first->OnExecute(lobby);
    EXPECT_EQ(done, (std::vector<std::string>{"2:JoinRoomInLobbyReply", "1:FetchRoomsReply"}));
    // Executing a reply also removes its request from the session, so the same id would not be
    // found a second time.
    EXPECT_TRUE(lobby.pending.empty());
    // An id never issued fails before its inner reply is read.
    EXPECT_EQ(ErrorOf<std::out_of_range>([&] { Decode("14 08 'RpcReply' 01 39 14 03 'Foo'", &lobby); }),
              "9  rpc not found");

    // A pong carries no id; executing it goes to the session's heartbeat side and leaves the
    // pending requests alone.
    Decode("14 02 50 6F", &lobby)->OnExecute(lobby);
    EXPECT_EQ(lobby.pongs, 1);
}

}  // namespace
