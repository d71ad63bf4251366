#pragma once
// A callback that can be removed again. C++ callables cannot be compared, so a callback carries an
// identity: a bound member function compares by target object and method, any other callable by
// the identity it was given when it was wrapped (copies of one wrapped callable compare equal).
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    // Wraps any callable under a fresh identity; keep the returned delegate to remove it later.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& fn) : fn_(std::forward<F>(fn)), id_(NextId()) {}

    // A member function bound to its object: equal to every other binding of the same pair.
    template <class T, class M>
    static Delegate Bind(T* target, M method) {
        Delegate d;
        d.fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        d.target_ = static_cast<const void*>(target);
        static_assert(sizeof(M) <= sizeof(d.method_), "member pointer too large");
        std::memcpy(d.method_.data(), &method, sizeof(M));
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()(Args... args) const {
        if (fn_) fn_(std::forward<Args>(args)...);
    }
    bool operator==(const Delegate& o) const {
        if (id_ != 0 || o.id_ != 0) return id_ == o.id_;
        return target_ == o.target_ && method_ == o.method_ && target_ != nullptr;
    }

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    std::function<void(Args...)> fn_;
    std::uint64_t id_ = 0;
    const void* target_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
};

}  // namespace Engine
