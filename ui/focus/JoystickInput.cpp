/*
 * Turns the state of keys and axes into the nine events, once per `Update`. Directions come either
 * from key releases or, through `AxisDirections`, from axis values that `Latch` reduces to single
 * events; the other five actions use the keys in both modes.
 */
#include "ui/focus/JoystickInput.h"

#include "engine/input/Input.h"

namespace Joystick {

using Engine::Input;
using Engine::KeyCode;

bool JoystickInput::IsUpArrow() {
    return Input::GetKeyUp(KeyCode::UpArrow);
}
bool JoystickInput::IsDownArrow() {
    return Input::GetKeyUp(KeyCode::DownArrow);
}
bool JoystickInput::IsLeftArrow() {
    return Input::GetKeyUp(KeyCode::LeftArrow);
}
bool JoystickInput::IsRightArrow() {
    return Input::GetKeyUp(KeyCode::RightArrow);
}

bool JoystickInput::IsConfirmDown() {
    // Each key counts by itself: pressing a second one while the first is held raises confirm
    // again, but two in the same frame raise it once.
    return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::JoystickButton0) ||
           Input::GetKeyDown(KeyCode::LineFeed);
}

bool JoystickInput::IsConfirmUp() {
    return Input::GetKeyUp(KeyCode::Return) || Input::GetKeyUp(KeyCode::JoystickButton0) ||
           Input::GetKeyUp(KeyCode::LineFeed);
}

bool JoystickInput::IsCancelUp() {
    return Input::GetKeyUp(KeyCode::Escape) || Input::GetKeyUp(KeyCode::Pause) ||
           Input::GetKeyUp(Engine::JoystickButton(11)) || Input::GetKeyUp(Engine::JoystickButton(1));
}

bool JoystickInput::IsMenuUp() {
    return Input::GetKeyUp(KeyCode::Menu) || Input::GetKeyUp(KeyCode::RightControl);
}

bool JoystickInput::IsHomeUp() {
    return Input::GetKeyUp(KeyCode::Home);
}

namespace {

// Fires once when the value reaches the threshold and again only after it came back inside it. The
// comparison is made in double precision, so a single-precision 0.1 reaches it.
void Latch(bool reached, bool& latch, const Engine::Event<>& action) {
    if (!reached) {
        latch = false;
        return;
    }
    // Axis values 0, 0.5, 0.8, 0.05, 0.5 fire twice: at the first 0.5 and at the last.
    if (latch) return;
    latch = true;
    action.Invoke();
}

}  // namespace

void JoystickInput::AxisDirections() {
    const double h = Input::GetAxisRaw("Horizontal");
    const double v = Input::GetAxisRaw("Vertical");
    // Every direction has its own latch, so a swing from 1 to -1 between two frames clears right
    // and fires left at once; a diagonal fires two directions.
    Latch(h >= 0.1, x1, OnRight);
    Latch(v >= 0.1, y1, OnUp);
    Latch(h <= -0.1, x_1, OnLeft);
    Latch(v <= -0.1, y_1, OnDown);
}

void JoystickInput::Update() {
    if (!SimulateJoystick) return;
    if (isAxisRaw) {
        AxisDirections();
    } else {
        if (IsRightArrow()) OnRight.Invoke();
        if (IsUpArrow()) OnUp.Invoke();
        if (IsLeftArrow()) OnLeft.Invoke();
        if (IsDownArrow()) OnDown.Invoke();
    }
    // Directions go out before confirm, and down before up, so a press and release within one
    // frame arrive in order.
    if (IsConfirmDown()) OnConfirmDown.Invoke();
    if (IsConfirmUp()) OnConfirmUp.Invoke();
    if (IsCancelUp()) OnBack.Invoke();
    if (IsMenuUp()) OnMenu.Invoke();
    if (IsHomeUp()) OnHome.Invoke();
}

}  // namespace Joystick
