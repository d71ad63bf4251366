#pragma once
// A view into the scene. Enabled cameras draw every frame in the render phase, lowest `depth`
// first, each into its target texture or its pixel rectangle of the screen; a disabled one draws
// only when `Render()` is called. World space is the engine's (x right, y up, z forward); camera
// space looks down -z, as the projection matrices expect.
//
// Viewport points run 0..1 over the camera's rectangle (z: distance in front of the camera);
// screen points are pixels of the screen from its lower-left corner.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/AssetFields.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {

class RenderTexture;
class Shader;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
    VANTOR_COMPONENT(Camera, Behaviour, "Engine.Camera")
public:
    ~Camera() override;

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float v) { orthographicSize_ = v; }
    // Width over height of the pixel rectangle unless set; ResetAspect goes back to that.
    float aspect() const;
    void SetAspect(float v) { aspect_ = v; }
    void ResetAspect() { aspect_ = 0; }
    float depth() const { return depth_; }
    void SetDepth(float v) { depth_ = v; }

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    // Per layer: objects of that layer further than this are not drawn; 0 uses the far clip.
    const std::array<float, 32>& layerCullDistances() const { return layerCull_; }
    void SetLayerCullDistances(const std::array<float, 32>& d) { layerCull_ = d; }
    bool useOcclusionCulling = true;

    RenderTexture* targetTexture() const { return target_.get(); }
    void SetTargetTexture(RenderTexture* t) { target_ = t; }

    // The normalised rectangle (0..1 of the target) and the same in pixels.
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    Rect pixelRect() const;
    void SetPixelRect(Rect r);
    int pixelWidth() const;
    int pixelHeight() const;
    // The size of what the camera draws into: its target texture, else the screen.
    int targetWidth() const;
    int targetHeight() const;

    // Matrices. Setting one overrides the computed value until Reset*.
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { projection_ = m, customProjection_ = true; }
    void ResetProjectionMatrix() { customProjection_ = false; }
    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m) { worldToCamera_ = m, customView_ = true; }
    void ResetWorldToCameraMatrix() { customView_ = false; }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // The projection with its near plane replaced by `clipPlane` (camera space: normal xyz, w), as a
    // planar mirror clips what lies behind it.
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;

    Vector3 WorldToViewportPoint(Vector3 p) const;
    Vector3 ViewportToWorldPoint(Vector3 p) const;
    Vector3 WorldToScreenPoint(Vector3 p) const;
    Vector3 ScreenToWorldPoint(Vector3 p) const;
    Vector3 ViewportToScreenPoint(Vector3 p) const;
    Vector3 ScreenToViewportPoint(Vector3 p) const;
    Ray ViewportPointToRay(Vector3 p) const;
    Ray ScreenPointToRay(Vector3 p) const;

    // Draws now (also a disabled camera), once, with its image effects.
    void Render();
    void RenderWithShader(Shader* shader, const std::string& replacementTag);
    // Drawn with this shader in place of each material's, for materials whose shader has a value
    // of `tag` that the replacement also has ("" replaces all).
    void SetReplacementShader(Shader* shader, const std::string& tag);
    void ResetReplacementShader() { replacement_ = nullptr, replacementTag_.clear(); }
    Shader* replacementShader() const { return replacement_.get(); }
    const std::string& replacementTag() const { return replacementTag_; }

    // The six frustum planes (normals inward): left, right, bottom, top, near, far.
    std::array<Plane, 6> FrustumPlanes() const;
    // The same of any projection × view matrix (a projector's).
    static std::array<Plane, 6> FrustumPlanes(const Matrix4x4& viewProjection);

    // The camera tagged "MainCamera" that is enabled (the first such), or null.
    static Camera* main();
    // The camera drawing now (inside its render), else null.
    static Camera* current();
    static std::vector<Camera*> allCameras();
    // The same into a list the caller keeps (the renderer asks every frame).
    static void GetAllCameras(std::vector<Camera*>& out);
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& t) {
        t.Field("fieldOfView", &Camera::fieldOfView_)
            .Field("nearClipPlane", &Camera::near_)
            .Field("farClipPlane", &Camera::far_)
            .Field("orthographic", &Camera::orthographic_)
            .Field("orthographicSize", &Camera::orthographicSize_)
            .Field("depth", &Camera::depth_)
            .Field("clearFlags", &Camera::clearFlags_)
            .Field("backgroundColor", &Camera::background_)
            .Field("cullingMask", &Camera::cullingMask_)
            .Field("rect", &Camera::rectValues_)
            .Field("replacementShader", &Camera::replacement_)
            .Field("replacementTag", &Camera::replacementTag_);
    }

private:
    friend class RenderSystem;
    float fieldOfView_ = 60;
    float near_ = 0.3f, far_ = 1000;
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    float aspect_ = 0;
    float depth_ = 0;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 0};
    int cullingMask_ = -1;
    std::array<float, 32> layerCull_{};
    Ref<RenderTexture> target_;
    Rect rect_{0, 0, 1, 1};
    std::vector<float> rectValues_;  // a template's [x, y, w, h], taken at Awake
    Matrix4x4 projection_, worldToCamera_;
    bool customProjection_ = false, customView_ = false;
    Ref<Shader> replacement_;
    std::string replacementTag_;

public:
    void Awake() override;
};

}  // namespace Engine
