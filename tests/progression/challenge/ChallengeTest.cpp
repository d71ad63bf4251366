// Daily challenges: the day's plays, the reset at local midnight, the save.
#include "../ProgressionFixture.h"

namespace ProgressionTests {
namespace {

using Challenge = ProgressionFixture;

TEST_F(Challenge, AFirstStartIsANewDayWithEveryChallengeUnplayed) {
    StartProgression();
    const auto& list = User().ChallengeInfoList;
    ASSERT_EQ(list.size(), Challenges().matchList.size());
    ASSERT_GE(list.size(), 3u);
    for (const auto& [id, info] : list) {
        EXPECT_EQ(info->hasPlay, 0);
        EXPECT_TRUE(info->OutOfTimes());  // true: plays remain
        EXPECT_EQ(info->MatchMode, MatchMode::Challenge);
        EXPECT_EQ(info->Data, Challenges().matchList.at(id));
    }
    EXPECT_EQ(User().LastResetChallengeTime, Client::System()->TimeOnLocal());
    EXPECT_EQ(Challenges().GetSortedMatchDatas().front()->LevelBike, 1);
}

TEST_F(Challenge, PlaysRunOutAndStartAgainAtLocalMidnight) {
    SetClock(0, 23, 58);
    StartProgression();
    int reloads = 0;
    Challenges().OnDailyReset += Engine::Delegate<>([&] { ++reloads; });
    const int id = 9001;  // three plays a day
    for (int i = 0; i < 3; ++i) Challenges().AddPlay(id);
    const auto played = Challenges().GetChallengeMatchInfo(id);
    EXPECT_EQ(played->hasPlay, 3);
    EXPECT_FALSE(played->OutOfTimes());
    EXPECT_EQ(played->LastTime(), Client::System()->TimeOnLocal());

    // The same day after a restart: the counts are kept.
    Reboot();
    EXPECT_EQ(Challenges().GetChallengeMatchInfo(id)->hasPlay, 3);
    Challenges().OnDailyReset += Engine::Delegate<>([&] { ++reloads; });

    // Across midnight while the game runs: the day-change check resets within about two seconds,
    // each challenge's time taken from the server clock.
    Client::System()->UpdateServerTime(4242);
    SetClock(1, 0, 0);
    RunFrames(150);
    EXPECT_EQ(reloads, 1);
    const auto fresh = Challenges().GetChallengeMatchInfo(id);
    EXPECT_EQ(fresh->hasPlay, 0);
    EXPECT_TRUE(fresh->OutOfTimes());
    EXPECT_NEAR(static_cast<double>(fresh->LastTime()), 4242.0, 5.0);
    EXPECT_EQ(User().LastResetChallengeTime, Client::System()->TimeOnLocal());
}

TEST_F(Challenge, ASaveOfAnotherDateIsResetOnReading) {
    StartProgression();
    Challenges().AddPlay(9002);
    // The next day, then the clock set back a day: both are another date.
    for (int day : {1, 0}) {
        SCOPED_TRACE(day);
        RunFrames(2);
        ASSERT_NE(Saved("Challenge").find(R"(hasPlay\":1)"), std::string::npos) << Saved("Challenge");
        SetClock(day);
        Reboot();
        EXPECT_EQ(Challenges().GetChallengeMatchInfo(9002)->hasPlay, 0);
        Challenges().AddPlay(9002);
    }
}

TEST_F(Challenge, TheSaveHoldsTheResetTimeAndTheListAsText) {
    StartProgression();
    Challenges().AddPlay(9003);
    RunFrames(2);
    const auto saved = Vantor::Data::Json::JArray::Parse(Saved("Challenge"));
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)[0]->AsLong(), User().LastResetChallengeTime);
    const auto list = Vantor::Data::Json::JObject::Parse((*saved)[1]->AsString());
    const auto entry = (*list)["9003"];
    EXPECT_EQ((*entry)["hasPlay"]->AsInt(), 1);
    EXPECT_EQ((*entry)["TaskResults"]->Count(), 3);
    EXPECT_FALSE((*entry)["IsStoryPlayed"]->AsBool());
    EXPECT_TRUE((*entry)["LastTime"]->IsNumber());
}

TEST_F(Challenge, ChallengesTheDataNoLongerHoldsAreSkippedAndMissingOnesAreBuilt) {
    Engine::PlayerPrefs::SetString("u1Challenge", "[" + std::to_string(DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal())) +
                                                      R"(,"{\"9001\":{\"hasPlay\":2,\"LastTime\":5,\"TaskResults\":[true,false,false],\"IsStoryPlayed\":false},\"777\":{\"hasPlay\":1,\"LastTime\":5,\"TaskResults\":[false,false,false],\"IsStoryPlayed\":false}}"])");
    Engine::LogCapture log;
    StartProgression();
    EXPECT_TRUE(log.Contains("777", Engine::LogLevel::Warning));
    const auto& list = User().ChallengeInfoList;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(9001)->hasPlay, 2);
    EXPECT_TRUE(list.at(9001)->TaskResults[0]);
    EXPECT_EQ(list.at(9001)->MatchMode, MatchMode::Challenge);

    // A challenge of the data that the saved day lacks is built on demand; an unknown one is an error.
    const auto built = Challenges().GetChallengeMatchInfo(9002);
    EXPECT_TRUE(log.Contains("未找到挑战关卡：9002"));
    EXPECT_EQ(built->hasPlay, 0);
    EXPECT_EQ(User().ChallengeInfoList.count(9002), 1u);
    EXPECT_THROW(Challenges().GetChallengeMatchInfo(777), std::out_of_range);
}

// A day whose list was saved as null is still that day: kept, not reset, and not an unreadable save.
TEST_F(Challenge, ADaySavedWithANullListIsKept) {
    const std::int64_t midnight = DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal());
    Engine::PlayerPrefs::SetString("u1Challenge", "[" + std::to_string(midnight) + R"(,"null"])");
    Engine::LogCapture log;
    StartProgression();
    EXPECT_FALSE(log.Contains("cannot be read"));
    EXPECT_EQ(User().LastResetChallengeTime, midnight) << "no new day";
    EXPECT_EQ(Challenges().GetChallengeMatchInfo(9001)->hasPlay, 0);
}

}  // namespace
}  // namespace ProgressionTests
