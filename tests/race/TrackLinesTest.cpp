/*
 * Checks the waypoint maths, the gate chains and the spawning of lines on small inputs whose
 * answers can be worked out by hand. The maths tests need no engine objects; the rest build on
 * RaceFixture, mostly with MakeChain, which turns a list of positions into a closed ring of gates.
 * Where a racer's progress matters, the match is started before the racer is moved. The tests on
 * paths and spawning load a scene first, because a line's path is derived from the loaded scene's
 * name.
 */
#include <cmath>

#include "RaceFixture.h"
#include "engine/scene/SceneManager.h"
#include "race/track/LineManager.h"
#include "race/track/WaypointMath.h"

namespace RaceTest {
namespace {

using Engine::Vector2;
using Game::WaypointMath;

// Segment a-b is fixed from (0,0) to (2,0). The result is 1 when the segments meet, -1 when only
// their extended lines meet, and 0 when there is no single crossing point. With -1 the point is
// still written: c-d at x = 3 gives (3,0), past b.
TEST(WaypointMathTest, IntersectionOfSegments) {
    struct Case {
        Vector2 c, d;
        int result;
        Vector2 point;
    };
    const Case cases[] = {
        {{1, -1}, {1, 1}, 1, {1, 0}},    // crosses inside both
        {{3, -1}, {3, 1}, -1, {3, 0}},   // the lines meet beyond b
        {{0, 1}, {2, 1}, 0, {-7, -7}},   // parallel: output untouched
        {{2, -1}, {2, 1}, 1, {2, 0}},    // touching the end counts
    };
    for (const Case& c : cases) {
        // The start value cannot be mistaken for an answer of the other cases, so the parallel
        // case shows that the output was left alone.
        Vector2 out(-7, -7);
        EXPECT_EQ(WaypointMath::GetIntersection(Vector2(0, 0), Vector2(2, 0), c.c, c.d, out), c.result);
        EXPECT_NEAR(out.x, c.point.x, 1e-5f);
        EXPECT_NEAR(out.y, c.point.y, 1e-5f);
    }
    Vector2 out(5, 5);
    // The point (1,1) lies on c-d, yet a segment without length still gives 0 and leaves the
    // output unwritten.
    EXPECT_EQ(WaypointMath::GetIntersection(Vector2(1, 1), Vector2(1, 1), Vector2(0, 0), Vector2(2, 2), out), 0)
        << "a degenerate a-b";
    EXPECT_EQ(out.x, 5.0f);
    // The 3D form works on (x, z) and ignores height.
    EXPECT_EQ(WaypointMath::GetIntersection(Vector3(0, 5, 0), Vector3(2, -3, 0), Vector3(1, 0, -1), Vector3(1, 9, 1),
                                            out),
              1);
    EXPECT_NEAR(out.x, 1.0f, 1e-5f);
    // out.y carries the z coordinate in the 3D form.
    EXPECT_NEAR(out.y, 0.0f, 1e-5f);
}

// Height counts here, unlike in the 3D intersection: (3,4,0) is 4 above a line along x.
TEST(WaypointMathTest, DistanceToLine) {
    EXPECT_NEAR(WaypointMath::DisPoint2Line(Vector3(3, 4, 0), Vector3(0, 0, 0), Vector3(10, 0, 0)), 4.0f, 1e-5f);
    EXPECT_EQ(WaypointMath::DisPoint2Line(Vector3(5, 0, 0), Vector3(0, 0, 0), Vector3(10, 0, 0)), 0.0f);
}

class TrackLinesTest : public RaceFixture {};

// Three sides of 100 plus the closing 100 make 400. If the length were summed again after the
// change to gate 0, it would come out as 301.
TEST_F(TrackLinesTest, SquareChainLengthIncludesClosingSideAndIsKept) {
    auto* wm = MakeChain({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
    EXPECT_FLOAT_EQ(wm->WayLength(), 400.0f);
    wm->At(0)->NextDistance = 1.0f;  // the stored value stays
    EXPECT_FLOAT_EQ(wm->WayLength(), 400.0f);
}

TEST_F(TrackLinesTest, RecalculateLinksNamesAndFacesEveryGate) {
    auto* wm = MakeChain({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
    Game::WaypointNode* a = wm->At(0);
    Game::WaypointNode* c = wm->At(2);
    // The chain is a ring: the first gate's predecessor is the last gate, and the last leads back
    // to the first.
    EXPECT_EQ(a->PrePoint.get(), c);
    EXPECT_EQ(c->NextPoint.get(), a);
    EXPECT_EQ(c->gameObject()->name(), "wp 2");
    EXPECT_EQ(c->Index, 2);
    // The closing side is the diagonal between (100,0,100) and the origin, about 141.42.
    EXPECT_NEAR(c->NextDistance, std::sqrt(2.0f) * 100.0f, 1e-3f);
    // Gate 0 faces +x, so its ends lie on the z axis: left at -z... through its right direction.
    EXPECT_NEAR((a->Right - a->Left).magnitude(), 20.0f, 1e-4f);
    EXPECT_NEAR(a->Left.x, 0.0f, 1e-4f);
    // The absolute value leaves open which end has the positive z.
    EXPECT_NEAR(std::fabs(a->Left.z), 10.0f, 1e-4f);
}

TEST_F(TrackLinesTest, MissingStartAndFinishFallBackWithErrors) {
    // Opened before the chain is made, so errors logged while it is built are caught.
    Engine::LogCapture logs;
    // The last argument leaves the chain without marked start and finish gates, so gates 0 and 1
    // have to stand in.
    auto* wm = MakeChain({{0, 0, 0}, {50, 0, 0}, {50, 0, 50}}, 10.0f, false);
    EXPECT_EQ(wm->StartPoint.get(), wm->At(0));
    EXPECT_EQ(wm->FinishPoint.get(), wm->At(1));
    EXPECT_TRUE(logs.Contains("[Waypoint Manager] No Start Point!", Engine::LogLevel::Error));
    EXPECT_TRUE(logs.Contains("[Waypoint Manager] No Finish Point!", Engine::LogLevel::Error));
}

// Nearest goes by distance alone, current by the gate last passed. At x = 90 on the first side the
// nearest gate is 1 while the current one is still 0.
TEST_F(TrackLinesTest, NearestGateAndCurrentGate) {
    auto* wm = MakeChain({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
    EXPECT_EQ(wm->FindNearestNode(Vector3(90, 0, 5)), wm->At(1));
    EXPECT_EQ(wm->FindNearestNode(Vector3(50, 0, 0)), wm->At(0)) << "equal distances: the first";
    EXPECT_EQ(wm->FindCurrentNode(Vector3(90, 0, 0)), wm->At(0)) << "still behind gate 1";
    EXPECT_EQ(wm->FindCurrentNode(Vector3(100, 0, 10)), wm->At(1));
    auto* empty = Engine::GameObject::Create("Empty")->AddComponent<Game::WaypointManager>();
    // A manager without gates answers null, so callers have to allow for it.
    EXPECT_EQ(empty->FindNearestNode(Vector3::zero()), nullptr);
}

TEST_F(TrackLinesTest, DistanceToAGateAheadIsContinuousOverAGate) {
    auto* wm = MakeChain({{0, 0, 0}, {20, 0, 0}, {50, 0, 0}, {80, 0, 0}, {80, 0, 100}});
    auto* rm = MakeRace(wm, 1, 1);
    auto* r = MakeRacer("bike", Vector3(15, 0, 0));
    rm->StartMatch();
    EXPECT_NEAR(wm->GetDisToWayPoint(r, wm->At(2)), 35.0f, 1e-4f) << "5 m to gate 1, then 30 m";
    MoveTo(r, Vector3(19.99f, 0, 0));
    // Just before gate 1 the way is 0.01 + 30 = 30.01, just after it 29.99. The step of 0.02 fits
    // the tolerance of 0.05, while counting from the wrong gate would show up as a jump of many
    // metres.
    const float before = wm->GetDisToWayPoint(r, wm->At(2));
    MoveTo(r, Vector3(20.01f, 0, 0));
    EXPECT_EQ(r->ActuallyPoint.get(), wm->At(1));
    EXPECT_NEAR(wm->GetDisToWayPoint(r, wm->At(2)), before, 0.05f);
    // 0 also stands for "no answer", here for a null gate and below for a foreign one, so the
    // value alone does not prove that the racer is at the gate.
    EXPECT_EQ(wm->GetDisToWayPoint(r, nullptr), 0.0f);
    auto* other = MakeChain({{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(wm->GetDisToWayPoint(r, other->At(0)), 0.0f) << "a gate of another chain";
}

TEST_F(TrackLinesTest, ReverseRunsTheChainTheOtherWay) {
    auto* wm = MakeChain({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
    // The gates are fetched before Reverse(), because the same index gives another gate
    // afterwards.
    Game::WaypointNode* g0 = wm->At(0);
    Game::WaypointNode* g1 = wm->At(1);
    Game::WaypointNode* g2 = wm->At(2);
    Game::WaypointNode* g3 = wm->At(3);
    wm->Reverse();
    // Reversed: 3 2 1 0; then the last two come first: 1 0 3 2.
    EXPECT_EQ(wm->At(0), g1);
    EXPECT_EQ(wm->At(1), g0);
    EXPECT_EQ(wm->At(2), g3);
    EXPECT_EQ(wm->At(3), g2);
    // The links follow the new order 1, 0, 3, 2, so gate 0 now leads to gate 3. The sides are the
    // same ones, and the length stays 400.
    EXPECT_EQ(g0->NextPoint.get(), g3);
    EXPECT_TRUE(wm->IsReverse);
    EXPECT_FLOAT_EQ(wm->WayLength(), 400.0f);
}

// The prefix ends at the first underscore, so "Sea_Day_2" gives "Sea"; a name without one is used
// whole.
TEST_F(TrackLinesTest, LinePathsComeFromTheSceneNamesPrefix) {
    struct Case {
        const char* scene;
        const char* expected;
    };
    for (const Case& c : {Case{"Desert_Night", "Desert/raceline/L1"}, Case{"Desert", "Desert/raceline/L1"},
                          Case{"Sea_Day_2", "Sea/raceline/L1"}}) {
        // The build list is replaced before each load so that it holds the scene about to be
        // loaded.
        Engine::SceneManager::SetBuildScenes({c.scene});
        Engine::SceneManager::LoadScene(c.scene);
        EXPECT_EQ(Game::LinePath("/raceline/", "L1"), c.expected) << c.scene;
    }
}

TEST_F(TrackLinesTest, SpawnsTheRaceLineAndToleratesAMissingObjectLine) {
    Engine::SceneManager::SetBuildScenes({"Test_Day"});
    Engine::SceneManager::LoadScene("Test_Day");
    // Both managers are put on one object by hand, and the spawned line must become a child of
    // that object.
    auto* g = Engine::GameObject::Create("Lines");
    auto* races = g->AddComponent<Game::RaceLineManager>();
    auto* objects = g->AddComponent<Game::ObjLineManager>();
    EXPECT_EQ(Game::RaceLineManager::Ins(), races);

    Engine::LogCapture logs;
    Game::RaceLine* line = races->SpawnLine("L1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(races->Current(), line);
    EXPECT_EQ(line->transform()->parent(), g->transform());
    ASSERT_TRUE(line->WaypointManager);
    EXPECT_EQ(line->WaypointManager->Count(), 4u);
    EXPECT_EQ(line->WaypointManager->StartPoint->Type, Game::WayPointType::Start);
    logs.Clear();  // the empty AI chain of this small line complains about its gates

    // The two managers treat a missing template differently: the object line gives null without an
    // error, while the race line below logs an error and throws.
    EXPECT_EQ(objects->SpawnLine("L1"), nullptr);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);

    EXPECT_THROW(races->SpawnLine("Nope"), std::runtime_error);
    EXPECT_TRUE(logs.Contains("试图加载不存在的线路Test/raceline/Nope", Engine::LogLevel::Error));
}

}  // namespace
}  // namespace RaceTest
