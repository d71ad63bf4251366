#pragma once
// The running race's referee: one per race, on the scene object "__GameMode". It prepares the race
// (race manager, lines, level tasks, bikes, countdown camera), runs the waits an online race or the
// body steering needs, pauses and resumes the race and finishes it once with its results.
#include <string>

#include "client/GameMode.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "race/game/GameLinks.h"
#include "race/game/RaceManager.h"

namespace Game {

enum class GameState { None = -1, Prepare = 0, Gaming = 1, Pause = 2, Finish = 3 };

class GameModeBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(GameModeBase, Engine::MonoBehaviour, "Game.GameModeBase")
public:
    static GameModeBase* Ins() { return ins_.get(); }

    GameState State = GameState::None;
    GameClient::MatchInfo* Match() const { return match_; }
    void SetMatch(GameClient::MatchInfo* m) { match_ = m; }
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

// Lap racing.
class GameModeRacing : public GameModeBaseT<GameModeRacing> {
    VANTOR_COMPONENT(GameModeRacing, GameModeBase, "Game.GameModeRacing")
};

}  // namespace Game
