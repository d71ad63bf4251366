/*
 * Keeps a gate's centre in its transform and derives the two stored ends from it; SetPosition
 * moves the centre alone, and OnValidate brings Left and Right after it.
 */
#include "race/track/WaypointNode.h"

#include "engine/core/Transform.h"
#include "race/track/WaypointManager.h"

namespace Game {

Engine::Vector3 WaypointNode::Position() const { return transform()->position(); }

void WaypointNode::SetPosition(Engine::Vector3 p) { transform()->SetPosition(p); }

void WaypointNode::OnValidate() {
    const Engine::Vector3 centre = Position();
    const Engine::Vector3 right = transform()->right();
    // With the centre at x = 100, right along +x and HalfWidth 20, Left lands at x = 80 and Right
    // at x = 120.
    Left = centre - right * HalfWidth;
    Right = centre + right * HalfWidth;
}

void WaypointNode::Reflect(Engine::TypeBuilder<WaypointNode>& t) {
    t.Field("Index", &WaypointNode::Index)
        .Field("HalfWidth", &WaypointNode::HalfWidth)
        .Field("Manager", &WaypointNode::Manager)
        .Field("NextPoint", &WaypointNode::NextPoint)
        .Field("PrePoint", &WaypointNode::PrePoint)
        .Field("NextDistance", &WaypointNode::NextDistance)
        .Field("PreDistance", &WaypointNode::PreDistance)
        .Field("Type", &WaypointNode::Type)
        .Field("Left", &WaypointNode::Left)
        .Field("Right", &WaypointNode::Right);
}

}  // namespace Game
