#pragma once
// The one event type of the game: a list of callbacks run in the order they were added, on the list
// as it was when the event was raised (a callback may add or remove callbacks, or raise the event
// again). A callback is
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
#include <memory>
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
        auto list = Copy();
        list->push_back({token, std::move(cb)});
        entries_ = std::move(list);
        return token;
    }
    void Remove(int token) {
        if (!entries_) return;
        for (auto it = entries_->begin(); it != entries_->end(); ++it)
            if (it->token == token) {
                auto list = Copy();
                list->erase(list->begin() + (it - entries_->begin()));
                entries_ = std::move(list);
                return;
            }
    }
    // Puts `cb` in the place of the callback of that token (which keeps its token and its turn);
    // false when there is none.
    bool Replace(int token, Callback cb) {
        if (!entries_ || !cb) return false;
        for (auto it = entries_->begin(); it != entries_->end(); ++it)
            if (it->token == token) {
                auto list = Copy();
                (*list)[static_cast<std::size_t>(it - entries_->begin())].callback = std::move(cb);
                entries_ = std::move(list);
                return true;
            }
        return false;
    }
    // Removes the last callback equal to `cb`; false when there is none.
    bool Remove(const Callback& cb) {
        if (!entries_) return false;
        for (auto it = entries_->rbegin(); it != entries_->rend(); ++it)
            if (it->callback == cb) {
                auto list = Copy();
                list->erase(list->begin() + (std::next(it).base() - entries_->begin()));
                entries_ = std::move(list);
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
    void Clear() { entries_.reset(); }
    std::size_t size() const { return entries_ ? entries_->size() : 0; }
    bool empty() const { return size() == 0; }

    void Invoke(Args... args) const {
        if (empty()) return;
        // The list as it is now: changes made by the callbacks replace the event's list, not this one.
        const std::shared_ptr<const List> snapshot = entries_;
        for (const Entry& e : *snapshot) e.callback(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        int token;
        Callback callback;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<List> Copy() const {
        return entries_ ? std::make_shared<List>(*entries_) : std::make_shared<List>();
    }
    // Never changed in place, only replaced, so that raising the event copies nothing: adding and
    // removing pay for the copy instead.
    std::shared_ptr<const List> entries_;
    int next_ = 1;
};

}  // namespace Engine
