#include "online/game/GameWireTypes.h"

#include "online/game/BikeNetwork.h"
#include "online/game/PlayerInfoRecord.h"
#include "online/room/GameRoom.h"
#include "online/wire/ProtocolParser.h"

namespace Game {

using Protocol::Bytes;
using Protocol::MemoryStream;
using Protocol::Value;
using Protocol::WireType;
using ProtocolBuffers::ProtocolParser;

namespace {

uint8_t IdOf(GameWireId id) { return static_cast<uint8_t>(id); }

template <class T>
const T& RecordOf(const Value& v) {
    auto record = v.AsRecord<T>();
    if (!record) throw Protocol::InvalidCastException("Value of type " + v.TypeName() + " is not the registered record");
    return *record;
}

}  // namespace

void RegisterWireTypes(Protocol::SerializableTypeRegister& types,
                       std::function<RoomBasedClient::RoomView*(int viewId)> findView) {
    types.RegisterType(
        WireType::Record<GameClient::MatchInfo>("MatchInfo"), IdOf(GameWireId::MatchInfo),
        [](const Value& v) -> Bytes { return GameClient::MatchInfo::OnlineSerialize(&RecordOf<GameClient::MatchInfo>(v)); },
        [](const Bytes& bytes) -> Value { return ToValue(GameClient::MatchInfo::OnlineDeserialize(bytes)); });
    types.RegisterType(
        WireType::Record<PlayerInfo>("PlayerInfo"), IdOf(GameWireId::PlayerInfo),
        [](const Value& v) -> Bytes { return PlayerInfo::OnlineSerialize(&RecordOf<PlayerInfo>(v)); },
        [](const Bytes& bytes) -> Value { return ToValue(PlayerInfo::OnlineDeserialize(bytes)); });
    types.RegisterType(
        WireType::Record<PlayerInfoList>("List<PlayerInfo>"), IdOf(GameWireId::PlayerInfoList),
        [](const Value& v) -> Bytes { return PlayerInfo::OnlineSerializeList(RecordOf<PlayerInfoList>(v)); },
        [](const Bytes& bytes) -> Value { return ToValue(PlayerInfo::OnlineDeserializeList(bytes)); });
    types.RegisterType(
        WireType::Object(BikeNetwork::StaticType()), IdOf(GameWireId::BikeNetwork),
        [](MemoryStream& s, const Value& v) {
            ProtocolParser::WriteInt32(s, v.AsObject<RoomBasedClient::RoomView>()->Id());
        },
        [findView = std::move(findView)](MemoryStream& s) -> Value {
            const int id = ProtocolParser::ReadInt32(s);
            RoomBasedClient::RoomView* view = findView ? findView(id) : nullptr;
            if (!view) throw RoomBasedClient::NotFoundException("View " + std::to_string(id) + " Not Found");
            return Value(static_cast<Engine::Object*>(view));
        });
}

}  // namespace Game
