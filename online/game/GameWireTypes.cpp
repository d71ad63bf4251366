/*
 * Teaches the wire register how to write and read the game's own types. Records go through their
 * own online JSON form, and a racer's slot is checked on the raw JSON before the record is built
 * from it. A bike view travels as its id and is looked up again on the receiving side, so it can
 * be read only while findView knows that id.
 */
#include "online/game/GameWireTypes.h"

#include "online/game/BikeNetwork.h"
#include "online/game/Lobby.h"
#include "online/game/PlayerInfoRecord.h"
#include "online/room/GameRoom.h"
#include "online/wire/ProtocolParser.h"
#include "foundation/json/Json.h"

namespace Game {

using Protocol::Bytes;
using Protocol::MemoryStream;
using Protocol::Value;
using Protocol::WireType;
using ProtocolBuffers::ProtocolParser;

namespace {

uint8_t IdOf(GameWireId id) { return static_cast<uint8_t>(id); }

// Throws instead of giving null, so the serializers below can use the record without a check of
// their own.
template <class T>
const T& RecordOf(const Value& v) {
    auto record = v.AsRecord<T>();
    if (!record) throw Protocol::InvalidCastException("Value of type " + v.TypeName() + " is not the registered record");
    return *record;
}

// A peer's racer in a slot past the grid (-1: none yet) fails its packet as a malformed value
// does, before the client reads its rows (it refuses rows this game lacks).
void CheckSlot(const Vantor::Data::Json::JRef<Vantor::Data::Json::JToken>& racer) {
    if (!racer || !racer->IsObject()) return;  // the client's reading refuses it
    const auto slot = racer->Get("SpawnPos");
    // A racer without a SpawnPos passes, as one with no slot yet.
    if (!slot || !slot->IsValue()) return;
    const int spawnPos = slot->OptInt(-1);
    // Accepts -1 up to SlotCount - 1; SlotCount itself is already past the last slot.
    if (spawnPos < -1 || spawnPos >= Lobby::SlotCount)
        throw std::out_of_range("a racer in slot " + std::to_string(spawnPos));
}

std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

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
        [](const Bytes& bytes) -> Value {
            // The text is parsed here for the check alone; OnlineDeserialize then starts again
            // from the same bytes.
            CheckSlot(Vantor::Data::Json::JToken::Parse(Text(bytes)));
            return ToValue(PlayerInfo::OnlineDeserialize(bytes));
        });
    types.RegisterType(
        WireType::Record<PlayerInfoList>("List<PlayerInfo>"), IdOf(GameWireId::PlayerInfoList),
        [](const Value& v) -> Bytes { return PlayerInfo::OnlineSerializeList(RecordOf<PlayerInfoList>(v)); },
        [](const Bytes& bytes) -> Value {
            const auto list = Vantor::Data::Json::JArray::Parse(Text(bytes));
            // One racer with a bad slot fails the whole list. The count is read only when the
            // parse gave an array.
            for (int i = 0; list && i < list->Count(); ++i) CheckSlot((*list)[i]);
            return ToValue(PlayerInfo::OnlineDeserializeList(bytes));
        });
    types.RegisterType(
        WireType::Object(BikeNetwork::StaticType()), IdOf(GameWireId::BikeNetwork),
        [](MemoryStream& s, const Value& v) {
            ProtocolParser::WriteInt32(s, v.AsObject<RoomBasedClient::RoomView>()->Id());
        },
        [findView = std::move(findView)](MemoryStream& s) -> Value {
            // An id that findView does not know, or an empty findView, throws, so the reader never
            // gets a null bike view.
            const int id = ProtocolParser::ReadInt32(s);
            RoomBasedClient::RoomView* view = findView ? findView(id) : nullptr;
            if (!view) throw RoomBasedClient::NotFoundException("View " + std::to_string(id) + " Not Found");
            return Value(static_cast<Engine::Object*>(view));
        });
}

}  // namespace Game
