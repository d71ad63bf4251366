#pragma once
// The small locked object pool of online play: items made ahead, handed out and given back;
// it never limits its size.
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Protocol {

template <class T>
class Pool {
public:
    Pool(int initSize, std::function<std::unique_ptr<T>()> factory) : newInsFunc_(std::move(factory)) {
        for (int i = 0; i < initSize; ++i) stack_.push_back(Make());
    }

    // The top idle item, or a new one when none is idle.
    T* Pop() {
        std::lock_guard lock(mutex_);
        T* item = stack_.empty() ? Make() : stack_.back();
        if (!stack_.empty() && stack_.back() == item) stack_.pop_back();
        poped_.push_back(item);
        return item;
    }
    void Push(T* item) {
        std::lock_guard lock(mutex_);
        stack_.push_back(item);
        poped_.erase(std::remove(poped_.begin(), poped_.end(), item), poped_.end());
    }
    void RecycleAll() {
        std::lock_guard lock(mutex_);
        stack_.insert(stack_.end(), poped_.begin(), poped_.end());
        poped_.clear();
    }
    size_t IdleCount() const {
        std::lock_guard lock(mutex_);
        return stack_.size();
    }

private:
    T* Make() {
        owned_.push_back(newInsFunc_());
        return owned_.back().get();
    }
    std::function<std::unique_ptr<T>()> newInsFunc_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<T>> owned_;
    std::vector<T*> stack_;
    std::vector<T*> poped_;
};

}  // namespace Protocol
