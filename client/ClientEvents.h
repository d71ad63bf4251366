#pragma once
// What the client core tells the libraries built on it (see engine/core/Fact.h): the loading and
// the player's notices for the UI layer, the bridge's answer and the login's turn in the start-up
// for the services, the loaded track and the end of the delayed finish for the race and its
// screens, and the race's record saved for progression. The services publish their notices to the
// player through the same fact.
#include <string>

#include "engine/core/Fact.h"

namespace GameClient {

class MatchInfo;
class PlayerInfo;

struct ClientEvents {
    // ---- for the UI layer ----
    // Loading: the text, the progress 0..1, whether a hint is shown.
    static inline Engine::Fact<const std::string&, float, bool> Loading{"ClientEvents.Loading", "client"};
    // A short message for the player (a save that failed, a login step, news of the room).
    static inline Engine::Fact<const std::string&> Notice{"ClientEvents.Notice", "client"};
    // The start-up reads its texts: the language is chosen from the device now, before the tables.
    static inline Engine::Fact<> Localizing{"ClientEvents.Localizing", "client"};

    // ---- for the services ----
    // The native bridge has answered: the analytics start, before the login.
    static inline Engine::Fact<> BridgeReady{"ClientEvents.BridgeReady", "client"};
    // The native bridge has answered and there is a login module: the login takes over the
    // start-up (without one the client logs in with the device id itself).
    static inline Engine::Fact<> LoginDue{"ClientEvents.LoginDue", "client"};

    // ---- for the race and its screens ----
    // The match's track scene is active and its racer chosen: the race prepares itself.
    static inline Engine::Fact<MatchInfo*, PlayerInfo*> TrackLoaded{"ClientEvents.TrackLoaded", "client"};
    // The delayed finish is over (the music faded, the win or lose sound played): the player's bike
    // goes quiet and the result screen opens, in that order.
    static inline Engine::Fact<> FinishFaded{"ClientEvents.FinishFaded", "client"};

    // ---- for progression ----
    // The race's coin pick-ups and statistics are back in the user record: the task module saves
    // what the race changed.
    static inline Engine::Fact<> RaceSaved{"ClientEvents.RaceSaved", "client"};

    // Loading and Notice, or a log line while nothing above listens (the client running alone).
    static void PublishLoading(const std::string& text, float progress, bool showHint);
    static void PublishNotice(const std::string& text);

    static void Reset() { Engine::FactBase::ResetGroup("ClientEvents"); }
};

}  // namespace GameClient
