#pragma once
// A shader with its parameter values. Parameters are named as the shader declares them; a value set
// under a name the shader does not declare is kept (and ignored by drawing), as the engine does.
// Unset parameters read as the global value of that name, then the shader's default. Texture offset
// and scale live in the vector "<name>_ST" (scale x, y, offset x, y).
//
// Materials are shared by handle: renderers point at shared ones, and a renderer's `material()`
// makes an instance of its own on first use.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Shader;
class Texture;

// Stencil test and operation values as materials hold them (floats "_StencilComp", "_StencilOp").
enum class CompareFunction { Disabled = 0, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp { Keep = 0, Zero, Replace, IncrementSaturate, DecrementSaturate, Invert, IncrementWrap, DecrementWrap };

class Material : public Object {
public:
    explicit Material(Shader* shader);
    // A copy of another material: same shader and values.
    explicit Material(const Material& source);
    // From a shader by name; a material of the engine's error shader look when it is missing.
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    std::string name;
    bool hideAndDontSave = false;

    Shader* shader() const { return shader_.get(); }
    void SetShader(Shader* s) { shader_ = s; }
    bool HasProperty(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetVector(std::string_view name, Vector4 value);
    void SetColor(std::string_view name, Color value);
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetTexture(std::string_view name, Texture* value);
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
    Matrix4x4 GetMatrix(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const;

    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    void SetTextureScale(std::string_view name, Vector2 scale);

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* t) { SetTexture("_MainTex", t); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 v) { SetTextureScale("_MainTex", v); }

    int passCount() const;
    // Makes `pass` the one immediate drawing and DrawMeshNow use; false when the shader has no such
    // pass (or no shader).
    bool SetPass(int pass);
    // -1: the shader's own queue.
    int renderQueue = -1;
    int effectiveRenderQueue() const;

    void CopyPropertiesFromMaterial(const Material& other);

    // What drawing reads: every value this material sets.
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, Matrix4x4, std::less<>>& matrices() const { return matrices_; }
    const std::map<std::string, Ref<Texture>, std::less<>>& textures() const { return textures_; }

    // The material and pass chosen by the last SetPass (null when none or destroyed since).
    static Material* currentPass(int& pass);

private:
    Ref<Shader> shader_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Matrix4x4, std::less<>> matrices_;
    std::map<std::string, Ref<Texture>, std::less<>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine
