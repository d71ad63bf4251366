#pragma once
// Camera image effects: each draws the camera's picture (the source) into the destination through a
// material made from its shader, with the parameters named here (the shaders in assets/Shaders/Hidden
// do the shading). Every effect turns itself off where its shader is missing and on devices scoring
// below its PerformanceScore (tested again each time it is switched on, so an effect a weak device
// turns off stays off). Companions: a timed saturation animation, an overdraw view and a camera
// kept at the design aspect ratio.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/AssetFields.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "race/scene/LevelOverrideArg.h"

namespace Engine {
class Camera;
}

namespace Game {

class QelImageEffectBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(QelImageEffectBase, Engine::MonoBehaviour, "Game.QelImageEffectBase")
public:
    Engine::Ref<Engine::Shader> shader;
    int PerformanceScore = 20;

    // Made from `shader` on first use, hidden and never saved; gone while the effect is off.
    Engine::Material* material();
    Engine::Material* currentMaterial() const { return m_Material.get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<QelImageEffectBase>& t) {
        t.Field("shader", &QelImageEffectBase::shader).Field("PerformanceScore", &QelImageEffectBase::PerformanceScore);
    }

protected:
    // Sets the parameters, then draws the source through the material.
    void Draw(Engine::RenderTexture* source, Engine::RenderTexture* destination);
    std::shared_ptr<Engine::Material> m_Material;
};

class RadialBlur : public QelImageEffectBase {
    VANTOR_COMPONENT(RadialBlur, QelImageEffectBase, "Game.RadialBlur")
public:
    Engine::Vector2 center{0.5f, 0.5f};
    float strength = 1;
    Engine::AnimationCurve curve;
    float t = 0, time = 0, disableTime = 0;
    bool anim = false;
    Engine::Ref<Engine::Transform> target;

    static RadialBlur* instance() { return instance_.get(); }
    // On the scene's instance (an error when there is none).
    static void StartAnimation(const Engine::AnimationCurve& curve, float time, float disableTime,
                               Engine::Transform* target, Engine::Vector2 center);
    void StartAnim(const Engine::AnimationCurve& curve, float time, float disableTime, Engine::Transform* target,
                   Engine::Vector2 center);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;

    static void Reflect(Engine::TypeBuilder<RadialBlur>& b) {
        b.Field("center", &RadialBlur::center)
            .Field("strength", &RadialBlur::strength)
            .Field("curve", &RadialBlur::curve)
            .Field("time", &RadialBlur::time)
            .Field("disableTime", &RadialBlur::disableTime);
    }

private:
    static inline Engine::Ref<RadialBlur> instance_;
};

class RadialBlurAdvanced : public QelImageEffectBase {
    VANTOR_COMPONENT(RadialBlurAdvanced, QelImageEffectBase, "Game.RadialBlurAdvanced")
public:
    float Strength = -0.05f;
    Engine::Vector2 center{0.5f, 0.5f};
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    static void Reflect(Engine::TypeBuilder<RadialBlurAdvanced>& b) {
        b.Field("Strength", &RadialBlurAdvanced::Strength).Field("center", &RadialBlurAdvanced::center);
    }
};

class ScreenColorAdd : public QelImageEffectBase {
    VANTOR_COMPONENT(ScreenColorAdd, QelImageEffectBase, "Game.ScreenColorAdd")
public:
    Engine::Color color{1, 1, 1, 1};
    static ScreenColorAdd* instance() { return instance_.get(); }
    void Awake() override;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    static void Reflect(Engine::TypeBuilder<ScreenColorAdd>& b) { b.Field("color", &ScreenColorAdd::color); }

private:
    static inline Engine::Ref<ScreenColorAdd> instance_;
};

class ScreenColorMulti : public QelImageEffectBase {
    VANTOR_COMPONENT(ScreenColorMulti, QelImageEffectBase, "Game.ScreenColorMulti")
public:
    Engine::Color color{1, 1, 1, 1};
    static ScreenColorMulti* instance() { return instance_.get(); }
    void Awake() override;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    static void Reflect(Engine::TypeBuilder<ScreenColorMulti>& b) { b.Field("color", &ScreenColorMulti::color); }

private:
    static inline Engine::Ref<ScreenColorMulti> instance_;
};

class ScreenColorNegative : public QelImageEffectBase {
    VANTOR_COMPONENT(ScreenColorNegative, QelImageEffectBase, "Game.ScreenColorNegative")
public:
    float m = 1;
    static ScreenColorNegative* instance() { return instance_.get(); }
    void Awake() override;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    static void Reflect(Engine::TypeBuilder<ScreenColorNegative>& b) { b.Field("m", &ScreenColorNegative::m); }

private:
    static inline Engine::Ref<ScreenColorNegative> instance_;
};

class Luminance : public QelImageEffectBase {
    VANTOR_COMPONENT(Luminance, QelImageEffectBase, "Game.Luminance")
public:
    float saturation = 1, R = 0.22f, G = 0.707f, B = 0.071f;
    static Luminance* ins() { return ins_.get(); }
    void Awake() override;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    static void Reflect(Engine::TypeBuilder<Luminance>& b) {
        b.Field("saturation", &Luminance::saturation).Field("R", &Luminance::R).Field("G", &Luminance::G).Field("B", &Luminance::B);
    }

private:
    static inline Engine::Ref<Luminance> ins_;
};

// Lens dirt that shows while the camera faces the scene's light.
class DirtLens : public QelImageEffectBase {
    VANTOR_COMPONENT(DirtLens, QelImageEffectBase, "Game.DirtLens")
public:
    float intensity = 1, intensity2 = 1;
    Engine::Ref<Engine::Texture2D> texture;
    Engine::Color Color{1, 1, 1, 1};
    Engine::Ref<Engine::Transform> Light;
    // Below this much facing, the picture passes unchanged.
    static constexpr float kShowAbove = 0.1f;
    // Whether the last frame drew the dirt (else it copied the picture).
    bool drewLastFrame() const { return drew_; }
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    static void Reflect(Engine::TypeBuilder<DirtLens>& b) {
        b.Field("intensity", &DirtLens::intensity)
            .Field("texture", &DirtLens::texture)
            .Field("Color", &DirtLens::Color)
            .Field("Light", &DirtLens::Light);
    }

private:
    bool drew_ = false;
};

class GlassBroken : public QelImageEffectBase {
    VANTOR_COMPONENT(GlassBroken, QelImageEffectBase, "Game.GlassBroken")
public:
    float Power = 1;
    Engine::Ref<Engine::Texture2D> GlassTex;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    static void Reflect(Engine::TypeBuilder<GlassBroken>& b) {
        b.Field("Power", &GlassBroken::Power).Field("GlassTex", &GlassBroken::GlassTex);
    }
};

class MFColorCorrectionEffect : public QelImageEffectBase {
    VANTOR_COMPONENT(MFColorCorrectionEffect, QelImageEffectBase, "Game.MFColorCorrectionEffect")
public:
    using ColorCorrectArg = Game::ColorCorrectArg;
    ColorCorrectArg Arg;
    // Offsets, then saturation, then contrast, then brightness, on a column colour (r, g, b, 1).
    static Engine::Matrix4x4 ColorMatrix(const ColorCorrectArg& arg);
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    static void Reflect(Engine::TypeBuilder<MFColorCorrectionEffect>& b) { b.Field("Arg", &MFColorCorrectionEffect::Arg); }
};

class MFColorCorrectionEffectSimple : public QelImageEffectBase {
    VANTOR_COMPONENT(MFColorCorrectionEffectSimple, QelImageEffectBase, "Game.MFColorCorrectionEffectSimple")
public:
    float R_offs = 0, G_offs = 0, B_offs = 0;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    static void Reflect(Engine::TypeBuilder<MFColorCorrectionEffectSimple>& b) {
        b.Field("R_offs", &MFColorCorrectionEffectSimple::R_offs)
            .Field("G_offs", &MFColorCorrectionEffectSimple::G_offs)
            .Field("B_offs", &MFColorCorrectionEffectSimple::B_offs);
    }
};

// A shock wave drawn as a grid of quads over the picture.
class QelScreenExplore : public QelImageEffectBase {
    VANTOR_COMPONENT(QelScreenExplore, QelImageEffectBase, "Game.QelScreenExplore")
public:
    int screenWidth = 30, screenHeight = 25;
    float amplitude = 0, range = 0.1f, rangeMulti = 1;
    Engine::Vector2 center{0.5f, 0.5f};
    float power = 10;
    Engine::AnimationCurve curve;
    float time = 1, timer = 0;

    static QelScreenExplore* instance() { return instance_.get(); }
    // On the scene's instance (an error when there is none).
    static void Explore(const Engine::AnimationCurve& curve, Engine::Vector2 center, float time, float rangeMulti);
    void Exp(const Engine::AnimationCurve& curve, Engine::Vector2 center, float time, float rangeMulti);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    static void Reflect(Engine::TypeBuilder<QelScreenExplore>& b) {
        b.Field("screenWidth", &QelScreenExplore::screenWidth)
            .Field("screenHeight", &QelScreenExplore::screenHeight)
            .Field("amplitude", &QelScreenExplore::amplitude)
            .Field("range", &QelScreenExplore::range)
            .Field("power", &QelScreenExplore::power)
            .Field("curve", &QelScreenExplore::curve)
            .Field("time", &QelScreenExplore::time);
    }

private:
    static inline Engine::Ref<QelScreenExplore> instance_;
};

class QelScreenExploreIn : public QelImageEffectBase {
    VANTOR_COMPONENT(QelScreenExploreIn, QelImageEffectBase, "Game.QelScreenExploreIn")
public:
    Engine::Vector2 center{0.5f, 0.5f};
    float R = 0, P = 0, Q = 0;
    static QelScreenExploreIn* instance() { return instance_.get(); }
    void Awake() override;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;
    static void Reflect(Engine::TypeBuilder<QelScreenExploreIn>& b) {
        b.Field("center", &QelScreenExploreIn::center).Field("R", &QelScreenExploreIn::R).Field("P", &QelScreenExploreIn::P).Field("Q", &QelScreenExploreIn::Q);
    }

private:
    static inline Engine::Ref<QelScreenExploreIn> instance_;
};

// Up to four screen ripples at once, each in a fixed parameter slot of the shader.
class MFExplosionPostFX : public QelImageEffectBase {
    VANTOR_COMPONENT(MFExplosionPostFX, QelImageEffectBase, "Game.MFExplosionPostFX")
public:
    struct S_WaveParams {
        float m_Amplitude = 0, m_Freq = 0, m_Speed = 0, m_Duration = 0, m_Radius = 1, m_Delay = 0;
        Engine::Color m_WaveColor{1, 1, 1, 1};
    };
    struct S_WaveEmitter {
        Engine::Vector2 m_Center;
        float m_Amplitude = 0, m_Frequency = 0, m_Speed = 0, m_DistAtt = 0, m_StartTime = 0, m_Duration = 0;
        int m_SlotIdx = 0;
        Engine::Color m_color{1, 1, 1, 1};
    };

    int m_ScreenGridXRes = 30, m_ScreenGridYRes = 25;
    std::shared_ptr<Engine::Mesh> m_Mesh;
    int m_MaxWaves = 4;
    std::vector<S_WaveEmitter> m_ActiveWaves;
    std::vector<int> m_FreeWaveEmitterSlots;  // a stack: the back is popped first

    static MFExplosionPostFX* ins() { return ins_.get(); }
    void EmitGrenadeExplosionWave(Engine::Vector2 normScreenPos, const S_WaveParams& waveParams);
    // The X × Y grid over the unit square, two triangles a cell.
    static std::shared_ptr<Engine::Mesh> BuildGrid(int x, int y);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;

    static void Reflect(Engine::TypeBuilder<MFExplosionPostFX>& b) {
        b.Field("m_ScreenGridXRes", &MFExplosionPostFX::m_ScreenGridXRes)
            .Field("m_ScreenGridYRes", &MFExplosionPostFX::m_ScreenGridYRes)
            .Field("m_MaxWaves", &MFExplosionPostFX::m_MaxWaves);
    }

private:
    static inline Engine::Ref<MFExplosionPostFX> ins_;
};

// Animates the saturation of the Luminance effect along a curve.
class QelLuminanceHolder : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(QelLuminanceHolder, Engine::MonoBehaviour, "Game.QelLuminanceHolder")
public:
    Engine::AnimationCurve curve;
    float time = 1, timer = 0;
    bool disableAfterAnim = false;
    static QelLuminanceHolder* ins() { return ins_.get(); }
    void StartAnim(const Engine::AnimationCurve& curve, float time, bool disableAfterAnim);
    void Awake() override;
    void Update() override;

private:
    static inline Engine::Ref<QelLuminanceHolder> ins_;
};

// Shows overdraw: the camera draws everything with a replacement shader over transparent black.
class QelShowOverdraw : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(QelShowOverdraw, Engine::MonoBehaviour, "Game.QelShowOverdraw")
public:
    bool fullOverdraw = false;
    Engine::Ref<Engine::Shader> shaderWithZ, shaderWithoutZ;
    void OnPreCull() override;
    void OnPostRender() override;
    static void Reflect(Engine::TypeBuilder<QelShowOverdraw>& b) {
        b.Field("fullOverdraw", &QelShowOverdraw::fullOverdraw)
            .Field("shaderWithZ", &QelShowOverdraw::shaderWithZ)
            .Field("shaderWithoutZ", &QelShowOverdraw::shaderWithoutZ);
    }

private:
    Engine::Color savedBackground_;
    int savedClear_ = 0;
    bool saved_ = false;
};

class ShowOverDrawHolder : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ShowOverDrawHolder, Engine::MonoBehaviour, "Game.ShowOverDrawHolder")
public:
    Engine::Ref<QelShowOverdraw> showOverDrawCom;
    static void Reflect(Engine::TypeBuilder<ShowOverDrawHolder>& b) {
        b.Field("showOverDrawCom", &ShowOverDrawHolder::showOverDrawCom);
    }
};

// Keeps a camera at the design aspect ratio with bars above and below or at the sides.
class FitCameraPixelRect : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(FitCameraPixelRect, Engine::MonoBehaviour, "Game.FitCameraPixelRect")
public:
    Engine::Vector2 designRes{16, 9};
    Engine::Ref<Engine::Camera> cam;
    Engine::Rect fitted() const { return rect_; }
    // The rectangle of a screen of w × h at the design aspect.
    Engine::Rect FitRect(float w, float h) const;
    // Whether the mouse lies outside the camera's pixel rectangle.
    static bool InputOutScreen(const Engine::Camera* camera);
    void Awake() override;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<FitCameraPixelRect>& b) {
        b.Field("designRes", &FitCameraPixelRect::designRes).Field("cam", &FitCameraPixelRect::cam);
    }

private:
    void Fit();
    int lastWidth_ = -1, lastHeight_ = -1;
    Engine::Rect rect_;
};

// A ripple at the mouse at every press of the primary button.
class MFExplosionTester : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(MFExplosionTester, Engine::MonoBehaviour, "Game.MFExplosionTester")
public:
    MFExplosionPostFX::S_WaveParams Params{0.3f, 20, 1.4f, 1.5f, 1, 0, Engine::Color(1, 1, 1, 1)};
    void Update() override;
    static void Reflect(Engine::TypeBuilder<MFExplosionTester>& b) { b.Field("Params", &MFExplosionTester::Params); }
};

}  // namespace Game

namespace Engine {
template <>
struct FieldTraits<Game::MFExplosionPostFX::S_WaveParams> : PlainFieldCopy<Game::MFExplosionPostFX::S_WaveParams> {
    static bool Read(const Value& v, Game::MFExplosionPostFX::S_WaveParams& out, FieldContext& ctx);
    static Value Write(const Game::MFExplosionPostFX::S_WaveParams& p);
};
}  // namespace Engine
