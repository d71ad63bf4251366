/*
 * Checks how owned amounts change, how grants are routed by item kind, and how weapons and props
 * keep their own records. Grants enter through the item module, which passes bikes, weapons, props
 * and stamina on to their owners and keeps currencies itself. Tests start from a new player with
 * 2000 coins and 50 diamonds, and amounts carry over from step to step within a test. Refused
 * changes are checked by their silence too: no event and an unchanged balance.
 */
#include <gtest/gtest.h>

#include "RecordsFixture.h"

using namespace GameClient;
using RecordTests::RecordsFixture;
using RecordTests::SeenEvent;

TEST_F(RecordsFixture, AmountChangesRefuseZeroAndOverdraftsAndAnnounceTheRest) {
    StartRecords();
    auto coin = Client::Item()->Coin();
    coin->ChangeAmountWithoutSave(-1997);  // 3 left
    // The dot state is reset so that the gain below has something to change.
    coin->RedPointState = RedPointState::NotYetShow;
    int told = 0;
    coin->OnAmountChange = [&](ItemInfo&) { ++told; };
    WatchEvents();
    // Zero is refused as well as an overdraft, so a true result means that the amount really
    // changed.
    EXPECT_FALSE(coin->ChangeAmount(0));
    EXPECT_FALSE(coin->ChangeAmount(-5));
    EXPECT_EQ(coin->Amount(), 3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(told, 0);

    EXPECT_TRUE(coin->ChangeAmount(10));
    // A gain raises the dot. The spending below leaves AlreadyShow alone, so paying with an item
    // does not bring its dot back.
    EXPECT_EQ(coin->RedPointState, RedPointState::ShouldShow);
    coin->RedPointState = RedPointState::AlreadyShow;
    EXPECT_TRUE(coin->ChangeAmount(-4));
    EXPECT_EQ(coin->RedPointState, RedPointState::AlreadyShow);
    EXPECT_EQ(coin->Amount(), 9);
    EXPECT_EQ(told, 2);
    // Events carry the size of the change without its sign, and the event type tells the
    // direction: 3 + 10 - 4 = 9 coins are left.
    EXPECT_EQ(events, (std::vector<SeenEvent>{{EventEnum::Item_Gain, {1001, 10}}, {EventEnum::Item_Use, {1001, 4}}}));
    EXPECT_TRUE(Client::Item()->IsDirty());
    // The 9 coins owned plus the largest int do not fit in an int, so the change is refused
    // instead of wrapping round.
    EXPECT_FALSE(coin->ChangeAmount(INT32_MAX));  // would overflow
}

TEST_F(RecordsFixture, OwnedAmountsSaveInTheirFormAndLoadBack) {
    StartRecords();
    // Looking up a known item stores an empty record for it, which is why 1004 appears in the
    // saved text below with an amount of 0.
    auto rmb = Client::Item()->GetItem(1004);
    EXPECT_EQ(rmb->Amount(), 0);
    Client::Item()->Coin()->ChangeAmountWithoutSave(-1500);
    EXPECT_EQ(Client::Item()->ToJson(nullptr),
              R"({"1000":{"Amount":{"Value":50},"RedPointState":1},"1001":{"Amount":{"Value":500},"RedPointState":1},)"
              R"("1004":{"Amount":{"Value":0},"RedPointState":0}})");
    // Loading replaces the owned items instead of merging into them: of the three records saved
    // above, just the one in this text remains.
    Client::Item()->InitInfo(R"({"1001":{"Amount":{"Value":500},"RedPointState":0}})");
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 500);
    EXPECT_EQ(Client::Item()->Coin()->Data, Client::Item()->CoinData);
    EXPECT_EQ(User().OwnedItems.size(), 1u);
    // Loading throws on an id that has no table row, so a record for such an id must not reach the
    // saved text.
    EXPECT_THROW(Client::Item()->InitInfo(R"({"777":{"Amount":{"Value":1},"RedPointState":0}})"), std::runtime_error);
}

TEST_F(RecordsFixture, GrantsFollowTheItemKind) {
    StartRecords();
    ModItem* items = Client::Item();
    WatchEvents();
    // An owned bike granted again pays back its price when asked to; never unlocked twice.
    items->GainItem(4001, 1, false);
    EXPECT_TRUE(events.empty());
    items->GainItem(4001, 1, true);
    EXPECT_EQ(items->Coin()->Amount(), 4000);
    EXPECT_EQ(events, (std::vector<SeenEvent>{{EventEnum::Item_Gain, {1001, 2000}}}));

    // A bike not owned is unlocked whatever the amount.
    events.clear();
    items->GainItem(4002, 5, true);
    EXPECT_TRUE(Client::Bike()->IsAlreadyHave(4002));
    EXPECT_EQ(events, (std::vector<SeenEvent>{{EventEnum::Bike_Unlock, {4002}}}));

    // Stamina goes above its restore cap and sends no item event.
    events.clear();
    // The difference is compared because stamina has its own counter and is not held as an item
    // amount.
    const int before = User().Stamina->NowValue();
    items->GainItem(1002, 3, false);
    EXPECT_EQ(User().Stamina->NowValue(), before + 3);
    for (const SeenEvent& e : events) EXPECT_NE(e.type, EventEnum::Item_Gain);

    items->GainItem(5002, 2, false);
    EXPECT_EQ(Client::Weapon()->GetWeaponInfo(5002)->Amount(), 2);
    // A list of rewards takes the same routes: the prop goes to its own module and the diamonds
    // rise from 50 to 70.
    items->GetRewards({RewardItemInfo(6001, 4), RewardItemInfo(1000, 20)}, false);
    EXPECT_EQ(Client::Prop()->GetPropInfo(6001)->Amount(), 4);
    EXPECT_EQ(items->Diamond()->Amount(), 70);
}

TEST_F(RecordsFixture, GrantsOfUnknownItemsAreLoggedAndSkipped) {
    StartRecords();
    ModItem* items = Client::Item();
    Engine::LogCapture log;
    items->GainItem(777, 5, false);
    // A null row takes another overload than an id and must be skipped just as quietly.
    items->GainItem(nullptr, 5, false);
    // The unknown id stands first to show that the rest of the list is still granted: 2000 + 5
    // coins. It also adds the third warning.
    items->GetRewards({RewardItemInfo(778, 1), RewardItemInfo(1001, 5)}, false);
    EXPECT_EQ(items->Coin()->Amount(), 2005);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3u);
    EXPECT_FALSE(User().OwnedItems.contains(777));
    // A record of an unknown id is handed out but never stored (it would stop the next start-up).
    EXPECT_EQ(items->GetItem(779)->Amount(), 0);
    EXPECT_FALSE(User().OwnedItems.contains(779));
}

TEST_F(RecordsFixture, NegativeGrantsTakeItemsBackOnlyWhenEnoughAreOwned) {
    StartRecords();
    ModItem* items = Client::Item();
    WatchEvents();
    items->GainItem(1001, -500, false);  // 2000 owned
    EXPECT_EQ(items->Coin()->Amount(), 1500);
    EXPECT_EQ(events, (std::vector<SeenEvent>{{EventEnum::Item_Use, {1001, 500}}}));
    events.clear();
    // One coin more than the 1500 owned. The whole change is refused; it does not take what is
    // there.
    items->GainItem(1001, -1501, false);  // more than owned: nothing happens
    items->GainItem(1001, 0, false);      // nothing to grant
    EXPECT_EQ(items->Coin()->Amount(), 1500);
    EXPECT_TRUE(events.empty());

    items->GainItem(5002, 2, false);
    // Weapons and stamina accept negative grants through their own modules, just as currencies do.
    items->GainItem(5002, -1, false);
    EXPECT_EQ(Client::Weapon()->GetWeaponInfo(5002)->Amount(), 1);
    const int stamina = User().Stamina->NowValue();
    items->GainItem(1002, -1, false);
    EXPECT_EQ(User().Stamina->NowValue(), stamina - 1);

    // A hero or a bike ignores the amount: an owned bike with reduceToCost pays its price back.
    items->GainItem(4001, -3, true);
    EXPECT_EQ(items->Coin()->Amount(), 3500);
    // An amount of 0 grants nothing for coins but still unlocks a bike.
    items->GainItem(4002, 0, false);
    EXPECT_TRUE(Client::Bike()->IsAlreadyHave(4002));
}

TEST_F(RecordsFixture, WeaponsStoreThemselvesOnTheirFirstChange) {
    StartRecords();
    ModWeapon* weapons = Client::Weapon();
    // Looking up an unowned weapon gives a record that is not yet in the player's list. The first
    // successful change puts that same object there, so pointers taken earlier stay valid views of
    // the stored state.
    auto baton = weapons->GetWeaponInfo(5002);
    EXPECT_EQ(baton->Amount(), 0);
    EXPECT_FALSE(User().WeaponList.contains(5002));
    ASSERT_TRUE(baton->ChangeAmount(1));
    EXPECT_EQ(User().WeaponList.at(5002), baton);  // the same record, not a copy
    baton->ChangeAmount(1);
    EXPECT_EQ(weapons->GetWeaponInfo(5002)->Amount(), 2);
    // Only the baton's part of the text is searched for, which keeps the test independent of other
    // stored weapons.
    EXPECT_NE(weapons->ToJson(nullptr).find(R"("5002":{"Amount":{"Value":2},"RedPointState":1})"), std::string::npos);

    // The default weapon is not sold; the baton costs 50 coins.
    EXPECT_FALSE(weapons->BuyWeapon(weapons->GetWeaponInfo(5001)));
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 2000);
    EXPECT_TRUE(weapons->BuyWeapon(baton));
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 1950);
    EXPECT_EQ(baton->Amount(), 3);

    // The sorted list covers weapons the player does not own, so it is longer than the stored list
    // may be.
    const auto sorted = weapons->GetSortedInfo();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->Data->ID, 5001);

    auto row = std::make_shared<WeaponData>();
    row->AbilityDesc = "#1 and #2";
    // Whole values are written without a decimal, so 2.0 becomes 2 while 1.5 keeps its digit.
    row->AbilityValues = {2.0f, 1.5f};
    EXPECT_EQ(WeaponInfo(row, 0).AbilityDesc(), "2 and 1.5");
}

TEST_F(RecordsFixture, PropsAreStoredOnLookupBoughtAndEquippedOneAtATime) {
    StartRecords();
    ModProp* props = Client::Prop();
    EXPECT_TRUE(User().PropList.empty());
    // Unlike weapons, props are stored as soon as they are looked up, so listing the four rows
    // fills the empty list with four records.
    const auto all = props->GetSortedInfos();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.back()->PropData()->PropType, PropType::Coin);
    EXPECT_EQ(User().PropList.size(), 4u);
    EXPECT_EQ(props->GetDataByType(PropType::Shield)->ID, 6002);
    EXPECT_EQ(props->GetDataByType(PropType::Random), nullptr);

    auto missile = props->GetPropInfo(6001);
    // The missile costs 100 coins, and buying it raises its dot.
    ASSERT_TRUE(props->BuyProp(missile));
    EXPECT_EQ(missile->Amount(), 1);
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 1900);
    EXPECT_TRUE(props->CheckRedPoint());
    props->SetRedPointShowed(6001);
    EXPECT_FALSE(props->CheckRedPoint());

    props->EquipProp(6001);
    // Equipping a second prop replaces the first, so the list holds at most one id here.
    props->EquipProp(6002);
    EXPECT_EQ(User().EquipedPropList, (std::vector<int>{6002}));
    props->RemoveProp();
    EXPECT_TRUE(User().EquipedPropList.empty());
    // The equipped list is saved with the user and not with the props, so the user module is the
    // one marked as changed.
    EXPECT_TRUE(Client::User()->IsDirty());
}
