// Elimination and Timing matches on the first track, from the client's match start to the race's
// end and its results: the mode component made for the match's game mode, prepared with the match,
// and scripted bikes riding the AI chain.
#include <any>
#include <cmath>

#include "../RaceFixture.h"
#include "engine/core/Seam.h"
#include "race/Wiring.h"
#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/ModGame.h"
#include "client/ModScene.h"
#include "client/records/MatchData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/modes/GameModeElimination.h"
#include "race/modes/GameModeTiming.h"
#include "race/modes/TimeCheckPoint.h"

namespace RaceTest {
namespace {

using GameClient::EventEnum;
using GameClient::GameMode;

// Plays a match the way the client does. Start hands the row and its rivals to the client's game
// module and waits for a mode to appear. AddBike then places bikes on the loaded race line, Go
// starts the race, and the results arrive in end through the Game_End event. The order matters:
// AddBike reads the race line of the running race manager, and it subscribes to the match start,
// so a bike added after Go would stand still.
class ModeMatchTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        Engine::Resources::SetRoots({VANTOR_ASSETS_DIR});
        Engine::SceneManager::SetBuildScenes({"Harbour_Day"});
        auto* go = Engine::GameObject::Create("Client");
        // Inactive while the components go on, so that all three are present when the object is
        // activated.
        go->SetActive(false);
        auto* bus = go->AddComponent<GameClient::ModEventManager>();
        game = go->AddComponent<GameClient::ModGame>();
        go->AddComponent<GameClient::Client>();
        go->SetActive(true);
        // The arguments are copied into the fixture, so a test can still read them after the event
        // has been raised.
        bus->AddListener(EventEnum::Game_End,
                         [this](EventEnum, const GameClient::EventArgs& args) { end = args; });
        scene.SceneName = "Harbour_Day";
        // Start fills in only the game mode; a test that needs another value, such as TimeRate,
        // must set it on the row before calling Start.
        row = std::make_shared<GameClient::MatchData>();
        row->ID = 9;
        row->Scene = &scene;
        row->Turn = 1;
        row->RaceLine = "L1";
        row->ObjLine = "L1";
        Game::RaceWiring::Install();
    }
    void TearDown() override {
        Engine::SeamBase::ResetAll();
        RaceFixture::TearDown();
    }

    // Starts the match and runs until the track's mode component is prepared.
    Game::GameModeBase* Start(GameMode mode, int rivals) {
        row->GameMode = mode;
        std::vector<GameClient::PlayerInfoPtr> enemies;
        // These entries only tell the match how many rivals it has. The tests add the bikes
        // themselves with AddBike and must keep the two numbers equal.
        for (int i = 0; i < rivals; ++i) enemies.push_back(std::make_shared<GameClient::PlayerInfo>());
        match = std::make_shared<GameClient::MatchInfo>(row, enemies, GameClient::MatchMode::Challenge);
        game->StartGame(match, std::make_shared<GameClient::PlayerInfo>());
        // The mode appears some frames after the match starts. After 30 frames without one the
        // loop gives up and null is returned, which the tests catch with their ASSERT_NE on the
        // cast.
        for (int i = 0; i < 30 && !Game::GameModeBase::Ins(); ++i) Engine::Runtime::RunFrame();
        return Game::GameModeBase::Ins();
    }

    // A bike on a grid slot riding the AI chain once the match starts; the player's is tagged,
    // carries a bike control and a collider for the check points, and its finish ends the race.
    Game::RacerInfo* AddBike(int slot, float metresPerSecond, bool player) {
        Game::RaceLine* line = Game::RaceManager::Ins()->raceLine.get();
        auto* g = Engine::GameObject::Create(player ? "player" : "rival");
        g->transform()->SetPosition(line->SpawnpointManager->GetSlot(slot)->Position());
        // Inactive until the tag and the components are set, so that they can find one another on
        // activation.
        g->SetActive(false);
        g->AddComponent<Game::BikeState>();
        g->AddComponent<Game::BikeHealth>();
        auto* racer = g->AddComponent<Game::RacerInfo>();
        if (player) {
            g->SetTag("Player");
            g->AddComponent<Game::BikeControl>();
            g->AddComponent<Engine::BoxCollider>();
        } else {
            g->SetTag("Enemy");
        }
        g->SetActive(true);
        // A kinematic body leaves the movement to the scripted mover. The check is there because
        // no body is added explicitly above.
        if (auto* body = g->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
        auto* mover = g->AddComponent<ScriptedMover>();
        Game::WaypointManager* ai = line->WaypointManagerAI.get();
        // The path is the chain shifted by one gate: with 4 gates it runs 1, 2, 3, 0. The bike
        // heads for the gate after the start first and closes the lap at gate 0.
        for (size_t i = 0; i < ai->Count(); ++i) mover->Path.push_back(ai->At((i + 1) % ai->Count())->Position());
        mover->next = 0;
        mover->MetresPerSecond = metresPerSecond;
        // The mover stays off until the match starts, so no bike leaves its grid slot early.
        mover->SetEnabled(false);
        Game::RaceManager::Ins()->OnMatchStart.Add([mover] { mover->SetEnabled(true); });
        // Only the player's finish ends the game; a rival that finishes leaves the race running.
        if (player) {
            Game::BikeManager::Ins()->SetCurrentBike(racer);
            racer->OnFinish.Add([](Game::BikeBase*) { Game::GameModeBase::Ins()->FinishGame(); });
        }
        return racer;
    }

    // Both calls are made without a frame between them, so the race starts at once instead of
    // waiting for the countdown to run.
    void Go() {
        Game::RaceManager* rm = Game::RaceManager::Ins();
        rm->StartCountDown();
        rm->StartMatch();
    }

    // Returns the number of frames run when the race ends in time, or limit + 1 when it does not,
    // since the failing comparison still increments the counter. At 60 frames a second, 60 * 60
    // allows one minute of race.
    int RunUntilOver(int limit) {
        int frames = 0;
        while (Game::RaceManager::Ins()->GamePhase() != Game::GamePhase::Over && frames++ < limit)
            Engine::Runtime::RunFrame();
        return frames;
    }

    GameClient::ModGame* game = nullptr;
    GameClient::SceneData scene;
    GameClient::MatchDataPtr row;
    GameClient::MatchInfoPtr match;
    // Empty until Game_End is raised, so tests check its size before they index it.
    GameClient::EventArgs end;
};

// One lap of 8 check points needs 8 * 1 + 1 = 9 counts, because the race closes on the first check
// point again.
TEST_F(ModeMatchTest, TimingMatchRunsThroughEveryCheckPointOfTheTrack) {
    row->TimeRate = 1.2f;
    auto* timing = dynamic_cast<Game::GameModeTiming*>(Start(GameMode::Timing, 0));
    ASSERT_NE(timing, nullptr);
    EXPECT_EQ(Game::RaceManager::Ins()->RaceMode, Game::RaceMode::Timing);
    EXPECT_FLOAT_EQ(timing->RecoverRate(), 1.2f);
    EXPECT_FLOAT_EQ(timing->TimeLeft, 10.0f);
    Game::RacerInfo* player = AddBike(0, 60.0f, true);
    std::vector<float> topUps;
    timing->OnRecoverTime.Add([&](bool, float s) { topUps.push_back(s); });
    Go();
    RunUntilOver(60 * 60);

    ASSERT_EQ(timing->Checkers.size(), 8u);
    EXPECT_EQ(timing->PassCount(), timing->CheckerCount()) << "8 check points, 1 lap, and the first again";
    EXPECT_EQ(timing->State, Game::GameState::Finish);
    ASSERT_EQ(topUps.size(), 8u) << "the closing count earns nothing";
    // With the rate of 1.2 a normal pass earns 15 * 1.2 = 18 s, and a perfect one (15 + 15 * 0.2)
    // * 1.2 = 21.6 s. Either is accepted for each check point.
    for (float s : topUps) EXPECT_TRUE(std::fabs(s - 18.0f) < 1e-3f || std::fabs(s - 21.6f) < 1e-3f) << s;
    ASSERT_EQ(end.size(), 11u);
    EXPECT_EQ(std::any_cast<GameMode>(end[0]), GameMode::Timing);
    EXPECT_EQ(std::any_cast<int>(end[6]), 1);
    // The result holds whole seconds with the fraction cut off, so 12.9 s left would be reported
    // as 12.
    EXPECT_EQ(std::any_cast<int>(end[7]), int(std::trunc(timing->TimeLeft))) << "the seconds left";
    EXPECT_TRUE(std::any_cast<bool>(end[9]));
    EXPECT_TRUE(player->IsCompleteGame());
}

// The first knock-out comes at 6 + 14 = 20 s and the next ones at 34 s and 48 s. The third removes
// the last rival, and the player finishes first.
TEST_F(ModeMatchTest, EliminationMatchEndsWhenThePlayerIsTheLastOneRunning) {
    auto* elimination = dynamic_cast<Game::GameModeElimination*>(Start(GameMode::EliminationProp, 3));
    ASSERT_NE(elimination, nullptr);
    EXPECT_EQ(Game::RaceManager::Ins()->RaceMode, Game::RaceMode::Elimination);
    Game::RacerInfo* player = AddBike(0, 40.0f, true);
    // The rivals ride at 36, 32 and 28 m/s against the player's 40, so the player is not the last
    // one at a knock-out.
    for (int i = 1; i <= 3; ++i) AddBike(i, 40.0f - 4.0f * float(i), false);
    std::vector<float> outAt;
    elimination->OnEliminate.Add([&](Game::BikeBase*) { outAt.push_back(elimination->TimeRun()); });
    Go();
    RunUntilOver(60 * 60);

    ASSERT_EQ(outAt.size(), 3u);
    // 0.05 s is three frames at 60 frames a second, room for the frame on which the interval runs
    // out.
    EXPECT_NEAR(outAt[0], 20.0f, 0.05f);
    EXPECT_NEAR(outAt[2], 48.0f, 0.05f);
    EXPECT_EQ(elimination->State, Game::GameState::Finish);
    ASSERT_EQ(end.size(), 11u);
    EXPECT_EQ(std::any_cast<GameMode>(end[0]), GameMode::EliminationProp);
    EXPECT_EQ(std::any_cast<int>(end[6]), 1);
    EXPECT_TRUE(std::any_cast<bool>(end[9]));
    EXPECT_TRUE(player->IsFinish());
}

}  // namespace
}  // namespace RaceTest
