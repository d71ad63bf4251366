/*
 * Runs the client side of a game's online play: it owns a lobby session and a room session, and
 * turns the game's requests into calls on them. Commands from either session go through one post
 * function into a mutex-guarded job queue, or run at once if they arrive on the main thread.
 * Update, called once a frame, drives both sessions, drains the queue and then sends view state.
 * Creating and destroying networked objects takes a local path in offline mode and otherwise goes
 * through the own player, which requires being in a room.
 */
#include "online/room/RoomClient.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "online/engine/CommandClient.h"

namespace RoomBasedClient {

using ClientEngine::CloseCause;

// CreateLocal makes its objects through this variable, so replacing it changes offline creation
// too.
RoomClient::InstantiateFunction RoomClient::InstantiateFunc = &RoomClient::DefaultInstantiate;

Engine::GameObject* RoomClient::DefaultInstantiate(const std::string& path, Engine::Vector3 position,
                                                   Engine::Quaternion rotation) {
    // A failed load becomes an exception here, so Instantiate is never given a null template.
    auto* original = Engine::Resources::Load<Engine::GameObject>(path);
    if (!original) throw NotFoundException("Resource " + path + " not found");
    return Engine::Instantiate(original, position, rotation);
}

RoomClient::RoomClient(std::string lobbyHost, int lobbyPort, IRoomClientCallback* callback,
                       std::unique_ptr<ClientEngine::ICommandLink> lobbyLink,
                       std::unique_ptr<ClientEngine::ICommandLink> roomLink)
    : LobbyHost(std::move(lobbyHost)),
      LobbyPort(lobbyPort),
      Callback(callback),
      mainThread_(std::this_thread::get_id()),
      listPool_(10, [] { return std::make_unique<Protocol::ValueArray>(); }) {
    // Null links must be filled in before the sessions are built, because each session takes
    // ownership of its link by move.
    if (!lobbyLink) lobbyLink = std::make_unique<ClientEngine::CommandClient>("ToLobbyClient");
    if (!roomLink) roomLink = std::make_unique<ClientEngine::CommandClient>("ToRoomClient");
    ToLobbyClient = std::make_unique<RoomBasedClient::ToLobbyClient>(*this, std::move(lobbyLink));
    ToRoomClient = std::make_unique<RoomBasedClient::ToRoomClient>(*this, std::move(roomLink));
    auto post = [this](CommandModel::SessionCommandTuple tuple) {
        // The tuple is captured by value because the job may run in a later Update, after the
        // session's callback has returned.
        RunInMainThread([tuple] { tuple.Execute(); });
    };
    ToLobbyClient->OnCommand = post;
    ToRoomClient->OnCommand = post;
}

RoomClient::~RoomClient() {
    // No session thread may reach the queue or the other session once they start to go.
    ToLobbyClient->Stop();
    ToRoomClient->Stop();
}

void RoomClient::ConnectLobby() {
    // Cleared ahead of the connected check, so a call that only logs the error resets the flag as
    // well.
    BeenKick = false;
    if (ToLobbyClient->Connected()) {
        Engine::Debug::LogError("Already Connect to Lobby Server");
        return;
    }
    ToLobbyClient->Connect(LobbyHost, LobbyPort);
}

void RoomClient::CreateRoom(const std::string& name, int maxPlayerCount, const std::optional<std::string>& password,
                            const PropertyMap& lobbyCustomProperties, const PropertyMap& otherCustomProperties,
                            const std::string& playerName, const PropertyMap& playerProperties) {
    ToLobbyClient->CreateRoom(name, maxPlayerCount, password, lobbyCustomProperties, otherCustomProperties, playerName,
                              playerProperties);
}

void RoomClient::JoinRoom(const std::string& name, const std::optional<std::string>& password,
                          const std::string& playerName, const PropertyMap& playerProperties) {
    ToLobbyClient->JoinRoom(name, password, playerName, playerProperties);
}

// Leaving a room starts with connecting to the lobby; the room session is not closed here. The
// lobby is tested first, so with both sessions connected the call only logs an error.
void RoomClient::LeaveRoom() {
    if (ToLobbyClient->Connected())
        Engine::Debug::LogError("Already in Lobby Server");
    else if (ToRoomClient->Connected())
        ToLobbyClient->Connect(LobbyHost, LobbyPort);
    else
        Engine::Debug::LogError("Not in Room Server");
}

void RoomClient::Dispose() {
    if (ToLobbyClient->Connected()) ToLobbyClient->Close(CloseCause::ClosedByClientLogic);
    if (ToRoomClient->Connected()) ToRoomClient->Close(CloseCause::ClosedByClientLogic);
}

void RoomClient::RunInMainThread(std::function<void()> action) {
    // On the main thread the action finishes before this call returns, ahead of jobs already
    // queued, and without the lock held.
    if (IsMainThread()) {
        action();
        return;
    }
    std::lock_guard lock(jobsMutex_);
    jobs_.push_back(std::move(action));
}

size_t RoomClient::PendingJobCount() const {
    // Other threads may be adding jobs, so the count is only a snapshot once the lock is released.
    std::lock_guard lock(jobsMutex_);
    return jobs_.size();
}

void RoomClient::Update() {
    float dt = Engine::Time::deltaTime();
    ToLobbyClient->Update(dt);
    ToRoomClient->Update(dt);
    for (;;) {
        std::function<void()> job;
        {
            // The lock covers only taking the job out, so other threads can queue work while it
            // runs. Jobs they add during the drain run in this same frame, since the loop ends
            // only on an empty queue.
            std::lock_guard lock(jobsMutex_);
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The job has already left the queue, so one that throws is not retried.
        try {
            job();
        } catch (const std::exception& e) {
            // The rest of the queue waits for the next frame; this frame sends no view update.
            Engine::Debug::LogError(std::string("Unhandled error in the room client's frame step: ") + e.what());
            return;
        }
    }
    SendViewUpdate();
}

void RoomClient::SendViewUpdate() {
    if (!ToRoomClient->InRoom()) return;
    viewUpdateTimer_ += Engine::Time::deltaTime();
    // The timer restarts from zero and drops the excess. With an interval of 0.05 and frames of
    // 0.02 seconds, it reads 0.02, 0.04, then 0.06 and sends, so updates go out every 0.06
    // seconds. A long frame still gives one update.
    if (!(viewUpdateTimer_ > ViewUpdateInterval)) return;
    viewUpdateTimer_ = 0.0f;
    viewUpdate_.ViewAndObjects.clear();
    // Remembers each borrowed list with its view id, so that all of them can be returned after the
    // send, including those that stayed empty.
    std::vector<std::pair<int, Protocol::ValueArray*>> taken;
    for (auto& [id, ref] : ToRoomClient->Room->Views) {
        RoomView* view = ref.get();
        if (!view) continue;
        Protocol::ValueArray* list = listPool_.Pop();
        list->clear();
        view->SendUpdate(*list);
        taken.emplace_back(view->Id(), list);
        // A view that wrote nothing gets no entry, and if none wrote anything no message is sent.
        if (!list->empty()) viewUpdate_.ViewAndObjects[view->Id()] = std::move(*list);
    }
    if (!viewUpdate_.ViewAndObjects.empty()) ToRoomClient->Send(viewUpdate_);
    // The lists go back with their storage, for the next pass.
    for (auto& [id, list] : taken) {
        // Moving the array back out of the message recovers the storage that was moved into it; a
        // list without an entry still has its own.
        auto it = viewUpdate_.ViewAndObjects.find(id);
        if (it != viewUpdate_.ViewAndObjects.end()) *list = std::move(it->second);
        list->clear();
        listPool_.Push(list);
    }
    viewUpdate_.ViewAndObjects.clear();
}

Engine::GameObject* RoomClient::CreateLocal(const std::string& path, Engine::Vector3 position,
                                            Engine::Quaternion rotation, const Protocol::ValueArray& customData) {
    Engine::GameObject* made = InstantiateFunc(path, position, rotation);
    RoomView* view = made ? made->GetComponent<RoomView>() : nullptr;
    // Reached both when the function returned no object and when the object has no RoomView.
    if (!view) throw std::runtime_error(path + " don't hava a RoomPlayerView component");
    view->OnInstantiate(customData);
    return made;
}

Engine::GameObject* RoomClient::Instantiate(const std::string& path, Engine::Vector3 position,
                                            Engine::Quaternion rotation, const Protocol::ValueArray& customData) {
    // Offline mode is tested before the session, so it wins even while a room is joined.
    if (OfflineMode) return CreateLocal(path, position, rotation, customData);
    if (ToRoomClient->InRoom()) return ToRoomClient->MimePlayer()->Instantiate(path, position, rotation, customData);
    throw std::runtime_error("Instantiate Operate must in room");
}

Engine::GameObject* RoomClient::InstantiateSceneView(const std::string& path, Engine::Vector3 position,
                                                     Engine::Quaternion rotation,
                                                     const Protocol::ValueArray& customData) {
    if (OfflineMode) return CreateLocal(path, position, rotation, customData);
    if (ToRoomClient->InRoom())
        return ToRoomClient->MimePlayer()->InstantiateSceneView(path, position, rotation, customData);
    throw std::runtime_error("Instantiate Operate must in room");
}

void RoomClient::DestoryView(RoomView* view) {
    if (OfflineMode) {
        // A missing view is ignored, as its gameObject() could not be used.
        if (!Engine::IsMissing(view)) Engine::Destroy(view->gameObject());
        return;
    }
    if (ToRoomClient->InRoom()) {
        ToRoomClient->MimePlayer()->DestroyView(view);
        return;
    }
    throw std::runtime_error("DestoryView must in room");
}

}  // namespace RoomBasedClient
