#pragma once
// The race on the client core: it prepares itself for a match when the track scene is loaded,
// silences the player's bike when the delayed finish is over, and answers whether a race runs.
namespace Game {

struct RaceWiring {
    static void Install();
};

}  // namespace Game
