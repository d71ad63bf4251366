/*
 * Places the camera behind its target once a frame from a snapshot of the bike's motion.
 * SetCameraMode only changes the target arguments, and each step moves the current ones toward
 * them, while SetTarget copies them across at once. Within a step the rotation is set before the
 * position, because the distance is measured back along the new view direction.
 */
#include "race/camera/BikeCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/math/Mathf.h"
#include "foundation/scene/NodeHelpers.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeManager.h"

namespace Game {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

CameraArgs CameraArgs::MoveToward(const CameraArgs& from, const CameraArgs& to, float maxDelta) {
    return {Mathf::MoveTowards(from.distance, to.distance, maxDelta), Mathf::MoveTowards(from.height, to.height, maxDelta),
            Mathf::MoveTowards(from.Angle, to.Angle, maxDelta), Mathf::MoveTowards(from.DriftT, to.DriftT, maxDelta)};
}

BikeMotion BikeMotion::Of(const BikeBase& bike) {
    BikeMotion m;
    const BikeControl* c = bike.bikeControl();
    if (!c) return m;
    m.speed = c->Speed();
    m.limitSpeed = c->LimitSpeed;
    m.steer2 = c->_steer2;
    m.boosting = c->Boosting();
    m.drifting = c->Drifting();
    m.crashed = c->Crashed();
    m.mainBody = c->bikeSetting.MainBody.get();
    return m;
}

namespace {
// Yaw and roll feed into the next frame through the transform, so a NaN let through once would
// stay.
float OrZero(float v) {
    return std::isnan(v) ? 0.0f : v;
}
}  // namespace

void BikeCamera::Awake() {
    Singleton<BikeCamera>::Awake();
    if (const GameClient::SettingInfo* setting = BikeManager::UserSetting())
        SetCameraMode(setting->CamaerMode());
    else
        _targetCameraArgs = DriftArg;
}

void BikeCamera::SetCameraMode(CameraMode m) {
    mode_ = m;
    // The setting is written only when it differs, so applying the saved mode from Awake does not
    // store it again.
    if (GameClient::SettingInfo* setting = BikeManager::UserSetting(); setting && setting->CamaerMode() != m)
        setting->SetCamaerMode(m);
    _targetCameraArgs = m == CameraMode::Fixed ? FixedArg : DriftArg;
}

// A null bike clears the target, after which the camera steps do nothing and the camera stays
// where it is.
void BikeCamera::SetTarget(BikeBase* bike) {
    Bike = bike;
    Target = bike ? bike->transform() : nullptr;
    if (Engine::Transform* target = Target.get())
        transform()->SetPositionAndRotation(target->position(), target->rotation());
    t = T;
    _nowCameraArgs = _targetCameraArgs;
}

void BikeCamera::UpdateCamera() {
    BikeBase* bike = Bike.get();
    if (!Target.get() || !bike) return;
    UpdateCamera(BikeMotion::Of(*bike), Engine::Time::deltaTime());
}

void BikeCamera::UpdateCamera(const BikeMotion& bike, float dt) {
    Engine::Transform* target = Target.get();
    if (!target) return;
    Engine::Transform* self = transform();

    if (bike.boosting)
        fieldOfView_ = Mathf::Lerp(fieldOfView_, 90.0f, dt);
    else if (bike.limitSpeed != 0)
        fieldOfView_ = Mathf::Lerp(fieldOfView_, 60.0f + bike.speed / bike.limitSpeed, dt);
    // Outside a boost the value eased toward is only 61 at the speed limit, so this lower bound
    // sets the resting view at 70; a boost opens it toward 90.
    fieldOfView_ = Mathf::Clamp(fieldOfView_, 70.0f, 90.0f);
    if (auto* cam = GetComponent<Engine::Camera>()) cam->SetFieldOfView(fieldOfView_);

    // Every argument moves at up to 4 a second: DriftT from 1 to 0 takes a quarter of a second.
    _nowCameraArgs = CameraArgs::MoveToward(_nowCameraArgs, _targetCameraArgs, dt * 4);
    const CameraArgs& a = _nowCameraArgs;
    const float driftT = Mathf::Clamp01(a.DriftT);
    const Vector3 euler = self->eulerAngles();
    const float targetYaw = target->eulerAngles().y;

    if (bike.crashed) {
        const float yaw = Mathf::SmoothDampAngle(euler.y, targetYaw, yVelocity, smooth, Mathf::Infinity, dt);
        // The tilt turns at up to 100 degrees a second, so going from a pitch of 12 to 60 takes
        // about half a second.
        self->SetEulerAngles(QelUtility::MathUtility::MoveTowardsAngle(euler, Vector3(CrashAngle, yaw, 0), dt * 100));
        self->SetPosition(target->position() + Vector3(0, a.height, 0) + (self->rotation() * Vector3::back()) * a.distance);
    } else {
        const float bodyYaw = bike.mainBody ? bike.mainBody->eulerAngles().y : targetYaw;
        // The short way round: a plain blend of 350 and 10 degrees would swing the camera through 180.
        const float followYaw = Mathf::LerpAngle(targetYaw, bodyYaw, driftT);
        // SmoothDampAngle carries this velocity from frame to frame, so a NaN has to be cleared
        // before the call.
        if (std::isnan(yVelocity)) yVelocity = 0;
        const float yaw = OrZero(Mathf::SmoothDampAngle(euler.y, followYaw, yVelocity, smooth, Mathf::Infinity, dt));
        // A lean of 30 at the speed limit aims for a roll of 21 degrees. With speed and limit both
        // 0 the division gives NaN, which OrZero turns into no roll.
        float roll = OrZero(Mathf::LerpAngle(euler.z, bike.steer2 * 0.7f * bike.speed / bike.limitSpeed, t * dt));
        roll = Mathf::LerpAngle(0, roll, driftT);
        self->SetEulerAngles(Vector3(a.Angle, yaw, roll));

        Vector3 offsetTarget = Vector3::zero();
        if (bike.drifting)
            offsetTarget = Vector3::Lerp(Vector3::zero(), self->rotation() * Vector3(bike.steer2 * 0.03f, 0, 0), driftT);
        // The sideways shift, 0.9 for a lean of 30 at full DriftT, builds up while drifting and
        // goes back to zero at the same rate afterwards.
        xoffsetVec = Vector3::MoveTowards(xoffsetVec, offsetTarget, t * dt);
        self->SetPosition(target->position() + xoffsetVec + Vector3(0, a.height, 0) +
                          (self->rotation() * Vector3::back()) * a.distance);
    }

    glassBroken_ = bike.crashed;
    if (Game::GlassBroken* glass = glassBroken.get(); glass && glass->enabled() != glassBroken_) glass->SetEnabled(glassBroken_);
}

void MainCamera::Awake() {
    Singleton<MainCamera>::Awake();
    BikeCamera = GetComponent<Game::BikeCamera>();
}

// Offset is added in world axes and the rotation is left alone, so the object does not swing round
// as its target turns.
void FollowTarget::Update() {
    if (Engine::Transform* target = Target.get()) transform()->SetPosition(target->position() + Offset);
}

}  // namespace Game
