/*
 * Maps 32 layer numbers to names and builds bit masks from them. Lookups and renames go through
 * Loaded(), which on first use lays the project's layer file over the built-in names.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

#include <array>
#include <cstdlib>

namespace Engine {
namespace {

struct Names {
    std::array<std::string, 32> names;
    bool projectRead = false;
};

Names Builtin() {
    Names x;
    x.names[0] = "Default";
    x.names[1] = "TransparentFX";
    x.names[2] = "Ignore Raycast";
    x.names[4] = "Water";
    x.names[5] = "UI";
    return x;
}

Names& N() {
    static Names n = Builtin();
    return n;
}

Names& Loaded() {
    Names& n = N();
    if (n.projectRead) return n;
    // Set before loading, so a missing or malformed file is tried and logged once, not on every
    // lookup.
    n.projectRead = true;
    const TextAsset* file = Resources::Load<TextAsset>("ProjectSettings/Layers");
    if (!file) return n;
    Value v;
    std::string error;
    if (!detail::ParseJsonText(file->text(), v, error) || v.kind != Value::Kind::Map) {
        Debug::LogError("ProjectSettings/Layers is not a JSON object: " + error);
        return n;
    }
    for (const auto& [key, name] : v.members) {
        char* end = nullptr;
        const long layer = std::strtol(key.c_str(), &end, 10);
        // A bad entry is logged and skipped; the others still apply.
        if (*end || layer < 0 || layer > 31 || name.kind != Value::Kind::String)
            Debug::LogError("ProjectSettings/Layers: bad entry '" + key + "'");
        else
            n.names[static_cast<size_t>(layer)] = name.s;
    }
    return n;
}

}  // namespace

// Unnamed slots never match, so an empty name gives -1; among duplicates the lowest layer wins.
int LayerMask::NameToLayer(std::string_view name) {
    const Names& n = Loaded();
    for (int i = 0; i < 32; ++i)
        if (!n.names[static_cast<size_t>(i)].empty() && n.names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Loaded().names[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // Unknown names add no bit. With the built-in names, "Default" and "UI" give 1 | 32 = 33.
    for (std::string_view name : names)
        if (const int l = NameToLayer(name); l >= 0) mask |= 1 << l;
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) return;
    // Reading the file first keeps it from overwriting this name later.
    Loaded().names[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() {
    // Also clears `projectRead`, so the next lookup reads the file again.
    N() = Builtin();
}

}  // namespace Engine
