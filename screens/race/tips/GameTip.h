#pragma once
// The in-race tips, the third item of the HUD group: the running drift and boost distances, the
// prop just picked up, each level task completed during the race, the knock-out count, the warning
// of a missile lock (which uses a shield at hand), the time gained at a check point and the finish
// message with the player's place. Delayed steps run in real time (they go on while the race is
// paused); the distance refresh runs in scaled time.
//
// The tips are parked and spawned again around every covering dialog with the rest of the HUD
// group. Their running state (the knock-out count, which tasks were announced, the finish) is kept
// for the whole race: only a HUD shown for a new race starts them afresh, so a pause neither
// restarts the knock-out count nor announces a task a second time.
#include <array>
#include <memory>
#include <vector>

#include "client/ModEventManager.h"
#include "client/records/ModProp.h"
#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "foundation/scene/Singleton.h"
#include "screens/race/hud/RaceWidgets.h"
#include "ui/tween/Tweens.h"

namespace Game {
class BikeBase;
}

namespace GameClient {
class LevelTaskInfo;
}

namespace GameUI {

class GameTip : public Singleton<GameTip> {
    VANTOR_COMPONENT(GameTip, Singleton<GameTip>, "GameUI.GameTip")
public:
    // Drift and boost distances.
    Engine::Ref<Engine::GameObject> DriftTip, BoostTip;
    Engine::Ref<Engine::Text> DriftText, BoostText;
    Engine::Ref<TweenCanvasGroupAlpha> _driftAlpha, _boostAlpha;
    bool _driftShow = false, _boostShow = false;
    float _timer = 0.0f;
    float _intervial = 0.05f;
    // The picked-up prop.
    Engine::Ref<Engine::GameObject> PropTip;
    Engine::Ref<Engine::Image> PropImage;
    // Completed level tasks.
    Engine::Ref<Engine::GameObject> TaskTip;
    Engine::Ref<Engine::Text> TaskInfoText, TaskProgressText;
    Engine::Ref<TweenPosition> _taskPosition;
    Engine::Ref<Engine::CanvasGroup> _taskCanvas;
    std::array<bool, 3> _taskResult{};
    // Knock-outs.
    Engine::Ref<Game::KillEnermyTip> KillEnermyTip;
    int _killCount = 0;
    // Missile lock.
    Engine::Ref<Engine::GameObject> LockedTip;
    Engine::Ref<Engine::Text> LockedText;
    Engine::Ref<Engine::GameObject> LockedUsePropText;
    Engine::Ref<TweenCanvasGroupAlpha> _lockedAlpha;
    // Finish.
    Engine::Ref<Engine::GameObject> GameOverTip;
    Engine::Ref<Engine::Text> GameOverText, GameOverTextRank;
    std::vector<Engine::Ref<TweenCanvasGroupAlpha>> GameOverAlphas;
    Engine::Ref<TweenPosition> GameOverPosition;
    // Time gained.
    Engine::Ref<Engine::GameObject> RecoverTimeTip;
    Engine::Ref<Engine::Text> RecoverTimeValueText, RecoverTimePerfectText;
    Engine::Ref<TweenPosition> _recoverTimePosition;
    Engine::Ref<TweenScale> _recoverTimeScale;
    Engine::Ref<TweenCanvasGroupAlpha> _recoverTimeAlpha;
    bool isGameOver = false;

    void Reset();
    void OnGainPropEvent(GameClient::EventEnum eventType, const GameClient::EventArgs& args);
    void ShowKillEnermyTip(GameClient::EventEnum eventType, const GameClient::EventArgs& args);
    void OnTaskComplete();
    void OnBeLocked(Game::BikeBase* bike, GameClient::PropType type);
    void OnBeLockedCancel();
    void OnRecoverTime(bool isPerfect, float recoverValue);
    void OnGameOver(Game::BikeBase* self);
    // One distance tip's refresh: the text for any distance, fading in above 10 m, out at 10 or less.
    static void UpdateDistanceTip(float distance, Engine::Text* text, TweenCanvasGroupAlpha* alpha, bool& shown);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<GameTip>& t) {
        t.Field("DriftTip", &GameTip::DriftTip)
            .Field("BoostTip", &GameTip::BoostTip)
            .Field("DriftText", &GameTip::DriftText)
            .Field("BoostText", &GameTip::BoostText)
            .Field("PropTip", &GameTip::PropTip)
            .Field("PropImage", &GameTip::PropImage)
            .Field("TaskTip", &GameTip::TaskTip)
            .Field("TaskInfoText", &GameTip::TaskInfoText)
            .Field("TaskProgressText", &GameTip::TaskProgressText)
            .Field("KillEnermyTip", &GameTip::KillEnermyTip)
            .Field("LockedTip", &GameTip::LockedTip)
            .Field("LockedText", &GameTip::LockedText)
            .Field("LockedUsePropText", &GameTip::LockedUsePropText)
            .Field("GameOverTip", &GameTip::GameOverTip)
            .Field("GameOverText", &GameTip::GameOverText)
            .Field("GameOverTextRank", &GameTip::GameOverTextRank)
            .Field("GameOverAlphas", &GameTip::GameOverAlphas)
            .Field("GameOverPosition", &GameTip::GameOverPosition)
            .Field("RecoverTimeTip", &GameTip::RecoverTimeTip)
            .Field("RecoverTimeValueText", &GameTip::RecoverTimeValueText)
            .Field("RecoverTimePerfectText", &GameTip::RecoverTimePerfectText);
    }

private:
    // What a respawn within the same race puts back: the tips' looks, not their counts.
    void HideTips();
    void Subscribe();
    void Unsubscribe();

    Engine::RoutineHandle propStep_, propHide_, taskFade_, lockedHide_;
    int resetFor_ = -1;  // the HUD showing this was last reset for

    GameClient::EventListener gainListener_, killListener_;
    bool busSubscribed_ = false;
    Engine::Ref<Engine::Component> racer_, attack_, timing_;
    int finishToken_ = 0, recoverToken_ = 0;
    Engine::Delegate<Game::BikeBase*, GameClient::PropType> lockDelegate_;
    Engine::Delegate<> unlockDelegate_;
    struct TaskHook {
        std::weak_ptr<GameClient::LevelTaskInfo> task;
        Engine::Delegate<> handler;
    };
    std::vector<TaskHook> taskHooks_;
};

}  // namespace GameUI
