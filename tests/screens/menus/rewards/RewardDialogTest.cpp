// The reward dialog: its grid for one to five rewards, rewards naming no item skipped, the OK
// button's early-click guard, and "see" opening the garage on the list's last bike.
#include "RewardsFixture.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "ui/UIEvents.h"

namespace MenuTests {
namespace {

// Opens the reward dialog with scripted lists and checks its grid, its buttons and where "see"
// leads. List turns pairs of item id and amount into the RewardList that Show or the
// RewardsGranted event takes. The dialog sits at index 1 of its group, over a black background at
// index 0. Its buttons ignore clicks just after it opens, so the tests let time run before they
// expect a click to close it.
class RewardDialogTest : public RewardsFixture {
protected:
    static RewardList List(const std::vector<std::pair<int, int>>& items) {
        RewardList out;
        for (auto [id, n] : items) out.emplace_back(id, n);
        return out;
    }
    static bool Shown(const Engine::Ref<Engine::GameObject>& g) { return g.get() && g->activeSelf(); }
};

TEST(RewardGrid, WidthAndRowsForOneThreeAndFiveRewards) {
    struct Case {
        int n;
        float w, h;
    };
    // Up to four rewards share a row, with 20 between neighbours and nothing between rows. Five
    // give 4 * 160 + 3 * 20 = 700 wide and two rows of 180, so 360 high. Eight still fill exactly
    // two rows, and nine start a third at 540.
    for (const Case& c : {Case{1, 160, 180}, Case{3, 3 * 160 + 40, 180}, Case{5, 4 * 160 + 60, 360},
                          Case{8, 4 * 160 + 60, 360}, Case{9, 4 * 160 + 60, 540}}) {
        const Engine::Vector2 size = RewardDialog::GridSize(c.n, 160, 180);
        EXPECT_FLOAT_EQ(size.x, c.w) << c.n;
        EXPECT_FLOAT_EQ(size.y, c.h) << c.n;
    }
}

TEST_F(RewardDialogTest, CurrenciesShowOnlyOKUnknownItemsAreSkippedAndEarlyClicksIgnored) {
    Start();
    RewardDialog* dialog = RewardDialog::Show(List({{1001, 500}, {999999, 1}, {1000, 20}}));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Items.size(), 2u) << "the row that names no item is left out";
    EXPECT_EQ(dialog->Items[0]->Count->text(), "x500");
    EXPECT_EQ(dialog->Items[1]->Count->text(), "x20");
    // Two items are laid out, not three: the skipped row leaves no gap, so there is a single
    // spacing of 20.
    EXPECT_FLOAT_EQ(dialog->Content->sizeDelta().x, 2 * dialog->ItemWidth + 20);
    EXPECT_TRUE(Shown(dialog->BtnOK));
    EXPECT_FALSE(Shown(dialog->BtnSee));
    EXPECT_FALSE(Shown(dialog->BtnCancel));

    RunSeconds(0.2f);
    // The click itself must land, which shows that the dialog ignores it by time and not because
    // the button is out of reach.
    ASSERT_TRUE(Click(dialog->BtnOK.get()));
    RunFrames(1);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "RewardDialog"})) << "too early";
    // Together with the 0.2 seconds above, the dialog has now been open for over 0.6 seconds.
    RunSeconds(0.4f);
    ASSERT_TRUE(Click(dialog->BtnOK.get()));
    RunFrames(1);
    EXPECT_NE(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "RewardDialog"}));
}

TEST_F(RewardDialogTest, RewardsGrantedElsewhereAreListedInTheDialog) {
    Start();
    // No dialog is opened by the test; the event alone must bring it up through the wiring done in
    // Start.
    VantorUI::UIEvents::RewardsGranted(List({{1001, 300}}));
    RunFrames(1);
    ASSERT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "RewardDialog"}));
    EXPECT_EQ(TopGroup()->Get<RewardDialog>(1)->Items.at(0)->Count->text(), "x300");
}

TEST_F(RewardDialogTest, AnEmptyListShowsNothingAndClosesOnOK) {
    Start();
    RewardDialog* dialog = RewardDialog::Show({});
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Items.empty());
    EXPECT_TRUE(Shown(dialog->BtnOK));
    RunSeconds(0.6f);
    ASSERT_TRUE(Click(dialog->BtnOK.get()));
    RunFrames(1);
    EXPECT_NE(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "RewardDialog"}));
}

TEST_F(RewardDialogTest, SeeOnAHeroThenABikeOpensTheGarageOnThatBike) {
    Start();
    WatchEvents();
    RewardDialog* dialog = RewardDialog::Show(List({{3002, 1}, {4002, 1}, {1001, 100}}));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->seeWhat, GoToSee::GarageBoard);
    // The bike wins over the hero before it and the coins after it, so the target is not simply
    // the first or last row.
    EXPECT_EQ(dialog->seeId, 4002);
    EXPECT_FALSE(Shown(dialog->BtnOK));
    EXPECT_TRUE(Shown(dialog->BtnSee));
    EXPECT_TRUE(Shown(dialog->BtnCancel));
    EXPECT_EQ(dialog->TagText->text(), LocalizedUtil::ToLocalized("GAMEUI_REWARDDIALOG_SETSEEWHAT"));
    RunSeconds(0.6f);
    ASSERT_TRUE(Click(dialog->BtnSee.get()));
    RunFrames(1);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"GarageBoard", "TopBoard"}));
    EXPECT_EQ(SeeProbe::seen, 4002);
    EXPECT_TRUE(std::count(events.begin(), events.end(),
                           RecordTests::SeenEvent{EventEnum::Guide_Finish, {static_cast<int>(GuideType::StoryGuide_18_BikeBoard)}}))
        << "the garage's guide is finished before the garage opens";

    // A hero alone leads to the hero board.
    RewardDialog* again = RewardDialog::Show(List({{3002, 1}}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->seeWhat, GoToSee::HeroBoard);
    EXPECT_EQ(again->seeId, 3002);
}

}  // namespace
}  // namespace MenuTests
