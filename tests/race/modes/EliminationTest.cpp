// The elimination race on a long straight: the grace period, the knock-outs of the last racer at the
// interval, the last-place watch, and the end of the player's race.
#include <any>

#include "../RaceFixture.h"
#include "race/bike/BikeFSM.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/modes/GameModeElimination.h"

namespace RaceTest {
namespace {

using Game::BikeBase;
using Game::GameModeElimination;
using Game::RacerInfo;

class EliminationTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        Engine::Resources::SetRoots({VANTOR_TEST_DATA, VANTOR_ASSETS_DIR});
        wm = MakeChain(Straight());
        Engine::GameObject::Create("BikeManager")->AddComponent<Game::BikeManager>();
        rm = MakeRace(wm, 9, 0, Game::RaceMode::Elimination);
    }

    // A 2 km straight with gates every 50 m: no one reaches its end within the tests.
    static std::vector<Vector3> Straight() {
        std::vector<Vector3> c;
        for (int x = 0; x <= 2000; x += 50) c.emplace_back(float(x), 0.0f, 0.0f);
        return c;
    }

    // Racers side by side behind the start, each driven down the straight at its own speed; the first
    // is the player's.
    void AddRacers(const std::vector<float>& speeds) {
        for (size_t i = 0; i < speeds.size(); ++i) {
            RacerInfo* r = MakeRacer(i == 0 ? "player" : "rival", Vector3(-1.0f, 0.0f, 2.0f * float(i)));
            auto* mover = r->gameObject()->AddComponent<ScriptedMover>();
            mover->Path = Straight();
            mover->MetresPerSecond = speeds[i];
            racers.push_back(r);
        }
        racers[0]->gameObject()->SetTag("Player");
        Game::BikeManager::Ins()->SetCurrentBike(racers[0]);
        racers[0]->OnFinish.Add([](BikeBase*) { Game::GameModeBase::Ins()->FinishGame(); });
    }

    GameModeElimination* Start(int racerCount) {
        rm->SetPlayerNum(racerCount);
        auto* mode = dynamic_cast<GameModeElimination*>(
            Game::GameModeBase::InitGameModeIns(GameClient::GameMode::EliminationProp));
        mode->OnEliminate.Add([this, mode](BikeBase* b) {
            out.push_back(b->racerInfo());
            outAt.push_back(mode->TimeRun());
        });
        return mode;
    }

    int RunUntilOver(int limit) {
        int frames = 0;
        while (rm->GamePhase() != Game::GamePhase::Over && frames++ < limit) Engine::Runtime::RunFrame();
        return frames;
    }

    Game::WaypointManager* wm = nullptr;
    Game::RaceManager* rm = nullptr;
    std::vector<RacerInfo*> racers, out;
    std::vector<float> outAt;
};

TEST_F(EliminationTest, KnocksOutTheLastAtTwentyThirtyFourAndFortyEight) {
    AddRacers({30.0f, 27.0f, 24.0f, 21.0f});
    GameModeElimination* mode = Start(4);
    EXPECT_EQ(mode, GameModeElimination::TypedIns());
    EXPECT_FLOAT_EQ(mode->TimeWait(), 6.0f);
    EXPECT_FLOAT_EQ(mode->TimeInterval(), 14.0f);
    EXPECT_FLOAT_EQ(mode->TimeTurn(), -1.0f);
    auto* state = racers[3]->gameObject()->AddComponent<Game::BikeState>();
    racers[3]->SetBikeState(state);  // the racer found its siblings before this one was added
    std::any death;
    state->Fsm.OnCrashIn.Add([&death](const std::any& a) { death = a; });
    float startedAt = -1.0f;
    mode->OnEliminateStart.Add([&] { startedAt = mode->TimeRun(); });

    // Nothing counts before GO.
    for (int i = 0; i < 30; ++i) Engine::Runtime::RunFrame();
    EXPECT_FLOAT_EQ(mode->TimeRun(), 0.0f);
    rm->StartMatch();
    RunUntilOver(60 * 60);

    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(startedAt, 6.0f, 2 * frame);
    ASSERT_EQ(out.size(), 3u);
    const float expected[] = {20.0f, 34.0f, 48.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i], racers[3 - i]) << "the slowest goes first";
        EXPECT_NEAR(outAt[i], expected[i], 2 * frame) << i;
        EXPECT_FALSE(out[i]->ControlActive()) << "a knocked-out rival is switched off";
    }
    ASSERT_TRUE(death.has_value());
    EXPECT_EQ(std::any_cast<Game::BikeDeathType>(death), Game::BikeDeathType::Eliminated);
    EXPECT_TRUE(state->IsCurrentState(Game::BikeFSM::State::Crash));

    // The third knock-out leaves the player alone, who finishes on the next frame, first.
    EXPECT_EQ(rm->GamePhase(), Game::GamePhase::Over);
    EXPECT_TRUE(racers[0]->IsFinish());
    EXPECT_NEAR(mode->TimeRun(), outAt[2] + frame, frame / 4);
    EXPECT_EQ(mode->State, Game::GameState::Finish);
    EXPECT_EQ(racers[0]->Rank(), 1);
    EXPECT_EQ(racers[1]->Rank(), 2);
    EXPECT_EQ(racers[3]->Rank(), 4);
    EXPECT_TRUE(racers[0]->IsCompleteGame());

    // The race is over: the clock stops.
    const float end = mode->TimeRun();
    Engine::Runtime::RunFrame();
    EXPECT_FLOAT_EQ(mode->TimeRun(), end);
}

TEST_F(EliminationTest, ThePlayerLastAtAKnockOutEndsTheRaceAtOnce) {
    AddRacers({20.0f, 30.0f, 28.0f, 26.0f});
    GameModeElimination* mode = Start(4);
    rm->StartMatch();
    RunUntilOver(60 * 30);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], racers[0]);
    EXPECT_EQ(rm->GamePhase(), Game::GamePhase::Over);
    EXPECT_EQ(mode->State, Game::GameState::Finish);
    EXPECT_EQ(racers[0]->Rank(), 4) << "three still running, plus one";
    EXPECT_TRUE(racers[0]->ControlActive()) << "the player's own bike is not switched off by the knock-out";
}

TEST_F(EliminationTest, LastPlaceWatchRaisesLeaveAndEnterInTheSameFrame) {
    RacerInfo* a = MakeRacer("a", Vector3(-1.0f, 0.0f, 0.0f));
    RacerInfo* b = MakeRacer("b", Vector3(-1.0f, 0.0f, 2.0f));
    Game::BikeManager::Ins()->SetCurrentBike(a);
    GameModeElimination* mode = Start(2);
    std::vector<std::pair<char, BikeBase*>> seen;
    mode->OnEliminateEnter.Add([&](BikeBase* x) { seen.emplace_back('E', x); });
    mode->OnEliminateLeave.Add([&](BikeBase* x) { seen.emplace_back('L', x); });
    rm->StartMatch();
    a->transform()->SetPosition(Vector3(20.0f, 0.0f, 0.0f));
    MoveTo(b, Vector3(10.0f, 0.0f, 2.0f));
    Engine::Runtime::RunFrame();  // the standings of the move are sorted by now
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::make_pair('E', static_cast<BikeBase*>(b))) << "with two running, the last is in danger";

    seen.clear();
    MoveTo(b, Vector3(30.0f, 0.0f, 2.0f));
    Engine::Runtime::RunFrame();
    const std::vector<std::pair<char, BikeBase*>> overtaken = {{'L', b}, {'E', a}};
    EXPECT_EQ(seen, overtaken);

    // One running: nobody is in danger, and the player's racer finishes.
    seen.clear();
    b->DoFinish();
    Engine::Runtime::RunFrame();
    for (const auto& s : seen) EXPECT_NE(s.first, 'E');
    EXPECT_TRUE(a->IsFinish());
}

}  // namespace
}  // namespace RaceTest
