#pragma once
// Fields that name a shader (by its name, "Hidden/RadialBlur") or a texture (by resource path,
// "Textures/GlassBroken") in templates and scenes.
#include "engine/core/Fields.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

template <>
struct FieldTraits<Ref<Shader>> : PlainFieldCopy<Ref<Shader>> {
    static bool Read(const Value& v, Ref<Shader>& out, FieldContext&) {
        if (v.kind == Value::Kind::Null) return out = nullptr, true;
        if (v.kind != Value::Kind::String) return false;
        out = Shader::Find(v.s);
        return out.get() != nullptr;
    }
    static Value Write(const Ref<Shader>& s) { return s ? Value(s->name()) : Value(); }
};

template <>
struct FieldTraits<Ref<Texture2D>> : PlainFieldCopy<Ref<Texture2D>> {
    static bool Read(const Value& v, Ref<Texture2D>& out, FieldContext&) {
        if (v.kind == Value::Kind::Null) return out = nullptr, true;
        if (v.kind != Value::Kind::String) return false;
        out = Resources::Load<Texture2D>(v.s);
        return out.get() != nullptr;
    }
    static Value Write(const Ref<Texture2D>& t) { return t ? Value(t->name()) : Value(); }
};

}  // namespace Engine
