#pragma once
// A racer with the components the race's boards read, and no body, physics or attack of its own:
// for boards drawn without a race (the board gallery, the boards' tests), whose caller sets the
// figures (distance, run time, info) it wants shown.
#include <string>

namespace Game {

class RacerInfo;

// Made active under `name`, tagged as the player or a rival; the player also takes touch input.
RacerInfo* MakeStandInRacer(const std::string& name, bool player);

}  // namespace Game
