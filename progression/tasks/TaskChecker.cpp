/*
 * Runs a task condition from its creation by type name to the notice that its goal is met or lost.
 * SetEnabled subscribes the checker to the event bus and tests it at once; later events reach
 * OnEvent, which runs Check, and Check hands its verdict to Judge. Judge raises an event only when
 * the verdict changes. Completion also switches the checker off, so it hears no more events until
 * it is enabled again. Counters live in the stat store given to Configure, not in the checker
 * base.
 */
#include "progression/tasks/TaskChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <typeinfo>

#include "client/Client.h"
#include "client/GameMode.h"
#include "client/ModGame.h"
#include "client/records/Items.h"
#include "client/records/ModBike.h"
#include "client/records/ModProp.h"
#include "engine/core/Log.h"
#include "progression/tasks/TaskData.h"
#include "progression/tasks/TaskInfo.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

namespace detail {
// Every concrete checker class by task type (defined with the classes).
const std::map<std::string, TaskChecker::Factory>& BuiltInCheckers();
}  // namespace detail

std::optional<int> RoundHalfEven(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    double r = std::floor(v);
    const double frac = v - r;
    // floor goes down below zero too, and fmod keeps the sign, hence the comparison with 0 and not
    // 1: -2.5 floors to -3, fmod gives -1, and the result is -2.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // Tested after rounding and before the cast, because casting a double outside the int range is
    // undefined. 2147483647.5 rounds up to 2147483648 and gives none.
    if (r < static_cast<double>(std::numeric_limits<int>::min()) ||
        r > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(r);
}

// ---- helpers ----------------------------------------------------------------------------------

ModEventManager* TaskEventBus() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::EventMgr)) return nullptr;
    return Client::EventMgr();
}

bool TaskRaceRunning() {
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Game)) return false;
    return Client::Game()->IsGaming();
}

std::optional<int> EventInt(const EventArgs& args, std::size_t i) {
    if (i >= args.size() || !args[i].has_value()) return std::nullopt;
    const std::any& a = args[i];
    // any_cast matches the exact type and converts nothing, so each enumeration needs its own
    // line; an argument of an unlisted type is logged and gives none.
    if (const int* v = std::any_cast<int>(&a)) return *v;
    if (const bool* v = std::any_cast<bool>(&a)) return *v ? 1 : 0;
    if (const std::int64_t* v = std::any_cast<std::int64_t>(&a)) return RoundHalfEven(static_cast<double>(*v));
    if (const float* v = std::any_cast<float>(&a)) return RoundHalfEven(*v);
    if (const double* v = std::any_cast<double>(&a)) return RoundHalfEven(*v);
    if (const GameMode* v = std::any_cast<GameMode>(&a)) return static_cast<int>(*v);
    if (const MatchMode* v = std::any_cast<MatchMode>(&a)) return static_cast<int>(*v);
    if (const PropType* v = std::any_cast<PropType>(&a)) return static_cast<int>(*v);
    if (const ItemType* v = std::any_cast<ItemType>(&a)) return static_cast<int>(*v);
    if (const BikeUpgradeType* v = std::any_cast<BikeUpgradeType>(&a)) return static_cast<int>(*v);
    if (const TaskMode* v = std::any_cast<TaskMode>(&a)) return static_cast<int>(*v);
    Engine::Debug::LogError(std::string("[Task] An event argument of type ") + a.type().name() +
                            " is not a number; ignored");
    return std::nullopt;
}

// Works on the rounded value: 0.4 becomes 0 and reads as false. A missing argument is false too.
bool EventFlag(const EventArgs& args, std::size_t i) {
    const std::optional<int> v = EventInt(args, i);
    return v && *v != 0;
}

// ---- the checker ------------------------------------------------------------------------------

TaskChecker::~TaskChecker() { Unlisten(); }

void TaskChecker::OnEvent(EventEnum, const EventArgs&) { Check(); }

void TaskChecker::SetAsCompleted() {
    // Set before OnTaskComplete is raised, so that a Check made from one of its handlers finds the
    // goal already reported and does not raise it again.
    completed = true;
    if (enabled) {
        enabled = false;
        OnDisable();
    }
    OnTaskComplete();
}

// taskStat_ is never null: GetStat and SetStat use it without a test, so an empty store is
// replaced by the null one.
void TaskChecker::SetTaskStat(std::shared_ptr<ITaskStat> store) {
    taskStat_ = store ? std::move(store) : std::make_shared<NullTaskStat>();
}

bool TaskChecker::IsShow(const TaskInfo& info) const { return info.State != TaskState::Locked; }

void TaskChecker::OnEnable() {
    ModEventManager* bus = TaskEventBus();
    // Without a bus the checker still counts as enabled, and SetEnabled still tests it once, but
    // no event will reach it.
    if (!bus) return;
    // A second switch-on without a switch-off in between must not listen twice.
    Unlisten();
    bus_ = bus;
    for (EventEnum e : EventEnums()) {
        // The pointer names the base method, but it is virtual, so the derived OnEvent runs.
        // Unlisten must bind the same object and method to remove this entry.
        bus->AddListener(e, EventListener::Bind(this, &TaskChecker::OnEvent));
        listening_.push_back(e);
    }
}

void TaskChecker::OnDisable() { Unlisten(); }

void TaskChecker::Unlisten() {
    // Uses the bus remembered from OnEnable, not the running client's present one, because the
    // subscriptions were made there.
    if (ModEventManager* bus = bus_.get())
        for (EventEnum e : listening_) bus->RemoveListener(e, EventListener::Bind(this, &TaskChecker::OnEvent));
    listening_.clear();
    bus_.Reset();
}

bool TaskChecker::Check() { return Judge(TaskProgress() >= TaskGoal()); }

// With goal 10, a counter of 9 does nothing, 10 completes, and 11 stays silent because completed
// is already set. A drop back to 9 at a later test raises OnTaskFail once.
bool TaskChecker::Judge(bool met) {
    if (!met) {
        if (completed) {
            completed = false;
            OnTaskFail();
        }
    } else if (!completed) {
        SetAsCompleted();
    }
    return completed;
}

std::string TaskChecker::ProgressStr() {
    const int g = TaskGoal();
    return std::to_string(std::min(TaskProgress(), g)) + "/" + std::to_string(g);
}

void TaskChecker::SetEnabled(bool value) {
    if (value == enabled) return;
    // Must change before Check runs: a goal that is already met completes inside that call, and
    // SetAsCompleted stops listening only if it finds enabled true. It then leaves enabled false.
    enabled = value;
    if (value) {
        OnEnable();
        Check();
    } else {
        OnDisable();
    }
}

int TaskChecker::GetStatInt(const std::string& key) {
    const JTokenRef token = GetStat(key);
    if (!token) return 0;
    std::optional<int> value;
    if (token->IsNumber()) {
        if (const auto* i = dynamic_cast<const Json::JInt*>(token.get()))
            value = i->Val();
        else
            value = RoundHalfEven(token->AsDouble());
    } else if (token->IsBool()) {
        value = token->AsBool() ? 1 : 0;
    } else if (token->IsString()) {
        value = Json::ParseIntText(token->AsString());
    }
    if (value) return *value;
    // A bad value must not stop the other listeners of the event: it counts as nothing.
    Engine::Debug::LogError("[Task] The statistic \"" + key + "\" holds " + token->ToString() +
                            ", which is not a whole number; read as 0");
    return 0;
}

void TaskChecker::SetStat(const std::string& key, int value) { taskStat_->SetStat(key, Json::JToken::Create(value)); }

void TaskChecker::SetStat(const std::string& key, float value) {
    taskStat_->SetStat(key, Json::JToken::Create(value));
}

void TaskChecker::Configure(const std::string& paramStr, int g, std::shared_ptr<ITaskStat> store) {
    SetTaskParam(paramStr);
    SetTaskGoal(g);
    SetTaskStat(std::move(store));
}

int TaskChecker::ParseParam(const std::string& paramStr, const char* typeName) {
    if (const std::optional<int> v = Json::ParseIntText(paramStr)) return *v;
    Engine::Debug::LogError(std::string("[Task] ") + typeName + "Checker: the parameter \"" + paramStr +
                            "\" is no whole number; 0 is used");
    return 0;
}

// ---- creation ---------------------------------------------------------------------------------

std::map<std::string, TaskChecker::Factory>& TaskChecker::checkerMap() {
    // Built at first use, so a factory registered during the static initialisation of another
    // source file finds the map ready.
    static std::map<std::string, Factory> map;
    return map;
}

std::unique_ptr<TaskChecker> TaskChecker::CreateChecker(const std::string& taskCheckerName, const std::string& paramStr,
                                                        int g, std::shared_ptr<ITaskStat> taskstat) {
    std::unique_ptr<TaskChecker> checker;
    // An empty factory, or one that returns nothing, does not end the search: the built-in classes
    // are tried next.
    if (auto it = checkerMap().find(taskCheckerName); it != checkerMap().end() && it->second) checker = it->second();
    if (!checker && !taskCheckerName.empty()) {
        const auto& builtIn = detail::BuiltInCheckers();
        if (auto it = builtIn.find(taskCheckerName); it != builtIn.end()) checker = it->second();
    }
    if (!checker) {
        Engine::Debug::LogError("TaskChecker " + taskCheckerName + " not found!");
        // The result is therefore never null. A task of an unknown type simply stays open, as the
        // null checker's progress of 0 never reaches its goal of 1.
        checker = std::make_unique<NullTaskChecker>();
    }
    checker->Configure(paramStr, g, std::move(taskstat));
    return checker;
}

std::unique_ptr<TaskChecker> TaskChecker::CreateDefaultChecker() { return std::make_unique<DefaultTaskChecker>(); }

void TaskChecker::RegisterChecker(const std::string& name, Factory factory) {
    checkerMap().insert_or_assign(name, std::move(factory));
}

void TaskChecker::ClearRegistedChecker() { checkerMap().clear(); }

bool TaskChecker::IsBuiltInType(const std::string& taskType) { return detail::BuiltInCheckers().contains(taskType); }

// ---- fixed and combined checkers --------------------------------------------------------------

bool TaskLessChecker::Check() { return Judge(TaskProgress() <= TaskGoal()); }

// The children are destroyed after this body, so their events must first let go of the pointer to
// this object.
ComboChecker::~ComboChecker() {
    for (auto& child : CheckerList)
        if (child) child->OnTaskComplete.Remove(Engine::Delegate<>::Bind(this, &ComboChecker::ChildCompleted));
}

void ComboChecker::Add(std::unique_ptr<TaskChecker> checker) {
    // The enabling loops and the combined tests call every child without a null test, so children
    // should enter CheckerList through here.
    if (!checker) return;
    checker->OnTaskComplete.Add(Engine::Delegate<>::Bind(this, &ComboChecker::ChildCompleted));
    CheckerList.push_back(std::move(checker));
}

void ComboChecker::OnEnable() {
    // A child whose goal is already met completes inside this loop and re-tests the combination
    // before the remaining children are switched on.
    for (auto& child : CheckerList) child->SetEnabled(true);
    TaskChecker::OnEnable();
}

void ComboChecker::OnDisable() {
    for (auto& child : CheckerList) child->SetEnabled(false);
    TaskChecker::OnDisable();
}

// Reads each child's last verdict without testing it again. With one of two children done the
// progress is 0 of 1, with both 1 of 1; all_of over no children is true and gives 1.
int ComboAndChecker::TaskProgress() {
    return std::all_of(CheckerList.begin(), CheckerList.end(), [](const auto& c) { return c->Completed(); }) ? 1 : 0;
}

// any_of over no children is false, so an empty combination stays at 0 and is never met.
int ComboOrChecker::TaskProgress() {
    return std::any_of(CheckerList.begin(), CheckerList.end(), [](const auto& c) { return c->Completed(); }) ? 1 : 0;
}

}  // namespace GameClient
