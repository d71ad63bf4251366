// The leaderboards against the local game server: the boards, the country view fetched once, a
// failed fetch keeping what there was.
#include "../ProgressionFixture.h"

namespace ProgressionTests {
namespace {

class Leaderboards : public ServedFixture {
protected:
    void SetUp() override {
        ServedFixture::SetUp();
        Serve(RegionEnum::DE);
        link.server.SetPlayerName(77, "NameOnTheServer");
        link.server.AddResult(1, 77, 3001, 4001, 75.0f, "DE");
        link.server.AddResult(1, 8, 3002, 4002, 65.0f, "DE");
        link.server.AddResult(1, 9, 3003, 4003, 55.0f, "QQ");  // no such country
    }
    bool Fetch() {
        std::optional<bool> answer;
        Ranks().GetRank([&](bool ok) { answer = ok; });
        link.RunUntil([&] { return answer.has_value(); });
        return answer.value_or(false);
    }
    std::shared_ptr<RankInfo> Local(int id) {
        std::optional<std::shared_ptr<RankInfo>> board;
        Ranks().GetLocalRankInfo(id, [&](std::shared_ptr<RankInfo> b) { board = b; });
        link.RunUntil([&] { return board.has_value(); });
        return board.value_or(nullptr);
    }
    std::size_t Sent(const std::string& action) const {
        std::size_t n = 0;
        for (const auto& batch : link.server.Batches())
            for (const auto& a : batch.actions) n += a.A == action;
        return n;
    }
};

TEST_F(Leaderboards, BoardsAndTheCountryViewFetchedOnce) {
    ASSERT_TRUE(Fetch());
    ASSERT_EQ(Ranks().RankList.size(), 1u);
    EXPECT_EQ(Ranks().CurrentRankID, 1);
    EXPECT_EQ(Ranks().GetRankItemList().front().Name, "Weekend Cup");
    const auto board = Ranks().GetRankInfo();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->ListItems.size(), 3u);
    EXPECT_EQ(board->ListItems[0]->Region, RegionEnum::UnKnown);  // an unknown country
    EXPECT_EQ(board->ListItems[2]->NickName, "Me");              // the player's own row: the local name
    ASSERT_TRUE(board->SelfData);
    EXPECT_EQ(board->SelfData->Rank, 3);
    EXPECT_EQ(board->SelfData->NickName, "Me");

    // The worldwide view asks nothing; the country view is fetched once per fetch of the boards.
    EXPECT_EQ(Local(1), board);
    EXPECT_EQ(Sent("GetRankingByCountry"), 0u);
    Ranks().IsLocal = true;
    EXPECT_EQ(Local(1), board);
    EXPECT_EQ(Local(1), board);
    EXPECT_EQ(Sent("GetRankingByCountry"), 1u);
    ASSERT_EQ(board->LocalListItems.size(), 2u);
    EXPECT_EQ(board->LocalSelfData->Rank, 2);
    EXPECT_EQ(board->LocalSelfData->Region, RegionEnum::DE);
    EXPECT_NE(link.server.Batches().back().actions[0].P.find("\"DE\""), std::string::npos);

    // A new fetch rebuilds the boards with empty country lists.
    ASSERT_TRUE(Fetch());
    EXPECT_TRUE(Ranks().GetRankInfo(1)->LocalListItems.empty());
    EXPECT_EQ(Ranks().GetRankInfo(42), nullptr);
    EXPECT_EQ(Ranks().CurrentRankID, 42);
    bool called = false;
    Ranks().GetLocalRankInfo(42, [&](std::shared_ptr<RankInfo> b) {
        called = true;
        EXPECT_FALSE(b);
    });
    EXPECT_TRUE(called);
}

TEST_F(Leaderboards, AFailedOrUnreadableFetchKeepsTheBoards) {
    ASSERT_TRUE(Fetch());
    const auto before = Ranks().RankList;
    link.server.SetActionReply("Activity", "GetAllRanking", 1, "[]");
    EXPECT_FALSE(Fetch());
    link.server.SetActionReply("Activity", "GetAllRanking", 0, R"([[1, 1, "A", [{"ranking":"first"}], null]])");
    EXPECT_FALSE(Fetch());
    EXPECT_EQ(Ranks().RankList, before);

    // An empty reply empties them.
    link.server.SetActionReply("Activity", "GetAllRanking", 0, "[]");
    EXPECT_TRUE(Fetch());
    EXPECT_TRUE(Ranks().RankList.empty());
    EXPECT_EQ(Ranks().CurrentRankID, -1);
    EXPECT_EQ(Ranks().GetRankInfo(), nullptr);
    EXPECT_EQ(Ranks().CurrentRankID, -1);
}

}  // namespace
}  // namespace ProgressionTests
