// Cost of the physics of a race's bikes, one fixed step per iteration: 8 and 20 rig bikes (one body
// on two wheel colliders each) on a flat ground, and 8 and 20 bikes under the race's physics control
// lapping the shipped track's road and wall meshes. "sim_x" is simulated seconds per CPU second; a
// race of 8 bikes needs it well above 50 to leave room for the rest of the frame.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/engine/physics/BikeRig.h"
#include "tests/race/bike/TrackRide.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

void Fixed(int steps) {
    const auto count = [] { return static_cast<long>(Time::fixedTime() / Time::fixedDeltaTime() + 0.5); };
    const long target = count() + steps;
    while (count() < target) Runtime::RunFrame();
}

void BM_BikesStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Debug::SetConsoleEnabled(false);
    Runtime::Reset();
    auto* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({6000, 1, 6000});
    std::vector<BikeRig::Control*> bikes;
    for (int i = 0; i < n; ++i)
        bikes.push_back(BikeRig::Spawn("Bike", {static_cast<float>(i % 4) * 4, 0.8f, static_cast<float>(i / 4) * 6}));
    Fixed(100);
    long step = 0;
    for (auto _ : state) {
        // Circles of a few hundred metres, so the bikes stay on the ground and meet now and then,
        // with a drift every ten seconds.
        const float t = static_cast<float>(step++) * 0.02f;
        for (int i = 0; i < n; ++i) {
            bikes[i]->input.throttle = 1;
            bikes[i]->input.steer = 0.3f + 0.02f * static_cast<float>(i);
            bikes[i]->input.drift = std::fmod(t + static_cast<float>(i), 10.0f) > 8.0f;
        }
        Fixed(1);
    }
    int grounded = 0;
    for (const BikeRig::Control* b : bikes) grounded += b->grounded ? 1 : 0;
    state.counters["grounded"] = grounded;
    state.counters["sim_x"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.02,
                                                 benchmark::Counter::kIsRate);
    Runtime::Reset();
}
BENCHMARK(BM_BikesStep)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_ControlledBikesOnTrack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Debug::SetConsoleEnabled(false);
    Runtime::Reset();
    TrackRide::Track track;
    if (!TrackRide::LoadHarbour(track)) {
        state.SkipWithError("the Harbour track's resources are missing");
        return;
    }
    // The grid's slots, then rows of them further back.
    std::vector<Game::BikeControl*> bikes;
    std::vector<TrackRide::GateFollower> drivers(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto& [pos, rot] = track.grid[static_cast<size_t>(i) % track.grid.size()];
        const float back = 12.0f * static_cast<float>(static_cast<size_t>(i) / track.grid.size());
        bikes.push_back(TrackRide::SpawnBike(pos - rot * Vector3::forward() * back, rot));
    }
    Runtime::RunFrame();
    for (Game::BikeControl* b : bikes) b->ActiveControl = true;
    for (auto _ : state) {
        for (size_t i = 0; i < bikes.size(); ++i) drivers[i].Drive(*bikes[i], track.gates);
        Fixed(1);
    }
    size_t gates = 0;
    for (const auto& d : drivers) gates += d.passed;
    state.counters["gates_per_bike"] = static_cast<double>(gates) / n;
    state.counters["sim_x"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.02,
                                                 benchmark::Counter::kIsRate);
    Runtime::Reset();
}
BENCHMARK(BM_ControlledBikesOnTrack)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
