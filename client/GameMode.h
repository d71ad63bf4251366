#pragma once
// Kinds of race and of match shared by the records, the menus and the race.
#include <string>

namespace GameClient {

// None maps to no race (the race set-up refuses it).
enum class GameMode { None = 0, Racing = 1, Elimination = 2, Timing = 3, RacingProp = 4, EliminationProp = 5 };

enum class MatchMode { Guide = -1, Normal = 0, Championship = 1, Challenge = 2, Online = 3, OnlineRandom = 4 };

// The member's name ("Racing"); the number for a value that is no member.
inline std::string MemberName(GameMode mode) {
    switch (mode) {
        case GameMode::None: return "None";
        case GameMode::Racing: return "Racing";
        case GameMode::Elimination: return "Elimination";
        case GameMode::Timing: return "Timing";
        case GameMode::RacingProp: return "RacingProp";
        case GameMode::EliminationProp: return "EliminationProp";
    }
    return std::to_string(static_cast<int>(mode));
}

// The member's name ("Challenge"); "UnKnown" for a value that is no member.
inline std::string MemberName(MatchMode mode) {
    switch (mode) {
        case MatchMode::Guide: return "Guide";
        case MatchMode::Normal: return "Normal";
        case MatchMode::Championship: return "Championship";
        case MatchMode::Challenge: return "Challenge";
        case MatchMode::Online: return "Online";
        case MatchMode::OnlineRandom: return "OnlineRandom";
    }
    return "UnKnown";
}

}  // namespace GameClient
