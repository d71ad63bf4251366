#pragma once
// What the cameras need of parts outside the race library or not built yet: the engine camera and
// its image effects, and the countdown board. Each hook is installed by its owner; an empty hook
// is the stand-in said beside it.
#include <functional>

namespace Game {

class BikeCamera;

struct CameraLinks {
    // The follow camera's view angle and broken-glass effect on its camera. Empty: kept by the
    // follow camera only.
    static inline std::function<void(BikeCamera&, float degrees)> ApplyFieldOfView;
    static inline std::function<void(BikeCamera&, bool enabled)> SetGlassBroken;
    // The countdown board opened when the race starts waiting, and its dark overlay's opacity
    // 0..1. Empty: no board.
    static inline std::function<void()> ShowCountDownBoard;
    static inline std::function<void(float opacity)> SetCountDownDark;
};

}  // namespace Game
