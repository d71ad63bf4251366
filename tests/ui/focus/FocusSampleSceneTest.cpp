// The scene to try the remote in: the game boots in TV mode, the sample board opens once the client
// has entered, the remote uses it, and the back key on the board ends the run.
#include "client/Client.h"
#include "client/Wiring.h"
#include "engine/android/DesktopHost.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "services/Wiring.h"
#include "services/native/ModNative.h"
#include "tests/ui/UIFixture.h"
#include "ui/focus/FocusManager.h"
#include "ui/focus/FocusSampleBoard.h"

namespace {

class FocusSampleSceneTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The booting game below the UI: the client's and the services' own wiring.
        GameClient::ClientWiring::Install();
        GameClient::ServicesWiring::Install();
        GameUI::UIWiring::Install();
        Engine::Resources::SetRoots({VANTOR_GENERATED_ASSETS_DIR, VANTOR_ASSETS_DIR});
        GameClient::ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(std::make_shared<Engine::DesktopHost>());
    }
    void TearDown() override {
        UITest::TearDown();
        GameClient::ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(nullptr);
    }
};

TEST_F(FocusSampleSceneTest, TheSampleSceneOpensTheBoardInTVModeAndEndsOnBack) {
    Engine::SceneManager::LoadScene("FocusSample");
    for (int i = 0; i < 600 && !GameUI::FocusSampleBoard::Ins(); ++i) Engine::Runtime::RunFrame();
    ASSERT_NE(GameUI::FocusSampleBoard::Ins(), nullptr);
    EXPECT_TRUE(GameClient::Client::IsInited());
    Engine::Runtime::RunFrames(2);
    ASSERT_TRUE(Joystick::FocusManager::TVMode());
    ASSERT_NE(Joystick::FocusManager::Ins()->CurrentFocusItem.get(), nullptr);
    EXPECT_EQ(Joystick::FocusManager::Ins()->CurrentFocusItem->name(), "BtnA");
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    Engine::InputFeed::Tap(Engine::KeyCode::Escape);
    Engine::Runtime::RunFrames(3);
    EXPECT_EQ(GameUI::FocusSampleBoard::Ins(), nullptr);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

}  // namespace
