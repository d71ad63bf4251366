// The pause dialog (the level's tasks with the ones done before, the online and challenge forms,
// resume, settings and the way out by match mode, a tutorial race's exit) and the rank dialog (its
// rows from the finished then the running racers, the start of the list, rebinding, the elimination
// blocks, the rows' end with the dialog).
#include "../BoardFixture.h"
#include "client/DataDef.h"
#include "engine/scene/SceneManager.h"
#include "race/modes/GameModeElimination.h"
#include "screens/race/dialogs/PauseDialog.h"
#include "screens/race/dialogs/RankDialog.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "ui/UIEvents.h"
#include "ui/common/UIDataDef.h"

namespace BoardTests {
namespace {

// Runs the pause dialog over a race the fixture builds. A done star is told from an open one by
// colour, since the test reads no flag for it.
class PauseDialogTest : public BoardFixture {
protected:
    // The mode is paused before the dialog is shown, so a test that resumes or exits starts from
    // GameState::Pause. The result can be null, which the first test asserts against before it
    // reads the dialog.
    PauseDialog* Pause() {
        mode->Pause();
        return PauseDialog::Show(false);
    }
    // Looks at the red channel alone: a star counts as done from 0.9 up, so a tint that lowers red
    // below that would read as open.
    static bool Grey(const Engine::Ref<Engine::Image>& star) { return star->color().r < 0.9f; }
};

// The three stars come from three situations: the first task is done nowhere, the second is marked
// in TaskResults, and the third is met by the Game_End event. A dialog reading just one of the two
// sources would fail on the second or the third star.
TEST_F(PauseDialogTest, ALevelShowsItsTasksAndTheOnesDoneInEarlierRacesAsDone) {
    MatchInfoPtr level = Level(101);
    level->TaskResults = {false, true, false};
    racing = true;
    MakeRace(level, 3);
    // The tasks have to exist before Game_End is sent below, because that event is what completes
    // the third one.
    RaceTasks::Init(*level);
    ShowHud();
    Send(EventEnum::Game_End, GameEnd(5, 100, 1, true));  // only the third task: few crashes
    PauseDialog* d = Pause();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "PauseDialog"}));
    EXPECT_EQ(d->Name->text(), "First Ride");
    EXPECT_EQ(d->Desc->text(), DataDef::GameModeName(GameMode::Racing) + "\n" + DataDef::GameModeDesc(GameMode::Racing));
    EXPECT_TRUE(d->TaskList->activeSelf());
    EXPECT_FALSE(d->OnlineTask->activeSelf());
    const auto& tasks = RaceTasks::Tasks();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(d->TaskDescs[i]->text(), tasks[i]->Data->Description);
    EXPECT_TRUE(Grey(d->TaskStars[0]));
    EXPECT_FALSE(Grey(d->TaskStars[1])) << "done in an earlier race";
    // A task from an earlier race shows the fixed word "Done", while the one met in this race
    // shows its own progress text.
    EXPECT_EQ(d->TaskValues[1]->text(), "Done");
    EXPECT_FALSE(Grey(d->TaskStars[2])) << "done in this one";
    EXPECT_EQ(d->TaskValues[2]->text(), tasks[2]->ProgressStr());
    EXPECT_TRUE(d->NormalReward->activeSelf());
    EXPECT_FALSE(d->ChallengeReward->activeSelf());
    EXPECT_FALSE(d->ControllerTip->activeSelf());
}

TEST_F(PauseDialogTest, OnlineAndChallengeRacesShowTheirOwnForms) {
    MakeRace(AsMode(101, MatchMode::Online), 2);
    Client::Config()->TVMode = true;
    PauseDialog* d = Pause();
    EXPECT_EQ(d->Name->text(), "Online Race");
    EXPECT_EQ(d->Desc->text(), DataDef::GameModeName(GameMode::Racing));
    EXPECT_TRUE(d->OnlineTask->activeSelf());
    EXPECT_FALSE(d->TaskList->activeSelf());
    EXPECT_EQ(d->OnlineTaskTxt->text(), DataDef::GameModeDesc(GameMode::Racing));
    EXPECT_TRUE(d->ControllerTip->activeSelf()) << "the remote's hint on a television";

    // The mode receives just the raw pointer, so this local keeps the match alive until Init has
    // read it.
    auto challenge = AsMode(101, MatchMode::Challenge);
    mode->SetMatch(challenge.get());
    // Init runs a second time on a dialog that is already open, so it must switch the other reward
    // form off as well as its own on. That is why both are checked.
    d->Init();
    EXPECT_TRUE(d->ChallengeReward->activeSelf());
    EXPECT_FALSE(d->NormalReward->activeSelf());
}

class PauseDialogWithMenusTest : public PauseDialogTest {
protected:
    // The flag is set in the constructor because GoogleTest calls SetUp after it, so the fixture's
    // set-up already finds it.
    PauseDialogWithMenusTest() { menuBoards = true; }
};

// Settings opened from the pause must leave the mode paused. Going back one step uncovers the
// pause dialog again, and Resume is then what starts the race.
TEST_F(PauseDialogWithMenusTest, ResumeClosesTheDialogAndSettingsOpenOverIt) {
    MakeRace(Level(101), 2);
    ShowHud();
    PauseDialog* d = Pause();
    d->OnBtnSettingClick();
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"UserInfoBoard", "TopBoard"}));
    EXPECT_EQ(mode->State, Game::GameState::Pause);
    ModMenu::Ins()->Back(false);  // the settings closed
    d->OnBtnResumeClick();
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
    EXPECT_NE(Hud(), nullptr);
}

// Each case builds its own menu stack and race, exits through the dialog, and checks three things:
// the board landed on, the number of lobby events, and that such an event came after the menu
// scene was active.
TEST_F(PauseDialogTest, LeavingGoesBackToTheBoardOfTheMatchModeWithTimeRunning) {
    struct Case {
        MatchMode mode;
        const char* board;  // the board the race came from
        bool lobby;
    };
    for (const Case c : {Case{MatchMode::Normal, "LevelChooseBoard", false},
                         {MatchMode::Championship, "ChampionshipDetailBoard", false},
                         {MatchMode::Challenge, "ChallengeBoard", false}, {MatchMode::Online, "ChooseOnlineMode", true},
                         {MatchMode::OnlineRandom, "NetMatchBoard", false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        BoardsBehindTheRace();
        MakeRace(AsMode(101, c.mode), 2);
        ShowHud();
        int lobby = 0;
        bool menusAtLobby = true;
        // The scene is checked at the moment of the event and the result is kept with &&, so one
        // event raised while the track is still active leaves the flag false. With no event it
        // stays true, which is why the count is checked separately.
        VantorUI::UIEvents::LeftForLobby.Subscribe("test", [&] {
            ++lobby;
            menusAtLobby = menusAtLobby && Engine::SceneManager::GetActiveScene().name() == "Garage";
        });
        mode->Pause();
        PauseDialog* d = PauseDialog::Show(false);
        d->OnBtnExitClick();
        // Checked before another frame runs: the exit click itself must restore the time scale,
        // not the scene load that follows.
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        // The limit of 300 frames turns a menu scene that does not load into a failed check below
        // instead of an endless loop.
        for (int i = 0; i < 300 && Engine::SceneManager::GetActiveScene().name() != "Garage"; ++i)
            Engine::Runtime::RunFrame();
        RunSeconds(0.2f);
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Garage");
        EXPECT_EQ(BoardOnTop(), c.board) << "back on the board of the match mode";
        EXPECT_EQ(lobby, c.lobby ? 1 : 0) << "the lobby once the menus are there";
        EXPECT_TRUE(menusAtLobby);
        // These racers belong to the race just left, so their pointers are dropped before the next
        // case builds new ones.
        racersList.clear();
    }
}

TEST_F(PauseDialogTest, ATutorialRacesExitClosesTheDialogAndResumes) {
    MakeRace(AsMode(101, MatchMode::Guide), 2);
    ShowHud();
    // This object lives in the track scene and so works as a probe: loading another scene would
    // destroy it, and the Ref would then report that. The half second below gives a wrongly
    // started exit time to show.
    Engine::Ref<Engine::GameObject> inTheRace = Engine::GameObject::Create("in the race");
    PauseDialog* d = Pause();
    d->OnBtnExitClick();
    RunSeconds(0.5f);
    EXPECT_FALSE(inTheRace.IsDestroyed()) << "a tutorial race is not left";
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
    EXPECT_NE(Hud(), nullptr) << "the dialog is closed, not left over the running race";
    EXPECT_EQ(TopGroupItems().front(), "GamePlayBoard");
}

class RankDialogTest : public BoardFixture {
protected:
    // The game module is given the race's match before the dialog is shown, so the dialog and the
    // race speak of the same match.
    RankDialog* Open() {
        Client::Game()->MatchInfo = match;
        return RankDialog::Show();
    }
    // Returns the racers themselves in row order, so the tests compare identity and do not depend
    // on names or on texts shown.
    static std::vector<const Game::RacerInfo*> Rows(const RankDialog& d) {
        std::vector<const Game::RacerInfo*> out;
        for (const auto& row : d.RankList) out.push_back(row->Racer());
        return out;
    }
};

// 1 is the top of the list and 0 its end. The cases sit on the edges: place 4 of 12 still starts
// at the top, 5 and 8 in the middle, 9 at the end. Place 5 of 10 already gives 0, so the field
// size counts as well as the place.
TEST_F(RankDialogTest, TheListStartsWhereThePlayerIs) {
    struct Case {
        int rank, racers;
        float position;
    };
    for (const Case c : {Case{4, 12, 1.0f}, {1, 3, 1.0f}, {5, 12, 0.5f}, {8, 12, 0.5f}, {9, 12, 0.0f}, {5, 10, 0.0f}})
        EXPECT_FLOAT_EQ(RankDialog::ScrollPosition(c.rank, c.racers), c.position) << c.rank << " of " << c.racers;
}

// The player is racersList[0] and the rivals follow in order, so rivals[0] is racersList[1] and
// rivals[2] is racersList[3]. The finished racer heads the list, which puts the player in the
// second row.
TEST_F(RankDialogTest, RowsAreTheFinishedThenTheRunningAndFollowThePlaces) {
    MakeRace(Level(101), 4);
    Game::RacerInfo* winner = racersList[2];
    winner->DoFinish();
    Engine::Runtime::RunFrame();
    RankDialog* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "RankDialog", "TopBoardBack"}));
    const std::vector<const Game::RacerInfo*> start{winner, racersList[0], racersList[1], racersList[3]};
    EXPECT_EQ(Rows(*d), start);
    const int enemies = static_cast<int>(match->Enemys().size());
    // The content holds one cell per racer with a gap of 15 between neighbours: three rivals give
    // four cells and 3 x 15 = 45 of spacing.
    EXPECT_FLOAT_EQ(d->GridRectTransform->sizeDelta().y, d->CellHeight * (enemies + 1) + 15.0f * enemies);
    EXPECT_EQ(d->RankList[0]->RankNum->text(), "1");
    EXPECT_EQ(d->RankList[0]->RankMedal->color(), UIDataDef::RankFirst);
    // The second of four rows already has the RankLast colour, so that colour does not mark the
    // last place alone.
    EXPECT_EQ(d->RankList[1]->RankMedal->color(), UIDataDef::RankLast);
    EXPECT_EQ(d->RankList[1]->Bg->color(), UIDataDef::RankPlayer);
    EXPECT_EQ(d->RankList[2]->Bg->color(), UIDataDef::RankOther);
    // Rivals with a nickname show it; the one without shows its hero's name.
    const auto& rivals = match->Enemys();
    EXPECT_EQ(d->RankList[2]->Name->text(), rivals[0]->NickName);
    ASSERT_TRUE(rivals[2]->NickName.empty());
    EXPECT_EQ(d->RankList[3]->Name->text(), rivals[2]->ChoosedHero->Data->Name) << "no nickname";
    EXPECT_EQ(d->RankList[3]->Bike->text(), rivals[2]->ChoosedBike->Data->Name);
    EXPECT_FLOAT_EQ(d->Scroll->verticalNormalizedPosition(), 1.0f);

    // The last rider passes the player: the rows are bound again to the racers at their places.
    racersList[3]->SetDistance(5000.0f);
    Player()->SetRunTime(75.25f);
    Engine::Runtime::RunFrames(2);
    EXPECT_EQ(Rows(*d), (std::vector<const Game::RacerInfo*>{winner, racersList[3], racersList[0], racersList[1]}));
    EXPECT_EQ(d->RankList[2]->RaceTime->text(), "01:15.250");
    EXPECT_EQ(d->RankList[2]->RankNum->text(), "3");

    // The rows go with the dialog; revealed again without a new set-up it has none.
    ModMenu::Ins()->Back();
    EXPECT_TRUE(d->RankList.empty());
}

TEST_F(RankDialogTest, InAnEliminationRaceTheRidersStillInComeFirstAndTheOutOnesFollow) {
    MakeRace(Level(104), 4);
    auto* elim = Game::GameModeElimination::TypedIns();
    // A long wait keeps the mode from putting riders out by itself, so the two EliminateLast calls
    // below decide who leaves and when.
    elim->SetTimeWait(1000.0f);
    RankDialog* d = Open();
    Engine::Runtime::RunFrame();
    for (const auto& row : d->RankList) EXPECT_EQ(row->RaceTime->text(), "Racing");
    // The run time is set before the rider is put out, because the row then shows it in place of
    // "Racing".
    racersList[3]->SetRunTime(30.0f);
    elim->EliminateLast();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(d->RankList[3]->Racer(), racersList[3]) << "out: the first row of the lower block";
    EXPECT_EQ(d->RankList[3]->RaceTime->text(), "00:30.000");
    EXPECT_EQ(d->RankList[2]->RaceTime->text(), "Racing");
    racersList[2]->SetRunTime(40.0f);
    elim->EliminateLast();
    Engine::Runtime::RunFrame();
    // The second rider out goes above the first: after two eliminations racersList[2] is in row 2
    // and racersList[3] stays in row 3, so the lower block grows upwards.
    EXPECT_EQ(d->RankList[2]->Racer(), racersList[2]) << "the latest out first";
    EXPECT_EQ(d->RankList[3]->Racer(), racersList[3]);
}

TEST_F(RankDialogTest, NextOpensTheResultBoard) {
    MakeRace(Level(101), 2);
    RankDialog* d = Open();
    // The click goes through the event system to the button found by name, so the test also covers
    // the button's wiring in the dialog's resource.
    ASSERT_TRUE(Engine::EventSystem::Click(d->transform()->Find("BtnNext")->gameObject()));
    EXPECT_NE(GameOverBoard::Ins(), nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"DialogBlackBG", "GameOverBoard"}));
}

}  // namespace
}  // namespace BoardTests
