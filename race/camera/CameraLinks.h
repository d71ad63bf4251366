#pragma once
// What the cameras need of parts outside the race library or not built yet: the camera's image
// effects and the countdown board. Each hook is installed by its owner; an empty hook is the
// stand-in said beside it. (The view angle goes straight to the engine camera on the same object.)
#include <functional>

namespace Game {

class BikeCamera;
struct ColorCorrectArg;

struct CameraLinks {
    // The follow camera's image effects: broken glass, radial blur and colour correction. Empty:
    // kept by the cameras only.
    static inline std::function<void(bool enabled)> SetGlassBroken;
    static inline std::function<void(float strength, bool enabled)> ApplyRadialBlur;
    static inline std::function<void(const ColorCorrectArg&)> ApplyColorCorrection;
    // The countdown board opened when the race starts waiting, and its dark overlay's opacity
    // 0..1. Empty: no board.
    static inline std::function<void()> ShowCountDownBoard;
    static inline std::function<void(float opacity)> SetCountDownDark;
};

}  // namespace Game
