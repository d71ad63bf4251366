// The boards no game road opens yet, reached from the developer menu: the menu asks for a board by
// name and the race screens open it.
#include "BoardFixture.h"
#include "client/records/SettingInfo.h"
#include "debug/DebugEvents.h"
#include "progression/guide/StoryGuides.h"
#include "screens/race/GuideControlSettingBoard.h"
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

// The tutorial's control choice: each button saves its mode, closes the board and its backdrop, and
// lets a waiting first race go on; with no first race armed the close does nothing more.
TEST_F(DeveloperBoardsTest, TheControlChoiceSavesItsModeClosesAndLetsTheFirstRaceGoOn) {
    const struct {
        const char* button;
        GameControlMode mode;
    } cases[] = {{"BtnMode", GameControlMode::Btn}, {"BtnGravity", GameControlMode::GravitySwipe}};
    SettingInfo* setting = User().Setting.get();
    ASSERT_NE(setting, nullptr);
    for (const bool armed : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (armed ? ", guide 1 armed" : ""));
            setting->SetControlMode(c.mode == GameControlMode::Btn ? GameControlMode::GravitySwipe : GameControlMode::Btn);
            StoryGuide_1_Game guide;
            if (armed) StoryGuide_1_Game::Ins = &guide;
            DebugEvents::BoardWanted("GuideControlSettingBoard");
            Engine::Runtime::RunFrame();
            GuideControlSettingBoard* board = Open<GuideControlSettingBoard>();
            ASSERT_NE(board, nullptr);
            ASSERT_NE(ModHelp::Ins(), nullptr);
            ASSERT_NE(ModHelp::Ins()->TopGroup(), nullptr);
            EXPECT_EQ(ModHelp::Ins()->TopGroup()->size(), 2u) << "on the help layer, over the backdrop";
            Engine::Transform* button = board->transform()->Find(c.button);
            ASSERT_NE(button, nullptr);
            Engine::EventSystem::Click(button->gameObject());
            Engine::Runtime::RunFrame();
            EXPECT_EQ(setting->ControlMode(), c.mode);
            EXPECT_EQ(Open<GuideControlSettingBoard>(), nullptr);
            EXPECT_EQ(ModHelp::Ins()->TopGroup(), nullptr) << "the backdrop goes with it";
            EXPECT_EQ(guide.GoNext, armed);
            StoryGuide_1_Game::Ins = nullptr;
        }
}

}  // namespace
}  // namespace BoardTests
