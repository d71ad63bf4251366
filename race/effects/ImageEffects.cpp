/*
 * Draws full-screen camera effects and runs the helpers that time or feed them. The base class
 * supplies each effect's material, and OnRenderImage sets the shader values and draws the source
 * into the destination, by a blit or through a grid. Timed effects are switched on by a start
 * call, advance each frame and switch themselves off at the end. Several classes register
 * themselves in a static reference in Awake, so callers and companion components reach them
 * without a lookup, but only after that Awake has run.
 */
#include "race/effects/ImageEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scene/NodeHelpers.h"
#include "foundation/util/DeviceLevel.h"

namespace Game {

using Engine::Material;
using Engine::Mathf;
using Engine::RenderTexture;
using Engine::Vector2;
using Engine::Vector4;

// ---- the base ----

Material* QelImageEffectBase::material() {
    // Built on first use, because OnDisable drops the material. After a re-enabling a new one
    // starts without earlier values, so each draw sets all it needs. The returned pointer must not
    // be kept past a disable.
    if (!m_Material) {
        m_Material = std::make_shared<Material>(shader.get());
        m_Material->hideAndDontSave = true;
        m_Material->name = GetType().name;
    }
    return m_Material.get();
}

void QelImageEffectBase::Start() {
    // Without a usable shader the effect goes off instead of drawing a broken picture.
    if (!shader || !shader->isSupported()) SetEnabled(false);
}

void QelImageEffectBase::OnEnable() {
    // Runs on every enabling, so on a device that scores too low even a start call that enables
    // the effect has it switched off again.
    if (DeviceLevel::Score() < PerformanceScore) SetEnabled(false);
}

void QelImageEffectBase::OnDisable() { m_Material.reset(); }

void QelImageEffectBase::Draw(RenderTexture* source, RenderTexture* destination) {
    Engine::Graphics::Blit(source, destination, material());
}

// ---- radial blur ----

void RadialBlur::Awake() {
    // Registered before going off, so that StartAnimation can find the disabled effect and enable
    // it.
    instance_ = this;
    SetEnabled(false);
}

void RadialBlur::OnDestroy() {
    // Clears the reference only if it still points here; another instance that has registered
    // since keeps its place.
    if (instance_.get() == this) instance_ = nullptr;
}

void RadialBlur::StartAnimation(const Engine::AnimationCurve& curve, float time, float disableTime,
                                Engine::Transform* target, Vector2 center) {
    RadialBlur* blur = instance();
    if (!blur) {
        Engine::Debug::LogError("radial blur instance is null , but you are tring to access it");
        return;
    }
    blur->StartAnim(curve, time, disableTime, target, center);
}

// A call during a running animation replaces all its settings and starts again from zero.
void RadialBlur::StartAnim(const Engine::AnimationCurve& c, float tm, float disable, Engine::Transform* tgt, Vector2 ctr) {
    curve = c;
    time = tm;
    disableTime = disable;
    target = tgt;
    center = ctr;
    SetEnabled(true);
    t = 0;
    anim = true;
}

void RadialBlur::Update() {
    t += Engine::Time::deltaTime();
    if (anim) {
        // The curve runs over 0 to 1: 0.25 s into a time of 0.5 s reads it at 0.5. A time of zero
        // reads its end instead of dividing by zero.
        strength = curve.Evaluate(time > 0 ? t / time : 1.0f);
        Engine::Transform* tgt = target.get();
        // With a target the blur follows it across the screen each frame; without one it sits in
        // the middle.
        center = tgt ? TransformExtensionMethods::ScreenPosRate(tgt) : Vector2(0.5f, 0.5f);
    }
    // The cut-off is tested first. With time 0.5 and disableTime 2, the strength moves for half a
    // second, holds its last value until 2 s and then the effect ends. A disableTime shorter than
    // time cuts the animation off.
    if (t >= disableTime)
        SetEnabled(false);
    else if (t >= time)
        anim = false;
}

void RadialBlur::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Material* m = material();
    m->SetFloat("_CenterX", center.x);
    m->SetFloat("_CenterY", center.y);
    m->SetFloat("_Strength", strength);
    Draw(source, destination);
}

// Draws with whatever the fields hold at the moment; no timing is involved.
void RadialBlurAdvanced::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Material* m = material();
    m->SetFloat("_Strength", Strength);
    m->SetFloat("_CenterX", center.x);
    m->SetFloat("_CenterY", center.y);
    Draw(source, destination);
}

// ---- screen colours ----

void ScreenColorAdd::Awake() { instance_ = this; }
void ScreenColorAdd::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    material()->SetColor("_Color", color);
    Draw(source, destination);
}

void ScreenColorMulti::Awake() { instance_ = this; }
void ScreenColorMulti::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    material()->SetColor("_Color", color);
    Draw(source, destination);
}

void ScreenColorNegative::Awake() {
    instance_ = this;
    // Stays off until other code enables it.
    SetEnabled(false);
}
void ScreenColorNegative::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    material()->SetFloat("_M", m);
    Draw(source, destination);
}

void Luminance::Awake() { ins_ = this; }
void Luminance::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Material* mat = material();
    mat->SetFloat("_Saturation", saturation);
    mat->SetFloat("_R", R);
    mat->SetFloat("_G", G);
    mat->SetFloat("_B", B);
    Draw(source, destination);
}

void GlassBroken::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Material* m = material();
    m->SetTexture("_GlassTex", GlassTex.get());
    m->SetFloat("_Power", Power);
    Draw(source, destination);
}

void DirtLens::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    // Looking straight into the light gives 1, 60 degrees off gives 0.5, and a light from the side
    // or behind gives 0. Without a Light, intensity2 keeps the value it was given.
    if (const Engine::Transform* light = Light.get())
        intensity2 = Mathf::Clamp01(-Engine::Vector3::Dot(transform()->forward(), light->forward()));
    drew_ = intensity2 > kShowAbove;
    if (!drew_) {
        // The picture must still be copied when the dirt is not shown, or the destination would be
        // left without it.
        Engine::Graphics::Blit(source, destination);
        return;
    }
    Material* m = material();
    m->SetFloat("_Intensity", intensity);
    m->SetFloat("_Intensity2", intensity2);
    m->SetTexture("_Lens", texture.get());
    m->SetColor("_Color", Color);
    Draw(source, destination);
}

// ---- colour correction ----

Engine::Matrix4x4 MFColorCorrectionEffect::ColorMatrix(const ColorCorrectArg& a) {
    using Engine::Matrix4x4;
    // The three weights add up to 1, so each row of S does as well and greys stay unchanged. A
    // saturation of 1 gives the identity; 0 gives all channels the same weighted brightness.
    const float s = a.Saturation, rw = 0.3086f * (1 - s), gw = 0.6094f * (1 - s), bw = 0.082f * (1 - s);
    Matrix4x4 S = Matrix4x4::identity();
    S.SetRow(0, {rw + s, gw, bw, 0});
    S.SetRow(1, {rw, gw + s, bw, 0});
    S.SetRow(2, {rw, gw, bw + s, 0});
    const auto offset = [](float r, float g, float b) { return Matrix4x4::Translate({r, g, b}); };
    const float c = a.Contrast;
    // Contrast scales around mid grey: at 2, a value of 0.75 becomes 1 while 0.5 stays put.
    const Matrix4x4 C = offset(0.5f, 0.5f, 0.5f) * Matrix4x4::Scale({c, c, c}) * offset(-0.5f, -0.5f, -0.5f);
    // Brightness is an added shift, not a factor: 1 changes nothing and 1.2 adds 0.2 to each
    // channel.
    const float k = a.Brightness - 1;
    // The product acts from right to left: channel offsets first, then saturation, contrast and
    // brightness. Changing the order changes the result, as saturation here also mixes the
    // offsets.
    return offset(k, k, k) * C * S * offset(a.R_offs, a.G_offs, a.B_offs);
}

void MFColorCorrectionEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Material* m = material();
    // The material takes its shader only when it is created, so setting it on each draw lets a
    // later change of shader take effect.
    m->SetShader(shader.get());
    // ColorMatrix is built for column vectors and handed over transposed; the shader's order of
    // multiplication has to match.
    m->SetMatrix("_ColorMatrix", ColorMatrix(Arg).transpose());
    Draw(source, destination);
}

void MFColorCorrectionEffectSimple::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Material* m = material();
    m->SetShader(shader.get());
    m->SetVector("_ColorBias", Vector4(R_offs, G_offs, B_offs, 0));
    Draw(source, destination);
}

// ---- the grid shock wave ----

void QelScreenExplore::Awake() { instance_ = this; }
void QelScreenExplore::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void QelScreenExplore::Explore(const Engine::AnimationCurve& c, Vector2 ctr, float tm, float multi) {
    QelScreenExplore* e = instance();
    if (!e) {
        Engine::Debug::LogError("QelScreenExplore: no screen shock wave in the scene");
        return;
    }
    e->Exp(c, ctr, tm, multi);
}

// There is one wave at a time; a new call replaces the one that is running.
void QelScreenExplore::Exp(const Engine::AnimationCurve& c, Vector2 ctr, float tm, float multi) {
    rangeMulti = multi;
    time = tm;
    center = ctr;
    timer = 0;
    curve = c;
    SetEnabled(true);
}

void QelScreenExplore::Update() {
    timer += Engine::Time::deltaTime();
    // Writes a fresh range every frame, which OnRenderImage then scales by rangeMulti.
    range = curve.Evaluate(time > 0 ? timer / time : 1.0f);
    if (timer >= time) {
        timer = 0;
        SetEnabled(false);
    }
}

void QelScreenExplore::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    // The product is stored back into range, so Update has to write a new curve value before the
    // next draw.
    range *= rangeMulti;
    RenderTexture::SetActive(destination);
    // Read without filtering; the pooled texture goes back to the pool as it came.
    const Engine::FilterMode filter = source ? source->filterMode : Engine::FilterMode::Bilinear;
    if (source && filter != Engine::FilterMode::Point) {
        source->filterMode = Engine::FilterMode::Point;
        source->Touch();
    }
    Material* m = material();
    m->SetTexture("_MainTex", source);
    m->SetFloat("power", power);
    // Four values share one vector: the centre in x and y, the amplitude in z and the range in w.
    m->SetVector("center", Vector4(center.x, center.y, amplitude, range));
    using Engine::GL;
    GL::PushMatrix();
    // The orthographic view spans 0 to 1 on both axes, so the same numbers serve as vertex
    // position and texture coordinate.
    GL::LoadOrtho();
    m->SetPass(0);
    GL::Begin(GL::QUADS);
    // The lower bound of 1 guards the divisions; with a size of zero or less the loops draw no
    // cells at all.
    const float W = static_cast<float>(std::max(1, screenWidth)), H = static_cast<float>(std::max(1, screenHeight));
    // Each cell is a quad of its own, so the cost grows with the product: 40 by 30 cells make 1200
    // quads and 4800 vertices.
    for (int i = 0; i < screenWidth; ++i)
        for (int j = 0; j < screenHeight; ++j) {
            const float x0 = i / W, x1 = (i + 1) / W, y0 = j / H, y1 = (j + 1) / H;
            // The corners go around the cell in order; swapping two of them would fold the quad
            // over itself.
            for (auto [x, y] : {std::pair{x1, y0}, std::pair{x0, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
                GL::TexCoord2(x, y);
                GL::Vertex3(x, y, -1);
            }
        }
    GL::End();
    GL::PopMatrix();
    // Tests the saved filter, because the texture's own one has been overwritten above.
    if (source && filter != Engine::FilterMode::Point) {
        source->filterMode = filter;
        source->Touch();
    }
}

void QelScreenExploreIn::Awake() { instance_ = this; }
void QelScreenExploreIn::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Material* m = material();
    m->SetVector("_RPQ", Vector4(R, P, Q, 0));
    m->SetVector("_Center", Vector4(center.x, center.y, 0, 0));
    Draw(source, destination);
}

// ---- ripples ----

std::shared_ptr<Engine::Mesh> MFExplosionPostFX::BuildGrid(int X, int Y) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "ExplosionGrid";
    // Fewer than two points on an axis form no cell and would divide by zero below. OnRenderImage
    // recognises the empty mesh by its vertex count.
    if (X < 2 || Y < 2) return mesh;
    std::vector<Engine::Vector3> v(static_cast<size_t>(X * Y));
    std::vector<Vector2> uv(v.size());
    for (int i = 0; i < Y; ++i)
        for (int j = 0; j < X; ++j) {
            // One point serves as position and texture coordinate, both from 0 to 1: three columns
            // lie at 0, 0.5 and 1. Vertices are stored row by row, at index j + i * X.
            const Vector2 p(static_cast<float>(j) / (X - 1), static_cast<float>(i) / (Y - 1));
            v[static_cast<size_t>(j + i * X)] = {p.x, p.y, 0};
            uv[static_cast<size_t>(j + i * X)] = p;
        }
    std::vector<int> tri;
    // Six indices per cell: a grid of 3 by 2 points has two cells and needs (18 - 6) * 1 = 12.
    tri.reserve(static_cast<size_t>((6 * X - 6) * (Y - 1)));
    // Two triangles per cell that share a diagonal: with X = 3 the first cell gives 3, 1, 0 and 3,
    // 4, 1.
    for (int j = 0; j < Y - 1; ++j)
        for (int k = 0; k < X - 1; ++k)
            tri.insert(tri.end(), {k + (j + 1) * X, k + j * X + 1, k + j * X, k + (j + 1) * X, k + (j + 1) * X + 1,
                                   k + j * X + 1});
    mesh->SetVertices(std::move(v));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(tri));
    return mesh;
}

void MFExplosionPostFX::Awake() {
    ins_ = this;
    m_Mesh = BuildGrid(m_ScreenGridXRes, m_ScreenGridYRes);
    m_FreeWaveEmitterSlots.clear();
    // A slot is either in this free list or held by one active wave, which limits the waves to
    // m_MaxWaves at a time. Slots are taken from the back, so the highest goes first.
    for (int i = 0; i < m_MaxWaves; ++i) m_FreeWaveEmitterSlots.push_back(i);
    SetEnabled(false);
}

void MFExplosionPostFX::OnDestroy() {
    if (ins_.get() == this) ins_ = nullptr;
}

void MFExplosionPostFX::EmitGrenadeExplosionWave(Vector2 pos, const S_WaveParams& p) {
    // With every slot in use the new wave is dropped; running ones are not cut short.
    if (m_FreeWaveEmitterSlots.empty()) {
        Engine::Debug::LogWarning("Out of free wave-emitter slots");
        return;
    }
    SetEnabled(true);
    S_WaveEmitter e;
    e.m_SlotIdx = m_FreeWaveEmitterSlots.back();
    m_FreeWaveEmitterSlots.pop_back();
    e.m_Center = pos;
    e.m_Amplitude = p.m_Amplitude;
    e.m_Frequency = p.m_Freq;
    e.m_Speed = p.m_Speed;
    // Stored as a reciprocal, so the radius must not be zero: a radius of 0.5 gives 2.
    e.m_DistAtt = 1 / p.m_Radius;
    e.m_StartTime = Engine::Time::timeSinceLevelLoad() + p.m_Delay;
    e.m_Duration = p.m_Delay + p.m_Duration;
    e.m_color = p.m_WaveColor;
    m_ActiveWaves.push_back(e);
}

void MFExplosionPostFX::LateUpdate() {
    const float now = Engine::Time::timeSinceLevelLoad();
    // Runs backwards so that erasing an entry does not shift those still to be checked. The slot
    // is returned before the wave that holds its number is erased.
    for (size_t i = m_ActiveWaves.size(); i-- > 0;)
        if (now - m_ActiveWaves[i].m_StartTime > m_ActiveWaves[i].m_Duration) {
            m_FreeWaveEmitterSlots.push_back(m_ActiveWaves[i].m_SlotIdx);
            m_ActiveWaves.erase(m_ActiveWaves.begin() + static_cast<std::ptrdiff_t>(i));
        }
    // Without waves the component goes off, which also drops its material; the next emitted wave
    // switches it on again.
    if (m_ActiveWaves.empty()) SetEnabled(false);
}

void MFExplosionPostFX::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!m_Mesh || m_Mesh->vertexCount() == 0) {
        // Even without a grid the picture is passed on, so the screen does not lose its image.
        Engine::Graphics::Blit(source, destination);
        Engine::Debug::LogError("Explosion PostFX subsystem not initialized correctly");
        return;
    }
    // The active target is global state, so it is remembered here and put back after drawing.
    RenderTexture* const before = RenderTexture::active();
    RenderTexture::SetActive(destination);
    Material* m = material();
    auto slot = [](int k, int set) { return "_Wave" + std::to_string(k) + "ParamSet" + std::to_string(set); };
    // Clears each slot first, since the material would otherwise keep the values of waves that
    // have ended. A live wave then writes 1 as the last component of its second set, where an idle
    // slot keeps 0.
    for (int k = 0; k < m_MaxWaves; ++k) {
        m->SetVector(slot(k, 0), Vector4::zero());
        m->SetVector(slot(k, 1), Vector4::zero());
    }
    m->SetMainTexture(source);
    const float w = source && source->width > 0 ? static_cast<float>(source->width) : 1;
    const float h = source && source->height > 0 ? static_cast<float>(source->height) : 1;
    // Holds half a texel in each direction and the height-to-width ratio: 1920 by 1080 gives
    // 0.5625.
    m->SetVector("_UVOffsAndAspectScale", Vector4(0.5f / w, 0.5f / h, 1, h / w));
    for (const S_WaveEmitter& e : m_ActiveWaves) {
        if (e.m_SlotIdx >= 0 && e.m_SlotIdx <= 3) {
            m->SetVector(slot(e.m_SlotIdx, 0), Vector4(e.m_Center.x, e.m_Center.y, e.m_Amplitude, e.m_Frequency));
            m->SetVector(slot(e.m_SlotIdx, 1), Vector4(e.m_DistAtt, e.m_Speed, e.m_StartTime, 1));
        }
        // There is one colour for the whole draw, so the last wave in the list decides it.
        m->SetColor("_WaveColor", e.m_color);
    }
    if (m->SetPass(0))
        Engine::Graphics::DrawMeshNow(*m_Mesh, Engine::Matrix4x4::identity());
    else
        Engine::Debug::LogError("Unable to set material pass");
    RenderTexture::SetActive(before);
}

// ---- companions ----

void QelLuminanceHolder::Awake() {
    ins_ = this;
    SetEnabled(false);
}

// Enables the Luminance effect together with this timer, as the curve drives its saturation.
void QelLuminanceHolder::StartAnim(const Engine::AnimationCurve& c, float tm, bool disable) {
    curve = c;
    time = tm;
    disableAfterAnim = disable;
    timer = 0;
    SetEnabled(true);
    if (Luminance* l = Luminance::ins()) l->SetEnabled(true);
}

void QelLuminanceHolder::Update() {
    timer += Engine::Time::deltaTime();
    // Looked up anew each frame. The timer runs on without the effect, so this component still
    // switches itself off in time.
    Luminance* l = Luminance::ins();
    if (l) l->saturation = curve.Evaluate(time > 0 ? timer / time : 1.0f);
    if (timer >= time) {
        // Otherwise the effect stays on with the last saturation the curve gave.
        if (disableAfterAnim && l) l->SetEnabled(false);
        SetEnabled(false);
    }
}

void QelShowOverdraw::OnPreCull() {
    auto* cam = GetComponent<Engine::Camera>();
    if (!cam) return;
    // The camera's settings are replaced for this one render only; OnPostRender puts them back.
    savedBackground_ = cam->backgroundColor();
    savedClear_ = static_cast<int>(cam->clearFlags());
    saved_ = true;
    cam->SetBackgroundColor(Engine::Color(0, 0, 0, 0));
    cam->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    cam->SetReplacementShader(fullOverdraw ? shaderWithoutZ.get() : shaderWithZ.get(), "RenderType");
}

void QelShowOverdraw::OnPostRender() {
    auto* cam = GetComponent<Engine::Camera>();
    // Without a preceding save there is nothing valid to restore, so the camera is left alone.
    if (!cam || !saved_) return;
    cam->ResetReplacementShader();
    cam->SetBackgroundColor(savedBackground_);
    cam->SetClearFlags(static_cast<Engine::CameraClearFlags>(savedClear_));
    saved_ = false;
}

Engine::Rect FitCameraPixelRect::FitRect(float W, float H) const {
    Engine::Rect r(0, 0, W, H);
    const float design = designRes.y != 0 ? designRes.x / designRes.y : 16.0f / 9.0f;
    // The screen is narrower than the design, so the full width is used with bars above and below.
    // A design of 1280 by 720 on 1000 by 1000 gives a height of 562.5 and a y of 218.75.
    if (H > 0 && design > W / H) {
        r.height = W / designRes.x * designRes.y;
        r.y = (H - r.height) / 2;
    } else {
        // Otherwise the full height is used with bars at the sides: the same design on 2000 by 720
        // gives a width of 1280 and an x of 360.
        r.width = H / designRes.y * designRes.x;
        r.x = (W - r.width) / 2;
    }
    return r;
}

void FitCameraPixelRect::Awake() {
    if (!cam) cam = GetComponent<Engine::Camera>();
    if (!cam) {
        SetEnabled(false);
        return;
    }
    Fit();
}

void FitCameraPixelRect::Fit() {
    Engine::Camera* c = cam.get();
    const int W = Engine::Screen::width(), H = Engine::Screen::height();
    // Recomputes only when the screen size has changed since the last fit, which makes the call
    // cheap enough for every frame.
    if (!c || (W == lastWidth_ && H == lastHeight_)) return;
    lastWidth_ = W;
    lastHeight_ = H;
    rect_ = FitRect(static_cast<float>(W), static_cast<float>(H));
    c->SetPixelRect(rect_);
}

void FitCameraPixelRect::Update() {
    Fit();
    // Puts the fitted rectangle back if other code has changed it while the screen size stayed the
    // same.
    if (Engine::Camera* c = cam.get(); c && !(c->pixelRect() == rect_)) c->SetPixelRect(rect_);
}

// A mouse over the bars counts as outside, and so does any position when there is no camera.
bool FitCameraPixelRect::InputOutScreen(const Engine::Camera* camera) {
    if (!camera) return true;
    const Engine::Vector3 m = Engine::Input::mousePosition();
    return !camera->pixelRect().Contains(Vector2(m.x, m.y));
}

void MFExplosionTester::Update() {
    if (!Engine::Input::GetMouseButtonDown(0)) return;
    MFExplosionPostFX* fx = MFExplosionPostFX::ins();
    if (!fx) return;
    const Engine::Vector3 m = Engine::Input::mousePosition();
    const float w = static_cast<float>(std::max(1, Engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, Engine::Screen::height()));
    // Mouse pixels are divided by the screen size, so the wave's centre is in the same 0 to 1
    // space as the grid.
    fx->EmitGrenadeExplosionWave(Vector2(m.x / w, m.y / h), Params);
}

}  // namespace Game

namespace Engine {

namespace {
using P = Game::MFExplosionPostFX::S_WaveParams;
struct WaveMember {
    const char* name;
    float P::*field;
};
// Read and Write both walk this table, so the names cannot differ between them. A new float needs
// only a row here; the colour is handled separately.
constexpr WaveMember kWave[] = {{"m_Amplitude", &P::m_Amplitude}, {"m_Freq", &P::m_Freq},       {"m_Speed", &P::m_Speed},
                                {"m_Duration", &P::m_Duration},   {"m_Radius", &P::m_Radius}, {"m_Delay", &P::m_Delay}};
}  // namespace

// Missing members keep the value already in out. A value that is not a number fails the read, and
// members read before it stay changed.
bool FieldTraits<P>::Read(const Value& v, P& out, FieldContext& ctx) {
    if (v.kind != Value::Kind::Map) return false;
    for (const WaveMember& m : kWave)
        if (const Value* f = v.Find(m.name)) {
            if (!f->IsNumber()) return false;
            out.*(m.field) = static_cast<float>(f->AsDouble());
        }
    if (const Value* c = v.Find("m_WaveColor")) return FieldTraits<Color>::Read(*c, out.m_WaveColor, ctx);
    return true;
}

Value FieldTraits<P>::Write(const P& p) {
    Value v;
    v.kind = Value::Kind::Map;
    for (const WaveMember& m : kWave) v.members.emplace_back(m.name, Value(p.*(m.field)));
    v.members.emplace_back("m_WaveColor", FieldTraits<Color>::Write(p.m_WaveColor));
    return v;
}

}  // namespace Engine
