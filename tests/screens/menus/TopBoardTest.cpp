/*
 * Checks the bar of counters and buttons at the top of the menus by changing the records or
 * settings behind it and reading back texts, colours and visibility. In the counters' test no
 * frame runs between a change and the check, so the bar has to follow the records immediately.
 * Which buttons show depends on the purchase switch, the board beneath, the video module and TV
 * mode, and each test sets these before opening the board they affect. The video tests reuse the
 * same helpers with the module switched on.
 */
#include "screens/menus/shop/ShopBoard.h"
#include "MenusFixture.h"
#include "client/records/ModItem.h"
#include "ui/common/TopBoard.h"

namespace MenuTests {
namespace {

class TopBoardTest : public MenusFixture {
protected:
    // Finds a counter by its path in the menu layer, so the top board must be open and have a
    // child of that name.
    static TopBoardItem* Item(const char* name) {
        return Engine::GameObject::Find(std::string("UI/Modules/Menu/Group/TopBoard(Clone)/") + name)
            ->GetComponent<TopBoardItem>();
    }
};

TEST_F(TopBoardTest, TheCountersFollowTheRecords) {
    // The total comes from this seam and the stars won from the fixture; both are set before the
    // board opens and give "5/36".
    ClientSeams::TotalStars.Install([] { return 36; });
    stars = 5;
    OpenMainBoard();
    ASSERT_NE(TopBoard::Ins(), nullptr);
    auto diamonds = Client::Item()->Diamond();
    EXPECT_EQ(Item("Diamond")->Count->text(), std::to_string(static_cast<int>(diamonds->Amount())));
    ASSERT_TRUE(diamonds->ChangeAmount(25));
    EXPECT_EQ(Item("Diamond")->Count->text(), std::to_string(static_cast<int>(diamonds->Amount())));
    EXPECT_EQ(Item("Star")->Count->text(), "5/36");

    // Stamina: full, in between, empty.
    auto* stamina = static_cast<TopBoardItemStamina*>(Item("Stamina"));
    // A reference to the live record, so the changes below reach the counter being checked.
    StaminaInfo& s = *User().Stamina;
    ASSERT_TRUE(s.IsReachMax());
    EXPECT_EQ(stamina->Count->text(), std::to_string(s.NowValue()) + "/" + std::to_string(s.MaxValue));
    EXPECT_EQ(stamina->Count->color(), stamina->FullStaminaColor);
    EXPECT_FALSE(stamina->RestoreBoard->activeSelf());
    // One point below full is neither full nor empty: the colour turns white and the restore
    // countdown appears.
    ASSERT_TRUE(s.ChangeValue(-1));
    EXPECT_EQ(stamina->Count->color(), Engine::Color::white());
    EXPECT_TRUE(stamina->RestoreBoard->activeSelf());
    // Only the shape of the countdown is checked, five characters with a colon in the middle,
    // since its value runs with time.
    EXPECT_EQ(stamina->RestoreTime->text().size(), 5u) << stamina->RestoreTime->text();
    EXPECT_EQ(stamina->RestoreTime->text()[2], ':');
    ASSERT_TRUE(s.ChangeValue(-s.NowValue()));
    EXPECT_EQ(stamina->Count->text(), "0/" + std::to_string(s.MaxValue));
    EXPECT_EQ(stamina->Count->color(), stamina->EmptyStaminaColor);
}

TEST_F(TopBoardTest, TheBackButtonHidesOnlyOverTheMainBoardAndTheAddButtonsNeedPurchases) {
    Client::Config()->SupportIAP = false;
    OpenMainBoard();
    EXPECT_FALSE(TopBoard::Ins()->BtnBack->activeSelf());
    EXPECT_FALSE(TopBoard::Ins()->BtnAddCoin->activeSelf());
    log.Clear();
    Item("Coin")->OnBtnClick();
    // A frame passes before the check, so that a shop opened by the click would have had time to
    // appear.
    Engine::Runtime::RunFrame();
    EXPECT_EQ(ShopBoard::Ins(), nullptr) << "no purchases: the coin counter opens nothing";
    Item("Stamina")->OnBtnClick();
    Engine::Runtime::RunFrame();
    ASSERT_NE(ShopBoard::Ins(), nullptr) << "stamina opens the shop whatever the switch";

    Client::Config()->SupportIAP = true;
    // Covers the main board with a group that has a top board of its own; the switch is changed
    // first so that this board opens with purchases on.
    ModMenu::Ins()->Cover({"UI/Dialog/DialogBlackBG", TopBoard::UIPrefabPath}, "Other");
    Engine::Runtime::RunFrame();
    ASSERT_NE(TopBoard::Ins(), nullptr);
    EXPECT_TRUE(TopBoard::Ins()->BtnBack->activeSelf());
    EXPECT_TRUE(TopBoard::Ins()->BtnAddCoin->activeSelf());
    EXPECT_FALSE(TopBoard::Ins()->BtnFree->activeSelf()) << "no video module: nothing to watch";
}

class TopBoardVideoTest : public TopBoardTest {
protected:
    // Set in the constructor because the test framework runs it before SetUp, where the fixture
    // does its preparation.
    TopBoardVideoTest() { withAds = true; }
    static ModAds& Ads() { return *Client::Ads<ModAds>(); }
    static BtnTopAds* Video() { return TopBoard::Ins()->BtnFree->GetComponent<BtnTopAds>(); }
};

TEST_F(TopBoardVideoTest, TheVideoButtonShowsTheDaysRewardsAndACancelledVideoPaysNothing) {
    OpenMainBoard();
    ASSERT_GT(Ads().RemainCount(), 0);
    EXPECT_TRUE(TopBoard::Ins()->BtnFree->activeSelf());
    const int left = Ads().RemainCount();
    EXPECT_EQ(Video()->txtRemainCount->text(), std::to_string(left));
    const GameClient::ItemInfo* reward = Ads().CurrentReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(Video()->txtRewardCount->text(), "+" + std::to_string(static_cast<int>(reward->Amount())));
    EXPECT_FALSE(Video()->txtRemainTime->gameObject()->activeSelf()) << "no cooldown yet";

    const int coins = static_cast<int>(Client::Item()->Coin()->Amount());
    // The host reports the video as not watched to its end; the remaining count, its text and the
    // coins must all stay as they were.
    host->VideoWatched = false;
    Video()->ShowAdsVideo();
    RunSeconds(0.1f);
    EXPECT_EQ(Ads().RemainCount(), left);
    EXPECT_EQ(Video()->txtRemainCount->text(), std::to_string(left));
    EXPECT_EQ(static_cast<int>(Client::Item()->Coin()->Amount()), coins);

    host->VideoWatched = true;
    Video()->ShowAdsVideo();
    RunSeconds(0.1f);
    EXPECT_EQ(Ads().RemainCount(), left - 1);
    EXPECT_EQ(Video()->txtRemainCount->text(), std::to_string(left - 1));
    EXPECT_TRUE(Video()->txtRemainTime->gameObject()->activeSelf()) << "the cooldown runs";
    // rfind with position 0 matches only at the start, so this tests that the text begins with
    // "00:".
    EXPECT_EQ(Video()->txtRemainTime->text().rfind("00:", 0), 0u);
}

TEST_F(TopBoardVideoTest, TheVideoButtonNeverShowsInTvMode) {
    Client::Config()->TVMode = true;
    // The interface root already exists when TV mode is switched on, so it is built again under
    // the new setting before the board opens.
    UIRoot::Rebuild();
    Engine::Runtime::RunFrame();
    OpenMainBoard();
    RunSeconds(0.1f);
    // Videos remain for the day, so the button is not hidden merely for want of one.
    ASSERT_GT(Ads().RemainCount(), 0);
    EXPECT_FALSE(TopBoard::Ins()->BtnFree->activeSelf());
}

}  // namespace
}  // namespace MenuTests
