/*
 * Gathers jobs under a mutex and runs them later as one batch outside the lock, so a job may
 * itself post without deadlocking.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"
#include "engine/core/detail/World.h"

#include <mutex>
#include <string>
#include <vector>

namespace Engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> jobs;
    std::vector<std::function<void()>> running;  // the main thread's side, reused every frame
};

Queue& Q() {
    static Queue q;
    return q;
}

// Registered during static initialisation; an engine reset then drops jobs that have not begun.
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook([] {
        std::lock_guard lock(Q().mutex);
        Q().jobs.clear();
    });
    return true;
}();

}  // namespace

void MainThread::Post(std::function<void()> job) {
    // Calling an empty function would throw, so it is not queued.
    if (!job) return;
    std::lock_guard lock(Q().mutex);
    Q().jobs.push_back(std::move(job));
}

void MainThread::RunPending() {
    Queue& q = Q();
    {
        std::lock_guard lock(q.mutex);
        // The running list was emptied after the last batch, so new posts get an empty list that
        // keeps its capacity.
        q.running.swap(q.jobs);
    }
    // Jobs posted while these run wait for the next frame.
    for (auto& job : q.running) {
        try {
            job();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in a job handed to the main thread: ") + e.what());
        }
    }
    q.running.clear();
}

size_t MainThread::PendingCount() {
    std::lock_guard lock(Q().mutex);
    return Q().jobs.size();
}

}  // namespace Engine
