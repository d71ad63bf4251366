#pragma once
// Handle fields of audio assets, named in templates and scenes by their resource path.
#include "engine/core/BasicFields.h"

#include <string>
#include <string_view>

namespace Engine::detail {

template <class T, T* (*Load)(std::string_view)>
struct PathRefTraits {
    static bool Read(const Value& v, Ref<T>& out, FieldContext&) {
        if (v.kind == Value::Kind::Null) {
            out = nullptr;
            return true;
        }
        if (v.kind != Value::Kind::String) return false;
        out = Load(v.s);
        return out.get() != nullptr;
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap&) { dst = src; }
    static Value Write(const Ref<T>& r) { return r ? Value(r->resourcePath()) : Value(); }
};

}  // namespace Engine::detail
