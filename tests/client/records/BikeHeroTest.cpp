/*
 * Checks bike and hero records from table row to saved text: curves and prices read from the
 * tables, buying and upgrading through the owned items, red dots, and the JSON each module writes.
 * Tests call StartRecords first where they need loaded tables and a new player, who holds 2000
 * coins and 50 diamonds. WatchEvents then makes later events collect in the shared events list, so
 * setup done before it leaves no trace there. Payment and record changes are checked together,
 * because a purchase touches the item module as well as the bike or hero module.
 */
#include <gtest/gtest.h>

#include "RecordsFixture.h"
#include "client/records/LevelCurve.h"

using namespace GameClient;
using RecordTests::RecordsFixture;
using RecordTests::SeenEvent;

namespace {

constexpr int kStarterBike = 4001;  // the default bike
constexpr int kDiamondBike = 4004;  // priced in diamonds
constexpr int kCoinHero = 3002;     // priced 8000 coins

}  // namespace

// A curve cell holds a base value, a value step, a base cost and a cost step. The cost of leaving
// level n is base cost plus n times cost step, so Power at level 3 costs 150 + 3 * 60 = 330.
TEST_F(RecordsFixture, BikeRowsReadTheirCurvesAndPrices) {
    StartRecords();
    const BikeDataPtr bike = Client::Bike()->Item(4002);
    ASSERT_TRUE(bike);
    EXPECT_EQ(bike->Name, "Hornet");
    EXPECT_EQ(bike->Type, ItemType::Bike);
    EXPECT_EQ(bike->Rank, BikeRank::C);
    EXPECT_EQ(bike->Cost->ID, 1001);
    EXPECT_EQ(bike->CostAmount, 6000);
    EXPECT_EQ(bike->MaxCost->ID, 1000);
    EXPECT_EQ(bike->MaxCostNum, 60);
    EXPECT_FLOAT_EQ(bike->Upgrade(BikeUpgradeType::LimitBoostSpeed).GetValue(2), 200.0f);
    EXPECT_EQ(bike->Upgrade(BikeUpgradeType::Power).GetCost(3), 150 + 3 * 60);
    // Iteration order of the curves is part of the contract: upgrading to the maximum and the
    // saved text both follow it, and here Power comes before DriftReduce.
    std::vector<BikeUpgradeType> order;
    for (const auto& [type, curve] : bike->UpgradeItemDatas) order.push_back(type);
    EXPECT_EQ(order, (std::vector<BikeUpgradeType>{BikeUpgradeType::LimitNormalSpeed, BikeUpgradeType::LimitBoostSpeed,
                                                   BikeUpgradeType::Power, BikeUpgradeType::DriftReduce}));
    const auto sorted = Client::Bike()->GetSortedDatas();
    ASSERT_EQ(sorted.size(), 6u);
    EXPECT_EQ(sorted.front()->ID, 4001);
    EXPECT_EQ(sorted.back()->ID, 4006);
}

TEST_F(RecordsFixture, BuyingAndUpgradingABikePaysThroughTheOwnedAmounts) {
    StartRecords();
    WatchEvents();
    ModBike* bikes = Client::Bike();
    // Empties the 50 starting diamonds. The change is made while events are watched, yet the list
    // is still empty below, so this call announces nothing.
    Client::Item()->Diamond()->ChangeAmountWithoutSave(-50);
    EXPECT_FALSE(bikes->BuyBike(kDiamondBike));  // 150 diamonds needed
    EXPECT_FALSE(bikes->IsAlreadyHave(kDiamondBike));
    EXPECT_TRUE(events.empty());

    Client::Item()->Diamond()->ChangeAmountWithoutSave(200);
    ASSERT_TRUE(bikes->BuyBike(kDiamondBike));
    EXPECT_EQ(Client::Item()->Diamond()->Amount(), 50);
    // The payment is announced before the unlock, so a listener to Bike_Unlock already sees the
    // reduced balance: 200 - 150 = 50 diamonds.
    EXPECT_EQ(events, (std::vector<SeenEvent>{{EventEnum::Item_Use, {1000, 150}}, {EventEnum::Bike_Unlock, {kDiamondBike}}}));
    EXPECT_EQ(bikes->GetBikeInfo(kDiamondBike)->RedPointState, RedPointState::ShouldShow);
    EXPECT_TRUE(bikes->CheckRedPoint());
    // A bought bike asks for a red dot until it is marked as shown. CheckRedPoint covers the whole
    // module, so it turns false here because no other bike wants a dot.
    bikes->SetRedPointShowed(kDiamondBike);
    EXPECT_FALSE(bikes->CheckRedPoint());

    // Level 0 of the bike's top speed costs 300 coins of the 2000 a new player has.
    events.clear();
    ASSERT_TRUE(bikes->UpgradeBike(kDiamondBike, BikeUpgradeType::LimitNormalSpeed));
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 1700);
    EXPECT_EQ(bikes->GetBikeInfo(kDiamondBike)->Level(BikeUpgradeType::LimitNormalSpeed), 1);
    // The second argument of Bike_Upgrade is the number of the upgraded quality, 0 for
    // LimitNormalSpeed, and not the level reached.
    EXPECT_EQ(events, (std::vector<SeenEvent>{{EventEnum::Item_Use, {1001, 300}}, {EventEnum::Bike_Upgrade, {kDiamondBike, 0}}}));

    // Gaining an owned bike changes nothing.
    events.clear();
    bikes->GainBike(kDiamondBike);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(bikes->GetBikeInfo(kDiamondBike)->Level(BikeUpgradeType::LimitNormalSpeed), 1);
}

// Ownership and the level cap must be checked before any payment. Both balances are compared after
// the refusals, since a false result alone would not show that nothing was taken.
TEST_F(RecordsFixture, UpgradesOfABikeNotOwnedOrAlreadyAtTheCapAreRefusedBeforePaying) {
    StartRecords();
    ModBike* bikes = Client::Bike();
    EXPECT_FALSE(bikes->UpgradeBike(4002, BikeUpgradeType::Power));
    EXPECT_FALSE(bikes->UpgradeMaxBike(4002));
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 2000);
    EXPECT_EQ(Client::Item()->Diamond()->Amount(), 50);

    // The cap is read from the misc table as text, so a test can lower it without touching the
    // bike rows.
    Client::System()->miscDict["Bike.LevelMax"] = "5";
    auto info = bikes->GetBikeInfo(kStarterBike);
    // The binding is a reference, so this writes into the player's own record. Level 5 itself
    // counts as the maximum when the cap is 5.
    for (auto& [type, level] : info->UpgradeItemLv) level = 5;
    EXPECT_TRUE(info->IsAllUpgradeMax());
    EXPECT_FALSE(bikes->UpgradeMaxBike(kStarterBike));
    EXPECT_EQ(Client::Item()->Diamond()->Amount(), 50);
}

TEST_F(RecordsFixture, UpgradeToMaxRaisesEachQualityInTypeOrderWithOneEventPerLevel) {
    StartRecords();
    Client::System()->miscDict["Bike.LevelMax"] = "5";
    auto info = Client::Bike()->GetBikeInfo(kStarterBike);
    // The levels are set out of step on purpose: two qualities already stand at the cap of 5 and
    // must produce no event, while the other two have 3 and 5 levels to climb.
    info->UpgradeItemLv[BikeUpgradeType::LimitNormalSpeed] = 2;
    info->UpgradeItemLv[BikeUpgradeType::LimitBoostSpeed] = 5;
    info->UpgradeItemLv[BikeUpgradeType::DriftReduce] = 5;
    info->UpgradeItemLv[BikeUpgradeType::Power] = 0;
    WatchEvents();
    ASSERT_TRUE(Client::Bike()->UpgradeMaxBike(kStarterBike));
    // One payment of 40 diamonds covers every missing level, whatever their number, and comes
    // before the upgrade events.
    std::vector<SeenEvent> expected = {{EventEnum::Item_Use, {1000, 40}}};
    // From level 2 to 5 makes three events for quality 0, then from 0 to 5 makes five for quality
    // 3. Listeners see one event per level and not one per quality.
    for (int i = 0; i < 3; ++i) expected.push_back({EventEnum::Bike_Upgrade, {kStarterBike, 0}});
    for (int i = 0; i < 5; ++i) expected.push_back({EventEnum::Bike_Upgrade, {kStarterBike, 3}});
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(info->IsAllUpgradeMax());
    EXPECT_TRUE(Client::Bike()->IsMaxBike(kStarterBike));
}

TEST_F(RecordsFixture, PowerScoreTruncatesTowardZero) {
    StartRecords();
    auto& misc = Client::System()->miscDict;
    // With the other three weights at zero the score is the top speed alone, so the rounding can
    // be seen directly.
    misc["Speed.Weight"] = "1";
    misc["N2o.Weight"] = "0";
    misc["Accelerate.Weight"] = "0";
    misc["Operation.Weight"] = "0";
    auto row = Client::Bike()->Item(kStarterBike);
    for (float speed : {2.9f, -2.9f}) {
        // A value step of 0 makes the bike's current level irrelevant. The score of 2.9 is cut to
        // 2 and that of -2.9 to -2, where rounding down would give -3.
        row->UpgradeItemDatas[BikeUpgradeType::LimitNormalSpeed] = BikeUpgradeItemData({std::to_string(speed), "0", "0", "0"});
        EXPECT_EQ(Client::Bike()->GetBikePowerSocre(kStarterBike), speed > 0 ? 2 : -2);
    }
}

TEST_F(RecordsFixture, BikeSavedTextKeepsTheLevelsInInsertionOrderAndReadsBack) {
    StartRecords();
    auto info = Client::Bike()->GetBikeInfo(kStarterBike);
    info->UpgradeItemLv[BikeUpgradeType::LimitNormalSpeed] = 1;
    info->UpgradeItemLv[BikeUpgradeType::LimitBoostSpeed] = 2;
    // DriftReduce is assigned before Power, yet the text lists Power first: assigning to an
    // existing entry keeps its place, so the order of these lines does not matter.
    info->UpgradeItemLv[BikeUpgradeType::DriftReduce] = 3;
    info->UpgradeItemLv[BikeUpgradeType::Power] = 4;
    const std::string text = Client::Bike()->ToJson(nullptr);
    EXPECT_EQ(text, "{\"4001\":{\"isUnLock\":true,\"UpgradeItemLv\":{\"LimitNormalSpeed\":1,\"LimitBoostSpeed\":2,"
                    "\"Power\":4,\"DriftReduce\":3},\"RedPointState\":2}}");
    // The list is emptied so that what follows can come only from the text. The text holds no
    // table row, so InitInfo has to link the record to its row again by ID.
    User().BikeList.clear();
    Client::Bike()->InitInfo(text);
    auto back = Client::Bike()->GetBikeInfo(kStarterBike);
    EXPECT_EQ(back->Data, Client::Bike()->Item(kStarterBike));
    EXPECT_EQ(back->Level(BikeUpgradeType::DriftReduce), 3);
    EXPECT_EQ(back->Level(BikeUpgradeType::Power), 4);
    EXPECT_EQ(Client::Bike()->ToJson(nullptr), text);
}

TEST_F(RecordsFixture, HeroAbilitiesFollowTheLevelAndFillTheDescription) {
    StartRecords();
    auto row = std::make_shared<HeroData>();
    row->AbilityDesc = "#1 then #2, #1 again";
    // At level 3 the lines give 10 + 3 * 2 = 16 and 0.5 + 3 * 0.1 = 0.8. Placeholders count from 1
    // while the value list counts from 0, and a placeholder may occur more than once.
    row->AbilityValue = {FloatLevelData(NeedParts("10|2", 2)), FloatLevelData(NeedParts("0.5|0.1", 2))};
    HeroInfo hero(row, 3);
    ASSERT_EQ(hero.AbilityValue().size(), 2u);
    EXPECT_FLOAT_EQ(hero.AbilityValue()[0], 16.0f);
    EXPECT_FLOAT_EQ(hero.AbilityValue()[1], 0.8f);
    EXPECT_EQ(hero.AbilityDesc(), "16 then 0.8, 16 again");

    Vantor::Foundation::FoundationSeams::ToLocalized.Install([](std::string_view) { return std::string("bad index "); });
    try {
        // With two values the valid indexes are 0 and 1. The message ends in the index asked for
        // and the number of values, hence 2/2.
        row->GetAbilityValue(2, 0);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "bad index 2/2");
    }

    // Hero levels start at 0 and the cap counts levels, so a cap of 10 makes 9 the top. Bikes
    // differ: their top level equals the cap.
    Client::System()->miscDict["Hero.LevelMax"] = "10";
    hero.Level = 8;
    EXPECT_FALSE(hero.IsMaxLv());
    hero.Level = 9;
    EXPECT_TRUE(hero.IsMaxLv());
}

TEST_F(RecordsFixture, HeroesAreBoughtAndLevelledWithTheirItemsAndOnlyWhenOwned) {
    StartRecords();
    WatchEvents();
    ModHero* heroes = Client::Hero();
    EXPECT_FALSE(heroes->CheckRedPoint());  // the default hero comes without a dot
    // 2000 coins do not cover the price of 8000, and the upgrade after it fails because the hero
    // is not owned. Neither may send an event.
    EXPECT_FALSE(heroes->BuyHero(kCoinHero));
    EXPECT_FALSE(heroes->UpgradeHero(kCoinHero));
    EXPECT_TRUE(events.empty());

    // 2000 + 7000 - 8000 leaves 1000 coins, and the first level then takes 300, which gives the
    // 700 checked below.
    Client::Item()->Coin()->ChangeAmountWithoutSave(7000);
    ASSERT_TRUE(heroes->BuyHero(kCoinHero));
    EXPECT_TRUE(heroes->CheckRedPoint());
    heroes->SetRedPointShowed(kCoinHero);
    EXPECT_FALSE(heroes->CheckRedPoint());
    events.clear();
    ASSERT_TRUE(heroes->UpgradeHero(kCoinHero));  // leaving level 0 costs 300
    EXPECT_EQ(heroes->GetHeroInfo(kCoinHero)->Level, 1);
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 700);
    EXPECT_EQ(events, (std::vector<SeenEvent>{{EventEnum::Item_Use, {1001, 300}}, {EventEnum::Hero_Upgrade, {kCoinHero}}}));
    EXPECT_EQ(heroes->ToJson(nullptr),
              "{\"3001\":{\"Level\":0,\"isUnLock\":true,\"RedPointState\":2},"
              "\"3002\":{\"Level\":1,\"isUnLock\":true,\"RedPointState\":2}}");
}

TEST_F(RecordsFixture, MalformedCurveCellsFailTheirReader) {
    // The cells lack a part, have a bad base, have a bad step, and are empty. Splitting and
    // parsing both run inside the macro, so either may raise the error.
    for (const char* cell : {"5", "a|1", "1|x", ""})
        EXPECT_THROW(FloatLevelData(NeedParts(cell, 2)), CellFormatError) << cell;
    EXPECT_THROW(BikeUpgradeItemData(NeedParts("120|2.5|300", 4)), CellFormatError);
    // An integer curve refuses 2.5 instead of cutting it to 2.
    EXPECT_THROW(IntLevelData(NeedParts("1|2.5", 2)), CellFormatError);
}
