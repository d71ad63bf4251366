#pragma once
// The two sessions of the room client: the lobby session lists, creates and joins rooms and hands
// over to the room session, which holds the room and executes the room server's commands. Each
// runs over a connection (`ClientEngine::ICommandLink`: TCP, or none offline), pairs replies with
// its requests, and posts everything that reaches the game to the main thread.
#include "online/engine/CommandLink.h"
#include "online/engine/Rpc.h"
#include "online/room/GameRoom.h"
#include "online/wire/ServerCommands.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace RoomBasedClient {

class RoomClient;

// What both sessions share: the connection, the pending requests and the keep-alive's answer.
class RpcSession : public CommandModel::ICommandSession,
                   public ClientEngine::IRpcSession,
                   public ClientEngine::IHeartbeatSession {
public:
    RpcSession(RoomClient& owner, std::unique_ptr<ClientEngine::ICommandLink> link);
    ~RpcSession() override;

    bool Connected() const { return link_->Connected(); }
    void Close(ClientEngine::CloseCause cause) { link_->Close(cause); }
    void Send(const CommandModel::ICommand& command) override { link_->Send(command); }
    // The keep-alive, with the scaled frame time.
    void Update(float deltaTime) { link_->Update(deltaTime); }
    // Waits for the connection's threads; nothing of it runs afterwards.
    void Stop() { link_->Stop(); }
    ClientEngine::ICommandLink& Link() const { return *link_; }
    RoomClient& roomClient() const { return owner_; }

    // Registers, then sends; the reply's completion runs on the main thread. A positive time-out
    // is not supported and fails after sending.
    void RpcAsync(std::shared_ptr<ClientEngine::RpcRequest> request, ClientEngine::RpcDone onDone, int timeOut = -1);
    // "1", "2", ...: never reset, so a reply of an old connection matches nothing later.
    std::string GetNewRpcId();
    std::shared_ptr<ClientEngine::RpcRequest> GetRpcRequest(const std::string& id) override;
    void RemoveRpcRequest(const std::string& id) override;
    size_t PendingRequests() const;

    void OnRevicePong() override;
    int Ping = 0;

    // Set by the room client: where received commands go.
    std::function<void(CommandModel::SessionCommandTuple)> OnCommand;

protected:
    // Runs on the main thread, at once when called there.
    void Post(std::function<void(IRoomClientCallback&)> call);
    RoomClient& owner_;
    std::unique_ptr<ClientEngine::ICommandLink> link_;

private:
    mutable std::mutex rpcLock_;
    std::map<std::string, std::shared_ptr<ClientEngine::RpcRequest>> rpcs_;
    std::atomic<int64_t> rpcCounter_{1};
};

class ToRoomClient;

class ToLobbyClient : public RpcSession {
public:
    ToLobbyClient(RoomClient& owner, std::unique_ptr<ClientEngine::ICommandLink> link);
    ~ToLobbyClient() override;

    void Connect(const std::string& host, int port) { link_->Connect(host, port); }
    // Replaced by every room-list reply; main thread only.
    std::vector<std::shared_ptr<LobbyRoom>> FetchedRooms;

    // Always asks for the first 100 rooms.
    void FetchRooms(int offset, int limit);
    // The lobby names a room server, the room session connects there and asks; the lobby
    // session closes once the room server has accepted.
    void CreateRoom(const std::string& name, int maxPlayerCount, const std::optional<std::string>& password,
                    const PropertyMap& lobbyCustomProperties, const PropertyMap& otherCustomProperties,
                    const std::string& playerName, const PropertyMap& playerProperties);
    void JoinRoom(const std::string& name, const std::optional<std::string>& password, const std::string& playerName,
                  const PropertyMap& playerProperties);

    RoomBasedClient::ToRoomClient& ToRoomClient() const;

private:
    void OnConnected();
    void OnClosed(ClientEngine::CloseCause cause);
    // The lobby said yes: the room session connects to the named room server and asks there.
    void HandOver(const RoomServerModel::HostPort& at, std::shared_ptr<ClientEngine::RpcRequest> roomRequest,
                  bool create);
};

class ToRoomClient : public RpcSession {
public:
    ToRoomClient(RoomClient& owner, std::unique_ptr<ClientEngine::ICommandLink> link);
    ~ToRoomClient() override;

    std::shared_ptr<GameRoom> Room;
    // From the moment the connection stands until the room is taken or the session closes.
    std::atomic<bool> JoiningRoom = false;

    bool InRoom() const { return Room != nullptr; }
    RoomPlayer* MimePlayer() const { return Room ? Room->MinePlayer.get() : nullptr; }
    RoomBasedClient::ToLobbyClient& ToLobbyClient() const;

    // The connected action sends the create or join request; the failure action runs when the
    // connection fails or closes while joining.
    void Connect(const std::string& host, int port, std::function<void()> onConnected = nullptr,
                 std::function<void(std::exception_ptr)> onConnectFail = nullptr);
    // A refused create or join has been reported: the connection closes without a failure.
    void CloseRefused();

    // The room server accepted the create or join: the room and its players are taken.
    void TakeRoom(std::shared_ptr<GameRoom> room, std::shared_ptr<RoomPlayer> self,
                  const std::vector<std::shared_ptr<RoomPlayer>>& others, bool created);
    void OnPlayerJoin(std::shared_ptr<RoomPlayer> player);
    void OnPlayerLeave(int playerId);
    void ChangeMasterClient(int newMasterClientId);
    // Main-thread part of the close: the room is released and the game told.
    void OnClosedInMainThread(ClientEngine::CloseCause cause);

private:
    void OnReceived(std::shared_ptr<CommandModel::ICommand> command);
    std::function<void(std::exception_ptr)> FailAction();
    std::mutex actionsLock_;
    std::function<void()> onConnected_;
    std::function<void(std::exception_ptr)> onConnectFail_;
};

}  // namespace RoomBasedClient
