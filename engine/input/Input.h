#pragma once
// Input as game code reads it: keys (keyboard, TV remote and gamepad buttons) held, pressed down or
// released in this frame, named axes from the input table, raw gamepad axes, touches, the device's
// acceleration and the mouse.
//
// Devices never write this state directly: a backend (the scripted feed below for tests and the
// headless run, a window backend later) queues what happened through `InputFeed`, and the frame-start
// step applies the queue once per frame, before any game code runs. So a key fed between two frames
// is "down" for exactly the next frame, then held until it is released.
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One entry of the input table. Several entries may share a name; the axis then reads the entry of
// the largest magnitude.
struct InputAxis {
    enum class Type { Key, Joystick };
    std::string name;
    Type type = Type::Key;
    // Key entries: the value moves towards the pressed direction by `sensitivity` per second and back
    // to 0 by `gravity` per second; `snap` jumps to 0 first when the opposite direction is pressed.
    KeyCode negative = KeyCode::None, positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None, altPositive = KeyCode::None;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    bool snap = true;
    // Joystick entries: raw axis `axis`, values inside `dead` read 0, then scaled by `sensitivity`.
    int axis = 0;
    float dead = 0.19f;
    bool invert = false;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // The named axis in -1 ... 1 (smoothed for key entries); 0 with a warning for an unknown name.
    static float GetAxis(std::string_view name);
    // The same without smoothing: -1, 0 or 1 for key entries.
    static float GetAxisRaw(std::string_view name);
    // A gamepad axis as the device reports it, -1 ... 1.
    static float GetJoystickAxis(int axis);

    static int touchCount();
    // The touch at `index` of this frame's list; a default touch for an index out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The device's acceleration in g along its axes (x to the right of the screen, y up, z out of it).
    static Vector3 acceleration();

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // The input table. By default "ProjectSettings/InputManager" (a resource, {"axes": [...]}) when
    // it exists, else the built-in table: "Horizontal" (arrows, A/D, gamepad axis 0) and "Vertical"
    // (arrows, W/S, gamepad axis 1, up positive).
    static const std::vector<InputAxis>& axes();
    static void SetAxes(std::vector<InputAxis> axes);
    static std::vector<InputAxis> DefaultAxes();
    // Reads a table from JSON text; false with `error` set when it does not describe one.
    static bool ParseAxes(const std::string& json, std::vector<InputAxis>& out, std::string& error);
};

// What backends report. Main thread only; each call takes effect at the start of the next frame.
class InputFeed {
public:
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down at the start of the next frame, up at the start of the one after.
    static void Tap(KeyCode key);
    static void SetJoystickAxis(int axis, float value);
    static void TouchBegin(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchEnd(int fingerId);
    static void TouchCancel(int fingerId);
    static void SetAcceleration(Vector3 g);
    static void SetMousePosition(Vector3 position);
    static void MouseButtonDown(int button);
    static void MouseButtonUp(int button);
    // Releases everything held, lifts every touch and zeroes the axes and the acceleration (focus lost).
    static void ReleaseAll();
};

}  // namespace Engine
