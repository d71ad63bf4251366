/*
 * Attaches three callbacks to the current race's waiting, countdown and match start events.
 */
#include "race/camera/CameraLinks.h"

#include "race/game/RaceManager.h"

namespace Game::CameraLinks {

// No camera component, settings record, countdown board or start line to reach yet.

bool SavedCameraMode(CameraMode&) {
    return false;
}

void StoreCameraMode(CameraMode) {}

void ApplyFieldOfView(BikeCamera&, float) {}

void SetGlassBroken(BikeCamera&, bool) {}

void ShowCountDownBoard() {}

void SetCountDownDark(float) {}

void ShowStartLineGo() {}

bool SubscribeRacePhases(std::function<void()> waitingStart, std::function<void()> countDownStart,
                         std::function<void()> matchStart) {
    RaceManager* race = RaceManager::Ins();
    // With no race the callbacks are dropped and false tells the caller that nothing was attached.
    // Every successful call adds another set, so calling twice runs them twice.
    if (!race) return false;
    race->OnWaitingStart.Add(std::move(waitingStart));
    race->OnCountDownStart.Add(std::move(countDownStart));
    race->OnMatchStart.Add(std::move(matchStart));
    return true;
}

}  // namespace Game::CameraLinks
