/*
 * Gives the room system's records and the engine's vector types their byte layout by filling a
 * register with one writer and one reader per type. The register handles the id byte and then
 * calls the matching function here for the payload; functions whose payload holds dictionaries
 * call back into the same register, so control passes between the two as values nest. Nothing on
 * the stream names a field, so the writer and reader of a type must handle the same fields in the
 * same order. ToValue wraps a shared record so that the register can find it by its C++ type.
 */
#include "online/wire/RoomTypes.h"

#include "online/room/GameRoom.h"
#include "online/wire/DictionaryExtensions.h"
#include "online/wire/ProtocolParser.h"

namespace RoomServerModel {

using Protocol::MemoryStream;
using Protocol::SerializableTypeRegister;
using Protocol::Value;
using Protocol::WireType;
using ProtocolBuffers::ProtocolParser;
namespace Dict = ProtocolBuffers::DictionaryExtensions;

// Writes the payload only; the register has already put id 50 in front when the record travels as
// a tagged value.
void HostPort::Serilize(MemoryStream& stream) const {
    ProtocolParser::WriteString(stream, Host);
    ProtocolParser::WriteInt32(stream, Port);
}

void HostPort::Deserilize(MemoryStream& stream) {
    // An absent string becomes an empty Host, so the two cannot be told apart after reading.
    Host = ProtocolParser::ReadString(stream).value_or(std::string());
    Port = ProtocolParser::ReadInt32(stream);
}

// The register looks a record up by its C++ type, not by this name: WireType's comparison leaves
// the name out.
Value ToValue(std::shared_ptr<HostPort> hostPort) { return Value::Record(std::move(hostPort), "HostPort"); }
Value ToValue(std::shared_ptr<RoomBasedClient::LobbyRoom> room) { return Value::Record(std::move(room), "LobbyRoom"); }
Value ToValue(std::shared_ptr<RoomBasedClient::GameRoom> room) { return Value::Record(std::move(room), "GameRoom"); }
Value ToValue(std::shared_ptr<RoomBasedClient::RoomPlayer> player) {
    return Value::Record(std::move(player), "RoomPlayer");
}

namespace {

// Throws instead of returning null, so the writers need no check of their own. The local pointer
// ends with the call, and the reference stays good only while `value` holds the record; the
// writers use it no longer than that.
template <class T>
const T& RecordOf(const Value& value) {
    auto record = value.AsRecord<T>();
    if (!record) throw Protocol::InvalidCastException("Value of type " + value.TypeName() + " is not the registered record");
    return *record;
}

uint8_t IdOf(TypeRegister::SerilizeType type) { return static_cast<uint8_t>(type); }

}  // namespace

// Each RegisterType call takes effect at once, so a failure part way leaves the types before it
// registered.
void TypeRegister::Register(SerializableTypeRegister& types) {
    using RoomBasedClient::GameRoom;
    using RoomBasedClient::LobbyRoom;
    using RoomBasedClient::RoomPlayer;
    using Kind = Value::Kind;
    // The register outlives every registration made with it.
    const SerializableTypeRegister* reg = &types;

    types.RegisterType(
        WireType::Of(Kind::Vector3), IdOf(SerilizeType::Vector3),
        [](MemoryStream& s, const Value& v) {
            const Engine::Vector3 x = v.AsVector3();
            ProtocolParser::WriteFloat(s, x.x);
            ProtocolParser::WriteFloat(s, x.y);
            ProtocolParser::WriteFloat(s, x.z);
        },
        [](MemoryStream& s) -> Value {
            // Declarators in one declaration are evaluated left to right, so x is read before y,
            // and z is the only read left in the constructor call. With several reads among the
            // arguments their order would be unspecified and the components could be swapped.
            const float x = ProtocolParser::ReadFloat(s), y = ProtocolParser::ReadFloat(s);
            return Engine::Vector3(x, y, ProtocolParser::ReadFloat(s));
        });
    types.RegisterType(
        WireType::Of(Kind::Vector2), IdOf(SerilizeType::Vector2),
        [](MemoryStream& s, const Value& v) {
            const Engine::Vector2 x = v.AsVector2();
            ProtocolParser::WriteFloat(s, x.x);
            ProtocolParser::WriteFloat(s, x.y);
        },
        [](MemoryStream& s) -> Value {
            const float x = ProtocolParser::ReadFloat(s);
            return Engine::Vector2(x, ProtocolParser::ReadFloat(s));
        });
    types.RegisterType(
        WireType::Of(Kind::Quaternion), IdOf(SerilizeType::Quaternion),
        [](MemoryStream& s, const Value& v) {
            const Engine::Quaternion q = v.AsQuaternion();
            ProtocolParser::WriteFloat(s, q.x);
            ProtocolParser::WriteFloat(s, q.y);
            ProtocolParser::WriteFloat(s, q.z);
            ProtocolParser::WriteFloat(s, q.w);
        },
        [](MemoryStream& s) -> Value {
            // Filled statement by statement, which fixes the order of the four reads to that of
            // the writer.
            Engine::Quaternion q;
            q.x = ProtocolParser::ReadFloat(s);
            q.y = ProtocolParser::ReadFloat(s);
            q.z = ProtocolParser::ReadFloat(s);
            q.w = ProtocolParser::ReadFloat(s);
            return q;
        });
    types.RegisterType(
        WireType::Record<HostPort>("HostPort"), IdOf(SerilizeType::HostPort),
        [](MemoryStream& s, const Value& v) { RecordOf<HostPort>(v).Serilize(s); },
        [](MemoryStream& s) -> Value {
            auto hostPort = std::make_shared<HostPort>();
            hostPort->Deserilize(s);
            return ToValue(std::move(hostPort));
        });
    types.RegisterType(
        WireType::Record<LobbyRoom>("LobbyRoom"), IdOf(SerilizeType::LobbyRoom),
        [reg](MemoryStream& s, const Value& v) {
            const LobbyRoom& room = RecordOf<LobbyRoom>(v);
            // Both dictionaries go out as full tagged values, each with its own id byte 32 and
            // entry count, so the reader knows where the first ends and the second begins.
            reg->Serialize(Value(room.selfProperties), s);
            reg->Serialize(Value(room.LobbyCustomProperties), s);
        },
        [reg](MemoryStream& s) -> Value {
            auto room = std::make_shared<LobbyRoom>();
            room->selfProperties = Dict::ReadDict(s, *reg);
            room->LobbyCustomProperties = Dict::ReadDict(s, *reg);
            return ToValue(std::move(room));
        });
    types.RegisterType(
        WireType::Record<GameRoom>("GameRoom"), IdOf(SerilizeType::GameRoom),
        [reg](MemoryStream& s, const Value& v) {
            const GameRoom& room = RecordOf<GameRoom>(v);
            reg->Serialize(Value(room.SelfProperties()), s);
            reg->Serialize(Value(room.LobbyCustomProperties), s);
            // This set goes through WriteBytesDict, not through the register's tagged form, and so
            // has to be read with ReadBytesDict.
            Dict::WriteBytesDict(s, room.OtherCustomProperties, *reg);
        },
        [reg](MemoryStream& s) -> Value {
            auto room = std::make_shared<GameRoom>();
            room->SetSelfProperties(Dict::ReadDict(s, *reg));
            room->LobbyCustomProperties = Dict::ReadDict(s, *reg);
            // A snapshot: nulls are left out.
            room->OtherCustomProperties = Dict::ReadBytesDict(s, false, *reg);
            return ToValue(std::move(room));
        });
    types.RegisterType(
        WireType::Record<RoomPlayer>("RoomPlayer"), IdOf(SerilizeType::Player),
        [reg](MemoryStream& s, const Value& v) {
            const RoomPlayer& player = RecordOf<RoomPlayer>(v);
            // The three plain fields have no id bytes. The reader must take exactly an int, a
            // string and a bool before the properties, or what follows is read from the wrong
            // place.
            ProtocolParser::WriteInt32(s, player.Id);
            ProtocolParser::WriteString(s, player.Name);
            ProtocolParser::WriteBool(s, player.IsMaster);
            Dict::WriteBytesDict(s, player.CustomProperties, *reg);
        },
        [reg](MemoryStream& s) -> Value {
            auto player = std::make_shared<RoomPlayer>();
            player->Id = ProtocolParser::ReadInt32(s);
            player->Name = ProtocolParser::ReadString(s).value_or(std::string());
            player->IsMaster = ProtocolParser::ReadBool(s);
            // False leaves nulls out, as for the room's set; the create and join requests pass
            // true to keep them.
            player->CustomProperties = Dict::ReadBytesDict(s, false, *reg);
            return ToValue(std::move(player));
        });
}

}  // namespace RoomServerModel
