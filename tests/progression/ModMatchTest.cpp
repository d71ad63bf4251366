// The chapter module over the shipped game data (two chapters of four levels, three level tasks
// each): the player's chapters and levels, the save and its faults, the stars of a race, the
// all-stars reward, and the rules the chapter, level and game-over boards take from it; and the
// story module's lines beside it.
#include <gtest/gtest.h>

#include <functional>

#include "TaskFixture.h"
#include "client/ClientEvents.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "client/records/MatchData.h"
#include "client/records/ModItem.h"
#include "progression/ModMatch.h"
#include "progression/ModStory.h"

namespace TaskTests {
namespace {

using Game::RaceSeams;

class ModMatchTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        Wire();
        StartRecords(Modules);
    }

    static void Modules(Engine::GameObject* go) {
        go->AddComponent<ModGame>();
        go->AddComponent<ModTask>();
        go->AddComponent<ModMatch>();
        go->AddComponent<ModStory>();
    }

    // Lets the modules save, then starts a new client on what was saved.
    void RestartClient() {
        RunFrames(2);
        RaceTasks::Close();
        Engine::Runtime::Reset();
        Engine::Time::SetNowSource([this] { return Engine::LocalDateTime::FromUnix(nowMs, 0); });
        BuildRecords(Modules);
        ASSERT_FALSE(StartUp());
    }

    static ModMatch& Chapters() { return *ModMatch::Current(); }
    static MatchInfo& Level(int id) { return *Chapters().GetMatchInfo(id); }
    static void SetStars(int id, std::vector<bool> stars) { Level(id).TaskResults = std::move(stars); }
    static int Amount(int item) { return Client::Item()->GetItem(item)->Amount(); }

    // A chapter row added to the data for a test, with no levels.
    static void AddChapter(int id, int unlockStars) {
        auto row = std::make_shared<ChapterData>();
        row->ID = row->Index = id;
        row->UnlockStarCount = unlockStars;
        row->RewardList.emplace_back(1001, 10);
        Chapters().chapterList[id] = row;
    }

    // A race of the level met these level tasks (top three, winner, at most two crashes).
    void Race(MatchInfo& match, int rank, int crashes) {
        racing = true;
        Game::RaceEvents::TasksBegin(match);
        Send(EventEnum::Game_End, GameEnd(rank, 100, crashes, true));
        lastStars = Finish(match);
        Game::RaceEvents::TasksEnd();
        racing = false;
    }

    int lastStars = 0;
};

TEST_F(ModMatchTest, ANewPlayerHasEveryChapterOfTheDataWithoutStars) {
    ModMatch& m = Chapters();
    ASSERT_EQ(User().ChapterInfoList.size(), 2u);
    const auto sorted = m.GetSortedChapterDatas();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0]->Name, "City Lights");
    EXPECT_EQ(sorted[1]->Index, 1);
    EXPECT_EQ(m.GetChapterInfo(0)->matchInfoList.size(), 4u);
    for (const auto& [id, chapter] : User().ChapterInfoList)
        for (const auto& [matchId, level] : chapter->matchInfoList) {
            EXPECT_EQ(level->TaskResults, (std::vector<bool>{false, false, false})) << matchId;
            EXPECT_EQ(level->MatchMode, MatchMode::Normal);
            EXPECT_EQ(level->Data->Chapter.lock(), chapter->Data);
        }
    EXPECT_EQ(m.GetTotalOwnedStar(), 0);
    EXPECT_EQ(m.GetChapterTotalStar(1), 12);
    EXPECT_EQ(m.GetTotalStar(), 24);
    EXPECT_EQ(m.ToJson(nullptr), R"({"0":{"IsRewarded":false,"matchInfoList":{}},"1":{"IsRewarded":false,"matchInfoList":{}}})");

    // Levels by their place in the chapter, and the lookups of ids the data lacks.
    EXPECT_EQ(m.GetMatchInfo(0, 0)->Data->ID, 101);
    EXPECT_EQ(m.GetMatchInfo(1, 3)->Data->ID, 204);
    EXPECT_EQ(m.GetMatchInfo(0, 0), m.GetMatchInfo(101));
    Engine::LogCapture log;
    EXPECT_EQ(m.GetMatchInfo(0, 4), nullptr);
    EXPECT_EQ(m.GetMatchInfo(0, -1), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("[Client.Match]:Match index error"));
    EXPECT_EQ(m.GetChapter(7), nullptr);
    EXPECT_THROW(m.GetChapterInfo(7), std::out_of_range);
    EXPECT_THROW(m.GetMatchInfo(999), std::out_of_range);
    EXPECT_THROW(m.GetChapterTotalStar(7), std::out_of_range);
    // The other modules reach the rows and the star total through the records' seams.
    EXPECT_EQ(ClientSeams::FindChapter(1), m.GetChapter(1));
}

TEST_F(ModMatchTest, TheSaveKeepsLevelsWithAStarOrAPlayedStoryAndReadsThemBack) {
    SetStars(101, {false, false, true});
    Level(102).SetStoryPlayed();  // no star, but its story was shown
    Level(103).TaskResults = {false, false, false};
    Chapters().GetChapterInfo(1)->IsRewarded = true;
    EXPECT_TRUE(Chapters().IsDirty());
    RunFrames(2);
    EXPECT_EQ(Saved("Match"),
              R"({"0":{"IsRewarded":false,"matchInfoList":{"101":{"TaskResults":[false,false,true],"IsStoryPlayed":false},)"
              R"("102":{"TaskResults":[false,false,false],"IsStoryPlayed":true}}},"1":{"IsRewarded":true,"matchInfoList":{}}})");

    RestartClient();
    EXPECT_EQ(Level(101).TaskResults, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Level(102).IsStoryPlayed);
    EXPECT_FALSE(Level(103).IsStoryPlayed);
    EXPECT_EQ(Level(103).GetStarCount(), 0);
    EXPECT_TRUE(Chapters().GetChapterInfo(1)->IsRewarded);
    EXPECT_EQ(Chapters().GetTotalOwnedStar(), 1);
    // The live records keep their rows.
    EXPECT_EQ(Level(101).Data, Chapters().GetMatch(101));
}

TEST_F(ModMatchTest, SavedIdsTheDataNoLongerHoldsAreSkippedAndAnUnreadableTextIsKeptAside) {
    // A chapter and a level that were removed from the data, a level saved with one result only.
    Engine::PlayerPrefs::SetString(
        "u1Match", R"({"9":{"IsRewarded":true,"matchInfoList":{"901":{"TaskResults":[true,true,true]}}},)"
                   R"("0":{"IsRewarded":false,"matchInfoList":{"999":{"TaskResults":[true,true,true]},)"
                   R"("101":{"TaskResults":[true],"IsStoryPlayed":true}}}})");
    Engine::LogCapture log;
    RestartClient();
    EXPECT_TRUE(log.Contains("The saved chapter 9 is not in the game data; skipped", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("The saved level 999 of chapter 0 is not in the game data; skipped",
                             Engine::LogLevel::Warning));
    EXPECT_EQ(User().ChapterInfoList.size(), 2u);
    EXPECT_EQ(Level(101).TaskResults, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(Level(101).IsStoryPlayed);
    EXPECT_EQ(Chapters().GetTotalOwnedStar(), 1);

    // A member of another shape costs only itself: the other level keeps its stars.
    Engine::PlayerPrefs::SetString("u1Match", R"({"0":{"matchInfoList":{"101":{"TaskResults":[true,-1,true]},)"
                                              R"("102":{"TaskResults":[true,true,false]}}}})");
    log.Clear();
    RestartClient();
    EXPECT_EQ(Level(101).GetStarCount(), 0);
    EXPECT_EQ(Level(102).GetStarCount(), 2);
    EXPECT_TRUE(log.Contains("Saved Match member 0.matchInfoList.101.TaskResults cannot be read", Engine::LogLevel::Warning));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(ClientModule::UnreadableKey("u1Match"), ""), "");

    // A text that is no record at all: the client keeps it aside and the module starts fresh.
    Engine::PlayerPrefs::SetString("u1Match", R"({"0":{"matchInfoList":{"101":{"TaskResu)");
    RestartClient();
    EXPECT_EQ(User().ChapterInfoList.size(), 2u);
    EXPECT_EQ(Chapters().GetTotalOwnedStar(), 0);
    EXPECT_NE(Engine::PlayerPrefs::GetString(ClientModule::UnreadableKey("u1Match"), ""), "");
}

TEST_F(ModMatchTest, ARaceWinsStarsOnTheLevelsOwnRecordAndNeverTakesThemBack) {
    // The race runs on a changed copy of the level (as the headless game's laps do): the stars
    // still go to the level's record.
    auto copy = std::make_shared<MatchData>(*Chapters().GetMatch(101));
    copy->Turn = 1;
    MatchInfo race(copy);
    const int coins = Amount(1001);
    Race(race, 1, 5);  // first: top three and winner, too many crashes
    EXPECT_EQ(lastStars, 2);
    EXPECT_EQ(Level(101).TaskResults, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(race.GetStarCount(), 0);
    EXPECT_EQ(Amount(1001), coins + 100 + 150);
    EXPECT_TRUE(Chapters().IsDirty());

    Race(Level(101), 5, 0);  // a later race: only the crash task
    EXPECT_EQ(lastStars, 1);
    Race(Level(101), 5, 9);  // every task failed: the stars stay
    EXPECT_EQ(lastStars, 0);
    Race(Level(101), 5, 0);  // done again: coins again, no star twice
    EXPECT_EQ(lastStars, 0);
    EXPECT_EQ(Amount(1001), coins + 250 + 100 + 100);
    EXPECT_EQ(Level(101).GetStarCount(), 3);

    RestartClient();
    EXPECT_EQ(Level(101).TaskResults, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Chapters().GetChapterOwnedStar(0), 3);
}

TEST_F(ModMatchTest, ARacesStarsCoinsAndTasksReachTheStoreInOneWriteOrNotAtAll) {
    RunFrames(2);  // the new player's records are stored
    auto onDisk = [&](const std::string& module) {
        Engine::PlayerPrefs::ResetForTests();
        Engine::PlayerPrefs::SetFolderForTests(dir.string());
        return Saved(module);
    };
    const std::string stars = onDisk("Match"), items = onDisk("Item"), tasks = onDisk("Task");
    Race(Level(101), 1, 0);  // three stars and the tasks' coins

    // The race's save is cut short, as a kill or a full disk would: none of its changes is stored.
    Engine::FailNextAtomicWriteAfterForTests(40);
    ClientEvents::RaceSaved();
    EXPECT_TRUE(Chapters().IsDirty());
    EXPECT_EQ(onDisk("Match"), stars);
    EXPECT_EQ(onDisk("Item"), items);
    EXPECT_EQ(onDisk("Task"), tasks);

    // Tried again: all three are stored in the one write, before any module's own frame.
    ClientEvents::RaceSaved();
    EXPECT_FALSE(Chapters().IsDirty());
    EXPECT_FALSE(Client::Item()->IsDirty());
    EXPECT_FALSE(ModTask::Current()->IsDirty());
    EXPECT_NE(onDisk("Match"), stars);
    EXPECT_NE(onDisk("Item"), items);
}

TEST_F(ModMatchTest, TheAllStarsRewardNeedsEveryStarAndIsTakenOnce) {
    std::vector<bool> answers;
    const auto onDone = [&](bool ok) { answers.push_back(ok); };
    const int coins = Amount(1001), diamonds = Amount(1000);
    for (int id : {101, 102, 103}) SetStars(id, {true, true, true});
    SetStars(104, {true, true, false});
    EXPECT_EQ(Chapters().GetRewardCaseState(0), RewardCaseState::NotReach);
    EXPECT_FALSE(Chapters().GetPerfectReward(0, onDone));
    EXPECT_EQ(Amount(1001), coins);
    EXPECT_FALSE(Chapters().GetChapterInfo(0)->IsRewarded);

    SetStars(104, {true, true, true});
    RunFrames(2);
    EXPECT_EQ(Chapters().GetRewardCaseState(0), RewardCaseState::CanGet);
    EXPECT_TRUE(Chapters().GetPerfectReward(0, onDone));
    EXPECT_EQ(Amount(1001), coins + 2000);
    EXPECT_EQ(Amount(1000), diamonds + 20);
    EXPECT_EQ(Chapters().GetRewardCaseState(0), RewardCaseState::Rewarded);
    EXPECT_TRUE(Chapters().IsDirty());
    // Taken once only.
    EXPECT_FALSE(Chapters().GetPerfectReward(0, onDone));
    EXPECT_EQ(Amount(1001), coins + 2000);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));

    // Without a callback it still grants and saves; a chapter without levels has every star.
    AddChapter(2, 0);
    EXPECT_EQ(Chapters().GetChapterTotalStar(2), 0);
    EXPECT_EQ(Chapters().GetRewardCaseState(2), RewardCaseState::CanGet);
    RunFrames(2);
    EXPECT_TRUE(Chapters().GetPerfectReward(2));
    EXPECT_EQ(Amount(1001), coins + 2010);
    EXPECT_TRUE(Chapters().IsDirty());
    RestartClient();
    EXPECT_TRUE(Chapters().GetChapterInfo(0)->IsRewarded);
}

TEST_F(ModMatchTest, AChapterOpensWhenTheStarsReachItsThresholdAsItsCellIsShown) {
    AddChapter(2, 9);  // a third chapter with the second one's threshold
    SetStars(101, {true, true, true});
    SetStars(102, {true, true, true});
    SetStars(103, {true, true, false});  // 8 stars: chapter 1 needs 9
    EXPECT_EQ(Chapters().CheckChapterLock(0), ChapterLockState::Current);
    EXPECT_EQ(Chapters().CheckChapterLock(1), ChapterLockState::Locked);
    EXPECT_EQ(User().Chapter(), 0);

    // Stars of any chapter count; every threshold passed opens its chapter in list order.
    SetStars(201, {true, false, false});
    EXPECT_EQ(Chapters().CheckChapterLock(1), ChapterLockState::Open);
    EXPECT_EQ(User().Chapter(), 1);
    EXPECT_EQ(Chapters().CheckChapterLock(2), ChapterLockState::Open);
    EXPECT_EQ(User().Chapter(), 2);
    EXPECT_EQ(Chapters().CheckChapterLock(0), ChapterLockState::Open);
    EXPECT_EQ(Chapters().CheckChapterLock(2), ChapterLockState::Current);
    EXPECT_TRUE(Client::User()->IsDirty());
    EXPECT_THROW(Chapters().CheckChapterLock(3), std::out_of_range);
}

TEST_F(ModMatchTest, TheLevelToPlayNextIsTheLowestUnlockedOneWithoutAStar) {
    ModMatch& m = Chapters();
    EXPECT_EQ(m.GetCurrentMatch(0)->Data->ID, 101);
    SetStars(101, {true, false, false});  // 1 star: the second level needs 2
    EXPECT_EQ(m.GetCurrentMatch(0), nullptr);
    SetStars(101, {true, true, true});
    SetStars(201, {true, true, true});  // 6 stars: levels 102, 103 and 104 are open
    EXPECT_TRUE(Level(104).IsUnlocked());
    EXPECT_EQ(m.GetCurrentMatch(0)->Data->ID, 102);
    // The second chapter's levels need 9 stars and more: none of them is open yet.
    EXPECT_EQ(m.GetCurrentMatch(1), nullptr);
}

TEST_F(ModMatchTest, TheStoreReviewIsDueAfterTheThirdLevelOrEveryFifthRace) {
    const MatchInfo challenge(std::make_shared<MatchData>());  // no chapter
    struct Case {
        const MatchInfo* match;
        bool due;
        int count;
    };
    const Case cases[] = {{&Level(101), false, 1}, {&Level(102), true, 0},  {&Level(202), false, 1},
                          {&challenge, false, 2},  {&Level(101), false, 3}, {&Level(103), false, 4},
                          {&challenge, true, 0},   {&Level(102), true, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Chapters().CountPlayForReview(*c.match), c.due);
        EXPECT_EQ(User().PlayCount, c.count);
    }
}

TEST_F(ModMatchTest, TheStoryLinesOfALevelComeInTheirOrder) {
    ModStory& story = *ModStory::Current();
    const auto lines = story.GetStoryByMatchID(101);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Msg, "So this is where the night crews race. Nobody knows my name yet.");
    EXPECT_TRUE(lines[0].IsLeft);
    EXPECT_FALSE(lines[1].IsLeft);
    EXPECT_NE(lines[0].Icon, nullptr);
    EXPECT_TRUE(story.GetStoryByMatchID(102).empty());
    ASSERT_NE(story.Item(4), nullptr);
    EXPECT_EQ(story.Item(4)->MatchID, 104);
    EXPECT_EQ(story.Item(999), nullptr);

    // Lines stored out of order come back by IndexInMatch.
    story.StoryDataList[50] = StoryData{50, 102, 2, nullptr, "second", false};
    story.StoryDataList[51] = StoryData{51, 102, 1, nullptr, "first", true};
    const auto added = story.GetStoryByMatchID(102);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].Msg, "first");
    EXPECT_EQ(added[1].Msg, "second");
    // Nothing of it is saved.
    RunFrames(2);
    EXPECT_EQ(Saved("Story"), "");
}

// Saved values that would stick the game or overflow its sums, and members of hand-read records
// that do not read: each costs only itself, with a line naming it.
TEST_F(ModMatchTest, DamagedSavedValuesCostOnlyThemselves) {
    using Engine::PlayerPrefs;
    constexpr long long kLongMax = 9223372036854775807LL;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::string>> saved;  // key (after "u1") and text
        std::function<void()> check;
        const char* logged;
    } cases[] = {
        {"a chapter the data does not have", {{"User", R"({"Chapter":2147483647})"}},
         [] { EXPECT_EQ(User().Chapter(), 0); }, "user chapter 2147483647 is not open; 0"},
        {"a chapter the stars do not open", {{"User", R"({"Chapter":1})"}}, [] { EXPECT_EQ(User().Chapter(), 0); },
         "user chapter 1 is not open"},
        {"a chapter the stars open",
         {{"User", R"({"Chapter":1})"},
          {"Match", R"({"0":{"matchInfoList":{"101":{"TaskResults":[true,true,true]},"102":{"TaskResults":[true,true,true]},)"
                    R"("103":{"TaskResults":[true,true,true]}}}})"}},
         [] { EXPECT_EQ(User().Chapter(), 1); }, nullptr},
        {"stamina and its start at the top of the range",
         {{"Stamina", "{\"NowValue\":2147483647,\"RestoreStart\":" + std::to_string(kLongMax) + "}"}},
         [] {
             EXPECT_EQ(User().Stamina->NowValue(), 999);
             EXPECT_FALSE(User().Stamina->IsRestoring());
         },
         "stamina 2147483647 is out of range; 999"},
        {"stamina and its start at the bottom of the range",
         {{"Stamina", "{\"NowValue\":-2147483648,\"RestoreStart\":" + std::to_string(-kLongMax - 1) + "}"}},
         [] {
             EXPECT_EQ(User().Stamina->NowValue(), 0);
             EXPECT_GT(User().Stamina->RestoreNextTime(), 0);
             EXPECT_LE(User().Stamina->RestoreAllTime(), 999 * 300);
         },
         "stamina restoring start"},
        {"a task reset time and a daily id that do not read",
         {{"Task", R"(["soon","[1,\"x\"]","{}","{}","[]","[7,\"y\"]"])"}},
         [] { EXPECT_EQ(User().AchieveRewardedList, (std::vector<int>{7})); },
         "Task member collected achievements holds an entry that is no id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [key, text] : c.saved) {
            PlayerPrefs::SetString(std::string("u1") + key, text);
            PlayerPrefs::DeleteKey(ClientModule::DigestKey(std::string("u1") + key));
        }
        Engine::LogCapture log;
        RestartClient();
        c.check();
        if (c.logged) EXPECT_TRUE(log.Contains(c.logged, Engine::LogLevel::Warning));
        for (const auto& [key, text] : c.saved)
            EXPECT_EQ(PlayerPrefs::GetString(ClientModule::UnreadableKey(std::string("u1") + key), ""), "")
                << "nothing kept aside: the record was read";
        for (const char* key : {"u1User", "u1Match", "u1Stamina", "u1Task"}) {
            PlayerPrefs::DeleteKey(key);
            PlayerPrefs::DeleteKey(ClientModule::DigestKey(key));
        }
    }
}

}  // namespace
}  // namespace TaskTests
