// The boards no game road opens yet, reached from the developer menu: the menu asks for a board by
// name and the race screens open it.
#include "BoardFixture.h"
#include "debug/DebugEvents.h"
#include "screens/race/hud/GameTaskBoard.h"
#include "screens/race/story/StoryDialogue.h"

namespace BoardTests {
namespace {

class DeveloperBoardsTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Engine::GameObject::Create("Sfx")->AddComponent<SfxManager>();
    }
    template <class T>
    static T* Open() {
        T* board = Engine::FindObjectOfType<T>();
        return board && board->gameObject()->activeInHierarchy() ? board : nullptr;
    }
};

TEST_F(DeveloperBoardsTest, TheDeveloperMenusNamesOpenTheirBoards) {
    DebugEvents::BoardWanted("LevelDialog");
    Engine::Runtime::RunFrame();
    LevelDialog* dialog = Open<LevelDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->CurrentLevelInfo, nullptr);
    EXPECT_EQ(dialog->CurrentLevelInfo, ModMatch::Current()->GetCurrentMatch(User().Chapter()))
        << "the level the player is on";

    DebugEvents::BoardWanted("GameTaskBoard");
    Engine::Runtime::RunFrame();
    EXPECT_NE(Open<GameTaskBoard>(), nullptr);
    EXPECT_EQ(TopGroupItems(), std::vector<std::string>{"GameTaskBoard"});

    DebugEvents::BoardWanted("FinishMovieBoard");
    Engine::Runtime::RunFrame();
    EXPECT_NE(Open<FinishMovieBoard>(), nullptr);
    EXPECT_EQ(TopGroupItems(), std::vector<std::string>{"FinishMovieBoard"});

    // A name the screens do not own opens nothing.
    DebugEvents::BoardWanted("NoSuchBoard");
    Engine::Runtime::RunFrame();
    EXPECT_EQ(TopGroupItems(), std::vector<std::string>{"FinishMovieBoard"});
}

}  // namespace
}  // namespace BoardTests
