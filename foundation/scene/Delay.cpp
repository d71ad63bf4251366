/*
 * Runs a callback after a delay, at the end of a frame or once a condition holds, by wrapping it
 * in a coroutine that waits once and then calls it. The public calls hand that coroutine to one
 * shared helper, which starts it on the host. DelayActive uses the same waits to switch objects
 * off and on again.
 */
#include "foundation/scene/Delay.h"

#include "engine/core/Log.h"
#include "foundation/scene/UtilityExtension.h"

namespace {

// Parameters are taken by value so the coroutine frame owns them; a reference could dangle once
// the caller returns.
Engine::Routine InvokeAfter(std::function<void()> action, float delaySeconds, bool timeScale) {
    if (timeScale)
        co_await Engine::WaitForSeconds(delaySeconds);
    else
        co_await Engine::WaitForSecondsRealtime(delaySeconds);
    if (action) action();
}

Engine::Routine InvokeAtEndOfFrame(std::function<void()> action) {
    co_await Engine::WaitForEndOfFrame{};
    if (action) action();
}

Engine::Routine InvokeWhen(std::function<void()> action, UtilityExtension::When condition) {
    co_await Engine::WaitUntil(std::move(condition));
    if (action) action();
}

Engine::RoutineHandle StartOn(Engine::MonoBehaviour* host, Engine::Routine routine) {
    // A null host is logged and gives an empty handle, so the action is not run.
    if (!host) {
        Engine::Debug::LogError("A delayed call needs a host behaviour");
        return {};
    }
    return host->StartRoutine(std::move(routine));
}

}  // namespace

Engine::RoutineHandle Delay::DelayInvoke(Engine::MonoBehaviour* host, std::function<void()> action,
                                         float delaySeconds, bool timeScale) {
    return StartOn(host, InvokeAfter(std::move(action), delaySeconds, timeScale));
}

Engine::RoutineHandle Delay::DelayEndOfFrame(Engine::MonoBehaviour* host, std::function<void()> action) {
    return StartOn(host, InvokeAtEndOfFrame(std::move(action)));
}

Engine::RoutineHandle UtilityExtension::ExecuteWhen(Engine::MonoBehaviour* host, std::function<void()> action,
                                                    When condition) {
    return StartOn(host, InvokeWhen(std::move(action), std::move(condition)));
}

void DelayActive::OnEnable() { StartRoutine(HideThenShow()); }

void DelayActive::SetAll(bool active) {
    for (const auto& o : Objects)
        if (o) o->SetActive(active);
}

// With time = 2, the objects stay as they are until the next frame, go inactive, and come back 2
// seconds later.
Engine::Routine DelayActive::HideThenShow() {
    co_await Engine::NextFrame{};
    SetAll(false);
    if (useTimeScale)
        co_await Engine::WaitForSeconds(time);
    else
        co_await Engine::WaitForSecondsRealtime(time);
    SetAll(true);
}
