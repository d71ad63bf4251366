/*
 * Feeds three effects from extra views of the scene. When the mirror's renderer is about to be
 * drawn, OnWillRenderObject finds or makes a camera for the current viewer, gives it the viewer's
 * lens settings and a mirrored view, renders it by hand and binds the result to the materials. The
 * viewers of one mirror share its texture, while the re-entry flag is static and shared by all
 * mirrors. The shadow part connects camera, texture and material in Awake; its Update then follows
 * the target and refreshes the matrix.
 */
#include "race/effects/Reflections.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"

namespace Game {

using Engine::Camera;
using Engine::Matrix4x4;
using Engine::Vector3;
using Engine::Vector4;

// The normal must have length 1, or the matrix scales as well as mirrors. For normal (0, 1, 0) and
// d = -0.07 the second row becomes 0, -1, 0, 0.14, so a point at height 1 lands at -0.86 and one
// at 0.07 stays where it is.
Matrix4x4 MirrorReflectionScript::CalculateReflectionMatrix(Vector4 p) {
    Matrix4x4 r = Matrix4x4::identity();
    r(0, 0) = 1 - 2 * p.x * p.x, r(0, 1) = -2 * p.x * p.y, r(0, 2) = -2 * p.x * p.z, r(0, 3) = -2 * p.w * p.x;
    r(1, 0) = -2 * p.y * p.x, r(1, 1) = 1 - 2 * p.y * p.y, r(1, 2) = -2 * p.y * p.z, r(1, 3) = -2 * p.w * p.y;
    r(2, 0) = -2 * p.z * p.x, r(2, 1) = -2 * p.z * p.y, r(2, 2) = 1 - 2 * p.z * p.z, r(2, 3) = -2 * p.w * p.z;
    return r;
}

Vector4 MirrorReflectionScript::CameraSpacePlane(const Camera& cam, Vector3 pos, Vector3 normal, float sideSign,
                                                 float clipPlaneOffset) {
    const Vector3 offsetPos = pos + normal * clipPlaneOffset;
    const Matrix4x4 m = cam.worldToCameraMatrix();
    const Vector3 cpos = m.MultiplyPoint(offsetPos);
    const Vector3 cnormal = m.MultiplyVector(normal).normalized() * sideSign;
    return Vector4(cnormal.x, cnormal.y, cnormal.z, -Vector3::Dot(cpos, cnormal));
}

Camera* MirrorReflectionScript::ReflectionCameraFor(Camera& viewer) {
    if (auto it = m_ReflectionCameras.find(&viewer); it != m_ReflectionCameras.end() && it->second)
        return it->second.get();
    Engine::GameObject* g = Engine::GameObject::Create("Mirror Refl Camera id" + std::to_string(GetInstanceID()) + " for " +
                                                       std::to_string(viewer.GetInstanceID()));
    Camera* c = g->AddComponent<Camera>();
    c->SetEnabled(false);  // rendered by hand
    g->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    m_ReflectionCameras[&viewer] = c;
    return c;
}

void MirrorReflectionScript::OnWillRenderObject() {
    auto* rend = GetComponent<Engine::Renderer>();
    Camera* cam = Camera::current();
    if (!enabled() || !rend || !rend->enabled() || !rend->sharedMaterial() || !cam) return;
    // The Render() call below can bring another mirror here while this one is still working;
    // without this return two facing mirrors could render each other without end.
    if (s_InsideRendering) return;
    s_InsideRendering = true;

    if (!texture_ || m_OldReflectionTextureSize != m_TextureSize) {
        texture_ = std::make_unique<Engine::RenderTexture>(m_TextureSize, m_TextureSize, 16);
        texture_->SetName("__MirrorReflection" + std::to_string(GetInstanceID()));
        texture_->isPowerOfTwo = true;
        texture_->hideAndDontSave = true;
        m_ReflectionTexture = texture_.get();
        m_OldReflectionTextureSize = m_TextureSize;
    }
    Camera* refl = ReflectionCameraFor(*cam);

    const Vector3 pos = transform()->position();
    const Vector3 normal = transform()->up();
    // The offset shifts the mirroring plane by the same amount as CameraSpacePlane shifts the clip
    // plane, so the two coincide. A mirror at height 2 facing up gets d = -2.07 with the default
    // offset, the plane at height 2.07.
    const float d = -Vector3::Dot(normal, pos) - m_ClipPlaneOffset;
    const int oldPixelLights = Engine::QualitySettings::pixelLightCount;
    if (m_DisablePixelLights) Engine::QualitySettings::pixelLightCount = 0;

    if (ClearFlag == RefClearFlag::FollowMain) {
        refl->SetClearFlags(cam->clearFlags());
        refl->SetBackgroundColor(cam->backgroundColor());
    } else {
        refl->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        refl->SetBackgroundColor(ClearColor);
    }
    refl->SetFarClipPlane(cam->farClipPlane());
    refl->SetNearClipPlane(cam->nearClipPlane());
    refl->SetOrthographic(cam->orthographic());
    refl->SetFieldOfView(cam->fieldOfView());
    refl->SetAspect(cam->aspect());
    refl->SetOrthographicSize(cam->orthographicSize());

    const Matrix4x4 reflection = CalculateReflectionMatrix(Vector4(normal.x, normal.y, normal.z, d));
    const Vector3 oldPos = cam->transform()->position();
    // World points are mirrored first and then seen through the viewer's matrix. This has to be
    // set before CameraSpacePlane runs, which reads the matrix back from refl.
    refl->SetWorldToCameraMatrix(cam->worldToCameraMatrix() * reflection);
    refl->SetProjectionMatrix(cam->projectionMatrix());
    refl->SetProjectionMatrix(refl->CalculateObliqueMatrix(CameraSpacePlane(*refl, pos, normal, 1.0f, m_ClipPlaneOffset)));
    refl->SetCullingMask(~(1 << 4) & m_ReflectLayers);
    refl->SetTargetTexture(texture_.get());

    // Mirroring reverses the winding of triangles, so without inverted culling the reflection
    // would show back faces. The flag is global and has to be put back after Render.
    Engine::GL::invertCulling = true;
    const Vector3 euler = cam->transform()->eulerAngles();
    refl->transform()->SetPosition(reflection.MultiplyPoint(oldPos));
    refl->transform()->SetEulerAngles(Vector3(0, euler.y, euler.z));
    refl->Render();
    ++renders_;
    refl->transform()->SetPosition(oldPos);
    Engine::GL::invertCulling = false;

    for (const auto& m : rend->sharedMaterials())
        if (m && m->HasProperty("_ReflectionTex")) m->SetTexture("_ReflectionTex", texture_.get());
    if (m_DisablePixelLights) Engine::QualitySettings::pixelLightCount = oldPixelLights;
    s_InsideRendering = false;
}

// Texture and cameras are made on demand, so the next draw after enabling builds them anew. Each
// camera has a game object of its own, hence the whole object is destroyed.
void MirrorReflectionScript::OnDisable() {
    texture_.reset();
    m_ReflectionTexture = nullptr;
    m_OldReflectionTextureSize = 0;
    for (auto& [viewer, c] : m_ReflectionCameras)
        if (Camera* cam = c.get()) Engine::DestroyImmediate(cam->gameObject());
    m_ReflectionCameras.clear();
}

void RealtimeReflection::Awake() { probe = GetComponent<Engine::ReflectionProbe>(); }

void RealtimeReflection::Update() {
    Engine::ReflectionProbe* p = probe.get();
    const Camera* main = Camera::main();
    if (!p || !main) return;
    const Vector3 c = main->transform()->position();
    // The mirroring is about world height 0, not the height of any ground object: a camera at
    // height 5 puts the probe at -5.
    p->transform()->SetPosition(Vector3(c.x, -c.y, c.z));
    p->RenderProbe();
}

void ProjectorShadow::Awake() {
    ins_ = this;
    _projector = GetComponent<Engine::Projector>();
    shadowRendererCamera = GetComponent<Camera>();
    texture_ = std::make_unique<Engine::RenderTexture>(static_cast<int>(Size.x), static_cast<int>(Size.y), 0, Format);
    texture_->SetName("ProjectorShadow");
    if (!Material) Material = Engine::Material::Create(shaderName_);
    if (Camera* c = shadowRendererCamera.get()) c->SetTargetTexture(texture_.get());
    Material->SetMainTexture(texture_.get());
    if (Engine::Projector* p = _projector.get()) p->SetMaterial(Material);
}

// The texture dies with this component, so the camera lets go of it first. The instance is cleared
// only if a newer component has not taken it over in its Awake.
void ProjectorShadow::OnDestroy() {
    if (Camera* c = shadowRendererCamera.get()) c->SetTargetTexture(nullptr);
    if (ins_.get() == this) ins_ = nullptr;
}

void ProjectorShadow::SetEnable(bool on) {
    if (Camera* c = shadowRendererCamera.get()) c->SetEnabled(on);
    if (Engine::Projector* p = _projector.get()) p->SetEnabled(on);
}

void ProjectorShadow::Update() {
    // Camera and projector sit on this same object and move with it, so the move comes first; the
    // matrix below would otherwise lag a frame behind the target.
    if (const Engine::Transform* t = Target.get()) transform()->SetPosition(t->position() + Offset);
    if (const Camera* c = shadowRendererCamera.get(); c && Material)
        Material->SetMatrix("ShadowMatrix", Engine::GL::GetGPUProjectionMatrix(c->projectionMatrix(), true) * c->worldToCameraMatrix());
}

}  // namespace Game
