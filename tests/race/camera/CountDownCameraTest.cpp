/*
 * Runs the pre-race camera frame by frame through its two phases: a looping fly-by over pairs of
 * placements, then a 3-2-1 countdown on a rig placed at the current bike. The fixture counts
 * frames and its listeners note the frame in which a segment ends or GO is raised, so durations
 * are compared as frame counts at 60 to the second. Most tests call the phase methods themselves;
 * the last one lets the race manager trigger them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/camera/CountDownCamera.h"
#include "race/game/RaceManager.h"

using Engine::GameObject;
using Engine::Runtime;
using Engine::Vector3;
using Game::CountDownCamera;

namespace {

class CountDownCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        camera = GameObject::Create("camera")->AddComponent<CountDownCamera>();
        camera->MovieFadeCurve = Engine::AnimationCurve({{0, 1, 0, 0}, {1, 0, 0, 0}});
        // Listeners store the fixture's frame counter, which Run raises before it runs the frame,
        // so the first frame counts as 1.
        camera->OnShowMovieFinish.Add([this] { segmentEnds.push_back(frame); });
        camera->OnCountDownGo.Add([this] { goFrames.push_back(frame); });
        manager = GameObject::Create("bikes")->AddComponent<Game::BikeManager>();
        bike = GameObject::Create("bike")->AddComponent<Game::BikeState>();
        // Away from the origin, so a rig left at its default place would be noticed.
        bike->transform()->SetPosition({100, 0, 0});
        manager->SetCurrentBike(bike);
    }
    void TearDown() override {
        Runtime::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // A fly-by of `n` placements, placement k at x = 10 k.
    void MakeMovie(int n) {
        // Placements lie on the x axis 10 m apart, which lets Pair read the segment back from the
        // camera's position alone.
        auto* movie = GameObject::Create("movie")->AddComponent<Game::CountDownMoviePos>();
        for (int k = 0; k < n; ++k) {
            GameObject* p = GameObject::Create("p" + std::to_string(k));
            p->transform()->SetPosition({10.0f * k, 0, 0});
            movie->MoviePos.emplace_back(p->transform());
        }
    }
    // A rig with numbers 1, 2, 3 and six placements at y = 1 .. 6, used as the template.
    void MakeRig() {
        GameObject* rig = GameObject::Create("rig");
        // The template itself stays inactive, but its three numbers keep their own active flags.
        // The countdown therefore has to hide the two that aren't due.
        rig->SetActive(false);
        auto* pos = rig->AddComponent<Game::CountDownCameraPos>();
        for (int k = 1; k <= 3; ++k) {
            GameObject* num = GameObject::Create("num" + std::to_string(k));
            num->transform()->SetParent(rig->transform());
            pos->NumPos.emplace_back(num);
        }
        for (int k = 1; k <= 6; ++k) {
            GameObject* p = GameObject::Create("cam" + std::to_string(k));
            p->transform()->SetParent(rig->transform());
            p->transform()->SetLocalPosition({0, float(k), 0});
            pos->CameraPos.emplace_back(p->transform());
        }
        camera->CountDownCameraPos._prefab = rig;
    }
    // Frames must be advanced through here and not by the runtime directly, or the recorded frame
    // numbers would fall behind.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            Runtime::RunFrame();
        }
    }
    // The first placement of the segment the camera is on, from its x (placements are 10 m apart).
    int Pair() const { return static_cast<int>(camera->transform()->position().x / 10.0f + 0.01f); }
    // Reads the live rig, not the template, so it may only be called once a countdown has created
    // one. Index 0 is the number 1, so the countdown runs from the back of the list.
    std::vector<bool> Numbers() const {
        std::vector<bool> shown;
        for (const auto& n : camera->countDownCameraPos->NumPos) shown.push_back(n->activeSelf());
        return shown;
    }

    CountDownCamera* camera = nullptr;
    Game::BikeManager* manager = nullptr;
    Game::BikeState* bike = nullptr;
    int frame = 0;
    std::vector<int> segmentEnds, goFrames;
};

TEST_F(CountDownCameraTest, FlyBySegmentsLoopOverPairsEveryFourSeconds) {
    // Six placements give the pairs 0-1, 2-3 and 4-5 before starting over. With five, the last has
    // no partner and is left out, so the loop returns to 0 after 2-3.
    const struct {
        int placements;
        std::vector<int> pairs;  // left placement of each segment, in order
    } cases[] = {{6, {0, 2, 4, 0}}, {5, {0, 2, 0, 2}}};
    for (const auto& c : cases) {
        // Each case needs a fresh world, but the fixture object stays the same, so the counter and
        // the recorded ends are cleared by hand.
        TearDown();
        SetUp();
        frame = 0;
        segmentEnds.clear();
        MakeMovie(c.placements);
        camera->OnWaitingStart();
        EXPECT_TRUE(camera->showMovie);
        std::vector<int> pairs;
        for (size_t s = 0; s < c.pairs.size(); ++s) {
            Run(120);  // halfway along the segment, 5 m past its first placement
            pairs.push_back(Pair());
            Run(120);
        }
        EXPECT_EQ(pairs, c.pairs) << c.placements << " placements";
        // Four segments take 960 frames, but with the first end near frame 241 the fourth may fall
        // just after the run, so only three are required.
        ASSERT_GE(segmentEnds.size(), 3u);
        EXPECT_NEAR(segmentEnds[0], 241, 1) << "the first segment ends at 4 s";
        EXPECT_NEAR(segmentEnds[1] - segmentEnds[0], 240, 1);
    }
}

TEST_F(CountDownCameraTest, CountdownStopsTheFlyByAndReachesGoAfterThreeSeconds) {
    MakeMovie(6);
    MakeRig();
    camera->OnWaitingStart();
    Run(120);  // halfway through the first segment
    camera->OnCountDownStart();
    EXPECT_FALSE(camera->showMovie);
    ASSERT_NE(camera->countDownCameraPos.get(), nullptr);
    EXPECT_EQ(camera->countDownCameraPos->transform()->position(), Vector3(100, 0, 0));
    EXPECT_EQ(Numbers(), (std::vector<bool>{false, false, true}));
    const int start = frame;

    Run(30);  // halfway through the 3: between the first two rig placements (y 1 and 2)
    EXPECT_NEAR(camera->transform()->position().y, 1.5f, 0.05f);
    Run(60);
    EXPECT_EQ(Numbers(), (std::vector<bool>{false, true, false}));
    EXPECT_NEAR(camera->transform()->position().y, 3.5f, 0.05f);
    Run(60);
    EXPECT_EQ(Numbers(), (std::vector<bool>{true, false, false}));
    Run(120);
    ASSERT_EQ(goFrames.size(), 1u);
    EXPECT_NEAR(goFrames[0] - start, 180, 1) << "GO 3 s after the countdown starts";
    EXPECT_EQ(Numbers(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(segmentEnds.empty()) << "the stopped fly-by raised a segment end";
    EXPECT_EQ(camera->runningRoutineCount(), 0u) << "the routine ends a second after GO";
    // Five more seconds show that GO is raised once and not repeated.
    Run(300);
    EXPECT_EQ(goFrames.size(), 1u);

    camera->OnMatchStart();
    EXPECT_FALSE(camera->enabled());
}

// A race must not hang because a scene lacks its camera placements. Both timers still run out: the
// segment's within 245 frames and the countdown's within 190, while the absent rig is reported as
// an error.
TEST_F(CountDownCameraTest, MissingFlyByOrRigStillLeadsToGo) {
    Engine::LogCapture logs;
    camera->OnWaitingStart();
    Run(245);
    EXPECT_EQ(segmentEnds.size(), 1u);  // no placements: the camera stays, the segment still ends
    camera->OnCountDownStart();  // no rig template either
    EXPECT_EQ(camera->countDownCameraPos.get(), nullptr);
    Run(190);
    EXPECT_EQ(goFrames.size(), 1u);
    EXPECT_TRUE(logs.Contains("no countdown rig", Engine::LogLevel::Error));
}

}  // namespace

namespace {

// Here the phase methods are reached through the race manager after Init. The chain is closed by
// two listeners: the segment's end starts the countdown, and GO starts the match, which disables
// the camera.
TEST_F(CountDownCameraTest, FollowsTheRaceManagersPhasesOnceInitialised) {
    auto* race = GameObject::Create("RaceManager")->AddComponent<Game::RaceManager>();
    MakeMovie(2);
    MakeRig();
    camera->Init();
    race->StartWaiting();
    EXPECT_TRUE(camera->showMovie);
    // An offline race starts its countdown at the end of the first segment.
    camera->OnShowMovieFinish.Add([race] { race->StartCountDown(); });
    Run(245);
    EXPECT_FALSE(camera->showMovie);
    EXPECT_NE(camera->countDownCameraPos.get(), nullptr);
    camera->OnCountDownGo.Add([race] { race->StartMatch(); });
    // The countdown began near frame 241, so GO falls near 421; this run ends at 430, leaving a
    // few frames to spare.
    Run(185);
    EXPECT_EQ(goFrames.size(), 1u);
    EXPECT_FALSE(camera->enabled()) << "disabled at match start";
}

}  // namespace
