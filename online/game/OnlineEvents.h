#pragma once
// What the room flow (`Lobby`) tells the boards built on it (see engine/core/Fact.h): the lobby
// entered or lost, the room list, a room entered or refused, a kick, a slow connection. The texts
// the boards show for each are in online/README.md. None is published after the user cancelled
// the waiting tip of the connect, create or join that it answers.
#include <string>

#include "engine/core/Fact.h"
#include "online/wire/RoomEnums.h"

namespace Game {

struct OnlineEvents {
    // The lobby server could not be reached.
    static inline Engine::Fact<> ConnectFailed{"OnlineEvents.ConnectFailed", "online"};
    // In the lobby: the lobby board opens and the waiting tip goes.
    static inline Engine::Fact<> JoinedLobby{"OnlineEvents.JoinedLobby", "online"};
    // The lobby's list of rooms changed (`Lobby::Ins->RoomClient->ToLobbyClient` holds it).
    static inline Engine::Fact<> RoomListUpdated{"OnlineEvents.RoomListUpdated", "online"};
    // In a room, made by this client (`created`) or joined: the menu goes back to the lobby board
    // and the room board opens (and hands itself to `Lobby::RoomBoard` before returning).
    static inline Engine::Fact<bool> EnteredRoom{"OnlineEvents.EnteredRoom", "online"};
    // This client is out of the room (left, dropped or kicked).
    static inline Engine::Fact<> LeftRoom{"OnlineEvents.LeftRoom", "online"};
    // The lobby or room connection was lost, neither closed by this client nor by a kick: why,
    // and whether a race was running. In a race the lobby connects again by itself once the race
    // is left; outside one nothing reconnects.
    static inline Engine::Fact<ClientEngine::CloseCause, bool> Disconnected{"OnlineEvents.Disconnected", "online"};
    // A create or join the servers refused: the result and the text key of its reason ("" for
    // None and Success).
    static inline Engine::Fact<RoomServerModel::CreateRoomResult, const std::string&> CreateRoomFailed{
        "OnlineEvents.CreateRoomFailed", "online"};
    static inline Engine::Fact<RoomServerModel::JoinRoomResult, const std::string&> JoinRoomFailed{
        "OnlineEvents.JoinRoomFailed", "online"};
    // The master kicked this client, in a race or not; the lobby connects again by itself (once
    // the race is left).
    static inline Engine::Fact<bool> Kicked{"OnlineEvents.Kicked", "online"};
    // A ping answered later than 400 ms: its milliseconds.
    static inline Engine::Fact<int> SlowPing{"OnlineEvents.SlowPing", "online"};

    static void Reset() { Engine::FactBase::ResetGroup("OnlineEvents"); }
};

}  // namespace Game
