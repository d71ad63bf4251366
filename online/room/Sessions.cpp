#include "online/room/Sessions.h"

#include "engine/core/Log.h"
#include "online/room/RoomClient.h"
#include "online/room/RoomCommands.h"

namespace RoomBasedClient {

using ClientEngine::CloseCause;

ToLobbyClient::ToLobbyClient(RoomClient& owner, std::unique_ptr<ClientEngine::ICommandLink> link)
    : owner_(owner), link_(link ? std::move(link) : std::make_unique<ClientEngine::OfflineLink>()) {
    link_->OnReceived = [this](std::shared_ptr<CommandModel::ICommand> command) {
        if (OnCommand) OnCommand({this, std::move(command)});
    };
}

ToRoomClient::ToRoomClient(RoomClient& owner, std::unique_ptr<ClientEngine::ICommandLink> link)
    : owner_(owner), link_(link ? std::move(link) : std::make_unique<ClientEngine::OfflineLink>()) {
    link_->OnReceived = [this](std::shared_ptr<CommandModel::ICommand> command) { OnReceived(std::move(command)); };
    link_->OnClosed = [this](CloseCause cause) {
        owner_.RunInMainThread([this, cause] { OnClosedInMainThread(cause); });
    };
}

void ToRoomClient::Connect(const std::string& host, int port) {
    Engine::Debug::Log("Connect RoomServer " + host + ":" + std::to_string(port));
    link_->Connect(host, port);
}

void ToRoomClient::OnReceived(std::shared_ptr<CommandModel::ICommand> command) {
    // A kick closes the session while it is read, so the game hears of the close first.
    if (dynamic_cast<BeenKick*>(command.get())) {
        owner_.BeenKick = true;
        link_->Close(CloseCause::ClosedByClientLogic);
    }
    if (OnCommand) OnCommand({this, std::move(command)});
}

void ToRoomClient::TakeRoom(std::shared_ptr<GameRoom> room, std::shared_ptr<RoomPlayer> self,
                            const std::vector<std::shared_ptr<RoomPlayer>>& others, bool created) {
    JoiningRoom = false;
    Room = std::move(room);
    Room->Session = this;
    Room->MinePlayer = self;
    self->Session = this;
    self->Room = Room;
    std::map<int, std::shared_ptr<RoomPlayer>> players;
    players[self->Id] = self;
    for (const auto& p : others) {
        p->Session = nullptr;
        p->Room = Room;
        players[p->Id] = p;
    }
    Room->Players = std::move(players);
    if (auto* cb = owner_.Callback) created ? cb->OnCreatedRoom() : cb->OnJoinedRoom();
}

namespace {
GameRoom& RequireRoom(const std::shared_ptr<GameRoom>& room) {
    if (!room) throw std::runtime_error("Not in a room");
    return *room;
}
}  // namespace

void ToRoomClient::OnPlayerJoin(std::shared_ptr<RoomPlayer> player) {
    GameRoom& room = RequireRoom(Room);
    if (!player) throw std::invalid_argument("PlayerJoinRoom without a player");
    player->Session = nullptr;
    player->Room = Room;
    room.Players[player->Id] = player;
    if (auto* cb = owner_.Callback) cb->OnPlayerJoin(*player);
}

void ToRoomClient::OnPlayerLeave(int playerId) {
    RequireRoom(Room).GetPlayer(playerId).OnLeave();
}

void ToRoomClient::ChangeMasterClient(int newMasterClientId) {
    GameRoom& room = RequireRoom(Room);
    for (auto& [id, p] : room.Players) p->IsMaster = id == newMasterClientId;
    RoomPlayer& master = room.GetPlayer(newMasterClientId);
    if (auto* cb = owner_.Callback) cb->OnMasterClientSwitched(master);
}

void ToRoomClient::OnClosedInMainThread(CloseCause cause) {
    if (Room) {
        auto room = std::move(Room);
        Room = nullptr;
        room->OnClose();
        if (auto* cb = owner_.Callback) cb->OnLeftRoom();
    }
    if (JoiningRoom) Engine::Debug::LogWarning("正在加入房间的时候 房间服务器断开了");
    if (!owner_.ToLobbyClient->Connected())
        if (auto* cb = owner_.Callback) cb->OnDisconnected(cause);
    JoiningRoom = false;
}

// --- what the room commands do on receipt ---------------------------------------------------

void BeenKick::Execute(ToRoomClient& session) {
    if (auto* cb = session.roomClient().Callback) cb->OnBeenKickRoom();
}

void ChangeMasterClient::Execute(ToRoomClient& session) { session.ChangeMasterClient(NewMasterClientId); }

void PlayerJoinRoom::Execute(ToRoomClient& session) { session.OnPlayerJoin(NewPlayer); }

void PlayerLeaveRoom::Execute(ToRoomClient& session) { session.OnPlayerLeave(PlayerId); }

void PlayerRpc::Execute(ToRoomClient& session) {
    RoomPlayer& player = RequireRoom(session.Room).GetPlayer(PlayerId);
    // A player's calls come from that player's own client, never in another's name.
    if (SenderId > 0 && SenderId != PlayerId) {
        Engine::Debug::LogWarning("Refused player call " + MethodName + " of player " + std::to_string(PlayerId) +
                                  " from player " + std::to_string(SenderId));
        return;
    }
    player.InvokeMethod(MethodName, Args, SenderId);
}

void ViewRpc::Execute(ToRoomClient& session) {
    if (!session.Room) return;
    auto it = session.Room->Views.find(ViewId);
    if (it == session.Room->Views.end()) throw NotFoundException("View " + std::to_string(ViewId) + " Not Found");
    if (RoomView* view = it->second.get()) view->InvokeRemote(MethodName, Args, SenderId);
}

void ViewUpdate::Execute(ToRoomClient& session) {
    if (!session.Room) return;
    for (const auto& [viewId, items] : ViewAndObjects) {
        auto it = session.Room->Views.find(viewId);
        if (it == session.Room->Views.end()) throw NotFoundException("View " + std::to_string(viewId) + " Not Found");
        RoomView* view = it->second.get();
        if (!view) continue;
        if (!RoomView::SenderAdmitted(session.Room.get(), RpcSender::ViewController, SenderId, view->OwnerId)) {
            Engine::Debug::LogWarning("Refused update of view " + std::to_string(viewId) + " from player " +
                                      std::to_string(SenderId));
            continue;
        }
        view->RecieveUpdate(items);
    }
}

void SetPlayerProp::Execute(ToRoomClient& session) {
    RequireRoom(session.Room).GetPlayer(PlayerId).MergeProp(ChangedPart);
}

void SetRoomSelfProp::Execute(ToRoomClient& session) { RequireRoom(session.Room).MergeSelfProp(ChangedPart); }
void SetRoomLobbyProp::Execute(ToRoomClient& session) { RequireRoom(session.Room).MergeLobbyProp(ChangedPart); }
void SetRoomOtherProp::Execute(ToRoomClient& session) { RequireRoom(session.Room).MergeOtherProp(ChangedPart); }

}  // namespace RoomBasedClient
