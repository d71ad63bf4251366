#pragma once
// Where the player's records meet modules built above the client core (the match start, the
// login, tasks, chapters, the race's abilities). Each hook has a stand-in so the records work on
// their own; the owning subsystem installs its own when it starts.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace GameClient {

class TaskData;
struct ChapterData;
class PlayerInfo;

// What an ability component of the race offers the loadout record.
class IRacerAbility {
public:
    virtual ~IRacerAbility() = default;
    virtual void Init(float value) = 0;
    virtual void SetActive(PlayerInfo* info, bool active) = 0;
};

struct RecordSeams {
    // A race is running (`ModGame.IsGaming`). Stand-in: false.
    static std::function<bool()> IsGaming;
    // The nickname of the platform login (empty when none). Stand-in: empty.
    static std::function<std::string()> LoginNickname;
    // The level-task row of that id (`ModTask[LevelTask, id]`); none when absent. Stand-in: none.
    static std::function<const TaskData*(int id)> FindLevelTask;
    // The amount of the task's reward at that position (0 when it has none there). Stand-in: 0.
    static std::function<int(const TaskData& task, int index)> TaskRewardAmount;
    // The chapter row of that id (`ModMatch.GetChapter`); none when absent. Stand-in: none.
    static std::function<std::shared_ptr<ChapterData>(int id)> FindChapter;
    // The player's stars over every chapter (`ModMatch.GetTotalOwnedStar`). Stand-in: 0.
    static std::function<int()> TotalOwnedStars;
    // Asks the task module to save what the race changed once it is over
    // (`ModTask.SaveWhenGameFinish`). Stand-in: nothing.
    static std::function<void()> TaskSaveWhenGameFinish;

    // Back to the stand-ins (tests).
    static void Reset();
};

}  // namespace GameClient
