/*
 * Drives the turning cameras and models from per-frame callbacks, with state kept in members
 * between frames. The free view turns pointer movement into angular rates that fade after release,
 * while the mouse camera eases its rotation and distance toward desired values. The exploded view
 * runs a routine that moves one progress value back and forth and passes its eased fraction to the
 * parts. The ring's input handlers only choose a front item and raise flags;
 * RotateController::LateUpdate then turns the centre until that item faces the front. Item order
 * comes from the shared RotateItem::rList, which RotateItem::Init fills and Reset empties.
 */
#include "screens/menus/show/RotateAroundCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace GameUI {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

// ---- the free view's orbit ----

void RotateAroundCamera::Step(bool held, Engine::Vector2 p, float dt) {
    if (!Target) return;
    if (held) {
        // A zero last_ means no earlier pointer position is known, so the first held frame only
        // records one. Without this, a press at x = 500 would count as a 500-unit drag.
        if (last_.x == 0 && last_.y == 0) {
            last_ = p;
        } else {
            // Rates are degrees per second: with SpeedX 10, a move of 8 gives 80, and a move of 30
            // or more stops at the limit of 300.
            rateX_ = Mathf::Clamp((p.x - last_.x) * SpeedX, -SpeedLimitX, SpeedLimitX);
            rateY_ = Mathf::Clamp(-(p.y - last_.y) * SpeedY, -SpeedLimitY, SpeedLimitY);
            last_ = p;
        }
    } else {
        // Forgetting the position makes the next press start a new drag, while the rates fade by
        // Damping on each call: 100, 95, 90.25.
        last_ = {};
        rateX_ *= Damping;
        rateY_ *= Damping;
    }
    Engine::Transform* me = transform();
    const Vector3 pivot = Target->position() + Offset;
    const Vector3 d = (me->position() - pivot).normalized();
    // The height of the unit vector d is the sine of the camera's elevation, so the limits are
    // compared as sines. Only a rate leading further out is cancelled, which lets a camera already
    // beyond a limit come back.
    if (rateY_ < 0 && d.y < std::sin(limitAngleMin * Mathf::Deg2Rad)) rateY_ = 0;
    if (rateY_ > 0 && d.y > std::sin(limitAngleMax * Mathf::Deg2Rad)) rateY_ = 0;
    me->RotateAround(pivot, Target->up(), rateX_ * dt);
    // The right axis is read after the turn about the target's up axis, so the tilt follows the
    // camera's new heading.
    me->RotateAround(pivot, me->right(), rateY_ * dt);
    const Quaternion look = Quaternion::LookRotation(pivot - me->position());
    // The view eases toward the pivot instead of snapping: at dt 0.02 it covers a tenth of the
    // remaining turn.
    me->SetRotation(Quaternion::Lerp(me->rotation(), look, dt * 5));
}

void RotateAroundCamera::LateUpdate() {
    const Vector3 m = Engine::Input::mousePosition();
    Step(Engine::Input::GetMouseButton(0), {m.x, m.y}, Engine::Time::deltaTime());
}

// ---- the exploded view ----

void ExplodePart::Reflect(Engine::TypeBuilder<ExplodePart>& t) {
    t.Method("Apply", &ExplodePart::Apply);
}

void ExplodePart::Apply(float t) {
    t = Mathf::Clamp01(t);
    Engine::Transform* me = transform();
    // Placement is written in local space, so the model as a whole can move or turn while its
    // parts are apart.
    me->SetLocalPosition(Vector3::Lerp(InitialTransform.Position, FinalTransform.Position, t));
    me->SetLocalScale(Vector3::Lerp(InitialTransform.Scale, FinalTransform.Scale, t));
    me->SetLocalRotation(Quaternion::Slerp(InitialTransform.Rotation, FinalTransform.Rotation, t));
}

// Half a cosine wave, slow at both ends: 0 gives 0, 0.25 gives about 0.146, 0.5 gives 0.5 and 1
// gives 1.
float ExplodePartManager::Ease(float x) { return (1.0f - std::cos(Mathf::PI * x)) / 2.0f; }

void ExplodePartManager::Awake() {
    m_animationProgress = 0;
    // Starting in Reverse at progress 0 makes the first Toggle play Forward.
    m_currentDirection = AnimationDirection::Reverse;
    m_explodeParts = gameObject()->GetComponentsInChildren<ExplodePart>(true);
}

void ExplodePartManager::Update() {
    if (Engine::Input::GetKeyUp(m_key)) Toggle();
}

void ExplodePartManager::Toggle() {
    m_currentDirection = m_currentDirection == AnimationDirection::Forward ? AnimationDirection::Reverse
                                                                           : AnimationDirection::Forward;
    // The running routine must stop first, or two would advance the same progress. Progress itself
    // is kept, so a toggle at 0.4 s plays back from there and takes 0.4 s.
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(PlayExplodeAnimation());
}

void ExplodePartManager::ApplyAll(float t) {
    for (ExplodePart* p : m_explodeParts) p->Apply(t);
}

Engine::Routine ExplodePartManager::PlayExplodeAnimation() {
    // The floor keeps the divisions below defined when the animation time is zero.
    const float total = std::max(m_animationTime, 1e-6f);
    ApplyAll(Ease(m_animationProgress / total));
    for (;;) {
        // The wait and the step come before the range test because a run normally starts exactly
        // at an end, which the strict test would treat as finished.
        co_await Engine::NextFrame{};
        m_animationProgress += m_currentDirection == AnimationDirection::Forward ? Engine::Time::deltaTime()
                                                                                 : -Engine::Time::deltaTime();
        if (m_animationProgress > 0 && m_animationProgress < m_animationTime) {
            ApplyAll(Ease(m_animationProgress / total));
            continue;
        }
        // Overshoot is cut off, so the parts land exactly on an end pose and the next toggle
        // starts from a valid progress.
        m_animationProgress = Mathf::Clamp(m_animationProgress, 0.0f, m_animationTime);
        ApplyAll(Ease(m_animationProgress / total));
        break;
    }
    routine_ = {};
}

// ---- the mouse orbit camera ----

void CameraRotate::Reflect(Engine::TypeBuilder<CameraRotate>& t) {
    t.Field("targetOffset", &CameraRotate::targetOffset)
        .Field("averageDistance", &CameraRotate::averageDistance)
        .Field("maxDistance", &CameraRotate::maxDistance)
        .Field("minDistance", &CameraRotate::minDistance)
        .Field("xSpeed", &CameraRotate::xSpeed)
        .Field("ySpeed", &CameraRotate::ySpeed)
        .Field("yMinLimit", &CameraRotate::yMinLimit)
        .Field("yMaxLimit", &CameraRotate::yMaxLimit)
        .Field("zoomSpeed", &CameraRotate::zoomSpeed)
        .Field("zoomDampening", &CameraRotate::zoomDampening)
        .Field("rotateOnOff", &CameraRotate::rotateOnOff);
}

float CameraRotate::ClampAngle(float angle, float min, float max) {
    // At most one full turn is removed before clamping: 370 becomes 10, and -400 becomes -40.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

void CameraRotate::Init() {
    Engine::Transform* me = transform();
    if (!targetObject) {
        Engine::GameObject* go = Engine::GameObject::Create("Cam Target");
        // The created target lies straight ahead at averageDistance, so with a zero offset the
        // placement at the end of Init leaves the camera where it was.
        go->transform()->SetPosition(me->position() + me->forward() * averageDistance);
        targetObject = go->transform();
    }
    currentDistance_ = desiredDistance_ = averageDistance;
    rotation_ = desiredRotation_ = me->rotation();
    xDeg_ = Vector3::Angle(Vector3::right(), me->right());
    yDeg_ = Vector3::Angle(Vector3::up(), me->up());
    me->SetPosition(targetObject->position() - (rotation_ * Vector3::forward() * currentDistance_ + targetOffset));
}

void CameraRotate::LateUpdate() {
    using Engine::Input;
    Engine::Transform* me = transform();
    if (!targetObject) return;
    const float mx = Input::GetAxis("Mouse X"), my = Input::GetAxis("Mouse Y");
    if (Input::GetMouseButton(2) && Input::GetKey(Engine::KeyCode::LeftAlt) &&
        Input::GetKey(Engine::KeyCode::LeftControl)) {
        // The change scales with the distance, so zooming feels alike near and far: with the
        // default zoomSpeed, my = 1 at distance 5 gives 4.5.
        desiredDistance_ += std::fabs(desiredDistance_) * (my * -Step * zoomSpeed * 0.125f);
    } else if (Input::GetMouseButton(0)) {
        xDeg_ += mx * xSpeed * Step;
        yDeg_ -= my * ySpeed * Step;
        yDeg_ = ClampAngle(yDeg_, yMinLimit, yMaxLimit);
        desiredRotation_ = Quaternion::Euler(yDeg_, xDeg_, 0);
        rotation_ = Quaternion::Lerp(me->rotation(), desiredRotation_, zoomDampening * Step);
        me->SetRotation(rotation_);
        idleTimer_ = idleSmooth_ = 0;
    } else {
        idleTimer_ += Step;
        // After rotateOnOff seconds counted in fixed steps, about 50 calls at the default of 1,
        // the camera starts turning by itself. idleSmooth_ grows from 0 to at most 1, so that turn
        // gathers speed gradually.
        if (rotateOnOff > 0 && idleTimer_ > rotateOnOff) {
            idleSmooth_ = Mathf::Clamp01(idleSmooth_ + (idleSmooth_ + Step) * 0.005f);
            xDeg_ += idleSmooth_ * xSpeed * 0.001f;
        }
        yDeg_ = ClampAngle(yDeg_, yMinLimit, yMaxLimit);
        desiredRotation_ = Quaternion::Euler(yDeg_, xDeg_, 0);
        rotation_ = Quaternion::Lerp(me->rotation(), desiredRotation_, zoomDampening * Step * 2);
        me->SetRotation(rotation_);
    }
    desiredDistance_ -= Input::GetAxis("Mouse ScrollWheel") * Step * zoomSpeed * std::fabs(desiredDistance_);
    // Clamped after both zoom inputs, so neither can push the goal outside
    // minDistance..maxDistance.
    desiredDistance_ = Mathf::Clamp(desiredDistance_, minDistance, maxDistance);
    currentDistance_ = Mathf::Lerp(currentDistance_, desiredDistance_, zoomDampening * Step);
    me->SetPosition(targetObject->position() - (rotation_ * Vector3::forward() * currentDistance_ + targetOffset));
}

// ---- the item ring ----

void RotateItem::Init() {
    if (std::find(rList.begin(), rList.end(), this) == rList.end()) rList.push_back(this);
    Engine::Transform* me = transform();
    if (Center) r = (me->position() - Center->position()).magnitude();
    const Vector3 local = me->localPosition();
    // Angle is unsigned, so the sign of x picks the side. An item at local (1, 0, 0) needs a yaw
    // of 90 to reach the front at -Z, and one at (-1, 0, 0) needs 270.
    const float a = Vector3::Angle(local, Vector3(0, 0, -1));
    frontRot = local.x < 0 ? Vector3(0, 360 - a, 0) : Vector3(0, a, 0);
    if (onInit) {
        // The callback is moved out and cleared before it runs, so it runs once and may itself set
        // a new onInit.
        auto run = std::move(onInit);
        onInit = nullptr;
        run();
    }
    IsInit = true;
}

void RotateItem::Reset() { rList.erase(std::remove(rList.begin(), rList.end(), this), rList.end()); }

float RotateItem::DepthKey() const { return -transform()->position().z / (r == 0 ? 1 : r); }

std::vector<RotateItem*> RotateController::Sorted() const {
    std::vector<RotateItem*> out;
    for (RotateItem* item : RotateItem::rList) {
        // Inserting before the first smaller key sorts from front to back; items with equal keys
        // keep their rList order.
        auto at = std::find_if(out.begin(), out.end(), [&](RotateItem* o) { return o->DepthKey() < item->DepthKey(); });
        out.insert(at, item);
    }
    return out;
}

RotateItem* RotateController::Front() {
    if (!front_) {
        const auto sorted = Sorted();
        if (!sorted.empty()) front_ = sorted.front();
    }
    return front_;
}

void RotateController::SetFrontItem(RotateItem* item) {
    if (front_) front_->SetFront(false);
    front_ = item;
    if (item) item->SetFront(true);
    doCheck_ = true;
}

void RotateController::OnMove(Engine::Vector2 v) {
    if (!center) return;
    Vector3 e = center->localEulerAngles();
    e.y -= v.x * adjust;
    center->SetLocalEulerAngles(e);
}

void RotateController::OnButton(bool down) {
    // Button events are ignored until a turn started by ShowNext has settled.
    if (doNext_) return;
    const float x = Engine::Input::mousePosition().x;
    if (down) {
        pressTime_ = Engine::Time::time();
        pressX_ = x;
        doCheck_ = false;
        return;
    }
    const float moved = x - pressX_;
    // A quick sideways flick shows a neighbour: 40 to the left within 0.2 s calls ShowNext(true).
    // A slow or short move settles on whichever item is now nearest the front.
    if (std::fabs(moved) > 10 && Engine::Time::time() - pressTime_ < maxTime) {
        ShowNext(moved < 0);
    } else {
        const auto sorted = Sorted();
        if (!sorted.empty()) SetFrontItem(sorted.front());
    }
}

void RotateController::ShowNextOne(bool right) {
    const auto sorted = Sorted();
    int index;
    if (sorted.size() > 2) {
        // Entry 0 is the front item and the next two are its neighbours. If entry 1 lies at
        // positive x it is the right one, so entry 2 serves the left.
        const bool positive = sorted[1]->transform()->position().x > 0;
        index = positive == right ? 1 : 2;
    } else if (sorted.size() == 2) {
        index = 1;
    } else {
        // With no other item to show, the flag has to drop here, or OnButton would stay blocked.
        doNext_ = false;
        return;
    }
    SetFrontItem(sorted[index]);
}

void RotateController::ShowItemImmediately(RotateItem* item) {
    if (!item) return;
    SetFrontItem(item);
    if (center) center->SetLocalEulerAngles(item->frontRot);
    // Before Init has run, frontRot is not yet computed, so the turn is repeated from onInit,
    // which Init calls after filling it.
    if (!item->IsInit)
        item->onInit = [this, item] {
            if (center) center->SetLocalEulerAngles(item->frontRot);
        };
}

void RotateController::LateUpdate() {
    if (!(doCheck_ || doNext_) || !center || !front_) return;
    Vector3 e = center->localEulerAngles();
    // DeltaAngle takes the short way round, so 359.95 and 0 are 0.05 apart and count as arrived.
    // Snapping then clears both flags and lets OnButton respond again.
    if (std::fabs(Mathf::DeltaAngle(e.y, front_->frontRot.y)) < 0.1f) {
        center->SetLocalEulerAngles(front_->frontRot);
        doCheck_ = doNext_ = false;
        return;
    }
    e.y = Mathf::SmoothDampAngle(e.y, front_->frontRot.y, velocity_, duration, Mathf::Infinity, Engine::Time::deltaTime());
    center->SetLocalEulerAngles(e);
}

}  // namespace GameUI
