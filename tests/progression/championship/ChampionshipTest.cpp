// The championship road against the local game server: fetched and merged, a race recorded and
// uploaded (again after a failure, from the dialog), the ranking read back and the rewards taken.
#include "../ProgressionFixture.h"
#include "engine/ui/EventSystem.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"

namespace ProgressionTests {
namespace {

class Championship : public ServedFixture {
protected:
    void SetUp() override {
        ServedFixture::SetUp();
        Serve(RegionEnum::CN);
    }

    bool Fetch() {
        std::optional<bool> answer;
        Championships().HaveChampionship([&](bool ok) { answer = ok; });
        link.RunUntil([&] { return answer.has_value(); });
        return answer.value_or(false);
    }
    // Lets the upload of the last race reach the server.
    void LetUpload() {
        link.RunUntil([] { return GameClient::WebManager::waitList.empty() && !GameClient::WebManager::IsWaitingReply(); });
    }
    std::shared_ptr<ChampionshipInfo> Cup() { return Championships().GetChampionshipInfo(1); }
};

TEST_F(Championship, FetchedRacedUploadedRankedAndRewarded) {
    ASSERT_TRUE(Fetch());
    ASSERT_TRUE(Cup());
    EXPECT_EQ(Cup()->Data->TimeLimit, 180.0f);
    EXPECT_EQ(Cup()->Rank, -1);

    // A first run of 80.5 s reaches every goal; a slower one keeps the best time and sends it again.
    Championships().CurrentId = 1;
    Championships().RecordRace(80.5f, 1, true);
    EXPECT_EQ(Cup()->TaskResults, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Cup()->BestTime(), 80.5f);
    LetUpload();
    EXPECT_EQ(link.server.BestTime(1, 77), 80.5f);
    Championships().RecordRace(85.0f, 2, true);
    EXPECT_EQ(Cup()->BestTime(), 80.5f);
    LetUpload();
    const auto upload = link.server.Batches().back().actions[0];
    EXPECT_EQ(upload.A, "UpdateCompetitionInfo");
    EXPECT_EQ(upload.P.substr(0, 13), "[77,1,3001,40");  // player, championship, chosen hero and bike
    EXPECT_NE(upload.P.find("80.5"), std::string::npos) << upload.P;
    EXPECT_NE(upload.P.find("\"CN\""), std::string::npos) << upload.P;

    // The ranking reads the player's place back and keeps it.
    link.server.AddResult(1, 5, 3002, 4001, 70.0f, "CN");
    std::optional<bool> ranked;
    std::shared_ptr<ChampionshipRankInfo> own;
    Championships().GetRank(1, [&](bool ok, auto, auto self) {
        ranked = ok;
        own = self;
    });
    link.RunUntil([&] { return ranked.has_value(); });
    ASSERT_TRUE(*ranked);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Rank, 2);
    EXPECT_EQ(Cup()->Rank, 2);

    // Goals 1 to 3 pay coins, ranks 3 and 10 diamonds (rank 1 is above the player's place).
    WatchEvents();
    const int coins = Client::Item()->Coin()->Amount();
    const int diamonds = Client::Item()->Diamond()->Amount();
    int calls = 0;
    std::size_t granted = 0;
    Championships().GetRewards(1, [&](bool ok, const RewardList* list) {
        ++calls;
        EXPECT_TRUE(ok);
        granted = list ? list->size() : 0;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(granted, 5u);
    EXPECT_EQ(static_cast<int>(Client::Item()->Coin()->Amount()), coins + 200 + 300 + 500);
    EXPECT_EQ(static_cast<int>(Client::Item()->Diamond()->Amount()), diamonds + 20 + 10);
    EXPECT_TRUE(Cup()->IsGetReward);

    // A second collection is refused and grants nothing.
    bool again = true;
    Championships().GetRewards(1, [&](bool ok, const RewardList* list) {
        again = ok;
        EXPECT_EQ(list, nullptr);
    });
    EXPECT_FALSE(again);
    EXPECT_EQ(static_cast<int>(Client::Item()->Coin()->Amount()), coins + 1000);

    // Saved and read back: the results without a race until the next fetch.
    Reboot();
    link.Attach();
    link.RunFrames(1);
    ASSERT_TRUE(Cup());
    EXPECT_FALSE(Cup()->Data);
    EXPECT_EQ(Cup()->BestTime(), 80.5f);
    EXPECT_EQ(Cup()->Rank, 2);
    EXPECT_TRUE(Cup()->IsGetReward);
    EXPECT_EQ(Cup()->MatchMode, MatchMode::Championship);
    ASSERT_TRUE(Fetch());
    EXPECT_TRUE(Cup()->Data);
    EXPECT_TRUE(Cup()->IsGetReward);
}

TEST_F(Championship, AFailedUploadIsOfferedAgainFromTheDialog) {
    ASSERT_NE(GameUI::UIRoot::Create(), nullptr);
    ASSERT_TRUE(Fetch());
    Championships().CurrentId = 1;
    link.server.SetActionReply("Activity", "UpdateCompetitionInfo", 1, "\"busy\"");
    Championships().RecordRace(95.0f, 3, true);
    LetUpload();
    EXPECT_EQ(link.server.BestTime(1, 77), std::nullopt);
    EXPECT_EQ(Cup()->BestTime(), 95.0f);  // kept here either way

    Engine::GameObject* confirm = Engine::GameObject::Find("UI/Modules/Menu/Group/CommonDialog(Clone)/BtnConfirm");
    ASSERT_TRUE(confirm);
    const auto* dialog = Engine::FindObjectOfType<GameUI::CommonDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Title->text(), "GAMECLIENT_MODCHAMPIONSHIP_UPLOADRESULT");
    EXPECT_EQ(dialog->Content->text(), "GAMECLIENT_MODCHAMPIONSHIP_UPLOADRESULT_1");

    // Still failing: confirming offers it once more; then the server takes it.
    EXPECT_TRUE(Engine::EventSystem::Click(confirm));
    LetUpload();
    confirm = Engine::GameObject::Find("UI/Modules/Menu/Group/CommonDialog(Clone)/BtnConfirm");
    ASSERT_TRUE(confirm);
    link.server.ClearActionReplies();
    EXPECT_TRUE(Engine::EventSystem::Click(confirm));
    LetUpload();
    EXPECT_EQ(link.server.BestTime(1, 77), 95.0f);
    EXPECT_EQ(GameUI::ModMenu::Ins()->Pages().size(), 0u);
}

// Made-up server lists merged into the player's: kept championships keep the player's results while
// their description is replaced; a removed one goes with its results.
TEST_F(Championship, MergingKeepsTheResultsOfChampionshipsStillOffered) {
    const auto description = [](int id, const std::string& name, int sort) {
        return R"({"ID":)" + std::to_string(id) + R"(,"Name":")" + name +
               R"(","IconID":2,"Description":"","StartTime":0,"FinishTime":99,"Sort":)" + std::to_string(sort) +
               R"(,"LimitHero":0,"NeedStamina":1,"Turn":1,"GameMode":1,"SceneID":1,"RaceLine":1,"ObjLine":"race1",)"
               R"("UseTime":0,"Enemies":[],"Award":[{"Condition":0,"Ranking":1,"ItemID":1000,"ItemNum":5},)"
               R"({"Condition":0,"Ranking":3,"ItemID":999999,"ItemNum":5},{"Condition":0,"Ranking":10,"ItemID":1000,"ItemNum":0},)"
               R"({"Condition":0,"Ranking":10,"ItemID":1000,"ItemNum":7}],"LimitBikeType":1,"LimitBikeValue":"C"})";
    };
    link.server.SetCompetitions("[" + description(1, "Old", 2) + "," + description(2, "Gone", 1) + "]");
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(Cup()->Data->TimeLimit, 60.0f);  // "UseTime" 0
    ASSERT_EQ(Championships().GetChampionshipList().size(), 2u);
    EXPECT_EQ(Championships().GetChampionshipList().front()->Data->Name, "Gone");  // by sort
    Cup()->TaskResults = {true, false, false};
    Cup()->SetBestTime(70.0f);
    Cup()->Rank = 3;
    const std::shared_ptr<ChampionshipInfo> kept = Cup();

    link.server.SetCompetitions("[" + description(1, "New", 1) + "]");
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(Championships().GetChampionshipInfo(2), nullptr);
    EXPECT_EQ(Cup(), kept);
    EXPECT_EQ(Cup()->Data->Name, "New");
    EXPECT_EQ(Cup()->TaskResults, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Cup()->BestTime(), 70.0f);
    EXPECT_EQ(Cup()->Rank, 3);

    // Ranked 3: the rewards of ranks 3 and 10 add up; an unknown item and a zero amount are left out.
    Engine::LogCapture log;
    const int diamonds = Client::Item()->Diamond()->Amount();
    std::vector<int> amounts;
    Championships().GetRewards(1, [&](bool ok, const RewardList* list) {
        ASSERT_TRUE(ok);
        for (const auto& r : *list) amounts.push_back(r.Amount());
    });
    EXPECT_EQ(amounts, std::vector<int>{7});  // of ranks 3 and 10 only the known item with an amount
    EXPECT_EQ(static_cast<int>(Client::Item()->Diamond()->Amount()), diamonds + 7);
    EXPECT_TRUE(log.Contains("is skipped", Engine::LogLevel::Warning));

    // Ranked 11 with no goal reached: nothing to collect, refused.
    link.server.SetCompetitions("[" + description(5, "Late", 1) + "]");
    ASSERT_TRUE(Fetch());
    Championships().GetChampionshipInfo(5)->Rank = 11;
    bool ok = true;
    Championships().GetRewards(5, [&](bool success, const RewardList*) { ok = success; });
    EXPECT_FALSE(ok);

    // No championship on the server: false and the list stays.
    link.server.SetCompetitions("[]");
    EXPECT_FALSE(Fetch());
    EXPECT_TRUE(Championships().GetChampionshipInfo(5));
}

}  // namespace
}  // namespace ProgressionTests
