#pragma once
// The modes end the race by finishing the player's racer; its finish handler does the rest.
#include "race/bike/BikeManager.h"
#include "race/game/RacerInfo.h"

namespace Game {

inline void FinishPlayerRacer() {
    BikeManager* bm = BikeManager::Ins();
    BikeBase* bike = bm ? bm->CurrentBike() : nullptr;
    if (RacerInfo* racer = bike ? bike->racerInfo() : nullptr) racer->DoFinish();
}

}  // namespace Game
