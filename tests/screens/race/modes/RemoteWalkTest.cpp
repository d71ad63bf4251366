// In TV mode every control of the mode and story boards is reached from the first focused one with
// the direction keys alone, and confirm and back act on them: confirm advances the story, back
// closes the level dialog.
#include "../BoardFixture.h"
#include "client/ModGame.h"
#include "progression/ModStory.h"
#include "progression/tasks/RaceTasks.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "screens/race/hud/GameTaskBoard.h"
#include "screens/race/modes/ChampionshipBoards.h"
#include "screens/race/modes/RankBoard.h"
#include "screens/race/story/StoryDialogue.h"

namespace BoardTests {
namespace {

// Runs the boards with the remote switched on. One case opens a board at a time, asks the fixture
// which controls the direction keys could not reach, and closes it before the next; the other
// presses keys and reads the state of the story and the dialog. The remote is turned on last in
// the set-up, after the base fixture and the sound manager exist.
class RemoteWalk : public BoardFixture {
protected:
    RemoteWalk() {
        moreModules = [](Engine::GameObject* go) { go->AddComponent<ModStory>(); };
    }
    void SetUp() override {
        BoardFixture::SetUp();
        Engine::GameObject::Create("Sfx")->AddComponent<SfxManager>();
        // A fatal assertion inside a helper returns only from that helper. The wrapper makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(RemoteOn());
    }
};

TEST_F(RemoteWalk, EveryControlOfTheBoardsIsReachedWithTheDirectionKeys) {
    struct Case {
        const char* board;
        std::function<bool()> open;
    };
    const Case cases[] = {
        {"challenge", [] { return ChallengeBoard::Show() != nullptr; }},
        {"leaderboard of no ranking", [] { return RankBoard::Show(nullptr) != nullptr; }},
        {"championship ranking",
         [] {
             auto row = std::make_shared<ChampionshipRankInfo>();
             row->Rank = 1;
             row->NickName = "Ann";
             // The list gets the row and a copy of it, and the original is also the own row.
             return ChampionshipRankDialog::Show({row, std::make_shared<ChampionshipRankInfo>(*row)}, row) != nullptr;
         }},
        {"level dialog", [] { return LevelDialog::Show(Level(101)) != nullptr; }},
        {"finish movie", [] { return FinishMovieBoard::Show() != nullptr; }},
        {"challenge panel", [] { return UIGameOverInfoChallenge::Show() != nullptr; }},
    };
    // The race, the current match and its tasks are set up once, before the loop, so they are
    // there for the boards that belong to a running race.
    MakeRace(Level(101), 2);
    Client::Game()->MatchInfo = Level(101);
    RaceTasks::Init(*Level(101));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        ASSERT_TRUE(c.open());
        RunSeconds(0.2f);
        // Comparing with an empty list, rather than checking a count, prints the names of the
        // unreached controls on failure.
        EXPECT_EQ(Unreached(), std::vector<std::string>{});
        ModMenu::Ins()->Back(false);
        RunSeconds(0.1f);
    }
}

TEST_F(RemoteWalk, ConfirmAdvancesTheStoryAndBackClosesTheLevelDialog) {
    StoryBoard* story = StoryBoard::Show(Level(101));
    ASSERT_NE(story, nullptr);
    RunSeconds(1.0f);
    ASSERT_NE(Current(), nullptr);
    // Return acts on the focused control, so the story's button must hold the focus before the
    // presses below.
    EXPECT_EQ(Current()->gameObject(), story->Btn->gameObject());
    ASSERT_EQ(story->items.size(), 1u);
    // The first confirm only completes the line being played, with one item still listed; the
    // second brings the next line, which makes two.
    Press(Engine::KeyCode::Return);
    EXPECT_FALSE(story->isPlay) << "the line completed";
    Press(Engine::KeyCode::Return);
    EXPECT_EQ(story->items.size(), 2u);
    ModMenu::Ins()->Back(false);

    LevelDialog* dialog = LevelDialog::Show(Level(101));
    ASSERT_NE(dialog, nullptr);
    RunSeconds(0.2f);
    Press(Engine::KeyCode::Escape);
    // The cleared level is the sign that the dialog has closed.
    EXPECT_EQ(dialog->CurrentLevelInfo, nullptr) << "back closed the dialog";
}

}  // namespace
}  // namespace BoardTests
