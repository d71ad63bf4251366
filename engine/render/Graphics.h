#pragma once
// Drawing by hand: a blit of a texture through a material into a target, a mesh drawn now with the
// pass chosen by Material::SetPass, and immediate quads, triangles and lines in the matrices of
// `GL` (LoadOrtho makes the unit square the view). Each goes to the current render target
// (RenderTexture::active(), null being the screen) through the installed backend.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

class Graphics {
public:
    // `material` null copies the source; -1 for `pass` means every pass in order.
    static void Blit(Texture* source, RenderTexture* dest, Material* material = nullptr, int pass = -1);
    static void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix);
    static void SetRenderTarget(RenderTexture* target);
};

class GL {
public:
    static constexpr int TRIANGLES = 4, QUADS = 7, LINES = 1;

    static void PushMatrix();
    static void PopMatrix();
    static void LoadOrtho();
    static void LoadIdentity();
    static void LoadProjectionMatrix(const Matrix4x4& m);
    static void MultMatrix(const Matrix4x4& m);
    static Matrix4x4 modelview();
    static void SetModelview(const Matrix4x4& m);
    static Matrix4x4 projection();

    static void Begin(int mode);
    static void TexCoord2(float u, float v);
    static void Color(Engine::Color c);
    static void Vertex3(float x, float y, float z);
    static void Vertex(Vector3 v) { Vertex3(v.x, v.y, v.z); }
    static void End();

    // Culling flipped (drawing a mirrored view).
    static bool invertCulling;
    // The projection as the graphics device wants it for drawing into a texture (OpenGL: unchanged).
    static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture) { return projection; }
};

}  // namespace Engine
