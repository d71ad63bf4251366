/*
 * Moves a task through its states and gives each kind of task the store its checker counts in. The
 * checker's complete and fail events lead to CheckState, which works out the state from the
 * required task and the checker, then sets the red dot and switches the checker. GetReward pays a
 * completed task and raises OnGetReward, which makes dependent tasks check again. Nothing is
 * recomputed until Enable has run.
 */
#include "progression/tasks/TaskInfo.h"

#include <stdexcept>

#include "client/Client.h"
#include "client/records/ModItem.h"
#include "client/records/ModUser.h"
#include "client/records/Records.h"
#include "foundation/scene/UtilityExtension.h"
#include "progression/tasks/ModTask.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

namespace {

UserInfo* UserRecord() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::User)) return nullptr;
    return &Client::User()->UserInfo;
}

// Without a user record (a bare test) the statistics still have somewhere to go.
Json::JRef<Json::JObject> Detached(Json::JRef<Json::JObject>& slot) {
    if (!slot) slot = Json::JObject::New();
    return slot;
}

}  // namespace

// ---- stores -----------------------------------------------------------------------------------

void JsonTaskStat::SetStat(const std::string& key, JTokenRef value) {
    // With no root object the value is dropped.
    if (JObjectRef root = Root()) root->Set(key, std::move(value));
}

ITaskStat::JTokenRef JsonTaskStat::GetStat(const std::string& key) {
    const JObjectRef root = Root();
    if (!root) return nullptr;
    JTokenRef token = (*root)[key];
    if (!token || !token->IsValid()) return nullptr;
    return token;
}

// The instance holds no counters itself, so one can serve every level task.
const std::shared_ptr<LevelTaskStat>& LevelTaskStat::Instance() {
    static const auto stat = std::make_shared<LevelTaskStat>();
    return stat;
}

ITaskStat::JObjectRef LevelTaskStat::Root() {
    if (ModTask* m = ModTask::Current()) {
        // Looked up on every call instead of cached: the race replaces this object, and a kept
        // reference would go on counting in the old one.
        if (!m->LevelStatValue) m->LevelStatValue = Json::JObject::New();
        return m->LevelStatValue;
    }
    static JObjectRef detached;
    return Detached(detached);
}

const std::shared_ptr<DailyTaskStat>& DailyTaskStat::Instance() {
    static const auto stat = std::make_shared<DailyTaskStat>();
    return stat;
}

ITaskStat::JObjectRef DailyTaskStat::Root() {
    if (UserInfo* u = UserRecord()) return u->DailyStatValue();
    static JObjectRef detached;
    return Detached(detached);
}

// The counter lives in the user record, yet it is the task module that gets marked, after the
// value is written.
void DailyTaskStat::SetStat(const std::string& key, JTokenRef value) {
    JsonTaskStat::SetStat(key, std::move(value));
    MarkDirty(ModuleSlot::Task);
}

const std::shared_ptr<AchieveTaskInfo::AchieveTaskStat>& AchieveTaskInfo::AchieveTaskStat::Instance() {
    static const auto stat = std::make_shared<AchieveTaskStat>();
    return stat;
}

ITaskStat::JObjectRef AchieveTaskInfo::AchieveTaskStat::Root() {
    if (UserInfo* u = UserRecord()) return u->AchieveStatValue();
    static JObjectRef detached;
    return Detached(detached);
}

void AchieveTaskInfo::AchieveTaskStat::SetStat(const std::string& key, JTokenRef value) {
    JsonTaskStat::SetStat(key, std::move(value));
    MarkDirty(ModuleSlot::Task);
}

// ---- the task ---------------------------------------------------------------------------------

TaskInfo::TaskInfo(TaskDataPtr data) : TaskInfo(std::move(data), std::make_shared<NullTaskStat>()) {}

TaskInfo::TaskInfo(TaskDataPtr data, std::shared_ptr<ITaskStat> store) : Data(std::move(data)) {
    // Tested before the next line dereferences it. The parameter has been moved from by now, so
    // the body uses the member.
    if (!Data) throw std::invalid_argument("a task needs its row");
    checker_ = TaskChecker::CreateChecker(Data->TaskType, Data->TaskParam, Data->TaskGoal, std::move(store));
}

TaskInfo::~TaskInfo() { TaskInfo::Disable(); }

void TaskInfo::Enable() {
    if (enabled_) return;
    // Set before the final CheckState, which returns at once while this is false.
    enabled_ = true;
    const auto recheck = Engine::Delegate<>::Bind(this, &TaskInfo::CheckState);
    checker_->OnTaskComplete.Add(recheck);
    checker_->OnTaskFail.Add(recheck);
    // The required task is looked up among tasks of the same mode. If the mode is unknown, the
    // module is absent or the id is not found, the task runs as if it required nothing.
    if (Data->RequireTaskID && IsTaskMode(Data->TaskMode))
        if (ModTask* m = ModTask::Current())
            if (TaskInfoPtr required = m->GetTaskInfo(Data->TaskMode, *Data->RequireTaskID)) {
                // Held weakly, so this task does not keep the other alive; once that one is gone,
                // the requirement no longer counts.
                requireTaskInfo_ = required;
                required->OnGetReward.Add(recheck);
            }
    CheckState();
}

void TaskInfo::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    // Built from the same object and method as in Enable, so that it matches the subscription to
    // remove.
    const auto recheck = Engine::Delegate<>::Bind(this, &TaskInfo::CheckState);
    checker_->OnTaskComplete.Remove(recheck);
    checker_->OnTaskFail.Remove(recheck);
    if (TaskInfoPtr required = requireTaskInfo_.lock()) required->OnGetReward.Remove(recheck);
    requireTaskInfo_.reset();
    // Rewarded is forgotten here as well, and CheckState never sets it by itself; after enabling
    // again it has to come from SetState or GetReward.
    State = TaskState::Locked;
    CheckerOff();
    NotifyMark.Reset();
}

void TaskInfo::CheckerOff() {
    if (checker_->Enabled()) checker_->SetEnabled(false);
}

// On an enabled task only Rewarded is sure to stick, since CheckState recomputes the others:
// setting Completed while the checker is unfinished and nothing blocks the task ends in Doing.
// While disabled the value is just stored, and Enable then starts from it.
void TaskInfo::SetState(TaskState state) {
    if (state == State) return;
    State = state;
    CheckState();
}

void TaskInfo::CheckState() {
    if (!enabled_) return;
    // Handled first, so neither the required task nor a goal lost again can take a collected task
    // back.
    if (State == TaskState::Rewarded) {
        NotifyMark.ChangeNotify(false);
        CheckerOff();
        if (!checker_->Completed()) checker_->SetAsCompleted();
        return;
    }
    // While the required task is uncollected the checker is not even asked, and it is switched off
    // below.
    const TaskInfo* required = RequireTaskInfo();
    if (required && required->State != TaskState::Rewarded) {
        State = TaskState::Locked;
        NotifyMark.ChangeNotify(false);
    } else {
        checker_->Check();
        if (checker_->Completed()) {
            State = TaskState::Completed;
            NotifyMark.ChangeNotify(checker_->IsShow(*this));
        } else {
            State = TaskState::Doing;
            NotifyMark.ChangeNotify(false);
        }
    }
    // A completed task whose reward waits keeps listening: an upper-bound goal can be lost again.
    checker_->SetEnabled(State == TaskState::Doing || State == TaskState::Completed);
}

void TaskInfo::GetReward(const RewardDone& onDone) {
    RewardList rewards;
    // Also stops a second claim: the first one leaves the state at Rewarded, so the next reports
    // false with an empty list.
    if (State != TaskState::Completed) {
        if (onDone) onDone(false, rewards);
        return;
    }
    ModTask* module = ModTask::Current();
    const bool doubled = module && module->isDoubleTask;
    const bool canGrant = Client::Ins && Client::Ins->HasModule(ModuleSlot::Item);
    for (const ItemInfo& entry : Data->RewardList) {
        // With the switch on, an entry of 50 is granted and reported as 100.
        const int amount = doubled ? entry.Amount() * 2 : static_cast<int>(entry.Amount());
        if (canGrant) Client::Item()->GainItem(entry.Data, amount, true);
        rewards.emplace_back(entry.Data, amount);
    }
    // The state must change before OnGetReward, because dependent tasks read it in their
    // CheckState and would otherwise stay Locked. The save comes after the kind's record has been
    // updated.
    State = TaskState::Rewarded;
    NoteRewarded();
    OnGetReward();
    SendGameEvent(EventEnum::Task_GetReward, {Data->TaskMode, Data->ID});
    if (module) module->SaveData();
    if (onDone) onDone(true, rewards);
}

// ---- kinds ------------------------------------------------------------------------------------

LevelTaskInfo::LevelTaskInfo(TaskDataPtr data) : TaskInfo(std::move(data), LevelTaskStat::Instance()) {}

void LevelTaskInfo::Enable() {
    // The parent is set before the base Enable, whose CheckState may already change the red dot.
    // The test leaves the parent alone when the task is already enabled.
    if (!enabled())
        if (ModTask* m = ModTask::Current()) NotifyMark.SetParentNotify(m->TaskNotifyMark.get());
    TaskInfo::Enable();
}

DailyTaskInfo::DailyTaskInfo(TaskDataPtr data) : TaskInfo(std::move(data), DailyTaskStat::Instance()) {}

void DailyTaskInfo::Enable() {
    if (!enabled())
        if (ModTask* m = ModTask::Current()) NotifyMark.SetParentNotify(m->DailyTaskNotifyMark.get());
    TaskInfo::Enable();
}

// Called from GetReward only; level tasks keep the empty base version, so their collection leaves
// no record here.
void DailyTaskInfo::NoteRewarded() {
    if (UserInfo* u = UserRecord()) UtilityExtension::AddNotRepeat(u->DailyRewardedList, Data->ID);
}

AchieveTaskInfo::AchieveTaskInfo(TaskDataPtr data) : TaskInfo(std::move(data), AchieveTaskStat::Instance()) {}

void AchieveTaskInfo::NoteRewarded() {
    if (UserInfo* u = UserRecord()) UtilityExtension::AddNotRepeat(u->AchieveRewardedList, Data->ID);
}

}  // namespace GameClient
