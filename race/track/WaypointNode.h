#pragma once
// One gate of a waypoint chain: its centre is the transform's position and it faces the next gate.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace Game {

class WaypointManager;

enum class WayPointType { Normal = 1, Start = 2, Finish = 3 };

class WaypointNode : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(WaypointNode, Engine::MonoBehaviour, "Game.WaypointNode")
public:
    int Index = 0;
    float HalfWidth = 20.0f;
    Engine::Ref<WaypointManager> Manager;
    Engine::Ref<WaypointNode> NextPoint;
    Engine::Ref<WaypointNode> PrePoint;
    float NextDistance = 0.0f;
    float PreDistance = 0.0f;
    WayPointType Type = WayPointType::Normal;
    Engine::Vector3 Left;
    Engine::Vector3 Right;

    Engine::Vector3 Position() const;
    void SetPosition(Engine::Vector3 p);

    // Recomputes the gate's ends from its centre, right direction and half width (the editor runs
    // this whenever a value of the gate changes).
    void OnValidate();

    // Defined with the chain, which the gate refers to.
    static void Reflect(Engine::TypeBuilder<WaypointNode>& t);
};

// The gates of the AI chain; the same as a track gate.
class WaypointNodeAi : public WaypointNode {
    VANTOR_COMPONENT(WaypointNodeAi, WaypointNode, "Game.WaypointNodeAi")
};

}  // namespace Game
