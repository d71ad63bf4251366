// The chapter and level boards over the game data's two chapters: the lock rule of the chapter
// cells, the purchase of the next chapter, the level markers (stars, lock, the current level), the
// rebuild on return, and the star chest.
#include "../BoardFixture.h"
#include "ui/common/UIDataDef.h"
#include "client/records/ModItem.h"
#include "client/records/ModUser.h"
#include "engine/ui/RectTransform.h"
#include "screens/race/prepare/GamePrepareBoard.h"
#include "screens/race/story/StoryBoards.h"
#include "ui/UIEvents.h"
#include "ui/common/Dialogs.h"
#include "ui/focus/FocusManager.h"

namespace BoardTests {
namespace {

class StoryBoardsTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        LevelChooseBoard::IsFirstEnter = true;
        LevelChooseBoard::GroupIns = nullptr;
    }
    void TearDown() override {
        BoardFixture::TearDown();
    }
    static UserInfo& Me() { return Client::User()->UserInfo; }
    // Stars on the levels of the first chapter, in level order.
    static void GiveStars(const std::vector<std::vector<bool>>& results) {
        auto levels = ModMatch::Current()->GetChapterInfo(0)->GetSortedMatches();
        for (size_t i = 0; i < results.size() && i < levels.size(); ++i) levels[i]->TaskResults = results[i];
    }
    static bool Shown(Engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool Shown(Engine::GameObject* g) { return g && g->activeSelf(); }
    static LevelItem* Marker(LevelChooseBoard& b, int matchId) {
        for (auto& item : b.Items)
            if (item && item->gameObject()->activeSelf() && item->Info && item->Info->Data->ID == matchId)
                return item.get();
        return nullptr;
    }
    // The dialog on top of the menu layer, or none.
    static CommonDialog* DialogOnTop() {
        auto group = TopGroup();
        return group && group->size() > 0 ? group->Get<CommonDialog>(group->size() - 1) : nullptr;
    }
    // `click` opens the purchase dialog of the next chapter, showing `content`; its confirm is pressed.
    static bool ConfirmPurchase(const std::function<void()>& click, const std::string& content) {
        click();
        CommonDialog* dialog = DialogOnTop();
        if (!dialog) return false;
        EXPECT_EQ(dialog->Title->text(), "Unlock the chapter");
        EXPECT_EQ(dialog->Content->text(), content);
        dialog->BtnConfirm->onClick.Invoke();
        Engine::Runtime::RunFrame();
        return true;
    }
    static void ClickMarker(LevelItem* item) {
        Engine::PointerEventData e;
        item->OnPointerClick(e);
    }
};

TEST_F(StoryBoardsTest, TheStoryResourcesLoadWithoutAFault) {
    for (const char* path : {"UI/Board/Common/MenuBGBoard", "UI/Board/ChapterChooseBoard/ChapterChooseBoard",
                             "UI/Board/LevelChooseBoard/LevelChooseBoard", "UI/Board/GameOverBoard/GameOverBoard",
                             "UI/Board/GameOverBoard/GameOverBoard_Normal",
                             "UI/Board/GameOverBoard/GameOverBoard_Championship"}) {
        Engine::LogCapture log;
        EXPECT_NE(VantorUI::UIMod::GetPrefab(path), nullptr) << path;
        for (const Engine::LogEntry& e : log.Entries())
            EXPECT_LT(e.level, Engine::LogLevel::Warning) << path << ": " << e.text;
    }
}

TEST_F(StoryBoardsTest, ChapterCellsOpenAtTheirStarThresholdAsTheyAreBuilt) {
    ASSERT_EQ(Me().Chapter(), 0);
    ChapterChooseBoard* board = ChapterChooseBoard::Show();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"MenuBGBoard", "ChapterChooseBoard", "TopBoard"}));
    Engine::Runtime::RunFrame();
    auto* list = board->Scroller.get();
    ASSERT_EQ(list->VisibleIndices(), (std::vector<int>{0, 1}));
    auto* first = list->CellAt(0)->GetComponent<ChapterItem>();
    auto* second = list->CellAt(1)->GetComponent<ChapterItem>();
    EXPECT_EQ(list->CellAt(1)->name(), "chapterItem1");
    EXPECT_EQ(first->StarCount->text(), "0/12");
    EXPECT_TRUE(Shown(first->StarCountTip.get()));
    EXPECT_TRUE(second->Lock->activeSelf()) << "9 stars open the second chapter";
    EXPECT_EQ(second->UnlockStarCount->text(), "9");
    EXPECT_EQ(Me().Chapter(), 0);

    // Nine stars: the next build of the cells opens the chapter and makes it the current one.
    GiveStars({{true, true, true}, {true, true, true}, {true, true, true}});
    board->Reload();
    EXPECT_EQ(Me().Chapter(), 1);
    EXPECT_FALSE(second->Lock->activeSelf());
    EXPECT_EQ(second->StarCount->text(), "0/12");
    EXPECT_EQ(first->StarCount->text(), "9/12");
}

TEST_F(StoryBoardsTest, TheNextChapterIsBoughtWithItsCurrencyOrRefused) {
    ChapterChooseBoard* board = ChapterChooseBoard::Show();
    Engine::Runtime::RunFrame();
    auto* second = board->Scroller->CellAt(1)->GetComponent<ChapterItem>();
    const ChapterDataPtr data = ModMatch::Current()->GetChapter(1);
    auto diamonds = Client::Item()->GetItem(data->Currency->ID);
    ASSERT_TRUE(diamonds->ChangeAmount(data->CurrencyAmount - 1 - static_cast<int>(diamonds->Amount())));

    auto confirm = [&] {
        return ConfirmPurchase([second] { second->OnClick(); }, "Pay 100 " + data->Currency->Name + "Unlock the chapter");
    };
    ASSERT_TRUE(confirm());
    EXPECT_EQ(Me().Chapter(), 0) << "one diamond short";
    EXPECT_EQ(Toast(), data->Currency->Name + " is not enough");
    EXPECT_EQ(static_cast<int>(diamonds->Amount()), data->CurrencyAmount - 1);

    ASSERT_TRUE(diamonds->ChangeAmount(1));
    ASSERT_TRUE(confirm());
    EXPECT_EQ(Me().Chapter(), 1);
    EXPECT_EQ(static_cast<int>(diamonds->Amount()), 0);
    EXPECT_EQ(Toast(), "A new chapter is open!");
    EXPECT_FALSE(second->Lock->activeSelf());

    // An open chapter opens its level board.
    second->OnClick();
    ASSERT_NE(LevelChooseBoard::Ins(), nullptr);
    EXPECT_EQ(LevelChooseBoard::Ins()->CurrentChapterID, 1);
    EXPECT_EQ(LevelChooseBoard::GroupIns, TopGroup());
}

TEST_F(StoryBoardsTest, MarkersShowStarsLocksAndOnlyTheLowestStarlessLevelAsCurrent) {
    GiveStars({{true, false, true}});  // 2 stars: level 102 (2 needed) opens, 103 (4) stays shut
    LevelChooseBoard* board = LevelChooseBoard::Show(0, false);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(LevelChooseBoard::IsFirstEnter);
    EXPECT_EQ(board->ChapterName->text(), "City Lights");
    EXPECT_EQ(board->StarState->text(), "2/12");
    ASSERT_EQ(board->Items.size(), 4u);

    LevelItem* won = Marker(*board, 101);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->gameObject()->name(), "levelItem0");
    EXPECT_TRUE(Shown(won->Board.get()));
    EXPECT_FALSE(Shown(won->Outside.get()));
    ASSERT_EQ(won->Stars.size(), 3u);
    EXPECT_EQ(won->Stars[0]->color(), UIDataDef::StarYellow);
    EXPECT_NE(won->Stars[1]->color(), UIDataDef::StarYellow);
    EXPECT_EQ(won->Stars[2]->color(), UIDataDef::StarYellow);
    auto* rt = won->GetComponent<Engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), (Engine::Vector2{-420, -60}));

    LevelItem* current = Marker(*board, 102);
    EXPECT_TRUE(Shown(current->Outside.get()));
    EXPECT_EQ(current->OutLine->color(), UIDataDef::OutYello);
    for (int id : {103, 104}) {
        LevelItem* shut = Marker(*board, id);
        SCOPED_TRACE(id);
        EXPECT_TRUE(Shown(shut->UnlockStarText.get()));
        EXPECT_FALSE(Shown(shut->Stars[0].get()));
        EXPECT_EQ(shut->OutLine->color(), UIDataDef::OutBlue);
    }
    EXPECT_EQ(Marker(*board, 103)->UnlockStarText->text(), "4 stars to open");

    // A locked level says why; an open one opens the preparation board.
    ClickMarker(Marker(*board, 103));
    EXPECT_EQ(Toast(), "Win more stars to open this level");
    EXPECT_EQ(GamePrepareBoard::GroupIns, nullptr);
    ClickMarker(current);
    ASSERT_NE(GamePrepareBoard::GroupIns, nullptr);
    EXPECT_EQ(GamePrepareBoard::GroupIns->Get<GamePrepareBoard>(0)->CurrentLevelInfo, current->Info);

    // Back from the preparation board with new stars: the board rebuilds, reusing its markers.
    GiveStars({{true, false, true}, {true, true, false}});
    ModMenu::Ins()->Back();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(board->StarState->text(), "4/12");
    EXPECT_EQ(board->Items.size(), 4u);
    EXPECT_FALSE(Shown(Marker(*board, 102)->Outside.get()));
    EXPECT_TRUE(Shown(Marker(*board, 103)->Outside.get())) << "4 stars open level 103, now the current one";
    EXPECT_EQ(Marker(*board, 103)->OutLine->color(), UIDataDef::OutYello);

    // Another chapter on the same board object hides nothing it needs and keeps its markers.
    board->CurrentChapterID = 1;
    board->Init();
    EXPECT_EQ(board->ChapterName->text(), "Coast Run");
    EXPECT_EQ(board->Items.size(), 4u);
}

TEST_F(StoryBoardsTest, OnlyTheFirstOpeningInARunJumpsTheMapToTheFirstLockedLevel) {
    // A third chapter of nine levels, the seventh the first locked one (k = 6: the middle).
    ModMatch& chapters = *ModMatch::Current();
    auto data = std::make_shared<ChapterData>(*chapters.GetChapter(1));
    data->ID = data->Index = 2;
    data->Matches.clear();
    data->UILine = UILevelLineData{};
    for (int i = 1; i <= 9; ++i) {
        auto row = std::make_shared<MatchData>(*chapters.GetMatch(201));
        row->ID = 300 + i;
        row->Index = i;
        row->UnlockStarCount = i >= 7 ? 99 : 0;
        row->Chapter = data;
        data->Matches[row->ID] = row;
        data->UILine->PointList.emplace_back(-1100.0f + 250.0f * static_cast<float>(i), 0.0f);
    }
    chapters.chapterList[2] = data;

    LevelChooseBoard* board = LevelChooseBoard::Show(2, false);
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->Scroll->horizontalNormalizedPosition(), 0.5f);
    ASSERT_EQ(board->Items.size(), 9u);
    int current = 0;
    for (auto& item : board->Items) current += Shown(item->Outside.get());
    EXPECT_EQ(current, 1) << "six open starless levels, one current";
    EXPECT_TRUE(Shown(Marker(*board, 301)->Outside.get()));

    ModMenu::Ins()->Back();
    board = LevelChooseBoard::Show(2, false);
    board->Scroll->SetHorizontalNormalizedPosition(0.0f);
    board->Init();
    EXPECT_FLOAT_EQ(board->Scroll->horizontalNormalizedPosition(), 0.0f) << "no jump after the first opening";
    // The first chapter on the same markers: four shown, the rest hidden, none made.
    board->CurrentChapterID = 0;
    board->Init();
    EXPECT_EQ(board->Items.size(), 9u);
    int shown = 0;
    for (auto& item : board->Items) shown += item->gameObject()->activeSelf();
    EXPECT_EQ(shown, 4);
}

// On a television the remote steps through a chapter's levels by their order on the level line,
// each chapter coming back to the level last focused in it; the map scrolls to the focused level.
TEST_F(StoryBoardsTest, RemoteStepsFollowTheLevelLineAndEachChapterKeepsItsLastLevel) {
    Client::Config()->TVMode = true;
    Joystick::FocusManager* focus = Joystick::FocusManager::Ins();
    ASSERT_NE(focus, nullptr);
    focus->SetEnabled(true);
    LevelItemFocusable::LastFocusLevelItem.clear();
    GiveStars({{true, false, true}});  // level 102, the second, is the current one
    LevelChooseBoard* board = LevelChooseBoard::Show(0, false);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->Items.size(), 4u);
    auto cell = [&](int i) { return board->Items[i]->GetComponent<LevelItemFocusable>(); };

    // The current level asked for the focus as the board was laid out: it lands two frames later.
    Engine::Runtime::RunFrame();
    EXPECT_NE(focus->CurrentFocusItem.get(), cell(1));
    Engine::Runtime::RunFrame();
    EXPECT_EQ(focus->CurrentFocusItem.get(), cell(1));
    EXPECT_FLOAT_EQ(board->LerpTo, 1.0f / 3.0f);

    // Left and Right go by index, wherever the cells stand and whether or not the next one is shown.
    board->Items[0]->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({900, 0});
    board->Items[2]->gameObject()->SetActive(false);
    const Joystick::FocusItemList all{cell(0), cell(1), cell(2), cell(3)};
    EXPECT_EQ(cell(1)->Get(Joystick::DirType::Right, all), cell(2));
    EXPECT_EQ(cell(1)->Get(Joystick::DirType::Left, all), cell(0));
    EXPECT_EQ(cell(3)->Get(Joystick::DirType::Right, all), cell(0)) << "past the last level the search takes over";
    board->Items[2]->gameObject()->SetActive(true);

    // The last level focused in a chapter is where that chapter comes back to.
    focus->Focus(cell(2));
    EXPECT_FLOAT_EQ(board->LerpTo, 2.0f / 3.0f);
    EXPECT_EQ(LevelItemFocusable::LastFocusLevelItem.at(0), 2);
    GiveStars({{true, true, true}, {true, true, true}, {true, true, true}});  // the fourth level is current
    board->CurrentChapterID = 1;
    board->Init();
    ASSERT_TRUE(Shown(board->Items[0]->Outside.get())) << "the second chapter's first level is its current one";
    Engine::Runtime::RunFrames(2);
    EXPECT_EQ(focus->CurrentFocusItem.get(), cell(0)) << "a chapter not focused before starts on its current level";
    board->CurrentChapterID = 0;
    board->Init();
    ASSERT_TRUE(Shown(board->Items[3]->Outside.get()));
    Engine::Runtime::RunFrames(2);
    EXPECT_EQ(focus->CurrentFocusItem.get(), cell(2)) << "the remembered level, not the current one";

    // A chapter of one level scrolls to its start.
    ModMatch& chapters = *ModMatch::Current();
    auto data = std::make_shared<ChapterData>(*chapters.GetChapter(1));
    data->ID = data->Index = 2;
    data->Matches.clear();
    auto row = std::make_shared<MatchData>(*chapters.GetMatch(201));
    row->ID = 301;
    row->Index = 1;
    row->UnlockStarCount = 0;
    row->Chapter = data;
    data->Matches[row->ID] = row;
    chapters.chapterList[2] = data;
    board->CurrentChapterID = 2;
    board->Init();
    Engine::Runtime::RunFrames(2);
    EXPECT_EQ(focus->CurrentFocusItem.get(), cell(0));
    EXPECT_FLOAT_EQ(board->LerpTo, 0.0f);
    LevelItemFocusable::LastFocusLevelItem.clear();
}

TEST_F(StoryBoardsTest, TheStarChestOpensOnceWithEveryStar) {
    LevelChooseBoard* board = LevelChooseBoard::Show(0, false);
    RewardCase* chest = board->Case.get();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->state, RewardCaseState::NotReach);
    EXPECT_FALSE(chest->Effect->activeSelf());
    Engine::PointerEventData e;
    chest->OnPointerClick(e);
    EXPECT_EQ(Toast(), "Win every star of the chapter to open the chest");

    GiveStars({{true, true, true}, {true, true, true}, {true, true, true}, {true, true, true}});
    board->Init();
    EXPECT_EQ(chest->state, RewardCaseState::CanGet);
    EXPECT_TRUE(chest->Effect->activeSelf());
    int dialogs = 0;
    VantorUI::UIEvents::RewardsGranted.Subscribe("test", [&](const RewardList& rewards) {
        ++dialogs;
        EXPECT_EQ(rewards.size(), ModMatch::Current()->GetChapter(0)->RewardList.size());
    });
    const int coins = static_cast<int>(Client::Item()->Coin()->Amount());
    chest->OnPointerClick(e);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(chest->state, RewardCaseState::Rewarded);
    EXPECT_EQ(static_cast<int>(Client::Item()->Coin()->Amount()), coins + 2000);
    chest->OnPointerClick(e);
    EXPECT_EQ(dialogs, 1) << "taken once";
    EXPECT_EQ(Toast(), "The chest is already open");
    EXPECT_EQ(static_cast<int>(Client::Item()->Coin()->Amount()), coins + 2000);
}

}  // namespace
}  // namespace BoardTests

namespace BoardTests {
namespace {

// The chapter page cell, built by hand as a list would hold it: its parts, and a bare marker template.
class LevelPageTest : public StoryBoardsTest {
protected:
    void SetUp() override {
        StoryBoardsTest::SetUp();
        // A third chapter of eight levels: two chapters past the current one.
        ModMatch& chapters = *ModMatch::Current();
        third = std::make_shared<ChapterData>(*chapters.GetChapter(1));
        third->ID = third->Index = 2;
        third->UnlockStarCount = 30;
        third->Matches.clear();
        third->UILine = UILevelLineData{};
        for (int i = 1; i <= 8; ++i) {
            auto row = std::make_shared<MatchData>(*chapters.GetMatch(201));
            row->ID = 300 + i;
            row->Index = i;
            row->Chapter = third;
            third->Matches[row->ID] = row;
            third->UILine->PointList.emplace_back(100.0f * static_cast<float>(i), 10.0f);
        }
        chapters.chapterList[2] = third;
        Engine::GameObject* g = Engine::GameObject::Create("levelPage");
        g->AddComponent<Engine::RectTransform>();
        page = g->AddComponent<LevelPage>();
        auto part = [g](const char* name) {
            Engine::GameObject* c = Engine::GameObject::Create(name);
            c->AddComponent<Engine::RectTransform>();
            c->transform()->SetParent(g->transform(), false);
            return c;
        };
        page->Bg = part("Bg")->AddComponent<Engine::RawImage>();
        page->StarState = part("StarState")->AddComponent<Engine::Text>();
        page->UnlockStarCount = part("UnlockStarCount")->AddComponent<Engine::Text>();
        page->CurrencyAmount = part("CurrencyAmount")->AddComponent<Engine::Text>();
        page->CurrencyIcon = part("CurrencyIcon")->AddComponent<Engine::Image>();
        page->Lock = part("Lock");
        page->BtnUnLock = part("BtnUnLock");
        page->BtnUnlockBeforeTip = part("BtnUnlockBeforeTip");
        page->Panel = part("Panel");
        Engine::GameObject* marker = part("LevelItem");
        marker->AddComponent<LevelItem>();
        marker->SetActive(false);
        page->LevelItemTemplate = marker;
    }
    void Fill(int index) { page->SetData(index, ModMatch::Current()->GetChapterInfo(index)); }
    std::vector<std::string> MarkersShown() const {
        std::vector<std::string> out;
        for (const auto& item : page->Items)
            if (item && item->gameObject()->activeSelf()) out.push_back(item->gameObject()->name());
        return out;
    }
    bool Locked() const { return Shown(page->Lock.get()); }

    ChapterDataPtr third;
    LevelPage* page = nullptr;
};

TEST_F(LevelPageTest, TheChapterLockRuleAndTheLevelsOnThePage) {
    struct Case {
        int index;
        bool locked, unlockButton, beforeTip;
        size_t markers;
    };
    const ChapterDataPtr second = ModMatch::Current()->GetChapter(1);
    for (const Case& c : {Case{0, false, false, false, 4}, Case{1, true, true, false, 4}, Case{2, true, false, true, 6}}) {
        SCOPED_TRACE(c.index);
        Fill(c.index);
        const ChapterDataPtr data = ModMatch::Current()->GetChapter(c.index);
        EXPECT_EQ(page->DataIndex, c.index);
        EXPECT_EQ(page->Bg->texture() != nullptr, data->LevelBg != nullptr);
        EXPECT_EQ(page->StarState->text(), "0/" + std::to_string(ModMatch::Current()->GetChapterTotalStar(c.index)));
        EXPECT_EQ(Locked(), c.locked);
        EXPECT_EQ(Shown(page->BtnUnLock.get()), c.unlockButton);
        EXPECT_EQ(Shown(page->BtnUnlockBeforeTip.get()), c.beforeTip);
        if (c.locked) EXPECT_EQ(page->UnlockStarCount->text(), std::to_string(data->UnlockStarCount));
        if (c.unlockButton) EXPECT_EQ(page->CurrencyAmount->text(), std::to_string(data->CurrencyAmount));
        EXPECT_EQ(MarkersShown().size(), c.markers) << "at most six levels on a page";
    }
    // The eight levels of the third chapter: six markers at the first six points of its line, the
    // four made for the first chapter and two more (named within their batch).
    ASSERT_EQ(page->Items.size(), 6u);
    EXPECT_EQ(MarkersShown(), (std::vector<std::string>{"levelItem0", "levelItem1", "levelItem2", "levelItem3",
                                                        "levelItem0", "levelItem1"}));
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        LevelItem* item = page->Items[i].get();
        EXPECT_EQ(item->Info->Data->ID, 301 + static_cast<int>(i));
        EXPECT_EQ(item->GetComponent<Engine::RectTransform>()->anchoredPosition().x, 100.0f * (i + 1));
    }
    EXPECT_EQ(page->Items[0]->page.get(), page);

    // The rule runs every frame: the second chapter, opened elsewhere, shows open on the next one.
    Fill(1);
    ASSERT_TRUE(Locked());
    Me().SetChapter(1);
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(Shown(page->BtnUnLock.get()));

    // Disabled, it lets go of its picture and hides its markers.
    page->SetEnabled(false);
    EXPECT_EQ(page->Bg->texture(), nullptr);
    EXPECT_TRUE(MarkersShown().empty());
}

TEST_F(LevelPageTest, ItsUnlockButtonBuysTheNextChapterAndShowsItselfCurrent) {
    const ChapterDataPtr data = ModMatch::Current()->GetChapter(1);
    auto diamonds = Client::Item()->GetItem(data->Currency->ID);
    ASSERT_TRUE(diamonds->ChangeAmount(data->CurrencyAmount - 1 - static_cast<int>(diamonds->Amount())));

    // Two chapters on: refused with a tip, no dialog.
    Fill(2);
    page->onClick();
    EXPECT_EQ(Toast(), LocalizedUtil::ToLocalized("GAMEUI_CHAPTERCHOOSEBOARD_CELLVIEWSELECTED_4"));
    EXPECT_EQ(DialogOnTop(), nullptr);

    Fill(1);
    // No blank before the currency on a page.
    auto confirm = [&] { return ConfirmPurchase([this] { page->onClick(); }, "Pay 100" + data->Currency->Name + "Unlock the chapter"); };
    ASSERT_TRUE(confirm());
    EXPECT_EQ(Me().Chapter(), 0) << "one diamond short";
    EXPECT_EQ(Toast(), data->Currency->Name + " is not enough");
    EXPECT_TRUE(Locked());

    ASSERT_TRUE(diamonds->ChangeAmount(1));
    ASSERT_TRUE(confirm());
    EXPECT_EQ(Me().Chapter(), 1);
    EXPECT_EQ(static_cast<int>(diamonds->Amount()), 0);
    EXPECT_EQ(Toast(), "A new chapter is open!");
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(Shown(page->BtnUnLock.get()));
}

}  // namespace
}  // namespace BoardTests
