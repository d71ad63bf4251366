#pragma once
// The one-instance component base: the instance created last is registered and reachable through
// Ins(). There is no duplicate check and no creation on demand: before the first creation hook,
// and after the registered instance is destroyed, Ins() is null.
#include <typeinfo>

#include "engine/core/MonoBehaviour.h"

template <class T>
class Singleton : public Engine::MonoBehaviour {
public:
    static T* Ins() { return _instance.get(); }

    // Derived components that override these call the base first.
    void OnDestroy() override {
        // Only the registered instance may clear the registration: a stray second instance going
        // away must not orphan the live one.
        if (_instance.get() == this) _instance.Reset();
    }
    void Awake() override {
        T* self = dynamic_cast<T*>(this);
        if (!self) throw std::bad_cast();
        _instance = self;
    }

protected:
    static inline Engine::Ref<T> _instance;
};
