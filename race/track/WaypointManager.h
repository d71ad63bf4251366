#pragma once
// A closed chain of gates: the track's chain measures every racer's progress, the AI's chain runs
// beside it gate for gate.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "race/track/WaypointNode.h"

namespace Game {

class BikeBase;

class WaypointManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(WaypointManager, Engine::MonoBehaviour, "Game.WaypointManager")
public:
    float WayWidth = 50.0f;
    std::string wpIconName = "icon_waypoint";
    std::string spIconName = "icon_startpoint";
    std::string fpIconName = "icon_finishpoint";
    Engine::Color gizmosColor = Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    bool alwaysGizmos = false;
    Engine::Ref<WaypointNode> StartPoint;
    Engine::Ref<WaypointNode> FinishPoint;
    float _wayLength = -1.0f;
    bool IsReverse = false;
    std::vector<Engine::Ref<WaypointNode>> WaypointList;

    // Finds the start and finish gates.
    void OnEnable() override;

    // One lap: the sum of every gate's NextDistance, the closing stretch included; computed once.
    float WayLength();
    // The gate whose centre is nearest (the first on equal distances); null for an empty chain.
    WaypointNode* FindNearestNode(Engine::Vector3 pos) const;
    // The nearest gate, or its previous gate when pos is still behind it.
    WaypointNode* FindCurrentNode(Engine::Vector3 pos) const;
    // Distance along the track from a racer's bike to a gate ahead; 0 for a gate of another chain.
    float GetDisToWayPoint(const BikeBase* bike, const WaypointNode* targetNode) const;

    // Authoring: index, name, order, links, distances, facing and gate ends of every gate.
    void ReCaculate();
    // Authoring: runs the chain the other way round.
    void Reverse();
    // Authoring: destroys the gates and starts again with a single one.
    void Reset();

    size_t Count() const { return WaypointList.size(); }
    WaypointNode* At(size_t i) const { return i < WaypointList.size() ? WaypointList[i].get() : nullptr; }

    static void Reflect(Engine::TypeBuilder<WaypointManager>& t) {
        t.Field("WayWidth", &WaypointManager::WayWidth)
            .Field("wpIconName", &WaypointManager::wpIconName)
            .Field("spIconName", &WaypointManager::spIconName)
            .Field("fpIconName", &WaypointManager::fpIconName)
            .Field("gizmosColor", &WaypointManager::gizmosColor)
            .Field("alwaysGizmos", &WaypointManager::alwaysGizmos)
            .Field("StartPoint", &WaypointManager::StartPoint)
            .Field("FinishPoint", &WaypointManager::FinishPoint)
            .Field("_wayLength", &WaypointManager::_wayLength)
            .Field("IsReverse", &WaypointManager::IsReverse)
            .Field("WaypointList", &WaypointManager::WaypointList);
    }
};

}  // namespace Game
