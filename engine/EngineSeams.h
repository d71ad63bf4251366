#pragma once
// Where the platform layer calls the game's layers (see engine/core/Seam.h).
#include <string_view>

#include "engine/core/Seam.h"

namespace Engine {

class Sprite;

struct EngineSeams {
    // The sprite of that name in that atlas, for an image that names it (the UI layer's atlas
    // cache). Stand-in: none.
    static inline Seam<Sprite*(std::string_view atlas, std::string_view name)> SpriteLookup{
        "EngineSeams.SpriteLookup", "ui", [](std::string_view, std::string_view) -> Sprite* { return nullptr; }};
};

}  // namespace Engine
