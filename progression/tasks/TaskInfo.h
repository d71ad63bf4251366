#pragma once
// One task: its row, its state (Locked, Doing, Completed, Rewarded), its checker and its red dot.
// Level tasks live for one race, daily tasks for one day, achievements for good; an achievement that
// requires another waits, Locked, until the other's reward has been taken.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "client/NotifyMark.h"
#include "client/records/Items.h"
#include "progression/tasks/TaskChecker.h"
#include "progression/tasks/TaskData.h"
#include "progression/tasks/TaskStat.h"

namespace GameClient {

class TaskInfo : public std::enable_shared_from_this<TaskInfo> {
public:
    // Told whether the reward was granted and what was granted.
    using RewardDone = std::function<void(bool ok, const RewardList& rewards)>;

    // A task of no kind: its checker keeps nothing.
    explicit TaskInfo(TaskDataPtr data);
    TaskInfo(const TaskInfo&) = delete;
    TaskInfo& operator=(const TaskInfo&) = delete;
    // A task that goes away enabled is disabled first, so nothing keeps calling it.
    virtual ~TaskInfo();

    GameClient::NotifyMark NotifyMark;
    TaskDataPtr Data;
    TaskState State = TaskState::Locked;
    // Raised once this task's reward has been taken; the tasks that require it re-check then.
    Engine::Event<> OnGetReward;

    // The task this one requires, found when it is enabled; none when there is none.
    TaskInfo* RequireTaskInfo() const { return requireTaskInfo_.lock().get(); }
    GameClient::TaskChecker& TaskChecker() const { return *checker_; }
    bool enabled() const { return enabled_; }

    int Progress() const { return checker_->TaskProgress(); }
    int Goal() const { return checker_->TaskGoal(); }
    std::string ProgressStr() const { return checker_->ProgressStr(); }
    bool ShouldDisplay() const { return checker_->IsShow(*this); }
    bool CanGetReward() const { return State == TaskState::Completed; }

    // Once (ignored while enabled): listens to the checker, finds the required task, checks the state.
    virtual void Enable();
    // Grants the rewards of a Completed task (doubled while the task module's switch is on) and
    // marks it Rewarded; reports false with nothing granted for any other state.
    virtual void GetReward(const RewardDone& onDone = nullptr);
    // Ignored while disabled: stops listening, Locked, checker off, red dot cleared.
    virtual void Disable();
    virtual void SetState(TaskState state);
    // The state from the required task and the checker; nothing while disabled.
    virtual void CheckState();

protected:
    TaskInfo(TaskDataPtr data, std::shared_ptr<ITaskStat> store);
    // The kind's record of a collected task.
    virtual void NoteRewarded() {}

private:
    // Switches the checker off without the switch's own test.
    void CheckerOff();

    std::unique_ptr<GameClient::TaskChecker> checker_;
    std::weak_ptr<TaskInfo> requireTaskInfo_;
    bool enabled_ = false;
};

using TaskInfoPtr = std::shared_ptr<TaskInfo>;

// An objective of the running race; its counters live in the race's level statistics.
class LevelTaskInfo final : public TaskInfo {
public:
    explicit LevelTaskInfo(TaskDataPtr data);
    void Enable() override;
};

// One of today's tasks; its counters are the user's daily statistics.
class DailyTaskInfo final : public TaskInfo {
public:
    explicit DailyTaskInfo(TaskDataPtr data);
    void Enable() override;

protected:
    void NoteRewarded() override;
};

// A permanent task; its counters are the user's achievement statistics. Its red dot has no parent.
class AchieveTaskInfo final : public TaskInfo {
public:
    // The user record's achievement statistics (the racer's copy during a race); every write marks
    // the task module for saving.
    class AchieveTaskStat final : public JsonTaskStat {
    public:
        static const std::shared_ptr<AchieveTaskStat>& Instance();
        JObjectRef Root() override;
        void SetStat(const std::string& key, JTokenRef value) override;
    };

    explicit AchieveTaskInfo(TaskDataPtr data);

protected:
    void NoteRewarded() override;
};

}  // namespace GameClient
