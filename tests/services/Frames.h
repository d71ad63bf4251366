#pragma once
// Frames for tests whose replies come from a local peer in real time: a short sleep between frames
// lets the replies arrive; a wall-clock guard keeps a broken build from hanging.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Runtime.h"

namespace ServiceTests {

inline bool FramesUntil(const std::function<bool()>& done) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < guard) {
        Engine::Runtime::RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Engine::Runtime::RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace ServiceTests
