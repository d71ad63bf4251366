/*
 * Holds the level tasks of one race in a single static list that all the functions here share.
 * Init fills it, the judging functions test the tasks again and pay for the done ones, and Close
 * empties it. FirstTaskCompleted and TaskReward only read the state the tasks already have.
 * Positions in the list matter, because JudgeNormal pairs them with the match's TaskResults.
 */
#include "progression/tasks/RaceTasks.h"

#include "client/Client.h"
#include "client/records/MatchData.h"
#include "client/records/ModItem.h"
#include "client/records/Records.h"
#include "engine/core/Log.h"
#include "foundation/json/Json.h"
#include "progression/tasks/ModTask.h"

namespace GameClient {

namespace {

std::vector<std::shared_ptr<LevelTaskInfo>>& List() {
    static std::vector<std::shared_ptr<LevelTaskInfo>> tasks;
    return tasks;
}

// None without a client or item module; judging then still runs and only the payment is left out.
ModItem* Items() {
    return Client::Ins && Client::Ins->HasModule(ModuleSlot::Item) ? Client::Item() : nullptr;
}

// The task module's own row, so that the task shares it; a copy when the row came from elsewhere.
TaskDataPtr SharedRow(const TaskData& row) {
    if (ModTask* m = ModTask::Current())
        if (TaskDataPtr own = m->ItemPtr(TaskMode::LevelTask, row.ID); own.get() == &row) return own;
    return std::make_shared<TaskData>(row);
}

void DropAll() {
    // Moved out first: disabling may reach code that reads the list.
    auto old = std::move(List());
    List().clear();
    for (const auto& task : old)
        if (task) task->Disable();
}

}  // namespace

const std::vector<std::shared_ptr<LevelTaskInfo>>& RaceTasks::Tasks() { return List(); }

void RaceTasks::Init(const MatchInfo& match) {
    if (ModTask* m = ModTask::Current()) m->LevelStatValue = Vantor::Data::Json::JObject::New();
    // Dropped before the test for match data, so a match without data leaves an empty list and not
    // the last race's tasks.
    DropAll();
    if (!match.Data) return;
    for (const TaskData* row : match.Data->LevelTasks) {
        if (!row) {
            Engine::Debug::LogError("[Task] Match " + std::to_string(match.Data->ID) +
                                    " names a level task that is not in the game data");
            // The empty entry holds the position: if the second of three rows is missing, the
            // third task still meets TaskResults[2].
            List().push_back(nullptr);
            continue;
        }
        auto task = std::make_shared<LevelTaskInfo>(SharedRow(*row));
        task->Enable();
        List().push_back(std::move(task));
    }
}

void RaceTasks::Close() {
    if (ModTask* m = ModTask::Current()) m->ResetLevelTask();
    DropAll();
}

bool RaceTasks::FirstTaskCompleted() {
    const auto& tasks = List();
    return !tasks.empty() && tasks.front() && tasks.front()->State == TaskState::Completed;
}

// For rewardIndex 1 and two completed tasks with reward amounts {100, 5} and {50}, the sum is 5: a
// task with too short a list adds nothing. A negative index gives 0.
int RaceTasks::TaskReward(int rewardIndex) {
    int sum = 0;
    for (const auto& task : List()) {
        if (!task || task->State != TaskState::Completed || rewardIndex < 0) continue;
        const auto& rewards = task->Data->RewardList;
        if (static_cast<std::size_t>(rewardIndex) < rewards.size()) sum += rewards[rewardIndex].Amount();
    }
    return sum;
}

// Call it once per finish, since nothing here remembers that the coins were paid. With TaskResults
// {true, false, false} and the first two tasks done, both pay coins but only the second counts, so
// 1 is returned.
int RaceTasks::JudgeNormal(MatchInfo& match) {
    ModItem* items = Items();
    int newStars = 0;
    const auto& tasks = List();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const auto& task = tasks[i];
        if (!task) continue;
        task->CheckState();
        const bool done = task->State == TaskState::Completed;
        if (done && items && !task->Data->RewardList.empty())
            items->GainItem(items->CoinData, task->Data->RewardList.front().Amount(), false);
        if (i < match.TaskResults.size() && !match.TaskResults[i]) {
            match.TaskResults[i] = done;
            newStars += done ? 1 : 0;
        }
    }
    return newStars;
}

void RaceTasks::JudgeChallenge() {
    ModItem* items = Items();
    for (const auto& task : List()) {
        if (!task) continue;
        task->CheckState();
        if (task->State != TaskState::Completed || !items) continue;
        for (const ItemInfo& reward : task->Data->RewardList) items->GainItem(reward.Data, reward.Amount(), false);
    }
}

}  // namespace GameClient
