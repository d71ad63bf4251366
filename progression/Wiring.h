#pragma once
// Connects what the player's records and the race leave to the tasks: the level-task rows of the
// match rows, their reward amounts, the save after a race, and the race's level tasks with the
// results that depend on them (win test, stars and coins, challenge rewards, reward sums) and a
// championship race's result.
namespace GameClient {

struct ProgressionWiring {
    static void Install();
};

}  // namespace GameClient
