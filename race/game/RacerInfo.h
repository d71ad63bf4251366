#pragma once
// One racer's progress along the track: gates passed forward and back, laps and lap results, run
// time, distance over all laps (the standings' key), the finish, and the wrong-way and stuck
// watches. Also puts a crashed or fallen bike back on the road.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "race/bike/BikeBase.h"
#include "race/track/WaypointManager.h"

namespace Game {

class RacerInfo : public BikeBase {
    VANTOR_COMPONENT(RacerInfo, BikeBase, "Game.RacerInfo")
public:
    struct TurnResult {
        float RunTime = 0.0f;
        int Turn = 0;
        int Rank = 0;
    };

    Engine::Ref<WaypointManager> WaypointMnager;
    Engine::Ref<WaypointNode> NowPoint;
    Engine::Ref<WaypointNode> ActuallyPoint;
    std::vector<TurnResult> Result;
    std::vector<WaypointNode*> PassPoint;
    std::vector<WaypointNode*> ReservePassPoint;

    using BikeEvent = Engine::Event<BikeBase*>;
    BikeEvent OnStart, OnPassPoint, OnPassFinishPoint, OnWrongDirection, OnStayWrongDirection, OnRightDirection,
        OnStuck, OnUnStuck, OnFinish, OnDrop, OnReset, OnResetHud;

    int _reservePassFinishPoint = 0;
    float _stayWrongDirectionTimeValue = 2.0f;
    float _stayWrongDirectionTime = 0.0f;
    bool _stayWrongDirection = false;
    float _stuckSpeedValue = 25.0f;
    float _stuckTime = 0.0f;
    float _stuckTimeValue = 4.0f;

    float Distance() const { return distance_; }
    void SetDistance(float d) { distance_ = d; }
    float RunTime() const { return runTime_; }
    void SetRunTime(float t) { runTime_ = t; }
    int Turn() const { return turn_; }
    void SetTurn(int t) { turn_ = t; }
    bool WrongDirection() const { return wrongDirection_; }
    bool Stuck() const { return stuck_; }
    bool Running() const { return running_; }
    bool IsPassFinishPoint() const { return isPassFinishPoint_; }
    bool IsFinish() const { return isFinish_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void DoStart(WaypointManager* wm);
    void DoPassPoint();
    void DoPassFinishPoint();
    void DoFinish();
    void DoReset(bool resetPos);
    // Puts the bike back on the road through its racer (a bike without one only leaves a crash).
    static void ResetOnRoad(BikeBase& bike, bool toRoad);
    void DoDrop();

    int Rank() const;
    bool IsCompleteGame() const;
    bool IsFirst() const;
    bool IsLast() const;
    RacerInfo* Before() const;
    RacerInfo* After() const;
    float WayLength() const;
    float WaysLength() const;
    float TotalSchedule() const;
    float SingleTurnSchedule() const;
    float SingleTurnDistance() const;

    // Distance along the track since the start over all laps, at the bike's current position.
    float GetDistance() const;

    // The bike's speed in km/h (the control's, or measured from the movement).
    float Speed() const;
    bool ControlActive() const;
    void SetControlActive(bool active);

private:
    // Tells every other part of the bike that the reset has reached this step.
    void ResetParts(RacerResetStep step);
    void RecordPass();
    void CheckStuck(float dt);
    void CheckWrongDirection(float dt);
    void ClearWatches();
    // The part of the distance past the last gate passed.
    float DistancePastGate(const WaypointNode* last, Engine::Vector3 pos) const;

    float distance_ = -1.0f;
    float runTime_ = 0.0f;
    int turn_ = 0;
    bool wrongDirection_ = false;
    bool stuck_ = false;
    bool running_ = false;
    bool isPassFinishPoint_ = false;
    bool isFinish_ = false;
    bool controlActive_ = false;
    Engine::Vector3 lastPosition_;
    bool hasLastPosition_ = false;
    float measuredSpeed_ = 0.0f;
};

}  // namespace Game
