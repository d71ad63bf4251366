#pragma once
// Networked objects: a scene object with a `RoomView` is made on every client of the room, its
// state flows from the client that controls it to the others, and its methods can be called by
// name on chosen targets. Only methods registered for remote calls can be reached by name, each
// under its component kind, so a peer can never call anything else.
#include "engine/core/MonoBehaviour.h"
#include "online/room/GameRoom.h"
#include "online/wire/RoomEnums.h"
#include "online/wire/WireValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace RoomBasedClient {

struct RpcMethodInfo {
    std::string name;
    const Engine::TypeInfo* kind = nullptr;
    std::function<void(Engine::Component&, const Protocol::ValueArray&)> call;
    RpcSender sender = RpcSender::Anyone;
};

// The remote-callable methods of each component kind.
class RpcMethods {
public:
    template <class T, class F>
    static void Register(std::string name, F method, RpcSender sender = RpcSender::Anyone) {
        Add(T::StaticType(),
            RpcMethodInfo{std::move(name), &T::StaticType(),
                          [method](Engine::Component& c, const Protocol::ValueArray& args) {
                              std::invoke(method, static_cast<T&>(c), args);
                          },
                          sender});
    }
    // The method of that name registered for `kind` or one of its bases; null when none.
    static const RpcMethodInfo* Find(const Engine::TypeInfo& kind, std::string_view name);
    // Calls whose receivers check the sender whatever the registration says.
    static std::optional<RpcSender> FixedSenderRule(std::string_view name);

private:
    static void Add(const Engine::TypeInfo& kind, RpcMethodInfo info);
};

class RoomView : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RoomView, Engine::MonoBehaviour, "RoomBasedClient.RoomView")
public:
    // Whether the object goes when its owner leaves the room.
    bool DestroyOnPlayerLeave = true;
    // The room it belongs to; empty offline.
    std::weak_ptr<GameRoom> Room;
    int OwnerId = 0;  // 0 for a scene view
    int ViewIdInPlayer = 0;

    int Id() const { return OwnerId + ViewIdInPlayer; }
    RoomPlayer* Owner() const;
    bool IsSceneView() const { return Owner() == nullptr; }
    bool IsMine() const;
    // The own view, or a scene view on the room master. Needs a room: offline callers test
    // the offline mode first.
    bool IsControledByMe() const;

    // This frame's state items, appended to the list (or nothing).
    virtual void SendUpdate(Protocol::ValueArray& toSend) {}
    // The state items the controlling client sent.
    virtual void RecieveUpdate(const Protocol::ValueArray& recieve) {}
    // Once, right after the object is made, with the creator's data.
    virtual void OnInstantiate(const Protocol::ValueArray& customData) {}

    // Offline: MasterOnly, All and AllViaServer run here at once, Others does nothing.
    // In a room: sent through the own player as a view call.
    void Rpc(RoomServerModel::BroadcastType type, const std::string& methodName, Protocol::ValueArray args = {});
    // Runs a registered method of this object's components.
    void InvokeMethod(const std::string& methodName, const Protocol::ValueArray& args);
    // A call that arrived from player `senderId` (0: unknown): refused, with a warning, when
    // the method's sender rule does not admit that player.
    void InvokeRemote(const std::string& methodName, const Protocol::ValueArray& args, int senderId);

    static void Reflect(Engine::TypeBuilder<RoomView>& t) {
        t.Field("DestroyOnPlayerLeave", &RoomView::DestroyOnPlayerLeave);
    }

private:
    std::pair<const RpcMethodInfo*, Engine::Component*> Resolve(const std::string& methodName) const;
    bool Admits(RpcSender rule, int senderId) const;

public:
    // Whether `rule` admits a call from player `senderId` of `room` on a view owned by `ownerId`.
    static bool SenderAdmitted(const GameRoom* room, RpcSender rule, int senderId, int ownerId);
};

}  // namespace RoomBasedClient
