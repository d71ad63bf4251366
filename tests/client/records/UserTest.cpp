/*
 * Follows a user's records through the life of a client: the first start with its grants, the
 * save, a restart, and later changes to settings, choices and race statistics. Setters only mark
 * their module dirty, and the text reaches PlayerPrefs when a frame runs, so a test must run one
 * before it reads Saved or resets the runtime. A restart is Runtime::Reset, the fixture's clock,
 * BuildRecords and StartUp, in that order; the login id is still in PlayerPrefs from StartRecords.
 */
#include <gtest/gtest.h>

#include <set>

#include "RecordsFixture.h"
#include "client/ClientEvents.h"
#include "foundation/util/DeviceLevel.h"

using namespace GameClient;
using RecordTests::RecordsFixture;
using RecordTests::SeenEvent;

namespace {

// These names serve twice: joined to the login id they are the PlayerPrefs keys, and the restart
// test compares them with ModuleName(), so a name must fit both.
const char* kModules[] = {"Item", "Setting", "Stamina", "Hero", "Bike", "Prop", "Weapon", "User"};

}  // namespace

TEST_F(RecordsFixture, ANewPlayerStartsWithTheDefaultLoadoutAndSavesEveryChangedModuleNextFrame) {
    // Both seams are installed before start-up, because the new player's region and nickname are
    // taken from them while the client starts.
    ClientSeams::CountryId.Install([] { return RegionEnum::DE; });
    ClientSeams::LoginNickname.Install([] { return std::string("Neo"); });
    StartRecords();
    const UserInfo& user = User();
    EXPECT_EQ(user.ChoosedHeroID(), 3001);
    EXPECT_EQ(user.ChoosedBikeID(), 4001);
    EXPECT_EQ(user.ChoosedWeaponID(), 5001);
    EXPECT_EQ(Client::User()->ChoosedHeroInfo()->Level, 0);
    EXPECT_TRUE(Client::User()->ChoosedBikeInfo()->isUnLock);
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 2000);
    EXPECT_EQ(Client::Item()->Diamond()->Amount(), 50);
    EXPECT_FALSE(user.Setting->IsFirstEnter());
    EXPECT_EQ(user.Setting->Region(), RegionEnum::DE);
    EXPECT_EQ(user.Setting->Nickname(), "Neo");
    EXPECT_EQ(user.Setting->Avatar(), "1");

    Engine::Runtime::RunFrame();
    for (const char* module : {"Item", "Setting", "Stamina", "Hero", "Bike", "User"})
        EXPECT_FALSE(Saved(module).empty()) << module;
    // Compares the exact text, so a renamed, added or reordered member shows up here. Saves are
    // read back by these member names.
    EXPECT_EQ(Saved("User"),
              R"({"ChoosedHeroID":3001,"ChoosedBikeID":4001,"ChoosedWeaponID":5001,"Chapter":0,"EquipedPropList":[]})");
    EXPECT_EQ(Saved("Hero"), R"({"3001":{"Level":0,"isUnLock":true,"RedPointState":2}})");
    EXPECT_EQ(Saved("Setting"),
              R"({"UserId":-1,"Region":84,"Nickname":"Neo","Avatar":"1","IsChangeName":false,"IsFirstEnter":false,)"
              R"("ControlMode":0,"GameQuality":1,"CamaerMode":1,"MusicVolume":1.0,"IsMusicOn":true,)"
              R"("SfxVolume":1.0,"IsSfxOn":true})");
}

TEST_F(RecordsFixture, ARestartReadsEveryRecordBackMemberForMember) {
    StartRecords();
    // Moves the records off their starting values, so that a member lost on reading cannot pass by
    // matching its default.
    Client::Item()->Coin()->ChangeAmount(-123);
    Client::Bike()->UpgradeBike(4001, BikeUpgradeType::Power);
    Client::Prop()->GetPropInfo(6002)->ChangeAmount(3);
    Client::Prop()->EquipProp(6002);
    Client::Weapon()->GetWeaponInfo(5003)->ChangeAmount(2);
    User().SetChapter(1);
    User().Setting->SetCamaerMode(CameraMode::Fixed);
    Client::Stamina()->ChangeStamina(-4);
    // The saves happen in this frame; without it `before` would not hold the changes made above.
    Engine::Runtime::RunFrame();
    std::map<std::string, std::string> before;
    for (const char* module : kModules) before[module] = Saved(module);

    Engine::Runtime::Reset();
    Engine::Time::SetNowSource([this] { return Engine::LocalDateTime::FromUnix(nowMs, 0); });
    BuildRecords();
    ASSERT_FALSE(StartUp());
    for (const char* module : kModules) {
        ClientModule* m = nullptr;
        for (ClientModule* candidate : client->modulesList)
            if (candidate->ModuleName() == module) m = candidate;
        ASSERT_NE(m, nullptr) << module;
        // Writes the live module out again and does not look at PlayerPrefs, so the comparison
        // covers what was read. The clock stands still across the restart, so no stamina is
        // restored in between to change the text.
        EXPECT_EQ(m->ToJson(nullptr), before[module]) << module;
    }
    // 2000 starting coins less 123 leave 1877, from which the upgrade is paid.
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 1877 - 100);  // the power upgrade cost 100
    EXPECT_EQ(User().EquipedPropList, (std::vector<int>{6002}));
    EXPECT_EQ(User().Setting->CamaerMode(), CameraMode::Fixed);
}

TEST_F(RecordsFixture, AReturningPlayerGetsNoStartingGrants) {
    Engine::PlayerPrefs::SetString("u1Setting", R"({"IsFirstEnter":false,"Nickname":"Old"})");
    Engine::PlayerPrefs::SetString("u1User", R"({"ChoosedHeroID":3002,"ChoosedBikeID":4002,"Chapter":1})");
    StartRecords();
    EXPECT_TRUE(User().HeroList.empty());
    EXPECT_TRUE(User().BikeList.empty());
    EXPECT_TRUE(User().OwnedItems.empty());
    EXPECT_EQ(User().ChoosedHeroID(), 3002);
    EXPECT_EQ(User().Chapter(), 1);
    EXPECT_EQ(User().Setting->Nickname(), "Old");
    // The choice of hero 3002 is kept although the player owns no hero, so looking up the owned
    // record throws.
    EXPECT_THROW(Client::User()->ChoosedHeroInfo(), std::out_of_range);
}

TEST_F(RecordsFixture, APlayerWhoseSettingsAloneAreUnreadableIsNoNewPlayer) {
    StartRecords();
    ASSERT_EQ(Client::Item()->Coin()->Amount(), 2000);
    Engine::Runtime::RunFrames(2);  // saved
    // Breaks the settings alone. The other saved records still show that this player is not new,
    // so nothing is granted again.
    Engine::PlayerPrefs::SetString("u1Setting", "{broken");
    Engine::Runtime::Reset();
    Engine::Time::SetNowSource([this] { return Engine::LocalDateTime::FromUnix(nowMs, 0); });
    BuildRecords();
    ASSERT_FALSE(StartUp());
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 2000) << "not 4000: the starting coins come once";
    EXPECT_EQ(User().HeroList.size(), 1u);
    EXPECT_FALSE(User().Setting->IsFirstEnter());
    EXPECT_FALSE(User().Setting->Nickname().empty());  // the lost settings get the starting name
}

TEST_F(RecordsFixture, SettingsSettersAnnounceOnlyRealChanges) {
    StartRecords();
    SettingInfo& s = *User().Setting;
    // Saves what start-up left dirty, so that IsDirty below speaks only of the setters.
    Engine::Runtime::RunFrame();
    WatchEvents();
    s.SetNickname(s.Nickname());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Client::Setting()->IsDirty());
    std::string told;
    s.OnNickNameChange = [&](const std::string& n) { told = n; };
    s.SetNickname("Ann");
    EXPECT_EQ(told, "Ann");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventEnum::Player_ChangeNickName);
    EXPECT_TRUE(Client::Setting()->IsDirty());

    s.SetIsChangeName(true);
    // IsChangeName goes one way: once it is true, setting it to false is ignored.
    s.SetIsChangeName(false);
    EXPECT_TRUE(s.IsChangeName());

    int qualityCalls = 0;
    s.OnGameQualityChange = [&](GameQuality) { ++qualityCalls; };
    // 55 is neither of the scores that a quality choice sets, 0 or 100, so the check below proves
    // that the setter wrote one.
    DeviceLevel::SetScore(55);
    // Unlike the nickname, the quality is applied even when the value stays the same: the callback
    // runs and the device score is set again.
    s.SetGameQuality(s.GameQuality());
    EXPECT_EQ(qualityCalls, 1);
    EXPECT_EQ(DeviceLevel::Score(), s.GameQuality() == GameQuality::Low ? 0 : 100);

    // Half volume counts as music off and full volume as on.
    s.SetMusicVolume(0.5f);
    EXPECT_FALSE(s.IsMusicOn());
    s.SetMusicVolume(1.0f);
    EXPECT_TRUE(s.IsMusicOn());
    EXPECT_FLOAT_EQ(SettingInfo::getVolumeValue(false), 0.0f);
}

TEST_F(RecordsFixture, RandomAvatarsStayWithinTheCount) {
    StartRecords();
    Client::System()->miscDict["User.AvatarCount"] = "4";
    std::set<std::string> seen;
    // With even draws, 200 rounds miss a given one of four avatars with a chance of 0.75 to the
    // power 200, about 1e-25, so asking for all four does not make the test flaky.
    for (int i = 0; i < 200; ++i) seen.insert(Client::User()->RandomAvatar());
    EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3", "4"}));
}

TEST_F(RecordsFixture, TheRacerRecordFollowsTheChoicesAndFallsBackToTheDefaultWeapon) {
    StartRecords();
    ModUser* users = Client::User();
    User().SetChoosedWeaponID(5003);  // none owned
    PlayerInfoPtr racer = users->ChoosedPlayerInfo();
    // A weapon can be chosen without being owned; the racer record then carries it all the same.
    EXPECT_EQ(racer->ChoosedWeapon->Data->ID, 5003);
    EXPECT_EQ(racer->ChoosedHero, users->ChoosedHeroInfo());  // the owned record itself
    User().Setting->SetNickname("Ann");
    EXPECT_EQ(users->ChoosedPlayerInfo()->NickName, "Ann");
    // ChoosedPlayerInfo brings one shared record up to date on each call here and does not make a
    // new one, so whoever holds `racer` sees the new nickname too.
    EXPECT_EQ(users->ChoosedPlayerInfo(), racer);

    // Drops the choice of weapon 5003, of which none is owned, and goes back to 5001.
    users->ResetChoosedPlayerInfo();
    EXPECT_EQ(User().ChoosedWeaponID(), 5001);
    EXPECT_EQ(users->ChoosedPlayerInfo()->ChoosedWeapon->Data->ID, 5001);
}

TEST_F(RecordsFixture, RaceStatisticsLiveInTheRacerWhileARaceRunsAndComeBackAtItsEnd) {
    StartRecords();
    bool gaming = false;
    int taskSaves = 0;
    ClientSeams::RaceRunning.Install([&] { return gaming; });  // a race manager exists
    ClientEvents::RaceSaved.Subscribe("test", [&] { ++taskSaves; });
    User().DailyStatValue()->Set("races", 1);
    PlayerInfoPtr racer = Client::User()->ChoosedPlayerInfo();
    // Gives the racer its own statistics before the race. While `gaming` is true DailyStatValue
    // leads to that copy, so the 2 set below leaves the user's 1 untouched.
    racer->ResetStatValue();
    gaming = true;
    User().DailyStatValue()->Set("races", 2);
    racer->SetStat(PropStatKey(PropType::Coin), 40);
    gaming = false;
    EXPECT_EQ((*User().DailyStatValue())["races"]->AsInt(), 1);  // the race's copy is apart

    // Brings the race's results home: "races" becomes 2 in the user's record, the 40 coins
    // collected make 2000 + 40 = 2040, and RaceSaved fires once.
    User().SaveGameData();
    EXPECT_EQ((*User().DailyStatValue())["races"]->AsInt(), 2);
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 2040);
    EXPECT_EQ(taskSaves, 1);
    User().ClearDaily();
    EXPECT_EQ(User().DailyStatValue()->Count(), 0);
}
