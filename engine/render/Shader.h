#pragma once
// Shaders by name from `assets/Shaders/`: "Vantor/Lit" is `Shaders/Vantor/Lit.shader.json`, which
// declares the properties a material of it has (with their kinds and defaults), its tags
// ("RenderType" ...), its LOD and its passes (each a GLSL vertex and fragment file beside it, with
// blend, cull and depth switches). Headless, a shader is that description; a drawing backend
// compiles the passes on first use.
//
//   {"properties": {"_Color": {"type": "color", "default": [1, 1, 1, 1]},
//                   "_MainTex": {"type": "texture", "default": "white"}},
//    "tags": {"RenderType": "Opaque", "Queue": "Geometry"}, "lod": 200,
//    "passes": [{"vertex": "Lit.vert", "fragment": "Lit.frag", "blend": "alpha", "cull": "back",
//                "zwrite": true, "ztest": true}]}
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Texture;

enum class ShaderPropertyType { Float, Vector, Color, Texture, Matrix };

struct ShaderProperty {
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 value;            // float (x), vector or colour default
    std::string texture;      // texture default: "white", "black" or empty
};

enum class BlendMode { Off, Alpha, Additive, Multiply, Premultiplied };
enum class CullMode { Back, Front, Off };

struct ShaderPass {
    std::string vertexFile, fragmentFile;  // full paths of the GLSL sources
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    bool zwrite = true;
    bool ztest = true;
};

class Shader : public Object {
public:
    // The shader of that name, loaded once; null (with an error) when the resources have none.
    static Shader* Find(std::string_view name);

    const std::string& name() const { return name_; }
    bool isSupported() const { return !passes_.empty(); }
    int maximumLOD = 0;  // 0: follows the global limit only
    int lod() const { return lod_; }
    int renderQueue() const { return queue_; }
    int passCount() const { return static_cast<int>(passes_.size()); }
    const std::vector<ShaderPass>& passes() const { return passes_; }
    const std::map<std::string, ShaderProperty, std::less<>>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(std::string_view name) const;
    // A tag's value, empty when the shader has none of that name.
    std::string GetTag(std::string_view tag) const;

    // Reads a description; false with `error` when it is none. `folder` is where its GLSL files are.
    bool Parse(std::string_view name, const std::string& json, const std::string& folder, std::string& error);

    // Global parameters, read by every material that does not set its own.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalColor(std::string_view name, Color value) { SetGlobalVector(name, value); }
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
    static void SetGlobalTexture(std::string_view name, Texture* value);
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Matrix4x4 GetGlobalMatrix(std::string_view name);
    static Texture* GetGlobalTexture(std::string_view name);
    static const std::map<std::string, Vector4, std::less<>>& globalVectors();
    static const std::map<std::string, Matrix4x4, std::less<>>& globalMatrices();
    // The detail limit of every shader (passes of shaders above it are not drawn); 0 means none.
    static int globalMaximumLOD();
    static void SetGlobalMaximumLOD(int lod);
    // A shader is drawn when its LOD is within both its own and the global limit.
    bool WithinLOD() const;

private:
    std::string name_;
    int lod_ = 100;
    int queue_ = 2000;
    std::vector<ShaderPass> passes_;
    std::map<std::string, ShaderProperty, std::less<>> properties_;
    std::map<std::string, std::string, std::less<>> tags_;
};

}  // namespace Engine
