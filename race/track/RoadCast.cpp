/*
 * Gathers road and wall hits for a ray from the enabled track surfaces, or from Caster when one is
 * set, and Cast takes the first of that list.
 */
#include "race/track/RoadCast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "race/track/TrackSurface.h"

namespace Game {

int RoadCast::RoadLayerMask() { return Engine::LayerMask::GetMask({"29_Road"}); }
int RoadCast::WallLayerMask() { return Engine::LayerMask::GetMask({"28_Wall"}); }

std::vector<RoadHit> RoadCast::CastAll(Engine::Vector3 origin, Engine::Vector3 direction, float maxDistance,
                                       int layerMask) {
    // Caster's result is not sorted here, so it must already be nearest first for Cast to be
    // right.
    if (Caster) return Caster(origin, direction, maxDistance, layerMask);
    std::vector<RoadHit> hits;
    for (const TrackSurface* s : TrackSurface::Enabled()) {
        const int layer = s->gameObject()->layer();
        // The range test comes first because shifting by a negative count or by more than 31 is
        // undefined.
        if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
        s->Raycast(origin, direction, maxDistance, hits);
    }
    // Surfaces append in the order they were enabled, which says nothing about distance.
    std::sort(hits.begin(), hits.end(), [](const RoadHit& a, const RoadHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RoadHit> RoadCast::Cast(Engine::Vector3 origin, Engine::Vector3 direction, float maxDistance,
                                      int layerMask) {
    auto hits = CastAll(origin, direction, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace Game
