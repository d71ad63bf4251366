#pragma once
// The two sessions of the room client. Each runs over a connection (`ClientEngine::ICommandLink`):
// the TCP sessions later, the offline link until then. The room session executes the room
// server's commands against the room it holds.
#include "online/engine/CommandLink.h"
#include "online/room/GameRoom.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace RoomBasedClient {

class RoomClient;

class ToLobbyClient : public CommandModel::ICommandSession {
public:
    ToLobbyClient(RoomClient& owner, std::unique_ptr<ClientEngine::ICommandLink> link);
    bool Connected() const { return link_->Connected(); }
    void Connect(const std::string& host, int port) { link_->Connect(host, port); }
    void Close(ClientEngine::CloseCause cause) { link_->Close(cause); }
    void Send(const CommandModel::ICommand& command) override { link_->Send(command); }
    void Update(float deltaTime) { link_->Update(deltaTime); }

    std::function<void(CommandModel::SessionCommandTuple)> OnCommand;

private:
    RoomClient& owner_;
    std::unique_ptr<ClientEngine::ICommandLink> link_;
};

class ToRoomClient : public CommandModel::ICommandSession {
public:
    ToRoomClient(RoomClient& owner, std::unique_ptr<ClientEngine::ICommandLink> link);

    RoomClient& roomClient() const { return owner_; }
    std::shared_ptr<GameRoom> Room;
    bool JoiningRoom = false;

    bool InRoom() const { return Room != nullptr; }
    RoomPlayer* MimePlayer() const { return Room ? Room->MinePlayer.get() : nullptr; }

    bool Connected() const { return link_->Connected(); }
    void Connect(const std::string& host, int port);
    void Close(ClientEngine::CloseCause cause) { link_->Close(cause); }
    void Send(const CommandModel::ICommand& command) override { link_->Send(command); }
    void Update(float deltaTime) { link_->Update(deltaTime); }

    // The room server accepted the create or join: the room and its players are taken.
    void TakeRoom(std::shared_ptr<GameRoom> room, std::shared_ptr<RoomPlayer> self,
                  const std::vector<std::shared_ptr<RoomPlayer>>& others, bool created);
    void OnPlayerJoin(std::shared_ptr<RoomPlayer> player);
    void OnPlayerLeave(int playerId);
    void ChangeMasterClient(int newMasterClientId);
    // Main-thread part of the close: the room is released and the game told.
    void OnClosedInMainThread(ClientEngine::CloseCause cause);

    // Set by the room client: where received commands go.
    std::function<void(CommandModel::SessionCommandTuple)> OnCommand;

private:
    void OnReceived(std::shared_ptr<CommandModel::ICommand> command);
    RoomClient& owner_;
    std::unique_ptr<ClientEngine::ICommandLink> link_;
};

}  // namespace RoomBasedClient
