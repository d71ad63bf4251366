#pragma once
// One time check point of a Timing race: a wide normal zone that counts the check point and earns
// its full time, a narrow perfect zone that earns a share of it, and a clock ornament. Only the
// player's bike is noticed.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "foundation/scene/Relays.h"
#include "race/track/WaypointNode.h"

namespace Game {

class TimeCheckPoint : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TimeCheckPoint, Engine::MonoBehaviour, "Game.TimeCheckPoint")
public:
    float RecoverTime = 15.0f;    // seconds, before the match's rate
    float PerfectReward = 0.2f;   // share of RecoverTime earned in the perfect zone; 0..1 when used
    Engine::Ref<WaypointNode> WayPoint;
    Engine::Ref<ColliderHelper> Perfect;
    Engine::Ref<ColliderHelper> Normal;
    Engine::Ref<Engine::GameObject> Clock;

    void Start() override;

    // The zone handlers; anything but the player's bike is ignored.
    void OnPerfectEnter(Engine::Collider* other);
    void OnNormalEnter(Engine::Collider* other);
    void OnNormalExit(Engine::Collider* other);

    // The collider belongs to a rigid body tagged Player that has a bike control.
    static bool IsPlayerBike(const Engine::Collider* other);

    static void Reflect(Engine::TypeBuilder<TimeCheckPoint>& t) {
        t.Field("RecoverTime", &TimeCheckPoint::RecoverTime)
            .Field("PerfectReward", &TimeCheckPoint::PerfectReward)
            .Field("WayPoint", &TimeCheckPoint::WayPoint)
            .Field("Perfect", &TimeCheckPoint::Perfect)
            .Field("Normal", &TimeCheckPoint::Normal)
            .Field("Clock", &TimeCheckPoint::Clock);
    }
};

}  // namespace Game
