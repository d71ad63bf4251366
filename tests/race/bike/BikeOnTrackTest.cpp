// The bike's physics control on the shipped track's road and walls: a plain follower of the race
// line's gates laps it at speed without leaving the road, and the same way every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "TrackRide.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"

using namespace Engine;

namespace {

struct Lap {
    size_t passed = 0;
    int frames = 0;
    float top = 0, longestAir = 0;
    Vector3 position, velocity;
    Quaternion rotation;
};

Lap RideALap() {
    Lap lap;
    Debug::SetConsoleEnabled(false);
    Runtime::Reset();
    Resources::SetRoots(Resources::DefaultRoots());
    TrackRide::Track track;
    if (!TrackRide::LoadHarbour(track)) return lap;
    Game::BikeControl* control = TrackRide::SpawnBike(track.grid[0].first, track.grid[0].second);
    Runtime::RunFrame();
    control->ActiveControl = true;

    TrackRide::GateFollower driver;
    float airborne = 0;
    for (; lap.frames < 150 * 60 && driver.passed < track.gates.size(); ++lap.frames) {
        driver.Drive(*control, track.gates);
        Runtime::RunFrame();
        lap.top = std::max(lap.top, control->Speed());
        airborne = control->Grounded() ? 0 : airborne + Time::deltaTime();
        lap.longestAir = std::max(lap.longestAir, airborne);
        if (control->transform()->position().y < -1.0f) break;  // fell off the road
    }
    lap.passed = driver.passed;
    lap.position = control->Rigidbody->position();
    lap.velocity = control->Rigidbody->velocity();
    lap.rotation = control->Rigidbody->rotation();
    Runtime::Reset();
    Debug::SetConsoleEnabled(true);
    return lap;
}

TEST(BikeOnTrackTest, AGateFollowerLapsTheHarbourTrackTheSameWayEveryTime) {
    const Lap a = RideALap();
    EXPECT_EQ(a.passed, 52u);
    EXPECT_LT(a.frames, 90 * 60);  // about 66 s for the 1.3 km lap
    EXPECT_GT(a.top, 100.0f);
    EXPECT_LT(a.longestAir, 0.3f);
    const Lap b = RideALap();
    EXPECT_EQ(b.frames, a.frames);
    // To the bit: the engine's own comparisons allow a little.
    EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&a.velocity, &b.velocity, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&a.rotation, &b.rotation, sizeof(Quaternion)), 0);
}

}  // namespace
