#pragma once
// Callback lists of the UI controls. Listeners added by code run in order; calls bound in a
// template ({"target": {"ref": "path"}, "method": "Name"}) run after them, by message name on the
// target object, so a template can wire a button to any registered method without code.
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct PersistentCall {
    Ref<GameObject> target;
    std::string method;
};

template <>
struct FieldTraits<PersistentCall> {
    static bool Read(const Value& v, PersistentCall& out, FieldContext& ctx) {
        if (v.kind != Value::Kind::Map) return false;
        const Value* t = v.Find("target");
        const Value* m = v.Find("method");
        if (!m || m->kind != Value::Kind::String) return false;
        out.method = m->s;
        if (t && !FieldTraits<Ref<GameObject>>::Read(*t, out.target, ctx)) return false;
        return true;
    }
    static void Copy(PersistentCall& dst, const PersistentCall& src, const CloneMap& map) {
        dst.method = src.method;
        FieldTraits<Ref<GameObject>>::Copy(dst.target, src.target, map);
    }
    static Value Write(const PersistentCall& c) { return Value(c.method); }
};

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener fn) {
        listeners_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void RemoveListener(int token) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == token) {
                listeners_.erase(it);
                return;
            }
    }
    // Code listeners only; calls bound in the template stay, as they are part of the resource.
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;  // a listener may change the list
        for (const auto& [token, fn] : snapshot) {
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("Exception in a UI callback: ") + e.what());
            }
        }
        for (const PersistentCall& c : persistent)
            if (GameObject* g = c.target.get()) g->SendMessage(c.method);
    }

    std::vector<PersistentCall> persistent;

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

}  // namespace Engine
