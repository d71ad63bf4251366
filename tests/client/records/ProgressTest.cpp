/*
 * Checks how chapter, leaderboard and small user records are read from table rows and JSON, what
 * they compute and how they are written back. Tests that need game data or live modules call
 * StartRecords first; the chapter star test builds its levels by hand and needs only a seam for
 * the owned star total. The sign-in and gift-pack records report their changes to whatever module
 * sits in the matching slot, so that test fills both slots before it calls a setter.
 */
#include <gtest/gtest.h>

#include "RecordsFixture.h"
#include "client/records/Progress.h"
#include "foundation/sqlite/DbAccess.h"

using namespace GameClient;
using RecordTests::RecordsFixture;
namespace Json = Vantor::Data::Json;

namespace {

// Builds a level without the database. Three null tasks stand beside three results, so such a
// level adds three to a chapter's star total. unlockStars is the owned star total the level asks
// for; the default 0 leaves it open.
MatchInfoPtr Level(int index, std::vector<bool> stars, int unlockStars = 0) {
    auto row = std::make_shared<MatchData>();
    row->Index = index;
    row->UnlockStarCount = unlockStars;
    row->LevelTasks.resize(3, nullptr);
    auto info = std::make_shared<MatchInfo>(row);
    info->TaskResults = std::move(stars);
    return info;
}

// Stand-ins for the sign-in and gift-pack modules, which are built above the client core; their
// own names, so that they never clash with the real modules.
class SignStandIn : public ClientModule {
    VANTOR_COMPONENT(SignStandIn, ClientModule, "ClientTests.SignStandIn")
};
class SpreeStandIn : public ClientModule {
    VANTOR_COMPONENT(SpreeStandIn, ClientModule, "ClientTests.SpreeStandIn")
};

}  // namespace

TEST_F(RecordsFixture, ChapterRowsReadTheirRewardsAndLevelLine) {
    // The client must run before a row is read: the rewards come back with their item rows
    // attached, and LevelBg is an entry of the client's own icon table.
    StartRecords();
    Vantor::Data::SQLite::DbAccess db;
    ASSERT_TRUE(db.OpenFromFile(VANTOR_GENERATED_ASSETS_DIR "/GameData.bytes", std::nullopt));
    auto reader = db.ExecuteQuery("select * from Chapter where ID = 0");
    ASSERT_TRUE(reader->Read());
    const ChapterDataPtr chapter = ChapterData::FromRow(*reader);
    ASSERT_EQ(chapter->RewardList.size(), 2u);
    EXPECT_EQ(chapter->RewardList[0].Data->ID, 1001);
    EXPECT_EQ(chapter->RewardList[0].Amount(), 2000);
    EXPECT_EQ(chapter->RewardList[1].Data->ID, 1000);
    EXPECT_EQ(chapter->RewardList[1].Amount(), 20);
    ASSERT_TRUE(chapter->UILine);
    ASSERT_EQ(chapter->UILine->PointList.size(), 4u);
    EXPECT_FLOAT_EQ(chapter->UILine->PointList[1].PosX, -140.0f);
    EXPECT_FLOAT_EQ(chapter->UILine->PointList[1].PosY, 80.0f);
    EXPECT_EQ(chapter->LevelBg, (*Client::Icon())[81]);

    // Keeps the column names that FromRow reads but puts in a fixed reward list and an empty
    // LevelLine. An empty line text gives a null UILine, not a line without points.
    auto blank = db.ExecuteQuery("select ID, ChapterIndex, Name, Icon, Description, UnlockStarCount, CurrencyID, "
                                 "CurrencyAmount, '[[1001, 500], [1000, 20]]' as RewardList, LevelBg, '' as LevelLine "
                                 "from Chapter where ID = 1");
    ASSERT_TRUE(blank->Read());
    const ChapterDataPtr noLine = ChapterData::FromRow(*blank);
    EXPECT_FALSE(noLine->UILine);
    EXPECT_EQ(noLine->RewardList[0].Amount(), 500);
    // A JSON object is not a list of pairs, so it throws instead of passing as an empty reward
    // list.
    EXPECT_THROW(RewardsFromPairs("{\"a\":1}"), std::exception);
}

TEST_F(RecordsFixture, ChapterStarsCountOnlyUnlockedLevels) {
    int ownedStars = 0;
    // The lambda holds a reference, so changing ownedStars later opens the third level without
    // installing the seam again.
    ClientSeams::TotalOwnedStars.Install([&] { return ownedStars; });
    ChapterInfo chapter;
    // Key 1 holds the level with Index 2 and key 2 the one with Index 1, so GetSortedMatches
    // cannot pass by returning the levels in map order.
    chapter.matchInfoList = {{1, Level(2, {true, true, true})}, {2, Level(1, {true, true, true})},
                             {3, Level(3, {true, true, false}, 5)}};
    EXPECT_EQ(chapter.TotleStars(), 9);
    EXPECT_FALSE(chapter.IsGetAllStars());
    EXPECT_EQ(chapter.TotleGetStars(), 6);  // the third level needs 5 stars
    ownedStars = 5;
    // With 5 stars owned the third level opens and adds its two earned stars: 3 + 3 + 2 = 8.
    EXPECT_EQ(chapter.TotleGetStars(), 8);
    const auto sorted = chapter.GetSortedMatches();
    EXPECT_EQ(sorted[0]->Data->Index, 1);
    EXPECT_EQ(sorted[2]->Data->Index, 3);
    // A chapter without levels lacks no star, so it counts as complete.
    EXPECT_TRUE(ChapterInfo().IsGetAllStars());
    chapter.matchInfoList.erase(3);
    EXPECT_TRUE(chapter.IsGetAllStars());
    EXPECT_EQ(Json::JsonMapper::ToJson(ChapterInfo()), R"({"IsRewarded":false,"matchInfoList":{}})");
}

TEST_F(RecordsFixture, LeaderboardRowsAndPages) {
    StartRecords();
    // Makes player 42 the local user, so the first row takes the local nickname "Me" in place of
    // the one in the page.
    User().Setting->SetUserId(42);
    User().Setting->SetNickname("Me");
    Vantor::Foundation::FoundationSeams::ToLocalized.Install([](std::string_view key) { return "<" + std::string(key) + ">"; });
    // A page is read by position: id, sort, name, rows, own row. The final null leaves SelfData
    // null. An unknown hero id gives a null Hero, and a country is matched without regard to case,
    // with "ZZ" falling to UnKnown.
    const auto page = Json::JArray::Parse(
        R"([7, 2, "World", [)"
        R"({"ranking":1,"player_id":42,"nickname":"Server name","hero_id":3001,"bike_id":4002,"record_time":61.5,"country":"de"},)"
        R"({"ranking":2,"player_id":9,"nickname":null,"hero_id":1,"bike_id":4001,"record_time":70,"country":"DE"},)"
        R"({"ranking":3,"player_id":8,"nickname":"Bo","hero_id":3002,"bike_id":4001,"record_time":80,"country":"ZZ"}], null])");
    RankInfo info(page);
    EXPECT_EQ(info.ID, 7);
    EXPECT_EQ(info.sort, 2);
    EXPECT_EQ(info.Name, "World");
    ASSERT_EQ(info.ListItems.size(), 3u);
    EXPECT_EQ(info.ListItems[0]->NickName, "Me");
    EXPECT_EQ(info.ListItems[0]->Region, RegionEnum::DE);
    EXPECT_EQ(info.ListItems[0]->Bike, Client::Bike()->Item(4002));
    EXPECT_FLOAT_EQ(info.ListItems[0]->RunTime, 61.5f);
    EXPECT_EQ(info.ListItems[1]->NickName, "<ISNETWORKCONNECTED>");
    EXPECT_EQ(info.ListItems[1]->Region, RegionEnum::DE);
    EXPECT_EQ(info.ListItems[1]->Hero, nullptr);
    EXPECT_EQ(info.ListItems[2]->Region, RegionEnum::UnKnown);
    EXPECT_EQ(info.SelfData, nullptr);
    EXPECT_TRUE(info.LocalListItems.empty());

    // A row that lacks its other members throws; it is not filled up with defaults.
    EXPECT_THROW(RankData(Json::JObject::Parse(R"({"ranking":1})")), Json::JInvalidTypeException);
}

TEST_F(RecordsFixture, SmallUserRecordsSaveOnChangeExceptTheGiftPackFlagsWhichAlwaysSave) {
    SignStandIn* sign = nullptr;
    SpreeStandIn* spreeStandIn = nullptr;
    StartRecords([&](Engine::GameObject* go) {
        sign = go->AddComponent<SignStandIn>();
        spreeStandIn = go->AddComponent<SpreeStandIn>();
    });
    client->UseStandIn(ModuleSlot::Sign, sign);
    client->UseStandIn(ModuleSlot::Spree, spreeStandIn);
    ClientModule* signModule = client->GetModule(ModuleSlot::Sign);
    ClientModule* spreeModule = client->GetModule(ModuleSlot::Spree);
    ASSERT_TRUE(signModule && spreeModule);
    SignInfo signInfo;
    // A new record already holds -1, so this is no change and nothing is marked; the 0 that
    // follows is one.
    signInfo.SetSchedule(-1);
    EXPECT_FALSE(signModule->IsDirty());
    signInfo.SetSchedule(0);
    EXPECT_TRUE(signModule->IsDirty());
    EXPECT_EQ(Json::JsonMapper::ToJson(signInfo), R"({"LastSignTime":0,"Schedule":0})");
    SpreeInfo spree;
    spree.SetIsGetFirstSpree(false);
    EXPECT_TRUE(spreeModule->IsDirty());
    spree.AlreadyPay[3] = 2;
    EXPECT_EQ(Json::JsonMapper::ToJson(spree), R"({"IsGetFirstSpree":false,"CanGetFirstSpree":false,"AlreadyPay":{"3":2}})");
    AdsInfo ads;
    EXPECT_EQ(Json::JsonMapper::ToJson(ads), R"({"LastResetAdsTime":0,"LastRewardTime":0,"Schedule":0})");
    EXPECT_EQ(Json::JsonMapper::ToJson(SensorSpreeInfo()), R"({"LastRecieveTime":0})");
    // CanGetFirstSpree is left out to show that a missing member does not stop the read. The map's
    // keys are strings in JSON and become ints again.
    const auto back = Json::JsonMapper::ToObject<SpreeInfo>(R"({"IsGetFirstSpree":true,"AlreadyPay":{"5":1}})");
    EXPECT_TRUE(back.IsGetFirstSpree());
    EXPECT_EQ(back.AlreadyPay.at(5), 1);

    const auto signData = Json::JsonMapper::ToObject<SignInfo>(R"({"LastSignTime":12,"Schedule":3})");
    EXPECT_EQ(signData.LastSignTime(), 12);
    EXPECT_EQ(signData.Schedule(), 3);
}
