#pragma once
// One-instance components of the UI layer: `Ins` is set when the component is created and
// cleared when it is destroyed; no lazy creation, no duplicate check.
#include "engine/core/MonoBehaviour.h"

namespace VantorUI {

template <class T>
class SingletonBehaviour : public Engine::MonoBehaviour {
public:
    static T* Ins() { return ins_.get(); }
    void Awake() override { ins_ = static_cast<T*>(this); }
    void OnDestroy() override {
        if (ins_.get() == static_cast<T*>(this)) ins_ = nullptr;
    }

private:
    static inline Engine::Ref<T> ins_;
};

}  // namespace VantorUI
