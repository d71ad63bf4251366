// The fields of the keep-alive, request and reply commands, in wire order.
#include "online/room/GameRoom.h"
#include "online/wire/DictionaryExtensions.h"
#include "online/wire/FieldCodec.h"
#include "online/wire/ProtocolParser.h"
#include "online/wire/SerializableTypeRegister.h"
#include "online/wire/ServerCommands.h"

namespace ClientEngine {

using CommandModel::ReceiveContext;
using Protocol::MemoryStream;
using Protocol::SerializableTypeRegister;
using ProtocolBuffers::ProtocolParser;
namespace Dict = ProtocolBuffers::DictionaryExtensions;
namespace Fields = Protocol::Fields;

namespace {

// Treats an absent string as empty. It serves the name fields; passwords and tokens are read with
// ReadString directly, so that an absent one stays absent.
std::string ReadText(MemoryStream& s) { return ProtocolParser::ReadString(s).value_or(std::string()); }

// Writes a tagged value, id byte 32 first, to be read back by Dict::ReadDict. The sets written
// with WriteBytesDict are a separate form, and the two must not be mixed.
void WriteDict(MemoryStream& s, const Protocol::ValueMap& dict, const SerializableTypeRegister& types) {
    types.Serialize(Protocol::Value(dict), s);
}

// The room's settings, first in both create requests.
template <class Request>
void WriteRoomSettings(MemoryStream& s, const Request& r, const SerializableTypeRegister& types) {
    // Shared by the lobby's and the room server's create request, so a change of field or order
    // here alters both messages and needs the same change in ReadRoomSettings.
    ProtocolParser::WriteString(s, r.Name);
    ProtocolParser::WriteInt32(s, r.MaxPlayerCount);
    ProtocolParser::WriteOptionalString(s, r.Password);
    WriteDict(s, r.LobbyCustomProperties, types);
}
template <class Request>
void ReadRoomSettings(MemoryStream& s, Request& r, const SerializableTypeRegister& types) {
    r.Name = ReadText(s);
    r.MaxPlayerCount = ProtocolParser::ReadInt32(s);
    // Assigned without a default, so a room with no password is not turned into one with an empty
    // password.
    r.Password = ProtocolParser::ReadString(s);
    r.LobbyCustomProperties = Dict::ReadDict(s, types);
}

}  // namespace

void Pong::Execute(CommandModel::ICommandSession& session) {
    // A cast across to another interface of the same session. A session that does not implement
    // IHeartbeatSession gives null, and the pong is then ignored.
    if (auto* heartbeat = dynamic_cast<IHeartbeatSession*>(&session)) heartbeat->OnRevicePong();
}

// --- requests ---------------------------------------------------------------------------------

void FetchRoomsRequest::OnSendRpc(MemoryStream& s, const SerializableTypeRegister&) const {
    // Two bare ints with nothing to tell them apart: reading them in the other order would raise
    // no error but swap offset and limit.
    ProtocolParser::WriteInt32(s, Offset);
    ProtocolParser::WriteInt32(s, Limit);
}
void FetchRoomsRequest::OnReceiveRpc(ReceiveContext&, MemoryStream& s) {
    Offset = ProtocolParser::ReadInt32(s);
    Limit = ProtocolParser::ReadInt32(s);
}

void CreateRoomInLobbyRequest::OnSendRpc(MemoryStream& s, const SerializableTypeRegister& types) const {
    WriteRoomSettings(s, *this, types);
}
// The writer is handed the register as a parameter, the reader takes it from the receive context.
// Both need the same registrations for the dictionary values to come back.
void CreateRoomInLobbyRequest::OnReceiveRpc(ReceiveContext& c, MemoryStream& s) { ReadRoomSettings(s, *this, c.Types); }

void JoinRoomInLobbyRequest::OnSendRpc(MemoryStream& s, const SerializableTypeRegister&) const {
    ProtocolParser::WriteString(s, Name);
    ProtocolParser::WriteOptionalString(s, Password);
}
void JoinRoomInLobbyRequest::OnReceiveRpc(ReceiveContext&, MemoryStream& s) {
    Name = ReadText(s);
    Password = ProtocolParser::ReadString(s);
}

// The property sets of the two room-server requests keep their nulls when read, as change sets do.
void CreateRoomInRoomServerRequest::OnSendRpc(MemoryStream& s, const SerializableTypeRegister& types) const {
    // The settings come first, so this request begins with the same fields as the lobby's create
    // request; what only the room server needs follows.
    WriteRoomSettings(s, *this, types);
    Dict::WriteBytesDict(s, OtherCustomProperties, types);
    ProtocolParser::WriteOptionalString(s, Token);
    ProtocolParser::WriteString(s, PlayerName);
    Dict::WriteBytesDict(s, PlayerProperties, types);
}
void CreateRoomInRoomServerRequest::OnReceiveRpc(ReceiveContext& c, MemoryStream& s) {
    ReadRoomSettings(s, *this, c.Types);
    OtherCustomProperties = Dict::ReadBytesDict(s, true, c.Types);
    // Token stays optional while the player name falls back to empty, matching the optional and
    // plain writes above.
    Token = ProtocolParser::ReadString(s);
    PlayerName = ReadText(s);
    PlayerProperties = Dict::ReadBytesDict(s, true, c.Types);
}

void JoinRoomInRoomServerRequest::OnSendRpc(MemoryStream& s, const SerializableTypeRegister& types) const {
    // Only name and password are sent of the room's settings, so WriteRoomSettings does not fit
    // here: it would add the player limit and the lobby properties.
    ProtocolParser::WriteString(s, Name);
    ProtocolParser::WriteOptionalString(s, Password);
    ProtocolParser::WriteString(s, PlayerName);
    Dict::WriteBytesDict(s, PlayerProperties, types);
}
void JoinRoomInRoomServerRequest::OnReceiveRpc(ReceiveContext& c, MemoryStream& s) {
    Name = ReadText(s);
    Password = ProtocolParser::ReadString(s);
    PlayerName = ReadText(s);
    PlayerProperties = Dict::ReadBytesDict(s, true, c.Types);
}

// --- replies ----------------------------------------------------------------------------------

void FetchRoomsReply::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const {
    // ToValue is overloaded for each record type; the explicit template argument tells the
    // compiler which one to pass.
    Fields::WriteRecordList<RoomBasedClient::LobbyRoom>(s, Rooms, &RoomServerModel::ToValue, types);
}
void FetchRoomsReply::Receive(ReceiveContext& c, MemoryStream& s) {
    Rooms = Fields::ReadRecordList<RoomBasedClient::LobbyRoom>(s, "LobbyRoom", c.Types);
}

void CreateRoomInLobbyReply::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const {
    ProtocolParser::WriteInt32(s, static_cast<int32_t>(Result));
    ProtocolParser::WriteString(s, Name);
    ProtocolParser::WriteOptionalString(s, Token);
    types.Serialize(RoomServerModel::ToValue(RoomServerHostPort), s);
}
void CreateRoomInLobbyReply::Receive(ReceiveContext& c, MemoryStream& s) {
    // The number is cast without a range check, so a value outside the enum, such as 7, is kept as
    // it is. Code that switches on Result must allow for that.
    Result = static_cast<RoomServerModel::CreateRoomResult>(ProtocolParser::ReadInt32(s));
    Name = ReadText(s);
    Token = ProtocolParser::ReadString(s);
    // Null when the sender wrote a null value, so check the address before using it. A record of
    // another type throws a cast error.
    RoomServerHostPort = c.Types.DeserializeRecord<RoomServerModel::HostPort>(s, "HostPort");
}

void JoinRoomInLobbyReply::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const {
    ProtocolParser::WriteInt32(s, static_cast<int32_t>(Result));
    // Unlike the create reply, this one carries no name or token between the result and the
    // address.
    types.Serialize(RoomServerModel::ToValue(RoomServerHostPort), s);
}
void JoinRoomInLobbyReply::Receive(ReceiveContext& c, MemoryStream& s) {
    Result = static_cast<RoomServerModel::JoinRoomResult>(ProtocolParser::ReadInt32(s));
    RoomServerHostPort = c.Types.DeserializeRecord<RoomServerModel::HostPort>(s, "HostPort");
}

// The common body of both room-server replies. Result is a JoinRoomResult even in the reply to a
// create request, so its numbers must not be read as CreateRoomResult: 2 means RoomFull here, not
// RoomAlreadyExist.
void RoomServerReplyFields::Write(MemoryStream& s, const SerializableTypeRegister& types) const {
    ProtocolParser::WriteInt32(s, static_cast<int32_t>(Result));
    types.Serialize(RoomServerModel::ToValue(Room), s);
    types.Serialize(RoomServerModel::ToValue(SelfPlayer), s);
    Fields::WriteRecordList<RoomBasedClient::RoomPlayer>(s, OtherPlayers, &RoomServerModel::ToValue, types);
}
// Fields are set as they are read. If a later one throws, Result and those before it already hold
// new values, so a reply whose reading failed should not be used. Room and SelfPlayer may each be
// null.
void RoomServerReplyFields::Read(ReceiveContext& c, MemoryStream& s) {
    Result = static_cast<RoomServerModel::JoinRoomResult>(ProtocolParser::ReadInt32(s));
    Room = c.Types.DeserializeRecord<RoomBasedClient::GameRoom>(s, "GameRoom");
    SelfPlayer = c.Types.DeserializeRecord<RoomBasedClient::RoomPlayer>(s, "RoomPlayer");
    OtherPlayers = Fields::ReadRecordList<RoomBasedClient::RoomPlayer>(s, "RoomPlayer", c.Types);
}

// Both replies only forward to the shared fields and thus have the same layout; a field needed by
// one alone belongs in its own OnSend and Receive, not in Write and Read.
void CreateRoomInRoomServerReply::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const { Write(s, types); }
void CreateRoomInRoomServerReply::Receive(ReceiveContext& c, MemoryStream& s) { Read(c, s); }
void JoinRoomInRoomServerReply::OnSend(MemoryStream& s, const SerializableTypeRegister& types) const { Write(s, types); }
void JoinRoomInRoomServerReply::Receive(ReceiveContext& c, MemoryStream& s) { Read(c, s); }

}  // namespace ClientEngine
