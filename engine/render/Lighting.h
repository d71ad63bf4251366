#pragma once
// Light and the scene's look: lights, the scene's fog and ambient light (`RenderSettings`, set by a
// scene's `SceneRenderSettings` object), quality switches, lens flares, projectors and reflection
// probes. Drawing reads them; headless they are state only.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

#include <vector>

namespace Engine {

class RenderTexture;

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
    VANTOR_COMPONENT(Light, Behaviour, "Engine.Light")
public:
    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.84f, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    LightShadows shadows = LightShadows::None;
    int cullingMask = -1;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Light*>& Active();
    // The brightest enabled directional light, or null.
    static Light* Sun();

    static void Reflect(TypeBuilder<Light>& t) {
        t.Field("type", &Light::type)
            .Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("range", &Light::range)
            .Field("spotAngle", &Light::spotAngle)
            .Field("shadows", &Light::shadows);
    }
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static bool fog;
    static Color fogColor;
    static FogMode fogMode;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    static Color ambientLight;
    static MaterialPtr skybox;
    // Back to the defaults (no fog, grey ambient); a scene change does it before the new scene's
    // settings apply.
    static void Reset();
};

// A scene's render settings as an object of the scene: applied when it is enabled.
class SceneRenderSettings : public Behaviour {
    VANTOR_COMPONENT(SceneRenderSettings, Behaviour, "Engine.SceneRenderSettings")
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    void OnEnable() override;
    static void Reflect(TypeBuilder<SceneRenderSettings>& t) {
        t.Field("fog", &SceneRenderSettings::fog)
            .Field("fogColor", &SceneRenderSettings::fogColor)
            .Field("fogMode", &SceneRenderSettings::fogMode)
            .Field("fogDensity", &SceneRenderSettings::fogDensity)
            .Field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
            .Field("fogEndDistance", &SceneRenderSettings::fogEndDistance)
            .Field("ambientLight", &SceneRenderSettings::ambientLight);
    }
};

class QualitySettings {
public:
    static int pixelLightCount;
    static int maximumLODLevel;
    static float lodBias;
    static float shadowDistance;
    static void Reset();
};

// A glare drawn over the screen where its object is seen.
class LensFlare : public Behaviour {
    VANTOR_COMPONENT(LensFlare, Behaviour, "Engine.LensFlare")
public:
    float brightness = 1;
    Color color{1, 1, 1, 1};
    float fadeSpeed = 3;
    static void Reflect(TypeBuilder<LensFlare>& t) {
        t.Field("brightness", &LensFlare::brightness).Field("color", &LensFlare::color);
    }
};

// Casts its material onto what lies in its frustum (a shadow blob, a spot).
class Projector : public Behaviour {
    VANTOR_COMPONENT(Projector, Behaviour, "Engine.Projector")
public:
    float nearClipPlane = 0.1f, farClipPlane = 100;
    float fieldOfView = 60;
    float aspectRatio = 1;
    bool orthographic = false;
    float orthographicSize = 10;
    int ignoreLayers = 0;
    Material* material() const { return material_.get(); }
    void SetMaterial(MaterialPtr m) { material_ = std::move(m); }
    void OnEnable() override;
    void OnDisable() override;
    // The enabled projectors, which every camera draws.
    static const std::vector<Projector*>& Active();
    // World to the projector's clip space (its projection times its world-to-local).
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewMatrix() const;
    static void Reflect(TypeBuilder<Projector>& t) {
        t.Field("nearClipPlane", &Projector::nearClipPlane)
            .Field("farClipPlane", &Projector::farClipPlane)
            .Field("fieldOfView", &Projector::fieldOfView)
            .Field("aspectRatio", &Projector::aspectRatio)
            .Field("orthographic", &Projector::orthographic)
            .Field("orthographicSize", &Projector::orthographicSize)
            .Field("ignoreLayers", &Projector::ignoreLayers);
    }

private:
    MaterialPtr material_;
};

// Captures its surroundings on demand (a shiny floor's reflection).
class ReflectionProbe : public Behaviour {
    VANTOR_COMPONENT(ReflectionProbe, Behaviour, "Engine.ReflectionProbe")
public:
    int resolution = 128;
    // Asks for a capture; returns its number. Headless, captures are counted only.
    int RenderProbe(RenderTexture* target = nullptr);
    int renderCount() const { return renders_; }

private:
    int renders_ = 0;
};

}  // namespace Engine
