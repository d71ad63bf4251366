/*
 * Holds the global state that drawing reads: lists of enabled lights and projectors, and static
 * render and quality settings. Lights and projectors enter their list in OnEnable and leave it in
 * OnDisable, so the lists hold plain pointers and own nothing. A reset hook puts the settings back
 * to their defaults, and a SceneRenderSettings object then overwrites them when it is enabled.
 */
#include "engine/render/Lighting.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/detail/World.h"

namespace Engine {
namespace {

std::vector<Light*>& Lights() {
    static std::vector<Light*> v;
    return v;
}

void ResetLook() {
    RenderSettings::Reset();
    QualitySettings::Reset();
}
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&ResetLook);
    return true;
}();

}  // namespace

void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() {
    auto& v = Lights();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
// Hands out the live list, so enabling or disabling a light while walking it invalidates the
// iteration.
const std::vector<Light*>& Light::Active() { return Lights(); }

// The strict comparison keeps the earlier enabled light on a tie: intensities 1, 2, 2 give the
// second.
Light* Light::Sun() {
    Light* best = nullptr;
    for (Light* l : Lights())
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
Color RenderSettings::ambientLight{0.2f, 0.2f, 0.2f, 1};
MaterialPtr RenderSettings::skybox;

// Repeats the initial values above; a default changed in one place must be changed in the other.
void RenderSettings::Reset() {
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    ambientLight = {0.2f, 0.2f, 0.2f, 1};
    skybox.reset();
}

// Copies the values once, so later edits to the fields show only after another enable. The skybox
// is left alone, and with several such objects the last one enabled wins.
void SceneRenderSettings::OnEnable() {
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::ambientLight = ambientLight;
}

int QualitySettings::pixelLightCount = 4;
int QualitySettings::maximumLODLevel = 0;
float QualitySettings::lodBias = 1;
float QualitySettings::shadowDistance = 150;

void QualitySettings::Reset() {
    pixelLightCount = 4;
    maximumLODLevel = 0;
    lodBias = 1;
    shadowDistance = 150;
}

// The orthographic size is half the height: size 10 with aspect 2 spans -20 to 20 across and -10
// to 10 up.
Matrix4x4 Projector::projectionMatrix() const {
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * aspectRatio, orthographicSize * aspectRatio, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
}

Matrix4x4 Projector::viewMatrix() const {
    // Looking down its own +z, as cameras do: camera space flips z.
    return Matrix4x4::Scale({1, 1, -1}) * transform()->worldToLocalMatrix();
}

namespace {
std::vector<Projector*>& Projectors() {
    static std::vector<Projector*> p;
    return p;
}
}  // namespace

void Projector::OnEnable() { Projectors().push_back(this); }
void Projector::OnDisable() { std::erase(Projectors(), this); }
const std::vector<Projector*>& Projector::Active() { return Projectors(); }

// Counts before returning, so the first capture is number 1 and renderCount() equals the latest
// number.
int ReflectionProbe::RenderProbe(RenderTexture*) { return ++renders_; }

}  // namespace Engine
