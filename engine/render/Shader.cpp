/*
 * Loads shader descriptions from JSON and holds them, with the global shader parameters and the
 * global LOD limit, in one process-wide store. `Find` looks in that store first, then reads the
 * file, has `Parse` fill a new shader, and stores it only when that succeeds. The setters and
 * getters for globals work on the same store. A reset hook empties it, which destroys the shaders
 * it owns, so pointers from `Find` must not be used across a reset.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/core/detail/World.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// The maps compare with `std::less<>`, so a `string_view` can be looked up without building a
// string.
struct Globals {
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, Matrix4x4, std::less<>> matrices;
    std::map<std::string, Ref<Texture>, std::less<>> textures;
    int maximumLOD = 0;
};
Globals& G() {
    static Globals g;
    return g;
}

void ForgetGlobals() { G() = Globals{}; }
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&ForgetGlobals);
    return true;
}();

// An unknown word turns blending off without an error, unlike an unknown property type, which
// fails the whole shader.
BlendMode BlendOf(const std::string& s) {
    if (s == "alpha") return BlendMode::Alpha;
    if (s == "additive") return BlendMode::Additive;
    if (s == "multiply") return BlendMode::Multiply;
    if (s == "premultiplied") return BlendMode::Premultiplied;
    return BlendMode::Off;
}

CullMode CullOf(const std::string& s) {
    if (s == "front") return CullMode::Front;
    if (s == "off") return CullMode::Off;
    return CullMode::Back;
}

// A number fills x only, so 0.5 becomes (0.5, 0, 0, 0); an array fills up to four components and
// its further elements are ignored. Other JSON kinds give the default vector, but a string inside
// an array throws, which `Parse` catches.
Vector4 VectorOf(const nlohmann::json& j) {
    Vector4 v;
    if (j.is_number()) return {j.get<float>(), 0, 0, 0};
    if (!j.is_array()) return v;
    for (size_t i = 0; i < j.size() && i < 4; ++i) v[static_cast<int>(i)] = j[i].get<float>();
    return v;
}

}  // namespace

Shader* Shader::Find(std::string_view name) {
    Globals& g = G();
    if (auto it = g.shaders.find(name); it != g.shaders.end()) return it->second.get();
    const std::string path = "Shaders/" + std::string(name);
    const std::string file = Resources::FindFile(path, ".shader.json");
    if (file.empty()) {
        Debug::LogError("No shader '" + std::string(name) + "' among the resources");
        return nullptr;
    }
    auto shader = std::make_unique<Shader>();
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(file, &error, {FileCap::kAsset});
    // Failures aren't stored, so the next request for the name reads the file and logs again.
    if (!text || !shader->Parse(name, *text, std::filesystem::path(file).parent_path().string(), error)) {
        Debug::LogError("Can't read shader '" + std::string(name) + "': " + error);
        return nullptr;
    }
    // Taken before the move below, which leaves `shader` empty.
    Shader* raw = shader.get();
    g.shaders.emplace(std::string(name), std::move(shader));
    return raw;
}

// Expects a fresh shader, since passes are appended to those already there. Bad syntax, a missing
// key or a wrong type arrives as an exception and ends in the one handler below.
bool Shader::Parse(std::string_view name, const std::string& json, const std::string& folder, std::string& error) {
    name_ = std::string(name);
    try {
        // The last two arguments make syntax errors throw and let the file contain comments.
        const auto j = nlohmann::json::parse(json, nullptr, true, true);
        if (!j.is_object()) throw std::runtime_error("not an object");
        if (auto p = j.find("properties"); p != j.end())
            for (const auto& [key, desc] : p->items()) {
                ShaderProperty prop;
                const std::string type = desc.value("type", "float");
                if (type == "float" || type == "range") prop.type = ShaderPropertyType::Float;
                else if (type == "vector") prop.type = ShaderPropertyType::Vector;
                else if (type == "color") prop.type = ShaderPropertyType::Color;
                else if (type == "texture") prop.type = ShaderPropertyType::Texture;
                else if (type == "matrix") prop.type = ShaderPropertyType::Matrix;
                else throw std::runtime_error("property '" + key + "' has the unknown type '" + type + "'");
                if (auto d = desc.find("default"); d != desc.end()) {
                    if (prop.type == ShaderPropertyType::Texture) prop.texture = d->get<std::string>();
                    else prop.value = VectorOf(*d);
                } else if (prop.type == ShaderPropertyType::Color) {
                    // A colour without a default is opaque white; other kinds keep what
                    // `ShaderProperty` starts with.
                    prop.value = {1, 1, 1, 1};
                }
                properties_[key] = prop;
            }
        if (auto t = j.find("tags"); t != j.end())
            for (const auto& [key, v] : t->items()) tags_[key] = v.get<std::string>();
        lod_ = j.value("lod", 100);
        const std::string queue = GetTag("Queue");
        // The text must match exactly; another value or a missing tag means 2000.
        queue_ = queue == "Background" ? 1000 : queue == "Transparent" ? 3000 : queue == "Overlay" ? 4000 : 2000;
        // `at` throws when the key is missing, so a shader without "passes" is rejected, as is one
        // with an empty list.
        for (const auto& p : j.at("passes")) {
            ShaderPass pass;
            pass.vertexFile = folder + "/" + p.at("vertex").get<std::string>();
            pass.fragmentFile = folder + "/" + p.at("fragment").get<std::string>();
            pass.blend = BlendOf(p.value("blend", "off"));
            pass.cull = CullOf(p.value("cull", "back"));
            // Depth writing follows blending unless the file says otherwise: "alpha" gives false,
            // no blend gives true.
            pass.zwrite = p.value("zwrite", pass.blend == BlendMode::Off);
            pass.ztest = p.value("ztest", true);
            passes_.push_back(pass);
        }
        if (passes_.empty()) throw std::runtime_error("no passes");
    } catch (const std::exception& e) {
        error = e.what();
        // Dropping the passes read before the error makes `isSupported` false; properties and tags
        // read so far stay.
        passes_.clear();
        return false;
    }
    return true;
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : &it->second;
}

std::string Shader::GetTag(std::string_view tag) const {
    auto it = tags_.find(tag);
    return it == tags_.end() ? std::string() : it->second;
}

// Floats share a table with vectors and colours, so this replaces a vector of the same name with
// (value, 0, 0, 0).
void Shader::SetGlobalFloat(std::string_view name, float value) { G().vectors[std::string(name)] = {value, 0, 0, 0}; }
void Shader::SetGlobalVector(std::string_view name, Vector4 value) { G().vectors[std::string(name)] = value; }
void Shader::SetGlobalMatrix(std::string_view name, const Matrix4x4& value) { G().matrices[std::string(name)] = value; }
void Shader::SetGlobalTexture(std::string_view name, Texture* value) { G().textures[std::string(name)] = value; }

float Shader::GetGlobalFloat(std::string_view name) { return GetGlobalVector(name).x; }
Vector4 Shader::GetGlobalVector(std::string_view name) {
    auto it = G().vectors.find(name);
    return it == G().vectors.end() ? Vector4() : it->second;
}
// An unset matrix reads as identity, an unset vector as the default one and an unset texture as
// null; reading doesn't add an entry.
Matrix4x4 Shader::GetGlobalMatrix(std::string_view name) {
    auto it = G().matrices.find(name);
    return it == G().matrices.end() ? Matrix4x4::identity() : it->second;
}
Texture* Shader::GetGlobalTexture(std::string_view name) {
    auto it = G().textures.find(name);
    return it == G().textures.end() ? nullptr : it->second.get();
}
const std::map<std::string, Vector4, std::less<>>& Shader::globalVectors() { return G().vectors; }
const std::map<std::string, Matrix4x4, std::less<>>& Shader::globalMatrices() { return G().matrices; }

int Shader::globalMaximumLOD() { return G().maximumLOD; }
void Shader::SetGlobalMaximumLOD(int lod) { G().maximumLOD = lod; }

// Both limits must allow the LOD, and a limit of 0 or less doesn't count: LOD 200 passes with an
// own limit of 0 and a global one of 200, and fails when the global one is 150.
bool Shader::WithinLOD() const {
    if (maximumLOD > 0 && lod_ > maximumLOD) return false;
    return G().maximumLOD <= 0 || lod_ <= G().maximumLOD;
}

}  // namespace Engine
