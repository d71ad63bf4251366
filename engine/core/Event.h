#pragma once
// A multicast callback list: entries run in subscription order and are removed by the token that
// Add returned. An exception from one entry is logged and the others still run.
#include "engine/core/Log.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback cb) {
        const int token = next_++;
        entries_.push_back({token, std::move(cb)});
        return token;
    }
    void Remove(int token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == token) {
                entries_.erase(it);
                return;
            }
    }
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;  // callbacks may subscribe or unsubscribe
        for (const auto& [token, cb] : snapshot) {
            try {
                cb(args...);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("Exception in an event callback: ") + e.what());
            }
        }
    }

private:
    std::vector<std::pair<int, Callback>> entries_;
    int next_ = 1;
};

}  // namespace Engine
