#pragma once
// Stepwise routines: C++20 coroutines hosted on a behaviour. The host owns the suspended frames;
// disabling or destroying it destroys them without resuming, so a routine never touches a dead
// host. Routine bodies take their parameters by value (a reference parameter may dangle across a
// wait) and must not be capturing lambdas (the captures die with the lambda object).
//
//   Routine Blink(float seconds) { co_await WaitForSeconds(seconds); Hide(); }
//   StartRoutine(Blink(0.5f));
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class MonoBehaviour;

// Something that finishes later (a scene load, a web request); awaitable from a routine.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        uint32_t slot = UINT32_MAX;            // the scheduler record of the outermost routine
        std::coroutine_handle<> continuation;  // the routine awaiting this one
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it as a nested step: the outer one resumes when it ends.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Names a started routine; stale (not running) once it ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

namespace detail {

enum class WaitKind : uint8_t {
    None,
    NextFrame,
    ScaledTime,
    RealTime,
    Until,
    Async,
    RoutineEnd,
    FixedStep,
    EndOfFrame
};

struct RoutineScheduler {
    static RoutineHandle Start(MonoBehaviour* host, Routine routine);
    static void Stop(RoutineHandle h);
    static void StopAll(MonoBehaviour* host);
    static void SetLeaf(uint32_t slot, std::coroutine_handle<> leaf);
    static void Wait(uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, double seconds = 0.0);
    static void WaitUntil(uint32_t slot, std::coroutine_handle<> leaf, std::function<bool()> cond);
    static void WaitAsync(uint32_t slot, std::coroutine_handle<> leaf, std::shared_ptr<AsyncOperation> op);
    static void WaitRoutine(uint32_t slot, std::coroutine_handle<> leaf, RoutineHandle other);
    static void Fail(uint32_t slot);
    static bool Failed(uint32_t slot);
    static void Finish(uint32_t slot);

    // Frame phases, called by the loop.
    static void ResumeFrameWaits();  // next frame, timed waits, conditions, operations
    static void ResumeFixedWaits();
    static void ResumeEndOfFrameWaits();
    static size_t ActiveCount();
    static void Clear();  // destroys every routine (engine reset)
    static std::vector<uint32_t>& RoutinesOf(MonoBehaviour& host);
};

template <detail::WaitKind K>
struct SimpleWait {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { RoutineScheduler::Wait(h.promise().slot, h, K, seconds); }
    void await_resume() const noexcept {}
};

}  // namespace detail

struct Routine::NestedAwaiter {
    Routine inner;
    bool await_ready() const noexcept { return !inner.h_ || inner.h_.done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle outer) noexcept {
        auto& p = inner.h_.promise();
        p.slot = outer.promise().slot;
        p.continuation = outer;
        detail::RoutineScheduler::SetLeaf(p.slot, inner.h_);
        return inner.h_;
    }
    void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this)};
}

// Resumes in the next frame, after the per-frame steps.
struct NextFrame : detail::SimpleWait<detail::WaitKind::NextFrame> {};
// Resumes once this many seconds of scaled time have passed (never while the time scale is 0);
// always at least one frame later.
inline detail::SimpleWait<detail::WaitKind::ScaledTime> WaitForSeconds(float s) {
    return {s};
}
// Resumes once this many seconds of real time have passed, whatever the time scale.
inline detail::SimpleWait<detail::WaitKind::RealTime> WaitForSecondsRealtime(float s) {
    return {s};
}
// Resumes after the next fixed step's physics-step hooks.
struct WaitForFixedUpdate : detail::SimpleWait<detail::WaitKind::FixedStep> {};
// Resumes at the end of the current frame, after rendering.
struct WaitForEndOfFrame : detail::SimpleWait<detail::WaitKind::EndOfFrame> {};

// Goes on at once when the condition already holds, else tests it once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle h) {
        detail::RoutineScheduler::WaitUntil(h.promise().slot, h, std::move(condition));
    }
    void await_resume() const noexcept {}
};
struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c)
        : WaitUntil(c ? std::function<bool()>([c = std::move(c)] { return !c(); }) : nullptr) {}
};

struct AsyncOperationAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const { return !op || op->isDone(); }
    void await_suspend(Routine::Handle h) { detail::RoutineScheduler::WaitAsync(h.promise().slot, h, op); }
    void await_resume() const noexcept {}
};
inline AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) {
    return {std::move(op)};
}

// Awaiting a routine started elsewhere: resumes in the frame phase after it has ended.
struct RoutineEndAwaiter {
    RoutineHandle other;
    bool await_ready() const { return !other.IsRunning(); }
    void await_suspend(Routine::Handle h) {
        detail::RoutineScheduler::WaitRoutine(h.promise().slot, h, other);
    }
    void await_resume() const noexcept {}
};
inline RoutineEndAwaiter operator co_await(RoutineHandle h) {
    return {h};
}

}  // namespace Engine
