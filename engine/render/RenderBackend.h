#pragma once
// Where pictures leave the engine. The engine decides everything a frame shows (which cameras draw,
// in which order, what each sees, which image effects run and with which targets, the UI's quads),
// and a backend only turns that into pixels. The default backend is headless: it wants no frames, so
// a headless run spends nothing on cameras, culling or effects; a backend that wants them (a test's
// recording one) gets every camera, culling and effect without a display. A real one (the OpenGL
// window backend) implements this interface and is installed with SetBackend.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Shader;
class Texture;
class Texture2D;

// A projector's material laid over the renderers it reaches: the camera's mesh renderers within the
// projector's frustum on layers it does not ignore, drawn again after the scene with that material.
struct ProjectorDraw {
    Material* material = nullptr;
    std::vector<Renderer*> receivers;
    Matrix4x4 viewProjection;  // the projector's: what lies outside its frustum it leaves alone
};

// What one camera draws: the renderers it sees, opaque ones by sorting order and nearest first, then
// transparent ones by sorting order and furthest first; then what projectors lay over them.
struct CameraFrame {
    Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // null: the screen
    Rect viewport;                    // pixels of the target
    Matrix4x4 view, projection;
    bool clearColor = true, clearDepth = true;
    Color background;
    std::vector<Renderer*> renderers;
    Shader* replacement = nullptr;
    std::string replacementTag;
    std::vector<ProjectorDraw> projectors;
};

struct ImmediateVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    Color color{1, 1, 1, 1};
};

// Immediate drawing between GL::Begin and GL::End, with the matrices in force then.
struct ImmediateBatch {
    int mode = 0;  // GL::QUADS, GL::TRIANGLES or GL::LINES
    std::vector<ImmediateVertex> vertices;
    Matrix4x4 matrix;  // projection × model-view
    Material* material = nullptr;
    int pass = 0;
};

// The UI of one frame, in screen pixels from the lower left, in drawing order.
struct UIQuad {
    std::array<Vector2, 4> corners;  // lower left, upper left, upper right, lower right
    std::array<Vector2, 4> uv;
    Color color;
    Texture* texture = nullptr;  // null: a flat quad of `color`
    Rect clip;                   // pixels kept; width 0: no clip
};
using UIDrawList = std::vector<UIQuad>;

struct RenderStats {
    int cameras = 0;        // camera renders this frame
    int renderers = 0;      // renderers drawn by them
    int imageEffects = 0;   // image-effect calls
    int blits = 0;
    int drawCalls = 0;      // as counted by the backend (0 headless)
    int uiQuads = 0;
    double cpu = 0, wall = 0;  // seconds spent drawing: the render phase and showing the picture
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Whether the engine renders frames for this backend at all (cameras, culling, hooks, effects);
    // only the headless default says no.
    virtual bool wantsFrames() const { return true; }
    // Whether this backend makes pixels; the engine builds UI geometry only for one that does.
    virtual bool draws() const { return false; }
    virtual void BeginFrame() {}
    virtual void DrawCamera(const CameraFrame& frame) {}
    // `dest` null: the screen, within the current camera's pixel rectangle. `material` null: a copy.
    virtual void Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {}
    virtual void DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, Material* material, int pass,
                          RenderTexture* target) {}
    virtual void DrawImmediate(const ImmediateBatch& batch, RenderTexture* target) {}
    virtual void DrawUI(const UIDrawList& quads) {}
    // After the frame's GUI pass: the picture is complete (a window shows it).
    virtual void EndFrame() {}
    virtual void OnTextureReleased(Texture& texture) {}
    // The last finished frame's pixels, rows bottom to top; false when nothing is drawn.
    virtual bool ReadScreen(Texture2D& out) { return false; }
    virtual int drawCalls() const { return 0; }
};

class RenderSystem {
public:
    // Null restores the headless backend.
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend& backend();
    // Whether frames are rendered: false with the headless backend, where no render pass runs (no
    // particles, culling, render hooks or image effects), so code that only prepares a picture can
    // skip that work too.
    static bool rendersFrames();
    // One frame's rendering: particles and trails step, every enabled camera draws, then the UI. The
    // frame loop runs it in its render phase once a camera exists and the backend wants frames; tests
    // may call it directly. Headless, it and RenderCamera do nothing.
    static void RenderFrame();
    static void RenderCamera(Camera& camera);
    // What the last frame drew.
    static const RenderStats& lastFrame();
    // Frames rendered since the start (or the last reset).
    static unsigned frameCount();
    // Installs the render and end-of-frame steps (done on first use; a reset clears them).
    static void EnsureInstalled();
};

}  // namespace Engine
