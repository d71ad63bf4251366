/*
 * Turns SDL events into calls on InputFeed, plus the pause, resize and quit that window events
 * bring. Pump empties the queue into Handle, which first offers an event to Dear ImGui and then
 * translates it through small lookups such as KeyOf and PadOf. Open pads and live fingers sit in
 * one shared InputState, so a later event can find what an earlier one began. Open needs SDL
 * already initialised, and Close must run before SDL_Quit, since it closes the pads.
 */
#include "engine/gl/SdlInput.h"

#include <SDL.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

bool WindowImGuiEvent(const SDL_Event& e);

namespace {

struct InputState {
    SDL_Window* window = nullptr;
    // Keyed by instance id, which stays with a pad while it is plugged in; a device index can
    // shift as other pads come and go.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    std::map<SDL_FingerID, int> fingers;  // SDL finger → touch id
    // Counts up and is not reused when a finger lifts, so two touches between Open and Close never
    // share an id.
    int nextFinger = 0;
    bool pauseOnFocusLoss = true;
};
InputState& S() {
    static InputState s;
    return s;
}

KeyCode KeyOf(SDL_Keycode k) {
    // Letters, digits and F-keys are consecutive in SDL, and the sums need KeyCode to number them
    // in the same order: SDLK_d is SDLK_a + 3 and gives KeyCode::A + 3.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_MENU: case SDLK_APPLICATION: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

// A pad button: its gamepad button number and the key it also presses.
struct PadButton {
    int index = -1;
    KeyCode key = KeyCode::None;
};

// An index of -1 means no gamepad button and a key of None no key, so the d-pad is keys alone and
// the shoulders are buttons alone. Other buttons return both defaults and do nothing.
PadButton PadOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return {0, KeyCode::Space};
        case SDL_CONTROLLER_BUTTON_B: return {1, KeyCode::LeftShift};
        case SDL_CONTROLLER_BUTTON_X: return {2, KeyCode::RightShift};
        case SDL_CONTROLLER_BUTTON_Y: return {3, KeyCode::C};
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return {4, KeyCode::None};
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return {5, KeyCode::None};
        case SDL_CONTROLLER_BUTTON_BACK: return {6, KeyCode::None};
        case SDL_CONTROLLER_BUTTON_START: return {7, KeyCode::Escape};
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return {8, KeyCode::None};
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return {9, KeyCode::None};
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return {-1, KeyCode::UpArrow};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return {-1, KeyCode::DownArrow};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return {-1, KeyCode::LeftArrow};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return {-1, KeyCode::RightArrow};
        default: return {};
    }
}

// Returns -1 for an axis without an engine number, which Handle skips. The numbers have gaps, so
// ClosePad lists the used ones.
int AxisOf(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return 0;
        case SDL_CONTROLLER_AXIS_LEFTY: return 1;
        case SDL_CONTROLLER_AXIS_RIGHTX: return 3;
        case SDL_CONTROLLER_AXIS_RIGHTY: return 4;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return 8;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return 9;
        default: return -1;
    }
}

// Scales window points to screen pixels and flips y, as SDL counts down from the top. With a
// 1280x720 window on a 2560x1440 screen, the point (100, 50) becomes x 200 and y 1440 - 100 =
// 1340. Without a window the size falls back to the screen's, so the scale is 1; a zero size also
// gives 1, which avoids dividing by zero.
Vector2 WindowToScreen(float x, float y) {
    int w = Screen::width(), h = Screen::height();
    if (S().window) SDL_GetWindowSize(S().window, &w, &h);
    // Window points (a high-density display has more pixels than points) to screen pixels, from
    // the lower left.
    const float sx = w > 0 ? static_cast<float>(Screen::width()) / w : 1, sy = h > 0 ? static_cast<float>(Screen::height()) / h : 1;
    return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}

// Takes a device index, not an instance id. A pad may be offered twice, by the loop in Open and by
// the device-added event SDL queues for pads present at start.
void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (S().pads.count(id)) {
        // SDL counts opens of one pad, so this gives back the extra one and the stored handle
        // stays valid.
        SDL_GameControllerClose(pad);
        return;
    }
    S().pads[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Debug::Log(std::string("Input: game controller plugged in: ") + (name ? name : "unnamed"));
}

// Takes the instance id that the removal event carries; an id that was never opened is ignored.
void ClosePad(SDL_JoystickID id) {
    auto it = S().pads.find(id);
    if (it == S().pads.end()) return;
    SDL_GameControllerClose(it->second);
    S().pads.erase(it);
    // What the pad held is let go.
    for (int a : {0, 1, 3, 4, 8, 9}) InputFeed::SetJoystickAxis(a, 0);
    for (int b = 0; b < 10; ++b) InputFeed::KeyUp(JoystickButton(b));
    Debug::Log("Input: game controller unplugged");
}

}  // namespace

void SdlInput::Open(SDL_Window* window) {
    S().window = window;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

void SdlInput::Close() {
    for (auto& [id, pad] : S().pads) SDL_GameControllerClose(pad);
    // Resetting the state would put this setting back to true, so it is carried over and still
    // holds at the next Open.
    const bool pause = S().pauseOnFocusLoss;
    S() = InputState{};
    S().pauseOnFocusLoss = pause;
}

void SdlInput::SetPauseOnFocusLoss(bool on) { S().pauseOnFocusLoss = on; }

int SdlInput::controllerCount() { return static_cast<int>(S().pads.size()); }

void SdlInput::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void SdlInput::Handle(const SDL_Event& e) {
    if (WindowImGuiEvent(e)) return;  // a debug window has the pointer or the keyboard
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit(0);
            break;
        case SDL_WINDOWEVENT:
            // With the setting off, focus changes do nothing at all: held keys are not released
            // either.
            if (!S().pauseOnFocusLoss && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                          e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
                break;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Once focus is lost, the key-up events of held keys may not arrive here, so
                // without this they would stay down.
                InputFeed::ReleaseAll();
                if (!Runtime::IsPaused()) Runtime::SetPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (Runtime::IsPaused()) Runtime::SetPaused(false);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && S().window) {
                int w = 0, h = 0;
                // Pixels, not the window points of the event: WindowToScreen relies on Screen
                // holding the drawable size.
                SDL_GL_GetDrawableSize(S().window, &w, &h);
                Screen::SetResolution(w, h);
            }
            break;
        case SDL_KEYDOWN:
            // SDL repeats the key-down while a key is held; only the first one counts as a press.
            if (!e.key.repeat)
                if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) InputFeed::KeyDown(k);
            break;
        case SDL_KEYUP:
            if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) InputFeed::KeyUp(k);
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // reported as a touch
            const Vector2 p = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            InputFeed::SetMousePosition({p.x, p.y, 0});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) break;
            const Vector2 p = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // The position goes in before the button, so the press is seen where it happened even
            // if no motion event came first.
            InputFeed::SetMousePosition({p.x, p.y, 0});
            if (e.type == SDL_MOUSEBUTTONDOWN) InputFeed::MouseButtonDown(b);
            else InputFeed::MouseButtonUp(b);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window.
            const Vector2 p{e.tfinger.x * Screen::width(), (1 - e.tfinger.y) * Screen::height()};
            auto it = S().fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                const int id = S().nextFinger++;
                S().fingers[e.tfinger.fingerId] = id;
                InputFeed::TouchBegin(id, p);
            } else if (it != S().fingers.end()) {
                // Reached only for a finger with a touch begun here; a move or lift of an unknown
                // one is dropped.
                if (e.type == SDL_FINGERMOTION) {
                    InputFeed::TouchMove(it->second, p);
                } else {
                    InputFeed::TouchEnd(it->second);
                    S().fingers.erase(it);
                }
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const PadButton b = PadOf(e.cbutton.button);
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (b.index >= 0) down ? InputFeed::KeyDown(JoystickButton(b.index)) : InputFeed::KeyUp(JoystickButton(b.index));
            if (b.key != KeyCode::None) down ? InputFeed::KeyDown(b.key) : InputFeed::KeyUp(b.key);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int a = AxisOf(e.caxis.axis);
            // SDL's range is -32768 to 32767, so full negative would come to about -1.00003 and is
            // held at -1.
            if (a >= 0) InputFeed::SetJoystickAxis(a, std::max(-1.0f, e.caxis.value / 32767.0f));
            break;
        }
        default:
            break;
    }
}

}  // namespace Engine
