#pragma once
// What a race came to for the player, as the race hands it on at its end: the match, the place,
// the times, the crashes and whether the race was completed. The tasks are judged from it and the
// end-of-race report `Game_End` is made of it. Whether the race counts as won is not in it: that
// verdict follows the judging (a chapter level is won by its first level task).
#include <string>

#include "client/GameMode.h"
#include "client/ModEventManager.h"

namespace GameClient {

class MatchInfo;

struct RaceResult {
    // The match the race was prepared with (the level's record, a championship, a challenge); none
    // for a race prepared without one.
    MatchInfo* Match = nullptr;
    int MatchId = 0;
    GameClient::GameMode GameMode = GameClient::GameMode::None;
    GameClient::MatchMode MatchMode = GameClient::MatchMode::Normal;
    std::string Label;  // the match's analytics label
    // The user's chosen hero and bike.
    int HeroId = 0;
    int BikeId = 0;
    // The player's place (1 is first) and run time in seconds; the time the race reports (the run
    // time, or the time left of a timed race); the crashes of the player's bike; whether the player
    // completed the race. Without a player racer: 0, 0, 0, 0, false.
    int Rank = 0;
    float RunTime = 0.0f;
    float ReportedTime = 0.0f;
    int CrashCount = 0;
    bool Complete = false;

    bool Online() const {
        return MatchMode == GameClient::MatchMode::Online || MatchMode == GameClient::MatchMode::OnlineRandom;
    }
    // The eleven values of `Game_End`, in their order (the reported time in whole seconds, truncated).
    EventArgs EndReport() const;
};

}  // namespace GameClient
