/*
 * Drives a frame from stepping particles and trails, through every camera, to the UI, and hands
 * the results to the installed backend. RenderFrame sorts the cameras and calls RenderCamera for
 * each, which culls, runs the script hooks in a fixed order, draws, and then passes the picture
 * along the chain of image effects. Everything shares one State: the backend, the statistics, the
 * reusable lists and the immediate-mode matrices. A camera may be rendered from inside another's
 * hook, so lists are kept per nesting depth and the current camera is restored afterwards.
 */
#include <algorithm>
#include <array>
#include <tuple>
#include <chrono>
#include <cmath>

#include <time.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIDraw.h"

namespace Engine {

void SetCurrentCamera(Camera* c);

namespace {

// The matrices, texture coordinate and colour persist between batches; a vertex takes whichever
// coordinate and colour were set last before it.
struct GLState {
    std::vector<std::pair<Matrix4x4, Matrix4x4>> stack;  // (projection, model-view)
    Matrix4x4 projection = Matrix4x4::identity(), modelview = Matrix4x4::identity();
    bool open = false;
    ImmediateBatch batch;
    float u = 0, v = 0;
    Color color{1, 1, 1, 1};
};

// The headless default: nothing is shown, so nothing is rendered.
struct NoFrames final : RenderBackend {
    bool wantsFrames() const override { return false; }
};

struct State {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NoFrames>();
    RenderStats stats, last;
    unsigned frame = 0;
    // Zero means the step is not registered, which is what EnsureInstalled tests.
    int renderToken = 0, endToken = 0;
    GLState gl;
    int depth = 0;  // cameras rendering inside cameras (a mirror's)
    // Lists kept between frames, so that a frame allocates nothing once they have grown: the
    // cameras; the culling's sort lists; per camera depth, the seen renderers and image effects.
    std::vector<Camera*> cameras;
    // Each entry is the distance to the camera, the renderer, and its index in the list as the
    // tie-breaker.
    std::vector<std::tuple<float, Renderer*, std::size_t>> opaque, transparent;
    // RenderCamera raises the depth before it picks a slot and refuses to go deeper than five, so
    // slots 1 to 5 are the ones used.
    static constexpr int kDepths = 6;
    std::array<std::vector<Renderer*>, kDepths> seen;
    std::array<std::vector<Ref<MonoBehaviour>>, kDepths> effects;
};
State& S() {
    static State* s = new State;  // textures released at exit still reach the backend slot
    return *s;
}

// Zeroing the tokens lets EnsureInstalled register the steps again after a reset. The backend
// itself is kept.
void ForgetSteps() {
    State& s = S();
    s.renderToken = s.endToken = 0;
    s.frame = 0;
    s.stats = s.last = RenderStats{};
    s.gl = GLState{};
    // A window's backend keeps drawing (the UI at least) after a reset.
    if (s.backend->draws()) RenderSystem::EnsureInstalled();
}
// Initialising this constant registers the reset hook at program start; its value is never read.
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&ForgetSteps);
    return true;
}();

// Counts processor time of the calling thread only, so time spent waiting shows up in Wall but not
// here.
double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Wall() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class F>
void ForBehaviours(GameObject* g, F f) {
    for (const auto& c : g->components())
        if (auto* m = Engine::detail::ComponentAs<MonoBehaviour>(c.get()); m && m->isActiveAndEnabled()) f(*m);
}

// Calls a render hook the way the loop calls any hook: an escaping exception is logged.
template <class F>
void Guarded(MonoBehaviour& m, const char* hook, F f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(hook) + " of " + m.GetType().name + " on '" + m.gameObject()->name() +
                        "': " + e.what());
    }
}

// Projects the box onto each plane's normal and rejects it once it lies wholly behind one. With
// normal (1, 0, 0) and extents (2, 1, 1) the reach r is 2: a centre 3 behind the plane gives -1
// and is out, a centre 1 behind gives 1 and stays. A box near a corner of the frustum can pass
// without being visible, which costs a draw but never loses an object.
bool InFrustum(const std::array<Plane, 6>& planes, const Bounds& b) {
    const Vector3 c = b.center(), e = b.extents();
    for (const Plane& p : planes) {
        const Vector3 n = p.normal();
        const float r = e.x * std::abs(n.x) + e.y * std::abs(n.y) + e.z * std::abs(n.z);
        if (p.GetDistanceToPoint(c) + r < 0) return false;
    }
    return true;
}

// The registries also hold templates and disabled objects, so whoever walks them filters with
// this.
bool Drawable(Renderer* r) {
    GameObject* g = r->gameObject();
    return g && !g->IsTemplate() && r->enabled() && g->activeInHierarchy();
}

// The renderers the camera sees, into `out`: opaque ones by sorting order, then nearest first, so
// that what lies behind is hidden early; then transparent ones by sorting order, farthest first.
// Ties keep the renderers' order (the index), as a stable sort would, without its buffer.
void Cull(const Camera& cam, std::vector<Renderer*>& out) {
    auto& opaque = S().opaque;
    auto& transparent = S().transparent;
    opaque.clear();
    transparent.clear();
    const auto planes = cam.FrustumPlanes();
    const Vector3 eye = cam.transform()->position();
    const auto& cull = cam.layerCullDistances();
    for (Renderer* r : Renderer::All()) {
        if (!Drawable(r)) continue;
        const int layer = r->gameObject()->layer();
        // The range check comes first because shifting by a negative or too large layer is
        // undefined.
        if (layer < 0 || layer > 31 || !(cam.cullingMask() & (1 << layer))) continue;
        const Bounds b = r->bounds();
        const float d = (b.center() - eye).magnitude();
        // A cull distance of 0 means no limit for that layer.
        if (cull[layer] > 0 && d > cull[layer]) continue;
        if (!InFrustum(planes, b)) continue;
        const Material* m = r->sharedMaterial();
        // A renderer without a material counts as opaque.
        const bool see = m && m->effectiveRenderQueue() >= 2500;
        auto& list = see ? transparent : opaque;
        list.emplace_back(d, r, list.size());
    }
    // The index settles equal distances, so the order cannot flicker from frame to frame as
    // std::sort alone might let it.
    std::sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) {
        const int oa = std::get<1>(a)->sortingOrder, ob = std::get<1>(b)->sortingOrder;
        if (oa != ob) return oa < ob;
        if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
        return std::get<2>(a) < std::get<2>(b);
    });
    std::sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) {
        const int oa = std::get<1>(a)->sortingOrder, ob = std::get<1>(b)->sortingOrder;
        if (oa != ob) return oa < ob;
        // Reversed against the opaque list: blending needs what lies behind to be drawn already.
        if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) > std::get<0>(b);
        return std::get<2>(a) < std::get<2>(b);
    });
    out.clear();
    for (const auto& t : opaque) out.push_back(std::get<1>(t));
    for (const auto& t : transparent) out.push_back(std::get<1>(t));
}

// Particles advance by the frame's duration, whereas trails are given the current time.
void Step(float dt, float now) {
    for (ParticleSystem* p : ParticleSystem::All())
        if (Drawable(p)) p->Step(dt);
    for (TrailRenderer* t : TrailRenderer::All())
        if (Drawable(t)) t->Step(now);
}

}  // namespace

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    S().backend = backend ? std::move(backend) : std::make_unique<NoFrames>();
    // A backend that draws needs the steps even without a camera, since the UI must still appear;
    // one that only records waits for a camera.
    if (S().backend->wantsFrames() && (S().backend->draws() || Camera::allCamerasCount() > 0)) EnsureInstalled();
}

RenderBackend& RenderSystem::backend() { return *S().backend; }
bool RenderSystem::rendersFrames() { return S().backend->wantsFrames(); }
const RenderStats& RenderSystem::lastFrame() { return S().last; }
unsigned RenderSystem::frameCount() { return S().frame; }

void RenderSystem::EnsureInstalled() {
    State& s = S();
    if (s.renderToken != 0 || !s.backend->wantsFrames()) return;
    s.renderToken = Runtime::AddSystem(Runtime::Phase::Render, [] { RenderFrame(); });
    // Runs after RenderFrame has published its statistics, so the cost of showing the picture is
    // added to the last frame's figures, not to the running ones.
    s.endToken = Runtime::AddSystem(Runtime::Phase::EndOfFrame, [] {
        const double cpu = ThreadCpu(), wall = Wall();
        S().backend->EndFrame();
        RenderTexture::CollectTemporaries();
        S().last.cpu += ThreadCpu() - cpu;
        S().last.wall += Wall() - wall;
    });
}

void RenderSystem::RenderFrame() {
    State& s = S();
    if (!s.backend->wantsFrames()) return;
    const double cpu = ThreadCpu(), wall = Wall();
    ++s.frame;
    s.stats = RenderStats{};
    // Stepping comes before any camera, so culling sees this frame's particle bounds and every
    // camera shows the same moment.
    Step(Time::deltaTime(), Time::time());
    s.backend->BeginFrame();
    // By depth; cameras of one depth in the order they were enabled.
    std::vector<Camera*>& cams = s.cameras;
    Camera::GetAllCameras(cams);
    // Cameras with depths 1, 0, 1 end up as 0, 1, 1, with the two equal ones in their original
    // order.
    for (std::size_t i = 1; i < cams.size(); ++i)  // insertion sort: stable, and no buffer
        for (std::size_t j = i; j > 0 && cams[j]->depth() < cams[j - 1]->depth(); --j) std::swap(cams[j], cams[j - 1]);
    for (Camera* c : cams) {
        Ref<Camera> keep(c);  // a hook may destroy a later camera
        if (keep) RenderCamera(*c);
    }
    // Back to the screen, so the UI does not land in a camera's texture.
    RenderTexture::SetActive(nullptr);
    if (s.backend->draws()) {
        UIDrawList ui = BuildUIDrawList();
        s.stats.uiQuads = static_cast<int>(ui.size());
        s.backend->DrawUI(ui);
    }
    // Read after the UI is drawn, so its draw calls are included.
    s.stats.drawCalls = s.backend->drawCalls();
    s.stats.cpu = ThreadCpu() - cpu;
    s.stats.wall = Wall() - wall;
    s.last = s.stats;
}

// Renders one camera, possibly from inside another's hook. The hooks run as OnPreCull,
// OnWillRenderObject, OnPreRender, OnPostRender, then OnRenderImage. The depth, the current camera
// and the borrowed lists are restored at the end, so a new early return after the depth is raised
// would have to restore them too.
void RenderSystem::RenderCamera(Camera& cam) {
    State& s = S();
    // Two mirrors facing each other would recurse forever; at most five renders can be nested.
    if (s.depth > 4 || !s.backend->wantsFrames()) return;  // cameras rendered from inside cameras, without end
    ++s.depth;
    Camera* const outer = Camera::current();
    SetCurrentCamera(&cam);
    GameObject* g = cam.gameObject();
    // Runs before the matrices are read, so a script can still move the camera or change its
    // projection for this render.
    ForBehaviours(g, [](MonoBehaviour& m) { Guarded(m, "OnPreCull", [&] { m.OnPreCull(); }); });

    CameraFrame f;
    f.camera = &cam;
    f.view = cam.worldToCameraMatrix();
    f.projection = cam.projectionMatrix();
    // This depth's lists, lent to the frame and given back at the end.
    const int slot = std::min(s.depth, State::kDepths - 1);
    // Swapping moves the buffer without copying and keeps its capacity. A nested render works at
    // another depth and so cannot overwrite this list.
    f.renderers.swap(s.seen[slot]);
    Cull(cam, f.renderers);
    f.replacement = cam.replacementShader();
    f.replacementTag = cam.replacementTag();
    // A skybox camera clears to its background colour as well.
    f.clearColor = cam.clearFlags() == CameraClearFlags::SolidColor || cam.clearFlags() == CameraClearFlags::Skybox;
    f.clearDepth = cam.clearFlags() != CameraClearFlags::Nothing;
    f.background = cam.backgroundColor();
    for (Renderer* r : f.renderers) {
        r->NoteVisible(s.frame);
        ForBehaviours(r->gameObject(), [](MonoBehaviour& m) { Guarded(m, "OnWillRenderObject", [&] { m.OnWillRenderObject(); }); });
    }
    // Hooks may have destroyed or disabled what was seen.
    f.renderers.erase(std::remove_if(f.renderers.begin(), f.renderers.end(), [](Renderer* r) { return !Drawable(r); }),
                      f.renderers.end());
    // Receivers are picked from what this camera sees, so a projector never brings back a culled
    // renderer; one that reaches nothing is left out of the frame.
    for (Projector* p : Projector::Active()) {
        if (!p->material() || !p->gameObject()->activeInHierarchy()) continue;
        const Matrix4x4 viewProjection = p->projectionMatrix() * p->viewMatrix();
        const auto planes = Camera::FrustumPlanes(viewProjection);
        ProjectorDraw d;
        d.material = p->material();
        d.viewProjection = viewProjection;
        for (Renderer* r : f.renderers)
            if (dynamic_cast<MeshRenderer*>(r) && !(p->ignoreLayers & (1 << r->gameObject()->layer())) &&
                InFrustum(planes, r->bounds()))
                d.receivers.push_back(r);
        if (!d.receivers.empty()) f.projectors.push_back(std::move(d));
    }
    ForBehaviours(g, [](MonoBehaviour& m) { Guarded(m, "OnPreRender", [&] { m.OnPreRender(); }); });

    std::vector<Ref<MonoBehaviour>> effects;
    // Effects are held by Ref because one effect's hook may destroy another before its turn comes.
    effects.swap(s.effects[slot]);
    effects.clear();
    ForBehaviours(g, [&](MonoBehaviour& m) {
        if (m.isImageEffect()) effects.emplace_back(&m);
    });
    RenderTexture* const target = cam.targetTexture();
    RenderTexture* source = nullptr;
    // With effects the scene goes into a temporary texture they can read, and its viewport starts
    // at 0, 0. Without them the camera draws straight into its target and its own pixel rectangle.
    if (!effects.empty()) {
        source = RenderTexture::GetTemporary(cam.pixelWidth(), cam.pixelHeight(), 24);
        f.target = source;
        f.viewport = Rect(0, 0, static_cast<float>(source->width), static_cast<float>(source->height));
    } else {
        f.target = target;
        f.viewport = cam.pixelRect();
    }
    RenderTexture::SetActive(f.target);
    s.backend->DrawCamera(f);
    ++s.stats.cameras;
    s.stats.renderers += static_cast<int>(f.renderers.size());
    ForBehaviours(g, [](MonoBehaviour& m) { Guarded(m, "OnPostRender", [&] { m.OnPostRender(); }); });

    // The image-effect chain: each effect turns the picture so far into the next one; the last one
    // draws into the camera's own target.
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        // With three effects the first two write to temporaries and the third to the camera's
        // target, which is null for the screen.
        RenderTexture* dest = last ? target : RenderTexture::GetTemporary(source->width, source->height, 0);
        RenderTexture::SetActive(dest);
        if (MonoBehaviour* e = effects[i].get(); e && e->isActiveAndEnabled()) {
            Guarded(*e, "OnRenderImage", [&] { e->OnRenderImage(source, dest); });
            ++s.stats.imageEffects;
            // Asked again after the call, because the answer may change once the hook has run; the
            // copy keeps the picture moving down the chain.
            if (!e->isImageEffect()) Graphics::Blit(source, dest);  // it turned out not to be one
        } else {
            // An effect that was destroyed or disabled meanwhile still has to pass the picture on,
            // or the next one would read an unwritten texture.
            Graphics::Blit(source, dest);
        }
        // What is released here is always a temporary: the camera's own target becomes source only
        // after the last effect, when the loop ends.
        RenderTexture::ReleaseTemporary(source);
        source = dest;
    }
    RenderTexture::SetActive(nullptr);
    SetCurrentCamera(outer);
    // Hands the grown buffers back for the next render at this depth.
    s.seen[slot].swap(f.renderers);
    effects.clear();
    s.effects[slot].swap(effects);
    --s.depth;
}

// Drawing by hand ----------------------------------------------------------------------------

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    State& s = S();
    ++s.stats.blits;
    // The destination stays active after the call, so later immediate drawing goes there as well.
    RenderTexture::SetActive(dest);
    // A negative pass means every pass of the material in turn, each from the same source into the
    // same destination. Without a material it falls through and becomes pass 0.
    if (material && pass < 0) {
        for (int p = 0; p < std::max(1, material->passCount()); ++p) s.backend->Blit(source, dest, material, p);
        return;
    }
    s.backend->Blit(source, dest, material, std::max(0, pass));
}

void Graphics::SetRenderTarget(RenderTexture* target) { RenderTexture::SetActive(target); }

void Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix) {
    int pass = 0;
    Material* m = Material::currentPass(pass);
    // The given matrix applies to the mesh first, then the current model-view, then the
    // projection.
    const GLState& gl = S().gl;
    S().backend->DrawMesh(mesh, gl.projection * gl.modelview * matrix, m, pass, RenderTexture::active());
}

bool GL::invertCulling = false;

// Saves projection and model-view together, so one PopMatrix undoes LoadOrtho completely.
void GL::PushMatrix() { S().gl.stack.emplace_back(S().gl.projection, S().gl.modelview); }
void GL::PopMatrix() {
    GLState& g = S().gl;
    if (g.stack.empty()) {
        Debug::LogError("GL.PopMatrix without a PushMatrix");
        return;
    }
    std::tie(g.projection, g.modelview) = g.stack.back();
    g.stack.pop_back();
}
void GL::LoadOrtho() {
    // Maps x and y from 0 to 1 onto the whole viewport, so (0.5, 0.5) is its centre.
    S().gl.projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 100);
    S().gl.modelview = Matrix4x4::identity();
}
void GL::LoadIdentity() { S().gl.modelview = Matrix4x4::identity(); }
void GL::LoadProjectionMatrix(const Matrix4x4& m) { S().gl.projection = m; }
// Multiplies on the right, so the newest matrix acts on a vertex before the earlier ones.
void GL::MultMatrix(const Matrix4x4& m) { S().gl.modelview = S().gl.modelview * m; }
Matrix4x4 GL::modelview() { return S().gl.modelview; }
void GL::SetModelview(const Matrix4x4& m) { S().gl.modelview = m; }
Matrix4x4 GL::projection() { return S().gl.projection; }

// Material, pass and combined matrix are captured here; changing them before End does not affect
// the open batch. A second Begin discards the vertices collected so far.
void GL::Begin(int mode) {
    GLState& g = S().gl;
    g.open = true;
    g.batch = ImmediateBatch{};
    g.batch.mode = mode;
    g.batch.material = Material::currentPass(g.batch.pass);
    g.batch.matrix = g.projection * g.modelview;
}
void GL::TexCoord2(float u, float v) { S().gl.u = u, S().gl.v = v; }
void GL::Color(Engine::Color c) { S().gl.color = c; }
void GL::Vertex3(float x, float y, float z) {
    GLState& g = S().gl;
    // Vertices outside Begin and End are ignored without an error.
    if (!g.open) return;
    g.batch.vertices.push_back({x, y, z, g.u, g.v, g.color});
}
void GL::End() {
    GLState& g = S().gl;
    if (!g.open) {
        Debug::LogError("GL.End without a GL.Begin");
        return;
    }
    g.open = false;
    // The target is the one active at End, unlike the matrices, which date from Begin.
    S().backend->DrawImmediate(g.batch, RenderTexture::active());
}

}  // namespace Engine
