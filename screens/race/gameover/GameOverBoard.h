#pragma once
// The result screen after the player's race, over the parked HUD: won or lost, the end-of-race
// gift-pack and advertising points, the play count of the store-rating prompt, and one second later
// the result panel of the match mode (stars, task results and coins for level and challenge races;
// race and best time for championship races; rank, time and the mode's reward for online races). Its buttons
// leave the race for the board the match came from, or for an upgrade board.
#include <utility>
#include <vector>

#include "client/GameMode.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "screens/race/prepare/GamePrepareBoard.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"

namespace GameClient {
class MatchInfo;
}

namespace GameUI {

// Base of the result panels.
class UIGameOverInfoBase : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(UIGameOverInfoBase, VantorUI::UIStackBehaviour, "GameUI.UIGameOverInfoBase")
public:
    std::vector<Engine::Ref<Engine::Graphic>> NeedGrey;
    Engine::Ref<Engine::GameObject> WinBtns;

    virtual void Init();
    virtual void Win();
    virtual void Loss();
    void OnUIEnterStack() override { Init(); }

    static void Reflect(Engine::TypeBuilder<UIGameOverInfoBase>& t) {
        t.Field("NeedGrey", &UIGameOverInfoBase::NeedGrey).Field("WinBtns", &UIGameOverInfoBase::WinBtns);
    }
};

// The panel of level and challenge races: a star per completed level task, the task rows, and the
// task coins counted up one per frame.
class UIGameOverInfoNormal : public UIGameOverInfoBase {
    VANTOR_COMPONENT(UIGameOverInfoNormal, UIGameOverInfoBase, "GameUI.UIGameOverInfoNormal")
public:
    static constexpr const char* UIPrefabName = "UI/Board/GameOverBoard/GameOverBoard_Normal";
    std::vector<Engine::Ref<Engine::GameObject>> Stars;
    std::vector<Engine::Ref<Engine::Image>> TaskStars;
    std::vector<Engine::Ref<Engine::Text>> TaskDescs, TaskValues;
    Engine::Ref<Engine::Text> RewardCoin, RewardsCount;
    std::vector<Engine::Ref<Engine::GameObject>> StarEffects;
    Engine::Ref<Engine::GameObject> BtnRank, NormalReward, ChallengeReward, goBtnDouble;
    float StarDelayTime = 0.6f;
    float _setStarTime = 0.0f;
    int _rewardCoin = 0;
    int _rewardCoinTemp = 0;
    bool SetRewardStart = false;  // the coin count is running

    static UIGameOverInfoNormal* Show();
    void Init() override;
    void SetStar();
    void SetReward();
    void SetRewardImmediately();
    void BtnDouble();
    void Update() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<UIGameOverInfoNormal>& t);

private:
    void Reset();
    void SetTasks();
    bool Challenge() const;
    std::vector<Engine::RoutineHandle> starSteps_;
};

// The panel of championship races: the race time, the best time from the server's ranking, and a
// button to race the championship again.
class UIGameOverInfoChampion : public UIGameOverInfoBase {
    VANTOR_COMPONENT(UIGameOverInfoChampion, UIGameOverInfoBase, "GameUI.UIGameOverInfoChampion")
public:
    static constexpr const char* UIPrefabName = "UI/Board/GameOverBoard/GameOverBoard_Championship";
    Engine::Ref<Engine::Text> RaceTime, BestTime;
    Engine::Ref<ReduceStamina> ReduceStaminaEffect;
    Engine::Ref<Engine::GameObject> Mask;

    static UIGameOverInfoChampion* Show();
    void Init() override;
    void SetBestTime();
    void OnBtnAgainClick();
    void OnBtnRankClick() {}

    static void Reflect(Engine::TypeBuilder<UIGameOverInfoChampion>& t);
};

// On a result screen: the sum, over the completed level tasks, of each task's reward at `Index`.
// The challenge race's panel: the bike and weapon raced, the rivals knocked out, and the rewards of
// the tasks done in order. The normal panel serves challenge races; this one opens only by Show.
class UIGameOverInfoChallenge : public UIGameOverInfoBase {
    VANTOR_COMPONENT(UIGameOverInfoChallenge, UIGameOverInfoBase, "GameUI.UIGameOverInfoChallenge")
public:
    static constexpr const char* UIPrefabName = "UI/Board/GameOverBoard/GameOverBoard_Changlling";
    Engine::Ref<Engine::Text> BikeName, WeaponName, KillName;
    std::vector<Engine::Ref<Engine::Image>> rewards;
    std::vector<Engine::Ref<Engine::Text>> rewardNum;
    Engine::Ref<Engine::GameObject> goBtnDouble;

    static UIGameOverInfoChallenge* Show();
    void Init() override;
    void BtnDouble();

    static void Reflect(Engine::TypeBuilder<UIGameOverInfoChallenge>& t);
};

// The panel of online races: the player's rank and run time and, after a win, the online mode's
// reward, granted at once and granted again after a watched video (the button never in TV mode).
class UIGameOverInfoOnline : public UIGameOverInfoBase {
    VANTOR_COMPONENT(UIGameOverInfoOnline, UIGameOverInfoBase, "GameUI.UIGameOverInfoOnline")
public:
    static constexpr const char* UIPrefabName = "UI/Board/GameOverBoard/GameOverBoard_Online";
    Engine::Ref<Engine::Text> RankText, TotalTime;
    std::vector<Engine::Ref<Engine::Text>> RewardNum;
    std::vector<Engine::Ref<Engine::Image>> RewardIcon;
    Engine::Ref<Engine::GameObject> Reward, goBtnDouble;

    static UIGameOverInfoOnline* Show();
    void Init() override;
    void SetReward();
    void BtnDouble();

    static void Reflect(Engine::TypeBuilder<UIGameOverInfoOnline>& t);

private:
    void CentreSlots(const std::vector<Engine::RectTransform*>& frames, size_t shown);
    std::vector<std::pair<int, int>> granted_;  // item id and amount of each reward granted
    std::vector<float> slotX_;                  // the slots' places in the template
    bool doubled_ = false;
};

class AlreadyGetReward : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(AlreadyGetReward, Engine::MonoBehaviour, "GameUI.AlreadyGetReward")
public:
    int Index = 0;
    Engine::Ref<Engine::Text> Amount;
    void OnEnable() override;
    static void Reflect(Engine::TypeBuilder<AlreadyGetReward>& t) {
        t.Field("Index", &AlreadyGetReward::Index).Field("Amount", &AlreadyGetReward::Amount);
    }
};

class GameOverBoard : public VantorUI::SingleUIStackBehaviour<GameOverBoard> {
    VANTOR_COMPONENT(GameOverBoard, VantorUI::UIStackBehaviour, "GameUI.GameOverBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/GameOverBoard/GameOverBoard";
    static constexpr float kPanelDelay = 1.0f;

    Engine::Ref<Engine::Text> TitleTxt;
    std::vector<Engine::Ref<Engine::GameObject>> LightEffect;
    std::vector<Engine::Ref<Engine::Graphic>> NeedGrey;
    Engine::Ref<Engine::GameObject> LossBtns, BtnUphero, BtnUpbike;
    Engine::Ref<TweenPosition> ImageTweener;
    Engine::Ref<TweenScale> ImageScaleTweener;
    Engine::Ref<UIGameOverInfoBase> UIGameOverInfo;  // the normal or online panel, once it is shown

    static GameOverBoard* Show();
    void Init();
    void Win();
    void Loss();
    void ShowTweener(UITweener* tweener, float delay);

    static void Reflect(Engine::TypeBuilder<GameOverBoard>& t);

private:
    Engine::Routine PanelRoutine(GameClient::MatchMode mode);
};

// The result screens' buttons. Every exit loads the menu scene and returns the menu layer to the
// group stored by the board the match came from.
class BtnNext : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnNext, Engine::MonoBehaviour, "GameUI.BtnNext")
public:
    void OnPointerClick(Engine::PointerEventData& e) override;
};

class BtnRestart : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnRestart, Engine::MonoBehaviour, "GameUI.BtnRestart")
public:
    void OnPointerClick(Engine::PointerEventData& e) override;
};

class BtnStronger : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnStronger, Engine::MonoBehaviour, "GameUI.BtnStronger")
public:
    enum class GoToSee { None = 0, GarageBoard = 1, HeroBoard = 2, PropBoard = 3, WeaponBoard = 4 };
    GoToSee SeeWhat = GoToSee::None;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void Open() const { OpenBoard(SeeWhat); }
    // The hero board for the chosen hero, the garage for the chosen bike; the others open nothing.
    static void OpenBoard(GoToSee see);
    static void Reflect(Engine::TypeBuilder<BtnStronger>& t) { t.Field("SeeWhat", &BtnStronger::SeeWhat); }
};

}  // namespace GameUI
