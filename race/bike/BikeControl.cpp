/*
 * Turns a racer's input into the motion of a two-wheeled physics body, with its boost energy,
 * drift, visible pose and contact handling. Init loads the model and applies upgrades, Start then
 * builds the wheels from the finished setting and hooks up the input events. Update reads input
 * and derives speed, limit, grip, torque and pose; FixedUpdate applies those values to the wheels
 * and body and finds out whether the bike is grounded, which Update uses in turn. Contacts end
 * drifts, take speed away or make the racer drop.
 */
#include "race/bike/BikeControl.h"

#include <algorithm>
#include <cmath>

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/records/ModUser.h"
#include "client/records/PlayerInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/resources/Resources.h"
#include "foundation/scene/NodeHelpers.h"
#include "foundation/util/DeviceLevel.h"
#include "race/bike/BikeFSM.h"
#include "race/bike/BikeState.h"
#include "race/effects/Skidmarks.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInput.h"
#include "race/scene/LayersAndTags.h"

namespace Game {

using namespace Engine;

namespace {

// The first descendant of `root` (itself included) with this name, depth first.
Transform* FindDeep(Transform* root, std::string_view name) {
    // A null root gives null, so Init can look up model parts without testing whether a model was
    // loaded.
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (Transform* t = FindDeep(root->GetChild(i), name)) return t;
    return nullptr;
}

// The user's graphics quality is Low (a race without a client runs at full quality).
bool LowQuality() {
    if (!GameClient::Client::Ins) return false;
    const GameClient::ModUser* user = GameClient::Client::User();
    const GameClient::SettingInfo* setting = user ? user->UserInfo.Setting.get() : nullptr;
    return setting && setting->GameQuality() == GameClient::GameQuality::Low;
}

}  // namespace

// The _boostingEnergy value is read as a percentage of BoostingEnergyMax; Init converts it into
// units.
void BikeControl::Reflect(TypeBuilder<BikeControl>& t) {
    t.Field("bikeSetting", &BikeControl::bikeSetting)
        .Field("EnergyRecoverSpeedDrift", &BikeControl::EnergyRecoverSpeedDrift)
        .Field("EnergyRecoverSpeedFloat", &BikeControl::EnergyRecoverSpeedFloat)
        .Field("EnergyUseSpeed", &BikeControl::EnergyUseSpeed)
        .Field("BoostingEnergyMax", &BikeControl::BoostingEnergyMax)
        .Field("BoostingWithoutEnergyTime", &BikeControl::BoostingWithoutEnergyTime)
        .Field("_maxWheelie", &BikeControl::_maxWheelie)
        .Field("_boostingEnergy", &BikeControl::boostingEnergy_);
}

// ----- The setting in templates -----

namespace {

// Pairs a template key with the member it fills, so that reading and writing share one list.
struct SettingNumber {
    const char* name;
    float BikeSetting::*field;
};
// A float missing from this table is not written, and a template that names it is refused by Read
// as an unknown key.
constexpr SettingNumber kNumbers[] = {
    {"Mass", &BikeSetting::Mass},
    {"WheelRadius", &BikeSetting::WheelRadius},
    {"WheelWeight", &BikeSetting::WheelWeight},
    {"SuspensionDistance", &BikeSetting::SuspensionDistance},
    {"WheelDistance", &BikeSetting::WheelDistance},
    {"Springs", &BikeSetting::Springs},
    {"Dampers", &BikeSetting::Dampers},
    {"TargetPosition", &BikeSetting::TargetPosition},
    {"MaxSteerAngle", &BikeSetting::MaxSteerAngle},
    {"MaxTurn", &BikeSetting::MaxTurn},
    {"maxWheelie", &BikeSetting::maxWheelie},
    {"speedWheelie", &BikeSetting::speedWheelie},
    {"bikePower", &BikeSetting::bikePower},
    {"BackwardPower", &BikeSetting::BackwardPower},
    {"brakePower", &BikeSetting::brakePower},
    {"StiffMin", &BikeSetting::StiffMin},
    {"DriftRotationFactor", &BikeSetting::DriftRotationFactor},
    {"DriftReduceSpeed", &BikeSetting::DriftReduceSpeed},
    {"LimitBackwardSpeed", &BikeSetting::LimitBackwardSpeed},
    {"LimitNormalSpeed", &BikeSetting::LimitNormalSpeed},
    {"LimitBoostSpeed", &BikeSetting::LimitBoostSpeed},
    {"DriveRatio", &BikeSetting::DriveRatio},
    {"ForwardGrip", &BikeSetting::ForwardGrip},
};

}  // namespace

}  // namespace Game

namespace Engine {

bool FieldTraits<Game::BikeSetting>::Read(const Value& v, Game::BikeSetting& out, FieldContext& ctx) {
    if (v.kind != Value::Kind::Map) return false;
    // Work goes on in a copy, so an unknown key or a malformed value leaves the target untouched.
    // Members the template does not mention keep the value the target had.
    Game::BikeSetting s = out;
    for (const auto& [name, value] : v.members) {
        bool ok = false;
        if (name == "BikeModelTemplate") {
            ok = FieldTraits<std::string>::Read(value, s.BikeModelTemplate, ctx);
        } else if (name == "BikeModelTemplate_Low") {
            ok = FieldTraits<std::string>::Read(value, s.BikeModelTemplate_Low, ctx);
        } else if (name == "centreOfMass") {
            ok = FieldTraits<Vector3>::Read(value, s.centreOfMass, ctx);
        } else {
            for (const Game::SettingNumber& n : Game::kNumbers)
                if (name == n.name) ok = FieldTraits<float>::Read(value, s.*n.field, ctx);
        }
        if (!ok) return false;
    }
    out = s;
    return true;
}

void FieldTraits<Game::BikeSetting>::Copy(Game::BikeSetting& dst, const Game::BikeSetting& src, const CloneMap& map) {
    dst = src;
    // The plain assignment leaves these references at the source bike's transforms; copying them
    // again through the map lets a clone refer to its own parts.
    for (Ref<Transform> Game::BikeSetting::*r : {&Game::BikeSetting::MainBody, &Game::BikeSetting::Steer,
                                               &Game::BikeSetting::LeftHandIK, &Game::BikeSetting::RightHandIK,
                                               &Game::BikeSetting::LeftFootIK, &Game::BikeSetting::RightFootIK})
        FieldTraits<Ref<Transform>>::Copy(dst.*r, src.*r, map);
}

Value FieldTraits<Game::BikeSetting>::Write(const Game::BikeSetting& s) {
    // The transform references are left out on purpose of the format: Read knows no keys for them,
    // and Init finds them again by name.
    Value v;
    v.kind = Value::Kind::Map;
    v.members.emplace_back("BikeModelTemplate", Value(s.BikeModelTemplate));
    v.members.emplace_back("BikeModelTemplate_Low", Value(s.BikeModelTemplate_Low));
    v.members.emplace_back("centreOfMass", FieldTraits<Vector3>::Write(s.centreOfMass));
    for (const Game::SettingNumber& n : Game::kNumbers) v.members.emplace_back(n.name, Value(s.*n.field));
    return v;
}

}  // namespace Engine

namespace Game {

// ----- Wheels -----

void WheelComponent::SetUp(Rigidbody* body, bool driveWheel, float steer, const BikeSetting& s) {
    // Builds the physical wheel under the wheel position and sizes it from the setting. Without a
    // wheel position the method stops early and the collider stays null; the later loops skip such
    // a wheel, and the bike then never counts as grounded.
    drive = driveWheel;
    maxSteer = steer;
    // The rest position is stored before the axle is moved, because FollowSuspension measures its
    // travel from it.
    if (AxleRenderer) startPos = AxleRenderer->localPosition();
    if (WheelRenderer) {
        // Fitted to a wheel of the setting's radius (models carry no mesh bounds here), then
        // flattened to 0.2 high.
        auto* box = WheelRenderer->gameObject()->AddComponent<BoxCollider>();
        // A radius of 0.35 gives a box 0.7 long. It stands in for the wheel collider during a
        // crash; FixedUpdate enables one or the other.
        box->SetSize({0.2f, 0.2f, 2 * s.WheelRadius});
        WheelCrashCollider = box;
    }
    if (!WheelPos) return;
    const std::string name = (WheelRenderer ? WheelRenderer->name() : WheelPos->name()) + "WheelCollider";
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(WheelPos.get(), false);
    if (const int wheel = Layers::Ins()->Wheel) QelUtility::LayerUtility::SetLayer(g, wheel);
    auto* wc = g->AddComponent<WheelCollider>();
    wc->SetSuspensionDistance(s.SuspensionDistance);
    wc->SetSuspensionSpring({s.Springs, s.Dampers, s.TargetPosition});
    wc->SetRadius(s.WheelRadius);
    wc->SetMass(s.WheelWeight);
    // Starts from the collider's present curve, so whatever is not set here, such as the sideways
    // extremum value, is kept. The sideways stiffness is just a start value that FixedUpdate
    // replaces each step.
    auto curve = [&](WheelFrictionCurve c, float extremumSlip, float asymptoteSlip, float asymptoteValue) {
        c.extremumSlip = extremumSlip;
        c.asymptoteSlip = asymptoteSlip;
        c.asymptoteValue = asymptoteValue;
        c.stiffness = s.StiffMin;
        return c;
    };
    WheelFrictionCurve forward = curve(wc->forwardFriction(), 0.4f, 0.8f, 0.5f);
    forward.extremumValue = s.ForwardGrip;
    wc->SetForwardFriction(forward);
    wc->SetDriveRatio(s.DriveRatio);
    // The throttle is all or nothing (remote, buttons, computer driver): the driving wheel holds its
    // grip instead of spinning up.
    wc->SetTractionControl(driveWheel);
    wc->SetSidewaysFriction(curve(wc->sidewaysFriction(), 0.2f, 0.5f, 0.75f));
    collider = wc;
    auto* marks = g->AddComponent<WheelSkidmarks>();
    marks->myRigidbody = body;
    marks->SkidmarkMaker = SkidmarkMaker::Ins();
    marks->wheel_col = wc;
    marks->groundHit = GroundHitPos;
    // Stays off until FollowSuspension sees the wheel on the ground.
    marks->SetEnabled(false);
    skidmark = marks;
}

// ----- Properties -----

float BikeControl::DisPerFrame() const {
    // Speed is in km/h, hence the 3.6: at 90 km/h a frame of 0.02 s covers 0.5 m.
    return speed_ * Time::deltaTime() / 3.6f;
}

void BikeControl::SetBoostingEnergy(float v) {
    boostingEnergy_ = std::clamp(v, 0.0f, BoostingEnergyMax);
}

void BikeControl::SetDrifting(bool v) {
    // Update and the contact callbacks ask for the end of a drift again and again; this test makes
    // OnDrift fire on a real change only.
    if (_drifting == v) return;
    _drifting = v;
    // A wheelie lifts the front wheel off the road: it leaves no mark.
    for (int i = 0; i < 2; ++i)
        if (WheelSkidmarks* marks = Wheels[i].skidmark.get(); marks && !(i == 0 && enableWheelie_)) marks->SetForceSkidmarks(v);
    OnDrift(v);
}

void BikeControl::SetBoosting(bool v) {
    _boosting = v;
    // Starting a boost ends a drift, but a drift may still begin during a boost. Unlike
    // SetDrifting, this method raises its event on every call, changed or not.
    if (v && _drifting) SetDrifting(false);
    OnBoost(v);
}

void BikeControl::ClearBikeRigidbody() {
    if (!Rigidbody) return;
    Rigidbody->SetVelocity(Vector3::zero());
    Rigidbody->SetAngularVelocity(Vector3::zero());
    Rigidbody->SetDrag(0);
    Rigidbody->SetAngularDrag(0);
}

bool BikeControl::IsPlayerBike() const {
    // False as long as no loadout is set, so Init must store info before it chooses the model.
    return info && info->IsPlayer;
}

// ----- Set-up -----

void BikeControl::Awake() {
    // The base call finds the sibling parts first. After this method the bike has a rigidbody,
    // which the later methods use without a test.
    BikeBase::Awake();
    Rigidbody = GetComponent<Engine::Rigidbody>();
    if (!Rigidbody) Rigidbody = gameObject()->AddComponent<Engine::Rigidbody>();
    Rigidbody->SetMass(bikeSetting.Mass);
}

void BikeControl::Init(GameClient::PlayerInfo* playerInfo) {
    info = playerInfo;  // as InitInfo leaves it, also when called on its own
    Rigidbody->SetInterpolation(RigidbodyInterpolation::Interpolate);
    Rigidbody->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);

    // The visible model: full detail only for the player's bike on a strong enough device.
    const std::string& path = IsPlayerBike() && DeviceLevel::Score() >= 20 ? bikeSetting.BikeModelTemplate
                                                            : bikeSetting.BikeModelTemplate_Low;
    // An empty path or a failed load leaves BikeModel null; the bike then still drives, without
    // visible parts.
    if (!path.empty()) {
        if (const auto* original = Resources::Load<GameObject>(path)) {
            GameObject* model = Instantiate(original, transform());
            BikeModel = model->transform();
            // The model takes over the bike's layer because contacts are judged by layer.
            QelUtility::LayerUtility::SetLyaerRecursionByIndex(model, gameObject()->layer());
        } else {
            Debug::LogError("BikeControl: no bike model \"" + path + "\"");
        }
    }

    Transform* self = transform();
    Transform* model = BikeModel.get();
    // These names are searched from the bike itself, which includes the model attached just above;
    // the wheel, steering and hand or foot points are searched in the model alone.
    bikeSetting.MainBody = FindDeep(self, "main");
    Wheels[0].WheelPos = FindDeep(self, "f_wheel_pos");
    Wheels[1].WheelPos = FindDeep(self, "b_wheel_pos");
    MaincColliderPos = FindDeep(self, "MainCollider");
    const char* parts[2][3] = {{"f_wheel", "f_axle", "f_hit"}, {"b_wheel", "b_axle", "b_hit"}};
    for (int i = 0; i < 2; ++i) {
        Wheels[i].WheelRenderer = FindDeep(model, parts[i][0]);
        Wheels[i].AxleRenderer = FindDeep(model, parts[i][1]);
        Wheels[i].GroundHitPos = FindDeep(model, parts[i][2]);
    }
    bikeSetting.Steer = FindDeep(model, "steer");
    bikeSetting.LeftHandIK = FindDeep(model, "l_hand_ik");
    bikeSetting.RightHandIK = FindDeep(model, "r_hand_ik");
    bikeSetting.LeftFootIK = FindDeep(model, "l_foot_ik");
    bikeSetting.RightFootIK = FindDeep(model, "r_foot_ik");

    // Turns the percentage into units: with a maximum of 200, a value of 50 becomes 100. This and
    // the hero bonus below scale the present values, so Init counts on running once per bike.
    SetBoostingEnergy(BoostingEnergyMax * boostingEnergy_ / 100);

    // The hero's boost refill bonus and the bike's upgrades at their levels.
    if (!playerInfo) return;
    if (const GameClient::HeroInfo* hero = playerInfo->ChoosedHero.get(); hero && hero->Data) {
        const auto& ups = hero->Data->UpgradeDatas;
        // A bonus value of 20 multiplies the refill speed of drifting by 1.2; the refill in the
        // air is not affected.
        if (auto it = ups.find(GameClient::HeroUpgradeType::N2oAdd); it != ups.end())
            EnergyRecoverSpeedDrift *= 1 + it->second.GetValue(hero->Level) / 100;
    }
    if (const GameClient::BikeInfo* bike = playerInfo->ChoosedBike.get(); bike && bike->Data) {
        using GameClient::BikeUpgradeType;
        // Leaves the output alone when the bike has no upgrade of that type, so the template's
        // value survives.
        auto value = [&](BikeUpgradeType type, float& out) {
            const auto& ups = bike->Data->UpgradeItemDatas;
            if (auto it = ups.find(type); it != ups.end()) out = it->second.Value.GetValue(bike->Level(type));
        };
        value(BikeUpgradeType::LimitNormalSpeed, bikeSetting.LimitNormalSpeed);
        value(BikeUpgradeType::LimitBoostSpeed, bikeSetting.LimitBoostSpeed);
        // These two upgrades use their own scale, so the setting is converted there and back. A
        // DriftReduceSpeed of 0.8 becomes 100; an upgrade value of 150 comes back as (150 + 700) /
        // 1000 = 0.85.
        float power = bikeSetting.bikePower / 90, driftReduce = bikeSetting.DriftReduceSpeed * 1000 - 700;
        value(BikeUpgradeType::Power, power);
        value(BikeUpgradeType::DriftReduce, driftReduce);
        bikeSetting.bikePower = power * 90;
        bikeSetting.DriftReduceSpeed = (driftReduce + 700) / 1000;
    }
}

void BikeControl::Start() {
    // Needs the wheel positions and upgraded values from Init. The front wheel both drives and
    // steers; the rear one does neither.
    Wheels[0].SetUp(Rigidbody, true, bikeSetting.MaxSteerAngle, bikeSetting);
    Wheels[1].SetUp(Rigidbody, false, 0, bikeSetting);
    if (bikeSetting.Steer) steerOriginRotation_ = bikeSetting.Steer->localRotation();
    // Update divides by LimitSpeed before it assigns it for the first time, so a value must be in
    // place here.
    LimitSpeed = bikeSetting.LimitNormalSpeed;
    Subscribe();
}

void BikeControl::Subscribe() {
    // The input is remembered so that Unsubscribe detaches from the very object that was
    // subscribed to.
    input_ = bikeInput<BikeInput>();
    if (BikeInput* in = input_.get()) {
        in->OnBoost += Engine::Delegate<>::Bind(this, &BikeControl::StartBoost);
        in->OnBosstWithoutEnergy += Engine::Delegate<>::Bind(this, &BikeControl::StartBoostWithoutEnergy);
        in->OnBosstWithoutEnergyTiming += Engine::Delegate<>::Bind(this, &BikeControl::StartBoostTiming);
        in->OnDrift += Engine::Delegate<>::Bind(this, &BikeControl::StartDrift);
    }
    // A crash ends a running boost. The handler is a lambda, so the returned token is what allows
    // its removal.
    if (BikeState* state = bikeState<BikeState>())
        crashInToken_ = state->Fsm.OnCrashIn.Add([this](const std::any&) {
            if (_boosting) SetBoosting(false);
        });
}

void BikeControl::Unsubscribe() {
    if (BikeInput* in = input_.get()) {
        in->OnBoost -= Engine::Delegate<>::Bind(this, &BikeControl::StartBoost);
        in->OnBosstWithoutEnergy -= Engine::Delegate<>::Bind(this, &BikeControl::StartBoostWithoutEnergy);
        in->OnBosstWithoutEnergyTiming -= Engine::Delegate<>::Bind(this, &BikeControl::StartBoostTiming);
        in->OnDrift -= Engine::Delegate<>::Bind(this, &BikeControl::StartDrift);
    }
    if (BikeState* state = bikeState<BikeState>(); state && crashInToken_) state->Fsm.OnCrashIn.Remove(crashInToken_);
    // Zero stands for no subscription, which lets a repeated call skip the removal.
    crashInToken_ = 0;
}

void BikeControl::OnDestroy() {
    // The delegates point at this object and must be gone before it is.
    Unsubscribe();
}

// ----- Input events -----

void BikeControl::StartBoost() {
    // Needs a bike moving forward above 5 km/h with more than 1 unit of energy, so a nearly empty
    // store cannot start a boost that ends at once.
    if (!_boosting && !Backward && speed_ > 5 && boostingEnergy_ > 1) {
        SetBoosting(true);
        bosstingWithoutEnergy_ = false;
    }
}

// Asks for neither speed nor energy. The boost's clock stands still until StartBoostTiming is
// called, so the boost can last as long as its cause does.
void BikeControl::StartBoostWithoutEnergy() {
    if (Backward) return;
    SetBoosting(true);
    bosstingWithoutEnergy_ = true;
    boostingWithoutEnergyTiming_ = false;
}

void BikeControl::StartBoostTiming() {
    if (bosstingWithoutEnergy_ && !Backward) boostingWithoutEnergyTiming_ = true;
}

void BikeControl::StartDrift() {
    if (!grounded_) return;
    // Update ends a drift after enough straight riding; without this reset, time gathered before
    // the drift could end it in the next frame.
    moveForwardTime_ = 0;
    SetDrifting(true);
}

// ----- Every frame -----

void BikeControl::Update() {
    const float dt = Time::deltaTime();
    WheelCollider* front = Wheels[0].collider.get();

    // 1. Steering bar of the player's bike.
    if (Transform* bar = bikeSetting.Steer.get(); bar && front && IsPlayerBike()) {
        // The bar turns further than the wheel to make steering visible: a wheel angle of 6 shows
        // as 9, or as 21 in a drift, held within the wheel's maximum.
        const float angle = std::clamp(front->steerAngle() * (_drifting ? 3.5f : 1.5f), -Wheels[0].maxSteer,
                                       Wheels[0].maxSteer);
        bar->SetLocalRotation(Quaternion::Lerp(bar->localRotation(),
                                               steerOriginRotation_ * Quaternion::Euler(0, angle, 0), dt * 10));
    }

    // 2. Energy and air time.
    if (grounded_) {
        // The reset waits for this frame step, so FixedUpdate can still pass the full air time to
        // OnGround at the moment of landing.
        onAirTime_ = 0;
        if (_drifting) SetBoostingEnergy(Mathf::MoveTowards(boostingEnergy_, BoostingEnergyMax, EnergyRecoverSpeedDrift * dt));
    } else {
        onAirTime_ += dt;
        // Short hops up to 0.8 s neither end a drift nor earn energy.
        if (onAirTime_ > 0.8f) {
            SetDrifting(false);
            SetBoostingEnergy(Mathf::MoveTowards(boostingEnergy_, BoostingEnergyMax, EnergyRecoverSpeedFloat * dt));
        }
    }

    // 3. Lean and body roll.
    _steer2 = Mathf::LerpAngle(_steer2, -_inputSteer * bikeSetting.MaxSteerAngle, dt * 10);
    // The lean grows with speed up to the normal limit and no further while boosting. With
    // MaxSteerAngle 30, MaxTurn 1.5 and full right input it tends to -45 at the limit and to -22.5
    // at half of it.
    motorRotation_ = Mathf::LerpAngle(motorRotation_,
                                      _steer2 * bikeSetting.MaxTurn * std::clamp(speed_ / bikeSetting.LimitNormalSpeed, 0.0f, 1.0f),
                                      dt * 3);

    // 4. Body pose.
    if (crashed_) {
        MainBodyRotation = Quaternion::identity();
        wheelie_ = 0;
    } else {
        // The roll is cancelled every frame; a bike over on its back keeps its half turn.
        const float worldRoll = transform()->eulerAngles().z;
        // Rolls between 90 and 270 count as lying on the back and are levelled to 180 instead of
        // 0. The rigidbody itself never carries the lean; that goes into MainBodyRotation.
        const float a = worldRoll > 90 && worldRoll < 270 ? 180.0f : 0.0f;
        const float localRoll = transform()->localEulerAngles().z;
        Rigidbody->MoveRotation(Rigidbody->rotation() * Quaternion::Euler(0, 0, a - localRoll));

        const float target = _drifting ? _steer2 * bikeSetting.DriftRotationFactor * speed_ / LimitSpeed : 0.0f;
        // The body swings out at 40 degrees a second and returns at 50, so a drift of 24 degrees
        // takes 0.6 s to build up.
        const float rate = std::fabs(target) > std::fabs(driftRotation_) ? 40.0f : 50.0f;
        driftRotation_ = Mathf::MoveTowards(driftRotation_, target, rate * dt);
        wheelie_ = enableWheelie_ ? Mathf::MoveTowards(wheelie_, _maxWheelie, 70 * dt)
                                  : Mathf::MoveTowards(wheelie_, 0, 90 * dt);
        wheelie_ = std::clamp(wheelie_, 0.0f, _maxWheelie);
        MainBodyRotation = Quaternion::Euler(-wheelie_, driftRotation_, motorRotation_ + a - localRoll);
    }

    // 5.-6. Speed and input.
    speed_ = Rigidbody->velocity().magnitude() * 3.6f;
    inputAccel_ = 0;
    BikeInput* in = input_.get();
    // With control taken away, the input counts as centred and without throttle, which FixedUpdate
    // answers with a light brake.
    if (!ActiveControl || crashed_ || !in) {
        _inputSteer = 0;
        SetDrifting(false);
    } else {
        // The step is per frame: from the centre to full lock takes ten calls.
        _inputSteer = Mathf::MoveTowards(_inputSteer, in->Horizontal(), 0.1f);
        inputAccel_ = in->Vertical();
        if (std::fabs(_inputSteer) < 0.2f) {
            // Riding nearly straight counts double, so a drift ends after about 0.35 s below 0.1
            // of steering, or 0.7 s between 0.1 and 0.2.
            moveForwardTime_ += std::fabs(_inputSteer) < 0.1f ? 2 * dt : dt;
            if (moveForwardTime_ > 0.7f) SetDrifting(false);
        } else {
            moveForwardTime_ = 0;
        }
    }

    // 7.-8. Limit and grip.
    LimitSpeed = Backward ? bikeSetting.LimitBackwardSpeed
                          : _boosting ? bikeSetting.LimitBoostSpeed : bikeSetting.LimitNormalSpeed;
    const float s = _drifting ? bikeSetting.DriftStiffMax() : bikeSetting.StiffMax();
    // Grip rises with speed: with a ceiling of 4, half the limit gives 2. StiffMin must not exceed
    // either ceiling, or the clamp bounds would be reversed.
    currentStiff_ = std::clamp(s * speed_ / LimitSpeed, bikeSetting.StiffMin, s);

    // 9. Torque.
    if (inputAccel_ < 0) {
        if (_boosting) SetBoosting(false);
        // Negative input first brakes; only once the bike has almost stopped does it count as
        // going backward, which switches FixedUpdate from braking to driving.
        if (speed_ < 0.3f) Backward = true;
        curTorque_ = bikeSetting.BackwardPower;
    } else {
        Backward = false;
        // A boost without energy keeps normal power and drains nothing; its gain is the higher
        // speed limit.
        if (!_boosting || bosstingWithoutEnergy_) {
            curTorque_ = bikeSetting.bikePower;
        } else {
            SetBoostingEnergy(Mathf::MoveTowards(boostingEnergy_, 0, EnergyUseSpeed * dt));
            curTorque_ = bikeSetting.BoostPower();
            if (boostingEnergy_ <= 0) SetBoosting(false);
        }
        enableWheelie_ = bosstingWithoutEnergy_;
        if (bosstingWithoutEnergy_) {
            if (boostingWithoutEnergyTiming_) boostingWithoutEnergyTimer_ += dt;
            // The second condition cleans up when something else ended the boost, such as a crash,
            // so that the wheelie and the timer do not outlive it.
            if (boostingWithoutEnergyTimer_ >= BoostingWithoutEnergyTime || !_boosting) {
                boostingWithoutEnergyTimer_ = 0;
                boostingWithoutEnergyTiming_ = false;
                bosstingWithoutEnergy_ = false;
                SetBoosting(false);
            }
        }
    }

    // 10. Wheels: heavier with speed; visible axles follow the suspension.
    const bool skipVisuals = !IsPlayerBike() && LowQuality();
    for (WheelComponent& w : Wheels) {
        // Replaces the mass from SetUp: with a WheelWeight of 500, half the limit gives 1250.
        if (WheelCollider* wc = w.collider.get()) wc->SetMass(speed_ / LimitSpeed * bikeSetting.WheelWeight + 1000);
        // Skipping this also leaves the skid marks off, since they are enabled in there.
        if (!skipVisuals) FollowSuspension(w, dt);
    }

    // 11. Statistics.
    UpdateStatistics(dt);
}

void BikeControl::FollowSuspension(WheelComponent& w, float dt) {
    Transform* axle = w.AxleRenderer.get();
    WheelCollider* wc = w.collider.get();
    if (!wc) return;
    WheelHit hit;
    const bool grounded = wc->GetGroundHit(hit);
    // Marks only from a wheel on the ground (and a bike without a visible axle still marks).
    if (WheelSkidmarks* marks = w.skidmark.get(); marks && SkidmarkMaker::Ins()) marks->SetEnabled(grounded);
    if (!axle) return;
    const float half = bikeSetting.WheelDistance / 2;
    // Without ground contact the axle sinks to the lowest point of its travel.
    float height = w.startPos.y - half;
    if (grounded) {
        const Vector3 up = transform()->up();
        const float along = Vector3::Dot(axle->position() - hit.point, up);
        // Moves the axle by its excess distance from the contact point: at local height 0.5 and
        // 0.45 above the ground, a radius of 0.35 gives 0.4. The clamp holds it within half of
        // WheelDistance around the rest height.
        height = std::clamp(axle->localPosition().y - (along - bikeSetting.WheelRadius), w.startPos.y - half,
                            w.startPos.y + half);
    }
    const Vector3 p = axle->localPosition();
    axle->SetLocalPosition(Vector3::Lerp(p, {p.x, height, p.z}, dt * 10));
}

void BikeControl::UpdateStatistics(float dt) {
    if (!IsPlayerBike() || !GameClient::Client::Ins) return;
    GameClient::ModEventManager* events = GameClient::Client::EventMgr();
    if (!events) return;
    const float dis = speed_ * dt / 3.6f;
    // Progress is reported each frame, the total once the drift is over. A total under 1 m is not
    // reported but stays and adds to the next drift; boosts work the same way.
    if (_drifting) {
        driftDis_ += dis;
        driftTime_ += dt;
        events->GameDrifting(dis, dt);
    } else if (driftDis_ >= 1) {
        events->GameDrift(driftDis_, driftTime_);
        driftDis_ = driftTime_ = 0;
    }
    // Boosts that cost no energy are not counted.
    if (_boosting && !bosstingWithoutEnergy_) {
        boostingDis_ += dis;
        boostingTime_ += dt;
        events->GameBoosting(dis, dt);
    } else if (boostingDis_ >= 1) {
        events->GameBoost(boostingDis_, boostingTime_);
        boostingDis_ = boostingTime_ = 0;
    }
}

// ----- Every fixed step -----

void BikeControl::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    if (Transform* body = bikeSetting.MainBody.get()) body->SetLocalRotation(MainBodyRotation);
    // Drag starts from zero in every step, and the branches below raise it where the bike must
    // slow down.
    Rigidbody->SetDrag(0);
    if (crashed_) {
        // A crashed bike may tumble freely around its shifted centre of mass; otherwise roll is
        // frozen and Update does the levelling.
        Rigidbody->SetConstraints(RigidbodyConstraints::None);
        Rigidbody->SetCenterOfMass({0.1f, 0.3f, 0});
    } else {
        Rigidbody->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
        Rigidbody->SetCenterOfMass(bikeSetting.centreOfMass);
    }

    const bool braking = inputAccel_ < 0 && !Backward;
    // This loop sets both wheels alike. The next one must follow it, because it replaces the
    // torques of the driving wheel where its own rules apply.
    for (WheelComponent& w : Wheels) {
        WheelCollider* wc = w.collider.get();
        if (!wc) continue;
        wc->SetEnabled(!crashed_);
        if (BoxCollider* box = w.WheelCrashCollider.get()) box->SetEnabled(crashed_);
        if (braking) {
            wc->SetMotorTorque(0);
            wc->SetBrakeTorque(bikeSetting.brakePower);
        } else {
            wc->SetBrakeTorque(0);
        }
        WheelFrictionCurve side = wc->sidewaysFriction();
        side.stiffness = currentStiff_;
        wc->SetSidewaysFriction(side);
        if (Transform* visible = w.WheelRenderer.get()) {
            Vector3 pos;
            Quaternion rot;
            wc->GetWorldPose(pos, rot);
            const Vector3 e = visible->localEulerAngles();
            // Takes just the rolling angle from physics, so the model keeps its own other two
            // angles.
            visible->SetLocalEulerAngles({rot.eulerAngles().x, e.y, e.z});
        }
    }

    for (WheelComponent& w : Wheels) {
        WheelCollider* wc = w.collider.get();
        if (!wc) continue;
        if (w.drive) {
            if (!wc->isGrounded() || inputAccel_ == 0) {
                wc->SetMotorTorque(0);
                wc->SetBrakeTorque(1000);
            } else if (speed_ < LimitSpeed) {
                wc->SetMotorTorque(curTorque_);
                // A drift is held to a share of the limit: with a limit of 200 and a share of
                // 0.85, the drive is cut and the brake applied above 170.
                if (_drifting && speed_ > LimitSpeed * bikeSetting.DriftReduceSpeed) {
                    wc->SetMotorTorque(0);
                    wc->SetBrakeTorque(10000);
                    Rigidbody->SetDrag(1);
                }
            } else {
                // At or above the limit the bike is slowed actively, which also brings it back
                // down when a boost ends and the limit drops.
                Rigidbody->SetDrag(1);
                wc->SetMotorTorque(0);
                wc->SetBrakeTorque(10000);
            }
        }
        if (wc->isGrounded() && w.maxSteer != 0) {
            const float k = _drifting ? 10.0f : 3.0f;
            // Steering narrows with speed, and k is the smallest full-lock angle. With a maximum
            // of 30, full input gives 30 degrees up to 30 km/h, 10 at 90 and never less than 3, or
            // 10 in a drift. The clamp needs a maximum of at least 10 to keep its bounds in order.
            wc->SetSteerAngle(_inputSteer * w.maxSteer / std::clamp(speed_ / w.maxSteer, 1.0f, w.maxSteer / k));
        } else {
            wc->SetSteerAngle(0);
        }
    }

    WheelCollider* front = Wheels[0].collider.get();
    WheelCollider* rear = Wheels[1].collider.get();
    const bool wasGrounded = grounded_;
    // Both wheels must touch, so a wheelie on real ground contact of the rear wheel alone counts
    // as being in the air.
    grounded_ = front && rear && front->isGrounded() && rear->isGrounded();
    if (grounded_ && !wasGrounded) OnGround(onAirTime_);

    if (grounded_) {
        if (braking) Rigidbody->SetDrag(1);
        Rigidbody->SetAngularDrag(crashed_ ? 0.0f : 10.0f);
    } else {
        // Extra pull that brings the bike down faster, applied in a crash as well.
        Rigidbody->AddForce({0, -30000, 0});
        if (crashed_) {
            Rigidbody->SetAngularDrag(0);
        } else if (speed_ > 0.1f) {
            Rigidbody->SetCenterOfMass({0, 0.2f, 0});
            Rigidbody->SetAngularDrag(1);
            const Vector3 v = Rigidbody->velocity();
            // In flight the nose turns toward the direction of travel, a fifth of the way per step
            // of 0.02 s. The test keeps a near-zero velocity from being used as a direction.
            if (v.sqrMagnitude() > 0.01f)
                Rigidbody->SetRotation(Quaternion::Slerp(Rigidbody->rotation(), Quaternion::LookRotation(v), dt * 10));
        }
    }
}

// ----- Contacts -----

int BikeControl::LayerOf(const GameObject* g) const {
    // Gives a mask bit, not an index: layer 3 yields 8. No object yields 0, which matches no mask.
    return g ? 1 << g->layer() : 0;
}

void BikeControl::OnTriggerEnter(Collider* other) {
    // Entering a cliff trigger makes the racer drop; other triggers are ignored.
    if (!other || !(LayerOf(other->gameObject()) & Layers::Ins()->Cliff)) return;
    if (RacerInfo* racer = racerInfo<RacerInfo>()) racer->DoDrop();
}

void BikeControl::OnCollisionEnter(const Collision& c) {
    const int layer = LayerOf(c.gameObject());
    // This layer also means a drop, and the return leaves out the slowing and the impact events.
    if (layer & Layers::Ins()->T4M) {
        if (RacerInfo* racer = racerInfo<RacerInfo>()) racer->DoDrop();
        return;
    }
    const bool wall = (layer & Layers::Ins()->Wall) != 0;
    if (!wall && !(layer & Layers::Ins()->Player)) return;
    SetDrifting(false);
    // The share applies twice: with a limit of 200 and a share of 0.9, a hit above 162 costs a
    // tenth of the speed and a slower one costs none.
    if (speed_ > LimitSpeed * bikeSetting.DriftReduceSpeed * bikeSetting.DriftReduceSpeed)
        Rigidbody->SetVelocity(Rigidbody->velocity() * 0.9f);
    Rigidbody->SetDrag(10);
    if (!wall) return;
    // On the player's bike in high quality a wall hit shakes the camera once (amount 0.5k, 0.5k, 0,
    // speed 10k, decay 0.1k, k = a tenth of the impact speed); the platform layer has no camera
    // shake yet.
    OnImpact(c);
    // Opens a rub that OnCollisionExit closes with false; both react to walls alone, not to other
    // bikes.
    OnRub(c, true);
}

void BikeControl::OnCollisionStay(const Collision& c) {
    const int layer = LayerOf(c.gameObject());
    const bool wall = (layer & Layers::Ins()->Wall) != 0;
    if (wall && IsPlayerBike()) OnRubStay(c);
    if (!wall && !(layer & Layers::Ins()->Player)) return;
    SetDrifting(false);
    // Acts again on each callback until the speed is low enough. With a limit of 200 and a share
    // of 0.9 the threshold is 90, so 160 falls to 128, 102.4 and 81.9, and then stays.
    if (speed_ > bikeSetting.DriftReduceSpeed * 0.5f * LimitSpeed) Rigidbody->SetVelocity(Rigidbody->velocity() * 0.8f);
    Rigidbody->SetDrag(10);
}

void BikeControl::OnCollisionExit(const Collision& c) {
    if (LayerOf(c.gameObject()) & Layers::Ins()->Wall) OnRub(c, false);
}

}  // namespace Game

