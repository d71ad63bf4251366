#pragma once
// The commands of the room-server session, with what the client does when one arrives.
#include "online/engine/Command.h"
#include "online/room/GameRoom.h"
#include "online/wire/RoomEnums.h"
#include "online/wire/WireValue.h"

#include <map>
#include <memory>
#include <string>

namespace RoomBasedClient {

class ToRoomClient;
using RoomCommand = ClientEngine::CommandBase<ToRoomClient>;

class BeenKick final : public RoomCommand {
public:
    std::string Key() const override { return "BeenKick"; }

protected:
    void Execute(ToRoomClient& session) override;
};

class ChangeMasterClient final : public RoomCommand {
public:
    int NewMasterClientId = 0;
    std::string Key() const override { return "ChangeMasterClient"; }

protected:
    void Execute(ToRoomClient& session) override;
};

class KickPlayer final : public RoomCommand {
public:
    int PlayerId = 0;
    std::string Key() const override { return "KickPlayer"; }

protected:
    void Execute(ToRoomClient&) override {}
};

class PlayerJoinRoom final : public RoomCommand {
public:
    std::shared_ptr<RoomPlayer> NewPlayer;
    std::string Key() const override { return "PlayerJoinRoom"; }

protected:
    void Execute(ToRoomClient& session) override;
};

class PlayerLeaveRoom final : public RoomCommand {
public:
    int PlayerId = 0;
    std::string Key() const override { return "PlayerLeaveRoom"; }

protected:
    void Execute(ToRoomClient& session) override;
};

class PlayerRpc final : public RoomCommand {
public:
    RoomServerModel::BroadcastType BroadcastType = RoomServerModel::BroadcastType::Others;
    int PlayerId = 0;
    std::string MethodName;
    Protocol::ValueArray Args;
    // The player the call came from, as the connection reports it (see ViewRpc).
    int SenderId = 0;
    std::string Key() const override { return "PlayerRpc"; }

protected:
    void Execute(ToRoomClient& session) override;
};

class ViewRpc final : public RoomCommand {
public:
    RoomServerModel::BroadcastType BroadcastType = RoomServerModel::BroadcastType::Others;
    int ViewId = 0;
    std::string MethodName;
    Protocol::ValueArray Args;
    // The player the call came from, as the connection reports it; not part of the command's
    // fields. 0 when unknown, which calls with a sender rule refuse.
    int SenderId = 0;
    bool ShowDebugLog() const override { return false; }
    std::string Key() const override { return "ViewRpc"; }

protected:
    void Execute(ToRoomClient& session) override;
};

class ViewUpdate final : public RoomCommand {
public:
    std::map<int, Protocol::ValueArray> ViewAndObjects;
    // The player the update came from, as the connection reports it (see ViewRpc); only the
    // client that controls a view speaks for it.
    int SenderId = 0;
    bool ShowDebugLog() const override { return false; }
    std::string Key() const override { return "VU"; }

protected:
    void Execute(ToRoomClient& session) override;
};

class SetPlayerProp final : public RoomCommand {
public:
    int PlayerId = 0;
    PropertyMap ChangedPart;
    std::string Key() const override { return "SetPlayerProp"; }

protected:
    void Execute(ToRoomClient& session) override;
};

class SetRoomSelfProp final : public RoomCommand {
public:
    PropertyMap ChangedPart;
    std::string Key() const override { return "SetRoomSelfProp"; }

protected:
    void Execute(ToRoomClient& session) override;
};

class SetRoomLobbyProp final : public RoomCommand {
public:
    PropertyMap ChangedPart;
    std::string Key() const override { return "SetRoomLobbyProp"; }

protected:
    void Execute(ToRoomClient& session) override;
};

class SetRoomOtherProp final : public RoomCommand {
public:
    PropertyMap ChangedPart;
    std::string Key() const override { return "SetRoomOtherProp"; }

protected:
    void Execute(ToRoomClient& session) override;
};

}  // namespace RoomBasedClient
