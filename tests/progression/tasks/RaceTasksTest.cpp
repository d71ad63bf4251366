// The race's level tasks through what the race tells and asks: the rows of a match, the win test,
// the stars and coins of a chapter level and a challenge's rewards when the race has finished, and
// closing them with the track.
#include <gtest/gtest.h>

#include "../TaskFixture.h"
#include "client/records/MatchData.h"
#include "client/records/ModItem.h"

namespace TaskTests {
namespace {

using Game::RaceSeams;

class RaceTasksTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        StartTasks();
    }
    // A level of the game data with its three level tasks, as the match rows resolve them.
    static MatchInfo Level(std::vector<int> taskIds) {
        auto data = std::make_shared<MatchData>();
        data->ID = 101;
        for (int id : taskIds) data->LevelTasks.push_back(ClientSeams::FindLevelTask(id));
        return MatchInfo(data);
    }
    static int Amount(int item) { return Client::Item()->GetItem(item)->Amount(); }
};

TEST_F(RaceTasksTest, AChapterLevelPaysCoinsForEveryDoneTaskAndAStarForEachNewOne) {
    MatchInfo level = Level({10101, 10102, 10103});  // top three, winner, at most two crashes
    EXPECT_EQ(level.GetRewardAmount(0), 100 + 150 + 100);
    racing = true;
    Game::RaceEvents::TasksBegin(level);
    ASSERT_EQ(RaceTasks::Tasks().size(), 3u);
    for (const auto& task : RaceTasks::Tasks()) EXPECT_EQ(task->State, TaskState::Doing) << task->Data->ID;
    EXPECT_FALSE(RaceSeams::FirstTaskCompleted());
    EXPECT_TRUE(Tasks().TaskNotifyMark->SubNotifyCount() == 0);

    Send(EventEnum::Game_End, GameEnd(2, 100, 1, true));
    EXPECT_TRUE(RaceSeams::FirstTaskCompleted());
    EXPECT_EQ(RaceSeams::TaskReward(0), 200);
    EXPECT_EQ(RaceSeams::TaskReward(1), 2);
    EXPECT_EQ(RaceSeams::TaskReward(5), 0);
    EXPECT_EQ(Tasks().TaskNotifyMark->SubNotifyCount(), 2);
    // The level's counters stay with the race.
    EXPECT_TRUE(Tasks().LevelStatValue->ContainsKey("GameRank"));
    EXPECT_FALSE(User().DailyStatValue()->ContainsKey("GameRank"));

    const int coins = Amount(1001);
    EXPECT_EQ(Finish(level), 2);
    EXPECT_EQ(level.TaskResults, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Amount(1001), coins + 200);
    // A replay pays again but wins no star twice.
    EXPECT_EQ(Finish(level), 0);
    EXPECT_EQ(Amount(1001), coins + 400);

    Game::RaceEvents::TasksEnd();
    EXPECT_TRUE(RaceTasks::Tasks().empty());
    EXPECT_FALSE(Tasks().TaskNotifyMark->IsNotify());
    EXPECT_FALSE(RaceSeams::FirstTaskCompleted());
    EXPECT_EQ(RaceSeams::TaskReward(0), 0);
}

TEST_F(RaceTasksTest, AChallengePaysEveryRewardOfItsDoneTasks) {
    MatchInfo challenge = Level({900101, 900102, 900103});
    racing = true;
    Game::RaceEvents::TasksBegin(challenge);
    Send(EventEnum::Game_End, GameEnd(1, 100, 0, true, 3001, 4001, GameMode::Racing, MatchMode::Challenge));
    const int coins = Amount(1001), diamonds = Amount(1000);
    Finish(challenge, MatchMode::Challenge);
    EXPECT_EQ(Amount(1001), coins + 300 + 500);
    EXPECT_EQ(Amount(1000), diamonds + 3 + 5);
}

TEST_F(RaceTasksTest, ANewRaceStartsFreshAndAMissingRowKeepsItsPlace) {
    MatchInfo level = Level({10101, 10102, 10103});
    Game::RaceEvents::TasksBegin(level);
    Send(EventEnum::Game_End, GameEnd(1, 100, 0, true));
    EXPECT_TRUE(RaceSeams::FirstTaskCompleted());
    Game::RaceEvents::TasksBegin(level);
    EXPECT_FALSE(RaceSeams::FirstTaskCompleted());
    EXPECT_EQ(Tasks().LevelStatValue->Get("GameRank")->AsInt(), 4);

    Engine::LogCapture log;
    MatchInfo broken = Level({424242, 10101});
    Game::RaceEvents::TasksBegin(broken);
    ASSERT_EQ(RaceTasks::Tasks().size(), 2u);
    EXPECT_EQ(RaceTasks::Tasks()[0], nullptr);
    EXPECT_TRUE(log.Contains("level task that is not in the game data", Engine::LogLevel::Error));
    Send(EventEnum::Game_End, GameEnd(1, 100, 0, true));
    EXPECT_FALSE(RaceSeams::FirstTaskCompleted());  // the first one is missing: no win
    EXPECT_EQ(Finish(broken), 1);
    EXPECT_EQ(broken.TaskResults, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace TaskTests
