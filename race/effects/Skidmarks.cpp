/*
 * Turns tyre contacts into strips of quads. Each WheelSkidmarks keeps the number of its last
 * section and passes it to AddSkidMark, which links the new section to it in the shared ring, so
 * several wheels can interleave without mixing their strips. AddSkidMark just raises a flag, and
 * the maker's LateUpdate rebuilds the mesh from the ring. The flag outlasts frames that are not
 * drawn and covers marks added after that LateUpdate, so they appear with the next rebuild.
 */
#include "race/effects/Skidmarks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace Game {

using Engine::Vector3;
using Engine::Vector4;

void SkidmarkMaker::Awake() {
    ins_ = this;
    mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "Skidmarks";
    mesh->MarkDynamic();
    if (auto* filter = GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(mesh);
}

// Sections are stored in world positions, so the mesh's object has to sit unrotated at the origin
// or the marks would appear displaced.
void SkidmarkMaker::Start() { transform()->SetPositionAndRotation(Vector3::zero(), Engine::Quaternion::identity()); }

void SkidmarkMaker::OnDestroy() {
    if (ins_.get() == this) ins_ = nullptr;
}

int SkidmarkMaker::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
    intensity = std::min(intensity, 1.0f);
    if (intensity < 0) return -1;
    markSection& s = skidmarks[static_cast<size_t>(numMarks % maxMarks)];
    s.pos = pos + normal * groundOffset;
    s.normal = normal;
    s.intensity = intensity;
    s.lastIndex = lastIndex;
    if (lastIndex != -1) {
        markSection& p = skidmarks[static_cast<size_t>(lastIndex % maxMarks)];
        const Vector3 dir = Vector3::Cross(s.pos - p.pos, normal).normalized();
        s.posl = s.pos + dir * markWidth * 0.5f;
        s.posr = s.pos - dir * markWidth * 0.5f;
        s.tangent = Vector4(dir.x, dir.y, dir.z, 1);
        if (p.lastIndex == -1) {
            p.tangent = s.tangent;
            p.posl = s.pos + dir * markWidth * 0.5f;
            p.posr = s.pos - dir * markWidth * 0.5f;
        }
    }
    updated = true;
    return numMarks++;
}

void SkidmarkMaker::LateUpdate() {
    // The ring keeps every mark; the mesh is built only for a frame that is drawn.
    if (!updated || !Engine::RenderSystem::rendersFrames()) return;
    updated = false;
    UpdateSkidmarksMesh();
}

void SkidmarkMaker::UpdateSkidmarksMesh() {
    mesh->Clear();
    int q = 0;
    const int n = std::min(numMarks, maxMarks);
    for (int i = 0; i < n; ++i) {
        const markSection& s = skidmarks[static_cast<size_t>(i)];
        // Section numbers count on without wrapping, so after 300 marks the ring holds 44 to 299
        // and slot 43 belongs to section 299. The test leaves out sections continuing number 44 or
        // lower; following an overwritten link would stretch a quad to an unrelated mark.
        if (s.lastIndex == -1 || s.lastIndex <= numMarks - maxMarks) continue;
        const markSection& p = skidmarks[static_cast<size_t>(s.lastIndex % maxMarks)];
        const size_t v = static_cast<size_t>(q) * 4;
        vertices[v] = p.posl, vertices[v + 1] = p.posr, vertices[v + 2] = s.posl, vertices[v + 3] = s.posr;
        normals[v] = normals[v + 1] = p.normal;
        normals[v + 2] = normals[v + 3] = s.normal;
        tangents[v] = tangents[v + 1] = p.tangent;
        tangents[v + 2] = tangents[v + 3] = s.tangent;
        colors[v] = colors[v + 1] = Engine::Color(0, 0, 0, p.intensity);
        colors[v + 2] = colors[v + 3] = Engine::Color(0, 0, 0, s.intensity);
        uvs[v] = {0, 0}, uvs[v + 1] = {1, 0}, uvs[v + 2] = {0, 1}, uvs[v + 3] = {1, 1};
        // The two triangles share the edge between the second and third vertex. For q = 3 the
        // vertices are 12 to 15, and the indices 12, 14, 13 and 14, 15, 13 go into entries 18 to
        // 23.
        const int b = q * 4;
        const size_t t = static_cast<size_t>(q) * 6;
        triangles[t] = b, triangles[t + 1] = b + 2, triangles[t + 2] = b + 1;
        triangles[t + 3] = b + 2, triangles[t + 4] = b + 3, triangles[t + 5] = b + 1;
        ++q;
    }
    quads_ = q;
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTangents(tangents);
    mesh->SetTriangles(triangles);
    mesh->SetColors(colors);
    mesh->SetUVs(uvs);
    mesh->RecalculateBounds();
}

void WheelSkidmarks::OnEnable() { lastSkidmark = -1; }

void WheelSkidmarks::LateUpdate() {
    Engine::Transform* hitPoint = groundHit.get();
    if (!hitPoint) return;
    Game::SkidmarkMaker* maker = SkidmarkMaker.get();
    if (!maker) {
        SetEnabled(false);
        return;
    }
    Engine::WheelHit hit;
    Engine::WheelCollider* wc = wheel_col.get();
    // A slip of 0.45 passes the default threshold and gives an intensity of 0.95; from 0.5 on
    // AddSkidMark caps it at 1. Otherwise the number is reset, so the next mark starts a strip
    // instead of bridging the gap.
    if (wc && wc->GetGroundHit(hit) && (_forceSkidmarks || std::fabs(hit.sidewaysSlip) > startSlipValue))
        lastSkidmark = maker->AddSkidMark(hitPoint->position(), hit.normal, std::fabs(hit.sidewaysSlip) + 0.5f, lastSkidmark);
    else
        lastSkidmark = -1;
}

}  // namespace Game
