#pragma once
// The running race's referee: one per race, on the scene object "__GameMode". It prepares the race,
// pauses and resumes it and finishes it once.
#include <string>

#include "client/GameMode.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "race/game/RaceManager.h"

namespace Game {

enum class GameState { None = -1, Prepare = 0, Gaming = 1, Pause = 2, Finish = 3 };

class GameModeBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(GameModeBase, Engine::MonoBehaviour, "Game.GameModeBase")
public:
    static GameModeBase* Ins() { return ins_.get(); }

    GameState State = GameState::None;
    bool IsAllowPause = true;
    bool IsPauseWhenLostTrack = false;
    bool waitForMasterCallStart = false;
    bool firstTracked = false;

    // Creates "__GameMode" with the mode component of the match's game mode; throws for a mode
    // without one.
    static GameModeBase* InitGameModeIns(GameClient::GameMode mode);
    // Throws for a value outside the enumeration.
    static RaceMode GetRaceMode(GameClient::GameMode mode);
    // "Racing", ... or the number for a value without a name.
    static std::string GameModeName(GameClient::GameMode mode);

    // The match mode the race was prepared with.
    GameClient::MatchMode matchMode() const { return matchMode_; }

    virtual void Resume();
    virtual void Pause();

    void Awake() override;
    void OnDestroy() override;

protected:
    GameClient::MatchMode matchMode_ = GameClient::MatchMode::Normal;

private:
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
