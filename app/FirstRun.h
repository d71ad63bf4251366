#pragma once
// A new player's road, played headless by a scripted player: the login board (after the user
// agreement, when the device holds it refused) and its quick login, the main board, the first race's
// guide with its lessons answered the way the player's control mode answers them (a tap on the
// control the finger shows, an arrow or confirm key, a lean of the body in front of the depth camera),
// the race to its end, and then the board guides over the real boards. Every tap a guide waits for is
// given to the overlay's tap catcher that holds the guide's callback, which passes it on to the
// control it points at; the road never taps a board's control itself while a guide leads. It prints
// each board and guide step and ends once the main guides are done (or, in a build whose board guides
// have no steps, back on the main board after the first race), with the module's saved text. A second
// run on the same data folder logs in with the remembered account and plays no main guide.
//
// The game runs online against a game server (the caller's to set up); the desktop host it installs
// offers the maker's accounts.
#include <string>

namespace App {

struct FirstRunOptions {
    // False: a person at the window plays the road; nothing is driven.
    bool scripted = true;
    // The device holds the agreement refused: the dialog asks first and the road accepts it.
    bool agreementRefused = false;
    // TV mode: the remote's keys (the keyboard's arrows and Return, or a pad) in place of taps.
    bool tv = false;
};

// Installs the host and stores what the options need, before the client starts; the driver goes on
// the frame loop.
void RunFirstRun(const FirstRunOptions& options);
// Whether the road got as far as it can go in this build.
bool FirstRunDone();
// The lines it printed, for a test in the same process.
const std::string& FirstRunLog();

}  // namespace App
