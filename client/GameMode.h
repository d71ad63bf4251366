#pragma once
// Kinds of race and of match shared by the records, the menus and the race.
namespace GameClient {

// None maps to no race (the race set-up refuses it).
enum class GameMode { None = 0, Racing = 1, Elimination = 2, Timing = 3, RacingProp = 4, EliminationProp = 5 };

enum class MatchMode { Guide = -1, Normal = 0, Championship = 1, Challenge = 2, Online = 3, OnlineRandom = 4 };

}  // namespace GameClient
