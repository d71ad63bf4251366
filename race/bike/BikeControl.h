#pragma once
// The bike's physics control: turns the bike's input into motion on its two wheel colliders (the
// front wheel drives and steers). Every frame it keeps the speed, picks the limit and the torque,
// runs drifting, boosting and the boost energy, cancels the roll and poses the visible body; every
// fixed step it hands torques, steer and grip to the wheels and adds the extra gravity and drag.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "race/bike/BikeBase.h"

namespace Engine {
class BoxCollider;
class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
class Collision;
}  // namespace Engine

namespace Game {

class BikeInput;
class WheelSkidmarks;

// The tuning of one bike; the bike's object template may replace any default.
struct BikeSetting {
    std::string BikeModelTemplate, BikeModelTemplate_Low;
    Engine::Ref<Engine::Transform> MainBody, Steer, LeftHandIK, RightHandIK, LeftFootIK, RightFootIK;
    float Mass = 3500;
    Engine::Vector3 centreOfMass;
    float WheelRadius = 0.3f;
    float WheelWeight = 3500;
    float SuspensionDistance = 0.6f;
    float WheelDistance = 0.2f;
    float Springs = 95000;
    float Dampers = 10000;
    float TargetPosition = 0.8f;
    float MaxSteerAngle = 35;
    float MaxTurn = 1.5f;
    float maxWheelie = 40;
    float speedWheelie = 40;
    float bikePower = 200;
    float BackwardPower = -5000;
    float brakePower = 50000;
    float StiffMin = 1;
    float DriftRotationFactor = -0.7f;
    float DriftReduceSpeed = 0.8f;
    float LimitBackwardSpeed = 15;
    float LimitNormalSpeed = 170;
    float LimitBoostSpeed = 200;
    // The wheel model's own tuning: the gearing from the motor to the driving wheel and the tyre's
    // forward grip at its best slip (a multiple of the wheel's load).
    float DriveRatio = 1;
    float ForwardGrip = 1;

    float BoostPower() const { return bikePower * 2; }
    float StiffMax() const { return LimitNormalSpeed * 0.022875f - 2; }
    float DriftStiffMax() const { return LimitBoostSpeed * 0.032075f - 2.5f; }
};

}  // namespace Game

namespace Engine {

// A bike template sets any of the setting's values by name ({"Mass": 3000, ...}); the ones it
// leaves out keep their defaults. The transforms are found at Init, not read.
template <>
struct FieldTraits<Game::BikeSetting> {
    static bool Read(const Value& v, Game::BikeSetting& out, FieldContext& ctx);
    static void Copy(Game::BikeSetting& dst, const Game::BikeSetting& src, const CloneMap& map);
    static Value Write(const Game::BikeSetting& s);
};

}  // namespace Engine

namespace Game {

// One wheel of the bike: where its collider is mounted and the visible parts that follow it.
struct WheelComponent {
    Engine::Ref<Engine::Transform> WheelPos, WheelRenderer, AxleRenderer, GroundHitPos;
    Engine::Ref<Engine::BoxCollider> WheelCrashCollider;
    Engine::Ref<Engine::WheelCollider> collider;
    Engine::Vector3 startPos;
    float maxSteer = 0;
    bool drive = false;
    Engine::Ref<WheelSkidmarks> skidmark;

    // Builds the wheel collider under WheelPos with the setting's suspension and the bike's grip
    // curves, the crash box on the visible wheel and the wheel's skid marks (off until grounded).
    void SetUp(Engine::Rigidbody* body, bool drive, float maxSteer, const BikeSetting& setting);
};

class BikeControl : public BikeBase {
    VANTOR_COMPONENT(BikeControl, BikeBase, "Game.BikeControl")
public:
    using BoolEvent = Engine::Event<bool>;
    using FloatEvent = Engine::Event<float>;
    using CollisionEvent = Engine::Event<const Engine::Collision&>;
    using RubEvent = Engine::Event<const Engine::Collision&, bool>;

    WheelComponent Wheels[2];  // [0] front, [1] rear
    Engine::Ref<Engine::Transform> MaincColliderPos;
    BikeSetting bikeSetting;
    Engine::Ref<Engine::Transform> BikeModel;
    bool ActiveControl = false;
    float LimitSpeed = 170;
    Engine::Rigidbody* Rigidbody = nullptr;
    bool _boosting = false;
    bool _drifting = false;
    float _inputSteer = 0;
    float _steer2 = 0;
    bool Backward = false;
    Engine::Quaternion MainBodyRotation = Engine::Quaternion::identity();

    float BoostingWithoutEnergyTime = 3;
    float EnergyRecoverSpeedDrift = 6;
    float EnergyRecoverSpeedFloat = 0;
    float EnergyUseSpeed = 8;
    float BoostingEnergyMax = 100;
    float _maxWheelie = 30;

    BoolEvent OnDrift, OnBoost;
    FloatEvent OnGround;
    CollisionEvent OnImpact, OnRubStay;
    RubEvent OnRub;

    // Read by the other parts of the bike and the race.
    float Speed() const { return speed_; }
    void SetSpeed(float v) { speed_ = v; }
    float SpeedWithNeg() const { return Backward ? -speed_ : speed_; }
    float SpeedDivLimit() const { return speed_ / LimitSpeed; }
    float DisPerFrame() const;
    bool Grounded() const { return grounded_; }
    bool Crashed() const { return crashed_; }
    void SetCrashed(bool v) { crashed_ = v; }
    bool EnableWheelie() const { return enableWheelie_; }
    void SetEnableWheelie(bool v) { enableWheelie_ = v; }
    bool BosstingWithoutEnergy() const { return bosstingWithoutEnergy_; }
    void SetBosstingWithoutEnergy(bool v) { bosstingWithoutEnergy_ = v; }
    float BoostingEnergy() const { return boostingEnergy_; }
    void SetBoostingEnergy(float v);
    float DriftDis() const { return driftDis_; }
    float DriftTime() const { return driftTime_; }
    float BoostingDis() const { return boostingDis_; }
    float BoostingTime() const { return boostingTime_; }
    float inputAccel() const { return inputAccel_; }
    float curTorque() const { return curTorque_; }
    float currentStiff() const { return currentStiff_; }

    bool Drifting() const { return _drifting; }
    void SetDrifting(bool v);
    bool Boosting() const { return _boosting; }
    void SetBoosting(bool v);
    // Starts the timer of a boost without energy (an ability starts it at once).
    void StartBoostWithoutEnergyTiming() { boostingWithoutEnergyTiming_ = true; }

    // Still, without drag.
    void ClearBikeRigidbody();

    void Awake() override;
    void Init(GameClient::PlayerInfo* info) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnCollisionEnter(const Engine::Collision& c) override;
    void OnCollisionStay(const Engine::Collision& c) override;
    void OnCollisionExit(const Engine::Collision& c) override;

    static void Reflect(Engine::TypeBuilder<BikeControl>& t);

private:
    void Subscribe();
    void Unsubscribe();
    void StartBoost();
    void StartBoostWithoutEnergy();
    void StartBoostTiming();
    void StartDrift();
    void UpdateStatistics(float dt);
    void FollowSuspension(WheelComponent& w, float dt);
    bool IsPlayerBike() const;
    int LayerOf(const Engine::GameObject* g) const;

    float speed_ = 0;
    bool grounded_ = false;
    bool crashed_ = false;
    bool enableWheelie_ = false;
    bool bosstingWithoutEnergy_ = false;
    float boostingEnergy_ = 30;  // a percentage of the maximum until Init
    float driftDis_ = 0, driftTime_ = 0, boostingDis_ = 0, boostingTime_ = 0;
    float inputAccel_ = 0;
    float curTorque_ = 0;
    float boostingWithoutEnergyTimer_ = 0;
    bool boostingWithoutEnergyTiming_ = false;
    float wheelie_ = 0;
    float motorRotation_ = 0, driftRotation_ = 0, currentStiff_ = 1;
    float moveForwardTime_ = 0, onAirTime_ = 0;
    Engine::Quaternion steerOriginRotation_ = Engine::Quaternion::identity();
    Engine::Ref<BikeInput> input_;
    int crashInToken_ = 0;
};

}  // namespace Game
