#include "race/hud/DarkHole.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "foundation/scene/NodeHelpers.h"

namespace Game {

using Engine::Vector3;

Engine::MeshPtr DarkHole::MakeMesh() {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "DarkHole";
    mesh->MarkDynamic();
    mesh->SetVertices(std::vector<Vector3>(VertexCount));
    mesh->SetColors(std::vector<Engine::Color>(VertexCount, Engine::Color{1, 1, 1, 0.5f}));
    // Outer: 0 top right, 1 top left, 2 bottom right, 3 bottom left; the hole: 4 tr, 5 tl, 6 bl, 7 br.
    // The frame between them: top, left, bottom and right bands.
    mesh->SetTriangles({0, 1, 5, 0, 5, 4,   // top
                        1, 3, 6, 1, 6, 5,   // left
                        3, 2, 7, 3, 7, 6,   // bottom
                        2, 0, 4, 2, 4, 7}); // right
    return mesh;
}

void DarkHole::Awake() { ins_ = this; }

void DarkHole::OnDestroy() {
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
    if (!filter->sharedMesh() || filter->sharedMesh()->vertexCount() != VertexCount) filter->SetSharedMesh(MakeMesh());
    mesh_ = filter->sharedMesh();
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
    screenRate = cornerScreen.x > 0 ? camera->pixelWidth() / cornerScreen.x : 0;
    verts = mesh_->vertices();
    verts.resize(VertexCount);
    verts[0] = c, verts[1] = b, verts[2] = d, verts[3] = a;
    mesh_->SetVertices(verts);
    mesh_->SetColors(std::vector<Engine::Color>(VertexCount, Engine::Color{1, 1, 1, Alpha}));
    return true;
}

void DarkHole::Set(Engine::Rect screenRect) {
    if (!Measure()) return;
    const float depth = cam->nearClipPlane() + 1;
    const Vector3 v = cam->ScreenToViewportPoint({screenRect.x, screenRect.y, depth});
    const float rate = screenRate > 0 ? screenRate : 1;
    rect = {cornerScreen.x * (v.x - 0.5f), (v.y - 0.5f) * cornerScreen.y, screenRect.width / rate,
            screenRect.height / rate};
    Rebuild();
}

void DarkHole::Rebuild() {
    const Vector3 bl{rect.x, rect.y, 0}, tl{rect.x, rect.y + rect.height, 0},
        tr{rect.x + rect.width, rect.y + rect.height, 0}, br{rect.x + rect.width, rect.y, 0};
    verts[4] = verts[8] = tr;
    verts[5] = verts[9] = tl;
    verts[6] = verts[10] = bl;
    verts[7] = verts[11] = br;
    mesh_->SetVertices(verts);
    mesh_->SetColors(std::vector<Engine::Color>(VertexCount, Engine::Color{1, 1, 1, Alpha}));
}

void DarkHole::SetByWorld(Vector3 worldPos, Engine::Vector2 size) {
    Engine::Camera* camera = cam.get();
    if (!camera) {
        Engine::Debug::LogError("camera is null ,darkhole will be disable!");
        return;
    }
    const Vector3 p = camera->WorldToScreenPoint(worldPos);
    Set({p.x - size.x / 2, p.y - size.y / 2, size.x, size.y});
}

void DarkHoleTest::Update() {
    DarkHole* hole = DarkHole::ins();
    if (!hole) return;
    const Vector3 m = Engine::Input::mousePosition();
    hole->Set({m.x - radius / 2, m.y - radius / 2, radius, radius});
}

}  // namespace Game
