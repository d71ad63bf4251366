#pragma once
// The computer driver: full throttle, steering at a look-ahead point of the AI gate chain, drifts
// and boosts by chance, pace kept near the player by nudging the speed limits every physics step,
// attacks and props. Its difficulty is a level 1 ... 5 with one row of chances per level.
#include "client/records/ModProp.h"
#include "engine/core/Fields.h"
#include "engine/math/Vector3.h"
#include "race/input/BikeInputSources.h"
#include "race/track/WaypointManager.h"

namespace Game {

class BikeControl;

class BikeInputAi : public BikeInputImplBase {
    VANTOR_COMPONENT(BikeInputAi, BikeInputImplBase, "Game.BikeInputAi")
public:
    // One level's chances (percent) and speed-limit steps.
    struct LevelRow {
        int Turn, Drift, Boost, AttackAndProps;
        float SpeedUp, SpeedDown;
    };
    // The row of a level; any level outside 1 ... 5 gets the "other" row.
    static const LevelRow& Row(int level);

    Engine::Ref<WaypointManager> waypointManager;
    Engine::Vector3 Target;
    int _tempAiLevel = 1;
    int Turn = 100;
    int Drift = 100;
    int Boost = 100;
    int Attack = 100;
    int UsePropRate = 100;
    float SpeedUp = 1;
    float SpeedDown = -1;
    bool _needBoost = false;
    Engine::Ref<BikeControl> _followBike;
    float _wait = 10;
    float OriginLimitSpeedBoost = 0;
    Engine::Ref<BikeBase> _preTarget;
    float _actionTimer = 0;
    float _actionIntervialTime = 5;
    float _startActionTime = 10;

    int AiLevel() const { return _aiLevel; }
    // The chosen level with its whole row.
    void SetAiLevel(int level);
    // The row in force without changing the chosen level; the attack and prop chances only when
    // not onlyControl.
    int SetAiLevel(int level, bool onlyControl);

    // The AI gate at the racer's last reached gate's index (null before the racer has one).
    WaypointNode* NowPoint() const;

    void Start() override;
    void FixedUpdate() override;

    // The steps of one physics step, in order.
    void Steer();
    void KeepPace();
    void ChangeLimits(float increase);
    bool Fight();
    bool TryProp();

    static void Reflect(Engine::TypeBuilder<BikeInputAi>& t) {
        t.Field("WaypointManager", &BikeInputAi::waypointManager).Field("_aiLevel", &BikeInputAi::_aiLevel);
    }

    // Off the grid: the lane a driver holds (its grid place's offset from the line) for the first
    // seconds of the race, given up gradually after, with the pace kept near the player only once
    // the lane is no longer held whole; and how long it keeps from boosting and drifting. So a full
    // grid spreads out before the bikes close up.
    static constexpr float kLaneHoldSeconds = 4.0f;
    static constexpr float kLaneFreeSeconds = 8.0f;
    static constexpr float kCalmStartSeconds = 3.0f;

private:
    void ApplyControlRow(const LevelRow& row);
    // How much of the grid lane the target keeps at this run time (1, then down to 0).
    static float LaneShare(float runTime);
    int _aiLevel = 5;
    bool _laneTaken = false;
    float _lane = 0;  // metres right of the line at the start
};

}  // namespace Game
