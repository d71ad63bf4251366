/*
 * Keeps the grid as an ordered list of slots, where a slot's list position is its spawn index, and
 * offers authoring steps that bring the scene objects in line with that list.
 */
#include "race/track/SpawnpointManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "race/track/WaypointMath.h"

namespace Game {

Engine::Vector3 SpawnpointNode::Position() const { return transform()->position(); }

SpawnpointNode* SpawnpointManager::GetSlot(int spawnPos) const {
    if (SpawnpointList.empty()) return nullptr;
    // In a grid of 8, both -1 and 8 give slot 7.
    if (spawnPos < 0 || spawnPos >= static_cast<int>(SpawnpointList.size())) return SpawnpointList.back().get();
    return SpawnpointList[static_cast<size_t>(spawnPos)].get();
}

void SpawnpointManager::ReCaculate() {
    for (size_t i = 0; i < SpawnpointList.size(); ++i) {
        SpawnpointNode* n = SpawnpointList[i].get();
        if (!n) continue;
        n->transform()->SetSiblingIndex(static_cast<int>(i));
        n->gameObject()->SetName("sp " + std::to_string(i));
    }
}

void SpawnpointManager::Align() {
    // A slot with no road under it stays where it is, since AttachRoadPoint then returns its
    // input.
    for (auto& r : SpawnpointList)
        if (SpawnpointNode* n = r.get()) n->transform()->SetPosition(WaypointMath::AttachRoadPoint(n->Position()));
}

// Destruction has to be immediate, because the loop ends only when childCount reaches zero.
void SpawnpointManager::Reset() {
    while (transform()->childCount() > 0) Engine::DestroyImmediate(transform()->GetChild(0)->gameObject());
    auto* g = Engine::GameObject::Create("sp 0");
    g->transform()->SetParent(transform(), false);
    SpawnpointList = {g->AddComponent<SpawnpointNode>()};
    ReCaculate();
}

}  // namespace Game
