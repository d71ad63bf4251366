#pragma once
// The running race's referee: one per race, on the scene object "__GameMode". It prepares the race
// (race manager, lines, level tasks, bikes, countdown camera), runs the waits an online race or the
// body steering needs, pauses and resumes the race and finishes it once with its results.
#include <string>
#include <vector>

#include "client/GameMode.h"
#include "client/RaceResult.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "race/game/RaceManager.h"

namespace GameClient {
class MatchInfo;
class PlayerInfo;
}  // namespace GameClient

namespace Game {

// The facts of a match the race is prepared and judged by.
struct MatchFacts {
    int ID = 0;
    GameClient::GameMode GameMode = GameClient::GameMode::None;
    GameClient::MatchMode MatchMode = GameClient::MatchMode::Normal;
    int Turn = 1;
    std::string RaceLine;
    std::string ObjLine;
    std::string Label;  // the analytics label
    std::vector<GameClient::PlayerInfo*> Enemys;

    // Reading the opponents builds them once from the row; the match keeps them. Throws for a match
    // without a row.
    static MatchFacts Read(GameClient::MatchInfo& info);
};

enum class GameState { None = -1, Prepare = 0, Gaming = 1, Pause = 2, Finish = 3 };

class GameModeBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(GameModeBase, Engine::MonoBehaviour, "Game.GameModeBase")
public:
    static GameModeBase* Ins() { return ins_.get(); }

    GameState State = GameState::None;
    GameClient::MatchInfo* Match() const { return match_; }
    // A race laid out without PrepareGame (a board's sample, a test) is judged by its match's facts too.
    void SetMatch(GameClient::MatchInfo* m);
    Engine::Event<GameClient::PlayerInfo*> OnGetReward;
    bool IsAllowPause = true;
    bool IsPauseWhenLostTrack = false;
    bool waitForMasterCallStart = false;
    Engine::RoutineHandle onlineStartWait;
    bool firstTracked = false;

    // Creates "__GameMode" with the mode component of the match's game mode; throws for a mode
    // without one.
    static GameModeBase* InitGameModeIns(GameClient::GameMode mode);
    // Throws for a value outside the enumeration.
    static RaceMode GetRaceMode(GameClient::GameMode mode);
    // "Racing", ... or the number for a value without a name.
    static std::string GameModeName(GameClient::GameMode mode);

    // The facts of the match the race was prepared with.
    const MatchFacts& facts() const { return facts_; }

    virtual void PrepareBike(GameClient::MatchInfo* match, GameClient::PlayerInfo* player);
    virtual void Resume();
    virtual void FinishGame();
    virtual void InitLevelTask();
    virtual void Pause();
    virtual void PrepareGame(GameClient::MatchInfo* matchInfo, GameClient::PlayerInfo* player);

    bool GetWinOrFail() const;
    int GetTaskReward(int index) const;
    // What the race came to for the player (a racer of none: no place, times or crashes).
    GameClient::RaceResult ResultOf(RacerInfo* player) const;
    // The time a race reports at its end: the run time, the time left of a timed run.
    virtual float ReportedTime(const RacerInfo* player) const;
    // A timed run has counted every check point (other modes have none).
    virtual bool AllCheckPointsPassed() const { return false; }
    void StartOnlineMode();
    void CloseLevelTasks();

    // The player's body in front of the depth camera was found or lost.
    void OnBodyTracked();
    void OnBodyLost();
    // On a television with a depth camera: the sensing manager started, its found and lost actions
    // on the two handlers above, and its prompt off once the race ends.
    void StartBodySteering();

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

protected:
    MatchFacts facts_;

private:
    void BikeStep(GameClient::MatchInfo* match, GameClient::PlayerInfo* player);
    void OnGo();
    Engine::Routine WaitForOnlineModeAllLoaded(GameClient::MatchInfo* match, GameClient::PlayerInfo* player);
    Engine::Routine WaitForOnlineModeStart();
    Engine::Routine WaitForTracked(float cd);
    bool Online() const;

    GameClient::MatchInfo* match_ = nullptr;
    static inline Engine::Ref<GameModeBase> ins_;
};

// The typed layer: the race screens read the running mode as its own type.
template <class T>
class GameModeBaseT : public GameModeBase {
public:
    static T* TypedIns() { return typed_.get(); }
    void Awake() override {
        GameModeBase::Awake();
        typed_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        GameModeBase::OnDestroy();
        if (typed_.get() == this) typed_.Reset();
    }

private:
    static inline Engine::Ref<T> typed_;
};

}  // namespace Game
