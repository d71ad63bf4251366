/*
 * Gives each message its own final class: public data fields, a string key and the codec overrides
 * that short-lived macros stamp in. Requests derive from RpcRequest and pass their arguments
 * through OnSendRpc and OnReceiveRpc; replies derive from AnySessionCommand, use OnSend and
 * Receive, and do nothing when executed. Entering a room takes two stages: the lobby's reply
 * carries a RoomServerHostPort, and the room-server request repeats the name and password and adds
 * the player's data. Both room-server replies share their fields through RoomServerReplyFields.
 */
#pragma once
// The commands both sessions speak: the keep-alive pair, the client's five requests to the lobby
// and room servers, and the servers' five replies (which travel inside "RpcReply").
#include "online/engine/Command.h"
#include "online/engine/Rpc.h"
#include "online/wire/RoomEnums.h"
#include "online/wire/RoomTypes.h"
#include "online/wire/WireValue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RoomBasedClient {
// Forward declarations suffice because the replies hold these types only through shared_ptr, which
// accepts an incomplete type. Code that creates or dereferences them needs the full definitions.
class GameRoom;
class LobbyRoom;
class RoomPlayer;
}  // namespace RoomBasedClient

namespace ClientEngine {

// A session that answers the keep-alive.
class IHeartbeatSession {
public:
    virtual ~IHeartbeatSession() = default;
    virtual void OnRevicePong() = 0;
};

using AnySessionCommand = CommandBase<CommandModel::ICommandSession>;

// Starts in the public section and ends in a protected one, so Execute, written after it in both
// classes, is protected. The bodies are empty: a command using it writes no field bytes and reads
// none.
#define VANTOR_FIELDLESS_CODEC                                                                                \
    void OnSend(Protocol::MemoryStream&, const Protocol::SerializableTypeRegister&) const override {}         \
                                                                                                             \
protected:                                                                                                   \
    void Receive(CommandModel::ReceiveContext&, Protocol::MemoryStream&) override {}

// Running a received ping has no effect, since Execute is empty; this class does not send the Pong
// itself.
class Ping final : public AnySessionCommand {
public:
    VANTOR_COMMAND_KEY("Pi")
    bool ShowDebugLog() const override { return false; }
    VANTOR_FIELDLESS_CODEC
    void Execute(CommandModel::ICommandSession&) override {}
};

class Pong final : public AnySessionCommand {
public:
    VANTOR_COMMAND_KEY("Po")
    bool ShowDebugLog() const override { return false; }
    VANTOR_FIELDLESS_CODEC
    // The receiving session takes it as the answer to its last ping.
    void Execute(CommandModel::ICommandSession& session) override;
};

#undef VANTOR_FIELDLESS_CODEC

// --- requests (the client sends them; serving one fails as not implemented) ------------------

#define VANTOR_REQUEST_CODEC                                                                                  \
protected:                                                                                                   \
    void OnSendRpc(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override; \
    void OnReceiveRpc(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;

class FetchRoomsRequest final : public RpcRequest {
public:
    // Both fields are 0 unless the caller sets them before sending.
    int Offset = 0;
    int Limit = 0;
    // The key stands before the codec macro because that macro opens with a protected label, which
    // would also apply to what follows it.
    VANTOR_COMMAND_KEY("FetchRoomsRequest")
    VANTOR_REQUEST_CODEC
};

class CreateRoomInLobbyRequest final : public RpcRequest {
public:
    std::string Name;
    int MaxPlayerCount = 0;
    // None for a room without a password.
    std::optional<std::string> Password;
    // Only these properties go to the lobby. OtherCustomProperties and the player's data first
    // appear in CreateRoomInRoomServerRequest.
    Protocol::ValueMap LobbyCustomProperties;
    VANTOR_COMMAND_KEY("CreateRoomInLobbyRequest")
    VANTOR_REQUEST_CODEC
};

class JoinRoomInLobbyRequest final : public RpcRequest {
public:
    std::string Name;
    // No value and an empty string are different states of this field: the first gives no
    // password, the second gives one without characters.
    std::optional<std::string> Password;
    VANTOR_COMMAND_KEY("JoinRoomInLobbyRequest")
    VANTOR_REQUEST_CODEC
};

class CreateRoomInRoomServerRequest final : public RpcRequest {
public:
    std::string Name;
    int MaxPlayerCount = 0;
    std::optional<std::string> Password;
    Protocol::ValueMap LobbyCustomProperties;
    Protocol::ValueMap OtherCustomProperties;
    // Has the same optional type as the Token in CreateRoomInLobbyReply, so a missing token can be
    // passed on as missing rather than as an empty string.
    std::optional<std::string> Token;
    std::string PlayerName;
    Protocol::ValueMap PlayerProperties;
    VANTOR_COMMAND_KEY("CreateRoomInRoomServerRequest")
    VANTOR_REQUEST_CODEC
};

// Describes only the joining player besides the name and password: unlike the create request it
// has no token, no player limit and no room properties.
class JoinRoomInRoomServerRequest final : public RpcRequest {
public:
    std::string Name;
    std::optional<std::string> Password;
    std::string PlayerName;
    Protocol::ValueMap PlayerProperties;
    VANTOR_COMMAND_KEY("JoinRoomInRoomServerRequest")
    VANTOR_REQUEST_CODEC
};

#undef VANTOR_REQUEST_CODEC

// --- replies (their own execution does nothing: the waiting request completes with them) -----

#define VANTOR_REPLY_CODEC                                                                                    \
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override; \
                                                                                                             \
protected:                                                                                                   \
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;            \
    void Execute(CommandModel::ICommandSession&) override {}

class FetchRoomsReply final : public AnySessionCommand {
public:
    // Shared handles let a caller keep single rooms after the reply itself is gone.
    std::vector<std::shared_ptr<RoomBasedClient::LobbyRoom>> Rooms;
    VANTOR_COMMAND_KEY("FetchRoomsReply")
    VANTOR_REPLY_CODEC
};

class CreateRoomInLobbyReply final : public AnySessionCommand {
public:
    RoomServerModel::CreateRoomResult Result = RoomServerModel::CreateRoomResult::None;
    std::string Name;
    std::optional<std::string> Token;
    // Null until it is filled in, so test it before dereferencing, whatever Result says.
    std::shared_ptr<RoomServerModel::HostPort> RoomServerHostPort;
    VANTOR_COMMAND_KEY("CreateRoomInLobbyReply")
    VANTOR_REPLY_CODEC
};

class JoinRoomInLobbyReply final : public AnySessionCommand {
public:
    RoomServerModel::JoinRoomResult Result = RoomServerModel::JoinRoomResult::None;
    std::shared_ptr<RoomServerModel::HostPort> RoomServerHostPort;
    VANTOR_COMMAND_KEY("JoinRoomInLobbyReply")
    VANTOR_REPLY_CODEC
};

// The room server's answer to a create or a join: the room, the own player and the others.
struct RoomServerReplyFields {
    // The room server answers a create with JoinRoomResult as well; CreateRoomResult is used only
    // by the lobby's create reply.
    RoomServerModel::JoinRoomResult Result = RoomServerModel::JoinRoomResult::None;
    // Room and SelfPlayer start null and OtherPlayers starts empty, so a reply that was never
    // filled must not be dereferenced.
    std::shared_ptr<RoomBasedClient::GameRoom> Room;
    std::shared_ptr<RoomBasedClient::RoomPlayer> SelfPlayer;
    std::vector<std::shared_ptr<RoomBasedClient::RoomPlayer>> OtherPlayers;
    // Write and Read are a pair: a field added to one, or moved in it, needs the same change in
    // the other.
    void Write(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const;
    void Read(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream);
};

// Inheriting the fields publicly lets callers use reply.Room directly, and lets one function
// taking RoomServerReplyFields& handle a create and a join alike.
class CreateRoomInRoomServerReply final : public AnySessionCommand, public RoomServerReplyFields {
public:
    VANTOR_COMMAND_KEY("CreateRoomInRoomServerReply")
    VANTOR_REPLY_CODEC
};

// Has the same fields as CreateRoomInRoomServerReply and differs in type and key, which keeps the
// answers to the two requests apart.
class JoinRoomInRoomServerReply final : public AnySessionCommand, public RoomServerReplyFields {
public:
    VANTOR_COMMAND_KEY("JoinRoomInRoomServerReply")
    VANTOR_REPLY_CODEC
};

#undef VANTOR_REPLY_CODEC

}  // namespace ClientEngine
