#pragma once
// The game in a window: what the runner adds around the game when a person plays (or watches) it.
// - A race overlay until the race's own HUD board exists: lap, position, time and speed at the top,
//   the countdown and "GO" in the middle, a pause and a race-over line.
// - The loading board is put away when the race starts waiting (the race boards would cover it).
// - Esc: in a running race, pauses it and resumes it; otherwise (menus, a finished race) quits.
// - Frame costs of the drawn race (from GO to the player's finish): simulation and drawing CPU per
//   frame, frame rate and draw calls, printed at the end.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class Transform;
}

namespace App {

// A full-screen canvas over the game that survives scene loads; its transform.
Engine::Transform* ScreenCanvas(const char* name, int sortingOrder);
// A line of text on it, anchored and placed as given, optionally on a dark backing.
Engine::Text* ScreenLabel(Engine::Transform* parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 size,
                          Engine::Vector2 at, int fontSize, Engine::TextAnchor align, bool backing);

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
