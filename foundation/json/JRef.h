#pragma once
// Shared handle of a JSON token. Tokens carry their own reference count, so a handle is one pointer
// and a token can hand out a handle to itself. An empty handle is "missing", which is neither a
// JNull nor a JNone token.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace Vantor::Data::Json {

class JToken;

template <class T>
class JRef {
public:
    JRef() noexcept = default;
    JRef(std::nullptr_t) noexcept {}
    // Takes a share of a live token (the token's count already covers its other holders).
    explicit JRef(T* token) noexcept : p_(token) { Retain(); }
    JRef(const JRef& o) noexcept : p_(o.p_) { Retain(); }
    JRef(JRef&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    JRef(const JRef<U>& o) noexcept : p_(o.get()) { Retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    JRef(JRef<U>&& o) noexcept : p_(o.release()) {}
    ~JRef() { Drop(); }

    JRef& operator=(const JRef& o) noexcept {
        JRef(o).swap(*this);
        return *this;
    }
    JRef& operator=(JRef&& o) noexcept {
        JRef(std::move(o)).swap(*this);
        return *this;
    }
    JRef& operator=(std::nullptr_t) noexcept {
        Drop();
        p_ = nullptr;
        return *this;
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    void swap(JRef& o) noexcept { std::swap(p_, o.p_); }
    // Gives up the share without releasing it (the caller adopts it).
    T* release() noexcept {
        T* t = p_;
        p_ = nullptr;
        return t;
    }
    static JRef Adopt(T* token) noexcept {
        JRef r;
        r.p_ = token;
        return r;
    }

    // Member lookups straight through the handle, so lookups chain: root["a"]["b"]->OptInt(0).
    template <class K>
    auto operator[](K&& key) const {
        return (*p_)[std::forward<K>(key)];
    }

private:
    void Retain() const noexcept;
    void Drop() noexcept;
    T* p_ = nullptr;
};

template <class T, class U>
JRef<T> StaticCast(const JRef<U>& r) {
    return JRef<T>(static_cast<T*>(r.get()));
}
template <class T, class U>
JRef<T> DynamicCast(const JRef<U>& r) {
    return JRef<T>(dynamic_cast<T*>(r.get()));
}

} // namespace Vantor::Data::Json
