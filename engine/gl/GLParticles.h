#pragma once
// Particles drawn as soft round sprites: one camera-facing quad a particle, of its size and
// colour, showing a small generated dot (white, its alpha falling off smoothly to the rim) through
// the system's blended look, so particles read as puffs and sparks rather than squares. A look
// that names a picture of its own keeps it.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Material;
class ParticleSystem;
class Texture2D;

namespace GLParticles {

struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// The dot: kSize × kSize pixels, made once for the run.
inline constexpr int kSize = 32;
Texture2D* SoftDot();
// The look to draw with: `look` when it has a picture of its own, else a kept copy of it with the dot.
Material* Look(Material* look);
// Two triangles a particle, facing the camera of `view` (world to camera), appended.
void Billboards(const ParticleSystem& ps, const Matrix4x4& view, std::vector<Vertex>& vertices,
                std::vector<unsigned>& indices);

}  // namespace GLParticles
}  // namespace Engine
