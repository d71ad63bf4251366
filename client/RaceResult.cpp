/*
 * Flattens a race's fields into the positional arguments of `Game_End`; a reported time of 83.9
 * goes out as 83.
 */
#include "client/RaceResult.h"

#include <cmath>

namespace GameClient {

EventArgs RaceResult::EndReport() const {
    return {GameMode, MatchId, Online(), MatchMode == GameClient::MatchMode::Championship, HeroId, BikeId, Rank,
            static_cast<int>(std::trunc(ReportedTime)), CrashCount, Complete, MatchMode};
}

}  // namespace GameClient
