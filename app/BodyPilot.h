#pragma once
// --control lean: the player steers by leaning in front of the depth camera. The run turns on the
// television mode and the configuration's SensorMode, plugs the camera in and puts a body before
// it (user 1), published through the camera's feed as a person's skeleton would be:
// - headless, a scripted body: it steps in with both hands up until the race has bound it, then
//   lowers them and leans towards the race line a few gates ahead (leaning forward to boost on the
//   straights), as someone watching the screen would; with an input script (--input FILE) the
//   script's body lines drive it instead;
// - in a window, the person at the keyboard and mouse (or an input script's keys and mouse): the
//   mouse leans the body (left and right of the window's middle, up for forward), H held raises
//   both hands (the binding pose), Q and E raise the left and the right hand (the HUD's prop
//   buttons); a line at the bottom says how the body stands and what the camera made of it. As on
//   the box, the camera's SDK quits the game when the application is paused (IsExitOnPause), and a
//   window that loses the focus pauses it.
#include <string>

namespace App {

struct BodyPilotOptions {
    bool person = false;     // the window's mouse and keys, not the scripted body
    std::string script;      // an input script whose body lines drive the camera instead
};

// Installs the body on the frame loop and the run's configuration. Returns false with the reason
// when the input script cannot be played.
bool RunBodyPilot(const BodyPilotOptions& options, std::string& error);

// What the body did, for the end of the run: when it was bound, and over the race's frames how
// often it leaned sideways and forward. Empty without a body.
std::string BodyReport();

}  // namespace App
