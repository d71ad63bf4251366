#pragma once
// The frame loop. One frame, in order:
//   1. frame-start systems (input), jobs handed over by other threads, then pending Start calls;
//   2. fixed steps, as many as the scaled time owes at fixedDeltaTime each (bounded by
//      maximumDeltaTime): FixedUpdate, fixed-step systems (physics), routines waiting on a fixed step;
//   3. Update;
//   4. routines waiting on the next frame, a time, a condition or an operation;
//   5. LateUpdate;
//   6. render systems (cameras and image effects), then OnGUI;
//   7. routines waiting on the end of the frame;
//   8. deferred destruction;
//   9. a finished scene load takes effect.
// Everything runs on the calling (main) thread.
#include <functional>

namespace Engine {

class Runtime {
public:
    static void RunFrame();
    static void RunFrames(int count);
    static bool InFrame();

    // Destroys every object, scene, routine and loaded resource, and restarts time on a fixed-step
    // clock of 1/60 s (tests, a fresh run).
    static void Reset();

    // Broadcast to every live behaviour.
    static void SetPaused(bool paused);
    static bool IsPaused();
    // Sends OnApplicationQuit to every live behaviour (the runner calls it once on the way out).
    static void NotifyQuit();

    // Places where later subsystems hook into the frame. Returns a token for RemoveSystem.
    enum class Phase { FrameStart, FixedStep, Render, EndOfFrame };
    static int AddSystem(Phase phase, std::function<void()> step);
    static void RemoveSystem(int token);

    // Number of behaviours in the per-frame list (for diagnostics and benchmarks).
    static size_t UpdateListSize();
};

}  // namespace Engine
