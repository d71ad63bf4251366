#pragma once
// The task module (client module "Task"): reads every task row, keeps the player's daily tasks and
// achievements, draws a new daily set each local day, saves and restores the task part of the user
// record and answers the task board. Level tasks belong to the running race; the module lends them
// their statistics (LevelStatValue) and a parent red dot.
//
// Saved text: a JSON array of six strings: the last daily reset's time stamp, today's daily task
// ids, the daily statistics, the achievement statistics, the collected daily ids and the collected
// achievement ids. Nothing is saved while a race runs; the first frame after it saves.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/ClientModule.h"
#include "engine/core/Event.h"
#include "client/ModEventManager.h"
#include "client/NotifyMark.h"
#include "progression/BusListener.h"
#include "progression/tasks/TaskData.h"
#include "progression/tasks/TaskInfo.h"

namespace GameClient {

// An id-keyed table that keeps the order entries were added in (a replaced entry keeps its place).
template <class V>
class OrderedTable {
public:
    using Entry = std::pair<int, V>;
    // The value, or the empty value.
    V Find(int id) const {
        for (const auto& [k, v] : entries_)
            if (k == id) return v;
        return V{};
    }
    bool Contains(int id) const {
        for (const auto& e : entries_)
            if (e.first == id) return true;
        return false;
    }
    // False (nothing changed) when the id is there.
    bool Add(int id, V value) {
        if (Contains(id)) return false;
        entries_.emplace_back(id, std::move(value));
        return true;
    }
    void Set(int id, V value) {
        for (auto& e : entries_)
            if (e.first == id) {
                e.second = std::move(value);
                return;
            }
        entries_.emplace_back(id, std::move(value));
    }
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

class ModTask : public ClientModule {
    VANTOR_COMPONENT(ModTask, ClientModule, "GameClient.ModTask")
public:
    using DataTable = OrderedTable<TaskDataPtr>;
    using InfoTable = OrderedTable<TaskInfoPtr>;

    ModTask();
    ~ModTask() override;

    // The module of the running client, or none.
    static ModTask* Current();

    std::unique_ptr<GameClient::NotifyMark> TaskNotifyMark;
    std::unique_ptr<GameClient::NotifyMark> DailyTaskNotifyMark;
    // Double rewards (the task board's switch).
    bool isDoubleTask = false;
    bool _isNeedSaveWhenGameFinish = false;
    // The running race's level statistics; the race gives it a new object at every preparation.
    JObjectRef LevelStatValue;

    DataTable levelTaskDataList, dailyTaskDataList, achieveTaskDataList;
    std::map<TaskMode, DataTable*> taskDataList;
    // The daily rows by TaskType: groups in the order of each type's first row, rows in table order.
    std::vector<std::pair<std::string, std::vector<TaskDataPtr>>> dailyTaskTypeDataList;
    InfoTable dailyTaskInfoList, achieveTaskInfoList, levelTaskInfoList;
    std::map<TaskMode, InfoTable*> taskInfoList;

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    // Restores the saved text; an empty one is a new player (one fresh daily task per task type).
    // A text that is not an array of six strings throws before anything changes.
    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* info) override;
    void ResetInfo() override;
    void ResetData() override;
    // Nothing during a race; the first frame after it saves.
    void Update() override;
    void OnDestroy() override;

    // The row of that mode and id, none when absent.
    const TaskData* Item(TaskMode mode, int taskId) const;
    TaskDataPtr ItemPtr(TaskMode mode, int taskId) const;
    TaskInfoPtr GetTaskInfo(TaskMode mode, int taskId) const;
    // The instances of the mode in the order they were added, each checker tested first.
    std::vector<TaskInfoPtr> GetTask(TaskMode mode) const;
    // For the task board: Completed, then Doing, then Rewarded, each by ascending id; a collected
    // achievement that another requires shows only while the next step is open.
    std::vector<TaskInfoPtr> GetDisplayTask(TaskMode mode) const;
    // The first achievement (table order) that requires `info`.
    TaskInfoPtr GetNextAchieveTaskInfo(const TaskInfo* info) const;
    // Some daily task, or else some achievement, waits for its reward.
    bool HaveReward() const;
    // Daily and achievement tasks in that state, as they stand.
    int TaskStatCount(TaskState state) const;
    int AchieveTotalScore() const;

    // The local date differs from the date of the last daily reset.
    bool NeedDailyReset() const;
    // A new day: the daily tasks and statistics go, one new task per task type is drawn and saved.
    void ResetDailyTask();
    // The race's level tasks are over.
    void ResetLevelTask();
    // Save once the race is over.
    void SaveWhenGameFinish() { _isNeedSaveWhenGameFinish = true; }

    // Raised after every daily reset; the task board reloads from it while it is open.
    Engine::Event<> OnDailyReset;

private:
    static void DisableAll(InfoTable& table);

    // A new local day while the game runs.
    BusListener dayChange_{[this](EventEnum, const EventArgs&) { ResetDailyTask(); }};
};

}  // namespace GameClient
