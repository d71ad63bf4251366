#pragma once
// The OpenGL 3.3 core renderer behind the engine's render seam. It keeps GPU copies of meshes,
// textures and render targets (uploaded again when their version changes, dropped when they are
// destroyed), compiles each shader pass on first use and sets every uniform a pass declares from,
// in order: the engine's own values (u_MVP, u_Model, the sun, ambient light, fog, camera position,
// _Time, _ScreenParams, <texture>_TexelSize), then the material's value of that name (which falls
// back to the global value, then the shader's default).
#include "engine/render/RenderBackend.h"

#include <functional>
#include <memory>

namespace Engine {

class GLBackend : public RenderBackend {
public:
    GLBackend();
    ~GLBackend() override;

    bool draws() const override { return true; }
    void BeginFrame() override;
    void DrawCamera(const CameraFrame& frame) override;
    void Blit(Texture* source, RenderTexture* dest, Material* material, int pass) override;
    void DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, Material* material, int pass, RenderTexture* target) override;
    void DrawImmediate(const ImmediateBatch& batch, RenderTexture* target) override;
    void DrawUI(const UIDrawList& quads) override;
    void EndFrame() override;
    void OnTextureReleased(Texture& texture) override;
    bool ReadScreen(Texture2D& out) override;
    int drawCalls() const override;

    // Called in EndFrame after the picture is complete and before it is shown (the debug GUI, a
    // capture); `present` shows it.
    std::function<void()> beforePresent;
    std::function<void()> present;
    // Reads the screen's pixels now (the back buffer, before it is shown).
    bool ReadBackBuffer(Texture2D& out);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
