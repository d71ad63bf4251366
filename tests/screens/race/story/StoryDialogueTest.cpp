// The level dialog and the story board: the level and loadout shown, the confirm's checks (silent
// tips), the stamina spent and the story board half a second later; the lines typed one by one
// (a press completes a line, the next press shows the next), the story marked played and the race
// started; a played story, or a level without lines, starting at once.
#include "../BoardFixture.h"
#include "client/DataDef.h"
#include "client/ModGame.h"
#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModStamina.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "progression/ModStory.h"
#include "screens/race/story/StoryDialogue.h"

namespace BoardTests {
namespace {

class StoryDialogueTest : public BoardFixture {
protected:
    StoryDialogueTest() {
        moreModules = [](Engine::GameObject* go) { go->AddComponent<ModStory>(); };
    }
    void SetUp() override {
        BoardFixture::SetUp();
        Engine::GameObject::Create("Sfx")->AddComponent<SfxManager>();
    }
    static int Stamina() { return User().Stamina->NowValue(); }
    static void SetStamina(int v) { ASSERT_TRUE(Client::Stamina()->ChangeStamina(v - Stamina())); }
    static std::string Text(const Engine::Ref<Engine::Text>& t) { return t ? t->text() : "<none>"; }
    static bool Shown(const Engine::Ref<Engine::GameObject>& g) { return g && g->activeSelf(); }
    // A press of the board's advance button, as a tap or the remote's confirm gives it.
    static void Advance(StoryBoard& b) { ASSERT_TRUE(Engine::EventSystem::Click(b.Btn->gameObject())); }
};

TEST_F(StoryDialogueTest, TheLinesTypeOneByOneAndTheLastPressMarksTheStoryAndStartsTheRace) {
    MatchInfoPtr level = Level(101);
    ASSERT_FALSE(level->IsStoryPlayed);
    StoryBoard* b = StoryBoard::Show(level);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    ASSERT_EQ(b->storyList.size(), 3u);
    const float listHeight = b->List->sizeDelta().y;

    // Nothing before the first line's 0.8 s: a press is ignored.
    RunSeconds(0.5f);
    EXPECT_TRUE(b->items.empty());
    Advance(*b);
    EXPECT_TRUE(b->items.empty());
    RunSeconds(0.4f);
    ASSERT_EQ(b->items.size(), 1u);
    EXPECT_TRUE(b->isPlay);
    EXPECT_FLOAT_EQ(b->List->sizeDelta().y, listHeight + StoryBoard::kLineHeight);
    StoryItem& first = *b->items[0];
    EXPECT_LT(first.Typewriter->revealed(), static_cast<int>(b->storyList[0].Msg.size())) << "still typing";
    // The speaker of the first line stands on the left, the second's on the right.
    EXPECT_TRUE(Shown(first.LeftArrows));
    EXPECT_FALSE(Shown(first.RightArrows));
    EXPECT_FLOAT_EQ(first.ChatBox->pivot().x, 0.0f);

    // A press while typing completes the line and stays on it; the next press shows the next line.
    Advance(*b);
    EXPECT_EQ(Text(first.Msg), b->storyList[0].Msg);
    EXPECT_FALSE(b->isPlay);
    EXPECT_EQ(b->schedule, 1);
    EXPECT_EQ(b->items.size(), 1u);
    Advance(*b);
    ASSERT_EQ(b->items.size(), 2u);
    EXPECT_TRUE(Shown(b->items[1]->RightArrows));
    EXPECT_FLOAT_EQ(b->items[1]->ChatBox->pivot().x, 1.0f);
    // A line left alone types itself out.
    RunSeconds(5.0f);
    EXPECT_FALSE(b->isPlay);
    Advance(*b);
    RunSeconds(5.0f);
    EXPECT_EQ(b->items.size(), 3u);
    EXPECT_TRUE(b->isOver);
    EXPECT_FALSE(level->IsStoryPlayed);
    EXPECT_NE(Client::Game()->MatchInfo, level);

    Advance(*b);
    EXPECT_TRUE(level->IsStoryPlayed);
    EXPECT_EQ(Client::Game()->MatchInfo, level);
}

TEST_F(StoryDialogueTest, APlayedStoryOrALevelWithoutLinesStartsAtOnceWithTheBoardHidden) {
    struct Case {
        int level;
        bool played;
    };
    for (const Case c : {Case{101, true}, Case{102, false}}) {
        SCOPED_TRACE(c.level);
        MatchInfoPtr level = Level(c.level);
        level->IsStoryPlayed = c.played;
        StoryBoard* b = StoryBoard::Show(level);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->gameObject()->activeSelf());
        EXPECT_TRUE(b->storyList.empty());
        EXPECT_EQ(Client::Game()->MatchInfo, level);
        ModMenu::Ins()->Back(false);
    }
}

TEST_F(StoryDialogueTest, LinesOfTheSameOrderLogTheOrderErrorButAllShow) {
    for (auto& [id, line] : ModStory::Current()->StoryDataList)
        if (line.MatchID == 101) line.IndexInMatch = 1;
    Engine::LogCapture logs;
    StoryBoard* b = StoryBoard::Show(Level(101));
    ASSERT_NE(b, nullptr);
    RunSeconds(0.9f);
    for (int i = 0; i < 6; ++i) Advance(*b);
    EXPECT_EQ(b->items.size(), 3u);
    EXPECT_TRUE(b->isOver);
    EXPECT_TRUE(logs.Contains(StoryBoard::kOrderError, Engine::LogLevel::Error));
    Advance(*b);
    EXPECT_EQ(Client::Game()->MatchInfo->Data->ID, 101);
}

TEST_F(StoryDialogueTest, TheLevelDialogShowsTheLevelAndItsConfirmChecksSilentlyThenOpensTheStory) {
    auto row = std::make_shared<MatchData>(*Level(103)->Data);
    row->Index = 2;  // the third match of the first chapter
    ASSERT_EQ(row->Chapter.lock()->Index, 0);
    auto level = std::make_shared<MatchInfo>(row);
    level->TaskResults = {true, false, false};
    LevelDialog* d = LevelDialog::Show(level);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Text(d->Name), row->Name);
    EXPECT_EQ(Text(d->Index), "01-03");
    EXPECT_EQ(Text(d->Mode), DataDef::GameModeName(row->GameMode));
    EXPECT_EQ(Text(d->NeedHero), LocalizedUtil::ToLocalized("GAMEUI_CHAMPIONSHIPDETAILBOARD_INIT"));
    EXPECT_TRUE(d->Task[0].Star->gameObject()->activeSelf());
    EXPECT_FALSE(d->Task[1].Star->gameObject()->activeSelf());
    EXPECT_EQ(Text(d->Task[1].TaskDesc), row->LevelTasks[1]->Description);
    EXPECT_FALSE(Shown(d->Mask));

    // The required hero, then too little stamina: a tip without a sound, nothing spent.
    row->NeedHero = Client::Hero()->Item(3004);
    ASSERT_NE(User().ChoosedHeroID(), 3004);
    sounds.clear();
    d->OnBtnOKClick();
    EXPECT_EQ(Toast(), "This level needs the hero <color=#FFD040>" + row->NeedHero->Name + "</color>");
    row->NeedHero = nullptr;
    SetStamina(row->NeedStamina - 1);
    d->OnBtnOKClick();
    EXPECT_EQ(Toast(), "Not enough stamina.");
    EXPECT_EQ(Count("Audio/SFX_Cant"), 0);
    EXPECT_EQ(Stamina(), row->NeedStamina - 1);

    // Enough: spent, the dialog covered, and half a second later the story board instead of it.
    SetStamina(row->NeedStamina + 2);
    d->OnBtnOKClick();
    EXPECT_EQ(Stamina(), 2);
    EXPECT_TRUE(Shown(d->Mask));
    d->OnBtnOKClick();
    EXPECT_EQ(Stamina(), 2) << "once covered, confirm does nothing";
    RunSeconds(0.6f);
    EXPECT_EQ(d->CurrentLevelInfo, nullptr) << "the dialog left the stack";
    StoryBoard* b = StoryBoard::Ins();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Match, level);
}

}  // namespace
}  // namespace BoardTests
