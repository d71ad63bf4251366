// The task board: the tab it opens on, collecting a finished task (at once, or doubled after a
// watched video), the cells' names and states, and the main board's mark once nothing waits.
#include "RewardsFixture.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "screens/menus/rewards/TaskBoard.h"

namespace MenuTests {
namespace {

// Checks the task board against the task records behind it: which tab opens, how a finished task
// is collected, and how the doubled reward depends on a video. The helpers First, Done and
// NoneDone read or change the tasks, while Cell, CellOf and Collect work on the board's cells. A
// test usually prepares the tasks first and then calls TaskBoard::Show, because the board picks
// its tab as it opens. Collect clicks the real button and lets frames pass, after which task
// state, item amounts and dialog are compared.
class TaskBoardTest : public RewardsFixture {
protected:
    static TaskInfoPtr First(TaskMode mode) {
        auto list = Tasks().GetDisplayTask(mode);
        return list.empty() ? nullptr : list.front();
    }
    // No task of the tab waits to be collected: those done are marked collected.
    static void NoneDone(TaskMode mode) {
        // Goes through the full task list, not just the displayed one, so a finished task that is
        // not on show cannot turn up later. The state is set directly, so no reward dialog opens.
        for (const auto& t : Tasks().GetTask(mode))
            if (t->State == TaskState::Completed) t->SetState(TaskState::Rewarded);
    }
    // The task of the tab waiting to be collected (a new player's coin collector and welcome gift).
    static TaskInfoPtr Done(TaskMode mode) {
        for (const auto& t : Tasks().GetDisplayTask(mode))
            if (t->State == TaskState::Completed) return t;
        return nullptr;
    }
    static int Have(int item) { return static_cast<int>(Client::Item()->GetItem(item)->Amount()); }
    static TaskListItem* CellOf(const TaskInfoPtr& task) {
        TaskBoard* board = TaskBoard::Ins();
        // Without a board the loop runs over an empty vector and the result is null. The search
        // goes by task, so it still finds the cell after the list has been reordered.
        for (auto& c : board ? board->Cells : std::vector<Engine::Ref<TaskListItem>>{})
            if (c.get() && c->Task == task) return c.get();
        return nullptr;
    }
    static TaskListItem* Cell(int i) {
        TaskBoard* board = TaskBoard::Ins();
        return board && i < static_cast<int>(board->Cells.size()) ? board->Cells[i].get() : nullptr;
    }
    // Asks a freshly made mark for its state and destroys it again, so the answer comes from the
    // tasks as they are now and needs no main board on screen.
    static bool MarkShown() {
        auto* go = Engine::GameObject::Create("Mark");
        auto* mark = go->AddComponent<AchieveRedPoint>();
        const bool shown = mark->CheckState();
        Engine::Destroy(go);
        return shown;
    }
    // Clicks a cell's collect button and lets the host answer any video.
    void Collect(int i) {
        ASSERT_NE(Cell(i), nullptr);
        ASSERT_TRUE(Click(Cell(i)->Button->gameObject()));
        // Enough frames for a video's answer to come back and the reward dialog to open.
        RunFrames(4);
    }
};

TEST_F(TaskBoardTest, OpensOnTheAchievementsOnlyWhenTheirFirstIsDoneAndTheDailyFirstIsNot) {
    Start();
    struct Case {
        bool daily, achieve;
        TaskMode tab;
    };
    // A new player has a finished task on either tab; each case takes one away.
    ASSERT_TRUE(Done(TaskMode::DailyTask));
    ASSERT_TRUE(Done(TaskMode::AchieveTask));
    // The cases must keep this order. NoneDone is not undone between them, so each one can only
    // take finished tasks away from what the last one left.
    for (const Case& c : {Case{true, true, TaskMode::DailyTask}, Case{false, true, TaskMode::AchieveTask},
                          Case{false, false, TaskMode::DailyTask}}) {
        if (!c.daily) NoneDone(TaskMode::DailyTask);
        if (!c.achieve) NoneDone(TaskMode::AchieveTask);
        TaskBoard* board = TaskBoard::Show();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->CurrentShowMode, c.tab) << c.daily << c.achieve;
        const bool daily = c.tab == TaskMode::DailyTask;
        EXPECT_EQ(board->DailyBg->sprite()->name(), daily ? "Button_Task_Tag_Select" : "Button_Task_Tag_Normal");
        // The board is closed so that the next Show chooses its tab anew.
        ModMenu::Ins()->Back();
        RunFrames(1);
    }
}

TEST_F(TaskBoardTest, ACompletedTaskIsCollectedIntoTheRewardDialogAndTheMarkGoesWithTheLast) {
    Start();
    // Leaves the daily task as the one thing waiting, so the mark can vanish once it is collected.
    NoneDone(TaskMode::AchieveTask);
    TaskInfoPtr task = Done(TaskMode::DailyTask);
    ASSERT_TRUE(task);
    EXPECT_TRUE(MarkShown());
    TaskBoard* board = TaskBoard::Show();
    ASSERT_NE(board, nullptr);
    // With the toggle on, Collect would ask for a video and double the amounts checked below.
    board->doubleReward->SetIsOn(false);  // on as the board opens
    ASSERT_FALSE(board->Cells.empty());
    EXPECT_EQ(Cell(0)->gameObject()->name(), "taskItem0");
    EXPECT_EQ(Cell(0)->Bg->sprite()->name(), "Frame_BG_TaskInfo_Active_40");
    EXPECT_TRUE(Cell(0)->Button->gameObject()->GetComponent<Engine::Button>()->interactable());
    // The list may hold a single task, so the look of an unfinished one is checked only if a
    // second cell exists.
    if (Cell(1)) {
        EXPECT_FALSE(Cell(1)->Button->gameObject()->GetComponent<Engine::Button>()->interactable());
        EXPECT_EQ(Cell(1)->Bg->sprite()->name(), "Frame_BG_TaskInfo_Normal_41");
    }

    const auto& first = task->Data->RewardList.front();
    // Read before Collect, so the gain can be compared with the reward's own amount.
    const int had = Have(first.Data->ID);
    Collect(0);
    EXPECT_EQ(task->State, TaskState::Rewarded);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "RewardDialog"}));
    ASSERT_NE(TopGroup()->Get<RewardDialog>(1), nullptr);
    EXPECT_EQ(TopGroup()->Get<RewardDialog>(1)->Items.size(), task->Data->RewardList.size());
    EXPECT_EQ(Have(first.Data->ID), had + static_cast<int>(first.Amount()));
    EXPECT_FALSE(MarkShown()) << "nothing waits to be collected";

    // Back from the dialog the cell shows the collected look.
    RunSeconds(0.6f);
    ModMenu::Ins()->Back();
    RunFrames(1);
    // Found by task and not by index, since a collected task need not stay in the first cell.
    ASSERT_NE(CellOf(task), nullptr);
    EXPECT_TRUE(CellOf(task)->Mask->activeSelf());
    EXPECT_FALSE(CellOf(task)->Button->gameObject()->activeSelf());
}

TEST_F(TaskBoardTest, TheDoubledRewardComesOnlyAfterAWatchedVideo) {
    Start();
    TaskInfoPtr task = Done(TaskMode::DailyTask);
    ASSERT_TRUE(task);
    TaskBoard* board = TaskBoard::Show();
    ASSERT_NE(board, nullptr);
    board->doubleReward->SetIsOn(true);
    // The toggle writes through to the task module, whose flag tells whether a collect is doubled.
    EXPECT_TRUE(Tasks().isDoubleTask);
    ASSERT_NE(Cell(0), nullptr);
    EXPECT_TRUE(Cell(0)->Button->DoubleIcon->activeSelf());

    host->VideoWatched = false;
    Collect(0);
    // The task stays collectable, which the second Collect below relies on.
    EXPECT_EQ(task->State, TaskState::Completed) << "a video not watched to its end grants nothing";
    EXPECT_NE(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "RewardDialog"}));

    host->VideoWatched = true;
    const auto& first = task->Data->RewardList.front();
    const int had = Have(first.Data->ID);
    Collect(0);
    EXPECT_EQ(task->State, TaskState::Rewarded);
    RewardDialog* dialog = TopGroup()->Get<RewardDialog>(1);
    ASSERT_NE(dialog, nullptr);
    // Dialog and record must both show the doubled amount: a reward of 50 reads "x100" and adds
    // 100 to what was owned.
    EXPECT_EQ(dialog->Items.front()->Count->text(), "x" + std::to_string(2 * static_cast<int>(first.Amount())));
    EXPECT_EQ(Have(first.Data->ID), had + 2 * static_cast<int>(first.Amount()));
}

TEST_F(TaskBoardTest, InTVModeTheToggleIsHiddenAndNothingIsDoubled) {
    Start();
    // Set after Start, which copies the fixture's own tv flag into the config and would overwrite
    // an earlier value.
    Client::Config()->TVMode = true;
    // Turned on beforehand, so that finding it off below proves that opening the board clears it.
    Tasks().isDoubleTask = true;
    TaskBoard* board = TaskBoard::Show();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->doubleReward->gameObject()->activeSelf());
    EXPECT_FALSE(Tasks().isDoubleTask);
    Client::Config()->TVMode = false;
}

}  // namespace
}  // namespace MenuTests
