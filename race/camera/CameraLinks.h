#pragma once
// What the cameras need of parts outside the race library: the countdown board. Each hook is installed by its owner; an empty hook is the
// stand-in said beside it. (The view angle goes straight to the engine camera on the same object.)
#include <functional>

namespace Game {


struct CameraLinks {
    // The countdown board opened when the race starts waiting, and its dark overlay's opacity
    // 0..1. Empty: no board.
    static inline std::function<void()> ShowCountDownBoard;
    static inline std::function<void(float opacity)> SetCountDownDark;
};

}  // namespace Game
