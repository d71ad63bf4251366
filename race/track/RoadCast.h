#pragma once
// Ray casts of the race against the road and wall layers. Until the physics world carries the
// track's colliders, the casts run against the triangles of the track surfaces in the scene
// (`TrackSurface`); physics installs its own caster through `Caster`.
#include <functional>
#include <optional>
#include <vector>

#include "race/track/WaypointMath.h"

namespace Game {

class RoadCast {
public:
    static int RoadLayerMask();  // the layer "29_Road"
    static int WallLayerMask();  // the layer "28_Wall"

    // The nearest hit within maxDistance, or none.
    static std::optional<RoadHit> Cast(Engine::Vector3 origin, Engine::Vector3 direction, float maxDistance,
                                       int layerMask);
    // Every hit within maxDistance, nearest first.
    static std::vector<RoadHit> CastAll(Engine::Vector3 origin, Engine::Vector3 direction, float maxDistance,
                                        int layerMask);

    using CastAllFn = std::function<std::vector<RoadHit>(Engine::Vector3 origin, Engine::Vector3 direction,
                                                         float maxDistance, int layerMask)>;
    // Empty: the track surfaces' stand-in.
    static inline CastAllFn Caster;
};

}  // namespace Game
