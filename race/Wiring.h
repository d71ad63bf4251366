#pragma once
// Installs the race's answers to the client core's seams: preparing a race for a match, whether one
// runs, whether the running match is a tutorial, whether it counts as won, and the player's bike
// going quiet at the finish.
namespace Game {

struct RaceWiring {
    static void Install();
};

}  // namespace Game
