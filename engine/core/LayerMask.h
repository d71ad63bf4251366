#pragma once
// Layer numbers 0..31 and their names. The built-in names are 0 Default, 1 TransparentFX,
// 2 Ignore Raycast, 4 Water and 5 UI; a project names the others with SetLayerName or in the text
// resource "ProjectSettings/Layers" ({"8": "Player", ...}), read on first use.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names; the project file is read again on next use.
    static void ResetNames();
};

}  // namespace Engine
