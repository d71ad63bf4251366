/*
 * Lays a translucent overlay over a camera's view and leaves a rectangular opening in it.
 * SetByWorld turns a world point into a screen rectangle and hands it to Set, which measures the
 * view, converts the rectangle to local units and rewrites the hole in the mesh. Measuring has to
 * come first, because the later steps use the size, scale and vertices it stores.
 */
#include "race/hud/DarkHole.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/HoleMesh.h"
#include "engine/render/Renderer.h"
#include "foundation/scene/NodeHelpers.h"

namespace Game {

using Engine::Vector3;

void DarkHole::Awake() { ins_ = this; }

void DarkHole::OnDestroy() {
    // Another overlay may have woken since and taken the slot, in which case it stays registered.
    if (ins_.get() == this) ins_.Reset();
}

bool DarkHole::Measure() {
    Engine::Camera* camera = cam.get();
    if (!camera) {
        Engine::Debug::LogError("camera is null ,darkhole will be disable!");
        return false;
    }
    auto* filter = GetComponent<Engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<Engine::MeshFilter>();
    if (!filter->sharedMesh() || filter->sharedMesh()->vertexCount() != VertexCount)
        filter->SetSharedMesh(Engine::HoleMesh::Create());
    mesh_ = filter->sharedMesh();
    // One unit beyond the near plane, so the camera does not clip the overlay away.
    const float depth = camera->nearClipPlane() + 1;
    transform()->SetLocalPosition({0, 0, depth});
    TransformExtensionMethods::CounteractLocalScale(transform());
    const Vector3 at = transform()->position();
    auto corner = [&](float x, float y) {
        Vector3 p = camera->ViewportToWorldPoint({x, y, depth}) - at;
        p.z = 0;
        return p;
    };
    const Vector3 a = corner(0, 0), b = corner(0, 1), c = corner(1, 1), d = corner(1, 0);
    cornerScreen = {(b - c).magnitude(), (a - b).magnitude()};
    // A view 1280 pixels and 16 units wide gives 80 pixels per unit. A zero width gives 0, which
    // Set replaces with 1 before dividing.
    screenRate = cornerScreen.x > 0 ? camera->pixelWidth() / cornerScreen.x : 0;
    verts = mesh_->vertices();
    Engine::HoleMesh::SetOuter(verts, a, b, c, d);
    Engine::HoleMesh::Apply(*mesh_, verts, Engine::Color{1, 1, 1, Alpha});
    return true;
}

void DarkHole::Set(Engine::Rect screenRect) {
    if (!Measure()) return;
    const float depth = cam->nearClipPlane() + 1;
    const Vector3 v = cam->ScreenToViewportPoint({screenRect.x, screenRect.y, depth});
    const float rate = screenRate > 0 ? screenRate : 1;
    // Local positions count from the middle of the view: on a 16-unit overlay, viewport x 0.75
    // becomes 16 * 0.25 = 4.
    rect = {cornerScreen.x * (v.x - 0.5f), (v.y - 0.5f) * cornerScreen.y, screenRect.width / rate,
            screenRect.height / rate};
    Rebuild();
}

void DarkHole::Rebuild() {
    Engine::HoleMesh::SetHole(verts, rect);
    Engine::HoleMesh::Apply(*mesh_, verts, Engine::Color{1, 1, 1, Alpha});
}

void DarkHole::SetByWorld(Vector3 worldPos, Engine::Vector2 size) {
    Engine::Camera* camera = cam.get();
    if (!camera) {
        Engine::Debug::LogError("camera is null ,darkhole will be disable!");
        return;
    }
    const Vector3 p = camera->WorldToScreenPoint(worldPos);
    // Set expects the rectangle's corner, so a width of 100 centred on x 400 starts at 350.
    Set({p.x - size.x / 2, p.y - size.y / 2, size.x, size.y});
}

void DarkHoleTest::Update() {
    DarkHole* hole = DarkHole::ins();
    if (!hole) return;
    const Vector3 m = Engine::Input::mousePosition();
    hole->Set({m.x - radius / 2, m.y - radius / 2, radius, radius});
}

}  // namespace Game
