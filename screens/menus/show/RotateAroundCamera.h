/*
 * Declares the components together with their tunable defaults and the state they carry from frame
 * to frame. The cameras work alone from their own LateUpdate, while the other types form pairs in
 * which a manager or controller drives its parts or items. Public fields are the settings and
 * links a scene or caller supplies, some of them registered through Reflect; private fields hold
 * motion in progress.
 */
#pragma once
// Cameras and models that turn in the menu scene: the show camera's orbit of the free view
// (`RotateAroundCamera`, given its target by the model show), an exploded view toggled by a key
// (`ExplodePartManager`, `ExplodePart`), a mouse orbit-and-zoom camera (`CameraRotate`) and a ring
// of items turned so that one faces the viewer (`RotateController`, `RotateItem`).
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"

namespace GameUI {

class RotateAroundCamera : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RotateAroundCamera, Engine::MonoBehaviour, "GameUI.RotateAroundCamera")
public:
    Engine::Transform* Target = nullptr;  // none: idle
    Engine::Vector3 Offset;
    // Speeds turn pointer movement into degrees per second and the limits cap the result; Damping
    // is the share of the rate kept on each call without the pointer held.
    float SpeedX = 10, SpeedLimitX = 300, SpeedY = 10, SpeedLimitY = 150, Damping = 0.95f;
    // Elevation of the camera above the pivot, in degrees.
    float limitAngleMin = 5, limitAngleMax = 60;

    // One frame of the orbit with the pointer held at `pointer` (or not held), over `dt` seconds.
    void Step(bool held, Engine::Vector2 pointer, float dt);
    void LateUpdate() override;

    static void Reflect(Engine::TypeBuilder<RotateAroundCamera>& t) {
        t.Field("Offset", &RotateAroundCamera::Offset)
            .Field("SpeedX", &RotateAroundCamera::SpeedX)
            .Field("SpeedLimitX", &RotateAroundCamera::SpeedLimitX)
            .Field("SpeedY", &RotateAroundCamera::SpeedY)
            .Field("SpeedLimitY", &RotateAroundCamera::SpeedLimitY)
            .Field("Damping", &RotateAroundCamera::Damping)
            .Field("limitAngleMin", &RotateAroundCamera::limitAngleMin)
            .Field("limitAngleMax", &RotateAroundCamera::limitAngleMax);
    }

private:
    float rateX_ = 0, rateY_ = 0;
    // Pointer position of the previous held frame; zero stands for none.
    Engine::Vector2 last_;
};

class ExplodePart : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ExplodePart, Engine::MonoBehaviour, "GameUI.ExplodePart")
public:
    // Values relative to the part's parent. The defaults are no rotation and a scale of one, so an
    // unset placement does not shrink the part to nothing.
    struct TransformParams {
        Engine::Vector3 Position;
        Engine::Quaternion Rotation = Engine::Quaternion::identity();
        Engine::Vector3 Scale = Engine::Vector3::one();
    };
    TransformParams InitialTransform, FinalTransform;
    // Places the part at `t` (clamped to 0..1) between its assembled and its exploded placement.
    void Apply(float t);

    static void Reflect(Engine::TypeBuilder<ExplodePart>& t);
};

class ExplodePartManager : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ExplodePartManager, Engine::MonoBehaviour, "GameUI.ExplodePartManager")
public:
    enum class AnimationDirection { Forward = 0, Reverse = 1 };
    float m_animationTime = 1.0f;
    Engine::KeyCode m_key = Engine::KeyCode::Space;
    // Seconds played, from 0 to m_animationTime, not a fraction; Ease receives it divided by the
    // total.
    float m_animationProgress = 0.0f;
    AnimationDirection m_currentDirection = AnimationDirection::Reverse;
    // Gathered in Awake from the children; the pointers are not owned.
    std::vector<ExplodePart*> m_explodeParts;

    void Awake() override;
    void Update() override;
    void Toggle();
    static float Ease(float x);

    static void Reflect(Engine::TypeBuilder<ExplodePartManager>& t) {
        t.Field("m_animationTime", &ExplodePartManager::m_animationTime);
    }

private:
    Engine::Routine PlayExplodeAnimation();
    void ApplyAll(float t);
    // Empty when no animation runs: the routine clears it on finishing, and Toggle stops whatever
    // it still names.
    Engine::RoutineHandle routine_{};
};

class CameraRotate : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(CameraRotate, Engine::MonoBehaviour, "GameUI.CameraRotate")
public:
    static constexpr float Step = 0.02f;  // the turn's fixed step, whatever the frame time
    Engine::Transform* targetObject = nullptr;
    Engine::Vector3 targetOffset;
    float averageDistance = 5, maxDistance = 20, minDistance = 0.6f, xSpeed = 200, ySpeed = 200, yMinLimit = -80,
          yMaxLimit = 80, zoomSpeed = 40, panSpeed = 0.3f, zoomDampening = 5, rotateOnOff = 1;

    // Each enabling starts over at averageDistance from the present rotation, but keeps a target
    // that is already set.
    void OnEnable() override { Init(); }
    void Init();
    void LateUpdate() override;
    static float ClampAngle(float angle, float min, float max);

    static void Reflect(Engine::TypeBuilder<CameraRotate>& t);

private:
    // The angles are the goals in degrees that input changes. The current distance trails the
    // desired one, which gives the zoom its smoothness.
    float xDeg_ = 0, yDeg_ = 0, currentDistance_ = 5, desiredDistance_ = 5;
    Engine::Quaternion desiredRotation_, rotation_;
    // Time since the last drag, and the strength from 0 to 1 of the automatic turn; a drag resets
    // both.
    float idleTimer_ = 0, idleSmooth_ = 0;
};

class RotateItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RotateItem, Engine::MonoBehaviour, "GameUI.RotateItem")
public:
    // One list shared by every ring, so each controller sorts all registered items. The pointers
    // are not owned, and OnDestroy removes the item through Reset.
    static inline std::vector<RotateItem*> rList;
    bool IsFront = false, IsInit = false;
    std::function<void()> onInit;
    float r = 1;
    Engine::Transform* Center = nullptr;
    // The centre's local Euler angles that bring this item to the front, valid once Init has run.
    Engine::Vector3 frontRot;

    virtual void Init();
    virtual void Reset();
    virtual void SetFront(bool b) { IsFront = b; }
    float DepthKey() const;
    void OnDestroy() override { Reset(); }
};

class RotateController : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RotateController, Engine::MonoBehaviour, "GameUI.RotateController")
public:
    Engine::Transform* center = nullptr;
    // maxTime is the longest press in seconds that still counts as a flick, and duration is the
    // smoothing time of the ring's turn.
    float adjust = 1, maxTime = 0.5f, duration = 0.1f;

    std::vector<RotateItem*> Sorted() const;
    RotateItem* Front();
    void SetFrontItem(RotateItem* item);
    void OnMove(Engine::Vector2 v);
    void OnButton(bool down);
    void ShowNext(bool right) {
        // Raised before the choice because ShowNextOne may lower it again when there is nothing to
        // turn to.
        doNext_ = true;
        ShowNextOne(right);
    }
    void ShowNextOne(bool right);
    void ShowItem(RotateItem* item) { SetFrontItem(item); }
    void ShowItemImmediately(RotateItem* item);
    void LateUpdate() override;

private:
    RotateItem* front_ = nullptr;
    // Either flag makes LateUpdate turn the ring; doNext_ also blocks button input until the turn
    // ends.
    bool doCheck_ = false, doNext_ = false;
    // velocity_ is the smoothing state SmoothDampAngle carries between frames, so it must persist.
    float velocity_ = 0, pressTime_ = 0, pressX_ = 0;
};

}  // namespace GameUI
