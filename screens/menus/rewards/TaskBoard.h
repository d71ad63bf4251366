#pragma once
// The task board: today's tasks and the achievements in two tabs, each task a cell with its icon,
// name, description, progress, rewards and a collect button. A finished task is collected at once,
// or for twice its reward after a watched video while the double toggle is on (never in TV mode);
// what was granted is then listed in the reward dialog. `AchieveRedPoint` is the main board's mark
// of a task waiting to be collected.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "progression/tasks/TaskInfo.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "ui/controls/SmallControls.h"
#include "ui/focus/FocusItems.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

class TaskListItem;

class BtnTask : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(BtnTask, Engine::MonoBehaviour, "GameUI.BtnTask")
public:
    Engine::Ref<Engine::Image> Bg;
    Engine::Ref<Engine::Text> Text;
    Engine::Ref<Engine::GameObject> DoubleIcon;
    Engine::Ref<TaskListItem> Item;
    GameClient::TaskInfoPtr Task;
    bool refusalSound = true;

    void SetData(TaskListItem* item, const GameClient::TaskInfoPtr& task);
    // Nothing unless the task is Completed.
    void OnClick();

    static void Reflect(Engine::TypeBuilder<BtnTask>& t) {
        t.Field("Bg", &BtnTask::Bg).Field("Text", &BtnTask::Text).Field("DoubleIcon", &BtnTask::DoubleIcon).Method(
            "OnClick", &BtnTask::OnClick);
    }
};

class TaskListItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TaskListItem, Engine::MonoBehaviour, "GameUI.TaskListItem")
public:
    Engine::Ref<Engine::Image> Icon, Bg;
    Engine::Ref<Engine::Text> Name, Desc, Progress;
    Engine::Ref<BtnTask> Button;
    Engine::Ref<Engine::GameObject> Mask, Rewards;
    Engine::Ref<Engine::RectTransform> RewardContainer;
    Engine::Ref<RewardItem> RewardPrefab;  // an inactive child, copied per reward
    GameClient::TaskInfoPtr Task;
    int Index = 0;

    void SetData(const GameClient::TaskInfoPtr& task, int index);
    // Grants the reward (doubled by the task module's switch) and lists it in the reward dialog.
    void Collect();

    static void Reflect(Engine::TypeBuilder<TaskListItem>& t) {
        t.Field("Icon", &TaskListItem::Icon)
            .Field("Bg", &TaskListItem::Bg)
            .Field("Name", &TaskListItem::Name)
            .Field("Desc", &TaskListItem::Desc)
            .Field("Progress", &TaskListItem::Progress)
            .Field("Button", &TaskListItem::Button)
            .Field("Mask", &TaskListItem::Mask)
            .Field("Rewards", &TaskListItem::Rewards)
            .Field("RewardContainer", &TaskListItem::RewardContainer)
            .Field("RewardPrefab", &TaskListItem::RewardPrefab);
    }

private:
    std::vector<Engine::Ref<Engine::GameObject>> rewardItems_;
};

class TaskBoard : public VantorUI::SingleUIStackBehaviour<TaskBoard> {
    VANTOR_COMPONENT(TaskBoard, VantorUI::UIStackBehaviour, "GameUI.TaskBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/TaskBoard/TaskBoard";
    static const std::vector<std::string>& UINames();

    GameClient::TaskMode CurrentShowMode = GameClient::TaskMode::DailyTask;
    std::vector<GameClient::TaskInfoPtr> Shown;
    bool _inStack = false;
    Engine::Ref<Engine::RectTransform> Container;
    Engine::Ref<TaskListItem> CellPrefab;  // an inactive child, copied per task
    float CellSize = 130;
    Engine::Ref<Engine::GameObject> BtnDaily, BtnAchieve;
    Engine::Ref<Engine::Image> DailyBg, AchieveBg;
    Engine::Ref<Engine::Toggle> doubleReward;
    std::vector<Engine::Ref<TaskListItem>> Cells;

    static TaskBoard* Show(bool destroyBefore = false);
    void SetUp();
    void Reload();
    // The tab the board opens on: the achievements when only their first task is finished.
    static GameClient::TaskMode ChooseTab();
    void OnBtnDailyClick();
    void OnBtnAchieveClick();
    void OnDoubleChanged(bool on);

    void OnUIEnterStack() override { _inStack = true; }
    void OnUILeaveStack() override { _inStack = false; }
    void OnUISpawned() override;
    void OnUIDeOverlay() override { Reload(); }
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<TaskBoard>& t) {
        t.Field("Container", &TaskBoard::Container)
            .Field("CellPrefab", &TaskBoard::CellPrefab)
            .Field("CellSize", &TaskBoard::CellSize)
            .Field("BtnDaily", &TaskBoard::BtnDaily)
            .Field("BtnAchieve", &TaskBoard::BtnAchieve)
            .Field("DailyBg", &TaskBoard::DailyBg)
            .Field("AchieveBg", &TaskBoard::AchieveBg)
            .Field("doubleReward", &TaskBoard::doubleReward)
            .Method("OnBtnDailyClick", &TaskBoard::OnBtnDailyClick)
            .Method("OnBtnAchieveClick", &TaskBoard::OnBtnAchieveClick)
            .Method("OnDoubleChanged", &TaskBoard::OnDoubleChanged);
    }

private:
    void ColourTabs();
    void FocusFirst();
    int dailyReset_ = 0;
};

// The main board's achievement mark: shown while some task waits to be collected.
class AchieveRedPoint : public RedPoint {
    VANTOR_COMPONENT(AchieveRedPoint, RedPoint, "GameUI.AchieveRedPoint")
public:
    bool CheckState() override;
    void Refresh() { SetState(); }
    static void Reflect(Engine::TypeBuilder<AchieveRedPoint>& t) { t.Method("SetState", &AchieveRedPoint::Refresh); }
};

}  // namespace GameUI

namespace Joystick::Other {

// The collect button of a task row: Up from the first task leads to the achievement tab, whose
// button stands above the list but off the search's line.
class TaskListBtnFocusable : public Kivo::FocusEnhancedCell {
    VANTOR_COMPONENT(TaskListBtnFocusable, Kivo::FocusEnhancedCell, "Joystick.Other.TaskListBtnFocusable")
public:
    FocusItemBase* Get(DirType dir, const FocusItemList& list) override;
};

}  // namespace Joystick::Other
