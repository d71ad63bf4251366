#pragma once
// The commands of the room-server session, with what the client does when one arrives. Their
// fields are written and read in online/wire/RoomCommandEncodings.cpp.
#include "online/engine/Command.h"
#include "online/room/GameRoom.h"
#include "online/room/Sessions.h"
#include "online/wire/RoomEnums.h"
#include "online/wire/WireValue.h"

#include <map>
#include <memory>
#include <string>

namespace RoomBasedClient {

using RoomCommand = ClientEngine::CommandBase<ToRoomClient>;

// A room server relaying a player or view call or a view update appends the sending connection's
// player id after the fields; a body without it reads as an unknown sender (0).
int ReadStampedSender(Protocol::MemoryStream& stream);
void WriteStampedSender(Protocol::MemoryStream& stream, int senderId);

class BeenKick final : public RoomCommand {
public:
    VANTOR_COMMAND_KEY("BeenKick")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient& session) override;
};

class ChangeMasterClient final : public RoomCommand {
public:
    int NewMasterClientId = 0;
    VANTOR_COMMAND_KEY("ChangeMasterClient")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient& session) override;
};

class KickPlayer final : public RoomCommand {
public:
    int PlayerId = 0;
    VANTOR_COMMAND_KEY("KickPlayer")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient&) override {}
};

class PlayerJoinRoom final : public RoomCommand {
public:
    std::shared_ptr<RoomPlayer> NewPlayer;
    VANTOR_COMMAND_KEY("PlayerJoinRoom")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient& session) override;
};

class PlayerLeaveRoom final : public RoomCommand {
public:
    int PlayerId = 0;
    VANTOR_COMMAND_KEY("PlayerLeaveRoom")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient& session) override;
};

class PlayerRpc final : public RoomCommand {
public:
    RoomServerModel::BroadcastType BroadcastType = RoomServerModel::BroadcastType::Others;
    int PlayerId = 0;
    std::string MethodName;
    Protocol::ValueArray Args;
    // The call carries no argument list at all (the null value on the wire); read as no arguments.
    bool NullArgs = false;
    // The player the call came from, as the connection reports it (see ViewRpc).
    int SenderId = 0;
    VANTOR_COMMAND_KEY("PlayerRpc")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient& session) override;
};

class ViewRpc final : public RoomCommand {
public:
    RoomServerModel::BroadcastType BroadcastType = RoomServerModel::BroadcastType::Others;
    int ViewId = 0;
    std::string MethodName;
    Protocol::ValueArray Args;
    // See PlayerRpc.
    bool NullArgs = false;
    // The player the call came from, as the connection reports it; not part of the command's
    // fields. 0 when unknown, which calls with a sender rule refuse.
    int SenderId = 0;
    bool ShowDebugLog() const override { return false; }
    VANTOR_COMMAND_KEY("ViewRpc")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient& session) override;
};

class ViewUpdate final : public RoomCommand {
public:
    std::map<int, Protocol::ValueArray> ViewAndObjects;
    // The player the update came from, as the connection reports it (see ViewRpc); only the
    // client that controls a view speaks for it.
    int SenderId = 0;
    bool ShowDebugLog() const override { return false; }
    VANTOR_COMMAND_KEY("VU")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient& session) override;
};

class SetPlayerProp final : public RoomCommand {
public:
    int PlayerId = 0;
    PropertyMap ChangedPart;
    // The player the change came from, as the connection reports it (see ViewRpc): another
    // player's properties change only through the master.
    int SenderId = 0;
    VANTOR_COMMAND_KEY("SetPlayerProp")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient& session) override;
};

class SetRoomSelfProp final : public RoomCommand {
public:
    PropertyMap ChangedPart;
    VANTOR_COMMAND_KEY("SetRoomSelfProp")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient& session) override;
};

class SetRoomLobbyProp final : public RoomCommand {
public:
    PropertyMap ChangedPart;
    VANTOR_COMMAND_KEY("SetRoomLobbyProp")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient& session) override;
};

class SetRoomOtherProp final : public RoomCommand {
public:
    PropertyMap ChangedPart;
    // See SetPlayerProp: only the master changes these (the room's computer players among them).
    int SenderId = 0;
    VANTOR_COMMAND_KEY("SetRoomOtherProp")
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    void Execute(ToRoomClient& session) override;
};

}  // namespace RoomBasedClient
