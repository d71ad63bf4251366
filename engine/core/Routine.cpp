/*
 * Runs coroutines as numbered slots in one shared table. Starting a routine takes a slot and runs
 * it up to its first wait; the awaiters then file a ticket in the frame, fixed-step or
 * end-of-frame queue, and draining that queue resumes the routine. Slots are reused, so tickets
 * and handles carry a generation, and a mismatch means the routine they named is gone. Nothing
 * here takes a lock, so calls must not overlap between threads.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/detail/World.h"

#include <algorithm>

namespace Engine {
namespace detail {
namespace {

struct Slot {
    Routine::Handle top;           // owned; destroying it destroys every nested frame
    std::coroutine_handle<> leaf;  // the innermost frame, the one to resume
    MonoBehaviour* host = nullptr;
    // Raised on every release. A handle to slot 3, generation 1, goes stale once that slot is
    // freed, even if another routine then takes it as generation 2.
    uint32_t generation = 1;
    WaitKind wait = WaitKind::None;
    bool inUse = false;
    // True while a segment executes. The frame can't be destroyed then, so a stop is only noted in
    // `stop`.
    bool running = false;
    bool done = false;
    bool stop = false;
    bool failed = false;
    int frame = 0;        // frame in which the wait began
    double wakeAt = 0.0;  // timed waits
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> op;
    RoutineHandle other;
};

// Stopping a routine leaves its ticket in the queue; the drain skips it by its generation.
struct Ticket {
    uint32_t slot;
    uint32_t generation;
};

struct Scheduler {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<Ticket> frameQueue, fixedQueue, endQueue, scratch;
    size_t active = 0;
};

Scheduler& S() {
    static Scheduler s;
    return s;
}

std::string HostName(const Slot& s) {
    if (!s.host || !s.host->gameObject()) return "?";
    return s.host->gameObject()->name();
}

// Frees a slot and destroys its routine, which must be suspended. The slot is emptied, its
// generation raised and the host's list updated before the frame goes, so code run by frame
// destructors finds consistent tables.
void Release(uint32_t idx) {
    Scheduler& sc = S();
    Routine::Handle top = sc.slots[idx].top;
    MonoBehaviour* host = sc.slots[idx].host;
    {
        Slot& s = sc.slots[idx];
        s.top = nullptr;
        s.leaf = nullptr;
        s.host = nullptr;
        s.condition = nullptr;
        s.op.reset();
        s.inUse = false;
        s.wait = WaitKind::None;
        ++s.generation;
    }
    sc.freeSlots.push_back(idx);
    --sc.active;
    if (host) {
        auto& list = RoutineScheduler::RoutinesOf(*host);
        list.erase(std::remove(list.begin(), list.end(), idx), list.end());
    }
    // Last: frame destructors may start or stop other routines.
    if (top) top.destroy();
}

// Runs one segment, up to the next wait or the end. This is where a finished routine, or one
// stopped during its own segment, is released.
void Resume(uint32_t idx) {
    Scheduler& sc = S();
    Slot& s = sc.slots[idx];
    s.running = true;
    s.wait = WaitKind::None;
    std::coroutine_handle<> leaf = s.leaf;
    leaf.resume();
    Slot& after = sc.slots[idx];  // the slot table may have grown meanwhile
    after.running = false;
    if (after.done || after.stop) Release(idx);
}

void Push(std::vector<Ticket>& q, uint32_t idx) {
    q.push_back({idx, S().slots[idx].generation});
}

Slot& Prepare(uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind) {
    Slot& s = S().slots[slot];
    s.leaf = leaf;
    s.wait = kind;
    // Due compares this with the current frame, so that a wait can't end in the frame it began.
    s.frame = W().time.frameCount;
    return s;
}

}  // namespace

RoutineHandle RoutineScheduler::Start(MonoBehaviour* host, Routine routine) {
    if (!routine.valid()) return {};
    Scheduler& sc = S();
    uint32_t idx;
    if (!sc.freeSlots.empty()) {
        idx = sc.freeSlots.back();
        sc.freeSlots.pop_back();
    } else {
        idx = static_cast<uint32_t>(sc.slots.size());
        sc.slots.emplace_back();
    }
    // The slot takes over the frame; otherwise the parameter's destructor would destroy it on
    // return.
    Routine::Handle h = routine.Release();
    h.promise().slot = idx;
    Slot& s = sc.slots[idx];
    s.top = h;
    s.leaf = h;
    s.host = host;
    s.inUse = true;
    s.done = s.stop = s.failed = s.running = false;
    ++sc.active;
    // Built before the first segment runs: a routine that ends without waiting is released inside
    // Resume, which raises the generation, and the caller's handle then correctly reads as not
    // running.
    const RoutineHandle handle(idx, s.generation);
    host->routines_.push_back(idx);
    Resume(idx);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    Scheduler& sc = S();
    if (h.slot() >= sc.slots.size()) return;
    Slot& s = sc.slots[h.slot()];
    if (!s.inUse || s.generation != h.generation()) return;
    if (s.running)
        s.stop = true;  // destroyed once its current segment suspends
    else
        Release(h.slot());
}

void RoutineScheduler::StopAll(MonoBehaviour* host) {
    // A copy, because each release erases from the host's own list.
    const std::vector<uint32_t> ids = host->routines_;
    for (uint32_t idx : ids) {
        Slot& s = S().slots[idx];
        if (!s.inUse || s.host != host) continue;
        Stop(RoutineHandle(idx, s.generation));
    }
}

void RoutineScheduler::SetLeaf(uint32_t slot, std::coroutine_handle<> leaf) {
    S().slots[slot].leaf = leaf;
}

void RoutineScheduler::Wait(uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, double seconds) {
    Slot& s = Prepare(slot, leaf, kind);
    Scheduler& sc = S();
    switch (kind) {
        case WaitKind::ScaledTime:
            // At scaled time 10.0, a wait of 0.5 s is due in the first drained frame whose time is
            // at least 10.5.
            s.wakeAt = W().time.time + seconds;
            Push(sc.frameQueue, slot);
            break;
        case WaitKind::RealTime:
            s.wakeAt = W().time.clock->Now() + seconds;
            Push(sc.frameQueue, slot);
            break;
        case WaitKind::FixedStep:
            Push(sc.fixedQueue, slot);
            break;
        case WaitKind::EndOfFrame:
            Push(sc.endQueue, slot);
            break;
        default:
            Push(sc.frameQueue, slot);
            break;
    }
}

void RoutineScheduler::WaitUntil(uint32_t slot, std::coroutine_handle<> leaf, std::function<bool()> cond) {
    Prepare(slot, leaf, WaitKind::Until).condition = std::move(cond);
    Push(S().frameQueue, slot);
}

void RoutineScheduler::WaitAsync(uint32_t slot, std::coroutine_handle<> leaf,
                                 std::shared_ptr<AsyncOperation> op) {
    Prepare(slot, leaf, WaitKind::Async).op = std::move(op);
    Push(S().frameQueue, slot);
}

void RoutineScheduler::WaitRoutine(uint32_t slot, std::coroutine_handle<> leaf, RoutineHandle other) {
    Prepare(slot, leaf, WaitKind::RoutineEnd).other = other;
    Push(S().frameQueue, slot);
}

// Must be called from within a catch handler, since the bare throw below rethrows the current
// exception to get its message. It only logs and marks the slot; releasing it is left to the
// caller or to Resume.
void RoutineScheduler::Fail(uint32_t slot) {
    Slot& s = S().slots[slot];
    s.failed = true;
    Debug::LogError("Exception in a routine of '" + HostName(s) + "' (" +
                    (s.host ? s.host->GetType().name : std::string("?")) + "): " + [] {
                        try {
                            throw;
                        } catch (const std::exception& e) {
                            return std::string(e.what());
                        } catch (...) {
                            return std::string("unknown exception");
                        }
                    }());
}

bool RoutineScheduler::Failed(uint32_t slot) {
    return S().slots[slot].failed;
}
// Only sets a flag, because the coroutine is still in its final suspend; Resume destroys it once
// control returns.
void RoutineScheduler::Finish(uint32_t slot) {
    S().slots[slot].done = true;
}

namespace {

bool Due(Slot& s, int frame) {
    // For example, a wait of 0 seconds begun in frame 7 is first due in frame 8.
    if (s.frame >= frame) return false;  // a wait begun in this frame's steps ends next frame at the earliest
    switch (s.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledTime:
            return W().time.time >= s.wakeAt;
        case WaitKind::RealTime:
            return W().time.clock->Now() >= s.wakeAt;
        case WaitKind::Until:
            return !s.condition || s.condition();
        case WaitKind::Async:
            return !s.op || s.op->isDone();
        case WaitKind::RoutineEnd:
            return !s.other.IsRunning();
        default:
            return false;
    }
}

// Resumes the routines waiting in one queue, in ticket order. With checkDue off, every ticket
// still valid is resumed; with it on, those not yet due go back into the queue for the next drain.
void DrainQueue(std::vector<Ticket>& queue, bool checkDue) {
    Scheduler& sc = S();
    // The work list and the queue trade buffers, so a steady state allocates nothing; waits begun
    // while draining go to the fresh queue.
    std::vector<Ticket>& work = sc.scratch;
    work.clear();
    work.swap(queue);
    const int frame = W().time.frameCount;
    for (size_t i = 0; i < work.size(); ++i) {
        const Ticket t = work[i];
        Slot& s = sc.slots[t.slot];
        if (!s.inUse || s.generation != t.generation || s.running) continue;
        if (checkDue) {
            bool due = false;
            try {
                due = Due(s, frame);
            } catch (...) {
                // A condition that throws ends its routine, just as an exception in the body
                // would.
                RoutineScheduler::Fail(t.slot);
                Release(t.slot);
                continue;
            }
            // The condition may have started routines (moving the slot table) or stopped this one.
            Slot& now = sc.slots[t.slot];
            if (!now.inUse || now.generation != t.generation) continue;
            if (!due) {
                queue.push_back(t);
                continue;
            }
            // Cleared before resuming, as the next segment may store a new condition or operation
            // in the same slot.
            now.condition = nullptr;
            now.op.reset();
        }
        Resume(t.slot);
    }
    work.clear();
}

}  // namespace

void RoutineScheduler::ResumeFrameWaits() {
    DrainQueue(S().frameQueue, true);
}
void RoutineScheduler::ResumeFixedWaits() {
    DrainQueue(S().fixedQueue, false);
}
void RoutineScheduler::ResumeEndOfFrameWaits() {
    DrainQueue(S().endQueue, false);
}
size_t RoutineScheduler::ActiveCount() {
    return S().active;
}

std::vector<uint32_t>& RoutineScheduler::RoutinesOf(MonoBehaviour& host) {
    return host.routines_;
}

void RoutineScheduler::Clear() {
    Scheduler& sc = S();
    // A routine in the middle of a segment is passed over, since its frame is executing.
    for (uint32_t i = 0; i < sc.slots.size(); ++i)
        if (sc.slots[i].inUse && !sc.slots[i].running) Release(i);
    sc.frameQueue.clear();
    sc.fixedQueue.clear();
    sc.endQueue.clear();
}

}  // namespace detail

// A routine that has finished or been told to stop counts as ended even before its slot is
// released.
bool RoutineHandle::IsRunning() const {
    auto& sc = detail::S();
    return slot_ < sc.slots.size() && sc.slots[slot_].inUse && sc.slots[slot_].generation == generation_ &&
           !sc.slots[slot_].done && !sc.slots[slot_].stop;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // The slot number stays at UINT32_MAX until the scheduler or an awaiting routine assigns one.
    if (slot != UINT32_MAX) detail::RoutineScheduler::Fail(slot);
}

// Decides what runs when a routine's body ends. If A awaits B and B ends normally, A becomes the
// leaf and goes on within the same Resume call. If B threw, the slot is marked done instead, and
// releasing it destroys A's frame with B's inside it, so A never sees the exception.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.slot == UINT32_MAX) return std::noop_coroutine();
    // A failure ends the whole chain; otherwise the awaiting routine goes on at once.
    if (p.continuation && !detail::RoutineScheduler::Failed(p.slot)) {
        detail::RoutineScheduler::SetLeaf(p.slot, p.continuation);
        return p.continuation;
    }
    detail::RoutineScheduler::Finish(p.slot);
    return std::noop_coroutine();
}

// ----- hosting -----

MonoBehaviour::~MonoBehaviour() {
    // Done in the destructor body, while routines_ still exists for Release to edit.
    if (!routines_.empty()) detail::RoutineScheduler::StopAll(this);
}

// On refusal the by-value parameter destroys the frame without running any of its body, and the
// caller gets a handle that is not running.
RoutineHandle MonoBehaviour::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    GameObject* g = gameObject();
    if (!g || g->IsTemplate() || !g->activeInHierarchy() || !enabled() || !IsAlive()) {
        Debug::LogError("Routine couldn't be started because '" + (g ? g->name() : std::string("?")) +
                        "' is inactive or disabled");
        return {};
    }
    return detail::RoutineScheduler::Start(this, std::move(routine));
}

void MonoBehaviour::StopRoutine(RoutineHandle handle) {
    auto& sc = detail::S();
    // Ignores handles to another behaviour's routines; a freed slot has a null host and so never
    // matches. Stop then checks the generation.
    if (handle.slot() < sc.slots.size() && sc.slots[handle.slot()].host == this)
        detail::RoutineScheduler::Stop(handle);
}

void MonoBehaviour::StopAllRoutines() {
    detail::RoutineScheduler::StopAll(this);
}

}  // namespace Engine
