#pragma once
// The elimination race: after a grace period the racer in last place is knocked out at a fixed
// interval until one racer is left; the player's race ends when the player is out or is the last
// one running. The HUD's elimination widget reads the countdown and the racer in danger.
#include "engine/core/Event.h"
#include "race/game/GameModeBase.h"

namespace Game {

class BikeBase;

class GameModeElimination : public GameModeBaseT<GameModeElimination> {
    VANTOR_COMPONENT(GameModeElimination, GameModeBase, "Game.GameModeElimination")
public:
    float TimeRun() const { return timeRun_; }
    void SetTimeRun(float v) { timeRun_ = v; }
    float TimeWait() const { return timeWait_; }
    void SetTimeWait(float v) { timeWait_ = v; }
    float TimeInterval() const { return timeInterval_; }
    void SetTimeInterval(float v) { timeInterval_ = v; }
    // Seconds to the next knock-out; -1 until the countdown begins.
    float TimeTurn() const { return timeTurn_; }
    void SetTimeTurn(float v) { timeTurn_ = v; }

    Engine::Event<> OnEliminateStart;
    Engine::Event<BikeBase*> OnEliminate;       // knocked out
    Engine::Event<BikeBase*> OnEliminateEnter;  // became the last, in danger
    Engine::Event<BikeBase*> OnEliminateLeave;  // the last is no longer last

    // The racer last seen in last place.
    Engine::Ref<BikeBase> _last;

    void Awake() override;
    void Update() override;

    // Knocks out the last running racer; nothing when no one is running.
    void EliminateLast();

private:
    float timeRun_ = 0.0f;
    float timeWait_ = 6.0f;
    float timeInterval_ = 14.0f;
    float timeTurn_ = -1.0f;
};

}  // namespace Game
