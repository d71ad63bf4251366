/*
 * Detects the end of an animation loop by comparing each frame's normalised time with the previous
 * one.
 */
#include "foundation/scene/Relays.h"

#include <cmath>

bool AnimatorCheckEnd::Check(float t) {
    bool fired = false;
    const float whole = std::floor(t);
    // From 0.8 to 1.1 the whole part rises, so it fires; 1.2 then re-arms it.
    if (t - whole < 0.9f && whole <= std::floor(_lastNormalizedTime)) {
        thisAnimAlreadyEnd = false;
    } else if (!thisAnimAlreadyEnd) {
        thisAnimAlreadyEnd = true;
        fired = true;
        if (OnAnimatorStateEnd) OnAnimatorStateEnd();
    }
    _lastNormalizedTime = t;
    return fired;
}
