#pragma once
// The hero board: every hero in a list, the picked one on the stage and in the detail panel (name,
// level, ability, description, two upgrade rows). A locked hero is bought (after a chance for a gift
// pack), an owned one upgraded a level at a time up to the cap and chosen as the racing hero. While
// the list glides to the current hero (0.2 s) it takes no picks.
#include <functional>
#include <memory>
#include <vector>

#include "client/records/ModHero.h"
#include "engine/core/Fields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/SmallControls.h"
#include "ui/focus/FocusItems.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"

namespace GameUI {

class HeroBoard;

// One hero of the list; `Selected` and `IsUnlock` tell their listeners of a change.
class HeroListItemData {
public:
    explicit HeroListItemData(GameClient::HeroInfoPtr info) : Info(std::move(info)) {}
    GameClient::HeroInfoPtr Info;
    std::function<void(bool)> selectedChanged, LockStateChanged;

    bool Selected() const { return selected_; }
    void SetSelected(bool v);
    bool IsUnlock() const { return unlocked_; }
    void SetIsUnlock(bool v);
    int Id() const { return Info && Info->Data ? Info->Data->ID : 0; }

private:
    bool selected_ = false, unlocked_ = false;
};
using HeroListItemDataPtr = std::shared_ptr<HeroListItemData>;

// A cell of the hero list; the TV focus entering the list lands on the selected one.
class HeroListItem : public Engine::MonoBehaviour, public Engine::IPointerClickHandler, public Joystick::Other::ISelectCell {
    VANTOR_COMPONENT(HeroListItem, Engine::MonoBehaviour, "GameUI.HeroListItem")
public:
    Engine::Ref<Engine::Image> BG, BG2, NameBG, Icon;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::GameObject> Lock;
    Engine::Ref<GameUI::RedPoint> RedPoint;
    Engine::Ref<TweenCanvasGroupAlpha> tweenalpha;
    HeroListItemDataPtr Data;
    int DataIndex = -1;
    std::function<void(HeroListItem&)> selected;

    void SetData(int dataIndex, const HeroListItemDataPtr& data);
    void ChooseToShow(bool on);
    void ChangeLockState(bool unlocked);
    void OnPointerClick(Engine::PointerEventData& e) override;

    bool Selected() const override { return selected_; }
    void SetSelected(bool v) override { ChooseToShow(v); }
    Engine::GameObject* CellObject() const override { return gameObject(); }

    void OnDestroy() override;
    static void Reflect(Engine::TypeBuilder<HeroListItem>& t);

private:
    void Unsubscribe();
    bool selected_ = false;
};

// Shows one set of objects below the cap and the other at it.
class UpdateMax : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UpdateMax, Engine::MonoBehaviour, "GameUI.UpdateMax")
public:
    std::vector<Engine::Ref<Engine::GameObject>> noMaxObjs, maxObjs;
    void SetData(bool isMax);
    static void Reflect(Engine::TypeBuilder<UpdateMax>& t) {
        t.Field("noMaxObjs", &UpdateMax::noMaxObjs).Field("maxObjs", &UpdateMax::maxObjs);
    }
};

// One upgrade row of the detail panel: the value now, and "------" and the next while below the cap.
class HeroUpgradeItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(HeroUpgradeItem, Engine::MonoBehaviour, "GameUI.HeroUpgradeItem")
public:
    GameClient::HeroUpgradeType Type = GameClient::HeroUpgradeType::N2oAdd;
    Engine::Ref<Engine::Text> Current;
    Engine::Ref<HeroBoard> heroBoard;
    Engine::Ref<Engine::RectTransform> barRect;
    float _timer = 0, _animTime = 0.4f, barValue = 0;

    void Refresh();
    void Update() override;
    static void Reflect(Engine::TypeBuilder<HeroUpgradeItem>& t);
};

// The hero entry's mark on the main menu: never shown.
class HeroRedPoint : public RedPoint {
    VANTOR_COMPONENT(HeroRedPoint, RedPoint, "GameUI.HeroRedPoint")
public:
    bool CheckState() override { return false; }
};

class HeroBoard : public VantorUI::SingleUIStackBehaviour<HeroBoard>, public Engine::IListViewDataSource {
    VANTOR_COMPONENT(HeroBoard, VantorUI::UIStackBehaviour, "GameUI.HeroBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/HeroBoard/HeroBoard";
    static inline bool _CurrentShow = false;

    std::vector<Engine::Ref<UITweener>> Ts;
    Engine::Ref<Engine::Text> Title, LvLabel, AbilityDesc, BuyCost, UpgradeCost, heroDesc, choooseText;
    Engine::Ref<Engine::Image> BuyCostIcon, UpgradeCostIcon, btnBG;
    Engine::Ref<Engine::Button> Buy, BtnUpgrade;
    Engine::Ref<Engine::GameObject> BtnChoose, BtnLvMax, BtnSpree;
    std::vector<Engine::Ref<HeroUpgradeItem>> UpgradeItems;
    std::vector<HeroListItemDataPtr> _data;
    Engine::Ref<Engine::ListView> Scroller;
    float CellSize = 150.0f;
    float ScrollTime = 0.2f;

    HeroListItemDataPtr CurrentShowHero;
    int CurrentSelectDataIndex = 0;
    bool canSelect = true;

    static HeroBoard* Show(int heroId);
    void Init(int heroId);
    void ShowHero();
    void BtnPreHero();
    void BtnNextHero();
    void OnBtnBuyClick();
    void OnBtnUpgradeClick();
    void OnBtnChooseClick();
    void CellViewSelected(HeroListItem& cell);
    // At the cap: the level is "Hero.LevelMax" − 1.
    bool AtCap() const;

    int NumberOfCells() const override { return static_cast<int>(_data.size()); }
    float CellHeight(int) const override { return CellSize; }
    void FillCell(Engine::GameObject* cell, int index) override;

    void OnUISpawned() override;
    void OnUIDespawn() override;
    void OnUIDeCover() override { Reload(false); }
    void OnUIDeOverlay() override { Reload(false); }
    void Update() override;

    static void Reflect(Engine::TypeBuilder<HeroBoard>& t);

private:
    void Reload(bool select);
    void UpdateHeroInfo();
    void SetHeroInfo();
    void JumpTo();
    void Buy_();
    float jumpLeft_ = 0;

public:
    // Where the last jump took the list: the row and the offset in the view and in the row.
    int jumpIndex = 0;
    float jumpOffset = 0;
};

}  // namespace GameUI
