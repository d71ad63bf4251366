/*
 * Holds a closed chain of gates and answers questions about position and distance along it.
 * ReCaculate derives each gate's links and distances from the order of WaypointList, and the
 * queries read those stored values, so it must run after the list changes or a gate moves.
 * WayLength caches its sum, and ReCaculate clears that cache.
 */
#include "race/track/WaypointManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/track/RaceLine.h"
#include "race/track/WaypointMath.h"

namespace Game {

using Engine::Vector3;

void WaypointManager::OnEnable() {
    StartPoint = nullptr;
    FinishPoint = nullptr;
    for (auto& r : WaypointList) {
        WaypointNode* n = r.get();
        if (!n) continue;
        if (n->Type == WayPointType::Start) StartPoint = n;
        if (n->Type == WayPointType::Finish) FinishPoint = n;
    }
    // Without typed gates the first two entries serve as start and finish; At gives null if the
    // list is too short.
    if (!StartPoint) {
        StartPoint = At(0);
        Engine::Debug::LogError("[Waypoint Manager] No Start Point!");
    }
    if (!FinishPoint) {
        FinishPoint = At(1);
        Engine::Debug::LogError("[Waypoint Manager] No Finish Point!");
    }
}

float WaypointManager::WayLength() {
    // -1 marks a length not yet computed; another stored value is returned as it is.
    if (std::fabs(_wayLength + 1.0f) < 1e-6f) {
        float sum = 0.0f;
        for (auto& r : WaypointList)
            if (const WaypointNode* n = r.get()) sum += n->NextDistance;
        _wayLength = sum;
    }
    return _wayLength;
}

WaypointNode* WaypointManager::FindNearestNode(Vector3 pos) const {
    WaypointNode* best = nullptr;
    float bestSq = 0.0f;
    for (auto& r : WaypointList) {
        WaypointNode* n = r.get();
        if (!n) continue;
        const float sq = (n->Position() - pos).sqrMagnitude();
        if (!best || sq < bestSq) {
            best = n;
            bestSq = sq;
        }
    }
    return best;
}

WaypointNode* WaypointManager::FindCurrentNode(Vector3 pos) const {
    WaypointNode* n = FindNearestNode(pos);
    if (!n || !n->NextPoint) return n;
    Engine::Vector2 hit;
    // If the line from the next gate's centre to pos crosses this gate, pos has not reached it
    // yet. With gates at z 0, 10 and 14, z 6 is nearest to 10 but yields gate 0, while z 11 yields
    // gate 10.
    if (WaypointMath::GetIntersection(n->NextPoint->Position(), pos, n->Left, n->Right, hit) == 1)
        return n->PrePoint ? n->PrePoint.get() : n;
    return n;
}

float WaypointManager::GetDisToWayPoint(const BikeBase* bike, const WaypointNode* targetNode) const {
    const RacerInfo* racer = bike ? bike->racerInfo() : nullptr;
    if (!racer || !targetNode) return 0.0f;
    const bool inChain = std::any_of(WaypointList.begin(), WaypointList.end(),
                                     [&](const Engine::Ref<WaypointNode>& r) { return r.get() == targetNode; });
    if (!inChain) return 0.0f;
    const WaypointNode* a = racer->ActuallyPoint.get();
    // With no ActuallyPoint the walk begins at the start gate of the race line's chain, or of this
    // one when there is no such chain.
    if (!a) {
        const RaceManager* rm = RaceManager::Ins();
        const RaceLine* line = rm ? rm->raceLine.get() : nullptr;
        const WaypointManager* wm = line ? line->WaypointManager.get() : nullptr;
        a = wm ? wm->StartPoint.get() : StartPoint.get();
    }
    if (!a || !a->NextPoint) return 0.0f;
    const WaypointNode* node = a->NextPoint.get();
    // Straight to the next gate, then gate to gate: 12 to the next one plus stretches of 40 and 35
    // gives 87 for a target two gates further on.
    float d = Vector3::Distance(bike->transform()->position(), node->Position());
    // Bounded by the chain's length, so a broken chain cannot loop for ever.
    for (size_t steps = 0; node && node != targetNode && steps < WaypointList.size(); ++steps) {
        d += node->NextDistance;
        node = node->NextPoint.get();
    }
    return d;
}

void WaypointManager::ReCaculate() {
    const size_t n = WaypointList.size();
    for (size_t i = 0; i < n; ++i) {
        WaypointNode* g = WaypointList[i].get();
        if (!g) continue;
        g->Index = static_cast<int>(i);
        g->transform()->SetSiblingIndex(static_cast<int>(i));
        g->gameObject()->SetName("wp " + std::to_string(i));
        g->Manager = this;
        // Adding n keeps the unsigned index from wrapping below zero. With 4 gates, gate 0 gets 3
        // as its previous and gate 3 gets 0 as its next, which closes the loop.
        g->PrePoint = WaypointList[(i + n - 1) % n].get();
        g->NextPoint = WaypointList[(i + 1) % n].get();
    }
    for (size_t i = 0; i < n; ++i) {
        WaypointNode* g = WaypointList[i].get();
        if (!g) continue;
        if (g->PrePoint) g->PreDistance = Vector3::Distance(g->Position(), g->PrePoint->Position());
        if (g->NextPoint) {
            g->NextDistance = Vector3::Distance(g->Position(), g->NextPoint->Position());
            // Gates at the same spot give no direction to face.
            if (g->NextDistance > 0.0f) g->transform()->LookAt(g->NextPoint->Position());
        }
        g->OnValidate();
    }
    _wayLength = -1.0f;
}

void WaypointManager::Reverse() {
    for (auto& r : WaypointList)
        if (WaypointNode* g = r.get()) std::swap(g->NextPoint, g->PrePoint);
    std::reverse(WaypointList.begin(), WaypointList.end());
    ReCaculate();
    // Moves the last two entries to the front: 0 1 2 3 was reversed to 3 2 1 0 and now becomes 1 0
    // 3 2. The order has changed again, so links and indices are rebuilt once more.
    if (WaypointList.size() >= 2) std::rotate(WaypointList.begin(), WaypointList.end() - 2, WaypointList.end());
    ReCaculate();
    IsReverse = !IsReverse;
}

void WaypointManager::Reset() {
    while (transform()->childCount() > 0) Engine::DestroyImmediate(transform()->GetChild(0)->gameObject());
    auto* g = Engine::GameObject::Create("wp 0");
    g->transform()->SetParent(transform(), false);
    auto* node = g->AddComponent<WaypointNode>();
    node->Manager = this;
    WaypointList = {node};
    ReCaculate();
}

}  // namespace Game
