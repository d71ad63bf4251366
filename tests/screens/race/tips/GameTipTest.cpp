// The in-race tips: the knock-out count and the announced tasks kept for the whole race (a pause
// used to restart them), the distance tips and the device score, the picked-up prop anchored on the
// HUD's prop button, the task announcements, the missile lock's shield, the time gained and the
// finish messages.
#include "../BoardFixture.h"
#include "race/modes/GameModeTiming.h"
#include "screens/race/dialogs/PauseDialog.h"
#include "screens/race/tips/GameTip.h"

namespace BoardTests {
namespace {

// The tips are reached through the HUD, the event bus or a handler called by hand; Tips() asks for
// the instance at each call, so no pointer is kept.
class GameTipTest : public BoardFixture {
protected:
    static GameTip& Tips() { return *GameTip::Ins(); }
    void Pause() {
        mode->Pause();
        PauseDialog::Show(false);
    }
    void Resume() {
        ModMenu::Ins()->Back();
        mode->Resume();
    }
    // The level's tasks for the race, then the HUD.
    void StartWithTasks(const MatchInfoPtr& level, int racers) {
        racing = true;
        MakeRace(level, racers);
        // The tasks are set up before the HUD, so the tips meet them already in place.
        RaceTasks::Init(*level);
        ShowHud();
    }
};

TEST_F(GameTipTest, AKnockOutCountAndTheAnnouncedTasksLastTheWholeRaceNotJustUntilAPause) {
    StartWithTasks(Level(101), 4);
    Send(EventEnum::Game_KillEnemy, {1});
    Send(EventEnum::Game_KillEnemy, {1});
    EXPECT_EQ(Tips().KillEnermyTip->Num, 2);
    Send(EventEnum::Game_End, GameEnd(2, 100, 1, true));  // top three and few crashes: tasks 0 and 2
    EXPECT_EQ(Tips()._taskResult, (std::array<bool, 3>{true, false, true}));

    Pause();
    Resume();
    // One more event on top of the two before the pause: 2 + 1 = 3, where a count lost in the
    // pause would give 1.
    Send(EventEnum::Game_KillEnemy, {1});
    EXPECT_EQ(Tips().KillEnermyTip->Num, 3) << "counting on, not from 0";
    EXPECT_EQ(Tips().KillEnermyTip->Count->text(), "<size=130>K.O. x</size><size=160>3</size>");
    EXPECT_EQ(Tips()._taskResult, (std::array<bool, 3>{true, false, true}));
    // Called by hand with the results unchanged. Tasks 0 and 2 are already marked, so a tip that
    // opened here would be a repeat.
    Tips().OnTaskComplete();
    EXPECT_FALSE(Tips().TaskTip->activeSelf()) << "nothing announced a second time";

    // The next race starts afresh.
    GamePlayBoard::Show(false);
    // Read straight after the board is shown, with no event between, so the reset cannot come from
    // the new race's first knock-out.
    EXPECT_EQ(Tips()._killCount, 0);
    EXPECT_EQ(Tips()._taskResult, (std::array<bool, 3>{false, false, false}));
}

TEST_F(GameTipTest, TwoTasksOfOneEventAreAnnouncedOneAfterTheOtherAndFadeWithTheFirst) {
    StartWithTasks(Level(101), 4);
    Send(EventEnum::Game_End, GameEnd(2, 100, 1, true));
    ASSERT_TRUE(Tips().TaskTip->activeSelf());
    const auto& tasks = RaceTasks::Tasks();
    // Tasks 0 and 2 were completed by the same event and share one text, so the later index is
    // what remains.
    EXPECT_EQ(Tips().TaskInfoText->text(), tasks[2]->Data->Description) << "the second replaced the first at once";
    EXPECT_EQ(Tips().TaskProgressText->text(), tasks[2]->ProgressStr());
    auto* group = Tips().TaskTip->GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Engine::Time::SetTimeScale(0.0f);  // the fade runs in real time
    // At 2.9 s the tip is still opaque, at 2.9 + 0.4 = 3.3 s it is gone; the second task does not
    // buy it a further stay.
    RunSeconds(2.9f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(Tips().TaskTip->activeSelf()) << "faded, still active";
}

TEST_F(GameTipTest, AnOnlineRaceAnnouncesNoTasks) {
    auto online = AsMode(101, MatchMode::Online);
    StartWithTasks(online, 2);
    // First place with no crashes would complete the same tasks as second place with one crash
    // does offline, so the silence comes from the online mode.
    Send(EventEnum::Game_End, GameEnd(1, 100, 0, true, 3001, 4001, GameMode::Racing, MatchMode::Online));
    EXPECT_FALSE(Tips().TaskTip->activeSelf());
}

TEST_F(GameTipTest, DistanceTipsNeedADeviceAboveNineteenAndFadeInOnlyAboveTenMetres) {
    MakeRace(Level(101), 2);
    ShowHud();
    EXPECT_TRUE(Tips().DriftTip->activeSelf());
    DeviceLevel::SetScore(19);
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(Tips().DriftTip->activeSelf());
    EXPECT_FALSE(Tips().BoostTip->activeSelf());

    // The caller keeps this flag and the function updates it by reference. It stays false at 10.0,
    // turns true at 12.34 and false again at 0, and the tween's direction follows it.
    bool shown = false;
    TweenCanvasGroupAlpha* alpha = Tips()._driftAlpha.get();
    ASSERT_NE(alpha, nullptr);
    GameTip::UpdateDistanceTip(10.0f, Tips().DriftText.get(), alpha, shown);
    EXPECT_EQ(Tips().DriftText->text(), "10.0");
    EXPECT_FALSE(shown) << "exactly 10 m does not fade in";
    GameTip::UpdateDistanceTip(12.34f, Tips().DriftText.get(), alpha, shown);
    EXPECT_EQ(Tips().DriftText->text(), "12.3");
    EXPECT_TRUE(shown);
    EXPECT_EQ(alpha->direction(), AnimationOrTween::Direction::Forward);
    // With the old 12.3 left in place, the label fades out with its last number instead of a zero.
    GameTip::UpdateDistanceTip(0.0f, Tips().DriftText.get(), alpha, shown);
    EXPECT_EQ(Tips().DriftText->text(), "12.3") << "no distance, no text";
    EXPECT_FALSE(shown);
    EXPECT_EQ(alpha->direction(), AnimationOrTween::Direction::Reverse);

    // After the finish they stay off.
    DeviceLevel::SetScore(90);
    // The score of 90 would allow the tips again, so from here on it is the finish that keeps them
    // off.
    Player()->OnFinish.Invoke(Player());
    RunSeconds(0.2f);
    EXPECT_FALSE(Tips().DriftTip->activeSelf());
}

TEST_F(GameTipTest, APickedUpPropShowsOnTheHudsPropButtonAndGoesInRealTime) {
    MakeRace(AsMode(103, MatchMode::Normal), 2);
    ShowHud();
    Engine::GameObject* tip = Tips().PropTip.get();
    Tips().OnGainPropEvent(EventEnum::Game_GainProp, {});
    Tips().OnGainPropEvent(EventEnum::Game_GainProp, {PropType::None, 1});
    EXPECT_FALSE(tip->activeSelf()) << "no values, or a kind without a row";

    Player()->bikeProp()->Gain(PropType::Missile);  // sends Game_GainProp
    ASSERT_TRUE(tip->activeSelf());
    Game::BtnGameProp* btn = Hud()->GameControl->BtnGameProp.get();
    const Engine::Vector3 at = btn->transform()->position();
    EXPECT_NEAR(tip->transform()->position().x, at.x, 0.01f) << "on the prop button";
    EXPECT_NEAR(tip->transform()->position().y, at.y, 0.01f);
    // Guards the comparison of x: with the button at 0, a tip that never moved would pass it too.
    EXPECT_NE(at.x, 0.0f);
    Engine::Time::SetTimeScale(0.0f);
    // Scaled time stands still, so these steps are real time: full size at 0.3 s, shrinking at 0.8
    // s, gone at 1.1 s.
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(tip->transform()->localScale().x, 1.0f);
    RunSeconds(0.5f);
    EXPECT_LT(tip->transform()->localScale().x, 1.0f) << "shrinking after 0.7 s";
    RunSeconds(0.3f);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FLOAT_EQ(tip->transform()->position().x, 0.0f);
}

TEST_F(GameTipTest, AMissileLockUsesAPickedUpShieldFirstThenAnEquippedOne) {
    User().EquipedPropList = {6002};
    // Two in stock make each use visible: 2 means untouched, 1 a single use, and 0 would mean the
    // cool-down was passed over.
    Client::Prop()->GetPropInfo(6002)->SetAmount(2);
    MakeRace(AsMode(103, MatchMode::Normal), 2);
    ShowHud();
    Game::BikeAttack* attack = Player()->bikeAttack();
    Player()->bikeProp()->Gain(PropType::Shield);
    attack->OnBeLocked(racersList[1], PropType::Missile);
    EXPECT_TRUE(Tips().LockedTip->activeSelf());
    EXPECT_EQ(Tips().LockedText->text(), "Warning: a Missile has locked on to you!");
    EXPECT_TRUE(Tips().LockedUsePropText->activeSelf());
    EXPECT_TRUE(Player()->bikeProp()->PropSlots.empty()) << "the picked-up shield was used";
    EXPECT_EQ(Client::Prop()->GetPropInfo(6002)->Amount(), 2) << "not the equipped one";

    attack->OnBeLockedCancel();
    EXPECT_FALSE(Tips().LockedUsePropText->activeSelf());
    RunSeconds(0.3f);
    EXPECT_FALSE(Tips().LockedTip->activeSelf());

    // The slot is empty now, so the same lock falls through to the equipped shield.
    attack->OnBeLocked(racersList[1], PropType::Missile);
    EXPECT_EQ(Client::Prop()->GetPropInfo(6002)->Amount(), 1) << "the equipped shield through its button";
    EXPECT_TRUE(Hud()->GameControl->BtnEquipProp->isCD);
    // One shield is still in stock, so the amount staying at 1 is the cool-down's doing and not a
    // lack of shields.
    attack->OnBeLocked(racersList[1], PropType::Missile);
    EXPECT_EQ(Client::Prop()->GetPropInfo(6002)->Amount(), 1) << "nothing while it cools down";
}

TEST_F(GameTipTest, TimeGainedShowsWholeSecondsAndPerfect) {
    MakeRace(Level(102), 1);
    auto* timing = Game::GameModeTiming::TypedIns();
    timing->TimeLeft = 60.0f;
    ShowHud();
    // The fraction is cut off, not rounded: 5.7 gives 5, where rounding would give 6.
    timing->OnRecoverTime.Invoke(true, 5.7f);
    EXPECT_TRUE(Tips().RecoverTimeTip->activeSelf());
    EXPECT_EQ(Tips().RecoverTimeValueText->text(), "+ 5 s");
    EXPECT_TRUE(Tips().RecoverTimePerfectText->gameObject()->activeSelf());
    // Follows a perfect gain directly, so the Perfect label has to be switched off and not merely
    // left alone.
    timing->OnRecoverTime.Invoke(false, 3.0f);
    EXPECT_EQ(Tips().RecoverTimeValueText->text(), "+ 3 s");
    EXPECT_FALSE(Tips().RecoverTimePerfectText->gameObject()->activeSelf());
}

TEST_F(GameTipTest, TheFinishShowsThePlaceOrTheTimeLeft) {
    MakeRace(Level(101), 3);
    ShowHud();
    Player()->SetDistance(985.0f);  // second
    Engine::Runtime::RunFrame();
    Player()->OnFinish.Invoke(Player());
    EXPECT_TRUE(Tips().isGameOver);
    EXPECT_EQ(Tips().GameOverText->text(), "Finished! Your place:");
    EXPECT_EQ(Tips().GameOverTextRank->text(), "2");
}

TEST_F(GameTipTest, ATimedRaceFinishesWithTheTimeLeftOrTimeUp) {
    for (const bool completed : {true, false}) {
        SCOPED_TRACE(completed);
        MakeRace(Level(102), 1);
        auto* timing = Game::GameModeTiming::TypedIns();
        timing->TimeLeft = 60.0f;
        ShowHud();
        timing->TimeLeft = 12.345f;
        // The checkpoints passed decide the message: 12.345 s are left in both passes, yet with a
        // count of 0 the race ends as time up.
        timing->SetPassCount(completed ? timing->CheckerCount() : 0);
        rm->SetGamePhase(Game::GamePhase::Over);
        Player()->OnFinish.Invoke(Player());
        EXPECT_EQ(Tips().GameOverText->text(), completed ? "Finished with 12.35 s to spare!" : "Time is up!");
        EXPECT_EQ(Tips().GameOverTextRank->text(), "");
        // The next pass builds a new race.
        ModMenu::Ins()->Back();
        // Destroyed at once, not at the end of a frame, so that the next MakeRace finds none of
        // these objects.
        for (Engine::GameObject* g : {rm->gameObject(), mode->gameObject(), bm->gameObject()}) Engine::DestroyImmediate(g);
        for (auto* r : racersList) Engine::DestroyImmediate(r->gameObject());
        // The list holds plain pointers to racers just destroyed, so it must be emptied before the
        // next race is built.
        racersList.clear();
    }
}

}  // namespace
}  // namespace BoardTests
