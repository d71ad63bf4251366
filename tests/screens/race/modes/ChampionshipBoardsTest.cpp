// The championship road against the local game server: the list from the fetched championships, the
// detail board (rules, time, the game rewards hardest first, the rank rewards, the own rank fetched),
// the entry checks, the race ridden by the computer and the way back to the board, the end of the
// championship seen within a frame, and the rewards collected once. And what the boards do with bad
// replies.
#include "../BoardFixture.h"
#include "../../../services/net/LocalGameServer.h"
#include "client/ModGame.h"
#include "client/ModSystem.h"
#include "client/records/ModItem.h"
#include "client/records/ModStamina.h"
#include "client/records/ModUser.h"
#include "client/records/SettingInfo.h"
#include "engine/ui/ListView.h"
#include "progression/championship/ModChampionship.h"
#include "progression/rank/ModRank.h"
#include "screens/race/MenuBoards.h"
#include "screens/race/modes/ChampionshipBoards.h"
#include "screens/race/modes/RankBoard.h"
#include "ui/UIEvents.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "race/Wiring.h"
#include "race/bike/BikeManager.h"
#include "race/game/RacerInfo.h"
#include "screens/race/gameover/GameOverBoard.h"

namespace BoardTests {
namespace {

class ServedBoards : public BoardFixture {
protected:
    ServedBoards() {
        moreModules = [](Engine::GameObject* go) {
            go->AddComponent<ModChampionship>();
            go->AddComponent<ModRank>();
        };
    }
    void SetUp() override {
        BoardFixture::SetUp();
        link.Start();
        link.RunFrames(1);
        Client::User()->UserInfo.Setting->SetUserId(77);
        Client::User()->UserInfo.Setting->SetNickname("Me");
        Client::User()->UserInfo.Setting->SetRegion(RegionEnum::CN);
    }
    void TearDown() override {
        ChampionshipDetailBoard::GroupIns = nullptr;
        link.Stop();
        BoardFixture::TearDown();
    }
    bool Fetch() {
        std::optional<bool> answer;
        ModChampionship::Current()->HaveChampionship([&](bool ok) { answer = ok; });
        link.RunUntil([&] { return answer.has_value(); });
        return answer.value_or(false);
    }
    // Frames until the waiting tip has gone.
    void Settle() {
        link.RunUntil([] { return !WaittingTip::Ins() || !WaittingTip::Ins()->gameObject()->activeInHierarchy(); });
        link.RunFrames(2);
    }
    static std::string TextOf(const Engine::Ref<Engine::Text>& t) { return t ? t->text() : "<none>"; }
    static bool Shown(const Engine::Ref<Engine::GameObject>& g) { return g && g->activeSelf(); }

    LinkTest::LocalGameServer link;
};

TEST_F(ServedBoards, ListDetailRankRefreshFinishAndCollectOnce) {
    ASSERT_TRUE(Fetch());
    ChampionshipBoard* list = ChampionshipBoard::Show();
    ASSERT_NE(list, nullptr);
    RunSeconds(0.1f);
    ASSERT_EQ(list->NumberOfCells(), 1);
    Engine::GameObject* cell = list->Scroller->CellAt(0);
    ASSERT_NE(cell, nullptr);
    auto* item = cell->GetComponent<ChampionshipItem>();
    EXPECT_EQ(TextOf(item->Name), "Weekend Cup");
    EXPECT_EQ(TextOf(item->staminaCount), "5");
    EXPECT_FALSE(item->isFinish);

    // The cell opens the detail board; its rank is asked for at once.
    ASSERT_TRUE(Engine::EventSystem::Click(cell));
    ChampionshipDetailBoard* detail = ChampionshipDetailBoard::Ins();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(ChampionshipDetailBoard::GroupIns, nullptr);
    EXPECT_TRUE(WaittingTip::Ins() && WaittingTip::Ins()->gameObject()->activeInHierarchy());
    Settle();
    EXPECT_EQ(TextOf(detail->SelfRank), "0") << "no own entry yet";
    EXPECT_EQ(detail->currentInfo->Rank, -1) << "the stored rank stays";
    EXPECT_EQ(TextOf(detail->Name), "Weekend Cup");
    EXPECT_TRUE(Shown(detail->TimeLable));
    EXPECT_TRUE(Shown(detail->OilCost));
    EXPECT_FALSE(Shown(detail->CanReward));
    // The game rewards hardest first: the time-limit task's 500 coins lead.
    ASSERT_EQ(detail->GameRewards.size(), 3u);
    EXPECT_EQ(TextOf(detail->GameRewards[0]->Amount), "X 500");
    EXPECT_EQ(TextOf(detail->GameRewards[0]->Condition), "03:00.000");
    EXPECT_EQ(TextOf(detail->GameRewards[2]->Amount), "X 200");
    EXPECT_EQ(detail->NumberOfCells(), 3);

    // The championship asks for bike 4001: another bike is refused without sound and costs nothing.
    UserInfo& user = Client::User()->UserInfo;
    const int stamina = user.Stamina->NowValue();
    const int bike = user.ChoosedBikeID();
    ASSERT_EQ(bike, 4001) << "the starting bike is the required one";
    sounds.clear();
    user.SetChoosedBikeID(4002);
    detail->OnEnterPrepare();
    EXPECT_NE(Toast().find("Sparrow"), std::string::npos) << Toast();
    EXPECT_EQ(user.Stamina->NowValue(), stamina);
    user.SetChoosedBikeID(bike);

    // A race's result ranks the player; once a dialog above the board closes, a fresh record and rank.
    ModChampionship::Current()->CurrentId = 1;
    ModChampionship::Current()->RecordRace(80.5f, 1, true);
    link.RunUntil([] { return WebManager::waitList.empty() && !WebManager::IsWaitingReply(); });
    ChampionshipRuleDialog::Show("rules");
    ModMenu::Ins()->Back(false);  // a dialog above the board closed
    Settle();
    EXPECT_EQ(TextOf(detail->SelfRank), "1");
    EXPECT_EQ(detail->currentInfo->Rank, 1);
    EXPECT_TRUE(detail->GameRewards[0]->CompletedFlag->activeSelf());

    // The end of the championship switches to the reward row within a frame.
    Client::System()->UpdateServerTime(detail->currentInfo->ChampionshipData->FinishTime);
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(detail->isFinish);
    EXPECT_FALSE(Shown(detail->TimeLable));
    EXPECT_FALSE(Shown(detail->OilCost));
    EXPECT_TRUE(Shown(detail->CanReward));
    EXPECT_EQ(TextOf(detail->GetRewardText), LocalizedUtil::ToLocalized("ChampionshipItem_CanReward_Image_Text"));

    // Collecting grants once and tells the reward dialog; a second press only says so.
    int dialogs = 0;
    VantorUI::UIEvents::RewardsGranted.Subscribe("test", [&](const RewardList&) { ++dialogs; });
    const int coins = static_cast<int>(Client::Item()->Coin()->Amount());
    detail->OnEnterPrepare();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(static_cast<int>(Client::Item()->Coin()->Amount()), coins + 1000);
    EXPECT_TRUE(detail->currentInfo->IsGetReward);
    detail->OnEnterPrepare();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(static_cast<int>(Client::Item()->Coin()->Amount()), coins + 1000);
    EXPECT_EQ(Toast(), LocalizedUtil::ToLocalized("GAMEUI_CHAMPIONSHIPITEM_ONCLICK"));
}

TEST_F(ServedBoards, EnteringSpendsTheStaminaAndStartsTheChampionshipRace) {
    ASSERT_TRUE(Fetch());
    ChampionshipDetailBoard* detail = ChampionshipDetailBoard::Show(ModChampionship::Current()->GetChampionshipInfo(1));
    ASSERT_NE(detail, nullptr);
    Settle();
    UserInfo& user = Client::User()->UserInfo;
    const int stamina = user.Stamina->NowValue();
    sounds.clear();
    // Entered (last: the track scene that loads takes the test's link with it): the stamina is spent, the race starts with this championship, the board stays.
    detail->OnEnterPrepare();
    EXPECT_EQ(user.Stamina->NowValue(), stamina - 5);
    EXPECT_EQ(ModChampionship::Current()->CurrentId, 1);
    EXPECT_EQ(Client::Game()->MatchInfo, detail->currentInfo);
    EXPECT_EQ(MenuBoards::ExitGroup(MatchMode::Championship), ChampionshipDetailBoard::GroupIns);

}

// Replies the boards cannot use: each is refused, the waiting tip closes, the board stays usable.
TEST_F(ServedBoards, BadRepliesCloseTheWaitingTipAndLeaveTheBoardUsable) {
    ASSERT_TRUE(Fetch());
    struct Case {
        const char* what;
        int code;
        const char* result;
    };
    const Case cases[] = {
        {"a non-zero code", 1, "[]"},
        {"a result of one element", 0, R"([[]])"},
        {"a result that is no array", 0, R"({"rows":[]})"},
        {"a row of the wrong kinds", 0, R"([[{"player_id":"x","ranking":1}],{}])"},
    };
    ChampionshipDetailBoard* detail = ChampionshipDetailBoard::Show(ModChampionship::Current()->GetChampionshipInfo(1));
    ASSERT_NE(detail, nullptr);
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.server.SetActionReply("Activity", "GetRanking", c.code, c.result);
        detail->SelfRank->SetText("-");
        detail->RefreshRank();
        Settle();
        EXPECT_EQ(Toast(), LocalizedUtil::ToLocalized("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONBTNRANKCLICK_1"));
        EXPECT_EQ(TextOf(detail->SelfRank), "-");
        EXPECT_EQ(detail->currentInfo->Rank, -1);
        EXPECT_EQ(ChampionshipDetailBoard::Ins(), detail);
    }
    // Championship lists the client cannot race are refused whole: the list stays as it was.
    const char* lists[] = {
        R"([[{"ID":1,"Enemies":{},"Award":[]}],0])",
        R"([[{"ID":"one"}],0])",
        R"([[]])",
    };
    for (const char* reply : lists) {
        SCOPED_TRACE(reply);
        link.server.SetActionReply("Activity", "GetCompetition", 0, reply);
        EXPECT_FALSE(Fetch());
        ChampionshipBoard* board = ChampionshipBoard::Show();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->NumberOfCells(), 1);
        ModMenu::Ins()->Back(false);
    }
}

// The leaderboard from the detail board: world first, the local list fetched once, another ranking
// on its world list; and rows that name the player or carry markup in a name.
// The main board asks for the leaderboards once it fetched them: the board opens on the first,
// worldwide whatever view was left on, filled.
TEST_F(ServedBoards, TheAskedForLeaderboardsOpenOnTheFirstFetchedWorldwide) {
    link.server.AddResult(1, 5, 3002, 4001, 70.0f, "US");
    std::optional<bool> fetched;
    ModRank::Current()->GetRank([&](bool ok) { fetched = ok; });
    link.RunUntil([&] { return fetched.has_value(); });
    ASSERT_TRUE(fetched.value_or(false));
    ModRank::Current()->IsLocal = true;
    VantorUI::UIEvents::BoardWanted("RankBoard");
    RankBoard* board = RankBoard::Ins();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(ModRank::Current()->IsLocal);
    EXPECT_EQ(ModRank::Current()->CurrentRankID, 1);
    EXPECT_EQ(board->_data.size(), 1u);
}

TEST_F(ServedBoards, LeaderboardWorldAndLocalListsFetchedOnce) {
    link.server.AddResult(1, 5, 3002, 4001, 70.0f, "US");
    link.server.AddResult(1, 6, 3002, 4001, 75.0f, "CN");
    ASSERT_TRUE(Fetch());
    ChampionshipDetailBoard* detail = ChampionshipDetailBoard::Show(ModChampionship::Current()->GetChampionshipInfo(1));
    ASSERT_NE(detail, nullptr);
    Settle();
    detail->OnBtnRankClick();
    Settle();
    RankBoard* board = RankBoard::Ins();
    ASSERT_NE(board, nullptr);
    ModRank& ranks = *ModRank::Current();
    EXPECT_EQ(ranks.CurrentRankID, 1);
    EXPECT_FALSE(ranks.IsLocal);
    const size_t world = board->_data.size();
    EXPECT_GE(world, 2u);
    EXPECT_TRUE(board->SelfNull->activeSelf()) << "the player has no entry";

    // The local tab: the held (empty) list at once, the fetched one later; again without a request.
    const size_t batches = link.server.Batches().size();
    board->OnBtnLocalRankClick();
    EXPECT_TRUE(board->_data.empty());
    Settle();
    EXPECT_EQ(board->_data.size(), 1u) << "only the player of the player's region";
    const size_t afterFetch = link.server.Batches().size();
    EXPECT_GT(afterFetch, batches);
    board->OnBtnWorldRankClick();
    EXPECT_EQ(board->_data.size(), world);
    board->OnBtnLocalRankClick();
    EXPECT_EQ(board->_data.size(), 1u);
    Settle();
    EXPECT_EQ(link.server.Batches().size(), afterFetch) << "the local list is held";

    // Another ranking's button opens its world list, whatever tab was on.
    ASSERT_GE(board->_BtnData.size(), 1u);
    Engine::GameObject* button = board->BtnScroller->CellAt(0);
    ASSERT_NE(button, nullptr);
    button->GetComponent<RankBtnItemInfo>()->OnClick();
    EXPECT_FALSE(ranks.IsLocal);
    EXPECT_EQ(ranks.CurrentRankID, board->_BtnData[0].ID);
}

// In TV mode the direction keys reach every control of the list and the detail board, and confirm
// on the focused cell opens the detail board.
TEST_F(ServedBoards, TheRemoteReachesEveryControlOfTheChampionshipBoards) {
    ASSERT_TRUE(Fetch());
    ASSERT_NO_FATAL_FAILURE(RemoteOn());
    ASSERT_NE(ChampionshipBoard::Show(), nullptr);
    RunSeconds(0.2f);
    EXPECT_EQ(Unreached(), std::vector<std::string>{});
    // Confirm on the cell (reached above) opens it.
    ChampionshipBoard* list = ChampionshipBoard::Ins();
    ASSERT_NE(list, nullptr);
    auto* cell = list->Scroller->CellAt(0)->GetComponent<Joystick::FocusItemBase>();
    ASSERT_NE(cell, nullptr);
    Joystick::FocusManager::Ins()->Focus(cell);
    Press(Engine::KeyCode::Return);
    ChampionshipDetailBoard* detail = ChampionshipDetailBoard::Ins();
    ASSERT_NE(detail, nullptr);
    Settle();
    EXPECT_EQ(Unreached(), std::vector<std::string>{});
}

// The whole road: the detail board enters the race, the computer rides the player's bike to the
// finish, the result goes to the server, and the result screen's next returns to the same detail
// board through its group, its rank fetched again.
TEST_F(ServedBoards, TheRaceReturnsToTheDetailBoardWithItsRankFetchedAgain) {
    Game::RaceWiring::Install();
    ASSERT_TRUE(Fetch());
    ChampionshipDetailBoard* detail = ChampionshipDetailBoard::Show(ModChampionship::Current()->GetChampionshipInfo(1));
    ASSERT_NE(detail, nullptr);
    Settle();
    ASSERT_EQ(TextOf(detail->SelfRank), "0") << "not ranked before the race";
    const VantorUI::UIGroupPtr group = ChampionshipDetailBoard::GroupIns;
    Engine::Random::InitState(3);
    detail->OnEnterPrepare();

    // The track scene replaces the test's link: a new one for the race's upload.
    auto bike = [] { return Game::BikeManager::Ins() ? Game::BikeManager::Ins()->CurrentBike() : nullptr; };
    for (int i = 0; i < 1200 && !bike(); ++i) Engine::Runtime::RunFrame();
    ASSERT_NE(bike(), nullptr) << "the track loaded";
    link.Attach();
    Game::BikeManager::Ins()->SetBikeAsAi(bike(), 5);
    for (int i = 0; i < 60 * 400 && !bike()->racerInfo()->IsFinish(); ++i) Engine::Runtime::RunFrame();
    ASSERT_TRUE(bike()->racerInfo()->IsFinish()) << "the computer finished the race";
    link.RunUntil([] { return GameOverBoard::Ins() != nullptr; });
    link.RunUntil([] { return WebManager::waitList.empty() && !WebManager::IsWaitingReply(); });

    // Next (the first press may only finish the panel's count) loads the menus.
    for (int press = 0; press < 3 && Engine::SceneManager::GetActiveScene().name() != "Garage"; ++press) {
        auto* g = Engine::GameObject::Create("next");
        Engine::PointerEventData e;
        g->AddComponent<BtnNext>()->OnPointerClick(e);
        Engine::Destroy(g);
        for (int i = 0; i < 300 && Engine::SceneManager::GetActiveScene().name() != "Garage"; ++i)
            Engine::Runtime::RunFrame();
    }
    ASSERT_EQ(Engine::SceneManager::GetActiveScene().name(), "Garage");
    link.Attach();
    link.RunUntil([&group] { return ModMenu::Ins()->TopGroup() == group; });
    EXPECT_EQ(ChampionshipDetailBoard::Ins(), detail);
    Settle();
    EXPECT_EQ(TextOf(detail->SelfRank), "1") << "the only result on the server";
    EXPECT_EQ(detail->currentInfo->Rank, 1);
}

}  // namespace
}  // namespace BoardTests
