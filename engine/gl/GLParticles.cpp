#include "engine/gl/GLParticles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine::GLParticles {

Texture2D* SoftDot() {
    static Texture2D* dot = [] {
        auto* t = new Texture2D(kSize, kSize);  // kept for the run: the kept looks point at it
        t->SetName("ParticleDot");
        t->wrapMode = TextureWrapMode::Clamp;
        std::vector<Color32> px(static_cast<size_t>(kSize) * kSize);
        const float c = (kSize - 1) * 0.5f;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float d = std::hypot(x - c, y - c) / (c + 0.5f);
                // Smooth fall-off to zero at the rim: a round dot with no hard edge.
                const float k = std::clamp(1.0f - d, 0.0f, 1.0f);
                const float a = k * k * (3 - 2 * k);
                px[static_cast<size_t>(y) * kSize + x] = Color32(255, 255, 255, static_cast<std::uint8_t>(a * 255 + 0.5f));
            }
        t->SetPixels32(std::move(px));
        t->Apply();
        return t;
    }();
    return dot;
}

Material* Look(Material* look) {
    if (!look) return nullptr;
    if (const auto it = look->textures().find("_MainTex"); it != look->textures().end() && it->second.get()) return look;
    struct Kept {
        std::shared_ptr<LifeToken> token;
        std::shared_ptr<Material> copy;
    };
    static std::unordered_map<int, Kept> kept;
    if (kept.size() > 256)
        std::erase_if(kept, [](const auto& e) { return !e.second.token->alive; });
    Kept& k = kept[look->GetInstanceID()];
    if (!k.copy || !k.token || !k.token->alive) k = {look->lifeToken(), std::make_shared<Material>(*look)};
    // The source's values may have changed since (a fading tint): taken again every draw.
    if (k.copy->shader() != look->shader()) k.copy->SetShader(look->shader());
    k.copy->CopyPropertiesFromMaterial(*look);
    k.copy->renderQueue = look->renderQueue;
    k.copy->SetMainTexture(SoftDot());
    return k.copy.get();
}

}  // namespace Engine::GLParticles
