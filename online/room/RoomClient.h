#pragma once
// What the game holds of online play: the lobby and room sessions, the one road from their
// threads to the game (a main-thread job queue), the per-frame work, and two settings every race
// uses: the offline mode, under which networked objects act locally, and the function that makes
// a networked object from a resource path.
#include "online/engine/CommandLink.h"
#include "online/room/RoomClientCallback.h"
#include "online/room/RoomCommands.h"
#include "online/room/RoomView.h"
#include "online/room/Sessions.h"
#include "online/wire/LockedPool.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace RoomBasedClient {

class RoomClient {
public:
    using InstantiateFunction =
        std::function<Engine::GameObject*(const std::string& path, Engine::Vector3 position, Engine::Quaternion rotation)>;

    // Set by the race start: true for every match that is not an online room match.
    static inline bool OfflineMode = false;
    // By default loads the object template at the path and instantiates it there.
    static InstantiateFunction InstantiateFunc;
    static Engine::GameObject* DefaultInstantiate(const std::string& path, Engine::Vector3 position,
                                                  Engine::Quaternion rotation);
    // Which resource paths a peer may have built here ("_Instantiate", "_InsSceneView"); the game
    // sets it to its networked templates. Unset, every peer's request is refused.
    static inline std::function<bool(const std::string& path)> RemotePathAllowed;

    // Must be made on the main thread. A missing link is a TCP one (`ClientEngine::CommandClient`).
    RoomClient(std::string lobbyHost, int lobbyPort, IRoomClientCallback* callback,
               std::unique_ptr<ClientEngine::ICommandLink> lobbyLink = nullptr,
               std::unique_ptr<ClientEngine::ICommandLink> roomLink = nullptr);
    virtual ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    std::string LobbyHost;
    int LobbyPort = 0;
    std::unique_ptr<RoomBasedClient::ToLobbyClient> ToLobbyClient;
    std::unique_ptr<RoomBasedClient::ToRoomClient> ToRoomClient;
    // Set on a session thread when the room server kicks this client.
    std::atomic<bool> BeenKick = false;
    float ViewUpdateInterval = 0.05f;
    IRoomClientCallback* Callback = nullptr;

    void ConnectLobby();
    // Handed to the lobby session.
    void CreateRoom(const std::string& name, int maxPlayerCount, const std::optional<std::string>& password,
                    const PropertyMap& lobbyCustomProperties, const PropertyMap& otherCustomProperties,
                    const std::string& playerName, const PropertyMap& playerProperties);
    void JoinRoom(const std::string& name, const std::optional<std::string>& password, const std::string& playerName,
                  const PropertyMap& playerProperties);
    void LeaveRoom();
    // Closes both sessions that are connected.
    virtual void Dispose();

    // At once on the main thread; queued for the next per-frame step from any other.
    void RunInMainThread(std::function<void()> action);
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Heartbeats, queued jobs, then the view update.
    void Update();
    void SendViewUpdate();
    size_t PendingJobCount() const;

    Engine::GameObject* Instantiate(const std::string& path, Engine::Vector3 position, Engine::Quaternion rotation,
                                    const Protocol::ValueArray& customData);
    Engine::GameObject* InstantiateSceneView(const std::string& path, Engine::Vector3 position,
                                             Engine::Quaternion rotation, const Protocol::ValueArray& customData);
    void DestoryView(RoomView* view);

    // Offline creation: the object and its view's instantiate data; no room, no id, no message.
    static Engine::GameObject* CreateLocal(const std::string& path, Engine::Vector3 position,
                                           Engine::Quaternion rotation, const Protocol::ValueArray& customData);

private:
    std::thread::id mainThread_;
    mutable std::mutex jobsMutex_;
    std::deque<std::function<void()>> jobs_;
    Protocol::Pool<Protocol::ValueArray> listPool_;
    RoomBasedClient::ViewUpdate viewUpdate_;
    float viewUpdateTimer_ = 0.0f;
};

}  // namespace RoomBasedClient
