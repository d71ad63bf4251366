#pragma once
// The headless story road, played the way a player with a TV remote plays it: the game runs in TV
// mode and the run only presses remote keys (arrows and confirm) through the focus navigation. From
// the chapter board it confirms the current chapter, on the level board the current level, on the
// preparation board moves to the start button and confirms; the computer rides the player's bike;
// on the result screen it confirms next until the race is left, and ends once it is back on the
// level board and the chapter module has saved. It prints each board it reaches, the stars and
// rewards won and the level board's markers as rebuilt; a second run in the same data folder shows
// the stars as read back and the next level as the current one. TV mode is the configuration's
// switch, turned on for the run by the caller before the client starts.
#include <optional>

namespace App {

struct StoryOptions {
    std::optional<int> seed;  // the race's random state
    // False: a person at the window plays the road with the keyboard or a pad; the run only opens
    // the chapter board once the game is entered.
    bool scripted = true;
};

// Installs the scripted road on the frame loop. Returns at once.
void RunStoryWhenEntered(const StoryOptions& options);
// Whether the road was played to its end (back on the level board, saved).
bool StoryDone();

}  // namespace App
