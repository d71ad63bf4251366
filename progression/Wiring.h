#pragma once
// Progression on what the records and the race tell and ask: the level-task rows of the match rows
// and their reward amounts, chapters and stars, the tasks' save after a race, the race's level
// tasks (begun and ended with the race) and the judging of every finished race.
namespace GameClient {

struct ProgressionWiring {
    static void Install();
};

}  // namespace GameClient
