#pragma once
// The developer switch: the GM menu and debug windows, the race's cheat keys and the auto-drive
// button exist only while it is on. It is off unless a developer build of the executable turns it
// on (the build option VANTOR_DEVELOPER and the flag --developer); a player's build cannot.
namespace GameClient {

struct Developer {
    static bool Enabled();
    static void SetEnabled(bool on);
};

}  // namespace GameClient
