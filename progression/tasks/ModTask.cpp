/*
 * Loads the task rows, builds live task objects from them and from the user's saved progress, and
 * answers queries about them. InitData() must run before InitInfo(), which looks up rows by id and
 * either restores today's daily tasks or draws new ones. Progress lives in the user's record,
 * which ToJson() writes and ReadSaved() reads back in the same order of entries. Task objects go
 * through DisableAll() whenever their table is emptied, and most queries test the tasks again
 * before reading their state.
 */
#include "progression/tasks/ModTask.h"

#include "client/records/RecordChecks.h"
#include <algorithm>
#include <stdexcept>

#include "client/Client.h"
#include "client/ModSystem.h"
#include "client/records/ModUser.h"
#include "client/records/Records.h"
#include "engine/core/Log.h"
#include "foundation/json/Json.h"
#include "foundation/scene/UtilityExtension.h"
#include "foundation/time/DateTimeExt.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

namespace {

// The six entries of a saved text, read in full before anything is applied.
struct SavedTasks {
    std::int64_t lastReset = 0;
    std::vector<int> dailyTasks;
    Json::JRef<Json::JObject> dailyStats;
    Json::JRef<Json::JObject> achieveStats;
    std::vector<int> dailyRewarded;
    std::vector<int> achieveRewarded;
};


// Reads in two stages: the outer list must hold at least six strings, or the whole save is refused
// with an exception; each string is then parsed by itself. Entries past the sixth are ignored. The
// index of each entry is fixed by ToJson(), so a change of order there must be made here as well.
SavedTasks ReadSaved(const std::string& text) {
    const auto entries = Json::JArray::Parse(text);
    if (!entries || entries->Count() < 6) throw Json::JsonException("the task save is not a list of six texts");
    std::vector<std::string> e;
    for (int i = 0; i < 6; ++i) {
        const auto token = (*entries)[i];
        if (!token || !token->IsString()) throw Json::JsonException("the task save is not a list of six texts");
        e.push_back(token->AsString());
    }
    SavedTasks s;
    // A member that does not read costs only itself: a lost reset time resets the daily tasks.
    const auto stamp = Json::ParseLongText(e[0]);
    if (!stamp) LogSavedValueFallback("Task member reset time \"" + e[0] + "\" is no number; the daily tasks start again");
    // Zero stands for a day in 1970, which never matches today in NeedDailyReset().
    s.lastReset = stamp.value_or(0);
    s.dailyTasks = SavedIdList(e[1], "Task", "daily tasks");
    // Statistics that are no object start again empty rather than stopping the start-up.
    s.dailyStats = Json::JObject::OptParse(e[2]);
    s.achieveStats = Json::JObject::OptParse(e[3]);
    s.dailyRewarded = SavedIdList(e[4], "Task", "collected daily tasks");
    s.achieveRewarded = SavedIdList(e[5], "Task", "collected achievements");
    return s;
}

std::string IdText(const std::vector<int>& ids) { return Json::JArray::New(ids)->ToString(); }

// Missing statistics are written as an empty object, so the entry still parses when it is loaded.
std::string StatText(const Json::JRef<Json::JObject>& stats) {
    return stats ? stats->ToString() : std::string("{}");
}

// Uses the same local clock that NeedDailyReset() compares with; a stamp from another clock could
// shift the change of day.
std::int64_t LocalNowStamp() { return DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal()); }

}  // namespace

ModTask::ModTask()
    : TaskNotifyMark(std::make_unique<GameClient::NotifyMark>()),
      DailyTaskNotifyMark(std::make_unique<GameClient::NotifyMark>()),
      LevelStatValue(Json::JObject::New()) {}

ModTask::~ModTask() = default;

ModTask* ModTask::Current() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Task)) return nullptr;
    return Client::Task<ModTask>();
}

// Sorts each row into the table of its mode and groups the daily rows by type as well, for the
// draw in ResetDailyTask(). An id may occur in two modes but not twice in one. Only ResetData()
// empties the three tables, so loading again without it meets the old ids and throws.
void ModTask::InitData(Vantor::Data::SQLite::DbAccess& db) {
    taskDataList.clear();
    auto reader = db.ReadFullTable("Task");
    while (reader && reader->Read()) {
        TaskDataPtr row = TaskData::FromRow(*reader);
        DataTable* table = nullptr;
        switch (row->TaskMode) {
            case TaskMode::LevelTask: table = &levelTaskDataList; break;
            case TaskMode::DailyTask: table = &dailyTaskDataList; break;
            case TaskMode::AchieveTask: table = &achieveTaskDataList; break;
        }
        if (!table) continue;  // a row of no kind of task
        if (!table->Add(row->ID, row))
            throw std::runtime_error("Task holds the id " + std::to_string(row->ID) + " twice in one mode");
        if (row->TaskMode != TaskMode::DailyTask) continue;
        auto group = std::find_if(dailyTaskTypeDataList.begin(), dailyTaskTypeDataList.end(),
                                  [&](const auto& g) { return g.first == row->TaskType; });
        // The groups keep the order in which their types first appear in the table.
        if (group == dailyTaskTypeDataList.end())
            dailyTaskTypeDataList.emplace_back(row->TaskType, std::vector<TaskDataPtr>{row});
        else
            group->second.push_back(row);
    }
    // Filled last: until the whole table has been read, ItemPtr() finds nothing, also when a
    // duplicate id has stopped the load.
    taskDataList = {{TaskMode::DailyTask, &dailyTaskDataList},
                    {TaskMode::AchieveTask, &achieveTaskDataList},
                    {TaskMode::LevelTask, &levelTaskDataList}};
}

void ModTask::InitInfo(const std::string& text) {
    // A bad text throws here, before any task exists or the record changes.
    std::optional<SavedTasks> saved;
    if (!text.empty()) saved = ReadSaved(text);

    UserInfo& user = CurrentUser();
    DisableAll(dailyTaskInfoList);
    DisableAll(achieveTaskInfoList);
    // Set before the daily tasks are built, because ResetDailyTask() raises OnDailyReset and a
    // listener may already query tasks by mode.
    taskInfoList = {{TaskMode::DailyTask, &dailyTaskInfoList},
                    {TaskMode::AchieveTask, &achieveTaskInfoList},
                    {TaskMode::LevelTask, &levelTaskInfoList}};

    if (!saved) {
        ResetDailyTask();
    } else {
        // The reset time must be in the record before NeedDailyReset() reads it. The achievement
        // members go in along with it, because ResetDailyTask() saves, and a save without them
        // would lose the player's achievements.
        user.LastResetTaskTime = saved->lastReset;
        user.SetAchieveStatValue(saved->achieveStats);
        user.AchieveRewardedList = saved->achieveRewarded;
        // On another date the saved daily ids, counts and collected list are dropped; only the
        // achievements carry over.
        if (NeedDailyReset()) {
            ResetDailyTask();
        } else {
            user.DailyTasks = saved->dailyTasks;
            // Put in place before the tasks below are enabled, so that they start from the saved
            // counts and not from older ones.
            user.SetDailyStatValue(saved->dailyStats);
            user.DailyRewardedList = saved->dailyRewarded;
            for (int id : user.DailyTasks) {
                TaskDataPtr row = dailyTaskDataList.Find(id);
                if (!row) {
                    Engine::Debug::LogWarning("[Task] The saved daily task " + std::to_string(id) +
                                              " is not in the game data; skipped");
                    continue;
                }
                // An id listed twice in the save gives one task, not two that both listen.
                if (dailyTaskInfoList.Contains(id)) continue;
                auto task = std::make_shared<DailyTaskInfo>(row);
                dailyTaskInfoList.Add(id, task);
                task->Enable();
            }
        }
    }

    // Achievements are built from the game data, not from the save, so a newly added row appears
    // for old players too. They are not enabled yet.
    for (const auto& [id, row] : achieveTaskDataList) achieveTaskInfoList.Add(id, std::make_shared<AchieveTaskInfo>(row));

    for (int id : user.DailyRewardedList) {
        if (TaskInfoPtr task = dailyTaskInfoList.Find(id))
            task->SetState(TaskState::Rewarded);
        else
            Engine::Debug::LogWarning("[Task] The collected daily task " + std::to_string(id) +
                                      " is not among today's tasks; skipped");
    }
    for (int id : user.AchieveRewardedList) {
        TaskInfoPtr task = achieveTaskInfoList.Find(id);
        if (!task) {
            Engine::Debug::LogWarning("[Task] The collected achievement " + std::to_string(id) +
                                      " is not in the game data; skipped");
            continue;
        }
        task->SetState(TaskState::Rewarded);
        Engine::Debug::Log("保存的成就" + task->Data->Name + "  " + TaskStateName(task->State));
    }
    Engine::Debug::Log("保存的成就结束");

    // Enabled only after the collected ones are marked, so that no collected achievement starts
    // out as an open one.
    for (const auto& [id, task] : achieveTaskInfoList) task->Enable();
    dayChange_.Listen(EventEnum::System_OverDay);
}

// Writes a list of six strings, numbers and lists included, since ReadSaved() refuses an entry
// that is not a string. A null argument means the current user.
std::string ModTask::ToJson(UserInfo* info) {
    const UserInfo& u = info ? *info : CurrentUser();
    auto out = Json::JArray::New();
    out->Add(std::to_string(u.LastResetTaskTime));
    out->Add(IdText(u.DailyTasks));
    out->Add(StatText(u.DailyStatValue()));
    out->Add(StatText(u.AchieveStatValue()));
    out->Add(IdText(u.DailyRewardedList));
    out->Add(IdText(u.AchieveRewardedList));
    return out->ToString();
}

void ModTask::DisableAll(InfoTable& table) {
    // Disabled before the table lets go of them: GetTask() hands out shared pointers, so a task
    // may outlive the table and would otherwise go on listening.
    for (const auto& [id, task] : table)
        if (task) task->Disable();
    table.Clear();
}

void ModTask::ResetInfo() {
    DisableAll(dailyTaskInfoList);
    DisableAll(achieveTaskInfoList);
    DisableAll(levelTaskInfoList);
    // The tasks can be dropped without a user module, but the record can be reached only through
    // one.
    if (Client::Ins && Client::Ins->HasModule(ModuleSlot::User)) {
        UserInfo& user = CurrentUser();
        user.SetDailyStatValue(Json::JObject::New());
        user.SetAchieveStatValue(Json::JObject::New());
        user.DailyTasks.clear();
    }
    taskInfoList.clear();
    dayChange_.Stop();
}

void ModTask::ResetData() {
    // Replaces the mark and destroys the old one, so a raw pointer to it must not be kept across
    // this call.
    TaskNotifyMark = std::make_unique<GameClient::NotifyMark>();
    DailyTaskNotifyMark = std::make_unique<GameClient::NotifyMark>();
    levelTaskDataList.Clear();
    dailyTaskDataList.Clear();
    achieveTaskDataList.Clear();
    dailyTaskTypeDataList.clear();
    // Holds pointers to the three tables; with it empty, lookups by mode return none until
    // InitData() runs again.
    taskDataList.clear();
    TaskChecker::ClearRegistedChecker();
}

void ModTask::Update() {
    // Holds back both the pending save and the base class update while a race runs; the first
    // update after the race catches up on the save.
    if (TaskRaceRunning()) return;
    if (_isNeedSaveWhenGameFinish) {
        SaveDataNow();
        _isNeedSaveWhenGameFinish = false;
    }
    ClientModule::Update();
}

// Unlike ResetInfo(), leaves the user's record as it is.
void ModTask::OnDestroy() {
    dayChange_.Stop();
    DisableAll(dailyTaskInfoList);
    DisableAll(achieveTaskInfoList);
    DisableAll(levelTaskInfoList);
}

// ---- queries ----------------------------------------------------------------------------------

TaskDataPtr ModTask::ItemPtr(TaskMode mode, int taskId) const {
    auto it = taskDataList.find(mode);
    return it == taskDataList.end() ? nullptr : it->second->Find(taskId);
}

// The raw pointer stays valid only while the table keeps the row, so it must not be held across
// ResetData().
const TaskData* ModTask::Item(TaskMode mode, int taskId) const { return ItemPtr(mode, taskId).get(); }

TaskInfoPtr ModTask::GetTaskInfo(TaskMode mode, int taskId) const {
    auto it = taskInfoList.find(mode);
    return it == taskInfoList.end() ? nullptr : it->second->Find(taskId);
}

std::vector<TaskInfoPtr> ModTask::GetTask(TaskMode mode) const {
    std::vector<TaskInfoPtr> list;
    auto it = taskInfoList.find(mode);
    if (it == taskInfoList.end()) return list;
    for (const auto& [id, task] : *it->second) {
        // Tests each task on the way out, so the state that callers such as HaveReward() read is
        // up to date. The method is const but may still change the tasks.
        task->TaskChecker().Check();
        list.push_back(task);
    }
    return list;
}

std::vector<TaskInfoPtr> ModTask::GetDisplayTask(TaskMode mode) const {
    auto it = taskInfoList.find(mode);
    if (it == taskInfoList.end()) return {};
    // A separate pass over the whole table, because whether a collected task shows depends on the
    // state of another task, which may come later in the table.
    for (const auto& [id, task] : *it->second) task->CheckState();
    std::vector<TaskInfoPtr> completed, doing, rewarded;
    for (const auto& [id, task] : *it->second) {
        if (task->Data->TaskMode != mode || !task->ShouldDisplay()) continue;
        task->TaskChecker().Check();
        switch (task->State) {
            case TaskState::Completed: completed.push_back(task); break;
            case TaskState::Doing: doing.push_back(task); break;
            case TaskState::Rewarded: {
                // A collected step of a chain shows only while the step after it is open.
                const TaskInfoPtr next = GetNextAchieveTaskInfo(task.get());
                // In a chain 1, 2, 3 with 1 and 2 collected and 3 open, 1 is hidden and 2 shows.
                // Once 3 is collected as well, only 3 shows, having no successor. A collected
                // daily task has none either, so it stays visible.
                if (!next || next->State == TaskState::Doing || next->State == TaskState::Completed)
                    rewarded.push_back(task);
                break;
            }
            default: break;
        }
    }
    const auto byId = [](const TaskInfoPtr& a, const TaskInfoPtr& b) { return a->Data->ID < b->Data->ID; };
    std::stable_sort(completed.begin(), completed.end(), byId);
    std::stable_sort(doing.begin(), doing.end(), byId);
    std::stable_sort(rewarded.begin(), rewarded.end(), byId);
    // Tasks with a reward waiting come first, then open ones, then collected ones: completed 7,
    // open 2 and 5, collected 1 gives 7, 2, 5, 1.
    completed.insert(completed.end(), doing.begin(), doing.end());
    completed.insert(completed.end(), rewarded.begin(), rewarded.end());
    return completed;
}

TaskInfoPtr ModTask::GetNextAchieveTaskInfo(const TaskInfo* info) const {
    // Without this test, null would match an achievement that requires no other.
    if (!info) return nullptr;
    for (const auto& [id, task] : achieveTaskInfoList)
        if (task->RequireTaskInfo() == info) return task;
    return nullptr;
}

// Counts only rewards still waiting, as collected tasks are in state Rewarded. Achievements are
// tested only when no daily task has one.
bool ModTask::HaveReward() const {
    for (TaskMode mode : {TaskMode::DailyTask, TaskMode::AchieveTask})
        for (const TaskInfoPtr& task : GetTask(mode))
            if (task->State == TaskState::Completed) return true;
    return false;
}

// Reads the states as they stand, without testing the tasks again as GetTask() does; level tasks
// are not counted.
int ModTask::TaskStatCount(TaskState state) const {
    int n = 0;
    for (const InfoTable* table : {&achieveTaskInfoList, &dailyTaskInfoList})
        for (const auto& [id, task] : *table)
            if (task->State == state) ++n;
    return n;
}

// Adds up all achievements whatever their state, so the sum follows from the game data and not
// from progress.
int ModTask::AchieveTotalScore() const {
    int sum = 0;
    for (const TaskInfoPtr& task : GetTask(TaskMode::AchieveTask)) sum += task->Data->ScoreGet;
    return sum;
}

// ---- the day ----------------------------------------------------------------------------------

bool ModTask::NeedDailyReset() const {
    // Both dates on the game's clock: the stamp counts from 1970-01-01 08:00 of the local wall clock.
    const DateTime last = DateTimeExt::ToDateTime(CurrentUser().LastResetTaskTime);
    const DateTime now = ModSystem::DateOnLocal();
    // Any difference in date counts: a reset at 23:55 is out of date at 00:05, and a clock set
    // back to an earlier day also causes one.
    return last.Year() != now.Year() || last.Month() != now.Month() || last.Day() != now.Day();
}

// Starts a new day: stamps it, retires the old tasks, empties the daily record and draws one
// random task per type.
void ModTask::ResetDailyTask() {
    UserInfo& user = CurrentUser();
    user.LastResetTaskTime = LocalNowStamp();
    // The old tasks stop listening before the record is emptied, so none of them can write an old
    // count into the new day.
    DisableAll(dailyTaskInfoList);
    user.ClearDaily();
    // During a race the daily statistics are the racer's copy, which goes back to the record at the
    // finish: it must start the new day empty too, or yesterday's counts come back.
    if (TaskRaceRunning() && Client::Ins->HasModule(ModuleSlot::User))
        if (PlayerInfoPtr racer = Client::User()->ChoosedPlayerInfo()) racer->DailyStatValue = Json::JObject::New();
    for (const auto& [type, rows] : dailyTaskTypeDataList) {
        const TaskDataPtr row = UtilityExtension::Random(rows);
        if (!row) continue;
        auto task = std::make_shared<DailyTaskInfo>(row);
        if (TaskInfoPtr old = dailyTaskInfoList.Find(row->ID)) old->Disable();
        dailyTaskInfoList.Set(row->ID, task);
        // The id goes into the record as well, since InitInfo() rebuilds the same draw from it for
        // the rest of the day.
        UtilityExtension::AddNotRepeat(user.DailyTasks, row->ID);
        task->Enable();
    }
    SaveData();
    // Raised last, so listeners find the new tasks enabled and the save already requested.
    OnDailyReset();
}

void ModTask::ResetLevelTask() { DisableAll(levelTaskInfoList); }

}  // namespace GameClient
