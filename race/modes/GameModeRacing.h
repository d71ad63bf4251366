#pragma once
// Lap racing: the base mode's rules as they stand.
#include "race/game/GameModeBase.h"

namespace Game {

class GameModeRacing : public GameModeBaseT<GameModeRacing> {
    VANTOR_COMPONENT(GameModeRacing, GameModeBase, "Game.GameModeRacing")
};

}  // namespace Game
