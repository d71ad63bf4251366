#pragma once
// SDL's events into the engine's input, once a frame before any game code:
// - keyboard keys as key codes (letters, digits, arrows, F-keys, modifiers ...);
// - the mouse (position from the window's lower-left corner, buttons 0 left, 1 right, 2 middle);
// - touch fingers as touches in window pixels;
// - game controllers through SDL's game-controller layer, opened and closed as they are plugged in
//   and out: the left stick is gamepad axes 0 (x) and 1 (y, up negative), the right stick 3 and 4,
//   the triggers 8 and 9; buttons A, B, X, Y, LB, RB, Back, Start, left and right stick are
//   JoystickButton0 .. 9. So a pad can ride like the keyboard, the d-pad also presses the arrow keys,
//   A presses Space (drift), B LeftShift (boost), X RightShift (attack), Y C (camera) and Start
//   Escape;
// - window focus lost and gained: the application pauses (everything held is released) and resumes;
// - closing the window: the application's quit.
union SDL_Event;
struct SDL_Window;

namespace Engine {

class SdlInput {
public:
    static void Open(SDL_Window* window);
    static void Close();
    // Drains SDL's event queue into InputFeed (the window's frame-start step).
    static void Pump();
    // One event as Pump handles it (tests feed synthetic events through it).
    static void Handle(const SDL_Event& e);
    static int controllerCount();
    // On by default; unattended runs turn it off.
    static void SetPauseOnFocusLoss(bool on);
};

}  // namespace Engine
