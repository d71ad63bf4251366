/*
 * Runs a guide's steps one after another on state shared by all guides. The caller resets the
 * queue, appends the steps, adds its end action and calls Excute; from there ExcuteNext runs a
 * step and waits for IsWaitForNext to drop, and Continue takes the next step or fires the end
 * action. Steps and end actions may themselves start another guide, so each run remembers the
 * generation it began with and gives way once that has changed.
 */
#include "progression/guide/StoryTaskQueue.h"

#include <algorithm>

#include "client/Client.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "foundation/scene/UtilityExtension.h"
#include "progression/ProgressionSeams.h"
#include "progression/guide/GuideOverlay.h"
#include "progression/guide/ModGuide.h"

namespace GameClient {

Engine::RoutineHandle StoryTaskQueue::NowCoroutine;

namespace {
Engine::Event<> EndAction() {
    Engine::Event<> end;
    end += Engine::Delegate<>([] { ModGuide::Log("End"); });
    return end;
}
}  // namespace

StoryTaskQueue::Queue& StoryTaskQueue::State() {
    // Created idle, as a reset leaves it.
    static Queue q{{}, EndAction(), 0};
    return q;
}

Engine::MonoBehaviour* StoryTaskQueue::Host() {
    if (!Client::Ins) return nullptr;
    if (ClientModule* story = Client::Ins->GetModule(ModuleSlot::Story)) return story;
    return Client::Ins->GetModule(ModuleSlot::Guide);
}

void StoryTaskQueue::Reset() {
    ModGuide::Log("Reset");
    Queue& q = State();
    // Code further up the call stack may belong to the run being dropped. If a step of generation
    // 4 starts another guide, the number becomes 5, and ExcuteNext, still holding 4, returns
    // without arming a second wait.
    ++q.generation;
    q.end = EndAction();
    IsWaitForNext = false;
    isGuide_ = false;
    if (NowCoroutine.IsRunning())
        if (Engine::MonoBehaviour* host = Host()) host->StopRoutine(NowCoroutine);
    q.tasks.clear();
}

void StoryTaskQueue::Append(Action step) {
    // The shared pointer gives each step an identity to be found by, and keeps a running step
    // alive when a reset clears the list under it. Empty functions are dropped.
    if (step) State().tasks.push_back(std::make_shared<Action>(std::move(step)));
}

void StoryTaskQueue::Excute() {
    if (isGuide_) {
        ModGuide::Log("Excuting...");
        return;
    }
    Queue& q = State();
    // With no steps the queue does not become busy, and the end action does not run.
    if (q.tasks.empty()) {
        ModGuide::Log("Task");
        return;
    }
    // Set before the first step: steps that release their own waits can run through to the final
    // Reset inside this call, and setting the flag afterwards would leave an idle queue marked
    // busy.
    isGuide_ = true;
    NowCoroutine = ExcuteNext(q.tasks.front());
}

Engine::RoutineHandle StoryTaskQueue::ExcuteNext(std::shared_ptr<Action> step) {
    ModGuide::Log("Excute action ...");
    Queue& q = State();
    // Set before the step runs, so that a step can release its own wait; setting it afterwards
    // would undo that.
    IsWaitForNext = true;
    const unsigned generation = q.generation;
    try {
        (*step)();
    } catch (const std::exception& e) {
        Recover("step", e);
        return {};
    }
    // The step may have started another guide, which owns the queue from then on.
    if (generation != q.generation) return NowCoroutine;
    if (auto it = std::find(q.tasks.begin(), q.tasks.end(), step); it != q.tasks.end()) q.tasks.erase(it);
    Engine::MonoBehaviour* host = Host();
    if (!host) {
        Engine::Debug::LogError("[Story] No module to run the guide's steps on");
        return {};
    }
    // The condition is tested at once: a step that released its own wait is followed at once.
    Engine::RoutineHandle waiting =
        UtilityExtension::ExecuteWhen(host, [generation] { Continue(generation); }, [] { return !IsWaitForNext; });
    // If the wait was over at once, Continue has already run the next step and stored its routine.
    // The finished handle returned here must not overwrite it.
    if (waiting.IsRunning()) NowCoroutine = waiting;
    return NowCoroutine;
}

void StoryTaskQueue::Continue(unsigned generation) {
    Queue& q = State();
    if (generation != q.generation) return;
    if (!q.tasks.empty()) {
        NowCoroutine = ExcuteNext(q.tasks.front());
        return;
    }
    // A copy: the end action may start the next guide, which resets the queue.
    const Engine::Event<> end = q.end;
    try {
        end();
    } catch (const std::exception& e) {
        Recover("end action", e);
        return;
    }
    // An end action that started another guide has moved the generation on; a reset now would wipe
    // the steps that guide has just queued.
    if (generation == q.generation) Reset();
}

void StoryTaskQueue::Recover(const char* what, const std::exception& e) {
    Engine::Debug::LogError(std::string("<color=green>[Story]</color> A guide's ") + what + " failed: " + e.what() +
                            "; the guide stops");
    // Closing has its own try, so a failure there still lets time resume and the queue reset.
    try {
        if (IGuideOverlay* overlay = ProgressionSeams::GuideOverlay(false)) overlay->Close();
    } catch (const std::exception& closing) {
        Engine::Debug::LogError(std::string("<color=green>[Story]</color> The overlay does not close: ") + closing.what());
    }
    // The failed step may have left the race frozen at time scale 0.
    Engine::Time::SetTimeScale(1.0f);
    Reset();
}

void GuideOverlay::SendOnClick(Engine::GameObject* target) {
    if (!target) return;
    Engine::PointerEventData data;
    Engine::ExecuteEvents::ExecuteByName(target, "OnPointerClick", data);
}

}  // namespace GameClient
