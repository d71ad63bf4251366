#pragma once
// The triangles of a track's road or wall, read from a mesh resource ({"vertices": [[x, y, z] ...],
// "triangles": [i0, i1, i2 ...]}, the collision-mesh form). The object's layer says what it is.
// While the physics world does not hold the track, the race's casts hit these triangles.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "race/track/WaypointMath.h"

namespace Game {

class TrackSurface : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TrackSurface, Engine::MonoBehaviour, "Game.TrackSurface")
public:
    std::string mesh;  // resource path

    void OnEnable() override;
    void OnDisable() override;

    // Every hit of the ray on this surface within maxDistance (one per triangle hit).
    void Raycast(Engine::Vector3 origin, Engine::Vector3 direction, float maxDistance,
                 std::vector<RoadHit>& hits) const;
    size_t TriangleCount() const { return world_.size() / 3; }

    // The enabled surfaces, in the order they were enabled.
    static const std::vector<TrackSurface*>& Enabled();

    // Reads the mesh text; false with `error` set when it is malformed.
    static bool ParseMesh(const std::string& text, std::vector<Engine::Vector3>& vertices, std::vector<int>& triangles,
                          std::string& error);

    static void Reflect(Engine::TypeBuilder<TrackSurface>& t) { t.Field("mesh", &TrackSurface::mesh); }

private:
    void Build();
    std::vector<Engine::Vector3> world_;  // three corners per triangle, in world space
};

}  // namespace Game
