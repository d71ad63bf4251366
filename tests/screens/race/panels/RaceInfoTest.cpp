// The race information panels: lap races (place, laps, endless races, even frames), timed races
// (check points, distance, the time left turning red and back) and elimination races (the place
// among those still in, the ticks and the warning of the last seconds, knock-out messages, and a
// covering dialog in the middle of a turn).
#include "../BoardFixture.h"
#include "race/RaceEvents.h"
#include "race/combat/CombatScene.h"
#include "race/modes/GameModeElimination.h"
#include "race/modes/GameModeTiming.h"
#include "screens/race/dialogs/PauseDialog.h"
#include "screens/race/panels/UIRaceInfo.h"

namespace BoardTests {
namespace {

// Builds a race, shows the HUD and takes its RaceInfo panel as the type the game mode calls for.
// The tests then move the riders or the mode's clocks directly, run a chosen number of frames or
// seconds, and compare the panel's texts, colours and sounds. Timing matters throughout, because
// the panels refresh on certain frames or after certain intervals and not at the moment a value is
// set. Resume undoes a pause with a covering dialog, for the tests that check what a panel keeps.
class RaceInfoTest : public BoardFixture {
protected:
    // The level's row with its laps changed, for this test only.
    static MatchInfoPtr WithTurn(int id, int turn) {
        // Works on a copy, so the row in the match table keeps its laps for other tests.
        auto row = std::make_shared<MatchData>(*ModMatch::Current()->GetMatch(id));
        row->Turn = turn;
        return std::make_shared<MatchInfo>(row);
    }
    template <class T>
    static T* Panel() {
        // Gives null when the HUD holds another kind of panel, which is how a test notices that
        // the mode chose the wrong one.
        return dynamic_cast<T*>(Hud()->RaceInfo.get());
    }
    // Runs to a frame of the given parity.
    static void ToFrameParity(int parity) {
        while (Engine::Time::frameCount() % 2 != parity) Engine::Runtime::RunFrame();
    }
    void Resume() {
        // The dialog goes first, so the HUD is back before the race runs again. This is the
        // reverse of Pause followed by Show.
        ModMenu::Ins()->Back();
        mode->Resume();
    }
};

TEST_F(RaceInfoTest, TheLapPanelShowsPlaceAndLapsOfRidersCountedFromZero) {
    MakeRace(WithTurn(101, 3), 4);
    ShowHud();
    auto* panel = Panel<UIRaceInfoRacing>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Turn->text(), "1/3");
    EXPECT_EQ(panel->RaceTime->raceTime->text(), "0:0.0");
    Player()->SetTurn(1);
    Player()->SetRunTime(62.5f);
    // The speed is cut off and not rounded: 123.9 reads "123".
    PlayerControl()->SetSpeed(123.9f);
    Player()->SetDistance(975.0f);  // behind two rivals
    Engine::Runtime::RunFrames(3);
    EXPECT_EQ(panel->Turn->text(), "2/3") << "lap k + 1 while k are done";
    EXPECT_EQ(panel->rank->text(), "3/4");
    EXPECT_EQ(panel->Speed->text(), "123");
    // 62.5 seconds are 1 minute and 2.5 seconds, with the fraction in three digits.
    EXPECT_EQ(panel->RaceTime->raceTime->text(), "1:2.500");

    // Refreshed on even frames only.
    ToFrameParity(1);
    Player()->SetDistance(2000.0f);
    Engine::Runtime::RunFrame();  // an even frame, after the standings' sort
    EXPECT_EQ(panel->rank->text(), "1/4");
    // Last place is true from here on, yet the odd frame keeps "1/4" and only the even one after
    // it shows "4/4".
    Player()->SetDistance(0.0f);
    Engine::Runtime::RunFrame();  // odd
    EXPECT_EQ(panel->rank->text(), "1/4");
    Engine::Runtime::RunFrame();
    EXPECT_EQ(panel->rank->text(), "4/4");
}

TEST_F(RaceInfoTest, AnEndlessRaceShowsInfinityAtTheStartAndAtEveryLap) {
    // The panel takes 99 laps as endless: after five laps it shows the infinity sign and not
    // "6/99".
    MakeRace(WithTurn(101, 99), 2);
    ShowHud();
    auto* panel = Panel<UIRaceInfoRacing>();
    EXPECT_EQ(panel->Turn->text(), "\u221e");
    Player()->SetTurn(5);
    // Two frames in a row always include an even one, whatever the parity at the start.
    Engine::Runtime::RunFrames(2);
    EXPECT_EQ(panel->currentTurn, 5);
    EXPECT_EQ(panel->Turn->text(), "\u221e");
}

TEST_F(RaceInfoTest, ThePanelKeepsItsCountsWhenADialogCoversTheHud) {
    MakeRace(Level(101), 3);
    ShowHud();
    auto* panel = Panel<UIRaceInfoRacing>();
    panel->UpdateCoin(5);
    // The event adds to the count that UpdateCoin set: 5 + 2 = 7.
    Game::RaceEvents::CoinsPicked(2);
    EXPECT_EQ(panel->currentCoinCount, 7);
    Player()->SetTurn(1);
    Engine::Runtime::RunFrames(2);
    mode->Pause();
    PauseDialog::Show(false);
    Resume();
    // The same panel object comes back after the cover, so its counts must live through being
    // parked and shown again.
    EXPECT_EQ(Hud()->RaceInfo.get(), panel);
    EXPECT_EQ(panel->currentCoinCount, 7);
    EXPECT_EQ(panel->currentTurn, 1);
    EXPECT_EQ(panel->Turn->text(), "2/2");
}

TEST_F(RaceInfoTest, TheTimedPanelCountsCheckPointsAndTheTimeLeftTurnsRedAndBack) {
    MakeRace(Level(102), 1);
    auto* timing = Game::GameModeTiming::TypedIns();
    ASSERT_NE(timing, nullptr);
    timing->TimeLeft = 60.0f;
    ShowHud();
    auto* panel = Panel<UIRaceInfoTiming>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Turn->text(), "0/" + std::to_string(timing->CheckerCount()));
    timing->SetPassCount(1);
    // The time is set again after the pass, so the text below does not depend on what passing a
    // check point does to the clock. One frame takes it just under 60, which reads "0:59" and a
    // fraction.
    timing->TimeLeft = 60.0f;
    Engine::Runtime::RunFrame();
    EXPECT_EQ(panel->Turn->text(), "1/" + std::to_string(timing->CheckerCount()));
    EXPECT_EQ(panel->RaceTime->raceTime->text().substr(0, 3), "0:5") << "the time left, not the time run";
    // Green measures the fade: 1 in the normal colour, 0 in full red.
    auto green = [panel] { return panel->RaceTime->raceTime->color().g; };
    EXPECT_FLOAT_EQ(green(), 1.0f);

    timing->TimeLeft = 9.5f;
    RunSeconds(1.0f);
    EXPECT_LT(green(), 0.45f) << "most of the way to red within a second";
    EXPECT_GT(green(), 0.25f) << "fading, not switched";
    RunSeconds(2.0f);
    EXPECT_LT(green(), 0.05f);
    // The clock keeps running during the next three seconds, so 20 falls to about 17, still enough
    // for the normal colour.
    timing->TimeLeft = 20.0f;  // time gained at a check point
    RunSeconds(3.0f);
    EXPECT_GT(green(), 0.95f);
}

TEST_F(RaceInfoTest, TheEliminationPlaceChangesAtMostTwiceASecondOfRidersStillIn) {
    MakeRace(Level(104), 4);
    auto* elim = Game::GameModeElimination::TypedIns();
    ASSERT_NE(elim, nullptr) << "level 104 is an elimination race";
    // A wait this long keeps the turns from beginning, so only the place is under test.
    elim->SetTimeWait(1000.0f);
    ShowHud();
    auto* panel = Panel<UIRaceInfoElimination>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rank->text(), "4/4");
    EXPECT_FALSE(panel->RaceTime->gameObject()->activeSelf()) << "no countdown before the turns begin";
    RunSeconds(0.6f);
    EXPECT_EQ(panel->rank->text(), "1/4");
    Player()->SetDistance(0.0f);
    // The place last changed about 0.5 seconds in. At 0.7 the drop to last is not shown yet; at
    // 1.2 it is.
    RunSeconds(0.1f);
    EXPECT_EQ(panel->rank->text(), "1/4") << "less than half a second since the last change";
    RunSeconds(0.5f);
    EXPECT_EQ(panel->rank->text(), "4/4");
    // The player is last at distance 0, so this knocks out the player and not a rival.
    elim->EliminateLast();
    EXPECT_EQ(panel->EliminatePlayerTip->text(), "You are out!");
}

TEST_F(RaceInfoTest, TheLastRiderHearsTicksAboveThreeSecondsThenTheWarning) {
    Engine::GameObject::Create("Sfx")->AddComponent<SfxManager>();
    MakeRace(Level(104), 3);
    auto* elim = Game::GameModeElimination::TypedIns();
    // Without a wait the first turn begins within the single frame run below.
    elim->SetTimeWait(0.0f);
    ShowHud();
    auto* panel = Panel<UIRaceInfoElimination>();
    Engine::Runtime::RunFrame();
    ASSERT_TRUE(panel->isEliminateStart);
    EXPECT_TRUE(panel->RaceTime->gameObject()->activeSelf());
    while (elim->TimeTurn() > 5.4f) Engine::Runtime::RunFrame();
    Player()->SetDistance(0.0f);  // the player drops to last
    // The drop happens with about 5.4 seconds left, before the first tick is due, so both ticks
    // fall inside the count that starts below.
    Engine::Runtime::RunFrame();
    ASSERT_TRUE(panel->isEliminatingSelf);
    EXPECT_EQ(panel->RaceTime->raceTime->color(), Engine::Color::red());
    const std::string tick = "Audio/SFX_Countdown_Elimination";
    sounds.clear();
    while (elim->TimeTurn() > 4.9f) Engine::Runtime::RunFrame();
    EXPECT_EQ(Count(tick), 1) << "at 5 seconds";
    while (elim->TimeTurn() > 3.9f) Engine::Runtime::RunFrame();
    EXPECT_EQ(Count(tick), 2) << "at 4 seconds";
    EXPECT_FALSE(panel->SfxEliminateOver->isPlaying());
    while (elim->TimeTurn() > 2.9f) Engine::Runtime::RunFrame();
    EXPECT_EQ(Count(tick), 2) << "no tick at 3";
    EXPECT_TRUE(panel->SfxEliminateOver->isPlaying()) << "the warning from 3 seconds";
    // The loop stops just under 2.9 seconds, so a sound begun at 3 has played about 0.1. The
    // tolerance leaves room for the length of a frame.
    EXPECT_NEAR(panel->SfxEliminateOver->time(), 0.1f, 0.02f) << "started at the 3 second mark";

    // No longer last: the warning stops and the ticks end.
    Player()->SetDistance(5000.0f);
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(panel->isEliminatingSelf);
    EXPECT_FALSE(panel->SfxEliminateOver->isPlaying());
    sounds.clear();
    // This runs the turn from about 2.9 down to 1.4 seconds, through marks at which a rider in
    // last place would be warned.
    RunSeconds(1.5f);
    EXPECT_EQ(Count(tick), 0);
}

TEST_F(RaceInfoTest, ACoveringDialogInATurnMovesTheSubscriptionsAndKeepsPlaceTimeAndWarning) {
    MakeRace(Level(104), 3);
    auto* elim = Game::GameModeElimination::TypedIns();
    elim->SetTimeWait(0.0f);
    ShowHud();
    auto* panel = Panel<UIRaceInfoElimination>();
    Player()->SetDistance(0.0f);
    // Longer than the half second between changes of place, so the text already shows the player
    // as last when it is saved for comparison.
    RunSeconds(0.7f);
    ASSERT_TRUE(panel->isEliminatingSelf);
    const std::string place = panel->rank->text();
    // The count is measured and not assumed, since the panel need not be the only subscriber. A
    // second subscription after the return would make it enter + 1.
    const size_t enter = elim->OnEliminateEnter.size();
    mode->Pause();
    PauseDialog::Show(false);
    EXPECT_EQ(elim->OnEliminateEnter.size(), enter - 1) << "removed with the park";
    Resume();
    EXPECT_EQ(elim->OnEliminateEnter.size(), enter) << "and added again once";
    EXPECT_TRUE(panel->isEliminatingSelf);
    EXPECT_TRUE(panel->isEliminateStart);
    EXPECT_TRUE(panel->RaceTime->gameObject()->activeSelf());
    EXPECT_EQ(panel->rank->text(), place);
}

TEST_F(RaceInfoTest, AKnockedOutRivalIsAnnouncedAndTheRidersStillInShrink) {
    MakeRace(Level(104), 4);
    auto* elim = Game::GameModeElimination::TypedIns();
    elim->SetTimeWait(1000.0f);
    ShowHud();
    auto* panel = Panel<UIRaceInfoElimination>();
    RunSeconds(0.6f);
    ASSERT_EQ(panel->rank->text(), "1/4");
    // The player leads at this point, so the one knocked out is the rival in place 4.
    elim->EliminateLast();
    EXPECT_TRUE(panel->EliminatePlayerTip->gameObject()->activeSelf());
    EXPECT_EQ(panel->EliminatePlayerTip->text(), "The rider in place 4 is out!");
    // No frame has run since the knock-out, so the count of riders changes with the event itself
    // and does not wait for the half-second refresh.
    EXPECT_EQ(panel->rank->text(), "1/3");
}

}  // namespace
}  // namespace BoardTests
