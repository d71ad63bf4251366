#pragma once
// The client core loads its configuration, word list, textures and scenes through its seams; this
// points them at the resource facade, so that downloaded replacements count for them as well.
// Installed when the library loads; tests that reset the seams install again.
namespace Vantor::Update {

struct ClientResourceSeams {
    static void Install();
};

}  // namespace Vantor::Update
