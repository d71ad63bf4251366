// The race task board (the level's tasks with the stars earned before in colour, the tweens at
// their times, the countdown four seconds of game time later) and the finish-movie board (its next
// button opens the result screen).
#include "../BoardFixture.h"
#include "client/ModGame.h"
#include "progression/tasks/RaceTasks.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "screens/race/hud/GameTaskBoard.h"
#include "ui/effects/UIUtilities.h"

namespace BoardTests {
namespace {

class GameTaskBoardTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Engine::GameObject::Create("Sfx")->AddComponent<SfxManager>();
    }
    void Race(MatchInfoPtr level) {
        MakeRace(level, 2);
        Client::Game()->MatchInfo = level;
        RaceTasks::Init(*level);
    }
    static bool Playing(const Engine::Ref<UITweener>& t) { return t && t->enabled(); }
};

TEST_F(GameTaskBoardTest, StarsEarnedBeforeShowInColourAndTheCountdownComesFourSecondsLater) {
    MatchInfoPtr level = Level(101);
    level->TaskResults = {true, false, true};
    Race(level);
    GameTaskBoard* b = GameTaskBoard::Show(false);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(RaceTasks::Tasks().size(), 3u);
    const std::string done = LocalizedUtil::ToLocalized("GAMEUI_GAMETASKBOARD_SETTASKS");
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const bool won = level->TaskResults[i];
        EXPECT_EQ(KivoGrey::IsGrey(b->TaskStars[i].get()), !won);
        EXPECT_EQ(b->TaskDescs[i]->text(), level->Data->LevelTasks[i]->Description);
        EXPECT_EQ(b->TaskValues[i]->text(), won ? done : RaceTasks::Tasks()[i]->ProgressStr());
    }

    // The tweens: back and title at once, the tag at 0.25 s, task k at (k + 1) x 0.25 s.
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(Playing(b->BackTweener));
    EXPECT_TRUE(Playing(b->TitleTweener));
    EXPECT_FALSE(Playing(b->TaskTweeners[0]));
    RunSeconds(0.3f);
    EXPECT_TRUE(Playing(b->TagTweener) || b->TagTweener->tweenFactor() >= 1.0f);
    EXPECT_TRUE(Playing(b->TaskTweeners[0]));
    EXPECT_FALSE(Playing(b->TaskTweeners[1]));

    // The countdown waits for game time, whatever the tweens do: held while the game is paused.
    for (auto& t : b->TaskTweeners) t->SetEnabled(false);
    Engine::Time::SetTimeScale(0.0f);
    RunSeconds(5.0f);
    EXPECT_EQ(CountDownBoard::Ins(), nullptr);
    Engine::Time::SetTimeScale(1.0f);
    RunSeconds(3.5f);
    EXPECT_EQ(CountDownBoard::Ins(), nullptr);
    RunSeconds(0.3f);
    EXPECT_NE(CountDownBoard::Ins(), nullptr);
    EXPECT_EQ(TopGroupItems(), std::vector<std::string>{"CountDownBoard"});
}

TEST_F(GameTaskBoardTest, TheFinishMovieBoardsNextOpensTheResultScreen) {
    Race(Level(101));
    FinishMovieBoard* b = FinishMovieBoard::Show();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(TopGroupItems(), std::vector<std::string>{"FinishMovieBoard"});
    ASSERT_TRUE(Click("UI/Modules/Menu/Group/FinishMovieBoard(Clone)/Back/BtnNext"));
    EXPECT_NE(GameOverBoard::Ins(), nullptr);
}

}  // namespace
}  // namespace BoardTests
