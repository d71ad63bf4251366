#pragma once
// Names for the computer's rivals that have none, from the name library. Each race draws from a
// generator of its own, seeded from the engine's random state when the race asks for its first name:
// one seed gives one set of names, and the race's own random sequence is left as it was. No name is
// given twice on one grid, nor one that a racer of the grid already carries.
#include <string>

namespace GameUI {

struct RivalNames {
    // The next rival's name; "" only when there is no word list at all.
    static std::string Next();
};

}  // namespace GameUI
