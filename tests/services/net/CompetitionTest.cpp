// The championship and leaderboard actions against the local game server, with a client over the
// built game data so that the ids of the replies become rows.
#include "../../client/records/RecordsFixture.h"
#include "LocalGameServer.h"

#include "client/ModIcon.h"
#include "client/ModScene.h"

using namespace GameClient;
using namespace LinkTest;
using Vantor::Data::Json::JArray;
using Vantor::Data::Json::JRef;
using Vantor::Data::Json::JToken;

namespace {

// One championship description; `extra` replaces or adds members.
std::string Description(int id, const std::string& extra = "") {
    // The awards are out of order on purpose and mix two kinds, so that a reader has to split and
    // sort them.
    std::string d = R"({"ID":)" + std::to_string(id) +
                    R"(,"Name":"Cup","IconID":2,"Description":"d","StartTime":100,"FinishTime":900000,"Sort":)" +
                    std::to_string(10 - id) +
                    R"(,"LimitHero":3002,"NeedStamina":4,"Turn":3,"GameMode":1,"SceneID":2,"RaceLine":7,)"
                    R"("ObjLine":"race1","UseTime":90,)"
                    R"("Enemies":[{"BikeID":4002,"BikeLV":3,"HeroID":3003,"HeroLV":2,"WeaponID":5002,"PropID":6001,"AI":4}],)"
                    R"("Award":[{"Condition":3,"Ranking":0,"ItemID":1001,"ItemNum":30},)"
                    R"({"Condition":0,"Ranking":2,"ItemID":1000,"ItemNum":20},)"
                    R"({"Condition":1,"Ranking":0,"ItemID":1001,"ItemNum":10},)"
                    R"({"Condition":0,"Ranking":1,"ItemID":1000,"ItemNum":40}],)"
                    R"("LimitBikeType":0,"LimitBikeValue":"4002")";
    // The extra members go last, so a member given again appears twice in the text. The tests rely
    // on the parser keeping the later one: a second "UseTime":0 replaces the 90.
    return d + extra + "}";
}

class Competition : public RecordTests::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        StartRecords();
        link.Start();
        // One frame runs with the link up before the user's data is set.
        LocalGameServer::RunFrames(1);
        User().Setting->SetUserId(77);
        // The local name differs from the one a test gives this player on the server, so a row
        // shows which of the two was used.
        User().Setting->SetNickname("Me");
        User().Setting->SetRegion(RegionEnum::FR);
    }
    void TearDown() override {
        // The link is taken down first, the reverse of the order in SetUp().
        link.Stop();
        RecordsFixture::TearDown();
    }

    // What GetCompetitionInfo reported.
    struct Fetched {
        // The calls are counted and not just flagged, so a test can tell one report from several.
        int calls = 0;
        bool ok = false;
        Interface::Championships list;
    };
    Fetched Fetch() {
        Fetched f;
        // The callback writes into the local f through a reference, so it has to have run before
        // Fetch() returns.
        Interface::GetCompetitionInfo([&](bool ok, Interface::Championships list) {
            ++f.calls;
            f.ok = ok;
            f.list = std::move(list);
        });
        LocalGameServer::RunUntil([&] { return f.calls > 0; });
        return f;
    }
    bool Upload(int player, int championship, float time, const std::string& region) {
        // An empty optional means no answer yet, which keeps a pending upload apart from one that
        // was answered with false.
        std::optional<bool> done;
        Interface::UpdateCompetitionInfo(player, championship, 3001, 4001, time, region, [&](bool ok) { done = ok; });
        LocalGameServer::RunUntil([&] { return done.has_value(); });
        return *done;
    }

    LocalGameServer link;
};

TEST_F(Competition, ChampionshipsBecomeRacesWithSortedRewardsAndSetTheServerClock) {
    link.server.SetServerTime(123456789);
    // The second championship repeats three members to cover the other kind of bike limit and a
    // time of 0.
    link.server.SetCompetitions("[" + Description(1) + "," +
                                Description(2, R"(,"UseTime":0,"LimitBikeType":1,"LimitBikeValue":"S")") + "]");
    const Fetched f = Fetch();
    ASSERT_TRUE(f.ok);
    ASSERT_EQ(f.list.size(), 2u);
    EXPECT_EQ(Client::System()->TimeOnServer(), 123456789);
    const auto last = link.server.Batches().back();
    EXPECT_EQ(last.actions[0].P, "[7,0,2000]");  // version code, channel id, language id

    // The list is keyed by championship ID, not by position: with two entries, at(2) is the second
    // one.
    const ChampionshipInfo& one = *f.list.at(1);
    EXPECT_EQ(one.MatchMode, MatchMode::Championship);
    ASSERT_TRUE(one.Data);
    EXPECT_EQ(one.Data->RaceLine, "7");  // a number, kept as text
    EXPECT_EQ(one.Data->TimeLimit, 90.0f);
    // The ids in the reply must have been resolved to the game's own rows, so the rows themselves
    // are compared.
    EXPECT_EQ(one.Data->Scene, (*Client::Scene())[2]);
    EXPECT_EQ(one.Data->NeedHero, Client::Hero()->Item(3002));
    // Limit type 0 reads "4002" as a bike id, so there is a needed bike. The second championship
    // has type 1 with "S", which is a rank, and so no needed bike.
    EXPECT_EQ(one.Data->NeedBike, Client::Bike()->Item(4002));
    EXPECT_EQ(one.Data->Turn, 3);
    ASSERT_EQ(one.Data->EnemyDatas.size(), 1u);
    EXPECT_EQ(one.Data->EnemyDatas[0].Hero, Client::Hero()->Item(3003));
    EXPECT_EQ(one.Data->EnemyDatas[0].AI, 4);
    const ChampionshipData& data = *one.ChampionshipData;
    EXPECT_EQ(data.Icon, (*Client::Icon())[2]);
    EXPECT_EQ(data.FinishTime, 900000);
    EXPECT_EQ(data.LimitBikeType, LimitBikeType::ID);
    // The four awards are split by "Condition". Those with 3 and 1 become game rewards in the
    // order 1, 3. Those with 0 become rank rewards ordered by "Ranking" 1, 2, so the 40 items
    // listed last in the reply come first here.
    ASSERT_EQ(data.GameReward.size(), 2u);
    EXPECT_EQ(data.GameReward[0].Condition, 1);
    EXPECT_EQ(data.GameReward[1].Condition, 3);
    ASSERT_EQ(data.RankReward.size(), 2u);
    EXPECT_EQ(data.RankReward[0].Rank, 1);
    EXPECT_EQ(data.RankReward[0].Reward.Amount(), 40);
    EXPECT_EQ(data.RankReward[1].Rank, 2);

    const ChampionshipInfo& two = *f.list.at(2);
    // A time of 0 does not mean no limit or an instant loss: it is read as 60.
    EXPECT_EQ(two.Data->TimeLimit, 60.0f);  // "UseTime" 0
    EXPECT_EQ(two.ChampionshipData->LimitBikeType, LimitBikeType::Rank);
    EXPECT_EQ(two.ChampionshipData->LimitBikeRank, "S");
    EXPECT_EQ(two.Data->NeedBike, nullptr);
}

TEST_F(Competition, AReplyOfTheWrongShapeFailsWhole) {
    link.server.SetServerTime(555);
    struct Case {
        const char* name;
        std::string result;
        int code = 0;
    };
    // A good reply is an array of the list and the server time. Each case breaks one thing. In the
    // last one the result is well formed, so the failure rests on code 3 alone.
    const Case cases[] = {
        {"opponents not an array", "[[" + Description(1, R"(,"Enemies":{})") + "],1]"},
        {"awards not an array", "[[" + Description(1, R"(,"Award":3)") + "],1]"},
        {"an id twice", "[[" + Description(1) + "," + Description(1) + "],1]"},
        {"a bike limit that is no bike id", "[[" + Description(1, R"(,"LimitBikeValue":"4x")") + "],1]"},
        {"no server time", "[[" + Description(1) + "]]"},
        {"a server error", "[[" + Description(1) + "],1]", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.server.SetActionReply("Activity", "GetCompetition", c.code, c.result);
        const Fetched f = Fetch();
        // Failure is reported exactly once and with an empty list, even where the reply also held
        // a good entry, as in the case of the repeated id.
        EXPECT_EQ(f.calls, 1);
        EXPECT_FALSE(f.ok);
        EXPECT_TRUE(f.list.empty());
    }
    EXPECT_NE(Client::System()->TimeOnServer(), 555);
}

// The server keeps every player's best time; rankings, leaderboards and the country view are built
// from those times.
TEST_F(Competition, UploadedTimesMakeTheRankingsAndLeaderboards) {
    link.server.SetPlayerName(5, "Rival");
    link.server.SetPlayerName(77, "ServerName");
    // These two set the field: 60.0 and 70.0 are both faster than the 80.5 uploaded below, so the
    // player ends third.
    link.server.AddResult(1, 5, 3002, 4002, 70.0f, "FR");
    link.server.AddResult(1, 6, 3003, 4003, 60.0f, "ZZ");  // a country the game does not know
    link.api->FakeNoConnection = true;                     // these actions never test the connection
    EXPECT_FALSE(Upload(77, 42, 80.0f, "FR"));              // no such championship
    EXPECT_TRUE(Upload(77, 1, 80.5f, "FR"));
    EXPECT_TRUE(Upload(77, 1, 85.0f, "FR"));  // slower: the best stays
    // The client sends 85.0 all the same, as the last batch shows; it is the server that keeps the
    // lower time.
    EXPECT_EQ(link.server.BestTime(1, 77), 80.5f);
    EXPECT_EQ(link.server.Batches().back().actions[0].P, R"([77,1,3001,4001,85.0,"FR",2000])");

    std::optional<bool> ranked;
    std::vector<std::shared_ptr<ChampionshipRankInfo>> rows;
    std::shared_ptr<ChampionshipRankInfo> own;
    Interface::GetRanking(77, 1, [&](bool ok, auto list, auto self) {
        ranked = ok;
        rows = std::move(list);
        own = std::move(self);
    });
    LocalGameServer::RunUntil([&] { return ranked.has_value(); });
    ASSERT_TRUE(*ranked);
    // The rows are ordered by time, fastest first: player 6 with 60.0, player 5 with 70.0, then
    // player 77 with 80.5.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->PlayerID, 6);
    EXPECT_EQ(rows[0]->NickName, "ISNETWORKCONNECTED");  // no name on the server
    EXPECT_EQ(rows[1]->NickName, "Rival");
    EXPECT_EQ(rows[1]->Hero, Client::Hero()->Item(3002));
    EXPECT_EQ(rows[2]->NickName, "Me");  // the player's own row shows the local name
    // The player's own row is also handed over apart from the list, with its place in the whole
    // ranking.
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Rank, 3);
    EXPECT_EQ(own->RunTime, 80.5f);
    EXPECT_EQ(own->NickName, "Me");

    std::optional<bool> boards;
    JRef<JArray> all;
    Interface::GetAllRanking(77, [&](bool ok, JRef<JArray> result) {
        boards = ok;
        all = result;
    });
    LocalGameServer::RunUntil([&] { return boards.has_value(); });
    ASSERT_TRUE(*boards);
    ASSERT_EQ(all->Count(), 1);
    // This action hands over raw JSON, one array for each leaderboard, and RankInfo does the
    // reading.
    const RankInfo board((*all)[0]->AsArray());
    EXPECT_EQ(board.Name, "Weekend Cup");
    ASSERT_EQ(board.ListItems.size(), 3u);
    // Player 6 was stored with "ZZ". The unknown country does not drop the row; only its region
    // becomes UnKnown.
    EXPECT_EQ(board.ListItems[0]->Region, RegionEnum::UnKnown);
    EXPECT_EQ(board.ListItems[1]->Region, RegionEnum::FR);
    ASSERT_TRUE(board.SelfData);
    EXPECT_EQ(board.SelfData->NickName, "Me");

    std::optional<bool> local;
    std::vector<std::shared_ptr<RankData>> countryRows;
    Interface::GetRankingByCountry(77, 1, "FR", [&](bool ok, auto list, auto) {
        local = ok;
        countryRows = std::move(list);
    });
    LocalGameServer::RunUntil([&] { return local.has_value(); });
    ASSERT_TRUE(*local);
    // Only the players stored with "FR" remain, and they are ranked anew: player 5 is second over
    // all but first here.
    ASSERT_EQ(countryRows.size(), 2u);
    EXPECT_EQ(countryRows[0]->Rank, 1);
    EXPECT_EQ(countryRows[0]->PlayerID, 5);
    EXPECT_EQ(countryRows[1]->Region, RegionEnum::FR);
}

TEST_F(Competition, RankingRowsWithoutMembersAreGapsAndAnEmptyOwnRowIsNone) {
    // Element 0 holds the rows and element 1 the player's own row. The text is read directly, with
    // no server in between.
    const JRef<JToken> result = JToken::Parse(
        R"([[{}, {"ranking":1,"player_id":9,"nickname":null,"hero_id":3001,"bike_id":4001,"record_time":61.5}], {}])");
    const auto [rows, own] = Interface::ReadRanking<RankData>(result);
    // The empty object is skipped, so two elements give one row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->NickName, "ISNETWORKCONNECTED");  // a null name reads as missing
    EXPECT_EQ(rows[0]->RunTime, 61.5f);
    EXPECT_FALSE(own);
    // An element 0 that is no array is an empty list; fewer than two elements is no ranking.
    EXPECT_TRUE(Interface::ReadRanking<RankData>(JToken::Parse("[null, {}]")).first.empty());
    // Here only the list is present. The missing second element is an error, unlike the null list
    // above.
    EXPECT_ANY_THROW(Interface::ReadRanking<RankData>(JToken::Parse("[[]]")));
}

}  // namespace
