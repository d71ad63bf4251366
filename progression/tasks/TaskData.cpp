/*
 * Turns one database row into a TaskData and a TaskData into JSON, with two small helpers for the
 * enums. FromRow reads each column by name and lets only some of them be NULL; it also resolves
 * the icon through the client when that module is there. ToJson writes the icon and the reward
 * items as ids instead of pointers, and leaves out ScoreGet and ChildMode.
 */
#include "progression/tasks/TaskData.h"

#include "client/Client.h"
#include "client/ModIcon.h"
#include "foundation/sqlite/SqlReaderExt.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;
using Vantor::Data::SQLite::SqlReaderExt;

std::string TaskStateName(TaskState state) {
    switch (state) {
        case TaskState::Locked: return "Locked";
        case TaskState::Doing: return "Doing";
        case TaskState::Completed: return "Completed";
        case TaskState::Rewarded: return "Rewarded";
    }
    // Reached only by a number outside the enum, as a cast can produce: 7 gives "7".
    return std::to_string(static_cast<int>(state));
}

// FromRow casts the mode from the row unchecked, so a number such as 0 or 9 can arrive here and
// yields false.
bool IsTaskMode(TaskMode mode) {
    return mode == TaskMode::LevelTask || mode == TaskMode::DailyTask || mode == TaskMode::AchieveTask;
}

std::shared_ptr<TaskData> TaskData::FromRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    auto d = std::make_shared<TaskData>();
    d->ID = SqlReaderExt::Get<int>(row, "ID");
    d->Name = SqlReaderExt::Get<std::string>(row, "Name");
    if (const std::optional<int> icon = SqlReaderExt::GetNullable<int>(row, "Icon")) {
        d->IconID = *icon;
        // IconID is kept even when this lookup is skipped; Icon then stays null.
        if (Client::Ins && Client::Ins->HasModule(ModuleSlot::Icon)) d->Icon = (*Client::Icon())[*icon];
    }
    d->Description = SqlReaderExt::GetNullableString(row, "Description").value_or(std::string());
    // The member TaskMode hides the enum of the same name inside the class, hence the qualified
    // type.
    d->TaskMode = static_cast<GameClient::TaskMode>(SqlReaderExt::Get<int>(row, "TaskMode"));
    d->RequireLevel = SqlReaderExt::Get<int>(row, "RequireLevel");
    d->RequireTaskID = SqlReaderExt::GetNullable<int>(row, "RequireTask");
    d->TaskType = SqlReaderExt::Get<std::string>(row, "TaskType");
    d->TaskParam = SqlReaderExt::Get<std::string>(row, "TaskParam");
    d->TaskGoal = SqlReaderExt::Get<int>(row, "TaskGoal");
    d->GotoViewName = SqlReaderExt::Get<std::string>(row, "GotoViewName");
    d->GotoViewArgs = SqlReaderExt::Get<std::string>(row, "GotoViewArgs");
    // Position in RewardList is not the slot number: with slots 1 and 3 filled and 2 and 4 NULL,
    // slot 3 lands at index 1. The amount is read only when the slot has an id.
    for (int n = 1; n <= 4; ++n) {
        const std::string slot = "Reward" + std::to_string(n);
        const std::optional<int> id = SqlReaderExt::GetNullable<int>(row, slot + "_ID");
        if (!id) continue;
        d->RewardList.emplace_back(*id, SqlReaderExt::Get<int>(row, slot + "_Amount"));
    }
    d->ScoreGet = SqlReaderExt::OptValue<int>(row, "TaskScore", 0);
    return d;
}

Json::JRef<Json::JObject> TaskData::ToJson() const {
    auto o = Json::JObject::New();
    o->Set("ID", ID);
    o->Set("Name", Name);
    o->Set("Icon", IconID);
    o->Set("Description", Description);
    o->Set("TaskMode", static_cast<int>(TaskMode));
    o->Set("RequireLevel", RequireLevel);
    o->Set("RequireTask", RequireTaskID);
    o->Set("TaskType", TaskType);
    o->Set("TaskParam", TaskParam);
    o->Set("TaskGoal", TaskGoal);
    o->Set("GotoViewName", GotoViewName);
    o->Set("GotoViewArgs", GotoViewArgs);
    auto rewards = Json::JArray::New();
    for (const ItemInfo& r : RewardList) {
        auto entry = Json::JObject::New();
        // An entry without item data is written with id 0, so the array keeps the length and order
        // of RewardList.
        entry->Set("ItemID", r.Data ? r.Data->ID : 0);
        entry->Set("Amount", static_cast<int>(r.Amount()));
        rewards->Add(entry);
    }
    o->Set("Reward", rewards);
    return o;
}

}  // namespace GameClient
