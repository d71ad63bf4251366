#pragma once
// Hands work from other threads (network sessions, device sources) to the game loop: posted jobs
// run on the main thread at the start of the next frame, in posting order. Post is safe from any
// thread; an exception from a job is logged and the other jobs still run.
#include <functional>

namespace Engine {

class MainThread {
public:
    static void Post(std::function<void()> job);
    // Runs every job posted so far (the loop calls it once per frame, before the Start calls).
    static void RunPending();
    static size_t PendingCount();
};

}  // namespace Engine
