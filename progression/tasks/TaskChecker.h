#pragma once
// The condition of a task: a checker listens to game events while its task is open, keeps its
// counters in the task's stat store, measures progress against its goal and tells its task when the
// goal is met (OnTaskComplete) or lost again (OnTaskFail). Checkers are made by task type name; the
// concrete ones live beside this file.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "client/EventEnum.h"
#include "client/ModEventManager.h"
#include "engine/core/Object.h"
#include "progression/tasks/TaskStat.h"

namespace GameClient {

class TaskInfo;

class TaskChecker {
public:
    using Factory = std::function<std::unique_ptr<TaskChecker>()>;
    using JTokenRef = ITaskStat::JTokenRef;

    TaskChecker() = default;
    TaskChecker(const TaskChecker&) = delete;
    TaskChecker& operator=(const TaskChecker&) = delete;
    // A checker that goes away still listening stops listening first.
    virtual ~TaskChecker();

    Engine::Event<> OnTaskComplete;
    Engine::Event<> OnTaskFail;

    // An event of the ones it listens to: runs the test.
    virtual void OnEvent(EventEnum eventType, const EventArgs& args);
    virtual int TaskGoal() const { return goal; }
    virtual void SetTaskGoal(int value) { goal = value; }
    // Marks the goal met: stops listening, then tells OnTaskComplete.
    virtual void SetAsCompleted();
    virtual void SetTaskStat(std::shared_ptr<ITaskStat> store);
    virtual const std::shared_ptr<ITaskStat>& TaskStat() const { return taskStat_; }
    // Shown on the boards while the task is not Locked.
    virtual bool IsShow(const TaskInfo& info) const;
    // Checkers with a parameter parse it here.
    virtual void SetTaskParam(const std::string& paramStr) {}
    // Starts listening to every event of EventEnums.
    virtual void OnEnable();
    virtual int TaskProgress() = 0;
    // Met when progress reaches the goal; a met goal lost again raises OnTaskFail. Returns Completed.
    virtual bool Check();
    virtual void OnDisable();
    virtual std::vector<EventEnum> EventEnums() const { return {}; }
    // Nothing calls it.
    virtual void OnInitTaskInfo(TaskInfo& info, const ITaskStat::JObjectRef& json) {}
    // "progress/goal", the progress capped at the goal.
    virtual std::string ProgressStr();

    bool Enabled() const { return enabled; }
    // Switching on listens and tests at once; switching off stops listening. No change, nothing done.
    void SetEnabled(bool value);
    bool Completed() const { return completed; }

    JTokenRef GetStat(const std::string& key) { return taskStat_->GetStat(key); }
    // The counter as a whole number: absent 0; fractions to the nearest, halves to the even one;
    // numeric text parsed. A value that is no number reads as 0 with an error line.
    int GetStatInt(const std::string& key);
    void SetStat(const std::string& key, int value);
    void SetStat(const std::string& key, float value);

    // The checker of a task type: a registered factory first, then the built-in class of that
    // type; otherwise the null checker, with an error line. Configured, disabled, not completed.
    static std::unique_ptr<TaskChecker> CreateChecker(const std::string& taskCheckerName, const std::string& paramStr,
                                                      int goal, std::shared_ptr<ITaskStat> taskstat);
    template <class T>
    static std::unique_ptr<T> CreateChecker(const std::string& paramStr, int goal, std::shared_ptr<ITaskStat> taskstat) {
        auto checker = std::make_unique<T>();
        checker->Configure(paramStr, goal, std::move(taskstat));
        return checker;
    }
    static std::unique_ptr<TaskChecker> CreateDefaultChecker();
    // Replaces a factory of the same name.
    static void RegisterChecker(const std::string& name, Factory factory);
    // Registers T under its type name (T::TypeName, its class name without "Checker").
    template <class T>
    static void RegisterCheckerClass() {
        RegisterChecker(T::TypeName, [] { return std::unique_ptr<TaskChecker>(std::make_unique<T>()); });
    }
    static void ClearRegistedChecker();
    // Whether a built-in checker class serves the type name.
    static bool IsBuiltInType(const std::string& taskType);

protected:
    void Configure(const std::string& paramStr, int goal, std::shared_ptr<ITaskStat> store);
    // The test's outcome: a goal newly met completes, a met goal lost raises OnTaskFail.
    bool Judge(bool met);
    // The parameter as a decimal whole number; other text is logged and reads as 0.
    static int ParseParam(const std::string& paramStr, const char* typeName);

    bool enabled = false;
    bool completed = false;
    int goal = 0;

private:
    void Unlisten();

    std::shared_ptr<ITaskStat> taskStat_ = std::make_shared<NullTaskStat>();
    // What it is subscribed to on which bus, so that it removes exactly that.
    Engine::Ref<ModEventManager> bus_;
    std::vector<EventEnum> listening_;

    static std::map<std::string, Factory>& checkerMap();
};

// The nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4); none outside
// the int range.
std::optional<int> RoundHalfEven(double v);
// The whole-number value of an event's argument i (ints, bools and the enumerations the game sends);
// none when there is no such argument or it is of another kind (logged).
std::optional<int> EventInt(const EventArgs& args, std::size_t i);
// An argument that is true (a bool, or a number other than 0).
bool EventFlag(const EventArgs& args, std::size_t i);
// The event bus of the running client, or none.
ModEventManager* TaskEventBus();
// A race is running (ModGame.IsGaming).
bool TaskRaceRunning();

// Checkers whose goal is an upper bound: met while the progress is at most the goal.
class TaskLessChecker : public TaskChecker {
public:
    static constexpr const char* TypeName = "TaskLess";
    int TaskProgress() override { return -1; }
    bool Check() override;
};

// The fallback for a type that names no checker: never completes.
class NullTaskChecker final : public TaskChecker {
public:
    static constexpr const char* TypeName = "NullTask";
    int TaskProgress() override { return 0; }
    int TaskGoal() const override { return 1; }
};

// Completes at its first check.
class DefaultTaskChecker final : public TaskChecker {
public:
    static constexpr const char* TypeName = "DefaultTask";
    int TaskProgress() override { return 1; }
    int TaskGoal() const override { return 1; }
};

// A task that is not open yet: never completes.
class NotOpenChecker final : public TaskChecker {
public:
    static constexpr const char* TypeName = "NotOpen";
    int TaskProgress() override { return 0; }
    int TaskGoal() const override { return 1; }
};

// Child checkers judged together; each child's completion re-tests the combination.
class ComboChecker : public TaskChecker {
public:
    std::vector<std::unique_ptr<TaskChecker>> CheckerList;
    ~ComboChecker() override;
    void Add(std::unique_ptr<TaskChecker> checker);
    void OnEnable() override;
    void OnDisable() override;
    int TaskGoal() const override { return 1; }

private:
    void ChildCompleted() { Check(); }
};

// Met when every child is (also with no child).
class ComboAndChecker final : public ComboChecker {
public:
    static constexpr const char* TypeName = "ComboAnd";
    int TaskProgress() override;
};

// Met when some child is.
class ComboOrChecker final : public ComboChecker {
public:
    static constexpr const char* TypeName = "ComboOr";
    int TaskProgress() override;
};

}  // namespace GameClient
