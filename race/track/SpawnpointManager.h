#pragma once
// The starting grid: one slot per racer, in grid order.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

class SpawnpointNode : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SpawnpointNode, Engine::MonoBehaviour, "Game.SpawnpointNode")
public:
    Engine::Vector3 Position() const;
};

class SpawnpointManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SpawnpointManager, Engine::MonoBehaviour, "Game.SpawnpointManager")
public:
    std::vector<Engine::Ref<SpawnpointNode>> SpawnpointList;

    // The slot for a racer's spawn index; a negative index (or one past the grid) is the last slot.
    // Null for an empty grid.
    SpawnpointNode* GetSlot(int spawnPos) const;

    // Authoring: child order and names of the slots.
    void ReCaculate();
    // Authoring: every slot dropped onto the road.
    void Align();
    // Authoring: destroys the slots and starts again with one.
    void Reset();

    static void Reflect(Engine::TypeBuilder<SpawnpointManager>& t) {
        t.Field("SpawnpointList", &SpawnpointManager::SpawnpointList);
    }
};

}  // namespace Game
