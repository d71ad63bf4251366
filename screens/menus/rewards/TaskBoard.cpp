/*
 * Fills the task list for the chosen tab and pays out finished tasks. Opening the board, a tab
 * click, the double toggle and the daily reset all end in Reload, which destroys the cells and
 * builds new ones from the task module's display list; each cell hands its task on to its button.
 * A click runs from BtnTask to TaskListItem::Collect, by way of a video while doubling is on. The
 * doubling flag lives in the task module, so labels and clicks read the same value. ColourTabs and
 * Reload read CurrentShowMode, so it has to be set before them.
 */
#include "screens/menus/rewards/TaskBoard.h"

#include "client/ModIcon.h"
#include "engine/core/Log.h"
#include "foundation/scene/Delay.h"
#include "progression/tasks/ModTask.h"
#include "screens/menus/rewards/MenuUtil.h"
#include "services/ads/ModAds.h"
#include "ui/common/UIDataDef.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using namespace MenuUtil;
using GameClient::ModTask;
using GameClient::TaskMode;
using GameClient::TaskState;

namespace {

// False without a task module, so a button then offers the plain collect.
bool DoubleOn() {
    const ModTask* tasks = ModTask::Current();
    return tasks && tasks->isDoubleTask;
}

}  // namespace

// ---- collect button ----

void BtnTask::SetData(TaskListItem* item, const GameClient::TaskInfoPtr& task) {
    Item = Engine::Ref<TaskListItem>(item);
    Task = task;
    // With no task the button takes the Locked look: the default text, the disabled sprite and no
    // clicks.
    const TaskState state = task ? task->State : TaskState::Locked;
    const char* text = "GAMEUI_BTNTASK_SETDATA_3";
    const char* sprite = "Button_BG_Common_Disable";
    bool doubled = false;
    switch (state) {
        case TaskState::Locked: break;
        case TaskState::Doing: text = "GAMEUI_BTNTASK_SETDATA"; break;
        case TaskState::Completed:
            doubled = DoubleOn();
            text = doubled ? "GAMEUI_BTNTASK_SETDATA_4" : "GAMEUI_BTNTASK_SETDATA_1";
            sprite = "Button_BG_Common_Active";
            break;
        case TaskState::Rewarded:
            text = "GAMEUI_BTNTASK_SETDATA_2";
            sprite = "Button_BG_Common_Normal";
            break;
    }
    SetText(this->Text, LocalizedUtil::ToLocalized(text));
    SetUISprite(Bg, sprite);
    SetActive(DoubleIcon, doubled);
    refusalSound = state != TaskState::Completed;
    // FocusFirst reads this flag to decide whether the row's button may take the focus.
    if (auto* button = gameObject()->GetComponent<Engine::Button>()) button->SetInteractable(state == TaskState::Completed);
}

void BtnTask::OnClick() {
    // The state is read from the task at the click, not from what SetData drew, since it may have
    // changed in between.
    if (!Task || Task->State != TaskState::Completed) {
        Play(SfxType::SFX_Cant);
        return;
    }
    Play(SfxType::SFX_Btn);
    TaskListItem* item = Item.get();
    if (!item) return;
    if (!DoubleOn()) {
        item->Collect();
        return;
    }
    // The doubled reward only after a watched video; with none ready the ads module says so.
    GameClient::ModAds* ads = GameClient::ModAds::Current();
    if (!ads) return;
    // The video ends later, and a Reload in the meantime destroys the cells. The callback
    // therefore holds a Ref and the task, and collects only if the cell still exists and still
    // shows that same task.
    Engine::Ref<TaskListItem> cell(item);
    GameClient::TaskInfoPtr task = Task;
    ads->ShowVideoAds(true, [cell, task] {
        if (TaskListItem* c = cell.get(); c && c->Task == task) c->Collect();
    });
}

// ---- cell ----

void TaskListItem::SetData(const GameClient::TaskInfoPtr& task, int index) {
    // Both are stored before the early return. Index is also read by TaskListBtnFocusable, which
    // treats row 0 specially.
    Task = task;
    Index = index;
    if (!task || !task->Data) return;
    const GameClient::TaskData& row = *task->Data;
    if (Engine::Image* icon = Icon.get(); icon && row.Icon)
        icon->SetSprite(dynamic_cast<Engine::Sprite*>(row.Icon->Sprite()));
    SetText(Name, row.Name);
    SetText(Desc, row.Description);
    SetText(Progress, task->ProgressStr());
    if (BtnTask* b = Button.get()) b->SetData(this, task);
    // A rewarded row swaps its button, rewards and progress for the mask.
    const bool rewarded = task->State == TaskState::Rewarded;
    SetUISprite(Bg, task->State == TaskState::Completed ? "Frame_BG_TaskInfo_Active_40" : "Frame_BG_TaskInfo_Normal_41");
    if (BtnTask* b = Button.get()) b->gameObject()->SetActive(!rewarded);
    SetActive(Mask, rewarded);
    SetActive(Rewards, !rewarded);
    if (Engine::Text* p = Progress.get()) p->gameObject()->SetActive(!rewarded);
    // Copies made by an earlier SetData go first, or the rewards of both calls would stand in the
    // container together.
    for (auto& r : rewardItems_)
        if (Engine::GameObject* g = r.get()) Engine::Destroy(g);
    rewardItems_.clear();
    RewardItem* prefab = RewardPrefab.get();
    if (!prefab) return;
    // Left offset of the next reward: each one moves it on by its own width plus 10, so items 80
    // wide stand at 0, 90 and 180. Rewards without data are skipped and take no room.
    float x = 0;
    for (const GameClient::ItemInfo& reward : row.RewardList) {
        if (!reward.Data) continue;
        Engine::GameObject* go = Engine::Instantiate(prefab->gameObject());
        if (Engine::RectTransform* c = RewardContainer.get()) go->transform()->SetParent(c->transform(), false);
        if (auto* rt = go->GetComponent<Engine::RectTransform>()) {
            rt->SetAnchoredPosition({x, 0});
            x += rt->sizeDelta().x + 10;
        }
        go->SetActive(true);
        go->GetComponent<RewardItem>()->SetData(*reward.Data, static_cast<int>(reward.Amount()));
        rewardItems_.emplace_back(go);
    }
}

void TaskListItem::Collect() {
    GameClient::TaskInfoPtr task = Task;
    if (!task || task->State != TaskState::Completed) return;
    // The cell takes its rewarded look before the request goes out, so the button is gone before a
    // second click can reach it.
    if (BtnTask* b = Button.get()) b->gameObject()->SetActive(false);
    SetActive(Rewards, false);
    SetActive(Mask, true);
    // The callback captures nothing of the cell, so it may run after a Reload has destroyed it.
    task->GetReward([](bool ok, const GameClient::RewardList& rewards) {
        if (!ok) {
            Tip(LocalizedUtil::ToLocalized("GAMEUI_TASKLISTITEM_GETREWARD"));
            return;
        }
        Play(SfxType::SFX_Blink);
        RewardDialog::Show(rewards, GoToSee::None);
    });
}

// ---- board ----

const std::vector<std::string>& TaskBoard::UINames() {
    // The order counts: Show takes the board from place 1 of this list.
    static const std::vector<std::string> names{UICommonItem::MENU_BACKGROUND, UIPrefabPath,
                                                UICommonItem::TOP_BOARD_BACK};
    return names;
}

TaskBoard* TaskBoard::Show(bool destroyBefore) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    TaskBoard* board = menu->BoardOf<TaskBoard>(menu->Cover(UINames(), "TaskBoard", destroyBefore), 1);
    if (!board) return nullptr;
    board->CurrentShowMode = TaskMode::DailyTask;
    board->SetUp();
    ModMenu::SendEvent("TaskBoard");
    if (GameClient::ModAds* ads = GameClient::ModAds::Current()) ads->ShowInterAdsInBoard();
    return board;
}

void TaskBoard::OnUISpawned() {
    SingleUIStackBehaviour<TaskBoard>::OnUISpawned();
    // A non-zero id means the listener is already registered, so a board spawned several times
    // still reloads once per reset.
    if (ModTask* tasks = ModTask::Current(); tasks && !dailyReset_)
        dailyReset_ = tasks->OnDailyReset.Add([this] {
            if (TaskBoard::Ins() == this) Reload();
        });
    // Spawned again by the page stack (the page above it closed): set up again.
    if (_inStack) {
        SetUp();
        ModMenu::SendEvent("TaskBoard");
    }
}

void TaskBoard::OnDestroy() {
    // The listener captures this board, so it has to be removed before the board is gone.
    if (ModTask* tasks = ModTask::Current(); tasks && dailyReset_) tasks->OnDailyReset.Remove(dailyReset_);
    dailyReset_ = 0;
}

// Looks only at the first entry of each list; a finished task further down does not count.
// Achievements first Completed and daily first Doing gives AchieveTask; both Completed gives
// DailyTask.
TaskMode TaskBoard::ChooseTab() {
    const ModTask* tasks = ModTask::Current();
    if (!tasks) return TaskMode::DailyTask;
    auto firstDone = [tasks](TaskMode mode) {
        const auto list = tasks->GetDisplayTask(mode);
        return !list.empty() && list.front()->State == TaskState::Completed;
    };
    return firstDone(TaskMode::AchieveTask) && !firstDone(TaskMode::DailyTask) ? TaskMode::AchieveTask
                                                                                : TaskMode::DailyTask;
}

void TaskBoard::SetUp() {
    // Chosen afresh at each set-up, so a board that comes back may open on another tab than the
    // one it was left on.
    CurrentShowMode = ChooseTab();
    ColourTabs();
    const bool tv = TVMode();
    if (Engine::Toggle* t = doubleReward.get()) t->gameObject()->SetActive(!tv);
    // Settled before Reload, because the new buttons take their label and icon from it. TV mode or
    // a missing toggle forces it off.
    if (ModTask* tasks = ModTask::Current()) tasks->isDoubleTask = !tv && doubleReward.get() && doubleReward->isOn();
    Reload();
}

void TaskBoard::ColourTabs() {
    const bool daily = CurrentShowMode == TaskMode::DailyTask;
    SetUISprite(DailyBg, daily ? "Button_Task_Tag_Select" : "Button_Task_Tag_Normal");
    SetUISprite(AchieveBg, daily ? "Button_Task_Tag_Normal" : "Button_Task_Tag_Select");
}

void TaskBoard::Reload() {
    const ModTask* tasks = ModTask::Current();
    // Without a task module the list is empty and the old cells are still cleared.
    Shown = tasks ? tasks->GetDisplayTask(CurrentShowMode) : std::vector<GameClient::TaskInfoPtr>{};
    for (auto& c : Cells)
        if (TaskListItem* cell = c.get()) Engine::Destroy(cell->gameObject());
    Cells.clear();
    TaskListItem* prefab = CellPrefab.get();
    for (size_t i = 0; prefab && i < Shown.size(); ++i) {
        Engine::GameObject* go = Engine::Instantiate(prefab->gameObject());
        go->SetName("taskItem" + std::to_string(i));
        if (Engine::RectTransform* c = Container.get()) go->transform()->SetParent(c->transform(), false);
        // Rows are placed by their middle: with CellSize 130 they stand at -65, -195 and -325.
        if (auto* rt = go->GetComponent<Engine::RectTransform>())
            rt->SetAnchoredPosition({0, -CellSize * static_cast<float>(i) - CellSize / 2});
        // The height covers every row, so 5 tasks at 130 make 650; the width stays.
        if (Engine::RectTransform* c = Container.get())
            c->SetSizeDelta({c->sizeDelta().x, CellSize * static_cast<float>(Shown.size())});
        go->SetActive(true);
        auto* cell = go->GetComponent<TaskListItem>();
        cell->SetData(Shown[i], static_cast<int>(i));
        Cells.emplace_back(cell);
    }
    // The focused button may have been destroyed with its cell above, so the focus is placed again
    // after a rebuild.
    if (TVMode()) FocusFirst();
}

// Stops at the first row whose button is visible. If that button cannot be pressed, the current
// tab's button gets the focus instead: with rows Rewarded, Doing, Completed, the first is passed
// over, the second ends the search, and the tab is focused.
void TaskBoard::FocusFirst() {
    Engine::GameObject* target = nullptr;
    for (auto& c : Cells)
        if (TaskListItem* cell = c.get(); cell && cell->Button.get() && cell->Button->gameObject()->activeSelf()) {
            auto* b = cell->Button->gameObject()->GetComponent<Engine::Button>();
            if (b && b->interactable()) target = cell->Button->gameObject();
            break;
        }
    if (!target) target = (CurrentShowMode == TaskMode::DailyTask ? BtnDaily : BtnAchieve).get();
    auto* item = target ? target->GetComponent<Joystick::FocusItemBase>() : nullptr;
    if (!item) return;
    item->FirstFocus = true;
    Engine::Ref<Joystick::FocusItemBase> focus(item);
    // The focus is set a moment later, and another Reload may destroy the cell by then, hence the
    // Ref and the check.
    Delay::DelayInvoke(this, [focus] {
        if (Joystick::FocusManager* fm = Joystick::FocusManager::Ins(); fm && focus.get()) fm->Focus(focus.get());
    }, 0.05f);
}

void TaskBoard::OnBtnDailyClick() {
    CurrentShowMode = TaskMode::DailyTask;
    ColourTabs();
    Reload();
}

void TaskBoard::OnBtnAchieveClick() {
    CurrentShowMode = TaskMode::AchieveTask;
    ColourTabs();
    Reload();
}

void TaskBoard::OnDoubleChanged(bool on) {
    // The flag changes before Reload, which redraws the buttons from it.
    if (ModTask* tasks = ModTask::Current()) tasks->isDoubleTask = on && !TVMode();
    Reload();
}

bool AchieveRedPoint::CheckState() {
    const ModTask* tasks = ModTask::Current();
    return tasks && tasks->HaveReward();
}

}  // namespace GameUI

namespace Joystick::Other {

FocusItemBase* TaskListBtnFocusable::Get(DirType dir, const FocusItemList& list) {
    if (dir == DirType::Up) {
        const GameUI::TaskListItem* row = GetComponentInParent<GameUI::TaskListItem>(true);
        GameUI::TaskBoard* board = GameUI::TaskBoard::Ins();
        if (row && row->Index == 0 && board && board->BtnAchieve.get())
            if (FocusItemBase* tab = board->BtnAchieve->GetComponent<FocusItemBase>()) return tab;
    }
    // Other directions and rows, and row 0 when the tab has no focus item, use the ordinary
    // search.
    return FocusEnhancedCell::Get(dir, list);
}

}  // namespace Joystick::Other
