/*
 * Keeps the registry of remotely callable methods and carries a view's calls in both directions.
 * Rpc sends a call out through the own player, or runs it here when offline; InvokeRemote takes an
 * arriving call, resolves the name to a method and a component, checks the sender and then runs
 * it. The registry and the name cache are shared by all views and take no lock here.
 */
#include "online/room/RoomView.h"

#include "engine/core/Log.h"
#include "online/room/RoomClient.h"

#include <unordered_map>

namespace RoomBasedClient {

namespace {

// Per component kind, its remote-callable methods by name. Entries stay where they are, since
// the name cache points at them.
std::unordered_map<const Engine::TypeInfo*, std::vector<std::unique_ptr<RpcMethodInfo>>>& Table() {
    // Built on first use, so a registration made during static initialisation works whatever order
    // the source files are initialised in.
    static std::unordered_map<const Engine::TypeInfo*, std::vector<std::unique_ptr<RpcMethodInfo>>> table;
    return table;
}

// Name -> the first kind found with it; the same name means the same kind on every object.
std::unordered_map<std::string, const RpcMethodInfo*>& RpcMethodInfos() {
    static std::unordered_map<std::string, const RpcMethodInfo*> cache;
    return cache;
}

}  // namespace

// Registering a name again for the same kind assigns into the existing entry instead of replacing
// the pointer, so a pointer held by the name cache stays valid and sees the new method.
void RpcMethods::Add(const Engine::TypeInfo& kind, RpcMethodInfo info) {
    auto& methods = Table()[&kind];
    for (auto& m : methods)
        if (m->name == info.name) {
            *m = std::move(info);
            return;
        }
    methods.push_back(std::make_unique<RpcMethodInfo>(std::move(info)));
}

const RpcMethodInfo* RpcMethods::Find(const Engine::TypeInfo& kind, std::string_view name) {
    // Walks from the kind itself up to its bases, so a derived kind's registration wins over a
    // base's one of the same name.
    for (const Engine::TypeInfo* t = &kind; t; t = t->base) {
        auto it = Table().find(t);
        if (it == Table().end()) continue;
        for (const auto& m : it->second)
            if (m->name == name) return m.get();
    }
    return nullptr;
}

// A rule returned here overrides the one given at registration; an empty result leaves the
// registered rule in force.
std::optional<RpcSender> RpcMethods::FixedSenderRule(std::string_view name) {
    // A kill is judged by the room master; a prop use is replayed from the bike's own client.
    if (name == "__RpcDoAttack") return RpcSender::RoomMaster;
    if (name == "__Use") return RpcSender::ViewController;
    return std::nullopt;
}

RoomPlayer* RoomView::Owner() const {
    if (OwnerId <= 0) return nullptr;
    auto room = Room.lock();
    return room ? room->FindPlayer(OwnerId) : nullptr;
}

bool RoomView::IsMine() const {
    RoomPlayer* owner = Owner();
    return owner && owner->IsMine();
}

// A view whose owner is in the room is controlled by that owner alone. With no owner to be found,
// control falls to the room master, so the last test asks whether that is this client.
bool RoomView::IsControledByMe() const {
    if (IsMine()) return true;
    if (Owner()) return false;
    auto room = Room.lock();
    return room && room->MinePlayer && room->MinePlayer->IsMaster;
}

void RoomView::Rpc(RoomServerModel::BroadcastType type, const std::string& methodName, Protocol::ValueArray args) {
    using RoomServerModel::BroadcastType;
    if (RoomClient::OfflineMode) {
        if (type != BroadcastType::Others) InvokeMethod(methodName, args);
        return;
    }
    auto room = Room.lock();
    if (!room || !room->MinePlayer) throw std::runtime_error("View " + std::to_string(Id()) + " is not in a room");
    room->MinePlayer->ViewRpc(type, Id(), methodName, std::move(args));
}

std::pair<const RpcMethodInfo*, Engine::Component*> RoomView::Resolve(const std::string& methodName) const {
    auto& cache = RpcMethodInfos();
    auto it = cache.find(methodName);
    const RpcMethodInfo* info = it == cache.end() ? nullptr : it->second;
    if (!info) {
        // Reached when the name is not cached yet. A failed search stores nothing, so a method
        // registered later can still be found.
        for (const auto& c : gameObject()->components()) {
            if (!dynamic_cast<Engine::Behaviour*>(c.get())) continue;
            if ((info = RpcMethods::Find(c->GetType(), methodName))) {
                cache[methodName] = info;
                break;
            }
        }
    }
    // The cache tells the method but not which object it is for, so this object's own component is
    // looked up on each call. The kind may be a base, hence the Is test.
    if (info)
        for (const auto& c : gameObject()->components())
            if (c->GetType().Is(*info->kind)) return {info, c.get()};
    throw NotFoundException("View Rpc Method : " + methodName + " Not Found");
}

void RoomView::InvokeMethod(const std::string& methodName, const Protocol::ValueArray& args) {
    auto [info, component] = Resolve(methodName);
    info->call(*component, args);
}

// With ViewController and owner 3, player 3 is admitted and master 1 is not; with owner 0, the
// master is. RoomMaster ignores the owner. Apart from Anyone, a sender of 0 or one not found in
// the room is refused.
bool RoomView::SenderAdmitted(const GameRoom* room, RpcSender rule, int senderId, int ownerId) {
    if (rule == RpcSender::Anyone) return true;
    RoomPlayer* sender = room && senderId > 0 ? room->FindPlayer(senderId) : nullptr;
    if (!sender) return false;
    if (rule == RpcSender::ViewController && ownerId > 0) return senderId == ownerId;
    return sender->IsMaster;
}

bool RoomView::Admits(RpcSender rule, int senderId) const {
    auto room = Room.lock();
    return SenderAdmitted(room.get(), rule, senderId, OwnerId);
}

void RoomView::InvokeRemote(const std::string& methodName, const Protocol::ValueArray& args, int senderId) {
    // Resolving comes first because the registered rule is part of the result, so an unknown name
    // throws whoever sent it.
    auto [info, component] = Resolve(methodName);
    RpcSender rule = RpcMethods::FixedSenderRule(methodName).value_or(info->sender);
    if (!Admits(rule, senderId)) {
        Engine::Debug::LogWarning("Refused remote call " + methodName + " on view " + std::to_string(Id()) +
                                  " from player " + std::to_string(senderId));
        return;
    }
    info->call(*component, args);
}

}  // namespace RoomBasedClient
