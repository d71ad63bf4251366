/*
 * Builds a frame-shaped mesh that fills a camera's view around a rectangular hole. Start measures
 * the view at the near plane, derives the pixel scale and creates the mesh; until then, requests
 * to place the hole are dropped, not remembered. Afterwards SetByWorld turns a world point into a
 * screen rectangle, Set converts that into local units and moves the four inner vertices, and
 * Apply uploads them. The triangles never change, since only positions move.
 */
#include "ui/effects/QuadMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace Vantor {

using Engine::Vector3;

// Six indices a side, in the order left, top, right, bottom. The left band, for example, joins
// outer corners 0 and 1 to hole corners 4 and 5. No triangle uses hole corners alone, which is
// what leaves the hole open.
const std::vector<int>& QuadMask::Triangles() {
    // The frame between the outer rectangle (0-3) and the hole (4-7).
    static const std::vector<int> t = {5, 4, 0, 5, 0, 1, 6, 5, 1, 6, 1, 2, 7, 6, 2, 7, 2, 3, 4, 7, 3, 4, 3, 0};
    return t;
}

// Without a camera the corners are all zero.
const std::array<Vector3, 4>& QuadMask::GetWorldCorners(const Engine::Camera* cam, float depth,
                                                        const Engine::Transform* relativeTo) {
    if (!cam) {
        mSides = {};
        return mSides;
    }
    if (cam->orthographic()) {
        const float s = cam->orthographicSize();
        const Engine::Rect vp = cam->rect();
        const float screen = Engine::Screen::height() > 0
                                 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height())
                                 : 1.0f;
        // The camera's own viewport changes the shape of its view: on a 1920 by 1080 screen, a
        // camera using half the width and the full height has an aspect of 1.778 × 0.5 = 0.889.
        // With an orthographic size of 5, the view then reaches 4.44 units to each side and 5 up
        // and down. A zero height falls back to 1 to avoid dividing by it.
        const float aspect = screen * (vp.height > 0 ? vp.width / vp.height : 1.0f);
        const Engine::Quaternion rot = cam->transform()->rotation();
        const Vector3 at = cam->transform()->position();
        mSides = {rot * Vector3(-s * aspect, -s, depth) + at, rot * Vector3(-s * aspect, s, depth) + at,
                  rot * Vector3(s * aspect, s, depth) + at, rot * Vector3(s * aspect, -s, depth) + at};
    } else {
        mSides = {cam->ViewportToWorldPoint({0, 0, depth}), cam->ViewportToWorldPoint({0, 1, depth}),
                  cam->ViewportToWorldPoint({1, 1, depth}), cam->ViewportToWorldPoint({1, 0, depth})};
    }
    if (relativeTo)
        for (Vector3& p : mSides) p = relativeTo->InverseTransformPoint(p);
    return mSides;
}

void QuadMask::Start() {
    if (!Camera) Camera = GetComponent<Engine::Camera>();
    Engine::Camera* cam = Camera.get();
    if (!cam) {
        Engine::Debug::LogError("camera not found");
        return;
    }
    const float near = cam->nearClipPlane();
    // Relies on the object being a child of the camera, so that this local position lies on the
    // near plane.
    transform()->SetLocalPosition({0, 0, near});
    // `auto` makes a copy here, so later calls that overwrite the shared array cannot change these
    // corners.
    const auto corners = GetWorldCorners(cam, near, nullptr);
    const Vector3 at = transform()->position();
    std::array<Vector3, 4> local;
    for (int i = 0; i < 4; ++i) {
        local[i] = corners[i] - at;
        local[i].z = 0;
    }
    // Width is the length of the top edge, height that of the left edge. A view 2 units wide shown
    // on 1920 pixels gives a screenRate of 960; a width of zero gives 0, which Set refuses.
    cornerScreen = {(local[1] - local[2]).magnitude(), (local[0] - local[1]).magnitude()};
    screenRate = cornerScreen.x > 0 ? cam->pixelRect().width / cornerScreen.x : 0;
    // With the hole's corners on the outer ones, the four bands have no area, so the mask draws
    // nothing until Set moves the hole.
    for (int i = 0; i < 4; ++i) verts[i] = verts[i + 4] = local[i];

    if (!mesh_) {
        mesh_ = std::make_shared<Engine::Mesh>();
        mesh_->name = "QuadMask";
        mesh_->MarkDynamic();
    }
    // Vertices go in before the triangles that index them.
    Apply();
    mesh_->SetTriangles(Triangles());
    auto* filter = GetComponent<Engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(mesh_);
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<Engine::MeshRenderer>();
    // A material already assigned by code wins over the shader name; with neither, the renderer is
    // left as it is.
    if (!Material && !materialShader_.empty()) Material = Engine::Material::Create(materialShader_);
    if (Material) renderer->SetSharedMaterial(Material);
}

void QuadMask::Apply() {
    if (!mesh_) return;
    mesh_->SetVertices(std::vector<Vector3>(verts.begin(), verts.end()));
    mesh_->RecalculateBounds();
}

void QuadMask::Set(Engine::Rect screenRect) {
    Engine::Camera* cam = Camera.get();
    if (!cam || !mesh_) return;
    // A mask that could not measure its camera has no scale to place a hole with.
    if (screenRate <= 0) return;
    const Vector3 v = cam->ScreenToViewportPoint({screenRect.x, screenRect.y, cam->nearClipPlane()});
    rect = {cornerScreen.x * (v.x - 0.5f), (v.y - 0.5f) * cornerScreen.y, screenRect.width / screenRate,
            screenRect.height / screenRate};
    const float x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    verts[4] = {x, y, 0};
    verts[5] = {x, y + h, 0};
    verts[6] = {x + w, y + h, 0};
    verts[7] = {x + w, y, 0};
    Apply();
}

void QuadMask::SetByWorld(Vector3 worldPos, Engine::Vector2 wh) {
    Engine::Camera* cam = Camera.get();
    if (!cam) return;
    const Vector3 p = cam->WorldToScreenPoint(worldPos);
    // Set wants the bottom-left corner, so half the size comes off the centre: a point at (960,
    // 540) with 200 by 100 pixels starts at (860, 490).
    Set({p.x - wh.x / 2, p.y - wh.y / 2, wh.x, wh.y});
}

}  // namespace Vantor
