/*
 * Turns a mesh resource into world-space triangles and tests rays against them. Enabling a surface
 * builds its triangles and enters it in a shared list, which RoadCast walks; disabling takes it
 * out again. The triangles are fixed at that moment, so moving the object later does not change
 * the hits until it is enabled again.
 */
#include "race/track/TrackSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "foundation/json/Json.h"

namespace Game {

using Engine::Vector3;
namespace Json = Vantor::Data::Json;

namespace {
std::vector<TrackSurface*>& Registry() {
    static std::vector<TrackSurface*> list;
    return list;
}
}  // namespace

const std::vector<TrackSurface*>& TrackSurface::Enabled() { return Registry(); }

void TrackSurface::OnEnable() {
    // A failed build leaves world_ empty; the surface is still listed but yields no hits.
    Build();
    Registry().push_back(this);
}

void TrackSurface::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// Stops at the first error, so on false the output vectors can hold partial data and must be
// ignored.
bool TrackSurface::ParseMesh(const std::string& text, std::vector<Vector3>& vertices, std::vector<int>& triangles,
                             std::string& error) {
    vertices.clear();
    triangles.clear();
    try {
        auto root = Json::JObject::Parse(text);
        auto vs = (*root)["vertices"];
        auto ts = (*root)["triangles"];
        if (vs->Type() != Json::JType::Array || ts->Type() != Json::JType::Array) {
            error = "vertices and triangles must be arrays";
            return false;
        }
        // Vertices are read first because each triangle index is checked against their count.
        for (int i = 0; i < vs->Count(); ++i) {
            auto v = (*vs)[i];
            if (v->Type() != Json::JType::Array || v->Count() != 3) {
                error = "vertex " + std::to_string(i) + " is not [x, y, z]";
                return false;
            }
            vertices.emplace_back((*v)[0]->AsFloat(), (*v)[1]->AsFloat(), (*v)[2]->AsFloat());
        }
        if (ts->Count() % 3 != 0) {
            error = "triangles are not whole";
            return false;
        }
        for (int i = 0; i < ts->Count(); ++i) {
            const int index = (*ts)[i]->AsInt();
            if (index < 0 || index >= static_cast<int>(vertices.size())) {
                error = "triangle index " + std::to_string(index) + " out of range";
                return false;
            }
            triangles.push_back(index);
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

void TrackSurface::Build() {
    world_.clear();
    const auto* asset = Engine::Resources::Load<Engine::TextAsset>(mesh);
    if (!asset) {
        Engine::Debug::LogError("[Track] missing surface mesh " + mesh);
        return;
    }
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::string error;
    if (!ParseMesh(asset->text(), vertices, triangles, error)) {
        Engine::Debug::LogError("[Track] bad surface mesh " + mesh + ": " + error);
        return;
    }
    world_.reserve(triangles.size());
    // Corners are stored once per use: indices 0 1 2 2 1 3 make six entries, two triangles of
    // three.
    for (int index : triangles) world_.push_back(transform()->TransformPoint(vertices[static_cast<size_t>(index)]));
}

void TrackSurface::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::vector<RoadHit>& hits) const {
    // With a unit direction, t below is a distance in world units and can be compared with
    // maxDistance.
    const Vector3 dir = direction.normalized();
    constexpr float kEps = 1e-7f;
    for (size_t i = 0; i + 2 < world_.size(); i += 3) {
        // Moeller-Trumbore, both faces.
        const Vector3 e1 = world_[i + 1] - world_[i];
        const Vector3 e2 = world_[i + 2] - world_[i];
        const Vector3 p = Vector3::Cross(dir, e2);
        const float det = Vector3::Dot(e1, p);
        // det is near zero when the ray runs parallel to the triangle or the triangle has no area,
        // so there is no usable crossing to divide out.
        if (std::fabs(det) < kEps) continue;
        const float inv = 1.0f / det;
        const Vector3 s = origin - world_[i];
        // For corners (0,0,0), (10,0,0), (0,0,10) and a ray from (2,5,3) straight down, det is
        // -100, u 0.2, v 0.3 and t 5, which is a hit.
        const float u = Vector3::Dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        const Vector3 q = Vector3::Cross(s, e1);
        const float v = Vector3::Dot(dir, q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        const float t = Vector3::Dot(e2, q) * inv;
        if (t < 0.0f || t > maxDistance) continue;
        Vector3 n = Vector3::Cross(e1, e2).normalized();
        // The normal is turned against the ray whatever the winding; in the example above (0,-1,0)
        // becomes (0,1,0).
        if (Vector3::Dot(n, dir) > 0.0f) n = -n;
        hits.push_back({origin + dir * t, n, t});
    }
}

}  // namespace Game
