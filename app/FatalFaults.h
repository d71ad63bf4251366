#pragma once
// An unattended run (headless, or drawn on the fixed-step clock) cannot be rescued by a player: a
// fault that leaves the game unable to go on ends it at once with the reason and exit code 1,
// instead of idling to the frame limit.
#include <string>

namespace App {

// Installs the watch on the frame loop: the first scene did not load, or the client's start-up
// failed. Returns at once.
void EndRunOnFatalFault();

// The modules whose last save failed and whose change is still unsaved, by name ("" for none).
std::string UnsavedRecords();

}  // namespace App
