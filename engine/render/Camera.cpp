/*
 * Computes a camera's matrices, converts points between world, viewport and screen, and keeps the
 * list of enabled cameras. A world point goes through the view matrix, then the projection, then
 * the pixel rectangle; the reverse path inverts the product of both matrices. Conversions
 * recompute the matrices and rectangle on each call, so a moved transform or resized target shows
 * at once. The list and the current camera are plain pointers shared by all cameras, which is why
 * disabling and destruction take a camera out of the list. Drawing itself is handed to
 * RenderSystem.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// In the order the cameras were enabled; main() depends on that order when several match.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> v;
    return v;
}
Camera*& Current() {
    static Camera* c = nullptr;
    return c;
}

}  // namespace

Camera::~Camera() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Without this, current() would return a dangling pointer after a camera is destroyed during
    // its own render.
    if (Current() == this) Current() = nullptr;
}

void Camera::Awake() {
    // Any other count of values leaves rect_ as it was.
    if (rectValues_.size() == 4) rect_ = {rectValues_[0], rectValues_[1], rectValues_[2], rectValues_[3]};
}

void Camera::OnEnable() {
    Enabled().push_back(this);
    RenderSystem::EnsureInstalled();
}

void Camera::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Keeps the angle above 0 and below 180 degrees, where a perspective projection degenerates.
void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 0.00001f, 179.0f); }

int Camera::targetWidth() const { return target_ ? target_->width : Screen::width(); }
int Camera::targetHeight() const { return target_ ? target_->height : Screen::height(); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // The normalised rectangle is kept inside the target.
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    // The far edges are clamped rather than the size: x 0.75 with width 0.5 on an 800-pixel target
    // gives x 600 and width 200.
    const float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f), y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

void Camera::SetPixelRect(Rect r) {
    const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // Stored as fractions of the present target, so the rectangle scales when the target's size
    // changes. Clamping is left to pixelRect().
    rect_ = {r.x / w, r.y / h, r.width / w, r.height / h};
}

// At least 1, so an empty or very thin rectangle still gives a usable size.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return projection_;
    if (orthographic_) {
        // orthographicSize_ is half the height: size 5 at aspect 2 shows 20 by 10 units.
        const float h = orthographicSize_, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (customView_) return worldToCamera_;
    const Transform* t = transform();
    // Camera space looks down -z; scale does not apply to a view.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const {
    // Lengyel's oblique near plane: the projection's third row becomes the clip plane, scaled so
    // that the far plane still bounds the frustum.
    Matrix4x4 m = projectionMatrix();
    const Matrix4x4 inv = m.inverse();
    // The far-plane corner that lies furthest along the clip plane's normal, taken back to camera
    // space.
    const Vector4 q = inv * Vector4(Mathf::Sign(clipPlane.x), Mathf::Sign(clipPlane.y), 1.0f, 1.0f);
    const float dot = clipPlane.x * q.x + clipPlane.y * q.y + clipPlane.z * q.z + clipPlane.w * q.w;
    const Vector4 c{clipPlane.x * (2.0f / dot), clipPlane.y * (2.0f / dot), clipPlane.z * (2.0f / dot),
                    clipPlane.w * (2.0f / dot)};
    // Near is row 3 + row 2, so this subtraction makes that sum exactly c. The factor 2 / dot
    // makes c · q = 2, which leaves q on the far plane.
    m.m20 = c.x - m.m30;
    m.m21 = c.y - m.m31;
    m.m22 = c.z - m.m32;
    m.m23 = c.w - m.m33;
    return m;
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    const Vector3 cam = worldToCameraMatrix().MultiplyPoint3x4(p);
    const Vector4 clip = projectionMatrix() * Vector4(cam, 1.0f);
    // A point in the camera's own plane has w = 0 in perspective; the tiny value avoids dividing
    // by zero.
    const float w = clip.w != 0 ? clip.w : 1e-7f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -cam.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    // The point at distance p.z in front of the camera on the ray through (p.x, p.y).
    const Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    const Vector3 nearPoint = inv.MultiplyPoint({p.x * 2 - 1, p.y * 2 - 1, -1});
    const Vector3 farPoint = inv.MultiplyPoint({p.x * 2 - 1, p.y * 2 - 1, 1});
    const Matrix4x4 view = worldToCameraMatrix();
    const float zn = -view.MultiplyPoint3x4(nearPoint).z, zf = -view.MultiplyPoint3x4(farPoint).z;
    // Depth changes linearly along the ray, so this holds for perspective and orthographic alike.
    // With zn 1 and zf 101, p.z 51 gives t = 0.5; depths outside that range extrapolate.
    const float t = zf != zn ? (p.z - zn) / (zf - zn) : 0.0f;
    return nearPoint + (farPoint - nearPoint) * t;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    const Rect r = pixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    const Rect r = pixelRect();
    return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0, p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

Ray Camera::ViewportPointToRay(Vector3 p) const {
    // The ray starts on the near plane; the second point, one unit deeper, gives its direction.
    // p.z is ignored.
    const Vector3 a = ViewportToWorldPoint({p.x, p.y, near_});
    const Vector3 b = ViewportToWorldPoint({p.x, p.y, near_ + 1});
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(Vector3 p) const { return ViewportPointToRay(ScreenToViewportPoint(p)); }

std::array<Plane, 6> Camera::FrustumPlanes() const { return FrustumPlanes(projectionMatrix() * worldToCameraMatrix()); }

std::array<Plane, 6> Camera::FrustumPlanes(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const auto plane = [](Vector4 v) {
        const float len = Vector3(v.x, v.y, v.z).magnitude();
        return Plane(Vector3(v.x, v.y, v.z), len > 0 ? v.w / len : 0.0f);
    };
    // A point is inside when -w <= x, y, z <= w in clip space, so each bound becomes row 3 plus or
    // minus another row: x >= -w is r3 + r0. Dividing w by the normal's length turns the offset
    // into a distance.
    return {plane(r3 + r0), plane(r3 - r0), plane(r3 + r1), plane(r3 - r1), plane(r3 + r2), plane(r3 - r2)};
}

void Camera::Render() { RenderSystem::RenderCamera(*this); }

void Camera::RenderWithShader(Shader* shader, const std::string& tag) {
    Ref<Shader> saved = replacement_;
    std::string savedTag = replacementTag_;
    SetReplacementShader(shader, tag);
    Render();
    // Put back after the draw, so a replacement set earlier with SetReplacementShader stays in
    // force for later frames.
    replacement_ = saved;
    replacementTag_ = savedTag;
}

void Camera::SetReplacementShader(Shader* shader, const std::string& tag) {
    replacement_ = shader;
    replacementTag_ = tag;
}

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::current() { return Current(); }
void SetCurrentCamera(Camera* c) { Current() = c; }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    // Clearing first drops the caller's old entries while the vector keeps its capacity for reuse.
    out.clear();
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c);
}

}  // namespace Engine
