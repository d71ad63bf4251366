#pragma once
// The TV remote (or a gamepad) as nine actions: four directions, confirm pressed, confirm released,
// back, menu and home. The input is read once per frame; each action is an event without arguments.
// In menus the directions come from the arrow keys, on release, once per press; in a race (the HUD
// switches `isAxisRaw` on) from the raw "Horizontal" and "Vertical" axes, once each time an axis
// crosses 0.1 outwards. Other code reads the key states directly through the properties.
#include "engine/core/Event.h"
#include "foundation/scene/Singleton.h"

namespace Joystick {

class JoystickInput : public Singleton<JoystickInput> {
    VANTOR_COMPONENT(JoystickInput, Singleton<JoystickInput>, "Joystick.JoystickInput")
public:
    bool SimulateJoystick = true;  // nothing is raised while it is off
    bool isAxisRaw = false;

    // Handlers run in the order they were added; Add returns the token that Remove takes.
    Engine::Event<> OnLeft, OnRight, OnUp, OnDown, OnConfirmDown, OnConfirmUp, OnBack, OnMenu, OnHome;

    // The held-state latches of the axis mode (right, left, up, down).
    bool x1 = false, x_1 = false, y1 = false, y_1 = false;

    // True in the frame of the key event.
    static bool IsUpArrow();
    static bool IsDownArrow();
    static bool IsLeftArrow();
    static bool IsRightArrow();
    // Return, gamepad button 0 or the remote's centre key (code 10) pressed / released.
    static bool IsConfirmDown();
    static bool IsConfirmUp();
    // Escape, Pause, gamepad button 11 or gamepad button 1 released.
    static bool IsCancelUp();
    // The Menu key or the right Control key released.
    static bool IsMenuUp();
    static bool IsHomeUp();

    void Update() override;

    static void Reflect(Engine::TypeBuilder<JoystickInput>& t) {
        t.Field("SimulateJoystick", &JoystickInput::SimulateJoystick)
            .Field("isAxisRaw", &JoystickInput::isAxisRaw);
    }

private:
    void AxisDirections();
};

}  // namespace Joystick
