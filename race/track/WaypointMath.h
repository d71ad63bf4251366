#pragma once
// Gate geometry shared by progress tracking, the AI and the homing props, and the ray casts that
// put things on the road.
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Game {

class WaypointNode;

// A downward ray's hit on the road.
struct RoadHit {
    Engine::Vector3 point;
    Engine::Vector3 normal;
    float distance = 0.0f;
};

class WaypointMath {
public:
    // Crossing point of the lines a-b and c-d: 1 inside both segments, -1 outside, 0 for a
    // degenerate a-b or parallel lines (then `intersection` is left as it was).
    static int GetIntersection(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 d,
                               Engine::Vector2& intersection);
    // The same in the ground plane (x, z); the result holds (x, z).
    static int GetIntersection(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d,
                               Engine::Vector2& intersection);
    // The segment from nowNode's centre to newPos crosses the gate `next` between its ends.
    static bool CheckPassWaypoint(Engine::Vector3 newPos, const WaypointNode* nowNode, const WaypointNode* next);
    // Distance from the point to the infinite line through the two points.
    static float DisPoint2Line(Engine::Vector3 point, Engine::Vector3 linePoint1, Engine::Vector3 linePoint2);

    // Road and wall casts against the layers "29_Road" and "28_Wall".
    static Engine::Vector3 AttachRoadPoint(Engine::Vector3 pos);
    static std::optional<RoadHit> AttachRoadPointMesh(Engine::Vector3 pos);
    static Engine::Vector3 AttachRoadPointNearest(Engine::Vector3 pos);
    static float LengthLeftWallPoint(const Engine::Transform* t);
    static float LengthRightWallPoint(const Engine::Transform* t);
};

}  // namespace Game
