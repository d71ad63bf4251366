#pragma once
// What the race tells the libraries built on it (see engine/core/Fact.h): its start (the wait, the
// fly-by's dark overlay, GO), pauses, what the player's bike picks up, a racer knocked out, the
// waits of an online race and of the body steering, the depth camera finding or losing the player,
// the level tasks' turn and, once, the race's end with its result. The race screens and
// progression act on them; the race runs the same with nobody listening.
#include <string>

#include "client/RaceResult.h"
#include "client/records/ModProp.h"
#include "engine/core/Fact.h"

namespace GameClient {
class MatchInfo;
}

namespace Game {

class BikeBase;

struct RaceEvents {
    // ---- the start ----
    // The race waits for its start while the fly-by runs (the countdown board opens).
    static inline Engine::Fact<> Waiting{"RaceEvents.Waiting", "race"};
    // The fly-by's dark overlay took this opacity, 0..1.
    static inline Engine::Fact<float> FlyByDark{"RaceEvents.FlyByDark", "race"};
    // GO: the match has started (the in-race HUD opens).
    static inline Engine::Fact<> Go{"RaceEvents.Go", "race"};

    // ---- during the race ----
    // The race paused and resumed (by whatever asked for it).
    static inline Engine::Fact<> Paused{"RaceEvents.Paused", "race"};
    static inline Engine::Fact<> Resumed{"RaceEvents.Resumed", "race"};
    // The running race paused because the application lost focus (the pause dialog opens).
    static inline Engine::Fact<> FocusLost{"RaceEvents.FocusLost", "race"};
    // The player's bike picked up a prop; coins of this value.
    static inline Engine::Fact<GameClient::PropType> PropPicked{"RaceEvents.PropPicked", "race"};
    static inline Engine::Fact<int> CoinsPicked{"RaceEvents.CoinsPicked", "race"};
    // A racer is out of the race (knocked out of an elimination race).
    static inline Engine::Fact<BikeBase*> RacerOut{"RaceEvents.RacerOut", "race"};
    // A wait of an online race or of the body steering counts down with this text; it is over.
    static inline Engine::Fact<const std::string&> WaitCounting{"RaceEvents.WaitCounting", "race"};
    static inline Engine::Fact<> WaitOver{"RaceEvents.WaitOver", "race"};
    // The depth camera found (true) or, offline, lost (false) the player's body.
    static inline Engine::Fact<bool> BodyTracked{"RaceEvents.BodyTracked", "race"};

    // ---- the level tasks and the end ----
    // The race is prepared for this match: its level tasks begin; the race scene goes: they end.
    static inline Engine::Fact<const GameClient::MatchInfo&> TasksBegin{"RaceEvents.TasksBegin", "race"};
    static inline Engine::Fact<> TasksEnd{"RaceEvents.TasksEnd", "race"};
    // The player's race is over, once per race, right after its report `Game_End`: the results are
    // judged from it (stars, a championship's record, a challenge's rewards). The verdict, the
    // user record and the delayed finish follow it (race/game/GameModeBase.cpp).
    static inline Engine::Fact<const GameClient::RaceResult&> Finished{"RaceEvents.Finished", "race"};

    static void Reset() { Engine::FactBase::ResetGroup("RaceEvents"); }
};

}  // namespace Game
