#pragma once
// Where the racer's progress meets the bike parts not built yet (buffs, rider) and the timing mode.
// Each hook is empty until its part installs it; an empty hook means the stand-in said below. A bike without a physics control is only a moving
// transform to progress tracking (a scripted mover in tests): its speed is measured and its
// control switch kept by the racer.
#include <functional>

namespace Game {

class RacerInfo;

struct RaceSeams {
    // Speed in km/h. Empty: the bike control's, or, on a bike without one, measured from the racer's
    // movement over the last frame.
    static inline std::function<float(const RacerInfo&)> BikeSpeed;

    // The steps of a reset that belong to other parts, in the order the reset runs them.
    static inline std::function<void(RacerInfo&)> StopAllBuffs;
    // The rider's model destroyed and made again for the racer's loadout.
    static inline std::function<void(RacerInfo&)> ReplaceRider;
    // 5 s in which the bike cannot be hit.
    static inline std::function<void(RacerInfo&)> BlinkAfterReset;

    // The bike manager's list of bikes: a racer joins it at creation and leaves it at destruction.
    static inline std::function<void(RacerInfo&)> RacerCreated;
    static inline std::function<void(RacerInfo&)> RacerDestroyed;

    // Timing race: every check point counted. Empty: false.
    static inline std::function<bool(const RacerInfo&)> AllCheckPointsPassed;
};

}  // namespace Game
