#pragma once
// The follow camera of the race: trails the player's bike after the frame's updates, easing between
// the Fixed and Drift argument sets, swinging out and rolling while drifting, widening the view
// while boosting and tilting down onto the wreck while crashed. `MainCamera` gives other parts the
// follow camera; `FollowTarget` keeps any object on a target.
#include "engine/core/Fields.h"
#include "foundation/scene/Singleton.h"
#include "client/records/SettingInfo.h"
#include "race/camera/CameraArgs.h"
#include "race/effects/ImageEffects.h"

namespace Game {

class BikeBase;

using GameClient::CameraMode;

// What the follow camera reads of its bike each frame.
struct BikeMotion {
    float speed = 0;       // km/h
    float limitSpeed = 0;  // the speed limit in force
    float steer2 = 0;      // lean angle, degrees
    bool boosting = false;
    bool drifting = false;
    bool crashed = false;
    Engine::Transform* mainBody = nullptr;  // the visible body, which carries the drift yaw

    // From the bike's physics control (a bike without one stands still).
    static BikeMotion Of(const BikeBase& bike);
};

class BikeCamera : public Singleton<BikeCamera> {
    VANTOR_COMPONENT(BikeCamera, Singleton<BikeCamera>, "Game.BikeCamera")
public:
    static constexpr float T = 2;

    float CrashAngle = 60;
    float smooth = 0.1f;
    float yVelocity = 0;
    Engine::Ref<Engine::Transform> Target;
    Engine::Ref<BikeBase> Bike;
    Engine::Ref<Game::GlassBroken> glassBroken;  // on exactly while the bike is crashed
    CameraArgs DriftArg{4.5f, 1.8f, 12, 1}, FixedArg{5, 2, 12, 0};
    float t = 2;
    CameraArgs _nowCameraArgs, _targetCameraArgs;
    Engine::Vector3 xoffsetVec = Engine::Vector3::zero();

    CameraMode mode() const { return mode_; }
    float fieldOfView() const { return fieldOfView_; }
    bool glassBrokenOn() const { return glassBroken_; }

    void SetCameraMode(CameraMode m);
    // Follows `bike` from now on, jumping to it without easing.
    void SetTarget(BikeBase* bike);
    float AdjustLineOfSight(Engine::Vector3 target, Engine::Vector3 direction) const {
        return _nowCameraArgs.distance;
    }

    // One camera step with the frame's time; nothing without a target. Also run in a row by the
    // tutorial so that the camera catches up at once.
    void UpdateCamera();
    void UpdateCamera(const BikeMotion& bike, float dt);

    void Awake() override;
    void LateUpdate() override { UpdateCamera(); }

    static void Reflect(Engine::TypeBuilder<BikeCamera>& b) {
        b.Field("CrashAngle", &BikeCamera::CrashAngle)
            .Field("smooth", &BikeCamera::smooth)
            .Field("DriftArg", &BikeCamera::DriftArg)
            .Field("FixedArg", &BikeCamera::FixedArg)
            .Field("glassBroken", &BikeCamera::glassBroken);
    }

private:
    CameraMode mode_ = CameraMode::Drift;
    float fieldOfView_ = 60;
    bool glassBroken_ = false;
};

// The follow camera for other parts, found on the same object at creation.
class MainCamera : public Singleton<MainCamera> {
    VANTOR_COMPONENT(MainCamera, Singleton<MainCamera>, "Game.MainCamera")
public:
    Engine::Ref<Game::BikeCamera> BikeCamera;
    void Awake() override;
};

class FollowTarget : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(FollowTarget, Engine::MonoBehaviour, "Game.FollowTarget")
public:
    Engine::Vector3 Offset = Engine::Vector3::zero();
    Engine::Ref<Engine::Transform> Target;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<FollowTarget>& b) {
        b.Field("Offset", &FollowTarget::Offset).Field("Target", &FollowTarget::Target);
    }
};

}  // namespace Game
