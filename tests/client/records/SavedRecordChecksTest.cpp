/*
 * Starts a client on damaged saved records and checks what is left of them. The texts are stored
 * under the login id "u1" plus the module name before StartRecords, because the modules read them
 * at start-up. A bad value falls back alone while its neighbours are kept, but a text that is not
 * JSON makes its whole record start over.
 */
#include <gtest/gtest.h>

#include "RecordsFixture.h"

using namespace GameClient;
using RecordTests::RecordsFixture;

TEST_F(RecordsFixture, SavedValuesThatNameNothingOrAreOutOfRangeFallBackAndTheRestIsKept) {
    using Engine::PlayerPrefs;
    // IsFirstEnter false marks a returning player, so no starting grants mix with what was read.
    PlayerPrefs::SetString("u1Setting", R"({"IsFirstEnter":false,"Nickname":"Old"})");
    PlayerPrefs::SetString("u1User", R"({"ChoosedHeroID":"Kai","ChoosedBikeID":9999,"ChoosedWeaponID":5003,)"
                                     R"("Chapter":-2,"EquipedPropList":[6002,777]})");
    // Levels on both sides of the range: -1 and 99 become 0, while 2 and 10 are kept.
    PlayerPrefs::SetString("u1Bike", R"({"4001":{"isUnLock":true,"UpgradeItemLv":{"LimitNormalSpeed":-1,)"
                                     R"("LimitBoostSpeed":2,"Power":99,"DriftReduce":10}},"9999":{"isUnLock":true}})");
    PlayerPrefs::SetString("u1Hero", R"({"3002":{"Level":-5,"isUnLock":true},"3003":{"Level":4},"1":{"Level":0}})");
    // A negative amount becomes 0 and its item stays, but an unknown id drops the whole entry, so
    // two of the three items remain.
    PlayerPrefs::SetString("u1Item", R"({"1001":{"Amount":500},"1000":{"Amount":-7},"123456":{"Amount":3}})");
    // The capture must exist before start-up, which is when the warnings are written.
    Engine::LogCapture log;
    StartRecords();

    const UserInfo& user = User();
    EXPECT_EQ(user.ChoosedHeroID(), 3001);    // wrong type: the new player's hero
    EXPECT_EQ(user.ChoosedBikeID(), 4001);    // no such bike
    EXPECT_EQ(user.ChoosedWeaponID(), 5003);  // kept
    EXPECT_EQ(user.Chapter(), 0);
    EXPECT_EQ(user.EquipedPropList, (std::vector<int>{6002}));
    EXPECT_EQ(user.Setting->Nickname(), "Old");

    ASSERT_EQ(user.BikeList.size(), 1u);
    const BikeInfo& bike = *user.BikeList.at(4001);
    EXPECT_EQ(bike.Level(BikeUpgradeType::LimitNormalSpeed), 0);
    EXPECT_EQ(bike.Level(BikeUpgradeType::LimitBoostSpeed), 2);
    EXPECT_EQ(bike.Level(BikeUpgradeType::Power), 0);
    EXPECT_EQ(bike.Level(BikeUpgradeType::DriftReduce), 10);  // the cap itself is in range
    EXPECT_TRUE(bike.isUnLock);

    ASSERT_EQ(user.HeroList.size(), 2u);
    EXPECT_EQ(user.HeroList.at(3002)->Level, 0);
    EXPECT_EQ(user.HeroList.at(3003)->Level, 4);

    EXPECT_EQ(user.OwnedItems.size(), 2u);
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 500);
    EXPECT_EQ(Client::Item()->Diamond()->Amount(), 0);

    for (const char* line : {"User member ChoosedHeroID cannot be read", "user bike 9999 is not in the game data",
                             "user chapter -2 is out of range", "equipped prop 777 is not in the game data",
                             "bike 9999 is not in the game data; dropped", "bike 4001 Power level 99 is out of range",
                             "hero 1 is not in the game data", "hero 3002 level -5", "item 123456 is not in the game data",
                             "item 1000 amount -7 is negative"})
        EXPECT_TRUE(log.Contains(line, Engine::LogLevel::Warning)) << line;

    // The race can be set up from what was read.
    EXPECT_NE(Client::User()->ChoosedBikeInfo()->Data, nullptr);
}

TEST_F(RecordsFixture, ItemsThatStartOverGetANewPlayersCoinsOnce) {
    using Engine::PlayerPrefs;
    PlayerPrefs::SetString("u1Setting", R"({"IsFirstEnter":false})");
    PlayerPrefs::SetString("u1Item", "{\"1001\":");  // torn
    StartRecords();
    // The settings name a returning player, yet the lost item record is replaced by the starting
    // amounts. The torn text is not thrown away but kept under its UnreadableKey.
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 2000);
    EXPECT_EQ(Client::Item()->Diamond()->Amount(), 50);
    EXPECT_EQ(PlayerPrefs::GetString(ClientModule::UnreadableKey("u1Item")), "{\"1001\":");

    // The next start reads the record saved with them, and grants nothing more.
    Engine::Runtime::RunFrame();
    // Reset ends the running client but leaves PlayerPrefs alone, so the login id and the saved
    // records are there for BuildRecords to use.
    Engine::Runtime::Reset();
    Engine::Time::SetNowSource([this] { return Engine::LocalDateTime::FromUnix(nowMs, 0); });
    BuildRecords();
    ASSERT_FALSE(StartUp());
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 2000);
}
