#pragma once
// Particles drawn as soft round sprites: one camera-facing quad a particle, of its size and
// colour, showing a small generated dot (white, its alpha falling off smoothly to the rim) through
// the system's blended look, so particles read as puffs and sparks rather than squares. A look
// that names a picture of its own keeps it.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {

class Material;
class Texture2D;

namespace GLParticles {

// The dot: kSize × kSize pixels, made once for the run.
inline constexpr int kSize = 32;
Texture2D* SoftDot();
// The look to draw with: `look` when it has a picture of its own, else a kept copy of it with the dot.
Material* Look(Material* look);
// Two triangles a particle, facing the camera of `view` (world to camera), appended straight in
// the caller's vertex form: make(position, uv, colour) gives one corner.
template <class V, class Make>
void Billboards(const ParticleSystem& ps, const Matrix4x4& view, std::vector<V>& vertices,
                std::vector<unsigned>& indices, Make&& make) {
    const Matrix4x4 camToWorld = view.inverse();
    const Vector3 right = camToWorld.MultiplyVector({1, 0, 0}).normalized();
    const Vector3 up = camToWorld.MultiplyVector({0, 1, 0}).normalized();
    const Vector3 base = ps.worldSpace ? Vector3::zero() : ps.transform()->position();
    vertices.reserve(vertices.size() + ps.particles().size() * 4);
    indices.reserve(indices.size() + ps.particles().size() * 6);
    for (const ParticleSystem::Particle& p : ps.particles()) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        const Vector3 c = base + p.position, rx = right * (p.size * 0.5f), ry = up * (p.size * 0.5f);
        const auto k = static_cast<unsigned>(vertices.size());
        vertices.push_back(make(c - rx - ry, Vector2{0, 0}, p.color));
        vertices.push_back(make(c - rx + ry, Vector2{0, 1}, p.color));
        vertices.push_back(make(c + rx + ry, Vector2{1, 1}, p.color));
        vertices.push_back(make(c + rx - ry, Vector2{1, 0}, p.color));
        indices.insert(indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
}

}  // namespace GLParticles
}  // namespace Engine
