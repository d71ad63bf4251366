#pragma once
// Root of everything the engine owns (objects, components, assets) and the weak handle that
// game code keeps to them. A handle reads as missing once its target is destroyed, so code
// that outlives what it points at can test it like null instead of touching freed memory.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

struct TypeInfo;

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Thrown when code goes through a handle whose target is gone.
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const TypeInfo& GetType() const;
    static const TypeInfo& StaticType();

    int GetInstanceID() const { return instanceId_; }
    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

protected:
    // Called by the owner when the object is destroyed: every handle turns missing.
    void MarkDestroyed() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
    int instanceId_;
};

// Weak handle: a pointer plus its target's life token. Converts to a plain pointer that is null
// once the target is destroyed, so `if (ref)` and `ref == nullptr` mean "missing".
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
        : ptr_(o.get()), token_(o.get() ? o.get()->lifeToken() : nullptr) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    // True for a handle that was set and whose target has been destroyed since.
    bool IsDestroyed() const { return token_ && !token_->alive; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* checked() const {
        T* p = get();
        if (!p)
            throw MissingReferenceException(IsDestroyed() ? "the object has been destroyed"
                                                          : "the reference is not set");
        return p;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

// True when `p` is null or points at a destroyed object (the engine's "== null").
inline bool IsMissing(const Object* p) {
    return p == nullptr || !p->IsAlive();
}

}  // namespace Engine
