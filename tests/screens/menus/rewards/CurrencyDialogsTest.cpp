// The currency offer with its daily counts and the 24-hour roll-over, the prop purchase over a
// paused race, and the QR-code advert.
#include "RewardsFixture.h"
#include "client/records/ModProp.h"
#include "engine/platform/PlayerPrefs.h"
#include "race/game/GameModeBase.h"
#include "screens/menus/rewards/CurrencyDialogs.h"

namespace MenuTests {
namespace {

using Engine::PlayerPrefs;

// Checks the dialogs that stand between a player and a missing currency or prop, by setting clock,
// video result and balance and then confirming or cancelling. The currency tests go through
// Offer(), Confirm() and Close(), with the daily counts and last times kept in PlayerPrefs. The
// prop tests first pause a race, since closing that dialog also has to resume it. Frames are run
// after a step, so the dialog stack is up to date when Dialog() looks at it.
class CurrencyDialogTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // Stored preferences can outlast a test, so the counts and times are removed to begin each
        // one with nothing used.
        for (const char* k : {"CoinTimes", "DiamondTimes", "LastGetCoinTime", "LastGetDiamondTime"}) PlayerPrefs::DeleteKey(k);
    }
    static CurrencyDialog* Dialog() {
        auto g = TopGroup();
        // The offer is alone in its group, so any other number of items reads as no offer open.
        return g && g->items.size() == 1 ? g->Get<CurrencyDialog>(0) : nullptr;
    }
    // Offers a currency as a failed purchase does: whether the dialog opened.
    bool Offer(int currency) {
        const bool opened = Client::IAP<ModIAP>()->ShowCurrencyDialogForAd(currency);
        RunFrames(1);
        // Holds the module's answer against what is on screen, so each offer also checks that the
        // two agree.
        EXPECT_EQ(opened, Dialog() != nullptr);
        return opened;
    }
    void Confirm(bool watched) {
        // Set before the click, because the host decides the video's outcome from it. The frames
        // afterwards let the result come back and the dialog update.
        host->VideoWatched = watched;
        Dialog()->OnClickConfirm();
        RunFrames(4);
    }
    void Close() {
        Dialog()->OnCancleClick();
        RunFrames(1);
    }
    // The label for the videos left today, with the number in the middle.
    static std::string Left(int n) { return "(今日剩余" + std::to_string(n) + "次)"; }
};

TEST_F(CurrencyDialogTest, TwoCoinVideosADayAndTheCountStartsAgain24HoursAfterTheLast) {
    SetClock(0, 10);
    Start();
    ASSERT_EQ(Client::Config()->CoinTimes, 2);
    ASSERT_TRUE(Offer(1001));
    EXPECT_TRUE(Dialog()->CoinContent->activeSelf());
    EXPECT_FALSE(Dialog()->DiamondContent->activeSelf());
    EXPECT_EQ(Dialog()->CoinText->text(), Left(2));

    const int coins = Coins();
    Confirm(false);
    EXPECT_EQ(Coins(), coins) << "a video not watched to its end grants nothing";
    EXPECT_EQ(PlayerPrefs::GetInt("CoinTimes", 0), 0);
    Confirm(true);
    EXPECT_EQ(Coins(), coins + 2000);
    EXPECT_EQ(Dialog()->CoinText->text(), Left(1));
    Close();

    // Ten hours later the count continues. The second video is watched now, and the 24 hours run
    // from this one and not from the first.
    SetClock(0, 20);
    ASSERT_TRUE(Offer(1001));
    EXPECT_EQ(Dialog()->CoinText->text(), Left(1));
    Confirm(true);
    EXPECT_EQ(Coins(), coins + 4000);
    EXPECT_EQ(Dialog()->CoinText->text(), Left(0));
    Confirm(true);
    EXPECT_EQ(Coins(), coins + 4000) << "open at the limit, confirm does nothing";
    Close();

    // Day 1 at 19 is 33 hours after the first video but 23 after the last, so the offer stays
    // closed. One hour later the 24 hours are full and both videos are back.
    SetClock(1, 19);
    EXPECT_FALSE(Offer(1001)) << "the third offer within 24 hours of the last";
    SetClock(1, 20);
    ASSERT_TRUE(Offer(1001));
    EXPECT_EQ(Dialog()->CoinText->text(), Left(2));
}

TEST_F(CurrencyDialogTest, OpenedForDiamondsItOffersAndGrantsDiamondsOnly) {
    Start();
    ASSERT_TRUE(Offer(1000));
    EXPECT_FALSE(Dialog()->CoinContent->activeSelf());
    EXPECT_TRUE(Dialog()->DiamondContent->activeSelf());
    EXPECT_EQ(Dialog()->DiamondText->text(), Left(Client::Config()->DiamondTimes));
    const int coins = Coins(), diamonds = Diamonds();
    Confirm(true);
    EXPECT_EQ(Coins(), coins) << "the coin count is below its limit, yet diamonds were asked for";
    EXPECT_EQ(Diamonds(), diamonds + 50);
    EXPECT_EQ(PlayerPrefs::GetInt("DiamondTimes", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinTimes", 0), 0);
    EXPECT_EQ(Dialog()->DiamondText->text(), Left(Client::Config()->DiamondTimes - 1));
}

TEST_F(CurrencyDialogTest, ATimeThatIsNotANumberReadsAsLongAgoAndNoVideoReadyOnlyTips) {
    Start();
    // The count is at its limit, so the offer can open only if the unreadable time is taken as
    // long past.
    PlayerPrefs::SetInt("CoinTimes", 2);
    PlayerPrefs::SetString("LastGetCoinTime", "yesterday");
    ASSERT_TRUE(Offer(1001));
    // The default of -1 tells a count reset to 0 from a key that was removed.
    EXPECT_EQ(PlayerPrefs::GetInt("CoinTimes", -1), 0);

    host->VideoReady = false;
    const int coins = Coins();
    // The video would count as watched, so its not being ready is the one reason for granting
    // nothing.
    Confirm(true);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Toast(), LocalizedUtil::ToLocalized("GAMECLIENT_MODADS_SHOWINTERADS"));
}

// Opens the prop purchase over a paused race. The dialog is the second item of its group here,
// unlike the currency offer, which stands alone.
class SupplyDialogTest : public RewardsFixture {
protected:
    // A race of the first level, paused as the prop button pauses it.
    static Game::GameModeBase* PausedRace() {
        Game::GameModeBase* mode = Game::GameModeBase::InitGameModeIns(GameMode::Racing);
        // The race must be running when Pause() is called, as Gaming is the state that closing the
        // dialog is expected to bring back.
        mode->State = Game::GameState::Gaming;
        mode->Pause();
        return mode;
    }
    static SupplyDialog* Dialog() {
        auto g = TopGroup();
        return g && g->items.size() == 2 ? g->Get<SupplyDialog>(1) : nullptr;
    }
};

TEST_F(SupplyDialogTest, BuyingAPropInAPausedRaceDownToAZeroBalanceResumesIt) {
    Start();
    Game::GameModeBase* race = PausedRace();
    ASSERT_EQ(race->State, Game::GameState::Pause);
    ASSERT_NE(SupplyDialog::Show(6001), nullptr);
    SupplyDialog* d = Dialog();
    ASSERT_NE(d, nullptr);
    const PropInfoPtr prop = Client::Prop()->GetPropInfo(6001);
    const auto row = prop->PropData();
    const int price = row->CurrencyAmount;
    // With a price of 0 the balance of 2 * price - 1 below would be negative and the shortage
    // would prove nothing.
    ASSERT_GT(price, 0);
    EXPECT_EQ(d->Title->text(), row->Name + LocalizedUtil::ToLocalized("BIKEBOARD_BUY_1"));
    EXPECT_FALSE(d->BtnSubtract->interactable()) << "one at least";
    d->OnBtnAddClick();
    EXPECT_TRUE(d->BtnSubtract->interactable());
    // The amount goes from 1 to 2, then to 3, and the subtraction brings it back to 2.
    d->OnBtnAddClick();
    d->OnBtnSubtractClick();
    EXPECT_EQ(d->Amount->text(), "2");
    EXPECT_EQ(d->Cost->text(), std::to_string(2 * price));

    auto balance = Client::Item()->GetItem(row->Currency->ID);
    // With a price of 100 this is 199 against a cost of 200. The purchase must fail as a whole and
    // not fall back to one prop.
    balance->SetAmount(2 * price - 1);
    d->OnBtnOKClick();
    RunFrames(1);
    EXPECT_EQ(Dialog(), d) << "short by one: the dialog stays";
    EXPECT_EQ(race->State, Game::GameState::Pause);

    balance->SetAmount(2 * price);
    // Read after the failed attempt, so the check for two more props covers the successful
    // purchase alone.
    const int had = static_cast<int>(prop->Amount());
    d->OnBtnOKClick();
    RunFrames(1);
    EXPECT_EQ(static_cast<int>(balance->Amount()), 0);
    EXPECT_EQ(static_cast<int>(prop->Amount()), had + 2);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(race->State, Game::GameState::Gaming) << "the race goes on";
}

TEST_F(SupplyDialogTest, CancelResumesTheRace) {
    Start();
    Game::GameModeBase* race = PausedRace();
    ASSERT_NE(SupplyDialog::Show(6001), nullptr);
    // Leaving without buying must resume the race as well, or it would stay paused with no dialog
    // open.
    Dialog()->OnBtnCancelClick();
    RunFrames(1);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(race->State, Game::GameState::Gaming);
}


}  // namespace
}  // namespace MenuTests

namespace MenuTests {
namespace {

TEST_F(RewardsFixture, TheQRAdvertShowsTheShareLinkAsACodeAndATapClosesIt) {
    Start();
    Client::Config()->ShareURL = "https://vantor.example/get";
    QRCodeAdDialog* dialog = QRCodeAdDialog::Show();
    ASSERT_NE(dialog, nullptr);
    RunFrames(1);
    ASSERT_NE(dialog->Code->texture(), nullptr);
    EXPECT_TRUE(dialog->Code->gameObject()->activeSelf());
    // The smallest QR code has 21 modules a side, so the picture must be wider than 21 * 8 = 168
    // pixels.
    EXPECT_GT(dialog->Code->texture()->width, 21 * 8);
    ASSERT_TRUE(Click(dialog->gameObject()));
    RunFrames(1);
    EXPECT_NE(TopGroupItems(), std::vector<std::string>{"QRCodeAdDialog"});

    // Without a link the picture stays empty.
    Client::Config()->ShareURL.clear();
    QRCodeAdDialog* bare = QRCodeAdDialog::Show();
    ASSERT_NE(bare, nullptr);
    // The dialog still opens without a link; just the code's object is switched off.
    EXPECT_FALSE(bare->Code->gameObject()->activeSelf());
}

}  // namespace
}  // namespace MenuTests
