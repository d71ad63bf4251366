#pragma once
// The headless game's race: once the client has entered the game, a match of the game data starts
// through the match start, the player's bike optionally in the computer driver's hands, and when
// the game-over board would open the standings, times, stars, level tasks and rewards are printed;
// the game then goes back to the menus and quits once the task and chapter modules have saved. The
// stars go to the level's own record in the chapter module, so the next run shows them as saved;
// the report is also kept beside the user's records, so that it shows the last race and the tasks.
#include "client/records/MatchData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct RaceOptions {
    int matchId = 101;
    int laps = 0;           // 0: the match row's laps
    bool aiPlayer = false;  // the computer driver (level 5) rides the player's bike
    int racers = 0;         // 0: the match row's; more: its rivals again, in order, to that count
    // The random state the race starts from, so that one seed gives one race whatever the start-up
    // before it drew (the menus' draws change with every module they gain). None: as it stands.
    std::optional<int> seed;
    bool quitWhenReported = true;  // false: a person at the window quits when done
    bool fromRoom = false;         // the match comes from an online room (RaceRoomMatch)
    int randomOnlineMode = 0;      // a game mode: the random online mode's match of it, not a match row
};

// One racer's line of the standings.
struct Standing {
    int rank = 0;
    std::string name;
    bool player = false;
    int laps = 0;
    bool finished = false;
    float time = 0.0f;  // the run time (at the player's finish for those still riding)
    float distance = 0.0f;
    int resets = 0;      // put back on the road, for any reason
    int drops = 0;       // of those, after leaving the track (a cliff trigger or the ground below)
    int stuck = 0;       // spells of 4 s or more below the stuck speed
    int falls = 0;       // drops off the ground of more than kFallSeconds
    float longestAir = 0.0f;  // seconds, the longest drop off the ground
    int resetLoops = 0;  // runs of kLoopResets resets at one gate with no gate passed between them
    int wrongWays = 0;   // spells of 2 s or more facing the wrong way
};

// A bike dropping off the ground for longer than this is falling, not landing from a jump.
inline constexpr float kFallSeconds = 3.0f;
// This many resets at one gate in a row, with no gate passed between them, are a reset loop.
inline constexpr int kLoopResets = 3;

// Installs the race start and report on the frame loop. Returns at once.
void RunRaceWhenEntered(const RaceOptions& options);

// Races the match an online room's master sent, once; the report is the offline race's.
void RaceRoomMatch(const GameClient::MatchInfoPtr& match);

// The main loop's cost of one frame in CPU seconds; frames of the running race are measured.
void NoteFrame(double cpuSeconds);

// The race's frames while it ran (from GO to the player's finish).
struct RaceCost {
    long frames = 0;
    double simulated = 0;  // game seconds
    double cpu = 0;        // CPU seconds
    double worst = 0;      // the costliest frame, CPU seconds
    // Heap allocations of the main thread, counted only when the allocation counter of bench/race
    // is preloaded (-1 otherwise): in all race frames, and in those after the first kWarmFrames.
    long allocations = -1;
    long steadyAllocations = -1;
    long steadyFrames = 0;
    // Start-up to GO: the whole process's CPU seconds (loading and linking the libraries included)
    // and the frames run before the first race frame (the menus' start-up, the track's loading and
    // the countdown).
    double startCpu = 0;
    long startFrames = 0;
};
// Race frames in which buffers may still grow to their working size.
inline constexpr long kWarmFrames = 600;
RaceCost RaceFrameCost();

// A hash of every racer's final position, rank, laps and time (FNV-1a over their bits).
std::uint64_t RaceStateHash();

// Whether the race has been reported (the game then quits by itself).
bool RaceReported();
// Whether the game is back in the menus after the reported race, its records saved.
bool RaceLeft();
// The reported race's standings (empty before the report).
const std::vector<Standing>& ReportedStandings();

// The standings of a race that has not finished, printed and not kept.
void PrintUnfinishedRace();

// "LastRace" of the persistent data folder: the report of the last race run, empty for none.
std::string LastRaceReport();

}  // namespace App
