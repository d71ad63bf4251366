// The opening movie: played full screen while the application is paused, the depth camera's
// exit-on-pause flag off meanwhile, then the next scene.
#include "client/CGPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/input/DepthCamera.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/Handheld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Runtime;
using Engine::SceneManager;

namespace {

// Hears the application's pauses, surviving the scene change.
class PauseProbe : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(PauseProbe, Engine::MonoBehaviour, "Tests.PauseProbe")
public:
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

// Runs the test scenes on a reset runtime. The probe is kept across scene loads, so its list of
// pauses can still be read after the movie's scene has been left.
class OpeningMovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        Engine::Resources::SetRoots({VANTOR_TEST_DATA "/Opening"});
        // These two flags are static and not tied to a scene object, so they are put back by hand
        // to keep one test's values out of the next.
        GameClient::CGPlayer::IsSaveExitOnPause = false;
        GameClient::CGPlayer::IsExitOnPauseBefore = false;
        Engine::GameObject* g = Engine::GameObject::Create("probe");
        Engine::DontDestroyOnLoad(g);
        probe = g->AddComponent<PauseProbe>();
    }
    void TearDown() override {
        Runtime::Reset();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        Engine::Application::ResetForTests();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Frames until the active scene is `name` (at most `limit`).
    int FramesUntil(const std::string& name, int limit = 300) {
        int n = 0;
        // Returns 0 if the scene is already active and `limit` if it never comes, without failing
        // by itself, so the caller has to check the number.
        while (SceneManager::GetActiveScene().name() != name && n < limit) {
            Runtime::RunFrame();
            ++n;
        }
        return n;
    }
    PauseProbe* probe = nullptr;
};

}  // namespace

TEST_F(OpeningMovieTest, WithoutADepthCameraTheMoviePlaysPausedThenSceneOneLoads) {
    SceneManager::LoadScene(0);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "CG");
    EXPECT_TRUE(Engine::Handheld::IsPlayingMovie());
    Runtime::RunFrame();  // the player takes over
    EXPECT_TRUE(Runtime::IsPaused());
    EXPECT_EQ(probe->seen, std::vector<bool>{true});
    // The application is paused meanwhile, so a clip timed by the scaled clock would not come to
    // its end. One second is about 60 frames.
    const int frames = FramesUntil("Next");
    EXPECT_NEAR(frames, 60, 2) << "the one-second clip on the unscaled clock";
    EXPECT_FALSE(Runtime::IsPaused());
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(Engine::GameObject::Find("CG"), nullptr);
    EXPECT_FALSE(GameClient::CGPlayer::IsSaveExitOnPause) << "no camera parameter was touched";
    EXPECT_EQ(Engine::Handheld::MovieFrame(), nullptr) << "nothing is drawn headless";
}

TEST_F(OpeningMovieTest, TheDepthCamerasExitOnPauseIsOffWhileTheMoviePlaysAndGivenBack) {
    // The device and its manager must exist before the scene loads, since the flag is already off
    // when `LoadScene` returns, with no frame run.
    Engine::DepthCameraFeed::SetDevicePresent(true);
    Engine::OrbbecManager* sdk = Engine::OrbbecManager::CreateOrbbecManager({});
    ASSERT_TRUE(sdk->Param().IsExitOnPause);
    Engine::LogCapture logs;
    SceneManager::LoadScene(0);
    EXPECT_FALSE(sdk->Param().IsExitOnPause);
    EXPECT_TRUE(logs.Contains("[Orbbec] Reset ExitOnPause to false"));
    // Half of the 60-frame clip, so the movie is still playing when the pause is checked.
    Runtime::RunFrames(30);
    EXPECT_TRUE(Runtime::IsPaused());
    EXPECT_FALSE(Engine::Application::IsQuitRequested()) << "the camera let the pause be";
    FramesUntil("Next");
    EXPECT_TRUE(sdk->Param().IsExitOnPause);
    EXPECT_TRUE(logs.Contains("[Orbbec] Reset ExitOnPause to true"));
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

TEST_F(OpeningMovieTest, AnyInputCancelsTheMovie) {
    SceneManager::LoadScene(0);
    Runtime::RunFrames(10);
    Engine::InputFeed::Tap(Engine::KeyCode::Return);
    EXPECT_LE(FramesUntil("Next"), 2);
    // Ten frames are about 0.17 s. A time below half a second shows that the clip was cut short
    // and did not run out.
    EXPECT_LT(Engine::Handheld::MovieTime(), 0.5f);
}

TEST_F(OpeningMovieTest, WithoutChangingSceneThePlayerStillRemovesItself) {
    SceneManager::LoadScene("Stay");
    // Longer than the 60-frame clip, so the movie has ended and the player has had frames left to
    // remove itself.
    Runtime::RunFrames(80);
    EXPECT_FALSE(Engine::Handheld::IsPlayingMovie());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Stay");
    EXPECT_EQ(Engine::GameObject::Find("CG"), nullptr);
}

TEST_F(OpeningMovieTest, AResumeWhileTheMovieStillPlaysIsNotItsEnd) {
    SceneManager::LoadScene(0);
    Runtime::RunFrames(10);
    // The end of the movie also lifts the pause, so the player cannot take a resume alone as the
    // end. The scene has to stay until the rest of the clip, about 50 frames, has played.
    Runtime::SetPaused(false);  // the window had the focus back
    Runtime::RunFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "CG");
    EXPECT_TRUE(Engine::GameObject::Find("CG"));
    EXPECT_LT(FramesUntil("Next"), 60);
}

TEST_F(OpeningMovieTest, AMissingMovieIsAnErrorAndTheGameGoesOn) {
    Engine::LogCapture logs;
    SceneManager::LoadScene("Broken");
    EXPECT_TRUE(logs.Contains("no movie 'Movies/None'", Engine::LogLevel::Error));
    // With nothing to play, the next scene comes after a single frame, and the application must
    // not be left paused.
    EXPECT_EQ(FramesUntil("Next", 5), 1);
    EXPECT_FALSE(Runtime::IsPaused());
}

TEST_F(OpeningMovieTest, TheMovieEndActionSetsUpTheHomeKeyListenerAndLoadsSceneOne) {
    Engine::GameObject* g = Engine::GameObject::Create("script");
    auto* script = g->AddComponent<GameClient::CGScript>();
    // The end action is reached by its name through the message, without a movie having been
    // played. The scene change is looked for one frame later.
    g->SendMessage("CGEnd");
    (void)script;
    Runtime::RunFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    Engine::GameObject* listener = Engine::GameObject::Find("HomeKeyEvent");
    ASSERT_TRUE(listener) << "it outlives the scene change";
    EXPECT_TRUE(listener->GetComponent<Engine::HomeKeyEvent>());
}
