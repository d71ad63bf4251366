#pragma once
// The headless game in an online room: once the client has entered the game it connects to the
// lobby server, creates a room (or joins the first one listed), waits on a printed stand-in of the
// room board for the room to fill and the master's start countdown, and races the match the
// master sends (the race run reports it). Two of these on one machine race each other.
#include <string>

namespace App {

struct RoomRunOptions {
    std::string lobby;    // "host:port" of the lobby server
    bool create = false;  // false: join the first room listed
    int players = 2;      // a created room's size
    int laps = 1;         // a created room's laps
    int map = 1;          // a created room's map option (0: a random track)
    std::string nickname; // the player's name in the room ("": the saved one)
};

// Installs the room road on the frame loop. Returns at once.
void RunRoomWhenEntered(const RoomRunOptions& options);

// The room road's last step, in words ("" before it starts).
std::string RoomRunStage();

}  // namespace App
