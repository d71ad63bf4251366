/*
 * Drives the engine frame by frame over the one World that W() returns. RunFrame first advances
 * the time state, then calls systems, lifecycle steps and routines in a fixed order, and fixed
 * steps catch up with scaled time in between. Systems join through AddSystem and are picked by
 * phase in each pass. Reset empties the same World for a fresh run, and the Scene methods look
 * their handle up again on every call.
 */
#include "engine/core/Runtime.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/detail/World.h"

#include <algorithm>

namespace Engine {

using detail::Lifecycle;
using detail::RoutineScheduler;
using detail::W;
using detail::World;

namespace {

void RunSystems(Runtime::Phase phase) {
    auto& systems = W().systems;
    // Goes by index and reads the size again each pass, because a step may add a system and make
    // the vector reallocate. One added for this same phase still runs in this pass.
    for (size_t i = 0; i < systems.size(); ++i) {
        if (systems[i].phase != phase) continue;
        const auto step = systems[i].step;  // keeps it alive if it removes itself
        try {
            (*step)();
        } catch (const std::exception& e) {
            // A failing system is logged and the ones after it still get their turn.
            Debug::LogError(std::string("Exception in an engine system: ") + e.what());
        }
    }
}

void BeginTime() {
    detail::TimeState& t = W().time;
    ++t.frameCount;
    // Must come before Now(): a FixedStepClock only moves in OnFrame, so reading it first would
    // give the previous frame's time.
    t.clock->OnFrame();
    const double real = t.clock->Now();
    double dt = real - t.lastReal;
    // A clock that steps back yields a frame of zero length, and lastReal still follows it, so the
    // next delta is measured from the lower reading.
    if (dt < 0.0) dt = 0.0;
    t.lastReal = real;
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.unscaledTime += dt;
    // A long frame is cut short for scaled time, which also bounds the fixed steps it owes.
    const double capped = std::min(dt, static_cast<double>(t.maximumDeltaTime));
    // With dt 0.5, a maximum of 0.1 and a time scale of 2, deltaTime is 0.2, while unscaledTime
    // has still grown by the full 0.5.
    t.deltaTime = static_cast<float>(capped * t.timeScale);
    t.time += t.deltaTime;
}

void RunFixedSteps() {
    detail::TimeState& t = W().time;
    // Read once, so a step length set during a fixed step changes this loop only from the next
    // frame.
    const double step = t.fixedDeltaTime;
    // A small tolerance keeps float steps from dropping a step that is due by rounding only.
    while (t.fixedTime + step <= t.time + 1e-7) {
        // Advanced before the callbacks, so they see the time at the end of their step. From 0
        // with a step of 0.02 and time at 0.05, steps run at 0.02 and 0.04, and the remaining 0.01
        // carries over to the next frame.
        t.fixedTime += step;
        // While this is set, Time::deltaTime() and Time::time() answer with the fixed values.
        t.inFixedStep = true;
        Lifecycle::RunSteps(1);
        RunSystems(Runtime::Phase::FixedStep);
        RoutineScheduler::ResumeFixedWaits();
        t.inFixedStep = false;
    }
}

}  // namespace

void Runtime::RunFrame() {
    World& w = W();
    // A nested frame would advance the clock and run the step lists in the middle of a pass over
    // them.
    if (w.inFrame) {
        Debug::LogError("RunFrame called from inside a frame");
        return;
    }
    w.inFrame = true;
    BeginTime();
    RunSystems(Phase::FrameStart);
    MainThread::RunPending();
    Lifecycle::RunPendingStarts();
    RunFixedSteps();
    Lifecycle::RunSteps(0);
    RoutineScheduler::ResumeFrameWaits();
    Lifecycle::RunSteps(2);
    RunSystems(Phase::Render);
    Lifecycle::RunSteps(3);
    RoutineScheduler::ResumeEndOfFrameWaits();
    RunSystems(Phase::EndOfFrame);
    Lifecycle::ProcessDoomed(true);
    // The hook may be empty, so it is tested before the call.
    if (detail::applyPendingSceneLoad) detail::applyPendingSceneLoad();
    Lifecycle::FreeGraveyard();
    w.inFrame = false;
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

bool Runtime::InFrame() {
    return W().inFrame;
}

void Runtime::Reset() {
    World& w = W();
    Lifecycle::DestroyAll(true);
    RoutineScheduler::Clear();
    // Before the hooks, so that a hook may put back a system that outlives resets (a window's).
    w.systems.clear();
    detail::RunResetHooks();
    LayerMask::ResetNames();
    Lifecycle::FreeGraveyard();
    for (auto& list : w.steps) list.clear();
    for (bool& h : w.stepHoles) h = false;
    w.pendingStart.clear();
    w.doomed.clear();
    w.scenes.clear();
    w.activeScene = 0;
    w.persistentScene = 0;
    w.paused = false;
    w.time = detail::TimeState{};  // also restores the system's date-time
    // BeginTime and Time use the clock without a null check, so the fresh state gets one at once.
    w.time.clock = std::make_unique<FixedStepClock>();
}

void Runtime::SetPaused(bool paused) {
    World& w = W();
    // Setting the current state again sends nothing, so behaviours hear only of real changes.
    if (w.paused == paused) return;
    // Stored before the broadcast, so IsPaused() already agrees inside OnApplicationPause.
    // RunFrame itself does not test this flag.
    w.paused = paused;
    Lifecycle::ForEachLiveBehaviour([paused](MonoBehaviour& m) {
        Lifecycle::Guard(m, "OnApplicationPause", [&] { m.OnApplicationPause(paused); });
    });
}

bool Runtime::IsPaused() {
    return W().paused;
}

void Runtime::NotifyQuit() {
    Lifecycle::ForEachLiveBehaviour(
        [](MonoBehaviour& m) { Lifecycle::Guard(m, "OnApplicationQuit", [&] { m.OnApplicationQuit(); }); });
}

int Runtime::AddSystem(Phase phase, std::function<void()> step) {
    World& w = W();
    // Reset() leaves this counter alone, so a token kept from before a reset can't remove a system
    // added after it.
    const int token = w.nextSystemToken++;
    w.systems.push_back({token, phase, std::make_shared<const std::function<void()>>(std::move(step))});
    return token;
}

void Runtime::RemoveSystem(int token) {
    auto& s = W().systems;
    // Keeps the order of the remaining systems; an unknown token removes nothing.
    s.erase(std::remove_if(s.begin(), s.end(),
                           [token](const detail::SystemEntry& e) { return e.token == token; }),
            s.end());
}

size_t Runtime::UpdateListSize() {
    return W().steps[0].size();
}

// ----- Scene handles -----

bool Scene::IsValid() const {
    return detail::FindScene(handle_) != nullptr;
}
bool Scene::isLoaded() const {
    auto* s = detail::FindScene(handle_);
    return s && s->loaded;
}
const std::string& Scene::name() const {
    // The return type is a reference, so a handle without a scene needs a string that outlives the
    // call.
    static const std::string none;
    auto* s = detail::FindScene(handle_);
    return s ? s->name : none;
}
const std::string& Scene::path() const {
    static const std::string none;
    auto* s = detail::FindScene(handle_);
    return s ? s->path : none;
}
int Scene::buildIndex() const {
    auto* s = detail::FindScene(handle_);
    return s ? s->buildIndex : -1;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    auto* s = detail::FindScene(handle_);
    // Returns a copy, so the caller can loop over it while objects join or leave the scene.
    return s ? s->roots : std::vector<GameObject*>{};
}
int Scene::rootCount() const {
    auto* s = detail::FindScene(handle_);
    return s ? static_cast<int>(s->roots.size()) : 0;
}

}  // namespace Engine
