/*
 * Runs the client's two connections, one to the lobby and one to a room server, over a shared base
 * that matches replies to requests by id. Creating or joining a room starts with a lobby request;
 * its reply names a room server, HandOver connects the room session there and repeats the request,
 * and on success the room is taken over and the lobby closed. Each session reaches the other
 * through the owning RoomClient, and whether the other is still connected decides which close
 * events the game sees. The Execute methods at the end apply arriving room commands, some after
 * checking the sender.
 */
#include "online/room/Sessions.h"

#include "engine/core/Log.h"
#include "online/room/RoomClient.h"
#include "online/room/RoomCommands.h"

namespace RoomBasedClient {

using ClientEngine::CloseCause;
using RoomServerModel::CreateRoomResult;
using RoomServerModel::JoinRoomResult;

namespace {
// Gives the session an offline link when none was passed, so the rest of the code can use link_
// without a null test.
std::unique_ptr<ClientEngine::ICommandLink> OrOffline(std::unique_ptr<ClientEngine::ICommandLink> link) {
    return link ? std::move(link) : std::make_unique<ClientEngine::OfflineLink>();
}

// An exception_ptr can be read only by rethrowing it. A null pointer, or an exception not derived
// from std::exception, gives an empty string.
std::string What(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return {};
}

// A missing reply and one of another type both end in the exception, as dynamic_cast gives null
// for either. The returned reference is valid while the caller holds the reply.
template <class Reply>
Reply& ReplyAs(const std::shared_ptr<CommandModel::ICommand>& reply) {
    auto* typed = dynamic_cast<Reply*>(reply.get());
    if (!typed) throw Protocol::InvalidCastException("Unexpected reply " + (reply ? reply->Key() : std::string("null")));
    return *typed;
}
}  // namespace

// --- both sessions ----------------------------------------------------------------------------

RpcSession::RpcSession(RoomClient& owner, std::unique_ptr<ClientEngine::ICommandLink> link)
    : owner_(owner), link_(OrOffline(std::move(link))) {
    link_->Session = this;
}

// The derived destructors have already stopped the link by this point, so Stop has to accept a
// second call.
RpcSession::~RpcSession() { link_->Stop(); }

// The Callback pointer is read when the queued call runs, not when it is posted, so a receiver set
// or cleared in between is respected.
void RpcSession::Post(std::function<void(IRoomClientCallback&)> call) {
    owner_.RunInMainThread([this, call = std::move(call)] {
        if (auto* cb = owner_.Callback) call(*cb);
    });
}

void RpcSession::RpcAsync(std::shared_ptr<ClientEngine::RpcRequest> request, ClientEngine::RpcDone onDone,
                          int timeOut) {
    const std::string id = GetNewRpcId();
    request->Id = id;
    request->OnDone = std::move(onDone);
    {
        // The request enters the table before it is sent, so that even an immediate reply finds
        // it. The lock is released before Send.
        std::lock_guard lock(rpcLock_);
        rpcs_[id] = request;
    }
    Send(*request);
    if (timeOut > 0) throw ClientEngine::NotImplementedException("Time Out Not Support Yet");
}

std::string RpcSession::GetNewRpcId() { return std::to_string(rpcCounter_++); }

// Leaves the request in the table; taking it out is the separate step RemoveRpcRequest. An id that
// is not there, such as one already removed, is logged and throws.
std::shared_ptr<ClientEngine::RpcRequest> RpcSession::GetRpcRequest(const std::string& id) {
    {
        std::lock_guard lock(rpcLock_);
        auto it = rpcs_.find(id);
        if (it != rpcs_.end()) return it->second;
    }
    Engine::Debug::LogError(id + "  rpc not found");
    throw NotFoundException("Rpc " + id + " Not Found");
}

void RpcSession::RemoveRpcRequest(const std::string& id) {
    std::lock_guard lock(rpcLock_);
    rpcs_.erase(id);
}

size_t RpcSession::PendingRequests() const {
    std::lock_guard lock(rpcLock_);
    return rpcs_.size();
}

void RpcSession::OnRevicePong() {
    Ping = link_->OnRevicePong();
    // Called directly and not through Post, so this method has to run on the main thread.
    if (auto* cb = owner_.Callback) cb->OnPingUpdate(Ping);
}

// --- the lobby session ------------------------------------------------------------------------

ToLobbyClient::ToLobbyClient(RoomClient& owner, std::unique_ptr<ClientEngine::ICommandLink> link)
    : RpcSession(owner, std::move(link)) {
    link_->OnOpened = [this] { OnConnected(); };
    // Link events go through Post here, which brings the callback onto the main thread.
    link_->OnConnectFailed = [this](std::exception_ptr error) {
        Post([error](IRoomClientCallback& cb) { cb.OnConnectFail(error); });
    };
    link_->OnReceived = [this](std::shared_ptr<CommandModel::ICommand> command) {
        if (!OnCommand) throw std::logic_error("No receiver of lobby commands");
        OnCommand({this, std::move(command)});
    };
    link_->OnClosed = [this](CloseCause cause) { OnClosed(cause); };
}

// The link's handlers capture this object, so the link is stopped before the members of this class
// are destroyed, not just in the base destructor.
ToLobbyClient::~ToLobbyClient() { link_->Stop(); }

ToRoomClient& ToLobbyClient::ToRoomClient() const { return *owner_.ToRoomClient; }

// The game hears OnConnected before OnJoinedLobby, since they are posted in that order. A room
// session still open at this point is closed, as reaching the lobby means leaving the room.
void ToLobbyClient::OnConnected() {
    Post([](IRoomClientCallback& cb) { cb.OnConnected(); });
    Post([](IRoomClientCallback& cb) { cb.OnJoinedLobby(); });
    FetchRooms(0, 100);
    if (ToRoomClient().Connected()) ToRoomClient().Close(CloseCause::ClosedByClientLogic);
}

void ToLobbyClient::OnClosed(CloseCause cause) {
    Post([](IRoomClientCallback& cb) { cb.OnLeftLobby(); });
    // After a hand-over the room is up and the game sees the lobby left only.
    if (!ToRoomClient().Connected()) Post([cause](IRoomClientCallback& cb) { cb.OnDisconnected(cause); });
}

void ToLobbyClient::FetchRooms(int, int) {
    auto request = std::make_shared<ClientEngine::FetchRoomsRequest>();
    request->Offset = 0;
    request->Limit = 100;
    RpcAsync(request, [this](std::shared_ptr<CommandModel::ICommand> reply) {
        // The new list is stored before the event, so the receiver can read FetchedRooms from
        // inside it.
        FetchedRooms = ReplyAs<ClientEngine::FetchRoomsReply>(reply).Rooms;
        if (auto* cb = owner_.Callback) cb->OnRoomListUpdate();
    });
}

// Creation takes two requests. The lobby gets the name, limit, password and lobby properties, and
// answers with a room server and a token; the room server then gets those again with the token,
// the other properties and the player's data.
void ToLobbyClient::CreateRoom(const std::string& name, int maxPlayerCount, const std::optional<std::string>& password,
                               const PropertyMap& lobbyCustomProperties, const PropertyMap& otherCustomProperties,
                               const std::string& playerName, const PropertyMap& playerProperties) {
    auto request = std::make_shared<ClientEngine::CreateRoomInLobbyRequest>();
    request->Name = name;
    request->MaxPlayerCount = maxPlayerCount;
    request->Password = password;
    request->LobbyCustomProperties = lobbyCustomProperties;
    // The arguments are captured by value because the reply handler can run after this method has
    // returned and the caller's references are gone.
    RpcAsync(request, [=, this](std::shared_ptr<CommandModel::ICommand> reply) {
        auto& lobbyReply = ReplyAs<ClientEngine::CreateRoomInLobbyReply>(reply);
        if (lobbyReply.Result != CreateRoomResult::Success) {
            Engine::Debug::LogError("create room in lobby fail :" + std::string(ResultName(lobbyReply.Result)));
            if (auto* cb = owner_.Callback) cb->OnCreateRoomFailed(lobbyReply.Result);
            return;
        }
        // A success without an address leaves nowhere to connect to, so it is treated as a broken
        // reply and not as a refusal.
        if (!lobbyReply.RoomServerHostPort) throw std::invalid_argument("CreateRoomInLobbyReply without a room server");
        auto roomRequest = std::make_shared<ClientEngine::CreateRoomInRoomServerRequest>();
        // The name comes from the lobby's reply and not from the argument, so the room server is
        // asked for the room under the name the lobby answered with.
        roomRequest->Name = lobbyReply.Name;
        roomRequest->MaxPlayerCount = maxPlayerCount;
        roomRequest->Password = password;
        roomRequest->LobbyCustomProperties = lobbyCustomProperties;
        roomRequest->OtherCustomProperties = otherCustomProperties;
        roomRequest->Token = lobbyReply.Token;
        roomRequest->PlayerName = playerName;
        roomRequest->PlayerProperties = playerProperties;
        HandOver(*lobbyReply.RoomServerHostPort, roomRequest, true);
    });
}

// Same two steps as CreateRoom, but with no token, and the room name is the one the caller asked
// for.
void ToLobbyClient::JoinRoom(const std::string& name, const std::optional<std::string>& password,
                             const std::string& playerName, const PropertyMap& playerProperties) {
    auto request = std::make_shared<ClientEngine::JoinRoomInLobbyRequest>();
    request->Name = name;
    request->Password = password;
    RpcAsync(request, [=, this](std::shared_ptr<CommandModel::ICommand> reply) {
        auto& lobbyReply = ReplyAs<ClientEngine::JoinRoomInLobbyReply>(reply);
        if (lobbyReply.Result != JoinRoomResult::Success) {
            Engine::Debug::LogError("join room fail : " + std::string(ResultName(lobbyReply.Result)));
            if (auto* cb = owner_.Callback) cb->OnJoinRoomFailed(lobbyReply.Result);
            return;
        }
        if (!lobbyReply.RoomServerHostPort) throw std::invalid_argument("JoinRoomInLobbyReply without a room server");
        auto roomRequest = std::make_shared<ClientEngine::JoinRoomInRoomServerRequest>();
        roomRequest->Name = name;
        roomRequest->Password = password;
        roomRequest->PlayerName = playerName;
        roomRequest->PlayerProperties = playerProperties;
        HandOver(*lobbyReply.RoomServerHostPort, roomRequest, false);
    });
}

// Ends in one of three ways: the room server is unreachable, it refuses the request, or it admits
// the player. The lobby is closed in the last case alone, so after a failure the player is still
// in the lobby and can try again.
void ToLobbyClient::HandOver(const RoomServerModel::HostPort& at, std::shared_ptr<ClientEngine::RpcRequest> roomRequest,
                             bool create) {
    auto& room = ToRoomClient();
    room.Connect(
        at.Host, at.Port,
        [this, &room, roomRequest, create] {
            room.RpcAsync(roomRequest, [this, &room, create](std::shared_ptr<CommandModel::ICommand> reply) {
                // The two reply types share a base with the fields needed here. One branch is cast
                // to that base so the conditional has a common type and binds to the reply itself
                // without a copy.
                const ClientEngine::RoomServerReplyFields& answer =
                    create ? static_cast<const ClientEngine::RoomServerReplyFields&>(
                                 ReplyAs<ClientEngine::CreateRoomInRoomServerReply>(reply))
                           : ReplyAs<ClientEngine::JoinRoomInRoomServerReply>(reply);
                if (answer.Result != JoinRoomResult::Success) {
                    const std::string reason(ResultName(answer.Result));
                    Engine::Debug::LogError(create ? "Create room fail when join: " + reason : "Join room fail : " + reason);
                    if (auto* cb = owner_.Callback) {
                        // The room server's reason has no create form: the create failed.
                        if (create)
                            cb->OnCreateRoomFailed(CreateRoomResult::Fail);
                        else
                            cb->OnJoinRoomFailed(answer.Result);
                    }
                    room.CloseRefused();
                    return;
                }
                room.TakeRoom(answer.Room, answer.SelfPlayer, answer.OtherPlayers, create);
                // The lobby is closed last, while the room session is up, so its OnClosed reports
                // the lobby left but no disconnection.
                Close(CloseCause::ClosedByClientLogic);
            });
        },
        [this, create](std::exception_ptr error) {
            Engine::Debug::LogError("connect to room server fail " + What(error));
            // This handler is also run by the link's connect failure, so the event is posted to
            // the main thread.
            Post([create](IRoomClientCallback& cb) {
                if (create)
                    cb.OnCreateRoomFailed(CreateRoomResult::ConnectToRoomServerFail);
                else
                    cb.OnJoinRoomFailed(JoinRoomResult::ConnectToRoomServerFail);
            });
        });
}

// --- the room session -------------------------------------------------------------------------

ToRoomClient::ToRoomClient(RoomClient& owner, std::unique_ptr<ClientEngine::ICommandLink> link)
    : RpcSession(owner, std::move(link)) {
    link_->OnOpened = [this] {
        // Set before the action sends the request: from here until TakeRoom or CloseRefused, a
        // lost connection counts as a failed join.
        JoiningRoom = true;
        std::function<void()> action;
        {
            std::lock_guard lock(actionsLock_);
            // The action is copied under the lock and run after its release, so that code it leads
            // to can take the same lock.
            action = onConnected_;
        }
        if (action) action();
    };
    link_->OnConnectFailed = [this](std::exception_ptr error) {
        if (auto fail = FailAction()) fail(error);
    };
    link_->OnReceived = [this](std::shared_ptr<CommandModel::ICommand> command) { OnReceived(std::move(command)); };
    link_->OnClosed = [this](CloseCause cause) {
        // The whole close is handled on the main thread, because it changes Room and calls the
        // game directly.
        owner_.RunInMainThread([this, cause] { OnClosedInMainThread(cause); });
    };
}

// As in the lobby session, the handlers capture this object and must be silenced before its
// members go.
ToRoomClient::~ToRoomClient() { link_->Stop(); }

ToLobbyClient& ToRoomClient::ToLobbyClient() const { return *owner_.ToLobbyClient; }

// Returns a copy, so the caller runs it without holding the lock.
std::function<void(std::exception_ptr)> ToRoomClient::FailAction() {
    std::lock_guard lock(actionsLock_);
    return onConnectFail_;
}

void ToRoomClient::Connect(const std::string& host, int port, std::function<void()> onConnected,
                           std::function<void(std::exception_ptr)> onConnectFail) {
    {
        // Both actions are in place before the link starts connecting, since its events look them
        // up. They replace those of an earlier attempt.
        std::lock_guard lock(actionsLock_);
        onConnected_ = std::move(onConnected);
        onConnectFail_ = std::move(onConnectFail);
    }
    Engine::Debug::Log("Connect RoomServer " + host + ":" + std::to_string(port));
    link_->Connect(host, port);
}

// The caller has already reported the refusal. Clearing the flag and the fail action first keeps
// the close that follows from reporting the same attempt a second time.
void ToRoomClient::CloseRefused() {
    JoiningRoom = false;
    {
        std::lock_guard lock(actionsLock_);
        onConnectFail_ = nullptr;
    }
    Close(CloseCause::ClosedByClientLogic);
}

void ToRoomClient::OnReceived(std::shared_ptr<CommandModel::ICommand> command) {
    // A kick closes the session while it is read, so the game hears of the close first.
    if (dynamic_cast<BeenKick*>(command.get())) {
        // The flag is set before the close, so code that runs because of the close can already see
        // that it was a kick. The command itself is still passed on below, and its Execute raises
        // OnBeenKickRoom.
        owner_.BeenKick = true;
        link_->Close(CloseCause::ClosedByClientLogic);
    }
    if (!OnCommand) throw std::logic_error("No receiver of room commands");
    OnCommand({this, std::move(command)});
}

// Links the room, its players and this session to each other, and tells the game only when all of
// it is in place. Room and self must not be null. With self 2 and others 1 and 3, the table ends
// up holding 1, 2 and 3.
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
        // Of the room's players, only the own one has a session; the others are marked by a null
        // one.
        p->Session = nullptr;
        p->Room = Room;
        players[p->Id] = p;
    }
    Room->Players = std::move(players);
    if (auto* cb = owner_.Callback) created ? cb->OnCreatedRoom() : cb->OnJoinedRoom();
}

namespace {
// Turns a command that arrives outside a room into an exception instead of a null access.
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
    // A player who joins under an id already in the table replaces the earlier entry.
    room.Players[player->Id] = player;
    if (auto* cb = owner_.Callback) cb->OnPlayerJoin(*player);
}

void ToRoomClient::OnPlayerLeave(int playerId) {
    RequireRoom(Room).GetPlayer(playerId).OnLeave();
}

void ToRoomClient::ChangeMasterClient(int newMasterClientId) {
    GameRoom& room = RequireRoom(Room);
    // An unknown id changes nothing: a room left without a master would never start.
    RoomPlayer& master = room.GetPlayer(newMasterClientId);
    // Goes over all players so that the old master loses the flag: with players 1, 2 and 3 and a
    // new master 2, just 2 ends up set.
    for (auto& [id, p] : room.Players) p->IsMaster = id == newMasterClientId;
    if (auto* cb = owner_.Callback) cb->OnMasterClientSwitched(master);
}

// Handles both a room that was entered, which is reported as left, and an attempt cut off before
// TakeRoom, which is reported through the fail action.
void ToRoomClient::OnClosedInMainThread(CloseCause cause) {
    if (Room) {
        // Room is emptied before OnClose and the event, so code they run sees no current room,
        // while the local pointer keeps the object alive until they are done.
        auto room = std::move(Room);
        Room = nullptr;
        room->OnClose();
        if (auto* cb = owner_.Callback) cb->OnLeftRoom();
    }
    if (JoiningRoom) {
        Engine::Debug::LogWarning("正在加入房间的时候 房间服务器断开了");
        // After a HandOver this action reports ConnectToRoomServerFail, as a create or a join
        // failure depending on the request.
        if (auto fail = FailAction()) fail(std::make_exception_ptr(std::runtime_error("加入房间时连接断开")));
    }
    // With the lobby connected the player has merely gone back to it, or never left it, so no
    // disconnection is reported.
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
    // A view call that arrives without a room is dropped quietly, unlike a player call, which
    // throws.
    if (!session.Room) return;
    auto it = session.Room->Views.find(ViewId);
    if (it == session.Room->Views.end()) throw NotFoundException("View " + std::to_string(ViewId) + " Not Found");
    // The entry can exist with a null view; the call is then ignored. Otherwise InvokeRemote
    // applies the method's own sender rule.
    if (RoomView* view = it->second.get()) view->InvokeRemote(MethodName, Args, SenderId);
}

void ViewUpdate::Execute(ToRoomClient& session) {
    if (!session.Room) return;
    for (const auto& [viewId, items] : ViewAndObjects) {
        auto it = session.Room->Views.find(viewId);
        if (it == session.Room->Views.end()) throw NotFoundException("View " + std::to_string(viewId) + " Not Found");
        RoomView* view = it->second.get();
        if (!view) continue;
        // Judged view by view: from sender 3, who is not the master, an update of a view owned by
        // 3 is applied and one of a scene view is skipped, and the loop goes on.
        if (!RoomView::SenderAdmitted(session.Room.get(), RpcSender::ViewController, SenderId, view->OwnerId)) {
            Engine::Debug::LogWarning("Refused update of view " + std::to_string(viewId) + " from player " +
                                      std::to_string(SenderId));
            continue;
        }
        view->RecieveUpdate(items);
    }
}

void SetPlayerProp::Execute(ToRoomClient& session) {
    GameRoom& room = RequireRoom(session.Room);
    RoomPlayer& player = room.GetPlayer(PlayerId);
    // Player 4's properties can be changed by player 4 or by the master; player 5 is refused
    // unless it is the master. The owner argument is 0 because the RoomMaster rule does not use
    // it.
    if (SenderId != PlayerId && !RoomView::SenderAdmitted(&room, RpcSender::RoomMaster, SenderId, 0)) {
        Engine::Debug::LogWarning("Refused a change of player " + std::to_string(PlayerId) + " from player " +
                                  std::to_string(SenderId));
        return;
    }
    player.MergeProp(ChangedPart);
}

void SetRoomSelfProp::Execute(ToRoomClient& session) { RequireRoom(session.Room).MergeSelfProp(ChangedPart); }
void SetRoomLobbyProp::Execute(ToRoomClient& session) { RequireRoom(session.Room).MergeLobbyProp(ChangedPart); }
void SetRoomOtherProp::Execute(ToRoomClient& session) {
    GameRoom& room = RequireRoom(session.Room);
    // Only the master passes, so a change with an unknown sender, 0, is refused as well.
    if (!RoomView::SenderAdmitted(&room, RpcSender::RoomMaster, SenderId, 0)) {
        Engine::Debug::LogWarning("Refused a change of the room from player " + std::to_string(SenderId));
        return;
    }
    room.MergeOtherProp(ChangedPart);
}

}  // namespace RoomBasedClient
