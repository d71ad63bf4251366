#pragma once
// A task row of the game data (table Task): what the task asks, how its checker is configured and
// what it pays. Built once at start-up and only read afterwards.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/records/Items.h"
#include "foundation/json/Json.h"
#include "foundation/sqlite/SqliteDataReader.h"

namespace GameClient {

struct IconData;

enum class TaskMode : std::int32_t { LevelTask = 1, DailyTask = 2, AchieveTask = 3 };
enum class TaskState : std::int32_t { Locked = 0, Doing = 1, Completed = 2, Rewarded = 3 };
enum class ChildTaskMode : std::int32_t { Adventure = 0, Culture = 1, Activity = 2 };

// "Locked", "Doing", "Completed", "Rewarded" (the number for any other value).
std::string TaskStateName(TaskState state);
// The three kinds of task; any other number is not one.
bool IsTaskMode(TaskMode mode);

class TaskData {
public:
    int ID = 0;
    std::string Name;
    const IconData* Icon = nullptr;
    int IconID = 0;
    std::string Description;  // empty when the cell is NULL
    GameClient::TaskMode TaskMode = GameClient::TaskMode::LevelTask;
    ChildTaskMode ChildMode = ChildTaskMode::Adventure;
    // Carried but nothing acts on them.
    int RequireLevel = 0;
    std::optional<int> RequireTaskID;
    // The checker class without its ending "Checker", its parameter text and goal.
    std::string TaskType;
    std::string TaskParam;
    int TaskGoal = 0;
    std::string GotoViewName;
    std::string GotoViewArgs;
    // Reward slots 1 to 4 in order; a NULL id leaves out only its slot.
    std::vector<ItemInfo> RewardList;
    int ScoreGet = 0;

    // A row of table Task (column types as the schema gives them; another type is a cast failure).
    static std::shared_ptr<TaskData> FromRow(const Vantor::Data::SQLite::SqliteDataReader& row);

    // The row as a JSON object; nothing in the game calls it.
    Vantor::Data::Json::JRef<Vantor::Data::Json::JObject> ToJson() const;
};

using TaskDataPtr = std::shared_ptr<TaskData>;

}  // namespace GameClient
