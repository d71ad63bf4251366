#pragma once
// The client core loads its configuration, word list, textures and scenes through its seams; this
// points them at the resource facade, so that downloaded replacements count for them as well.
// Installed when the library loads; tests that reset the seams install again.
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace Vantor::Update {

struct ClientResourceSeams {
    static void Install();
    // How the client's texts are found; the resource facade until the localisation layer makes it
    // language-aware (the word list differs by language).
    static inline std::function<Engine::Object*(const std::string& path, const Engine::TypeInfo& type)> LoadTextAsset;
};

}  // namespace Vantor::Update
