#pragma once
// The game in a window: what the runner adds around the game when a person plays (or watches) it.
// - A race overlay until the race's own HUD board exists: lap, position, time and speed at the top,
//   the countdown and "GO" in the middle, a pause and a race-over line.
// - The loading board is put away when the race starts waiting (the race boards would cover it).
// - Esc: in a running race, pauses it and resumes it; otherwise (menus, a finished race) quits.
// - Frame costs of the drawn race (from GO to the player's finish): simulation and drawing CPU per
//   frame, frame rate and draw calls, printed at the end.
#include <string>

namespace App {

struct WindowRunOptions {
    bool race = false;       // the run races (the overlay shows its facts)
    bool interactive = true; // Esc pauses and quits; a finished race waits for the player
};

void RunInWindow(const WindowRunOptions& options);

// One main-loop frame, in seconds: its wall time and the thread's CPU time; the render system tells
// how much of it was drawing (the rest is the simulation).
void NoteDrawnFrame(double wall, double cpu);

// The drawn race's figures, or empty when no race frame was drawn.
std::string DrawnRaceReport();

}  // namespace App
