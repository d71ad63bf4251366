#pragma once
// The one queue that runs the steps of a tutorial guide. A step sets up the overlay and arms a wait
// (IsWaitForNext); the next step runs only once something releases it, tested at once and then once
// per frame by a routine on the story module. A guide that starts takes the queue over (Reset), which
// drops whatever another guide left in it, its end action included.
//
// A step that fails (a control it needs is missing) does not leave the queue busy and the overlay up:
// the failure is logged, the overlay closed, the time scale set back to 1 and the queue reset.
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"

namespace GameClient {

class StoryTaskQueue {
public:
    using Action = std::function<void()>;

    // The running step still waits.
    static inline bool IsWaitForNext = false;
    static bool IsGuide() { return isGuide_; }
    static void SetIsGuide(bool value) { isGuide_ = value; }
    // Steps not yet started, in run order.
    static const std::vector<std::shared_ptr<Action>>& Tasks() { return State().tasks; }
    // Runs once after the last step; guides add their end action.
    static Engine::Event<>& End() { return State().end; }
    // The routine that waits for the running step.
    static Engine::RoutineHandle NowCoroutine;

    static void Reset();
    static void Append(Action step);
    static void Excute();
    // Runs the step and schedules the rest; answers the routine that waits now.
    static Engine::RoutineHandle ExcuteNext(std::shared_ptr<Action> step);

    // The component the waiting routines run on: the story module, else the guide module.
    static Engine::MonoBehaviour* Host();

    // A step, an end action or guide 1's routine failed (a control it needs is missing): logged; the
    // overlay goes, time runs again, the queue is reset.
    static void Recover(const char* what, const std::exception& e);

private:
    struct Queue {
        std::vector<std::shared_ptr<Action>> tasks;
        Engine::Event<> end;
        // Bumped by every reset, so a waiting routine of an earlier run can never go on.
        unsigned generation = 0;
    };
    static Queue& State();
    static void Continue(unsigned generation);

    static inline bool isGuide_ = false;
};

}  // namespace GameClient
