#pragma once
// Callback lists of the UI controls. Listeners added by code run in order; calls bound in a
// template ({"target": {"ref": "path"}, "method": "Name"}) run after them, by message name on the
// target object, so a template can wire a button to any registered method without code.
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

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
    int AddListener(Listener fn) { return listeners_.Add(std::move(fn)); }
    void RemoveListener(int token) { listeners_.Remove(token); }
    // Code listeners only; calls bound in the template stay, as they are part of the resource.
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        listeners_.Invoke(args...);
        for (const PersistentCall& c : persistent)
            if (GameObject* g = c.target.get()) g->SendMessage(c.method);
    }

    std::vector<PersistentCall> persistent;

private:
    Event<Args...> listeners_;
};

}  // namespace Engine
