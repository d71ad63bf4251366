/*
 * Stores a material's values in three maps by name and resolves reads through them before falling
 * back to the shader's globals and defaults. Floats, colours and texture scale and offset all
 * share the vector map. SetPass records one material and pass for the whole program, which
 * currentPass hands to drawing and a reset hook clears.
 */
#include "engine/render/Material.h"

#include "engine/core/detail/World.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

struct Pass {
    Ref<Material> material;
    int pass = 0;
};
Pass& Current() {
    static Pass p;
    return p;
}
void ForgetPass() { Current() = Pass{}; }
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&ForgetPass);
    return true;
}();

std::string ST(std::string_view name) { return std::string(name) + "_ST"; }

}  // namespace

Material::Material(Shader* shader) : shader_(shader) {}

// The name, shader and queue are copied here because CopyPropertiesFromMaterial moves only the
// value maps; hideAndDontSave stays false in the copy.
Material::Material(const Material& source) : Object() {
    name = source.name;
    shader_ = source.shader_;
    CopyPropertiesFromMaterial(source);
    renderQueue = source.renderQueue;
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    auto m = std::make_shared<Material>(Shader::Find(shaderName));
    m->name = std::string(shaderName);
    return m;
}

// Asks what the shader declares, not what was set: a value stored under an undeclared name still
// gives false.
bool Material::HasProperty(std::string_view name) const {
    const Shader* s = shader_.get();
    return s && s->FindProperty(name) != nullptr;
}

// A float takes the x of a whole vector, so setting one replaces any vector or colour of the same
// name.
void Material::SetFloat(std::string_view name, float value) { vectors_[std::string(name)] = {value, 0, 0, 0}; }
void Material::SetVector(std::string_view name, Vector4 value) { vectors_[std::string(name)] = value; }
void Material::SetColor(std::string_view name, Color value) { vectors_[std::string(name)] = value; }
void Material::SetMatrix(std::string_view name, const Matrix4x4& value) { matrices_[std::string(name)] = value; }
void Material::SetTexture(std::string_view name, Texture* value) { textures_[std::string(name)] = value; }

Vector4 Material::GetVector(std::string_view name) const {
    if (auto it = vectors_.find(name); it != vectors_.end()) return it->second;
    const auto& globals = Shader::globalVectors();
    if (auto it = globals.find(name); it != globals.end()) return it->second;
    if (const Shader* s = shader_.get())
        if (const ShaderProperty* p = s->FindProperty(name)) return p->value;
    return {};
}

float Material::GetFloat(std::string_view name) const { return GetVector(name).x; }

Matrix4x4 Material::GetMatrix(std::string_view name) const {
    if (auto it = matrices_.find(name); it != matrices_.end()) return it->second;
    return Shader::GetGlobalMatrix(name);
}

Texture* Material::GetTexture(std::string_view name) const {
    // An entry of this material ends the search even when its texture is null, so setting null
    // hides a global texture.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    if (Texture* g = Shader::GetGlobalTexture(name)) return g;
    return nullptr;
}

// Reads only this material's own vector; globals and shader defaults are not consulted for offset
// or scale.
Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = vectors_.find(ST(name));
    return it == vectors_.end() ? Vector2(0, 0) : Vector2(it->second.z, it->second.w);
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = vectors_.find(ST(name));
    return it == vectors_.end() ? Vector2(1, 1) : Vector2(it->second.x, it->second.y);
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    // Scale and offset share one vector, so the other half is read back first. Offset (0.5, 0) on
    // an untouched texture stores {1, 1, 0.5, 0}.
    const Vector2 scale = GetTextureScale(name);
    vectors_[ST(name)] = {scale.x, scale.y, offset.x, offset.y};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    const Vector2 offset = GetTextureOffset(name);
    vectors_[ST(name)] = {scale.x, scale.y, offset.x, offset.y};
}

int Material::passCount() const {
    const Shader* s = shader_.get();
    return s ? s->passCount() : 0;
}

bool Material::SetPass(int pass) {
    // A refused pass leaves the earlier choice current. Without a shader passCount() is 0, so
    // every pass is refused.
    if (pass < 0 || pass >= passCount()) return false;
    Current().material = this;
    Current().pass = pass;
    return true;
}

int Material::effectiveRenderQueue() const {
    // Zero counts as a queue set by hand; only negative values fall through to the shader, or to
    // 2000 without one.
    if (renderQueue >= 0) return renderQueue;
    const Shader* s = shader_.get();
    return s ? s->renderQueue() : 2000;
}

// Replaces the maps whole, so values set only on this material are lost rather than merged.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    vectors_ = other.vectors_;
    matrices_ = other.matrices_;
    textures_ = other.textures_;
}

Material* Material::currentPass(int& pass) {
    pass = Current().pass;
    return Current().material.get();
}

}  // namespace Engine
