// The seven-day sign-in over a scripted week: consecutive days, a gap, the clock set back.
#include "../ProgressionFixture.h"

namespace ProgressionTests {
namespace {

class SignIn : public ProgressionFixture {
protected:
    // Signs in on that day; the reward's item and amount, or none.
    std::optional<std::pair<int, int>> SignOn(int day, bool checkBreakFirst = true) {
        SetClock(day);
        if (checkBreakFirst) Sign().Schedule();  // the board runs the break check when it is set up
        const auto rewards = Sign().SignToday();
        if (!rewards) return std::nullopt;
        EXPECT_EQ(rewards->size(), 1u);
        return std::make_pair(rewards->front().Data->ID, static_cast<int>(rewards->front().Amount()));
    }
    std::pair<int, int> DayReward(int day) const {
        const SignData* row = Sign().Item(day);
        return {row->Reward.Data->ID, static_cast<int>(row->Reward.Amount())};
    }
};

TEST_F(SignIn, AWeekWithAGapAndTheClockSetBack) {
    StartProgression();
    WatchEvents();
    ASSERT_EQ(Sign().SignDataList.size(), 7u);
    EXPECT_EQ(Sign().Schedule(), -1);
    EXPECT_TRUE(Sign().CanSign());

    const int coinsBefore = Client::Item()->Coin()->Amount();
    EXPECT_EQ(SignOn(0), DayReward(0));
    EXPECT_EQ(User().Sign->Schedule(), 0);
    EXPECT_EQ(static_cast<int>(Client::Item()->Coin()->Amount()), coinsBefore + DayReward(0).second);
    EXPECT_EQ(events.back(), (RecordTests::SeenEvent{EventEnum::System_SignToday, {0}}));
    EXPECT_TRUE(Sign().IsSignToday());
    EXPECT_EQ(SignOn(0), std::nullopt);  // twice on one date

    // The next day keeps the row; a day missed starts it again.
    SetClock(1);
    EXPECT_EQ(Sign().Schedule(), 0);
    EXPECT_EQ(SignOn(1), DayReward(1));
    SetClock(3);
    EXPECT_EQ(Sign().Schedule(), -1);
    EXPECT_EQ(SignOn(3), DayReward(0));

    // Seven days in a row reach day 6; the eighth pays day 6 again.
    for (int d = 4; d <= 9; ++d) EXPECT_EQ(SignOn(d), DayReward(d - 3));
    EXPECT_EQ(User().Sign->Schedule(), 6);
    EXPECT_EQ(SignOn(10), DayReward(6));
    EXPECT_EQ(User().Sign->Schedule(), 7);

    // The clock set back before the last sign-in ends the row.
    SetClock(10, 11);
    EXPECT_FALSE(Sign().CanSign());
    SetClock(9, 23);
    EXPECT_EQ(Sign().Schedule(), -1);
}

// Signing raises the stored position; only the getter ends a broken row, so a sign-in after a gap
// without the board's check goes on with the row.
TEST_F(SignIn, TheBreakCheckRunsOnlyInTheScheduleGetter) {
    StartProgression();
    EXPECT_EQ(SignOn(0), DayReward(0));
    EXPECT_EQ(SignOn(5, false), DayReward(1));
    EXPECT_EQ(User().Sign->Schedule(), 1);
    SetClock(7);
    EXPECT_EQ(Sign().Schedule(), -1);
}

TEST_F(SignIn, TheRowIsSavedAndTheDayChangeIsPassedOn) {
    StartProgression();
    SignOn(0);
    int changes = 0;
    Sign().OnDayChange += Engine::Delegate<>([&] { ++changes; });
    SetClock(1, 0, 1);
    RunFrames(150);
    EXPECT_EQ(changes, 1);
    const auto saved = Vantor::Data::Json::JObject::Parse(Saved("Sign"));
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["Schedule"]->AsInt(), 0);
    Reboot();
    EXPECT_EQ(User().Sign->Schedule(), 0);
    EXPECT_EQ(User().Sign->LastSignTime(), (*saved)["LastSignTime"]->AsLong());
    EXPECT_EQ(Sign().Item(-3), Sign().Item(0));
    EXPECT_EQ(Sign().Item(40), Sign().Item(6));
}

// A sign-in record saved as null is no record: a fresh row, read without an error.
TEST_F(SignIn, ARecordSavedAsNullIsAFreshRow) {
    Engine::PlayerPrefs::SetString("u1Sign", "null");
    Engine::LogCapture log;
    StartProgression();
    EXPECT_FALSE(log.Contains("cannot be read"));
    ASSERT_TRUE(User().Sign);
    EXPECT_EQ(User().Sign->Schedule(), -1);
    EXPECT_EQ(SignOn(0), DayReward(0));
}

}  // namespace
}  // namespace ProgressionTests
