// The challenge board's cells and their refusals, its reload on a new day, and the leaderboard's
// rows: a ranking that does not exist, and names that carry markup.
#include "../BoardFixture.h"
#include "client/records/ModBike.h"
#include "client/records/ModUser.h"
#include "client/records/UserInfo.h"
#include "engine/ui/ListView.h"
#include "progression/challenge/ModChallenge.h"
#include "progression/rank/ModRank.h"
#include "client/records/ModItem.h"
#include "screens/race/MenuBoards.h"
#include "screens/race/modes/ChallengeBoard.h"
#include "screens/race/modes/ChampionshipBoards.h"
#include "ui/common/UIDataDef.h"
#include "screens/race/modes/RankBoard.h"
#include "screens/race/prepare/GamePrepareBoard.h"

namespace BoardTests {
namespace {

// Opens each board through its static Show, feeds it records that the test builds or edits, and
// reads the result back from the widgets in the scroller's cells. The challenge case keeps
// pointers to the records the board shows, changes them in place and calls Reload, so the cells
// must follow the shared data. The ranking cases pass their rows in and compare the colours, texts
// and visibility of the list and of the separate own row. The static GroupIns pointers outlive a
// test, so the tear-down clears them before the base class takes the rest apart.
class ModeBoards : public BoardFixture {
protected:
    ModeBoards() {
        // GoogleTest runs the fixture's constructor before SetUp, so the hook is in place by the
        // time the set-up begins.
        moreModules = [](Engine::GameObject* go) { go->AddComponent<ModRank>(); };
    }
    void TearDown() override {
        // These are statics, which survive from one test to the next in the same process. The
        // challenge case ends with its board still open, so a later test would otherwise begin
        // with that group set.
        ChallengeBoard::GroupIns = nullptr;
        GamePrepareBoard::GroupIns = nullptr;
        BoardFixture::TearDown();
    }
    static ChallengeItem* Cell(ChallengeBoard* board, int i) {
        Engine::GameObject* cell = board->Scroller->CellAt(i);
        // A missing cell passes through as null, so callers assert on the result before they use
        // it.
        return cell ? cell->GetComponent<ChallengeItem>() : nullptr;
    }
};

TEST_F(ModeBoards, ChallengeCellsCountPlaysAndRefuseAnotherGradeOrNoPlays) {
    ChallengeBoard* board = ChallengeBoard::Show();
    ASSERT_NE(board, nullptr);
    RunSeconds(0.1f);
    ASSERT_GE(board->NumberOfCells(), 1);
    // This is the board's own record, shared by pointer: setting hasPlay on it below changes what
    // cell 0 shows after a Reload.
    const std::shared_ptr<ChallengeInfo> info = board->_data[0];
    const auto bike = Client::User()->ChoosedBikeInfo();
    ASSERT_TRUE(bike && bike->Data);
    // The challenge asks for the chosen bike's grade, three plays a day.
    auto row = std::const_pointer_cast<MatchData>(info->Data);
    // The const cast gives the challenge's own row and not a copy, so these edits reach the board.
    // MatchTimes stays at 3 for the whole test, while LevelBike is written again for each case.
    row->LevelBike = static_cast<int>(bike->Data->Rank);
    row->MatchTimes = 3;

    struct Case {
        const char* what;
        int played;
        int grade;  // 0: the bike's own
        const char* tip;
        bool opens;
    };
    const int own = static_cast<int>(bike->Data->Rank);
    const Case cases[] = {
        {"plays left, the bike's grade", 1, 0, "", true},
        {"a better bike is not the grade", 1, own == 1 ? 2 : own - 1, "GAMEUI_CHALLENGEITEM_ONCLICK", false},
        {"no plays left", 3, 0, "GAMEUI_CHALLENGEITEM_ONCLICK_1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        info->hasPlay = c.played;
        row->LevelBike = c.grade ? c.grade : own;
        // Reload comes after both edits, and the cell is looked up again after it, so the test
        // does not depend on the cell objects being kept.
        board->Reload();
        ChallengeItem* cell = Cell(board, 0);
        ASSERT_NE(cell, nullptr);
        // With 1 play used of 3 the cell reads "2"; with 3 used it reads "0".
        EXPECT_EQ(cell->PlayTimes->text(), std::to_string(3 - c.played));
        // The mask marks used-up plays only. A wrong grade leaves the cell unmasked, and the
        // refusal shows only on the click.
        EXPECT_EQ(cell->Mask->activeSelf(), c.played == 3);
        sounds.clear();
        cell->OnClick();
        EXPECT_EQ(GamePrepareBoard::GroupIns != nullptr, c.opens);
        if (c.opens) {
            // The prepare board must be gone before the next case, because both refusals expect
            // its GroupIns to be null.
            ModMenu::Ins()->Back(false);
            RunSeconds(0.1f);
            EXPECT_EQ(ChallengeBoard::Ins(), board);
        } else {
            EXPECT_EQ(Toast(), LocalizedUtil::ToLocalized(c.tip));
        }
    }

    // A new day reloads the open board with every challenge at full plays.
    ModChallenge::Current()->DailyReset();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(board->_data.empty());
    // The last case left the first challenge at 3 plays, masked, so a zero here and an unmasked
    // cell below show that the reset reached both the data and the cells.
    for (const auto& c : board->_data) EXPECT_EQ(c->hasPlay, 0);
    ChallengeItem* cell = Cell(board, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->Mask->activeSelf());
    EXPECT_EQ(MenuBoards::ExitGroup(MatchMode::Challenge), ChallengeBoard::GroupIns);
}

TEST_F(ModeBoards, LeaderboardOfNoRankingShowsEmptyListsAndNoOwnRow) {
    // Null stands for a ranking that was not found, and the board must still open.
    RankBoard* board = RankBoard::Show(nullptr);
    ASSERT_NE(board, nullptr);
    RunSeconds(0.1f);
    EXPECT_TRUE(board->_data.empty());
    EXPECT_TRUE(board->SelfNull->activeSelf());
    EXPECT_FALSE(board->SelfRankItem->gameObject()->activeSelf());
    // Switching between the two lists must also cope with having no ranking behind them.
    board->OnBtnLocalRankClick();
    board->OnBtnWorldRankClick();
    EXPECT_TRUE(board->SelfNull->activeSelf());
}

TEST_F(ModeBoards, RankRowsShowNamesAsTypedAndMarkThePlayer) {
    auto ranking = std::make_shared<RankInfo>();
    ranking->ID = 9;
    for (auto [id, name] : {std::pair{5, "<color=red>x"}, std::pair{77, "Me"}}) {
        auto row = std::make_shared<RankData>();
        row->PlayerID = id;
        // The place is taken before the row is added: size 0 gives place 1, size 1 gives place 2.
        row->Rank = static_cast<int>(ranking->ListItems.size()) + 1;
        row->NickName = name;
        ranking->ListItems.push_back(row);
    }
    // The own row is the same object as the second list entry, and its id 77 is the user id set
    // below.
    ranking->SelfData = ranking->ListItems[1];
    ModRank::Current()->RankList = {ranking};
    Client::User()->UserInfo.Setting->SetUserId(77);
    RankBoard* board = RankBoard::Show(ModRank::Current()->GetRankInfo(9));
    ASSERT_NE(board, nullptr);
    RunSeconds(0.1f);
    auto* first = board->Scroller->CellAt(0)->GetComponent<ChampionshipRankItem>();
    EXPECT_EQ(first->NickName->text(), "<color=red>x");
    // The text alone is not enough: with rich text on, the tag in a name would style the row
    // instead of being shown.
    EXPECT_FALSE(first->NickName->supportRichText());
    EXPECT_EQ(first->NickName->color(), UIDataDef::OtherText);
    auto* mine = board->Scroller->CellAt(1)->GetComponent<ChampionshipRankItem>();
    EXPECT_EQ(mine->NickName->color(), UIDataDef::SelfText);
    EXPECT_FALSE(mine->Bike->text().empty()) << "a row without a bike names a random one";
    EXPECT_TRUE(board->SelfRankItem->gameObject()->activeSelf());
    EXPECT_FALSE(board->SelfNull->activeSelf());
}

TEST_F(ModeBoards, TheRankListDialogShowsTheRankingAndTheOwnRowOrItsAbsence) {
    std::vector<std::shared_ptr<ChampionshipRankInfo>> rows;
    for (auto [id, name] : {std::pair{5, "Ann"}, std::pair{77, "Me"}, std::pair{8, "<b>Zed"}}) {
        auto row = std::make_shared<ChampionshipRankInfo>();
        row->PlayerID = id;
        row->Rank = static_cast<int>(rows.size()) + 1;
        row->NickName = name;
        rows.push_back(row);
    }
    Client::User()->UserInfo.Setting->SetUserId(77);
    ChampionshipRankDialog* dialog = ChampionshipRankDialog::Show(rows, rows[1]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TopGroupItems(),
              (std::vector<std::string>{"DialogBlackBG", "ChampionshipRankDialog", "TopBoard"}));
    RunSeconds(0.1f);
    ASSERT_EQ(dialog->NumberOfCells(), 3);
    EXPECT_EQ(dialog->Scroller->CellAt(0)->name(), "rankItem0");
    EXPECT_EQ(dialog->Scroller->CellAt(2)->GetComponent<ChampionshipRankItem>()->NickName->text(), "<b>Zed");
    EXPECT_EQ(dialog->Scroller->CellAt(1)->GetComponent<ChampionshipRankItem>()->NickName->color(), UIDataDef::SelfText);
    EXPECT_TRUE(dialog->SelfRankItem->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->SelfNull->activeSelf());
    // The own row stands outside the list, so it has no index, and its place 2 comes from the
    // record's Rank.
    EXPECT_EQ(dialog->SelfRankItem->DataIndex, -1);
    EXPECT_EQ(dialog->SelfRankItem->RankTxt->text(), "2");

    // Unranked: no own row, the empty one instead; the list is a copy of the one given.
    rows.pop_back();
    dialog->Reload(rows, nullptr);
    // Emptying the caller's vector after the Reload must not change the dialog, which still counts
    // the two rows left after the pop.
    rows.clear();
    EXPECT_FALSE(dialog->SelfRankItem->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->SelfNull->activeSelf());
    EXPECT_EQ(dialog->NumberOfCells(), 2);
}

}  // namespace
}  // namespace BoardTests
