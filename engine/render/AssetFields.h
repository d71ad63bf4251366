#pragma once
// Fields that name a shader (by its name, "Hidden/RadialBlur") or a texture (by resource path,
// "Textures/GlassBroken") in templates and scenes. A render texture named by path is one object
// for every field that names it: a camera draws into what a raw image shows.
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

// Any texture asset by resource path: a picture or a render texture (`<path>.asset.json`).
template <class T>
struct TextureAssetField : PlainFieldCopy<Ref<T>> {
    static bool Read(const Value& v, Ref<T>& out, FieldContext&) {
        if (v.kind == Value::Kind::Null) return out = nullptr, true;
        if (v.kind != Value::Kind::String) return false;
        out = Resources::Load<T>(v.s);
        return out.get() != nullptr;
    }
    static Value Write(const Ref<T>& t) { return t ? Value(t->name()) : Value(); }
};
template <>
struct FieldTraits<Ref<Texture>> : TextureAssetField<Texture> {};
template <>
struct FieldTraits<Ref<Texture2D>> : TextureAssetField<Texture2D> {};
template <>
struct FieldTraits<Ref<RenderTexture>> : TextureAssetField<RenderTexture> {};

}  // namespace Engine
