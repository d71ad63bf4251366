#pragma once
// A fault that leaves the game unable to go on ends the run with the reason and exit code 1,
// instead of idling to the frame limit. An unattended run (headless, or drawn on the fixed-step
// clock) ends at once; in a window a person reads the reason there, and the run exits 1 when the
// window is closed.
#include <string>

namespace App {

struct FatalFaultWatch {
    // A person at the window: the reason is shown there instead of ending the run.
    bool window = false;
    // The first scene is the game's own start (not a --scene of the caller's), so it must hold
    // the game client.
    bool expectClient = true;
};

// Installs the watch on the frame loop: the first scene did not load or holds no client, the
// client's start-up failed, or the game logs the same error in every frame for ten seconds.
// Returns at once.
void EndRunOnFatalFault(const FatalFaultWatch& watch);

// Ends the run for a fault of the caller's (the race or story runs): prints "vantor: <reason>"
// once and quits with exit code 1, or shows the reason in the window.
void FatalFault(const std::string& reason);
// The first fatal fault's reason; empty when there was none.
const std::string& FatalFaultReason();

// The modules whose last save failed and whose change is still unsaved, by name ("" for none).
std::string UnsavedRecords();

}  // namespace App
