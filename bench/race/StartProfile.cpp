// Every shipped bike from a standing start at full throttle on a long flat straight, as the game data
// and its template make it at level 0: the speed after 1, 2, 5 and 10 s, the times to 25 and 100 km/h
// and to its normal limit, and the top speed. The figures are simulated (a fixed step of the game's
// own physics), so one run is the measurement.
//
//     build-bench/bench/race/race_start_profile
#include <cstdio>

#include "engine/core/Log.h"
#include "tests/race/bike/ShippedBike.h"

int main() {
    Engine::Debug::SetConsoleEnabled(false);
    const auto bikes = ShippedBike::FromGameData(VANTOR_GAME_DATA_DB);
    if (bikes.empty()) {
        std::fprintf(stderr, "race_start_profile: no bikes in %s\n", VANTOR_GAME_DATA_DB);
        return 1;
    }
    std::printf("| Bike | Limit, km/h | 1 s | 2 s | 5 s | 10 s | 25 km/h in, s | 100 km/h in, s | limit in, s | top, km/h |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (const auto& bike : bikes) {
        const ShippedBike::Run r = ShippedBike::Ride(bike);
        std::printf("| %d | %.0f | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f | %.1f | %.1f |\n", r.id, r.limit, r.at[0],
                    r.at[1], r.at[2], r.at[3], r.to25, r.to100, r.toLimit, r.top);
    }
    return 0;
}
