#pragma once
// Where the racer's progress meets the bike's other parts (control, buffs, rider, bike manager) and the timing mode. Each hook is empty until its part installs it; an
// empty hook means the stand-in said below, so progress tracking runs on a bike that is only a
// moving transform (a scripted mover in tests).
#include <functional>

namespace Game {

class RacerInfo;

struct RaceSeams {
    // Speed in km/h. Empty: measured from the racer's movement over the last frame.
    static inline std::function<float(const RacerInfo&)> BikeSpeed;
    // The bike control's switch. Empty: a switch kept by the racer itself.
    static inline std::function<bool(const RacerInfo&)> ControlActive;
    static inline std::function<void(RacerInfo&, bool)> SetControlActive;

    // The steps of a reset that belong to other parts, in the order the reset runs them.
    static inline std::function<void(RacerInfo&)> StopAllBuffs;
    // Rider replaced, bike switched on, rigid body motion cleared, boost ended.
    static inline std::function<void(RacerInfo&)> RestoreBike;
    // 5 s in which the bike cannot be hit.
    static inline std::function<void(RacerInfo&)> BlinkAfterReset;

    // The bike manager's list of bikes. Empty: nothing.
    static inline std::function<void(RacerInfo&)> RacerCreated;
    static inline std::function<void(RacerInfo&)> RacerDestroyed;

    // Timing race: every check point counted. Empty: false.
    static inline std::function<bool(const RacerInfo&)> AllCheckPointsPassed;
};

}  // namespace Game
