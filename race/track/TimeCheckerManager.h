#pragma once
// The time check points of a race line, as their spawners carry them: the settings of each check
// point in track order. The timing mode spawns and runs the check points themselves.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "race/track/WaypointNode.h"

namespace Game {

class TimeCheckerSpawner : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TimeCheckerSpawner, Engine::MonoBehaviour, "Game.TimeCheckerSpawner")
public:
    float RecoverTime = 15.0f;
    float PerfectReward = 0.2f;
    float NormalFieldWidth = 80.0f;
    float PerfectFieldWidth = 5.0f;
    float PerfectFieldPosX = 0.0f;
    Engine::Ref<WaypointNode> WayPoint;
    std::string _templateName = "TimeCheckPoint";

    static void Reflect(Engine::TypeBuilder<TimeCheckerSpawner>& t) {
        t.Field("RecoverTime", &TimeCheckerSpawner::RecoverTime)
            .Field("PerfectReward", &TimeCheckerSpawner::PerfectReward)
            .Field("NormalFieldWidth", &TimeCheckerSpawner::NormalFieldWidth)
            .Field("PerfectFieldWidth", &TimeCheckerSpawner::PerfectFieldWidth)
            .Field("PerfectFieldPosX", &TimeCheckerSpawner::PerfectFieldPosX)
            .Field("WayPoint", &TimeCheckerSpawner::WayPoint)
            .Field("_templateName", &TimeCheckerSpawner::_templateName);
    }
};

class TimeCheckerManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TimeCheckerManager, Engine::MonoBehaviour, "Game.TimeCheckerManager")
public:
    std::vector<Engine::Ref<TimeCheckerSpawner>> TimeCheckPointList;

    static void Reflect(Engine::TypeBuilder<TimeCheckerManager>& t) {
        t.Field("TimeCheckPointList", &TimeCheckerManager::TimeCheckPointList);
    }
};

}  // namespace Game
