/*
 * Declares the calls by which the lobby and room sessions report to the game, plus a component
 * that answers each with an empty body, so a game class overrides just the events it needs. The
 * sessions reach the receiver through the owning client's Callback pointer and skip the event when
 * that is null.
 */
#pragma once
// The room client's events, always on the main thread.
#include "engine/core/MonoBehaviour.h"
#include "online/room/GameRoom.h"
#include "online/wire/RoomEnums.h"

#include <exception>

namespace RoomBasedClient {

class IRoomClientCallback {
public:
    virtual ~IRoomClientCallback() = default;
    virtual void OnConnected() = 0;
    virtual void OnConnectFail(std::exception_ptr error) = 0;
    // Raised when one session closes while the other is not connected. Moving from the lobby to a
    // room, or back, therefore shows up as OnLeftLobby or OnLeftRoom without this event.
    virtual void OnDisconnected(ClientEngine::CloseCause cause) = 0;
    // A refusal by the lobby passes its own result on; one by the room server arrives as Fail, and
    // an unreachable room server as ConnectToRoomServerFail.
    virtual void OnCreateRoomFailed(RoomServerModel::CreateRoomResult result) = 0;
    virtual void OnJoinRoomFailed(RoomServerModel::JoinRoomResult result) = 0;
    // Takes the place of OnJoinedRoom for the client that created the room; one entry raises one
    // of the two, once the player table is filled.
    virtual void OnCreatedRoom() = 0;
    virtual void OnJoinedLobby() = 0;
    virtual void OnLeftLobby() = 0;
    virtual void OnRoomListUpdate() = 0;
    virtual void OnJoinedRoom() = 0;
    virtual void OnBeenKickRoom() = 0;
    virtual void OnLeftRoom() = 0;
    virtual void OnPlayerJoin(RoomPlayer& player) = 0;
    virtual void OnPlayerLeave(RoomPlayer& player) = 0;
    // By now the IsMaster flags of all players in the room are already updated.
    virtual void OnMasterClientSwitched(RoomPlayer& newMaster) = 0;
    virtual void OnRoomSelfPropertiesChanged(const PropertyMap& change) = 0;
    virtual void OnRoomLobbyPropertiesChanged(const PropertyMap& change) = 0;
    virtual void OnRoomOtherPropertiesChanged(const PropertyMap& change) = 0;
    virtual void OnPlayerPropertiesChanged(RoomPlayer& player, const PropertyMap& change) = 0;
    virtual void OnPingUpdate(int milliseconds) = 0;
};

// The empty default, a scene component that the game's room flow extends.
class RoomClientCallback : public Engine::MonoBehaviour, public IRoomClientCallback {
    VANTOR_COMPONENT(RoomClientCallback, Engine::MonoBehaviour, "RoomBasedClient.RoomClientCallback")
public:
    void OnJoinRoomFailed(RoomServerModel::JoinRoomResult) override {}
    void OnPlayerJoin(RoomPlayer&) override {}
    void OnMasterClientSwitched(RoomPlayer&) override {}
    void OnCreatedRoom() override {}
    void OnBeenKickRoom() override {}
    void OnJoinedRoom() override {}
    void OnJoinedLobby() override {}
    void OnDisconnected(ClientEngine::CloseCause) override {}
    void OnRoomListUpdate() override {}
    void OnPingUpdate(int) override {}
    void OnPlayerPropertiesChanged(RoomPlayer&, const PropertyMap&) override {}
    void OnPlayerLeave(RoomPlayer&) override {}
    void OnConnected() override {}
    void OnLeftLobby() override {}
    void OnCreateRoomFailed(RoomServerModel::CreateRoomResult) override {}
    void OnLeftRoom() override {}
    void OnRoomLobbyPropertiesChanged(const PropertyMap&) override {}
    void OnRoomOtherPropertiesChanged(const PropertyMap&) override {}
    void OnConnectFail(std::exception_ptr) override {}
    void OnRoomSelfPropertiesChanged(const PropertyMap&) override {}
};

}  // namespace RoomBasedClient
