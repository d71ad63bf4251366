/*
 * Keeps this client's copy of a room, its players, views and property maps, and sends local
 * changes to the room session as commands. A property setter merges the change here, which raises
 * the callback, and then sends it. Calls leave through `Broadcast`, which runs them here, sends
 * them or does both, and `InvokeMethod` finds the handler for a call's name. A view is entered in
 * the room's map under owner id plus its id within the owner, and a player's view also in that
 * player's map, so code that adds or removes one must keep both maps in step.
 */
#include "online/room/GameRoom.h"

#include "engine/core/Log.h"
#include "online/room/RoomClient.h"
#include "online/wire/DictionaryExtensions.h"

namespace RoomBasedClient {

using ProtocolBuffers::DictionaryExtensions::AddOrUpdateOrRemove;
using ProtocolBuffers::DictionaryExtensions::ToStringFull;
using RoomServerModel::BroadcastType;

// Static, so a call registered once can be run through every player object.
std::unordered_map<std::string, RegisteredRpc> RoomPlayer::RegRpcs;

namespace {

// Throws when the key is absent, so the getters built on it fail until the property has arrived.
// The result refers into the map and is not a copy.
const Protocol::Value& Require(const PropertyMap& map, const char* key) {
    const Protocol::Value* v = map.Find(Protocol::Value(key));
    if (!v) throw NotFoundException(std::string("The room has no ") + key);
    return *v;
}

// The message gives the least count that would satisfy this index: index 4 with three arguments
// reports 5.
const Protocol::Value& Arg(const Protocol::ValueArray& args, size_t i, const std::string& method) {
    if (i >= args.size()) throw std::invalid_argument(method + " expects " + std::to_string(i + 1) + " arguments");
    return args[i];
}

}  // namespace

// --- RoomPlayer -------------------------------------------------------------------------------

IRoomClientCallback* RoomPlayer::Callback() const {
    // `Room` is a weak handle; a player whose room is gone has no callback, and its changes are
    // merged silently.
    auto room = Room.lock();
    return room ? room->Callback() : nullptr;
}

// Throws before anything changes when there is no room or session. Otherwise the local copy and
// the callback come first, and the command follows without waiting for an answer.
void RoomPlayer::SetProp(const PropertyMap& change) {
    auto room = Room.lock();
    if (!room || !room->Session) throw std::runtime_error("Player " + std::to_string(Id) + " is not in a room");
    MergeProp(change);
    SetPlayerProp command;
    command.PlayerId = Id;
    command.ChangedPart = change;
    room->Session->Send(command);
}

// The callback gets just the changed part, while `CustomProperties` already holds the merged
// result.
void RoomPlayer::MergeProp(const PropertyMap& change) {
    AddOrUpdateOrRemove(CustomProperties, change);
    if (auto* cb = Callback()) cb->OnPlayerPropertiesChanged(*this, change);
}

void RoomPlayer::OnLeave() {
    auto room = Room.lock();
    // Erasing this player from `room->Players` may drop the last reference to it, and the callback
    // below still needs the object.
    auto keep = shared_from_this();
    for (auto& [id, view] : Views) {
        // A view not marked `DestroyOnPlayerLeave` keeps its object in the scene, but its id
        // leaves the room's map like the others.
        if (RoomView* v = view.get(); v && v->DestroyOnPlayerLeave) Engine::Destroy(v->gameObject());
        if (room) room->Views.erase(id);
    }
    Views.clear();
    if (room) room->Players.erase(Id);
    // Told last, so a listener that counts or lists the players no longer finds this one.
    if (auto* cb = room ? room->Callback() : nullptr) cb->OnPlayerLeave(*this);
}

// Returns the id within the player, though `Views` is keyed by the full id. With `Id` 2000 and
// views 2001 and 2003 taken, it returns 2.
int RoomPlayer::NewViewIdInPlayer() const {
    for (int i = 1; i < GameRoom::MaxViewId; ++i)
        if (!Views.count(Id + i)) return i;
    throw std::runtime_error("No More Player View Id Can allocate For Player " + std::to_string(Id));
}

// Builds the local copy first, so a failure in `Create` throws before peers hear of it. They
// receive the same id within the player, which gives the view the same full id on every client.
Engine::GameObject* RoomPlayer::Instantiate(const std::string& path, Engine::Vector3 position,
                                            Engine::Quaternion rotation, const Protocol::ValueArray& customData) {
    int viewIdInPlayer = NewViewIdInPlayer();
    Engine::GameObject* made = Create(Id, viewIdInPlayer, path, position, rotation, customData);
    Rpc(BroadcastType::Others, "_Instantiate",
        {viewIdInPlayer, path, position, rotation, Protocol::Value::Array(customData)});
    return made;
}

// A scene view has owner 0 and takes its id from the room's map. It is in no player's `Views`, so
// it stays when the player who made it leaves.
Engine::GameObject* RoomPlayer::InstantiateSceneView(const std::string& path, Engine::Vector3 position,
                                                     Engine::Quaternion rotation,
                                                     const Protocol::ValueArray& customData) {
    auto room = Room.lock();
    if (!room) throw std::runtime_error("Instantiate Operate must in room");
    int viewId = room->NewSceneViewId();
    Engine::GameObject* made = Create(0, viewId, path, position, rotation, customData);
    Rpc(BroadcastType::Others, "_InsSceneView", {viewId, path, position, rotation, Protocol::Value::Array(customData)});
    return made;
}

// Shared by local creation and peers' calls. `ownerId` must be 0 or this player's `Id`, since an
// owned view is entered in this player's `Views`. Both id checks run before the object is built,
// so a refused id leaves nothing in the scene.
Engine::GameObject* RoomPlayer::Create(int ownerId, int viewIdInPlayer, const std::string& path,
                                       Engine::Vector3 position, Engine::Quaternion rotation,
                                       const Protocol::ValueArray& customData) {
    auto room = Room.lock();
    if (!room) throw std::runtime_error("Instantiate Operate must in room");
    // Ids come from peers too: one out of range or already taken would replace another view.
    if (viewIdInPlayer < 1 || viewIdInPlayer >= GameRoom::MaxViewId)
        throw std::out_of_range("View Id " + std::to_string(viewIdInPlayer) + " out of range");
    if (room->Views.count(ownerId + viewIdInPlayer))
        throw std::runtime_error("View Id " + std::to_string(ownerId + viewIdInPlayer) + " already in use");
    Engine::GameObject* made = RoomClient::InstantiateFunc(path, position, rotation);
    RoomView* view = made ? made->GetComponent<RoomView>() : nullptr;
    if (!view) throw std::runtime_error(path + " don't hava a RoomPlayerView component");
    // Room, owner and id are set before the view is entered in the maps under `Id()`.
    view->Room = room;
    view->OwnerId = ownerId;
    view->ViewIdInPlayer = viewIdInPlayer;
    if (ownerId != 0) Views[view->Id()] = view;
    room->Views[view->Id()] = view;
    // Runs last, so code reacting to the custom data can already find the view through its room.
    view->OnInstantiate(customData);
    return made;
}

// Sends the full id, unlike the creation calls, which send the id within the owner. The object
// goes when `_DestroyView` runs, here as well as on the peers.
void RoomPlayer::DestroyView(RoomView* view) {
    if (Engine::IsMissing(view)) throw std::invalid_argument("DestroyView of a missing view");
    Rpc(BroadcastType::All, "_DestroyView", {view->Id()});
}

void RoomPlayer::Rpc(BroadcastType type, const std::string& methodName, Protocol::ValueArray args) {
    PlayerRpc command;
    command.BroadcastType = type;
    command.PlayerId = Id;
    command.MethodName = methodName;
    command.Args = std::move(args);
    command.SenderId = Id;  // a call run here comes from this player
    Broadcast(type, command);
}

void RoomPlayer::ViewRpc(BroadcastType type, int viewId, const std::string& methodName, Protocol::ValueArray args) {
    // The qualified name is needed because this method's own name hides the command type.
    RoomBasedClient::ViewRpc command;
    command.BroadcastType = type;
    command.ViewId = viewId;
    command.MethodName = methodName;
    command.Args = std::move(args);
    command.SenderId = Id;  // a call run here comes from this player
    Broadcast(type, command);
}

// Packs the arguments as one nested array behind the name, so a call of "X" with 7 travels as "X",
// [7]. `CallRegRpcRpc` unpacks it.
void RoomPlayer::CallRegRpc(BroadcastType type, const std::string& name, Protocol::ValueArray args) {
    Rpc(type, "_CallRegRpc", {name, Protocol::Value::Array(std::move(args))});
}

// Needs the player's own `Session`, so a player object without one throws. `All` runs the command
// here and then sends it; an exception from the local run stops the sending. `MasterOnly` on the
// master runs here and sends nothing. Everything else is just sent, including `MasterOnly` from a
// player who is not the master.
void RoomPlayer::Broadcast(BroadcastType type, CommandModel::ICommand& command) {
    if (!Session) throw std::runtime_error("只能在自己的玩家中调用RPC");
    if (type == BroadcastType::All) {
        command.OnExecute(*Session);
        Session->Send(command);
    } else if (type == BroadcastType::MasterOnly && IsMaster) {
        command.OnExecute(*Session);
    } else {
        Session->Send(command);
    }
}

void RoomPlayer::InvokeMethod(const std::string& methodName, const Protocol::ValueArray& args, int senderId) {
    using Method = void (RoomPlayer::*)(const Protocol::ValueArray&);
    // The method names a call can reach; a name outside this table throws instead of being
    // ignored.
    static const std::pair<const char*, Method> methods[] = {
        {"_Instantiate", &RoomPlayer::InstantiateRpc},
        {"_InsSceneView", &RoomPlayer::InsSceneViewRpc},
        {"_DestroyView", &RoomPlayer::DestroyViewRpc},
        {"_CallRegRpc", &RoomPlayer::CallRegRpcRpc},
    };
    for (const auto& [name, method] : methods)
        if (methodName == name) {
            // Set before the dispatch because the handlers take just the arguments, and
            // `CallRegRpcRpc` checks this id.
            callerId_ = senderId;
            (this->*method)(args);
            return;
        }
    throw NotFoundException("Player Rpc Method : " + methodName + " Not Found");
}

namespace {
// [view id, path, position, rotation, custom data] of "_Instantiate" and "_InsSceneView".
struct CreateArgs {
    int viewId;
    // A reference, so a `CreateArgs` must not outlive the argument array it was read from.
    const std::string& path;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Protocol::ValueArray customData;
};
CreateArgs ReadCreateArgs(const Protocol::ValueArray& args, const std::string& method) {
    // The last argument is read first, so a list that is too short reports 5 expected arguments
    // whichever one is missing. Null custom data counts as an empty array.
    const Protocol::Value& data = Arg(args, 4, method);
    return {Arg(args, 0, method).AsInt(), Arg(args, 1, method).AsString(), Arg(args, 2, method).AsVector3(),
            Arg(args, 3, method).AsQuaternion(), data.IsNull() ? Protocol::ValueArray{} : data.AsArray()};
}
}  // namespace

namespace {
// A peer names the resource to build: only the game's networked templates are built for it.
bool RemotePathAdmitted(const std::string& path, const char* method, int playerId) {
    // With no `RemotePathAllowed` set, every path is refused. A refusal is logged and returned,
    // not thrown.
    if (RoomClient::RemotePathAllowed && RoomClient::RemotePathAllowed(path)) return true;
    Engine::Debug::LogWarning(std::string("Refused ") + method + " of \"" + path + "\" from player " +
                              std::to_string(playerId));
    return false;
}
}  // namespace

// The view is owned by the player the call is addressed to; the id from the arguments is checked
// in `Create`.
void RoomPlayer::InstantiateRpc(const Protocol::ValueArray& args) {
    CreateArgs a = ReadCreateArgs(args, "_Instantiate");
    if (RemotePathAdmitted(a.path, "_Instantiate", Id)) Create(Id, a.viewId, a.path, a.position, a.rotation, a.customData);
}

// Owner 0 makes it a scene view, whichever player the call came through.
void RoomPlayer::InsSceneViewRpc(const Protocol::ValueArray& args) {
    CreateArgs a = ReadCreateArgs(args, "_InsSceneView");
    if (RemotePathAdmitted(a.path, "_InsSceneView", Id)) Create(0, a.viewId, a.path, a.position, a.rotation, a.customData);
}

// Works for owned and scene views alike, since the id is looked up in the room's map. An unknown
// id throws, so a second destroy of the same view fails here.
void RoomPlayer::DestroyViewRpc(const Protocol::ValueArray& args) {
    auto room = Room.lock();
    if (!room) throw std::runtime_error("DestoryView must in room");
    int viewId = Arg(args, 0, "_DestroyView").AsInt();
    auto it = room->Views.find(viewId);
    if (it == room->Views.end()) throw NotFoundException("View " + std::to_string(viewId) + " Not Found");
    // Taken before the erase below, which invalidates the iterator.
    RoomView* view = it->second.get();
    if (view)
        if (RoomPlayer* owner = view->Owner()) owner->Views.erase(viewId);
    room->Views.erase(it);
    // Destroyed after both maps have let go of the id.
    if (view) Engine::Destroy(view->gameObject());
}

// An unknown name throws, while a caller the registration does not admit is logged and dropped. An
// entry with an empty `Handler` does nothing.
void RoomPlayer::CallRegRpcRpc(const Protocol::ValueArray& args) {
    const std::string& name = Arg(args, 0, "_CallRegRpc").AsString();
    auto it = RegRpcs.find(name);
    if (it == RegRpcs.end()) throw NotFoundException("Registered Rpc : " + name + " Not Found");
    const Protocol::Value& inner = Arg(args, 1, "_CallRegRpc");
    auto room = Room.lock();
    if (!RoomView::SenderAdmitted(room.get(), it->second.Sender, callerId_, 0)) {
        Engine::Debug::LogWarning("Refused registered call " + name + " from player " + std::to_string(callerId_));
        return;
    }
    if (it->second.Handler) it->second.Handler(inner.IsNull() ? Protocol::ValueArray{} : inner.AsArray());
}

std::string RoomPlayer::ToString() const {
    return "Player Id=" + std::to_string(Id) + " Name=" + Name + " IsMaster=" + (IsMaster ? "True" : "False") +
           " View=" + std::to_string(Views.size()) + " Prop=" + ToStringFull(CustomProperties);
}

// --- GameRoom ---------------------------------------------------------------------------------

IRoomClientCallback* GameRoom::Callback() const {
    // Null without a session: the merges below still change the data but notify nobody.
    return Session ? Session->roomClient().Callback : nullptr;
}

std::string GameRoom::Name() const { return Require(selfProperties_, "Name").AsString(); }
int GameRoom::MaxPlayerCount() const { return Require(selfProperties_, "MaxPlayerCount").AsInt(); }
std::string GameRoom::Password() const { return Require(selfProperties_, "Password").AsString(); }
bool GameRoom::IsOpen() const { return Require(selfProperties_, "IsOpen").AsBool(); }

// An equal value returns early, with no callback and no command. A property not yet present counts
// as a change.
void GameRoom::SetMaxPlayerCount(int value) {
    const Protocol::Value* current = selfProperties_.Find(Protocol::Value("MaxPlayerCount"));
    if (current && *current == Protocol::Value(value)) return;
    SendSelfPropChange("MaxPlayerCount", value);
}
void GameRoom::SetIsOpen(bool value) {
    const Protocol::Value* current = selfProperties_.Find(Protocol::Value("IsOpen"));
    if (current && *current == Protocol::Value(value)) return;
    SendSelfPropChange("IsOpen", value);
}
void GameRoom::SetPassword(const std::string& value) {
    const Protocol::Value* current = selfProperties_.Find(Protocol::Value("Password"));
    if (current && *current == Protocol::Value(value)) return;
    SendSelfPropChange("Password", value);
}

// Merges first, so the getters and the callback see the new value at once. Without a session the
// change stays local, where `RoomPlayer::SetProp` would throw.
void GameRoom::SendSelfPropChange(const std::string& key, Protocol::Value value) {
    SetRoomSelfProp command;
    command.ChangedPart.Set(Protocol::Value(key), std::move(value));
    MergeSelfProp(command.ChangedPart);
    if (Session) Session->Send(command);
}

// Checks the whole change before merging, so one bad entry keeps the good ones out too. A null
// value passes the check, a null key gets no such exception.
void GameRoom::SetLobbyProp(const PropertyMap& change) {
    for (const auto& [key, value] : change) {
        if (!Protocol::IsInternalType(key))
            throw std::invalid_argument("Lobby Properties Only Support Internal Type ," + key.TypeName() +
                                        "  is not internal type");
        if (!value.IsNull() && !Protocol::IsInternalType(value))
            throw std::invalid_argument("Lobby Properties Only Support Internal Type ," + value.TypeName() +
                                        "  is not internal type");
    }
    MergeLobbyProp(change);
    SetRoomLobbyProp command;
    command.ChangedPart = change;
    if (Session) Session->Send(command);
}

// Has no type check, so it takes values that `SetLobbyProp` refuses.
void GameRoom::SetOtherProp(const PropertyMap& change) {
    MergeOtherProp(change);
    SetRoomOtherProp command;
    command.ChangedPart = change;
    if (Session) Session->Send(command);
}

void GameRoom::MergeSelfProp(const PropertyMap& change) {
    AddOrUpdateOrRemove(selfProperties_, change);
    if (auto* cb = Callback()) cb->OnRoomSelfPropertiesChanged(change);
}
void GameRoom::MergeLobbyProp(const PropertyMap& change) {
    AddOrUpdateOrRemove(LobbyCustomProperties, change);
    if (auto* cb = Callback()) cb->OnRoomLobbyPropertiesChanged(change);
}
void GameRoom::MergeOtherProp(const PropertyMap& change) {
    AddOrUpdateOrRemove(OtherCustomProperties, change);
    if (auto* cb = Callback()) cb->OnRoomOtherPropertiesChanged(change);
}

// Destroys the objects of owned and scene views alike, whatever their `DestroyOnPlayerLeave` says.
// The maps keep their entries, and no player callback is raised.
void GameRoom::OnClose() {
    for (auto& [id, view] : Views)
        if (RoomView* v = view.get()) Engine::Destroy(v->gameObject());
}

RoomPlayer* GameRoom::FindPlayer(int id) const {
    auto it = Players.find(id);
    return it == Players.end() ? nullptr : it->second.get();
}

// For ids that must exist; use `FindPlayer` where a missing player is an expected case.
RoomPlayer& GameRoom::GetPlayer(int id) const {
    RoomPlayer* p = FindPlayer(id);
    if (!p) throw NotFoundException("Player " + std::to_string(id) + " Not Found");
    return *p;
}

// Null for an unknown id and also for an entry whose view is already gone.
RoomView* GameRoom::FindView(int id) const {
    auto it = Views.find(id);
    return it == Views.end() ? nullptr : it->second.get();
}

// Scene views have owner 0, so the id is itself the key in the room's map. With 1, 2 and 4 taken
// it returns 3, and a destroyed view's id is used again.
int GameRoom::NewSceneViewId() const {
    for (int i = 1; i < MaxViewId; ++i)
        if (!Views.count(i)) return i;
    throw std::runtime_error("No More Scene View Id Can allocate");
}

namespace {
// Gives "null" for an absent key instead of throwing, so a room whose properties have not arrived
// can still be printed.
std::string SelfText(const PropertyMap& self, const char* key) {
    const Protocol::Value* v = self.Find(Protocol::Value(key));
    return v ? v->ToString() : "null";
}
}  // namespace

std::string GameRoom::ToString() const {
    return "Room Name=" + SelfText(selfProperties_, "Name") + " Players=" + std::to_string(PlayerCount()) + "/" +
           SelfText(selfProperties_, "MaxPlayerCount") + " IsOpen=" + SelfText(selfProperties_, "IsOpen") +
           " LobbyProp=" + ToStringFull(LobbyCustomProperties) + " OtherProp=" + ToStringFull(OtherCustomProperties);
}

// --- LobbyRoom --------------------------------------------------------------------------------

std::string LobbyRoom::Name() const { return Require(selfProperties, "Name").AsString(); }
int LobbyRoom::MaxPlayerCount() const { return Require(selfProperties, "MaxPlayerCount").AsInt(); }
// Read from a property like the rest, so it is as current as the last list data merged into this
// entry.
int LobbyRoom::PlayerCount() const { return Require(selfProperties, "PlayerCount").AsInt(); }
bool LobbyRoom::IsOpen() const { return Require(selfProperties, "IsOpen").AsBool(); }
// Does not throw like its neighbours: an absent password, or a value that is no string, reads as
// an empty one.
std::string LobbyRoom::Password() const {
    const Protocol::Value* v = selfProperties.Find(Protocol::Value("Password"));
    return v && v->kind() == Protocol::Value::Kind::String ? v->AsString() : std::string();
}

std::string LobbyRoom::ToString() const {
    return "LobbyRoom Name=" + SelfText(selfProperties, "Name") + " Players=" + SelfText(selfProperties, "PlayerCount") +
           "/" + SelfText(selfProperties, "MaxPlayerCount") + " IsOpen=" + SelfText(selfProperties, "IsOpen") +
           " LobbyProp=" + ToStringFull(LobbyCustomProperties);
}

}  // namespace RoomBasedClient
