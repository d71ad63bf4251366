/*
 * Drives one racer round a chain of gates and checks how RacerInfo follows it: gates passed, laps,
 * distance, the stuck and wrong-way watches, and resets. SetUpRace builds the circle, race and
 * racer and starts the match; Drive then moves the racer in short steps with a frame each, so
 * gates are crossed one after another as in a real ride. Tests about distance on straights build
 * their own chains and jump with MoveTo. Event handlers are added before the movement they are to
 * count.
 */
#include <cmath>

#include "RaceFixture.h"

namespace RaceTest {

// A part of the bike that counts the reset steps it is told of.
class ResetWatcher : public Game::BikeBase {
    VANTOR_COMPONENT(ResetWatcher, Game::BikeBase, "RaceTest.ResetWatcher")
public:
    // Optional counter owned by the test, which must outlive the calls made to this component;
    // left null, only steps is filled.
    int* begins = nullptr;
    std::vector<Game::RacerResetStep> steps;
    void OnRacerReset(Game::RacerResetStep step) override {
        steps.push_back(step);
        if (begins && step == Game::RacerResetStep::Begin) ++*begins;
    }
};

namespace {

using Game::RacerInfo;

class RacerInfoTest : public RaceFixture {
protected:
    // 24 gates on a circle of 200 m, counter-clockwise from (200, 0, 0); gate 0 starts, gate 1 finishes.
    static std::vector<Vector3> Circle() {
        std::vector<Vector3> c;
        for (int i = 0; i < 24; ++i) {
            // 15 degrees per gate, so neighbouring centres lie 2 * 200 * sin(7.5 degrees), about
            // 52.2 m, apart.
            const float a = float(i) * 2.0f * 3.14159265f / 24.0f;
            c.emplace_back(200.0f * std::cos(a), 0.0f, 200.0f * std::sin(a));
        }
        return c;
    }

    // The racer is made before StartMatch, which is the call that sets it running on the start
    // gate.
    void SetUpRace(int laps, Game::RaceMode mode = Game::RaceMode::Racing) {
        centres = Circle();
        wm = MakeChain(centres);
        rm = MakeRace(wm, laps, 1, mode);
        racer = MakeRacer("bike", centres[0]);
        // MakeRacer faces it along +x, but the way to gate 1 is about 97.5 degrees off that;
        // without the turn it would not start out facing along the track.
        racer->transform()->SetRotation(Engine::Quaternion::LookRotation(centres[1] - centres[0]));
        rm->StartMatch();
    }

    // Moves in steps of at most 1 m from where the racer is to `to`, a frame per step.
    void Drive(Vector3 to) {
        Vector3 from = racer->transform()->position();
        // The 52.2 m between two gates give 53 steps of about 0.98 m. The minimum of 1 runs a
        // frame even when the racer is already there.
        const int steps = std::max(1, int(std::ceil(Vector3::Distance(from, to))));
        if ((to - from).sqrMagnitude() > 0.0f)
            racer->transform()->SetRotation(Engine::Quaternion::LookRotation(to - from));
        for (int i = 1; i <= steps; ++i) MoveTo(racer, Vector3::Lerp(from, to, float(i) / float(steps)));
    }
    // Along the gate centres from the gate after `from` up to gate `to` (indices taken round the loop).
    void DriveGates(int from, int to) {
        // DriveGates(1, 24) visits gates 2 to 23 and then 24 % 24 = 0. It stops short of the
        // finish gate 1, so the caller's next drive to Mid(1, 2) makes the crossing.
        for (int i = from + 1; i <= to; ++i) Drive(centres[size_t(i) % centres.size()]);
    }
    // A stopping place about 26 m from both gates, clearly past one and short of the other.
    Vector3 Mid(int a, int b) const {
        return Vector3::Lerp(centres[size_t(a) % 24], centres[size_t(b) % 24], 0.5f);
    }

    std::vector<Vector3> centres;
    Game::WaypointManager* wm = nullptr;
    Game::RaceManager* rm = nullptr;
    RacerInfo* racer = nullptr;
};

TEST_F(RacerInfoTest, StartPutsTheRacerOnTheStartGate) {
    SetUpRace(3);
    EXPECT_TRUE(racer->Running());
    EXPECT_EQ(racer->NowPoint.get(), wm->At(0));
    EXPECT_EQ(racer->PassPoint, std::vector<Game::WaypointNode*>{wm->At(0)});
    EXPECT_EQ(racer->Distance(), -1.0f) << "until the first frame of the race";
    EXPECT_TRUE(racer->ControlActive());
}

TEST_F(RacerInfoTest, ThreeLapsFinishOnTheThirdCountedLap) {
    SetUpRace(3);
    int finishCrossings = 0, finished = 0;
    racer->OnPassFinishPoint.Add([&](Game::BikeBase*) { ++finishCrossings; });
    racer->OnFinish.Add([&](Game::BikeBase*) { ++finished; });
    // The finish is gate 1, so this first drive from gate 0 already crosses it, one gate after the
    // start.
    Drive(Mid(1, 2));
    EXPECT_EQ(finishCrossings, 1);
    EXPECT_EQ(racer->Turn(), 0) << "the first crossing after the start counts no lap";
    for (int lap = 1; lap <= 3; ++lap) {
        DriveGates(1, 24);
        Drive(Mid(1, 2));
        EXPECT_EQ(racer->Turn(), lap);
    }
    // One crossing after the start plus one for each of the three laps.
    EXPECT_EQ(finishCrossings, 4);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(racer->IsFinish());
    EXPECT_TRUE(racer->IsPassFinishPoint());
    ASSERT_EQ(racer->Result.size(), 3u);
    float sum = 0.0f;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(racer->Result[i].Turn, int(i) + 1);
        EXPECT_EQ(racer->Result[i].Rank, 1);
        sum += racer->Result[i].RunTime;
    }
    EXPECT_NEAR(sum, racer->RunTime(), 1e-3f);
    // After the finish the distance is exactly the laps times the way length, although the racer
    // stopped half a gate past the line.
    EXPECT_FLOAT_EQ(racer->Distance(), 3.0f * wm->WayLength());
    EXPECT_TRUE(rm->PlayerList.empty());
    EXPECT_EQ(rm->FinishList, std::vector<RacerInfo*>{racer});
    // Time and distance stop with the finish.
    const float t = racer->RunTime();
    Drive(Mid(3, 4));
    EXPECT_EQ(racer->RunTime(), t);
}

TEST_F(RacerInfoTest, DrivingBackOverTwoGatesAndForwardAgainChangesNothing) {
    SetUpRace(3);
    Drive(Mid(1, 2));
    DriveGates(1, 5);
    Drive(Mid(5, 6));
    // Kept for comparison: going back and returning must restore the list of passed gates entry by
    // entry.
    const auto pass = racer->PassPoint;
    Game::WaypointNode* now = racer->NowPoint.get();
    Drive(Mid(3, 4));  // back over gates 5 and 4
    EXPECT_EQ(racer->ActuallyPoint.get(), wm->At(3));
    EXPECT_EQ(racer->NowPoint.get(), now) << "the farthest gate reached stays";
    // The two gates crossed backwards wait here until they are crossed forwards again.
    EXPECT_EQ(racer->ReservePassPoint.size(), 2u);
    Drive(Mid(5, 6));
    EXPECT_EQ(racer->PassPoint, pass);
    EXPECT_EQ(racer->NowPoint.get(), now);
    EXPECT_EQ(racer->ActuallyPoint.get(), now);
    EXPECT_TRUE(racer->ReservePassPoint.empty());
    EXPECT_EQ(racer->Turn(), 0);
}

TEST_F(RacerInfoTest, BackAndForthOverTheFinishGateCountsNoLap) {
    SetUpRace(3);
    Drive(Mid(1, 2));
    DriveGates(1, 24);
    Drive(Mid(1, 2));
    ASSERT_EQ(racer->Turn(), 1);
    Drive(Mid(0, 1));  // back over the finish gate
    // The backward crossing is noted as owed. The next forward crossing pays it off instead of
    // counting a lap, which brings this back to 0 with Turn still 1.
    EXPECT_EQ(racer->_reservePassFinishPoint, 1);
    Drive(Mid(1, 2));
    EXPECT_EQ(racer->Turn(), 1);
    EXPECT_EQ(racer->_reservePassFinishPoint, 0);
    DriveGates(1, 24);
    Drive(Mid(1, 2));
    EXPECT_EQ(racer->Turn(), 2) << "the next real lap counts";
}

TEST_F(RacerInfoTest, DistanceGrowsSmoothlyRoundTheBends) {
    SetUpRace(2);
    Drive(Mid(1, 2));
    float last = racer->Distance();
    for (int i = 2; i <= 24; ++i) {
        const Vector3 from = racer->transform()->position();
        const Vector3 to = centres[size_t(i) % 24];
        for (int k = 1; k <= 20; ++k) {
            MoveTo(racer, Vector3::Lerp(from, to, float(k) / 20.0f));
            ASSERT_TRUE(std::isfinite(racer->Distance()));
            // A step is about 2.6 m, half of that before gate 2. The distance may slip back by 0.5
            // m and gain at most 5 m, so a wrong jump of a whole gate gap, 52 m, would show.
            EXPECT_GE(racer->Distance(), last - 0.5f) << "gate " << i << " step " << k;
            EXPECT_LE(racer->Distance() - last, 5.0f) << "no jump at gate " << i << " step " << k;
            last = racer->Distance();
        }
    }
    EXPECT_NEAR(last, wm->WayLength(), 1.0f) << "back at the start gate: one lap";
}

TEST_F(RacerInfoTest, OnAStraightDistanceIsMeasuredAlongTheTrack) {
    auto* straight = MakeChain({{0, 0, 0}, {20, 0, 0}, {40, 0, 0}, {60, 0, 0}, {60, 0, 200}, {0, 0, 200}});
    rm = MakeRace(straight, 1, 1);
    racer = MakeRacer("bike", Vector3::zero());
    rm->StartMatch();
    // Crosses gate 1 at x = 20 first, so the next position is measured from that gate. The 3 m
    // sideways there must add nothing.
    MoveTo(racer, Vector3(21, 0, 1));
    MoveTo(racer, Vector3(30, 0, 3));
    EXPECT_NEAR(racer->Distance(), 30.0f, 1e-3f) << "20 m to gate 1, then 10 m past it";
}

TEST_F(RacerInfoTest, OffTheTrackTheDistanceStopsAtTheNextGate) {
    auto* straight = MakeChain({{0, 0, 0}, {20, 0, 0}, {40, 0, 0}, {60, 0, 0}, {60, 0, 200}, {0, 0, 200}});
    rm = MakeRace(straight, 1, 2);
    racer = MakeRacer("bike", Vector3::zero());
    RacerInfo* other = MakeRacer("other", Vector3(5, 0, 0));
    rm->StartMatch();
    MoveTo(racer, Vector3(21, 0, 1));
    MoveTo(other, Vector3(21, 0, 1));
    MoveTo(other, Vector3(45, 0, 0));
    // Far under the road past gate 1: never beyond gate 2, so never ahead of the racer that rides
    // on to it; far beside the road, measured along the track as on it.
    struct Case {
        Vector3 at;
        float distance;
    };
    // At 25 m along but 2000 m down, the distance is held at gate 2, 40 m. At 30 m along and 500 m
    // aside it stays 30 m. The other racer, at 45 m, leads in both cases.
    for (const Case c : {Case{{25, -2000, 0}, 40.0f}, Case{{30, 0, 500}, 30.0f}}) {
        MoveTo(racer, c.at);
        EXPECT_NEAR(racer->Distance(), c.distance, 1e-2f);
        EXPECT_GT(other->Distance(), racer->Distance());
        // A further frame with nobody moving, so the rank read next reflects the distances just
        // measured.
        Engine::Runtime::RunFrame();
        EXPECT_EQ(rm->GetPlayerRank(other), 1);
    }
}

TEST_F(RacerInfoTest, GatesParallelOnTheGroundButTiltedGiveAFiniteDistance) {
    auto* chain = MakeChain({{0, 0, 0}, {20, 0, 0}, {40, 0, 0}, {40, 0, 200}});
    // Gate 2 leans: its ends differ in height, so the gate directions differ by more than 5 degrees
    // while their ground-plane lines are parallel and have no crossing point.
    chain->At(2)->Left = Vector3(40, -2, -10);
    // From Left to Right the gate rises 4 m over 20 m, a lean of about 11.3 degrees. Seen from
    // above it still runs along z at x = 40, parallel to gate 1.
    chain->At(2)->Right = Vector3(40, 2, 10);
    rm = MakeRace(chain, 1, 1);
    racer = MakeRacer("bike", Vector3::zero());
    rm->StartMatch();
    MoveTo(racer, Vector3(21, 0, 0));
    MoveTo(racer, Vector3(27, 0, 1));
    ASSERT_TRUE(std::isfinite(racer->Distance()));
    EXPECT_NEAR(racer->Distance(), 27.0f, 1e-3f);
}

TEST_F(RacerInfoTest, StuckWatchRaisesOnceEachWay) {
    SetUpRace(3);
    // A bike without a physics control: its speed is measured from its movement.
    auto* mover = racer->gameObject()->AddComponent<ScriptedMover>();
    mover->Path = centres;
    // 10 km/h in metres per second, slow enough to count as stuck although the bike keeps moving.
    mover->MetresPerSecond = 10.0f / 3.6f;
    int stuck = 0, unstuck = 0;
    racer->OnStuck.Add([&](Game::BikeBase*) { ++stuck; });
    racer->OnUnStuck.Add([&](Game::BikeBase*) { ++unstuck; });
    Engine::Runtime::RunFrames(230);  // 3.83 s
    EXPECT_EQ(stuck, 0);
    // 300 frames in all, 5 s: the event must fall between 3.83 s and 5 s, and only once.
    Engine::Runtime::RunFrames(70);
    EXPECT_EQ(stuck, 1);
    EXPECT_TRUE(racer->Stuck());
    mover->MetresPerSecond = 30.0f / 3.6f;
    Engine::Runtime::RunFrames(10);
    EXPECT_EQ(stuck, 1);
    EXPECT_EQ(unstuck, 1);
}

TEST_F(RacerInfoTest, WrongWayWatch) {
    SetUpRace(3);  // standing: the watch goes by where the bike faces, not how fast it goes
    int wrong = 0, stay = 0, right = 0;
    racer->OnWrongDirection.Add([&](Game::BikeBase*) { ++wrong; });
    racer->OnStayWrongDirection.Add([&](Game::BikeBase*) { ++stay; });
    racer->OnRightDirection.Add([&](Game::BikeBase*) { ++right; });
    racer->transform()->SetRotation(Engine::Quaternion::LookRotation(centres[0] - centres[1]));
    Engine::Runtime::RunFrame();
    EXPECT_EQ(wrong, 1);
    // 119 frames in all, just under 2 s at 60 a second: too early for the stay event. The 62 after
    // that reach about 3 s, by which it has come exactly once.
    Engine::Runtime::RunFrames(118);
    EXPECT_EQ(stay, 0);
    Engine::Runtime::RunFrames(62);
    EXPECT_EQ(stay, 1);
    racer->transform()->SetRotation(Engine::Quaternion::LookRotation(centres[1] - centres[0]));
    Engine::Runtime::RunFrame();
    EXPECT_EQ(right, 1);
    EXPECT_FALSE(racer->WrongDirection());
    EXPECT_EQ(wrong, 1);
}

TEST_F(RacerInfoTest, ResetBeforeTheStartOnlyStopsTheBuffs) {
    int buffsStopped = 0, resets = 0;
    auto* r = MakeRacer("bike", Vector3(5, 0, 5));
    // No match was started, so the racer has no gate to go back to. Its parts still hear the Begin
    // step, while OnReset stays silent and the position is kept.
    r->gameObject()->AddComponent<ResetWatcher>()->begins = &buffsStopped;
    r->OnReset.Add([&](Game::BikeBase*) { ++resets; });
    r->DoReset(true);
    EXPECT_EQ(buffsStopped, 1);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(r->transform()->position(), Vector3(5, 0, 5));
}

TEST_F(RacerInfoTest, ResetPutsTheBikeNearItsGateFacingTheNextOne) {
    SetUpRace(3);
    Drive(Mid(1, 2));
    DriveGates(1, 4);
    Drive(Vector3(0, 0, 0));  // far off the track
    int resets = 0, huds = 0;
    racer->OnReset.Add([&](Game::BikeBase*) { ++resets; });
    racer->OnResetHud.Add([&](Game::BikeBase*) { ++huds; });
    auto* watcher = racer->gameObject()->AddComponent<ResetWatcher>();
    // Read before the reset, as this is the gate the bike should be put back to.
    Game::WaypointNode* a = racer->ActuallyPoint.get();
    racer->DoReset(true);
    using Step = Game::RacerResetStep;
    EXPECT_EQ(watcher->steps, (std::vector<Step>{Step::Begin, Step::Placed, Step::Protect}));
    const Vector3 p = racer->transform()->position();
    // The bike need not land on the centre of the gate; up to 6 m off along each ground axis is
    // accepted.
    EXPECT_LE(std::fabs(p.x - a->Position().x), 6.0f);
    EXPECT_LE(std::fabs(p.z - a->Position().z), 6.0f);
    EXPECT_NEAR(p.y, 2.1f, 1e-4f) << "no road here: raised 2 m and 0.1 m";
    EXPECT_LT(Vector3::Angle(racer->transform()->forward(), a->NextPoint->Position() - a->Position()), 0.5f);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(huds, 1);
}

}  // namespace
}  // namespace RaceTest
