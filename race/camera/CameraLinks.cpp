#include "race/camera/CameraLinks.h"

namespace Game::CameraLinks {

// No camera component, settings record, countdown board, start line or race manager to reach yet.

bool SavedCameraMode(CameraMode&) {
    return false;
}

void StoreCameraMode(CameraMode) {}

void ApplyFieldOfView(BikeCamera&, float) {}

void SetGlassBroken(BikeCamera&, bool) {}

void ShowCountDownBoard() {}

void SetCountDownDark(float) {}

void ShowStartLineGo() {}

bool SubscribeRacePhases(std::function<void()>, std::function<void()>, std::function<void()>) {
    return false;
}

}  // namespace Game::CameraLinks
