// The sign-in board over a scripted week: a first start, signing into the reward dialog, a gap,
// seven days in a row, the clock set back, and the rule button held and let go.
#include "RewardsFixture.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "screens/menus/rewards/SignBoard.h"

namespace MenuTests {
namespace {

// Plays days of sign-in against a scripted clock and reads the whole board back as one short
// string. On sets the clock and sets the board up again, SignNow signs today's item and closes the
// reward dialog, and Row turns the seven items into letters. The order matters: each day builds on
// the sign-ins stored by the days before it. The rule for today's place is tested alone, without a
// board.
class SignBoardTest : public RewardsFixture {
protected:
    // One letter a day: g grey (not reached), s signed, T today signable, t today signed.
    static std::string Row() {
        std::string out;
        SignBoard* board = SignBoard::Ins();
        if (!board) return "no board";
        for (auto& i : board->Items) {
            SignItem* item = i.get();
            const bool signable = item->BtnSign->interactable();
            EXPECT_EQ(item->Flag->activeSelf(), signable);
            switch (item->state) {
                // A question mark stands for a state whose look does not fit it, such as a signed
                // day without its overlay, so a mismatch shows up in the compared string.
                case SignState::Normal: out += item->grey ? 'g' : '?'; break;
                case SignState::Already: out += item->Bg->activeSelf() ? 's' : '?'; break;
                // The button is asked first: signable gives T, and only a day that cannot be
                // signed needs the overlay to count as t.
                case SignState::Current: out += signable ? 'T' : item->Bg->activeSelf() ? 't' : '?'; break;
                default: out += '?';
            }
        }
        return out;
    }
    // The board on that day (it sets itself up on the day change).
    void On(int day, int hour = 12) {
        SetClock(day, hour);
        // Init has to follow the clock, since it works out the row for the day it finds.
        SignBoard::Ins()->Init();
    }
    // Signs today's day on the board and closes the reward dialog.
    bool SignNow() {
        SignBoard* board = SignBoard::Ins();
        for (auto& i : board->Items)
            if (i->state == SignState::Current) {
                if (!Click(i->gameObject())) return false;
                RunFrames(1);
                if (TopGroupItems() != std::vector<std::string>{"DialogBlackBG", "RewardDialog"}) return false;
                // Outlasts the dialog's early-click guard; without it the OK click would be
                // ignored and the dialog would stay over the board.
                RunSeconds(0.6f);
                Click(TopGroup()->Get<RewardDialog>(1)->BtnOK.get());
                RunFrames(1);
                return true;
            }
        return false;
    }
};

TEST(SignPlace, TodayIsTheLastSignedDayPlusOneWhileSignableHeldToTheWeek) {
    struct Case {
        int schedule;
        bool canSign;
        int place;
    };
    // Places count from 0 to 6. Schedule 5 while signable gives 6; schedule 6 would give 7 and is
    // held at 6. With nothing signed, -1 gives 0 whether or not today can be signed.
    for (const Case& c : {Case{-1, true, 0}, Case{-1, false, 0}, Case{0, false, 0}, Case{0, true, 1},
                          Case{5, true, 6}, Case{6, true, 6}, Case{9, false, 6}})
        EXPECT_EQ(SignBoard::TodayPlace(c.schedule, c.canSign), c.place) << c.schedule << c.canSign;
}

TEST_F(SignBoardTest, AWeekWithAGapSevenDaysInARowAndTheClockSetBack) {
    SetClock(0);
    Start();
    ASSERT_NE(SignBoard::Show(), nullptr);
    RunFrames(1);
    EXPECT_EQ(Row(), "Tgggggg") << "a first start";
    EXPECT_EQ(SignBoard::Ins()->Items[0]->Day->text(),
              LocalizedDict::Ins().Localized("GAMEUI_UIGAMEOVERINFOONLINE_INIT", {"1"}));
    EXPECT_EQ(SignBoard::Ins()->Items[6]->Day->text(), LocalizedUtil::ToLocalized("GAMEUI_UIGAMEOVERINFOONLINE_INIT_2"));
    const int coins = Coins();
    ASSERT_TRUE(SignNow());
    EXPECT_GT(Coins() + Diamonds(), coins);
    EXPECT_EQ(Row(), "tgggggg") << "signed today: highlighted, overlaid, not signable";

    On(1);
    EXPECT_EQ(Row(), "sTggggg");
    ASSERT_TRUE(SignNow());
    On(3);
    EXPECT_EQ(Row(), "Tgggggg") << "a day missed starts the row again";
    // Day 3 is set again, still unsigned, so the loop signs days 3 to 9, exactly seven in a row.
    for (int d = 3; d <= 9; ++d) {
        On(d);
        ASSERT_TRUE(SignNow()) << d;
    }
    EXPECT_EQ(Row(), "sssssst") << "seven days in a row";
    On(10);
    // An eighth day in a row does not wrap to the first item: the place is held at the last one,
    // which becomes signable again.
    EXPECT_EQ(Row(), "ssssssT") << "day 7 stays the highlighted day";
    ASSERT_TRUE(SignNow());
    EXPECT_EQ(Row(), "sssssst");

    // The last sign-in was on day 10, so even late on day 9 the clock stands before it.
    On(9, 23);
    EXPECT_EQ(Row(), "Tgggggg") << "the clock set back ends the row";
}

TEST_F(SignBoardTest, HoldingTheRuleButtonShowsTheRulesAndLettingGoClosesThem) {
    Start();
    ASSERT_NE(SignBoard::Show(), nullptr);
    Engine::GameObject* rule = Find("UI/Modules/Menu/Group/SignBoard(Clone)/BtnRule");
    ASSERT_NE(rule, nullptr);
    Engine::PointerEventData e;
    // Down is sent without up, which keeps the button held while the dialog is checked.
    Engine::ExecuteEvents::ExecuteByName(rule, "OnPointerDown", e);
    RunFrames(1);
    ASSERT_EQ(TopGroupItems(), std::vector<std::string>{"SignRuleDialog"});
    EXPECT_EQ(TopGroup()->Get<RuleDialog>(0)->Content->text(), Sign().SignHelp());
    Engine::ExecuteEvents::ExecuteByName(rule, "OnPointerUp", e);
    RunFrames(1);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"MenuBGBoard", "SignBoard", "TopBoardBack"}));
}

}  // namespace
}  // namespace MenuTests
