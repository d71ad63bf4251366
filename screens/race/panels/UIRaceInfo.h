#pragma once
// The race information panel, the second item of the HUD group, one UI resource per kind of race:
// race time and speed everywhere; place and lap for lap races; check points, the distance to the
// next one and the time left turning red for timed races; place among the racers still in, the
// countdown to the next knock-out with its warning sounds and a message per knock-out for
// elimination races. Its first set-up marks the HUD of this race as set up (`GamePlayBoard::Inited`);
// later spawns (after a covering dialog) redo only their per-spawn parts, so the counters run on.
// The racing and elimination panels refresh on even frames only.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "foundation/scene/Singleton.h"
#include "screens/race/hud/RaceWidgets.h"
#include "ui/tween/Tweens.h"

namespace Game {
class BikeBase;
class RacerInfo;
}  // namespace Game

namespace GameUI {

class UIRaceInfoBase : public Singleton<UIRaceInfoBase> {
    VANTOR_COMPONENT(UIRaceInfoBase, Singleton<UIRaceInfoBase>, "GameUI.UIRaceInfoBase")
public:
    Engine::Ref<Game::UIRaceTime> RaceTime;
    Engine::Ref<Engine::Text> Speed;
    int currentCoinCount = 0;  // coins collected in this race; not shown

    void Update() override;
    virtual void Init();
    // Stack messages by name (the panel is no page of its own).
    virtual void OnUISpawned() { Init(); }
    virtual void UpdateRaceProgress() {}
    virtual void OnUIDespawn() {}
    virtual void UpdateSpeed();
    virtual void UpdateDistance() {}
    virtual void UpdateCoin(int value) { currentCoinCount += value; }
    virtual void UpdateRaceTime();
    void InitRaceProgress() {}
    // The player's racer finished or was knocked out: the panel hides.
    void OnGameOver(Game::BikeBase* bike);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<UIRaceInfoBase>& t) {
        t.Field("RaceTime", &UIRaceInfoBase::RaceTime)
            .Field("Speed", &UIRaceInfoBase::Speed)
            .Method("OnUISpawned", &UIRaceInfoBase::OnUISpawned)
            .Method("OnUIDespawn", &UIRaceInfoBase::OnUIDespawn);
    }

protected:
    // The base per-frame step: time, speed, progress, distance.
    void Step();
    static Game::RacerInfo* PlayerRacer();
    static void SetText(Engine::Ref<Engine::Text>& text, const std::string& value);

private:
    int finishToken_ = 0;
    Engine::Ref<Engine::Component> finishRacer_;
};

class UIRaceInfoRacing : public UIRaceInfoBase {
    VANTOR_COMPONENT(UIRaceInfoRacing, UIRaceInfoBase, "GameUI.UIRaceInfoRacing")
public:
    Engine::Ref<Engine::Text> rank;
    Engine::Ref<Engine::Text> Turn;
    int currentTurn = 0;
    int currentRank = 0;

    void Update() override;
    void Init() override;
    static void Reflect(Engine::TypeBuilder<UIRaceInfoRacing>& t) {
        t.Field("rank", &UIRaceInfoRacing::rank).Field("Turn", &UIRaceInfoRacing::Turn);
    }

private:
    void UpdateRank();
    void UpdateTurn();
    // "∞" for a race without end (99 laps), else lap of laps.
    std::string TurnText(int lap) const;
};

class UIRaceInfoTiming : public UIRaceInfoBase {
    VANTOR_COMPONENT(UIRaceInfoTiming, UIRaceInfoBase, "GameUI.UIRaceInfoTiming")
public:
    Engine::Ref<Engine::Text> Turn;
    Engine::Ref<Engine::Text> CheckDis;
    Engine::Color TargetColor = Engine::Color::white();
    int _currentPassCount = 0;

    void Update() override;
    void Init() override;
    void UpdateRaceTime() override;
    static void Reflect(Engine::TypeBuilder<UIRaceInfoTiming>& t) {
        t.Field("Turn", &UIRaceInfoTiming::Turn).Field("CheckDis", &UIRaceInfoTiming::CheckDis);
    }

private:
    void UpdateTurn();
};

class UIRaceInfoElimination : public UIRaceInfoBase {
    VANTOR_COMPONENT(UIRaceInfoElimination, UIRaceInfoBase, "GameUI.UIRaceInfoElimination")
public:
    Engine::Ref<Engine::Text> rank;
    Engine::Ref<Engine::Text> EliminatePlayerTip;
    Engine::Ref<TweenPosition> EliminatePlayerTipTW;
    Engine::Ref<Engine::AudioSource> SfxEliminateOver;  // the last seconds' warning
    int currentRank = 0;
    float lastUpdateRankTime = 0.0f;
    bool isEliminateStart = false;
    bool isEliminatingSelf = false;
    Engine::RoutineHandle _checkTimeAnim;

    void Awake() override;
    void Update() override;
    void Init() override;
    void OnUIDespawn() override;
    void UpdateRaceTime() override;

    void OnEliminateStart();
    void OnEliminateEnter(Game::BikeBase* bike);
    void OnEliminateLeave(Game::BikeBase* bike);
    void OnEliminate(Game::BikeBase* bike);
    void ShowEliminateTip(int i, bool isSelf);

    static void Reflect(Engine::TypeBuilder<UIRaceInfoElimination>& t) {
        t.Field("rank", &UIRaceInfoElimination::rank)
            .Field("EliminatePlayerTip", &UIRaceInfoElimination::EliminatePlayerTip)
            .Field("EliminatePlayerTipTW", &UIRaceInfoElimination::EliminatePlayerTipTW)
            .Field("SfxEliminateOver", &UIRaceInfoElimination::SfxEliminateOver);
    }

private:
    // Waits to the next whole second of the countdown, then ticks every second while the player
    // is last: a tick above 3 seconds left, the warning from there on.
    Engine::Routine CheckTimeAnim(float targetTime);
    void UpdateRank();
    void UpdateRanSum();
    void Subscribe();
    void Unsubscribe();
    static bool IsPlayer(const Game::BikeBase* bike);
    static float TimeTurn();

    Engine::Ref<Engine::Component> mode_;
    int startToken_ = 0, enterToken_ = 0, leaveToken_ = 0, eliminateToken_ = 0;
};

}  // namespace GameUI
