/*
 * Drives the show stage of the menu scene: the camera's glide between posts, the cached bike and
 * hero models, taps on the stage, the free view and the bike switch. The stage is a single object
 * reached through Show(), and most tests call it directly without opening a board. The boards'
 * entry events steer it too, as the last two tests show. Glides and the wait for the free view run
 * on scaled time, while the bike switch runs on real time. A screen point is worth taking only
 * after the camera has landed, so tests wait out the glide before tapping.
 */
#include "MenusFixture.h"
#include "screens/menus/garage/GarageBoard.h"
#include "engine/core/LayerMask.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "screens/menus/show/RotateAroundCamera.h"

namespace MenuTests {
namespace {

class ModelShowTest : public MenusFixture {
protected:
    static Engine::Transform* CameraT() { return Show()->Camera->transform(); }
    // The screen point of the shown bike's collider.
    static Engine::Vector2 BikeOnScreen() {
        // Needs a shown bike with a box collider. The centre of its world bounds is projected
        // through the show camera, so the point holds for the camera's present place and has to be
        // taken again after a move.
        auto* box = Show()->Bike()->GetComponent<Engine::BoxCollider>();
        const Engine::Vector3 p = Show()->Camera->WorldToScreenPoint(box->bounds().center());
        return {p.x, p.y};
    }
    static void PressAt(Engine::Vector2 p) {
        // The pointer is placed before the button goes down, and press and release fall in
        // separate frames so that both are seen. This goes through the input system, where a UI
        // page can catch the press; TapAt calls the stage directly.
        Engine::InputFeed::SetMousePosition({p.x, p.y, 0});
        Engine::InputFeed::MouseButtonDown(0);
        Engine::Runtime::RunFrame();
        Engine::InputFeed::MouseButtonUp(0);
        Engine::Runtime::RunFrame();
    }
};

TEST_F(ModelShowTest, TheGlideLandsOnThePostAfterPointThreeScaledSecondsAndRestartsFromWhereTheCameraStands) {
    ASSERT_NE(Show(), nullptr) << "the menu scene's stage";
    Show()->ChangeCameraPos(ModelShow::CameraPos::HeroBoard);
    Engine::Runtime::RunFrame();
    Engine::Runtime::RunFrame();
    const Engine::Vector3 midway = CameraT()->position();
    EXPECT_NE(midway, Show()->CameraPosHeroBoard->position());
    // The same post again: the glide starts over from here, so it lands 0.3 s later, not earlier.
    Show()->ChangeCameraPos(ModelShow::CameraPos::HeroBoard);
    float t = 0;
    // Stops one step short of the landing; the small margin absorbs rounding in the summed frame
    // times. With frames of 1/60 s and a glide of 0.3 s it runs 17 frames, to t = 0.283.
    while (t + Engine::Time::deltaTime() < ModelShow::LerpTime - 1e-4f) {
        Engine::Runtime::RunFrame();
        t += Engine::Time::deltaTime();
    }
    EXPECT_NE(CameraT()->position(), Show()->CameraPosHeroBoard->position()) << "not before 0.3 s";
    Engine::Runtime::RunFrame();
    Engine::Runtime::RunFrame();
    // The comparison is with the post itself, so the glide has to finish on its exact position and
    // rotation.
    EXPECT_EQ(CameraT()->position(), Show()->CameraPosHeroBoard->position());
    EXPECT_EQ(CameraT()->rotation(), Show()->CameraPosHeroBoard->rotation());

    // Paused time holds the glide.
    Engine::Time::SetTimeScale(0.0f);
    Show()->ChangeCameraPos(ModelShow::CameraPos::MainMenu);
    RunSeconds(0.5f);
    EXPECT_EQ(CameraT()->position(), Show()->CameraPosHeroBoard->position());
}

TEST_F(ModelShowTest, ShowModelsAreLoadedOnceAndASecondShowOfTheShownBikeChangesNothing) {
    Show()->ShowBike("Bike/Bike_4001");
    Engine::GameObject* first = Show()->Bike();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag(), "Bike");
    EXPECT_EQ(first->layer(), Engine::LayerMask::NameToLayer("15_Player"));
    // The 40 degree turn serves as a marker: it survives a second call for the bike already shown,
    // and is gone once another bike has been shown in between.
    first->transform()->SetLocalEulerAngles({0, 40, 0});
    Show()->ShowBike("Bike/Bike_4001");
    EXPECT_NEAR(first->transform()->localEulerAngles().y, 40.0f, 1e-3f) << "no reset of its rotation";

    Show()->ShowBike("Bike/Bike_4002");
    EXPECT_FALSE(first->activeSelf());
    Show()->ShowBike("Bike/Bike_4001");
    // The same object pointer proves that the model was kept while hidden.
    EXPECT_EQ(Show()->Bike(), first) << "cached, not loaded again";
    EXPECT_EQ(Show()->Bike()->transform()->localEulerAngles(), Engine::Vector3::zero());

    log.Clear();
    Show()->ShowBike("Bike/Bike_9999");
    EXPECT_TRUE(log.Contains("==>bike prefab not found Bike/Bike_9999", Engine::LogLevel::Error));
    // A missing prefab must leave the current model alone, so the new one has to be found before
    // the old one is hidden.
    EXPECT_EQ(Show()->Bike(), first) << "the shown bike stays";
    EXPECT_EQ(Show()->ShowHero("Hero/Hero_9999"), nullptr);
    EXPECT_TRUE(log.Contains("==>hero prefab not found Hero/Hero_9999", Engine::LogLevel::Error));
    DriverShow* hero = Show()->ShowHero("Hero/Hero_3001");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->gameObject()->tag(), "Player");
}

TEST_F(ModelShowTest, TapsOnTheStageOpenBoardsByPostAndNeverThroughTheUI) {
    OpenMainBoard();
    // Longer than the 0.3 s glide, so the camera stands still before the bike's screen point is
    // computed.
    RunSeconds(0.4f);
    ASSERT_NE(Show()->Bike(), nullptr);
    log.Clear();
    Show()->TapAt(BikeOnScreen());
    Engine::Runtime::RunFrame();
    EXPECT_NE(GarageBoard::Ins(), nullptr) << "the garage\n" << Logged(Engine::LogLevel::Debug);
    // Going back does not count on the board to place the camera: the post is set here and the
    // glide waited out, so that the next tap starts from the main menu post.
    auto backToMain = [this] {
        ModMenu::Ins()->Back();
        Engine::Runtime::RunFrame();
        Show()->ChangeCameraPos(ModelShow::CameraPos::MainMenu);
        RunSeconds(0.4f);
    };
    backToMain();

    // A full-screen UI page over the stage: the press reaches no model.
    ModMenu::Ins()->Overlay({"UI/Dialog/DialogBlackBG"}, "");
    Engine::Runtime::RunFrame();
    PressAt(BikeOnScreen());
    Engine::Runtime::RunFrame();
    EXPECT_EQ(GarageBoard::Ins(), nullptr);
    ModMenu::Ins()->Back();
    Engine::Runtime::RunFrame();
    // The same press is repeated with the page gone. Without this counterpart, the check above
    // would also pass if the press simply missed the bike.
    PressAt(BikeOnScreen());
    Engine::Runtime::RunFrame();
    EXPECT_NE(GarageBoard::Ins(), nullptr) << "the same press without the page";
    backToMain();

    // At the upgrade post the bike takes no taps; at the bike post a tap is the free view.
    log.Clear();
    Show()->ChangeCameraPos(ModelShow::CameraPos::MotorUpdateBoard);
    RunSeconds(0.4f);
    // TapAt skips the UI, so it is the post that refuses the tap here and not a page in the way.
    Show()->TapAt(BikeOnScreen());
    Engine::Runtime::RunFrame();
    EXPECT_EQ(GarageBoard::Ins(), nullptr);
    EXPECT_FALSE(log.Contains("TopBoardBack"));
}

TEST_F(ModelShowTest, TheFreeViewHandsTheBikeToTheOrbitCameraAfterPointThreeScaledSeconds) {
    auto* orbit = Show()->Camera->GetComponent<RotateAroundCamera>();
    ASSERT_NE(orbit, nullptr);
    Show()->ChangeCameraPos(ModelShow::CameraPos::Free);
    // 15 frames, or 0.25 s, which is before the 0.3 s mark; the 0.1 s below brings it to 0.35 s.
    RunSeconds(0.25f);
    EXPECT_EQ(orbit->Target, nullptr);
    RunSeconds(0.1f);
    EXPECT_EQ(orbit->Target, Show()->BikeShowPos.get());
    Show()->ShowBike("Bike/Bike_4001");
    // A turn as the player might leave it. Going to the bike post has to undo it and release the
    // orbit target at once, with no frame run in between.
    Show()->Bike()->transform()->SetLocalEulerAngles({0, 30, 0});
    Show()->ChangeCameraPos(ModelShow::CameraPos::BikeBoard);
    EXPECT_EQ(orbit->Target, nullptr);
    EXPECT_EQ(Show()->Bike()->transform()->localEulerAngles(), Engine::Vector3::zero());

    // Leaving the free view before its wait: the orbit never starts.
    Show()->ChangeCameraPos(ModelShow::CameraPos::Free);
    RunSeconds(0.1f);
    Show()->ChangeCameraPos(ModelShow::CameraPos::BikeBoard);
    // Long enough to pass the moment when the cancelled wait would have ended, so a start still
    // pending would show up here.
    RunSeconds(0.5f);
    EXPECT_EQ(orbit->Target, nullptr);
}

TEST_F(ModelShowTest, TheBikeSwitchTakesPointFourRealSecondsAndWraps) {
    Show()->SetGarageList({"Bike/Bike_4001"});
    Show()->ShowBike("Bike/Bike_4001");
    Show()->ShowNext(0);
    EXPECT_FALSE(Show()->isSwitching()) << "one bike: nothing to switch to";

    Show()->SetGarageList({"Bike/Bike_4001", "Bike/Bike_4002", "Bike/Bike_4003"});
    Engine::Time::SetTimeScale(0.0f);  // real time
    // The argument is the index of the current bike. Index 2 is the last of three, so the next one
    // is index 0, Bike_4001.
    Show()->ShowNext(2);
    EXPECT_TRUE(Show()->isSwitching());
    Show()->ShowNext(2);  // ignored while running
    // The new model is already in place at 0.25 s although the switch has not run its 0.4 s; the
    // 0.2 s below takes it to 0.45 s.
    RunSeconds(0.25f);
    ASSERT_NE(Show()->Bike(), nullptr);
    EXPECT_EQ(Show()->Bike()->name(), "Bike_4001_show(Clone)") << "from the last to the first";
    RunSeconds(0.2f);
    EXPECT_FALSE(Show()->isSwitching());
    // Going back from index 0 wraps to index 2, Bike_4003.
    Show()->ShowPre(0);
    RunSeconds(0.45f);
    EXPECT_EQ(Show()->Bike()->name(), "Bike_4003_show(Clone)") << "from the first to the last";
    EXPECT_EQ(Show()->Bike()->transform()->localPosition(), Engine::Vector3::zero()) << "slid in";
}

// Classify is a static function of the horizontal distance, so this test needs no scene and no
// fixture.
TEST(MotorViewGestures, ADragIsASwipeBeyondAHundredPixelsAndATapBelowThirty) {
    using G = MotorView::Gesture;
    // Both limits are exclusive: 29 is a tap and 30 is nothing, 100 is nothing and 101 is a swipe.
    // A negative distance means the next bike and a positive one the previous.
    const std::pair<float, G> cases[] = {{-101, G::Next}, {-100, G::None}, {100, G::None}, {101, G::Previous},
                                         {29, G::Tap},    {-29, G::Tap},   {30, G::None}, {0, G::Tap}};
    for (auto [dx, g] : cases) EXPECT_EQ(MotorView::Classify(dx), g) << dx;
}

}  // namespace
}  // namespace MenuTests

namespace MenuTests {
namespace {

TEST_F(ModelShowTest, ThePreparationBoardsEntryTurnsTheCameraToItsPostWithTheChosenModels) {
    // The event alone is sent and no board is opened, so the stage has to react to the page name.
    // The results are read without running a frame, so the post and the models must change within
    // the send.
    Client::EventMgr()->SendEvent(EventEnum::UI_EnterMenu, {std::string("GamePrepareBoard")});
    EXPECT_EQ(Show()->currentPos(), ModelShow::CameraPos::PrepareBoard);
    ASSERT_NE(Show()->Bike(), nullptr);
    EXPECT_NE(Show()->Hero(), nullptr);
    // A page name the stage does not know leaves the camera at the post it had.
    Client::EventMgr()->SendEvent(EventEnum::UI_EnterMenu, {std::string("SomeOtherBoard")});
    EXPECT_EQ(Show()->currentPos(), ModelShow::CameraPos::PrepareBoard);
}

TEST_F(ModelShowTest, TheRandomMatchBoardsEntryShowsTheChosenBikeAloneAtTheOnlinePost) {
    Client::EventMgr()->SendEvent(EventEnum::UI_EnterMenu, {std::string("NetMatchBoard")});
    EXPECT_EQ(Show()->currentPos(), ModelShow::CameraPos::OnlinePrepareBoard);
    ASSERT_NE(Show()->Bike(), nullptr);
    EXPECT_TRUE(Show()->Bike()->activeSelf());
    EXPECT_EQ(Show()->Hero(), nullptr) << "the hero is hidden";
}

}  // namespace
}  // namespace MenuTests
