#pragma once
// The one event type of the game: a list of callbacks run in the order they were added, on a copy
// of the list (a callback may add or remove callbacks, or raise the event again). A callback is
// removed by the token Add returned, or by an equal delegate (Delegate.h: the last equal one goes;
// adding one twice makes it run twice).
//
// Failure rule: a callback that throws ends the call. The callbacks after it do not run and the
// exception reaches the code that raised the event, as a C# multicast delegate does. A raiser that
// must go on whatever its listeners do catches there: the game event bus catches per chain and logs
// (its listeners are cut short only within their own chain), the engine's frame loop logs what
// escapes a hook or a step.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"

namespace Engine {

template <class... Args>
class Event {
public:
    using Callback = Delegate<Args...>;

    // Adds a callback; the token removes it again.
    int Add(Callback cb) {
        if (!cb) return 0;
        const int token = next_++;
        entries_.push_back({token, std::move(cb)});
        return token;
    }
    void Remove(int token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->token == token) {
                entries_.erase(it);
                return;
            }
    }
    // Removes the last callback equal to `cb`; false when there is none.
    bool Remove(const Callback& cb) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->callback == cb) {
                entries_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    Event& operator+=(Callback cb) {
        Add(std::move(cb));
        return *this;
    }
    Event& operator-=(const Callback& cb) {
        Remove(cb);
        return *this;
    }
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        for (const Entry& e : snapshot) e.callback(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        int token;
        Callback callback;
    };
    std::vector<Entry> entries_;
    int next_ = 1;
};

}  // namespace Engine
