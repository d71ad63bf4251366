// A match through the mode component on the first track: start through the client's match start,
// preparation, the fly-by and the countdown, a scripted bike's laps, the finish and its results.
#include <any>
#include <cmath>

#include "RaceFixture.h"
#include "client/Client.h"
#include "client/ClientEvents.h"
#include "client/ClientSeams.h"
#include "client/ModEventManager.h"
#include "client/ModGame.h"
#include "client/ModScene.h"
#include "client/records/MatchData.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneManager.h"
#include "foundation/audio/SfxManager.h"
#include "online/room/RoomClient.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/camera/CountDownCamera.h"
#include "race/input/OrbbecSensingManager.h"
#include "engine/input/DepthCamera.h"
#include "race/game/GameModeBase.h"
#include "race/modes/GameModeRacing.h"
#include "race/modes/GameModeTiming.h"
#include "race/RaceEvents.h"
#include "race/RaceSeams.h"
#include "race/Wiring.h"
#include "online/game/Lobby.h"
#include "online/room/GameRoom.h"
#include "online/room/Sessions.h"
#include "engine/core/Seam.h"

namespace RaceTest {
namespace {

using GameClient::EventEnum;
using GameClient::GameMode;
using GameClient::MatchMode;

// Builds a client with its event bus and game module, one match row on a real track, and recorders
// for bus events, race results, loading progress and the moment the board appears. The usual
// course of a test: StartGame, run frames until the mode component exists, add scripted bikes,
// then start the match on the race manager or wait for it to start.
class GameModeTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        Engine::Resources::SetRoots({VANTOR_ASSETS_DIR});
        Engine::SceneManager::SetBuildScenes({"Harbour_Day"});
        auto* go = Engine::GameObject::Create("Client");
        // Inactive until all three components are on it, so that none of them wakes up before its
        // siblings are there.
        go->SetActive(false);
        bus = go->AddComponent<GameClient::ModEventManager>();
        game = go->AddComponent<GameClient::ModGame>();
        go->AddComponent<GameClient::Client>();
        go->SetActive(true);
        for (EventEnum e : {EventEnum::Game_Start, EventEnum::Game_CountDownFinish, EventEnum::Game_End,
                            EventEnum::Game_Win, EventEnum::Game_Fail, EventEnum::Game_Star})
            bus->AddListener(e, [this](EventEnum ev, const GameClient::EventArgs& args) {
                // `events` keeps the order of everything sent, while `payloads` keeps only the
                // last arguments of each kind, so a second Game_End would replace the first.
                events.push_back(ev);
                payloads[ev] = args;
            });

        scene.SceneName = "Harbour_Day";
        row = std::make_shared<GameClient::MatchData>();
        // ID and Index differ on purpose: the end report carries the 7 and the start event's name
        // the 3, so a mix-up of the two would show.
        row->ID = 7;
        row->Index = 3;
        row->GameMode = GameMode::Racing;
        // Points at the fixture's own member and owns nothing; a test can set it to null to get a
        // match without a scene.
        row->Scene = &scene;
        row->Turn = 2;
        row->RaceLine = "L1";
        row->ObjLine = "L1";
        Game::RaceWiring::Install();
        // The answer decides between win and fail in a Normal match. A test can install another
        // one over it.
        Game::RaceSeams::FirstTaskCompleted.Install([] { return true; });
        // Progression's judging, standing in: a level race wins two new stars.
        Game::RaceEvents::Finished.Subscribe("test", [this](const GameClient::RaceResult& r) {
            // The events so far are copied along with the result, before the star event below is
            // sent, so a test can tell what the race had announced by the time the judging heard
            // of it.
            finished.push_back({r, events});
            if (r.MatchMode == MatchMode::Normal) bus->SendEvent(EventEnum::Game_Star, {2});
        });
        GameClient::ClientEvents::FinishFaded.Subscribe("test", [this] { boardAt = Engine::Time::realtimeSinceStartup(); });
        GameClient::ClientEvents::Loading.Subscribe("test", [this](const std::string& text, float p, bool hint) {
            // Other loading messages also pass through this event; only those of the match start,
            // shown with a hint, are kept.
            if (text == "GAMECLIENT_MODGAME" && hint) loading.push_back(p);
        });
    }
    void TearDown() override {
        // Installed answers can hold references to a test's locals or to this fixture, so they are
        // dropped before the rest is taken down.
        Engine::SeamBase::ResetAll();
        RaceFixture::TearDown();
    }

    // Every match shares the fixture's row, so a test changes the row first and then calls this.
    GameClient::MatchInfoPtr Match(MatchMode mode = MatchMode::Normal) {
        auto m = std::make_shared<GameClient::MatchInfo>(row, std::vector<GameClient::PlayerInfoPtr>{}, mode);
        return m;
    }
    // A racer record of its own, so that the user's choices are not needed.
    GameClient::PlayerInfoPtr racer = std::make_shared<GameClient::PlayerInfo>();

    // Tests the condition before each frame, so one that already holds costs 0 frames. Reaching
    // the limit is no failure in itself: callers check the condition again or compare the returned
    // count.
    int RunUntil(const std::function<bool()>& done, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            Engine::Runtime::RunFrame();
            ++frames;
        }
        return frames;
    }

    // The racer's bike: a racer on the grid moved by a scripted mover along the AI chain once the
    // match starts; its finish ends the race as the bike manager's player-finish handler does.
    Game::RacerInfo* AddScriptedPlayer() {
        Game::RacerInfo* racer = AddScriptedBike("player", 0, 80.0f);
        Game::BikeManager::Ins()->SetCurrentBike(racer);
        // Looks up the mode at the finish, not when the bike is added.
        racer->OnFinish.Add([](Game::BikeBase*) { Game::GameModeBase::Ins()->FinishGame(); });
        return racer;
    }
    // A scripted bike on a grid slot, with health and a state machine, moving once the match starts.
    Game::RacerInfo* AddScriptedBike(const char* name, int slot, float metresPerSecond) {
        // Needs a loaded track: the race manager and its race line exist only once the match's
        // scene is in, so call this after the mode component has appeared.
        Game::RaceLine* line = Game::RaceManager::Ins()->raceLine.get();
        auto* g = Engine::GameObject::Create(name);
        // Placed before it is switched on, so the components wake up with the bike already on its
        // grid slot.
        g->transform()->SetPosition(line->SpawnpointManager->GetSlot(slot)->Position());
        g->SetActive(false);
        g->AddComponent<Game::BikeState>();
        g->AddComponent<Game::BikeHealth>();
        auto* racer = g->AddComponent<Game::RacerInfo>();
        g->SetActive(true);
        auto* mover = racer->gameObject()->AddComponent<ScriptedMover>();
        Game::WaypointManager* ai = line->WaypointManagerAI.get();
        // Starts at waypoint 1 and ends at 0: with four points the path is 1, 2, 3, 0. Starting at
        // 0 could send the bike back to the first point before it sets off.
        for (size_t i = 0; i < ai->Count(); ++i) mover->Path.push_back(ai->At((i + 1) % ai->Count())->Position());
        mover->next = 0;
        mover->MetresPerSecond = metresPerSecond;
        // Held still through the fly-by and the countdown; OnMatchStart releases it. The bike
        // therefore has to be added before the match starts.
        mover->SetEnabled(false);
        Game::RaceManager::Ins()->OnMatchStart.Add([mover] { mover->SetEnabled(true); });
        return racer;
    }

    GameClient::ModEventManager* bus = nullptr;
    GameClient::ModGame* game = nullptr;
    GameClient::SceneData scene;
    GameClient::MatchDataPtr row;
    std::vector<EventEnum> events;
    std::map<EventEnum, GameClient::EventArgs> payloads;
    // Real time at which the game-over board was asked for; negative as long as that has not
    // happened.
    float boardAt = -1.0f;
    // Each race's result as the race announced it, with the bus events sent before it.
    struct Finish {
        GameClient::RaceResult result;
        std::vector<EventEnum> before;
    };
    std::vector<Finish> finished;
    std::vector<float> loading;
};

TEST_F(GameModeTest, ModeTableAndUnknownModes) {
    // The prop variants are raced by the same rules as the plain modes, so they map to the same
    // race mode.
    EXPECT_EQ(Game::GameModeBase::GetRaceMode(GameMode::RacingProp), Game::RaceMode::Racing);
    EXPECT_EQ(Game::GameModeBase::GetRaceMode(GameMode::EliminationProp), Game::RaceMode::Elimination);
    Game::GameModeBase* mode = Game::GameModeBase::InitGameModeIns(GameMode::RacingProp);
    EXPECT_NE(dynamic_cast<Game::GameModeRacing*>(mode), nullptr);
    EXPECT_EQ(mode->gameObject()->name(), "__GameMode");
    EXPECT_EQ(Game::GameModeBase::Ins(), mode);
    // The general and the typed access must lead to the same component.
    EXPECT_EQ(Game::GameModeRacing::TypedIns(), mode);
    EXPECT_EQ(mode->State, Game::GameState::None);
    struct Case {
        int mode;
        const char* message;
    };
    // A mode that has a name is reported by that name, any other value by its number. The texts
    // are compared exactly, down to the two blanks after "None".
    for (const Case& c : {Case{0, "Game mode None  not exist."}, Case{9, "Game mode 9 not exist"}}) {
        try {
            Game::GameModeBase::InitGameModeIns(static_cast<GameMode>(c.mode));
            ADD_FAILURE() << c.mode;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Destroying the object must clear both static pointers at once, or the next match would find
    // a mode that is gone.
    Engine::DestroyImmediate(mode->gameObject());
    EXPECT_EQ(Game::GameModeBase::Ins(), nullptr);
    EXPECT_EQ(Game::GameModeRacing::TypedIns(), nullptr);
}

TEST_F(GameModeTest, RacingMatchFromStartGameToTheGameOverBoard) {
    EXPECT_FALSE(game->IsGaming());
    auto match = Match();
    game->StartGame(match, racer);
    // StartGame returns before the track is loaded; the loading goes on over the following frames.
    const int loadFrames = RunUntil([] { return Game::GameModeBase::Ins() != nullptr; }, 30);
    ASSERT_NE(Game::GameModeBase::Ins(), nullptr) << "the track loads behind the loading board";
    EXPECT_LE(loadFrames, 5);
    ASSERT_GE(loading.size(), 3u);
    EXPECT_FLOAT_EQ(loading[0], 0.1f);
    EXPECT_FLOAT_EQ(loading[1], 0.2f);
    EXPECT_FLOAT_EQ(loading.back(), 1.0f);
    EXPECT_TRUE(game->IsGaming());
    Game::GameModeBase* mode = Game::GameModeBase::Ins();
    Game::RaceManager* rm = Game::RaceManager::Ins();
    EXPECT_EQ(mode->State, Game::GameState::Prepare);
    EXPECT_EQ(mode->Match(), match.get());
    EXPECT_EQ(events, std::vector<EventEnum>{EventEnum::Game_Start});
    // "Normal" is the match mode and I3 the Index of the row.
    EXPECT_EQ(std::any_cast<std::string>(payloads[EventEnum::Game_Start].at(0)), "Normal_C0_I3");
    EXPECT_TRUE(RoomBasedClient::RoomClient::OfflineMode);
    EXPECT_EQ(rm->Turn(), 2);
    EXPECT_EQ(rm->PlayerNum(), 1);
    EXPECT_EQ(rm->RaceMode, Game::RaceMode::Racing);
    EXPECT_EQ(rm->GamePhase(), Game::GamePhase::Waiting);
    ASSERT_TRUE(rm->raceLine);

    Game::RacerInfo* player = AddScriptedPlayer();
    Game::RacerInfo* rival = AddScriptedBike("rival", 1, 60.0f);
    // The test puts its bikes on the grid itself, so the race manager, which still counts one
    // player, has to be told of the second.
    rm->SetPlayerNum(2);
    ASSERT_NE(Game::CountDownCamera::Ins(), nullptr);
    EXPECT_TRUE(Game::CountDownCamera::Ins()->showMovie) << "the fly-by runs while the race waits";
    const int flyBy = RunUntil([rm] { return rm->GamePhase() != Game::GamePhase::Waiting; }, 600);
    EXPECT_EQ(rm->GamePhase(), Game::GamePhase::CountDown);
    // 4 s are 240 frames at 60 frames a second, give or take two for the frames in which the
    // phases change.
    EXPECT_NEAR(flyBy, 240, 2) << "the fly-by's first segment ends at 4 s";
    const int countDown = RunUntil([rm] { return rm->GamePhase() != Game::GamePhase::CountDown; }, 600);
    EXPECT_EQ(rm->GamePhase(), Game::GamePhase::Gaming);
    EXPECT_NEAR(countDown, 180, 2) << "3, 2, 1, GO";
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
    EXPECT_TRUE(player->Running());
    EXPECT_EQ(events.back(), EventEnum::Game_CountDownFinish);

    // 10 s at 80 and 60 m/s put the player about 200 m ahead, far more than the gap between two
    // grid slots.
    Engine::Runtime::RunFrames(600);
    EXPECT_EQ(player->Rank(), 1) << "ranks follow the distance";
    EXPECT_EQ(rival->Rank(), 2);
    EXPECT_EQ(rm->PlayerList.front(), player);
    // Two laps are allowed 120 s of race time; the assertion after it catches a race that never
    // finished.
    RunUntil([mode] { return mode->State == Game::GameState::Finish; }, 60 * 120);
    ASSERT_EQ(mode->State, Game::GameState::Finish);
    EXPECT_EQ(player->Turn(), 2);
    const float finishedAt = Engine::Time::realtimeSinceStartup();
    EXPECT_EQ(rm->GamePhase(), Game::GamePhase::Over);
    const auto& end = payloads[EventEnum::Game_End];
    // Checked before any slot is read. Each any_cast below also needs the exact type that was sent
    // and throws on another.
    ASSERT_EQ(end.size(), 11u);
    EXPECT_EQ(std::any_cast<GameMode>(end[0]), GameMode::Racing);
    EXPECT_EQ(std::any_cast<int>(end[1]), 7);
    // Slots 2 and 3 say whether the match was a random online one or a championship; this one is
    // neither.
    EXPECT_FALSE(std::any_cast<bool>(end[2]));
    EXPECT_FALSE(std::any_cast<bool>(end[3]));
    EXPECT_EQ(std::any_cast<int>(end[6]), 1);
    // The run time is reported in whole seconds with the fraction cut off, while the result below
    // keeps the float.
    EXPECT_EQ(std::any_cast<int>(end[7]), int(player->RunTime()));
    EXPECT_TRUE(std::any_cast<bool>(end[9]));
    EXPECT_EQ(std::any_cast<MatchMode>(end[10]), MatchMode::Normal);
    EXPECT_EQ(std::any_cast<int>(payloads[EventEnum::Game_Star].at(0)), 2);
    // Win or fail is the last word: it comes after the end report and after the stars.
    EXPECT_EQ(events.back(), EventEnum::Game_Win);
    // The judging hears of the race once, after its report, with the result the report was made of.
    ASSERT_EQ(finished.size(), 1u);
    // The copy taken when the result arrived ends with Game_End, so the report goes out before the
    // judging starts.
    EXPECT_EQ(finished[0].before.back(), EventEnum::Game_End);
    const GameClient::RaceResult& result = finished[0].result;
    EXPECT_EQ(result.Match, match.get());
    EXPECT_EQ(result.MatchId, 7);
    EXPECT_EQ(result.Rank, 1);
    EXPECT_FLOAT_EQ(result.RunTime, player->RunTime());
    EXPECT_TRUE(result.Complete);
    // The report can be built again from the result, with the same number of slots as the one
    // sent.
    EXPECT_EQ(result.EndReport().size(), end.size());

    EXPECT_LT(boardAt, 0.0f) << "not yet";
    RunUntil([this] { return boardAt >= 0.0f; }, 300);
    EXPECT_NEAR(boardAt - finishedAt, 2.0f, 0.05f) << "the game-over board 2 s later in real time";

    // A second finish (the debug key after the line) only sets the state.
    events.clear();
    mode->FinishGame();
    EXPECT_TRUE(events.empty());
}

TEST_F(GameModeTest, TheMusicFadesOutInTwentyStepsBeforeTheBoard) {
    Engine::AudioMixer* mixer = Engine::AudioMixer::Load("Audio/GameMixer");
    ASSERT_NE(mixer, nullptr);
    auto* g = Engine::GameObject::Create("Audio");
    g->SetActive(false);
    auto* sfx = g->AddComponent<SfxManager>();
    sfx->Mixer = mixer;
    // The match start loads a scene, which would otherwise take the audio object and its mixer
    // link with it.
    Engine::DontDestroyOnLoad(g);
    g->SetActive(true);
    game->StartGame(Match(), racer);
    RunUntil([] { return Game::GameModeBase::Ins() != nullptr; }, 30);
    AddScriptedPlayer();
    // Starts the race directly, without the fly-by and the countdown.
    Game::RaceManager::Ins()->StartMatch();
    Game::GameModeBase::Ins()->FinishGame();
    const auto db = [mixer] {
        // Starts at 1, a value no check below accepts, so a failed read can't pass for a volume.
        float v = 1;
        mixer->GetFloat("MusicVol", v);
        return v;
    };
    // Twenty steps over 2 s are one every 6 frames. After 61 frames ten of them are done and the
    // volume is at 0.5, halfway down to the -80 dB of silence: -40 dB.
    Engine::Runtime::RunFrames(61);  // 10 steps of 0.05 from the user's 1
    EXPECT_NEAR(db(), -40.0f, 0.5f);
    EXPECT_LT(boardAt, 0.0f);
    // 121 frames in all, just over 2 s: the fade has reached the bottom and the board has been
    // asked for.
    Engine::Runtime::RunFrames(60);
    EXPECT_NEAR(db(), -80.0f, 0.01f);
    EXPECT_GE(boardAt, 0.0f);
}

TEST_F(GameModeTest, GuideMatchSendsNoEndAndDoesNotWait) {
    game->StartGame(Match(MatchMode::Guide), racer);
    RunUntil([] { return Game::GameModeBase::Ins() != nullptr; }, 30);
    Game::GameModeBase* mode = Game::GameModeBase::Ins();
    ASSERT_NE(mode, nullptr);
    AddScriptedPlayer();
    Game::RaceManager::Ins()->StartCountDown();
    Game::RaceManager::Ins()->StartMatch();
    const float now = Engine::Time::realtimeSinceStartup();
    // A guide match skips the 2 s of the ordinary finish: one frame later the board is there.
    // Game_Win is still sent, only the end report is left out.
    mode->FinishGame();
    Engine::Runtime::RunFrame();
    EXPECT_NEAR(boardAt, now, 0.02f) << "the board in the frame of the finish";
    EXPECT_EQ(payloads.count(EventEnum::Game_End), 0u);
    EXPECT_EQ(events.back(), EventEnum::Game_Win);
}

TEST_F(GameModeTest, PauseStopsTimeOfflineOnlyAndLosingFocusPausesOnlyARunningRace) {
    game->StartGame(Match(), racer);
    RunUntil([] { return Game::GameModeBase::Ins() != nullptr; }, 30);
    Game::GameModeBase* mode = Game::GameModeBase::Ins();
    ASSERT_NE(mode, nullptr);
    // Losing the focus before the start must leave the state alone, or the preparation would be
    // stuck in a pause.
    mode->OnApplicationPause(true);
    EXPECT_EQ(mode->State, Game::GameState::Prepare) << "nothing during preparation";
    Game::RaceManager::Ins()->StartMatch();
    mode->OnApplicationPause(true);
    EXPECT_EQ(mode->State, Game::GameState::Pause);
    // In an offline match the pause stops the game's clock itself; Resume has to set it going
    // again.
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    mode->Resume();
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    // With pausing forbidden, even a running race ignores the lost focus.
    mode->IsAllowPause = false;
    mode->OnApplicationPause(true);
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
}

TEST_F(GameModeTest, WinOrFailByMatchMode) {
    struct Case {
        MatchMode mode;
        bool firstTaskDone;
        EventEnum result;
        bool sendsEnd;
    };
    // Only the Normal match asks whether the first task was met; the other modes win although the
    // answer is false. Guide is the one without an end report.
    const Case cases[] = {{MatchMode::Normal, true, EventEnum::Game_Win, true},
                          {MatchMode::Normal, false, EventEnum::Game_Fail, true},
                          {MatchMode::Championship, false, EventEnum::Game_Win, true},
                          {MatchMode::Challenge, false, EventEnum::Game_Win, true},
                          {MatchMode::OnlineRandom, false, EventEnum::Game_Win, true},
                          {MatchMode::Guide, false, EventEnum::Game_Win, false}};
    for (const Case& c : cases) {
        // Holds a reference to the row of this round and is replaced at the start of the next one.
        Game::RaceSeams::FirstTaskCompleted.Install([&c] { return c.firstTaskDone; });
        // Without this, the end report of an earlier round would be counted for the Guide match,
        // which sends none.
        events.clear();
        payloads.clear();
        game->StartGame(Match(c.mode), racer);
        // Waits for Prepare and not just for a mode: one left over from the round before would be
        // in Finish and must not be taken for the new one.
        RunUntil([] { return Game::GameModeBase::Ins() && Game::GameModeBase::Ins()->State == Game::GameState::Prepare; },
                 30);
        Game::GameModeBase* mode = Game::GameModeBase::Ins();
        ASSERT_NE(mode, nullptr);
        EXPECT_TRUE(RoomBasedClient::RoomClient::OfflineMode) << "every match but Online runs offline";
        AddScriptedPlayer();
        Game::RaceManager::Ins()->StartMatch();
        mode->FinishGame();
        EXPECT_EQ(events.back(), c.result) << int(c.mode);
        EXPECT_EQ(payloads.count(EventEnum::Game_End), c.sendsEnd ? 1u : 0u) << int(c.mode);
        if (c.sendsEnd) {
            // Slot 2 is true only for the random online match and slot 3 only for the championship
            // among these rows.
            EXPECT_EQ(std::any_cast<bool>(payloads[EventEnum::Game_End][2]), c.mode == MatchMode::OnlineRandom);
            EXPECT_EQ(std::any_cast<bool>(payloads[EventEnum::Game_End][3]), c.mode == MatchMode::Championship);
        }
        // 130 frames are a little over the 2 s finish, so its routine has ended before the scene
        // is loaded afresh.
        Engine::Runtime::RunFrames(130);  // the game-over board; then back to a fresh start
        Engine::SceneManager::LoadScene("Harbour_Day");
        Engine::Runtime::RunFrame();
    }
}

TEST_F(GameModeTest, ATimingRaceReportsTheWholeSecondsLeft) {
    // Set before Match() and StartGame, since the mode component is chosen from the row.
    row->GameMode = GameMode::Timing;
    game->StartGame(Match(), racer);
    RunUntil([] { return Game::GameModeBase::Ins() != nullptr; }, 30);
    auto* timing = Game::GameModeTiming::TypedIns();
    ASSERT_NE(timing, nullptr);
    EXPECT_EQ(Game::RaceManager::Ins()->RaceMode, Game::RaceMode::Timing);
    AddScriptedPlayer();
    Game::RaceManager::Ins()->StartMatch();
    Engine::Runtime::RunFrame();
    // Set right before the finish, with no frame between them to count it down. 9.9 is reported as
    // 9: cut, not rounded.
    timing->TimeLeft = 9.9f;
    timing->FinishGame();
    ASSERT_EQ(payloads[EventEnum::Game_End].size(), 11u);
    // The slot that holds the run time in a racing match holds the time left here.
    EXPECT_EQ(std::any_cast<int>(payloads[EventEnum::Game_End][7]), 9);
    EXPECT_EQ(std::any_cast<GameMode>(payloads[EventEnum::Game_End][0]), GameMode::Timing);
}

TEST_F(GameModeTest, MatchStartRefusesAMatchWithoutAScene) {
    row->Scene = nullptr;
    EXPECT_THROW(game->StartGame(Match(), racer), std::runtime_error);
    // The refusal comes before anything is changed: no match is kept and no loading routine is
    // running, so the client can start another match.
    EXPECT_EQ(game->MatchInfo, nullptr) << "nothing done";
    EXPECT_EQ(game->runningRoutineCount(), 0u);
    // A missing match is refused in the same way as one without a scene.
    EXPECT_THROW(game->StartGame(nullptr), std::runtime_error);
}

TEST_F(GameModeTest, ControlModeOnATelevision) {
    GameClient::ClientSeams::TVMode.Install([] { return true; });
    Engine::DepthCameraFeed::SetDevicePresent(true);
    EXPECT_EQ(GameClient::ModGame::GetControlMode(), GameClient::GameControlMode::RemoteControl)
        << "a depth camera counts only with the sensor switch of the configuration";
    // The camera feed is static and outlives this test, so the device is taken away again.
    Engine::DepthCameraFeed::SetDevicePresent(false);
    GameClient::ClientSeams::TVMode.Reset();
    EXPECT_EQ(GameClient::ModGame::GetControlMode(), GameClient::GameControlMode::Btn) << "no user record: the default";
}

TEST_F(GameModeTest, OnlineStartWaitsForTheRoomThenTheMastersSignal) {
    // This client and one other player in the lobby's room; this client is not the master.
    auto* lobby = Engine::GameObject::Create("Lobby")->AddComponent<Game::Lobby>();
    Engine::Runtime::RunFrame();  // Start: the room client
    auto room = std::make_shared<RoomBasedClient::GameRoom>();
    // The room is put together by hand, without a server: two players, each linked back to the
    // room, with 1000 as this client.
    for (int id : {1000, 1001}) {
        room->Players[id] = std::make_shared<RoomBasedClient::RoomPlayer>();
        room->Players[id]->Id = id;
        room->Players[id]->Room = room;
    }
    room->MinePlayer = room->Players[1000];
    room->Session = lobby->RoomClient->ToRoomClient.get();
    lobby->RoomClient->ToRoomClient->Room = room;
    // Gives both players the same stage by replacing all their properties, as if each had reported
    // it. The mode reads these stages to decide how far it may go.
    auto everyoneAt = [&](Game::Lobby::PlayerState stage) {
        for (auto& [id, p] : room->Players)
            p->CustomProperties = {{Protocol::Value(Game::Lobby::PlayerStateKey), Protocol::Value(stage)}};
    };
    everyoneAt(Game::Lobby::PlayerState::Room);
    game->StartGame(Match(MatchMode::Online), racer);
    RunUntil([] { return Game::GameModeBase::Ins() != nullptr; }, 30);
    Game::GameModeBase* mode = Game::GameModeBase::Ins();
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(RoomBasedClient::RoomClient::OfflineMode);
    // A full second with the players still at the Room stage: the mode exists but must not go on
    // alone.
    Engine::Runtime::RunFrames(60);
    EXPECT_FALSE(mode->waitForMasterCallStart) << "still waiting for every player to load";
    everyoneAt(Game::Lobby::PlayerState::Loaded);
    Engine::Runtime::RunFrames(2);
    EXPECT_TRUE(mode->waitForMasterCallStart) << "the bikes are made and the start wait runs";
    everyoneAt(Game::Lobby::PlayerState::ReadyGame);
    // Everyone is ready, yet the phase stays at Waiting for a whole second, because this client is
    // not the master.
    Engine::Runtime::RunFrames(60);
    EXPECT_EQ(Game::RaceManager::Ins()->GamePhase(), Game::GamePhase::Waiting) << "only the master starts";
    // Called directly in place of the master's signal. It starts the countdown and must also end
    // the waiting routine, which would otherwise run on into the race.
    mode->StartOnlineMode();
    EXPECT_EQ(Game::RaceManager::Ins()->GamePhase(), Game::GamePhase::CountDown);
    EXPECT_FALSE(mode->onlineStartWait.IsRunning());
    lobby->RoomClient->ToRoomClient->Room.reset();
    // A static flag that the online match has switched off; put back so that later tests start
    // offline.
    RoomBasedClient::RoomClient::OfflineMode = true;
}

TEST_F(GameModeTest, ACrashedBikeComesBackOnTheRoadAfterThreeAndAHalfSecondsOfRealTime) {
    game->StartGame(Match(), racer);
    RunUntil([] { return Game::GameModeBase::Ins() != nullptr; }, 30);
    Game::RacerInfo* player = AddScriptedPlayer();
    Game::RaceManager::Ins()->StartCountDown();
    Game::RaceManager::Ins()->StartMatch();
    Engine::Runtime::RunFrames(300);  // 5 s at 80 m/s: a few gates down the track
    Game::WaypointNode* at = player->ActuallyPoint.get();
    // The bike must have left the start gate, or a return to the start could not be told from a
    // return to its own gate.
    ASSERT_NE(at, Game::RaceManager::Ins()->raceLine->WaypointManager->StartPoint.get());
    int resets = 0;
    player->OnReset.Add([&](Game::BikeBase*) { ++resets; });
    // The mover would otherwise go on driving the bike away from the spot where it is put next.
    player->GetComponent<ScriptedMover>()->SetEnabled(false);
    // Fallen off just past its gate.
    player->transform()->SetPosition(at->Position() + at->transform()->forward() * 2.0f + Vector3(0, -30, 0));
    // The crash goes through the state machine, which takes the bike's life and begins the wait
    // for the return.
    player->bikeState()->ProcessEvent(Game::BikeFSM::Event::Crash, Game::BikeDeathType::Crash);
    EXPECT_FALSE(player->bikeHealth()->IsAlive());
    Engine::Time::SetTimeScale(0.0f);  // a paused race still brings it back: real time counts
    // 3.5 s are 210 frames. After 205 nothing may have happened yet; ten more, 215 in all, are
    // just past it.
    Engine::Runtime::RunFrames(205);
    EXPECT_EQ(resets, 0);
    Engine::Runtime::RunFrames(10);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(player->bikeHealth()->IsAlive());
    const Vector3 p = player->transform()->position();
    EXPECT_NEAR(p.y, at->Position().y + 0.1f, 0.05f) << "back on the road";
    // Measured on the ground plane only, since the height is checked above; the bike may come back
    // a few metres from the gate.
    EXPECT_LT(Vector3::Distance(Vector3(p.x, 0, p.z), Vector3(at->Position().x, 0, at->Position().z)), 9.0f);
    EXPECT_EQ(player->bikeHealth()->CrashCount(), 1);
    // The time scale is global and would leave the tests after this one standing still.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(GameModeTest, TheBodySteeringPausesTheRaceWhileTheBodyIsLostAndItsPromptEndsWithTheRace) {
    game->StartGame(Match(), racer);
    RunUntil([] { return Game::GameModeBase::Ins() != nullptr; }, 30);
    AddScriptedPlayer();
    Game::RaceManager* rm = Game::RaceManager::Ins();
    rm->StartCountDown();
    rm->StartMatch();
    Game::GameModeBase* mode = Game::GameModeBase::Ins();
    ASSERT_EQ(mode->State, Game::GameState::Gaming);
    Engine::DepthCameraFeed::SetDevicePresent(true);
    // Creates the sensing manager fetched below, which shows its prompt until a body is bound.
    mode->StartBodySteering();
    Game::OrbbecSensingManager* sensing = Game::OrbbecSensingManager::instance();
    ASSERT_NE(sensing, nullptr);
    EXPECT_TRUE(sensing->showTrackingUI);
    Engine::SimulatedBody body;
    // The simulated player holds both hands up; with this pose the manager binds the body and
    // becomes active within the 120 frames allowed.
    body.handsUp = true;
    Engine::DepthCameraFeed::SetBody(1, body);
    RunUntil([sensing] { return sensing->isActive(); }, 120);
    ASSERT_TRUE(sensing->isActive());
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
    // Gone from the camera: the race pauses; back and bound again: it resumes.
    Engine::DepthCameraFeed::RemoveBody(1);
    // Two frames are enough for the manager to notice the loss and pause the race.
    Engine::Runtime::RunFrames(2);
    EXPECT_EQ(mode->State, Game::GameState::Pause);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    Engine::DepthCameraFeed::SetBody(1, body);
    // The body is bound again while the time scale is 0, so the binding must not depend on game
    // time, or the race could not resume.
    RunUntil([sensing] { return sensing->isActive(); }, 120);
    EXPECT_EQ(mode->State, Game::GameState::Gaming);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    // Ends the race through the race manager; the prompt must go with it, or it would stay on over
    // the results.
    rm->FinishGame();
    EXPECT_FALSE(sensing->showTrackingUI);
}

}  // namespace
}  // namespace RaceTest
