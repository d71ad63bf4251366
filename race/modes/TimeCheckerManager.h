#pragma once
// The time check points of a race line: one spawner per check point, in track order, carrying its
// settings; at creation each spawns its check point from the "TimeCheckPoint" template. Outside a
// Timing race the manager removes them all when the scene starts.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "race/modes/TimeCheckPoint.h"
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
    Engine::Ref<TimeCheckPoint> Checker;
    std::string _templateName = "TimeCheckPoint";

    void Spawn();
    // Nothing when there is a check point already.
    void CreateChecker();
    // The settings onto the check point: times, gate, zone widths and the perfect zone's place.
    void CopyValue();

    // Authoring: a changed setting takes the first child's check point when there is none yet, then
    // copies; ResetValue reads the check point's settings back.
    void OnValueChanged();
    void ResetValue();

    static void Reflect(Engine::TypeBuilder<TimeCheckerSpawner>& t) {
        t.Field("RecoverTime", &TimeCheckerSpawner::RecoverTime)
            .Field("PerfectReward", &TimeCheckerSpawner::PerfectReward)
            .Field("NormalFieldWidth", &TimeCheckerSpawner::NormalFieldWidth)
            .Field("PerfectFieldWidth", &TimeCheckerSpawner::PerfectFieldWidth)
            .Field("PerfectFieldPosX", &TimeCheckerSpawner::PerfectFieldPosX)
            .Field("WayPoint", &TimeCheckerSpawner::WayPoint)
            .Field("Checker", &TimeCheckerSpawner::Checker)
            .Field("_templateName", &TimeCheckerSpawner::_templateName);
    }
};

class TimeCheckerManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TimeCheckerManager, Engine::MonoBehaviour, "Game.TimeCheckerManager")
public:
    std::vector<Engine::Ref<TimeCheckerSpawner>> TimeCheckPointList;

    void Awake() override;
    void Start() override;

    // A new list of every spawner's check point, in spawner order.
    std::vector<TimeCheckPoint*> GetCheckPointList() const;
    void HideTimeChecker();

    static void Reflect(Engine::TypeBuilder<TimeCheckerManager>& t) {
        t.Field("TimeCheckPointList", &TimeCheckerManager::TimeCheckPointList);
    }
};

}  // namespace Game
