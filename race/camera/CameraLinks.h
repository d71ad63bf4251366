#pragma once
// What the cameras need of parts built in their own files (the camera and its image effects,
// the user's settings, the countdown board, the race manager's phases, the start line). Every
// such call goes through here; where the owner is not there, the answer is the default named.
#include <functional>

namespace Game {

class BikeCamera;
enum class CameraMode;

namespace CameraLinks {

// The camera mode saved in the user's settings; false without a client host.
bool SavedCameraMode(CameraMode& out);
void StoreCameraMode(CameraMode mode);

// The follow camera's view angle and its broken-glass effect, on the camera it sits on.
void ApplyFieldOfView(BikeCamera& camera, float degrees);
void SetGlassBroken(BikeCamera& camera, bool enabled);

// The countdown board: opened when the race starts waiting; its dark overlay's opacity 0..1.
void ShowCountDownBoard();
void SetCountDownDark(float opacity);
// The start line shows its GO.
void ShowStartLineGo();

// Subscribes to the race manager's waiting start, countdown start and match start; false when
// the scene has no race manager.
bool SubscribeRacePhases(std::function<void()> waitingStart, std::function<void()> countDownStart,
                         std::function<void()> matchStart);

}  // namespace CameraLinks
}  // namespace Game
