#pragma once
// The client's picture of rooms and players. A change made here is merged at once, announced
// through the room client's callback and sent to the room server; the same change arriving from
// the server is merged and announced the same way.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "online/engine/Command.h"
#include "online/wire/RoomEnums.h"
#include "online/wire/WireValue.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <unordered_map>

namespace RoomBasedClient {

class GameRoom;
class RoomView;
class ToRoomClient;
class IRoomClientCallback;

// An unknown key, player, view, method or registered call.
class NotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using PropertyMap = Protocol::ValueMap;
using RegRpcHandler = std::function<void(const Protocol::ValueArray& args)>;

// Who may make a remote call that another client receives.
enum class RpcSender {
    Anyone,
    RoomMaster,
    // The view's owner; for a scene view, the room master that controls it.
    ViewController
};

// A call by name that the game registers, with who may make it.
struct RegisteredRpc {
    RegisteredRpc() = default;
    template <class F>
    requires std::is_invocable_v<F&, const Protocol::ValueArray&> RegisteredRpc(F handler,
                                                                               RpcSender sender = RpcSender::Anyone)
        : Handler(std::move(handler)), Sender(sender) {}
    RegRpcHandler Handler;
    RpcSender Sender = RpcSender::Anyone;
};

class RoomPlayer : public std::enable_shared_from_this<RoomPlayer> {
public:
    int Id = 0;
    std::string Name;
    bool IsMaster = false;
    PropertyMap CustomProperties;
    std::weak_ptr<GameRoom> Room;
    // The room session for the own player; null for everyone else.
    ToRoomClient* Session = nullptr;
    std::map<int, Engine::Ref<RoomView>> Views;

    // Calls by name that the game registers ("__StartGameRpc", ...), run through "_CallRegRpc".
    static std::unordered_map<std::string, RegisteredRpc> RegRpcs;

    bool IsMine() const { return Session != nullptr; }

    // Merged, announced and sent as SetPlayerProp; any client may change any player this way.
    void SetProp(const PropertyMap& change);
    // A change received for this player: merged and announced.
    void MergeProp(const PropertyMap& change);
    // Destroys the owned objects that go with the player, unregisters its views, leaves the room.
    void OnLeave();

    Engine::GameObject* Instantiate(const std::string& path, Engine::Vector3 position,
                                    Engine::Quaternion rotation, const Protocol::ValueArray& customData);
    Engine::GameObject* InstantiateSceneView(const std::string& path, Engine::Vector3 position,
                                             Engine::Quaternion rotation, const Protocol::ValueArray& customData);
    void DestroyView(RoomView* view);

    void Rpc(RoomServerModel::BroadcastType type, const std::string& methodName, Protocol::ValueArray args);
    void ViewRpc(RoomServerModel::BroadcastType type, int viewId, const std::string& methodName,
                 Protocol::ValueArray args);
    void CallRegRpc(RoomServerModel::BroadcastType type, const std::string& name, Protocol::ValueArray args);
    // Runs one of the player's own remote-callable methods for a call from player `senderId`
    // (0: unknown); a registered call whose sender rule refuses that player is skipped with a warning.
    void InvokeMethod(const std::string& methodName, const Protocol::ValueArray& args, int senderId);

    std::string ToString() const;

    // The smallest free in-player view id (1..998).
    int NewViewIdInPlayer() const;

private:
    void Broadcast(RoomServerModel::BroadcastType type, CommandModel::ICommand& command);
    Engine::GameObject* Create(int ownerId, int viewIdInPlayer, const std::string& path, Engine::Vector3 position,
                               Engine::Quaternion rotation, const Protocol::ValueArray& customData);
    void InstantiateRpc(const Protocol::ValueArray& args);
    void InsSceneViewRpc(const Protocol::ValueArray& args);
    void DestroyViewRpc(const Protocol::ValueArray& args);
    void CallRegRpcRpc(const Protocol::ValueArray& args);
    IRoomClientCallback* Callback() const;
    int callerId_ = 0;  // the sender of the player call being run
};

class GameRoom : public std::enable_shared_from_this<GameRoom> {
public:
    static constexpr int MaxViewId = 999;

    PropertyMap LobbyCustomProperties;
    PropertyMap OtherCustomProperties;
    ToRoomClient* Session = nullptr;
    std::shared_ptr<RoomPlayer> MinePlayer;
    std::map<int, std::shared_ptr<RoomPlayer>> Players;
    std::map<int, Engine::Ref<RoomView>> Views;

    // The room server's own settings; a missing key is a not-found error.
    std::string Name() const;
    int MaxPlayerCount() const;
    std::string Password() const;
    bool IsOpen() const;
    const PropertyMap& SelfProperties() const { return selfProperties_; }
    // The settings as a room server's snapshot of the room holds them (read from the wire).
    void SetSelfProperties(PropertyMap self) { selfProperties_ = std::move(self); }
    // Computer opponents of the game are not players.
    int PlayerCount() const { return static_cast<int>(Players.size()); }
    bool IsRoomFull() const { return PlayerCount() >= MaxPlayerCount(); }

    // Each sends nothing when the value is the current one.
    void SetMaxPlayerCount(int value);
    void SetIsOpen(bool value);
    void SetPassword(const std::string& value);
    void SendSelfPropChange(const std::string& key, Protocol::Value value);
    // Keys and values must be of the built-in types the lobby server reads.
    void SetLobbyProp(const PropertyMap& change);
    void SetOtherProp(const PropertyMap& change);

    // Changes received from the room server.
    void MergeSelfProp(const PropertyMap& change);
    void MergeLobbyProp(const PropertyMap& change);
    void MergeOtherProp(const PropertyMap& change);

    // The room session closed: every view object still in the scene is destroyed.
    void OnClose();

    RoomPlayer* FindPlayer(int id) const;
    RoomPlayer& GetPlayer(int id) const;  // not-found error when absent
    RoomView* FindView(int id) const;      // null when unknown
    int NewSceneViewId() const;

    std::string ToString() const;

private:
    friend class RoomPlayer;
    IRoomClientCallback* Callback() const;
    PropertyMap selfProperties_;
};

// A room as the lobby lists it.
class LobbyRoom {
public:
    PropertyMap selfProperties;
    PropertyMap LobbyCustomProperties;

    std::string Name() const;
    int MaxPlayerCount() const;
    int PlayerCount() const;
    bool IsOpen() const;
    bool IsRoomFull() const { return PlayerCount() >= MaxPlayerCount(); }
    // Only tells whether the room asks for a password; the servers check it.
    std::string Password() const;
    std::string ToString() const;
};

}  // namespace RoomBasedClient
