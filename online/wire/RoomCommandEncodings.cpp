// The fields of the room commands, in wire order.
#include "online/room/RoomCommands.h"
#include "online/wire/DictionaryExtensions.h"
#include "online/wire/FieldCodec.h"
#include "online/wire/ProtocolParser.h"
#include "online/wire/RoomTypes.h"
#include "online/wire/SerializableTypeRegister.h"

namespace RoomBasedClient {

using CommandModel::ReceiveContext;
using Protocol::MemoryStream;
using Protocol::SerializableTypeRegister;
using ProtocolBuffers::ProtocolParser;
namespace Dict = ProtocolBuffers::DictionaryExtensions;
namespace Fields = Protocol::Fields;

namespace {

// Player and view calls have one layout: who runs it, whose call, the method, the arguments
// (an array of values, or null for none at all).
template <class Call>
void WriteCall(MemoryStream& s, const Call& c, int id, const SerializableTypeRegister& types) {
    // ReadCall takes these fields back in exactly this order; nothing on the wire names them, so a
    // change here needs the same change there.
    ProtocolParser::WriteInt32(s, static_cast<int32_t>(c.BroadcastType));
    ProtocolParser::WriteInt32(s, id);
    ProtocolParser::WriteString(s, c.MethodName);
    // A lone 0 stands for null arguments, which keeps them apart from an empty argument list.
    if (c.NullArgs)
        s.WriteByte(0);
    else
        Fields::WriteItems(s, Fields::ArrayId, c.Args, types);
}

// `id` is a reference so that one reader can fill PlayerId for a player call and ViewId for a view
// call.
template <class Call>
void ReadCall(MemoryStream& s, Call& c, int& id, const SerializableTypeRegister& types) {
    c.BroadcastType = static_cast<RoomServerModel::BroadcastType>(ProtocolParser::ReadInt32(s));
    id = ProtocolParser::ReadInt32(s);
    // A null name becomes an empty one, so later code sees a plain string.
    c.MethodName = ProtocolParser::ReadString(s).value_or(std::string());
    // ReadItems returning false is what marks the arguments as null.
    c.NullArgs = !Fields::ReadItems(s, Fields::ArrayId, c.Args, types);
}

}  // namespace

// The sender's id, when present, follows the command's own fields, and its presence is known only
// from bytes being left over. It must therefore be read last: called earlier, it would take the
// next field for a sender. Without it the sender is 0.
int ReadStampedSender(MemoryStream& s) { return s.Remaining() > 0 ? ProtocolParser::ReadInt32(s) : 0; }

void WriteStampedSender(MemoryStream& s, int senderId) { ProtocolParser::WriteInt32(s, senderId); }

// This command has no fields, so nothing is written and the stream is left untouched.
void BeenKick::OnSend(MemoryStream&, const SerializableTypeRegister&) const {}
void BeenKick::Receive(ReceiveContext&, MemoryStream&) {}

// The body is a single varint; a client id of 300 takes the two bytes AC 02.
void ChangeMasterClient::OnSend(MemoryStream& s, const SerializableTypeRegister&) const {
    ProtocolParser::WriteInt32(s, NewMasterClientId);
}
void ChangeMasterClient::Receive(ReceiveContext&, MemoryStream& s) { NewMasterClientId = ProtocolParser::ReadInt32(s); }

void KickPlayer::OnSend(MemoryStream& s, const SerializableTypeRegister&) const { ProtocolParser::WriteInt32(s, PlayerId); }
void KickPlayer::Receive(ReceiveContext&, MemoryStream& s) { PlayerId = ProtocolParser::ReadInt32(s); }

// The player is turned into a Value and written by the type register. Receive asks the register
// for the record under the name "RoomPlayer", so that string is part of the agreement between the
// two sides.
void PlayerJoinRoom::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const {
    types.Serialize(RoomServerModel::ToValue(NewPlayer), s);
}
void PlayerJoinRoom::Receive(ReceiveContext& c, MemoryStream& s) {
    NewPlayer = c.Types.DeserializeRecord<RoomPlayer>(s, "RoomPlayer");
}

void PlayerLeaveRoom::OnSend(MemoryStream& s, const SerializableTypeRegister&) const {
    ProtocolParser::WriteInt32(s, PlayerId);
}
void PlayerLeaveRoom::Receive(ReceiveContext&, MemoryStream& s) { PlayerId = ProtocolParser::ReadInt32(s); }

// The sender is not written here, although Receive looks for one after the call.
void PlayerRpc::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const {
    WriteCall(s, *this, PlayerId, types);
}
void PlayerRpc::Receive(ReceiveContext& c, MemoryStream& s) {
    ReadCall(s, *this, PlayerId, c.Types);
    // Only once ReadCall has consumed the arguments can leftover bytes be taken for the sender.
    SenderId = ReadStampedSender(s);
}

// Same layout as PlayerRpc, with the view's id in the place of the player's.
void ViewRpc::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const { WriteCall(s, *this, ViewId, types); }
void ViewRpc::Receive(ReceiveContext& c, MemoryStream& s) {
    ReadCall(s, *this, ViewId, c.Types);
    SenderId = ReadStampedSender(s);
}

// A dictionary of view id to the list of that view's state items, written without making a value
// of it: this is the command sent several times a second.
void ViewUpdate::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const {
    s.WriteByte(Fields::DictId);
    ProtocolParser::WriteInt32(s, static_cast<int32_t>(ViewAndObjects.size()));
    for (const auto& [viewId, items] : ViewAndObjects) {
        // The id byte of the key, which Receive consumes through DeserializeKind as an Int. One
        // view with id 5 is written as DictId, 1, 2, 5 and then its list.
        s.WriteByte(2);
        ProtocolParser::WriteInt32(s, viewId);
        Fields::WriteItems(s, Fields::ListId, items, types);
    }
}
void ViewUpdate::Receive(ReceiveContext& c, MemoryStream& s) {
    // Drops what an earlier use of this object left behind, so that a null dictionary, id 0, ends
    // as no updates.
    ViewAndObjects.clear();
    const size_t start = s.Position();
    const int id = s.ReadByte();
    if (id == 0) return;
    if (id != Fields::DictId) {
        // Goes back to the id byte so that the register can read the whole value and the error can
        // name its actual type.
        s.SetPosition(start);
        Protocol::Value other = c.Types.Deserialize(s);
        throw Protocol::InvalidCastException("Value of type " + other.TypeName() + " is not a dictionary");
    }
    // Each entry takes at least a key id and a list id.
    const size_t count = ProtocolParser::CheckCount(s, ProtocolParser::ReadInt32(s), 2);
    // The count has been checked against the bytes left, so a forged huge count cannot drive this
    // loop: with 9 bytes left at most 4 entries pass.
    for (size_t i = 0; i < count; ++i) {
        Protocol::Value key = c.Types.DeserializeKind(s, Protocol::Value::Kind::Int);
        // Has to come before AsInt, which needs an actual number.
        if (key.IsNull()) throw ProtocolBuffers::ProtocolBufferException("A dictionary key is null");
        // A view repeated on the wire keeps its last list.
        Protocol::ValueArray& items = ViewAndObjects[key.AsInt()];
        // Lists are read straight into the map, so if a later entry throws, the earlier ones
        // remain in ViewAndObjects.
        if (!Fields::ReadItems(s, Fields::ListId, items, c.Types))
            throw Protocol::InvalidCastException("The update of view " + std::to_string(key.AsInt()) + " is null");
    }
    SenderId = ReadStampedSender(s);
}

// The player's id comes first, then the changes in the WriteBytesDict form, which only
// ReadBytesDict is paired with here.
void SetPlayerProp::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const {
    ProtocolParser::WriteInt32(s, PlayerId);
    Dict::WriteBytesDict(s, ChangedPart, types);
}
void SetPlayerProp::Receive(ReceiveContext& c, MemoryStream& s) {
    PlayerId = ProtocolParser::ReadInt32(s);
    // A change set keeps its nulls: each removes its key when merged.
    ChangedPart = Dict::ReadBytesDict(s, true, c.Types);
    SenderId = ReadStampedSender(s);
}

// The changes travel as an ordinary dictionary value, read back by ReadDict. The player and
// other-property commands use the bytes form instead, so writer and reader have to be switched
// together.
void SetRoomSelfProp::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const {
    types.Serialize(Protocol::Value(ChangedPart), s);
}
void SetRoomSelfProp::Receive(ReceiveContext& c, MemoryStream& s) { ChangedPart = Dict::ReadDict(s, c.Types); }

void SetRoomLobbyProp::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const {
    types.Serialize(Protocol::Value(ChangedPart), s);
}
void SetRoomLobbyProp::Receive(ReceiveContext& c, MemoryStream& s) { ChangedPart = Dict::ReadDict(s, c.Types); }

void SetRoomOtherProp::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const {
    Dict::WriteBytesDict(s, ChangedPart, types);
}
void SetRoomOtherProp::Receive(ReceiveContext& c, MemoryStream& s) {
    // As for a player's changes, `true` keeps the nulls, without which a key's removal would be
    // lost.
    ChangedPart = Dict::ReadBytesDict(s, true, c.Types);
    SenderId = ReadStampedSender(s);
}

}  // namespace RoomBasedClient
