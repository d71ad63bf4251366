#pragma once
// Handle fields: objects and components of the same template or scene, or other templates.
#include "engine/core/BasicFields.h"
#include "engine/core/GameObject.h"

namespace Engine {

// {"ref": "path"} names an object of the same template or scene ("" is its root); a component
// handle takes the first component of its type on that object. {"template": "path"} names a
// resource template. null clears the handle. From code, a value holding an object sets it (an
// object for a component handle stands for its first component of that type).
template <class T>
struct FieldTraits<Ref<T>> {
    static bool Read(const Value& v, Ref<T>& out, FieldContext& ctx) {
        if (v.kind == Value::Kind::Null) {
            out = nullptr;
            return true;
        }
        GameObject* g = nullptr;
        if (v.kind == Value::Kind::ObjectPtr) {  // a live object handed over by code
            if (!v.object) {
                out = nullptr;
                return true;
            }
            if (auto* t = dynamic_cast<T*>(v.object)) {
                out = t;
                return true;
            }
            g = dynamic_cast<GameObject*>(v.object);
        } else if (v.kind == Value::Kind::Ref)
            g = ctx.FindObject(v.s);
        else if (v.kind == Value::Kind::Template)
            g = ctx.LoadTemplate(v.s);
        else
            return false;
        if (!g) return false;
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>)
            out = g;
        else if constexpr (std::is_same_v<T, Transform>)
            out = g->transform();
        else
            out = g->GetComponent<T>();
        return out.get() != nullptr;
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) { dst = map.Map(src.get()); }
    static Value Write(const Ref<T>& r) { return Value(static_cast<Object*>(r.get())); }
};

}  // namespace Engine
