#pragma once
// The steps of the board guides, written the way the guide tables read: a note for the log, the
// control pointed at (by its full path when the step starts), where the finger and the words go,
// and what the step waits for. Build() turns a table into the step queue's actions.
//
// A place is a viewport point (0..1 across and up), either on the screen or offset from the step's
// control. The first step of a guide that points turns the dark hole and the finger on; a step
// without a finger only explains: the black back comes on instead.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace GameClient {

class StoryGuideBase;

namespace GuideSteps {

struct Place {
    enum class Kind { None, Screen, Target } kind = Kind::None;
    Engine::Vector3 at{0.5f, 0.5f, 0};
    // Kind Screen: the point used on screens of 4:3 or narrower, when it differs.
    bool byAspect = false;
    Engine::Vector3 narrowAt{};
};

inline Place OnTarget() { return {Place::Kind::Target}; }
inline Place TargetAt(float x, float y) { return {Place::Kind::Target, {x, y, 0}}; }
inline Place Screen(float x, float y) { return {Place::Kind::Screen, {x, y, 0}}; }
// One point on screens wider than 4:3, another on the others.
inline Place ScreenByAspect(float wideX, float wideY, float narrowX, float narrowY) {
    return {Place::Kind::Screen, {wideX, wideY, 0}, true, {narrowX, narrowY, 0}};
}
inline Place Centre() { return Screen(0.5f, 0.5f); }
// No finger (an explaining step), or the words faded out.
inline Place Hidden() { return {}; }

enum class Wait { FingerTap, ScreenTap };
// When the guide finishes itself: not in this step, during it before the wait, or right after the
// step's tap has been passed on.
enum class Finish { No, BeforeWait, AfterTap };

struct Step {
    std::string note;
    // The control's full path; empty: none (the tap goes nowhere).
    std::string target;
    Place finger;
    Place words;
    std::string key;
    Wait wait = Wait::FingerTap;
    Finish finish = Finish::No;
    // The dark hole's size around the finger, when not its usual one.
    float holeRadius = 0;
    // The localised line under the words, shown once they are typed.
    std::string tip;
    // Runs just before the wait is armed (with the control found).
    std::function<void()> beforeWait;
    // The game stands still (time scale 0) while the step is shown.
    bool freeze = false;
};

// The step queue's actions for `steps`. `opening`: the first step turns the hole and the finger on.
std::vector<std::function<void()>> Build(StoryGuideBase& guide, std::vector<Step> steps, bool opening = true);

}  // namespace GuideSteps
}  // namespace GameClient
