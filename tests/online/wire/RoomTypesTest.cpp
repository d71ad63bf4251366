// The room types on the wire, both ways, and the bytes-dict: snapshots drop nulls, change sets
// keep them.
#include "WireTestSupport.h"

#include "online/room/GameRoom.h"
#include "online/wire/DictionaryExtensions.h"
#include "online/wire/RoomTypes.h"

using namespace WireTests;
using Protocol::SerializableTypeRegister;
using Protocol::Value;
using Protocol::ValueMap;
using RoomBasedClient::GameRoom;
using RoomBasedClient::LobbyRoom;
using RoomBasedClient::RoomPlayer;
namespace Dict = ProtocolBuffers::DictionaryExtensions;

namespace {

// Checks the room records and the bytes-dict against fixed bytes, mostly through the default
// register, which already knows the room types. Tagged writes a value behind its type id; Read
// goes the other way, checks that no byte is left over and returns the record. Some property sets
// travel as dictionaries of plain tagged values, others as a bytes-dict, where each value is
// wrapped in a byte array. The last test builds its own register because it registers the types
// itself.
const SerializableTypeRegister& Types() { return SerializableTypeRegister::Default(); }

std::string Tagged(const Value& v) {
    return Written([&](auto& s) { Types().Serialize(v, s); });
}

// Both checks are non-fatal: they report the hex or the type that came instead, and the caller
// still gets whatever AsRecord returned.
template <class T>
std::shared_ptr<T> Read(std::string_view hex) {
    Input in(hex);
    Value v = Types().Deserialize(in.stream);
    EXPECT_EQ(in.stream.Remaining(), 0u) << hex;
    auto record = v.AsRecord<T>();
    EXPECT_TRUE(record) << v.TypeName();
    return record;
}

TEST(wireRoomTypes, RecordsGoldenBothWays) {
    // 32 is the type id, then come the host with its length, 01 68, and the port as a varint: D8
    // 36 is 54 * 128 + 88 = 7000.
    const char* hostPortHex = "32 01 68 D8 36";
    EXPECT_EQ(Tagged(RoomServerModel::ToValue(std::make_shared<RoomServerModel::HostPort>("h", 7000))), hostPortHex);
    EXPECT_EQ(*Read<RoomServerModel::HostPort>(hostPortHex), RoomServerModel::HostPort("h", 7000));

    auto player = std::make_shared<RoomPlayer>();
    player->Id = 1;
    player->Name = "A";
    player->IsMaster = true;
    // The fields follow id 35 without tags of their own, so their order is all that identifies
    // them: Id 01, Name 01 41, IsMaster 01. Only the property set has a tag, 20, here with count
    // 0.
    const char* playerHex = "35 01 01 41 01 20 00";
    EXPECT_EQ(Tagged(RoomServerModel::ToValue(player)), playerHex);
    auto back = Read<RoomPlayer>(playerHex);
    EXPECT_EQ(back->Id, 1);
    EXPECT_EQ(back->Name, "A");
    EXPECT_TRUE(back->IsMaster);
    EXPECT_TRUE(back->CustomProperties.empty());

    auto listed = std::make_shared<LobbyRoom>();
    listed->selfProperties = {{"Name", "r"}, {"PlayerCount", 2}};
    listed->LobbyCustomProperties = {{"Map", 1}};
    const char* listedHex = "33 20 02 14 04 'Name' 14 01 72 14 0B 'PlayerCount' 02 02 20 01 14 03 'Map' 02 01";
    // Quoted text in the hex stands for its characters' bytes. Going through Hex and ToHex spells
    // it out in the form that Tagged returns.
    EXPECT_EQ(Tagged(RoomServerModel::ToValue(listed)), ToHex(Hex(listedHex)));
    auto listedBack = Read<LobbyRoom>(listedHex);
    EXPECT_EQ(listedBack->selfProperties, listed->selfProperties);
    EXPECT_EQ(listedBack->LobbyCustomProperties, listed->LobbyCustomProperties);
    EXPECT_EQ(listedBack->PlayerCount(), 2);

    auto room = std::make_shared<GameRoom>();
    room->MergeSelfProp({{"IsOpen", true}});
    room->OtherCustomProperties = {{"k", 1}};
    // Three sets in a row: self, lobby, other. The first holds plain tagged values, 01 01 for
    // true; the last wraps them, so k = 1 becomes 15 02 02 01, an array of two bytes holding the
    // int's tag and value. The lobby set, never filled, goes out as an empty dictionary, 20 00,
    // and not as null.
    const char* roomHex = "34 20 01 14 06 'IsOpen' 01 01 20 00 20 01 14 01 6B 15 02 02 01";
    EXPECT_EQ(Tagged(RoomServerModel::ToValue(room)), ToHex(Hex(roomHex)));
    auto roomBack = Read<GameRoom>(roomHex);
    EXPECT_TRUE(roomBack->IsOpen());
    EXPECT_EQ(roomBack->OtherCustomProperties, room->OtherCustomProperties);
    // Absent property sets (null on the wire) read as empty ones.
    auto bare = Read<GameRoom>("34 20 00 00 00");
    EXPECT_TRUE(bare->LobbyCustomProperties.empty());
    EXPECT_TRUE(bare->OtherCustomProperties.empty());
}

TEST(wireRoomTypes, BytesDictKeepsNullsOnlyWhereAChangeSetIsRead) {
    EXPECT_EQ(Tagged(Value(Dict::PropToBytesDict({{"k", 1}}, Types()))), "20 01 14 01 6B 15 02 02 01");
    // A null value is the one-byte array 00.
    const ValueMap withNull{{"k", Value()}, {"j", 2}};
    const char* withNullHex = "20 02 14 01 6B 15 01 00 14 01 6A 15 02 02 02";
    EXPECT_EQ(Written([&](auto& s) { Dict::WriteBytesDict(s, withNull, Types()); }), withNullHex);
    {
        Input in(withNullHex);
        // The flag decides about null entries alone: true keeps k with a null value, false leaves
        // the key out, and j is 2 either way.
        EXPECT_EQ(Dict::ReadBytesDict(in.stream, true, Types()), withNull);
    }
    {
        Input in(withNullHex);
        EXPECT_EQ(Dict::ReadBytesDict(in.stream, false, Types()), (ValueMap{{"j", 2}}));
    }
    // The player snapshot drops the null entry.
    auto player = Read<RoomPlayer>("35 01 01 41 00 20 01 14 01 6B 15 01 00");
    EXPECT_FALSE(player->CustomProperties.Contains("k"));
    // Bytes after the one value of an entry are ignored; a value that is not a byte array fails.
    EXPECT_EQ(Dict::BytesDictToProp({{"k", Value(Protocol::Bytes{2, 1, 9, 9})}}, false, Types()), (ValueMap{{"k", 1}}));
    EXPECT_THROW(Dict::BytesDictToProp({{"k", 1}}, false, Types()), Protocol::InvalidCastException);
    // A null has to arrive wrapped, as the one-byte array 00. A bare null in its place throws even
    // with the flag that keeps nulls.
    EXPECT_THROW(Dict::BytesDictToProp({{"k", Value()}}, true, Types()), Protocol::InvalidCastException);
}

TEST(wireRoomTypes, RegisteringTheRoomTypesTwiceFailsOnTheFirst) {
    SerializableTypeRegister types;
    RoomServerModel::TypeRegister::Register(types);
    // 53 is 35 in hex, the byte that opens the player records above.
    EXPECT_EQ(types.GetId(Protocol::WireType::Record<RoomPlayer>("RoomPlayer")), 53);
    // The message names the first type that Register adds, so a new order there changes this text.
    EXPECT_EQ(ErrorOf<Protocol::TypeRegisterException>([&] { RoomServerModel::TypeRegister::Register(types); }),
              "Type Already Registed :Vector3/60");
}

}  // namespace
