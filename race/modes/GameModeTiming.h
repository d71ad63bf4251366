#pragma once
// The race against the clock: 10 s at GO, topped up at each time check point passed in order; the
// race ends when the clock runs out or when every check point of every lap, and the first one once
// more, has been counted. The HUD's timing widgets read the clock, the count and the distance to
// the next check point.
#include <vector>

#include "engine/core/Event.h"
#include "race/game/GameModeBase.h"

namespace Game {

class TimeCheckPoint;

class GameModeTiming : public GameModeBaseT<GameModeTiming> {
    VANTOR_COMPONENT(GameModeTiming, GameModeBase, "Game.GameModeTiming")
public:
    float TimeRun() const { return timeRun_; }
    void SetTimeRun(float v) { timeRun_ = v; }
    float TimeLeft = 10.0f;  // never below 0
    std::vector<Engine::Ref<TimeCheckPoint>> Checkers;  // track order
    int PassCount() const { return passCount_; }
    void SetPassCount(int v) { passCount_ = v; }
    // The match's factor on every check point's time.
    float RecoverRate() const { return recoverRate_; }
    void SetRecoverRate(float v) { recoverRate_ = v; }
    // Time was added: whether a perfect zone contributed, and the seconds added.
    Engine::Event<bool, float> OnRecoverTime;

    int _passIndex = -1;      // the last check point counted
    int _recoverIndex = -1;   // the last check point whose time was applied
    float _recoverValue = 0;  // earned, not yet applied
    bool _isPerfectPass = false;

    // Check points per lap × laps + 1: the first one closes the run.
    int CheckerCount() const;
    // A timed run reports the time left on its clock.
    float ReportedTime(const RacerInfo* player) const override;
    bool AllCheckPointsPassed() const override;

    void PrepareGame(GameClient::MatchInfo* matchInfo, GameClient::PlayerInfo* player) override;
    // Throws when the race line has no time check points.
    void Start() override;
    void Update() override;

    int NextCheckerIndex(int index) const;
    int PreCheckerIndex(int index) const;
    TimeCheckPoint* NextChecker() const;
    TimeCheckPoint* PreChecker() const;
    bool IsCheckerVailed(const TimeCheckPoint* checker, int nowIndex) const;

    void PassTimeCheckPoint(TimeCheckPoint* checker);
    // A negative rate is the normal zone's full time; otherwise the perfect zone's share.
    void RecoverTime(TimeCheckPoint* checker, float recoverTime, float rewardRate);
    // Metres along the track from the player's bike to the next check point; 0 outside Gaming.
    float NextDis() const;

private:
    int IndexOf(const TimeCheckPoint* checker) const;

    float timeRun_ = 0.0f;
    int passCount_ = 0;
    float recoverRate_ = 1.0f;
    // A perfect zone entered after its check point's time was applied.
    void RecoverLatePerfect(TimeCheckPoint* checker, float recoverTime, float rewardRate);

    // Which shares of the check point after _recoverIndex are gathered. Its earnings are applied
    // once it is counted, so a perfect zone entered a frame before the normal zone is not applied
    // alone; one entered after it is applied on its own, so both zones earn whatever their order.
    bool normalGathered_ = false;
    bool perfectGathered_ = false;
    // The check point at _recoverIndex has had its perfect share; the late share not yet applied.
    bool appliedPerfectTaken_ = false;
    float lateValue_ = 0.0f;
};

}  // namespace Game
