// The first shipped track, as the generator made it: its scene, its race line and its road.
#include <cmath>

#include "RaceFixture.h"
#include "engine/scene/SceneManager.h"
#include "race/modes/TimeCheckerManager.h"
#include "race/track/LineManager.h"
#include "race/track/WaypointMath.h"

namespace RaceTest {
namespace {

// Each test starts with the race prepared but not started; a test that needs riding calls
// StartMatch() itself.
class TrackSceneTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        // The roots come first, because the scene and its lines are then looked up among the
        // shipped assets.
        Engine::Resources::SetRoots({VANTOR_ASSETS_DIR});
        Engine::SceneManager::SetBuildScenes({"Harbour_Day"});
        Engine::SceneManager::LoadScene("Harbour_Day");
        rm = Game::RaceManager::Ins();
        // A fatal failure in SetUp keeps the test body from running, so the tests use rm and line
        // without checking them again.
        ASSERT_NE(rm, nullptr);
        // The first argument is the number of laps: the scripted bike below finishes after 2.
        rm->PrepareRace(2, 1, "L1", "L1", Game::RaceMode::Racing);
        line = rm->raceLine.get();
        ASSERT_NE(line, nullptr);
    }
    Game::RaceManager* rm = nullptr;
    Game::RaceLine* line = nullptr;
};

TEST_F(TrackSceneTest, RaceLineHasBothChainsTheGridAndTheCheckPoints) {
    EXPECT_EQ(Game::RaceLineManager::Ins()->Current(), line);
    Game::WaypointManager* track = line->WaypointManager.get();
    Game::WaypointManager* ai = line->WaypointManagerAI.get();
    ASSERT_TRUE(track && ai);
    EXPECT_GE(track->Count(), 10u);
    EXPECT_EQ(ai->Count(), track->Count());
    EXPECT_EQ(track->StartPoint->Type, Game::WayPointType::Start);
    EXPECT_EQ(track->FinishPoint.get(), track->StartPoint->NextPoint.get()) << "the finish is the start's next gate";
    for (size_t i = 0; i < track->Count(); ++i) {
        EXPECT_EQ(track->At(i)->Index, int(i));
        EXPECT_EQ(ai->At(i)->Index, int(i));
        // The AI chain must be made of the AI kind of gate, not just of plain ones with matching
        // numbers.
        EXPECT_NE(dynamic_cast<Game::WaypointNodeAi*>(ai->At(i)), nullptr);
        // The remainder closes the ring: after the last gate comes gate 0.
        EXPECT_EQ(track->At(i)->NextPoint.get(), track->At((i + 1) % track->Count()));
    }
    // The sum includes the last gate's distance back to gate 0, as WayLength() does; the tolerance
    // allows for rounding.
    float sum = 0.0f;
    for (size_t i = 0; i < track->Count(); ++i) sum += track->At(i)->NextDistance;
    EXPECT_NEAR(track->WayLength(), sum, 1e-2f);
    ASSERT_TRUE(line->SpawnpointManager);
    EXPECT_GE(line->SpawnpointManager->SpawnpointList.size(), 8u);
    ASSERT_TRUE(line->TimeCheckerManager);
    const auto* checkers = line->TimeCheckerManager->GetComponent<Game::TimeCheckerManager>();
    ASSERT_NE(checkers, nullptr);
    EXPECT_FALSE(checkers->TimeCheckPointList.empty());
    // A check point without a gate would have no place along the track.
    for (auto& c : checkers->TimeCheckPointList) EXPECT_TRUE(c->WayPoint);
}

TEST_F(TrackSceneTest, GridSlotsLieBetweenTheStartAndTheFinishGate) {
    Game::WaypointManager* track = line->WaypointManager.get();
    for (auto& slot : line->SpawnpointManager->SpawnpointList) {
        // Driving from the start gate to the slot crosses no gate; from the slot on, the finish comes first.
        EXPECT_FALSE(Game::WaypointMath::CheckPassWaypoint(slot->Position(), track->StartPoint.get(),
                                                           track->FinishPoint.get()));
    }
    // A negative index counts from the end, so -1 gives the last slot.
    EXPECT_EQ(line->SpawnpointManager->GetSlot(-1), line->SpawnpointManager->SpawnpointList.back().get());
}

TEST_F(TrackSceneTest, RoadIsOnItsLayerAndHolesFallThrough) {
    Game::WaypointManager* track = line->WaypointManager.get();
    // Samples gates 0, 7, 14 and so on.
    for (size_t i = 0; i < track->Count(); i += 7) {
        const Vector3 above = track->At(i)->Position() + Vector3(0, 5, 0);
        // Starts 5 above the gate and must come down to the gate's own height.
        const Vector3 onRoad = Game::WaypointMath::AttachRoadPoint(above);
        EXPECT_NEAR(onRoad.y, track->At(i)->Position().y, 0.05f) << "gate " << i;
    }
    const Vector3 off(5000, 7, 5000);
    // Away from the road the point comes back unchanged, which looks like a successful answer.
    // AttachRoadPointMesh returns an empty optional instead, so use that form where a miss must be
    // noticed.
    EXPECT_EQ(Game::WaypointMath::AttachRoadPoint(off), off);
    EXPECT_FALSE(Game::WaypointMath::AttachRoadPointMesh(off).has_value());
}

TEST_F(TrackSceneTest, ScriptedBikeDrivesTwoLapsToTheFinish) {
    Game::WaypointManager* ai = line->WaypointManagerAI.get();
    Game::SpawnpointNode* slot = line->SpawnpointManager->GetSlot(0);
    auto* bike = MakeRacer("bike", slot->Position());
    auto* mover = bike->gameObject()->AddComponent<ScriptedMover>();
    // The path starts at gate 1 and ends at gate 0, one full round.
    for (size_t i = 0; i < ai->Count(); ++i) mover->Path.push_back(ai->At((i + 1) % ai->Count())->Position());
    mover->next = 0;
    mover->MetresPerSecond = 60.0f;
    rm->StartMatch();
    int frames = 0;
    // The limit of 7200 frames ends the loop even if the bike never finishes; the check below then
    // fails instead of the test hanging.
    while (!bike->IsFinish() && frames < 60 * 120) {
        Engine::Runtime::RunFrame();
        ++frames;
    }
    EXPECT_TRUE(bike->IsFinish());
    EXPECT_EQ(bike->Turn(), 2);
    // The finished distance is exactly two laps, although the bike starts from a grid slot and not
    // from a gate.
    EXPECT_FLOAT_EQ(bike->Distance(), 2.0f * line->WaypointManager->WayLength());
    // At 60 metres a second, two laps of 1200 m would take 40 s. The 3 s of tolerance equal 180 m
    // of riding.
    EXPECT_NEAR(bike->RunTime(), 2.0f * line->WaypointManager->WayLength() / 60.0f, 3.0f);
}

}  // namespace
}  // namespace RaceTest

namespace RaceTest {
namespace {

// Built on RaceFixture and not on TrackSceneTest, because the test loads its scenes itself.
class TrackVariantsTest : public RaceFixture {};

TEST_F(TrackVariantsTest, EveryVariantOfATrackRacesOnTheTracksLines) {
    Engine::Resources::SetRoots({VANTOR_ASSETS_DIR});
    // Both names have the prefix "Harbour", so "L1" leads to the same race line template in each.
    for (const char* scene : {"Harbour_Day", "Harbour_Night"}) {
        Engine::SceneManager::SetBuildScenes({scene});
        Engine::SceneManager::LoadScene(scene);
        Game::RaceManager* rm = Game::RaceManager::Ins();
        ASSERT_NE(rm, nullptr) << scene;
        rm->PrepareRace(1, 1, "L1", "L1", Game::RaceMode::Racing);
        ASSERT_TRUE(rm->raceLine) << scene;
        EXPECT_EQ(rm->raceLine->WaypointManager->Count(), rm->raceLine->WaypointManagerAI->Count());
    }
}

}  // namespace
}  // namespace RaceTest

namespace RaceTest {
namespace {

// Inherits the loaded Harbour_Day race. The test changes that grid and chain in place, so it
// relies on SetUp preparing them anew for each test.
class TrackAuthoringTest : public TrackSceneTest {};

TEST_F(TrackAuthoringTest, GridAlignsOntoTheRoadAndResetsStartOver) {
    Game::SpawnpointManager* grid = line->SpawnpointManager.get();
    Game::SpawnpointNode* slot = grid->GetSlot(0);
    const Vector3 before = slot->Position();
    slot->transform()->SetPosition(before + Vector3(0, 7, 0));
    grid->Align();
    // The slot ends 0.1 below where it began, not just 7 below the raised position, so the placed
    // slots stand slightly above the road.
    EXPECT_NEAR(slot->Position().y, before.y - 0.1f, 0.05f) << "on the road surface";
    grid->ReCaculate();
    EXPECT_EQ(grid->GetSlot(3)->gameObject()->name(), "sp 3");
    // Leaves a single new slot. The child count below shows that the old slot objects are gone at
    // once, without a frame in between, so pointers fetched earlier, such as slot, must not be
    // used from here on.
    grid->Reset();
    ASSERT_EQ(grid->SpawnpointList.size(), 1u);
    EXPECT_EQ(grid->transform()->childCount(), 1);
    EXPECT_EQ(grid->GetSlot(0)->gameObject()->name(), "sp 0");

    Game::WaypointManager* ai = line->WaypointManagerAI.get();
    ai->Reset();
    ASSERT_EQ(ai->Count(), 1u);
    // The one gate left must point back to its manager.
    EXPECT_EQ(ai->At(0)->Manager.get(), ai);
    EXPECT_EQ(ai->transform()->childCount(), 1);
}

}  // namespace
}  // namespace RaceTest
