// The bike upgrade board over the first bike: one level at a time, the cap look at the top level,
// the upgrade to the cap (one Bike_Upgrade per level raised, the fixed price), the max button going
// away, and the shortages.
#include "../GarageFixture.h"
#include "screens/menus/garage/GarageBoard.h"
#include "screens/menus/garage/GarageUtil.h"
#include "screens/menus/garage/MotorUpdateBoard.h"

namespace MenuTests {
namespace {

// Shows the upgrade board for one bike, works it through its click handlers and reads the outcome
// in four places: the bike's record, the wallet, the recorded events and the widgets. Wallet
// amounts and stored levels are set before Open(), because the board takes its rows and its max
// button from them as it opens. Open() starts the event recording after the first frame, so
// Upgrades() counts what the clicks cause and not the opening.
constexpr int kBike = 4001;

class MotorUpdateBoardTest : public GarageFixture {
protected:
    // The frame between Show() and the recording lets the board finish opening. Tests that need
    // special levels must write them to the bike's record before calling this.
    MotorUpdateBoard* Open() {
        MotorUpdateBoard* b = MotorUpdateBoard::Show(kBike);
        Engine::Runtime::RunFrame();
        WatchEvents();
        return b;
    }
    // Searches by upgrade type, so a test does not depend on the order of the rows. A missing row
    // throws and ends the test there, which is clearer than a null reference later. The reference
    // points into the board's own item and lasts no longer than that item.
    static BikeUpgradeItem& Row(MotorUpdateBoard& b, BikeUpgradeType t) {
        for (auto& r : b.BikeUpgradeItems)
            if (r->UpgradeType == t) return *r;
        throw std::runtime_error("no row");
    }
    // Null reads as off. EXPECT_TRUE(On(x)) therefore proves that the widget exists and is active,
    // while EXPECT_FALSE(On(x)) also holds for an unset one.
    static bool On(Engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool On(Engine::GameObject* g) { return g && g->activeSelf(); }
    int Upgrades() const {
        int n = 0;
        // The comparison adds 1 for a matching event and 0 for any other kind.
        for (const auto& e : events) n += e.type == EventEnum::Bike_Upgrade;
        return n;
    }
    // Reads the bike's record and not the board's texts, so a level check stays independent of
    // what the row displays.
    static int Level(BikeUpgradeType t) { return Bikes().GetBikeInfo(kBike)->Level(t); }
};

TEST_F(MotorUpdateBoardTest, ARowShowsItsValuesAndPriceAndOneUpgradeRaisesOneLevel) {
    SetAmount(Items().CoinData, 100000);
    MotorUpdateBoard* b = Open();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"MotorUpdateBoard", "TopBoard"}));
    BikeUpgradeItem& speed = Row(*b, BikeUpgradeType::LimitNormalSpeed);
    // The curve is indexed by level: at level 0 the row shows GetValue(0) as current, GetValue(1)
    // as next and GetCost(0) as the price of the step from 0 to 1. After one upgrade each index
    // moves up by one.
    const auto& curve = b->bikeInfo->Data->Upgrade(BikeUpgradeType::LimitNormalSpeed);
    EXPECT_EQ(speed.Current->text(), Garage::FloatText(curve.GetValue(0)));
    EXPECT_EQ(speed.Next->text(), Garage::FloatText(curve.GetValue(1)));
    EXPECT_EQ(speed.Cost->text(), std::to_string(curve.GetCost(0)));
    EXPECT_TRUE(speed.UpgradeButton->interactable());
    EXPECT_FALSE(On(speed.UpgradeButtonFullLv.get()));
    EXPECT_TRUE(On(b->MaxButton.get()));
    // The price of raising everything to the cap. It is charged once as a whole, as the cap test
    // below shows with a wallet of 45 that ends at 5.
    EXPECT_EQ(b->CostNum->text(), "40");
    // The tutorial guide finds the speed row's button by this path.
    EXPECT_EQ(Engine::GameObject::Find("UI/Modules/Menu/Group/MotorUpdateBoard(Clone)/Right/Bottom/Speed/Update"),
              speed.UpgradeButton->gameObject());

    // Taken before the click, because the score afterwards is compared with it. The test asks only
    // for growth, not for a certain amount.
    const int power = Bikes().GetBikePowerSocre(kBike);
    // Clicks the game object, so the button's own wiring is tested too. The later tests call
    // OnUpgradeClick() directly.
    ASSERT_TRUE(Click(speed.UpgradeButton->gameObject()));
    EXPECT_EQ(Level(BikeUpgradeType::LimitNormalSpeed), 1);
    EXPECT_EQ(Amount(Items().CoinData), 100000 - curve.GetCost(0));
    EXPECT_EQ(Upgrades(), 1);
    EXPECT_EQ(Count("sfx_menu_upgrade"), 1);
    // The row reference from before the click is still used here: the upgrade refreshes the row in
    // place.
    EXPECT_EQ(speed.Current->text(), Garage::FloatText(curve.GetValue(1)));
    EXPECT_EQ(speed.Cost->text(), std::to_string(curve.GetCost(1)));
    EXPECT_GT(Bikes().GetBikePowerSocre(kBike), power);
    EXPECT_EQ(b->powScore->text(), std::to_string(Bikes().GetBikePowerSocre(kBike)));
}

TEST_F(MotorUpdateBoardTest, TheLastLevelGivesTheCapLookAndTheCapIsKeptByTheBoard) {
    SetAmount(Items().CoinData, 1000000);
    const int cap = Bikes().LevelMax();
    // One step below the cap and written before Open(), so a single upgrade reaches the top level.
    Bikes().GetBikeInfo(kBike)->UpgradeItemLv[BikeUpgradeType::Power] = cap - 1;
    MotorUpdateBoard* b = Open();
    BikeUpgradeItem& power = Row(*b, BikeUpgradeType::Power);
    const auto& curve = b->bikeInfo->Data->Upgrade(BikeUpgradeType::Power);
    // Prices are indexed by the level being left, so the last one stands at cap - 1. With a cap of
    // 10 that would be GetCost(9), for the step from 9 to 10.
    EXPECT_EQ(power.Cost->text(), std::to_string(curve.GetCost(cap - 1))) << "its last price";
    EXPECT_TRUE(On(power.Next.get()));
    power.OnUpgradeClick();
    EXPECT_EQ(Level(BikeUpgradeType::Power), cap);
    EXPECT_FALSE(On(power.Cost.get()));
    EXPECT_FALSE(On(power.Next.get()));
    EXPECT_FALSE(On(power.arrowIcon.get()));
    EXPECT_TRUE(On(power.UpgradeButtonFullLv.get()));
    EXPECT_FALSE(power.UpgradeButton->interactable());
    // The module would go on raising it: the board does not ask.
    const int coins = Amount(Items().CoinData);
    // A direct call reaches the handler although the button is no longer interactable, so the
    // handler itself has to refuse at the cap.
    power.OnUpgradeClick();
    EXPECT_EQ(Level(BikeUpgradeType::Power), cap);
    EXPECT_EQ(Amount(Items().CoinData), coins);
    // Covers both calls: the first raised a level, the second raised no event.
    EXPECT_EQ(Upgrades(), 1);
}

TEST_F(MotorUpdateBoardTest, UpgradeToTheCapRaisesOnlyWhatIsLeftOneEventPerLevelForTheFixedPrice) {
    // Five more than the price, so the remainder shows that the price was taken once and not once
    // per level or per row.
    SetAmount(Items().DiamondData, 45);
    const int cap = Bikes().LevelMax();
    auto info = Bikes().GetBikeInfo(kBike);
    info->UpgradeItemLv[BikeUpgradeType::LimitNormalSpeed] = cap;
    info->UpgradeItemLv[BikeUpgradeType::LimitBoostSpeed] = cap;
    // A row part of the way up, next to two at the cap and one at zero, covers the three starting
    // positions a row can have.
    info->UpgradeItemLv[BikeUpgradeType::DriftReduce] = 3;
    info->UpgradeItemLv[BikeUpgradeType::Power] = 0;
    MotorUpdateBoard* b = Open();
    b->UpdataMax();
    EXPECT_EQ(Amount(Items().DiamondData), 5) << "the full fixed price of 40";
    // Two rows are full and add nothing. With a cap of 10 the other two would give (10 - 3) + 10 =
    // 17 events.
    EXPECT_EQ(Upgrades(), (cap - 3) + cap);
    // The cast relies on the four upgrade types being numbered 0 to 3.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(Level(static_cast<BikeUpgradeType>(t)), cap);
    EXPECT_FALSE(On(b->MaxButton.get()));
    // One sound for the whole batch, however many levels it raised.
    EXPECT_EQ(Count("sfx_menu_upgrade"), 1);
}

TEST_F(MotorUpdateBoardTest, TheLastSingleUpgradeToTheCapHidesTheMaxButton) {
    SetAmount(Items().CoinData, 1000000);
    const int cap = Bikes().LevelMax();
    auto info = Bikes().GetBikeInfo(kBike);
    // Fills the four rows first and then takes one level back from DriftReduce. In the other order
    // the loop would overwrite that row, leaving nothing to upgrade.
    for (int t = 0; t < 4; ++t) info->UpgradeItemLv[static_cast<BikeUpgradeType>(t)] = cap;
    info->UpgradeItemLv[BikeUpgradeType::DriftReduce] = cap - 1;
    MotorUpdateBoard* b = Open();
    // A single level left anywhere is enough to keep the max button.
    EXPECT_TRUE(On(b->MaxButton.get()));
    Row(*b, BikeUpgradeType::DriftReduce).OnUpgradeClick();
    EXPECT_FALSE(On(b->MaxButton.get()));
}

TEST_F(MotorUpdateBoardTest, ShortagesTipAndOpenTheShopOnTheirCurrencyAndChangeNothing) {
    // Set before the clicks, as the test expects both shortages to lead into the shop.
    Client::Config()->SupportIAP = true;
    SetAmount(Items().CoinData, 0);
    SetAmount(Items().DiamondData, 0);
    MotorUpdateBoard* b = Open();
    Row(*b, BikeUpgradeType::LimitBoostSpeed).OnUpgradeClick();
    EXPECT_EQ(Toast(), "Coin" + Localized("BIKEBOARD_BUY_1"));
    b->UpdataMax();
    EXPECT_EQ(Toast(), "Diamond" + Localized("BIKEBOARD_BUY_1"));
    EXPECT_EQ(Count("SFX_Cant"), 2);
    // The vector keeps the order of the attempts: the row's upgrade is paid in coins, the max
    // button in diamonds.
    EXPECT_EQ(shops, (std::vector<IAPType>{IAPType::Coin, IAPType::Diamond}));
    EXPECT_EQ(Upgrades(), 0);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(Level(static_cast<BikeUpgradeType>(t)), 0);
}

TEST_F(MotorUpdateBoardTest, UpgradeBarsGrowToTheirShareOfTheParentIn04s) {
    SetAmount(Items().CoinData, 1000000);
    MotorUpdateBoard* b = Open();
    BikeUpgradeItem& row = Row(*b, BikeUpgradeType::LimitNormalSpeed);
    // Five clicks with no frame between them, so the bar's target moves several times before any
    // growth is seen.
    for (int i = 0; i < 5; ++i) row.OnUpgradeClick();
    // Slightly longer than the 0.4 seconds of growth, so the width is read at rest.
    RunSeconds(0.45f);
    auto* parent = row.barRect->parentRectTransform();
    ASSERT_NE(parent, nullptr);
    // A full bar ends 10 units short of its parent's width. With a parent 210 wide and a barValue
    // of 0.25 the bar would be 0.25 * (210 - 10) = 50 wide.
    EXPECT_NEAR(row.barRect->sizeDelta().x, row.barValue * (parent->rect().width - 10.0f), 0.01f);
    // Without this a bar stuck at zero would pass the width check, since both sides would be 0.
    EXPECT_GT(row.barValue, 0.0f);
}

}  // namespace
}  // namespace MenuTests
