/*
 * Keeps one rider object on a bike through its whole life: creation, attacks, crash, reset and
 * removal. Init chooses the templates and CreateDriver builds the rider and fills the references
 * that the other methods read, testing for null since a rider may lack a part. Start subscribes to
 * the attack and crash events of the bike's state machine, and in return the rider's animator
 * reports the end of a swing as Attack_finish. A crash detaches the rider from the bike, while
 * driver_ goes on pointing at it so that a reset or OnDestroy can still remove it.
 */
#include "race/rider/BikeDriver.h"

#include "client/records/PlayerInfo.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/scene/NodeHelpers.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeState.h"
#include "race/rider/AttackStateLeave.h"
#include "race/rider/BikeDriverIk.h"
#include "race/rider/BikeDriverModel.h"
#include "race/rider/Ragdoll.h"

namespace Game {

using Engine::Vector3;
using GameClient::WeaponType;

namespace {
GameClient::WeaponDataPtr WeaponDataOf(const GameClient::PlayerInfo* info) {
    return info && info->ChoosedWeapon ? info->ChoosedWeapon->WeaponData() : nullptr;
}

// Path and prefab change together, so a prefab held for the earlier path is not used for the new
// one.
void PointAt(NormalPrefab& handle, std::string path) {
    handle.ResourcePath = std::move(path);
    handle._prefab.Reset();
}
}  // namespace

void BikeDriver::Init(GameClient::PlayerInfo* playerInfo) {
    if (playerInfo) {
        const GameClient::HeroData* hero =
            playerInfo->ChoosedHero ? playerInfo->ChoosedHero->Data.get() : nullptr;
        // A hero whose Prefab is "rider" gives "rider_hum" for the player and "rider_ai" for the
        // others.
        PointAt(DriverTemplate,
                hero ? hero->Prefab + (playerInfo->IsPlayer ? "_hum" : "_ai") : "");
        const auto weapon = WeaponDataOf(playerInfo);
        PointAt(Weapon, weapon ? weapon->Prefab : "");
    }
    CreateDriver(playerInfo);
}

void BikeDriver::CreateDriver(GameClient::PlayerInfo* playerInfo) {
    // The old rider goes before anything is loaded, so when both templates fail the bike is left
    // with no rider and with empty references.
    DestroyDriver();
    Engine::GameObject* tpl = DriverTemplate.Prefab();
    if (!tpl) {
        Engine::Debug::LogWarning("The rider '" + DriverTemplate.ResourcePath + "' cannot be loaded; '" +
                                  std::string(kFallbackTemplate) + "' rides instead");
        // The fallback is written into DriverTemplate itself, so a later ReplaceDriver starts from
        // it as well.
        PointAt(DriverTemplate, std::string(kFallbackTemplate));
        tpl = DriverTemplate.Prefab();
    }
    if (!tpl) {
        Engine::Debug::LogError("The rider '" + std::string(kFallbackTemplate) +
                                "' is missing: the bike has no rider");
        return;
    }
    Engine::GameObject* rider = DriverTemplate.Spawn();
    driver_ = rider->transform();
    driverAnimator_ = rider->GetComponent<Engine::Animator>();
    RegisterAttackFinish();
    driverRigidbody_ = rider->GetComponent<Engine::Rigidbody>();
    // While seated the rider must follow the bike and not the physics, so its body is kinematic
    // and its ragdoll is off. OnCrashIn reverses both.
    if (Engine::Rigidbody* body = driverRigidbody_.get()) body->SetIsKinematic(true);
    ragdoll_ = rider->GetComponent<Ragdoll>();
    if (Ragdoll* r = ragdoll_.get()) r->Enable(false);
    model_ = rider->GetComponent<Game::BikeDriverModel>();
    if (Game::BikeDriverModel* m = model_.get()) m->Init(playerInfo);
    // Seat reads the seat index from model_, so model_ has to be set by now; without it the rider
    // would go to seat 0.
    rider->transform()->SetParent(Seat(), false);
    TransformExtensionMethods::ResetLocal(rider->transform());
    if (Game::BikeDriverModel* m = model_.get(); m && playerInfo) {
        const auto weapon = WeaponDataOf(playerInfo);
        // Foot means kicking, which needs no weapon object.
        if (weapon && weapon->Type != WeaponType::Foot) m->SpawnWeapon(Weapon.Prefab());
    }
    driverIk_ = rider->AddComponent<BikeDriverIk>();
    driverIk_->Init(this, driverAnimator_.get());
}

void BikeDriver::RegisterAttackFinish() {
    Engine::Animator* animator = driverAnimator_.get();
    if (!animator) return;
    // The handler stays with the animator's behaviour and may run later, so it holds a Ref and
    // tests it instead of relying on a bare this.
    const Engine::Ref<BikeDriver> self(this);
    for (AttackStateLeave* leave : animator->GetBehaviours<AttackStateLeave>())
        leave->OnFinish.Add([self] {
            if (BikeDriver* d = self.get())
                if (BikeState* s = d->bikeState()) s->ProcessEvent(BikeFSM::Event::Attack_finish);
        });
}

void BikeDriver::ReplaceDriver() {
    BikeState* s = bikeState();
    // The swing of the old rider will never end by itself: the bike leaves Attack with it.
    const bool attacking = s && s->IsCurrentState(BikeFSM::State::Attack);
    CreateDriver(info);
    // Sent once the new rider is in place, so whatever reacts to the event works on the new
    // rider's parts and not on the old one's.
    if (attacking) s->ProcessEvent(BikeFSM::Event::Attack_finish);
}

Engine::Transform* BikeDriver::Seat() const {
    const Game::BikeDriverModel* m = model_.get();
    const int index = m ? m->DriverPosIndex : 0;
    // An index outside the list, such as 2 with two seats, or an empty slot falls back to the
    // bike's own transform. Callers therefore use the result without a null test.
    Engine::Transform* seat =
        index >= 0 && index < static_cast<int>(DriverPos.size()) ? DriverPos[index].get() : nullptr;
    return seat ? seat : transform();
}

void BikeDriver::DestroyDriver() {
    // Taken before the references are cleared, since driver_ is the one way to the old object.
    Engine::Transform* old = driver_.get();
    driverAnimator_.Reset();
    driver_.Reset();
    driverIk_.Reset();
    ragdoll_.Reset();
    model_.Reset();
    driverRigidbody_.Reset();
    if (!old) return;
    // Off and out of the bike at once: its animator must not strike again before it is gone.
    old->gameObject()->SetActive(false);
    old->SetParent(nullptr, false);
    Engine::Destroy(old->gameObject());
}

WeaponType BikeDriver::AttackWeaponType() const {
    const Game::BikeDriverModel* m = model_.get();
    const auto weapon = WeaponDataOf(m ? m->Info : nullptr);
    // A rider without a weapon kicks.
    return weapon ? weapon->Type : WeaponType::Foot;
}

Engine::Transform* BikeDriver::WeaponPoint(bool left) const {
    const Game::BikeDriverModel* model = BikeDriverModel();
    return model ? (left ? model->WeaponPoint_L : model->WeaponPoint_R).get() : nullptr;
}

void BikeDriver::OnRacerReset(RacerResetStep step) {
    if (step == RacerResetStep::Placed) ReplaceDriver();
}

void BikeDriver::Start() {
    // A bike whose Init was not called still gets a rider from the template as it is set, without
    // a weapon because there is no player info.
    if (!driver_) CreateDriver(nullptr);
    BikeState* s = bikeState();
    if (!s) return;
    // The tokens are valid only for the machine that issued them, so OnDestroy removes them
    // through this reference.
    subscribed_ = s;
    attackInToken_ = s->Fsm.OnAttackIn.Add([this](const std::any& arg) { OnAttackIn(arg); });
    attackOutToken_ = s->Fsm.OnAttackOut.Add([this](const std::any&) { OnAttackOut(); });
    crashInToken_ = s->Fsm.OnCrashIn.Add([this](const std::any&) { OnCrashIn(); });
}

void BikeDriver::OnAttackIn(const std::any& arg) {
    Engine::Animator* animator = driverAnimator_.get();
    if (!animator) {
        // Nothing would ever end the attack.
        if (BikeState* s = bikeState()) s->ProcessEvent(BikeFSM::Event::Attack_finish);
        return;
    }
    // The event's argument carries the side. The pointer form of any_cast gives null for another
    // type instead of throwing, and null counts as the right side.
    const bool* side = std::any_cast<bool>(&arg);
    const bool left = side && *side;
    // The hand IK of the attacking side is set to 0 for the length of the attack; OnAttackOut sets
    // both sides back to 1.
    if (BikeDriverIk* ik = driverIk_.get()) (left ? ik->LeftHandIK : ik->RightHandIK) = 0;
    if (Game::BikeDriverModel* m = model_.get())
        Game::BikeDriverModel::ShowWeapon(left ? m->WeaponL : m->WeaponR, true);
    if (AttackWeaponType() == WeaponType::Stick) {
        animator->SetBool("attack_right", !left);
        animator->SetTrigger("attack");
        animator->Play("attack_hand_left");
    } else {
        animator->SetBool("kick_right", !left);
        animator->SetTrigger("kick");
        animator->Play("attack_kick_left");
    }
}

void BikeDriver::OnAttackOut() {
    // Both sides are restored and both weapons hidden, so the side of the attack need not be
    // remembered.
    if (BikeDriverIk* ik = driverIk_.get()) ik->LeftHandIK = ik->RightHandIK = 1;
    if (Game::BikeDriverModel* m = model_.get()) {
        Game::BikeDriverModel::ShowWeapon(m->WeaponL, false);
        Game::BikeDriverModel::ShowWeapon(m->WeaponR, false);
    }
}

void BikeDriver::OnCrashIn() {
    // The animator stops first, so that it does not go on posing a body the physics is about to
    // move.
    if (Engine::Animator* animator = driverAnimator_.get()) animator->SetEnabled(false);
    if (Engine::Transform* rider = driver_.get()) rider->SetParent(nullptr, true);
    const BikeControl* control = bikeControl();
    Engine::Rigidbody* bikeBody = control ? control->Rigidbody : GetComponent<Engine::Rigidbody>();
    // Read once, before a speed is changed: the rider, the ragdoll and the slowed bike are all
    // worked out from the bike's speed at the crash.
    const Vector3 velocity = bikeBody ? bikeBody->velocity() : Vector3::zero();
    if (Engine::Rigidbody* body = driverRigidbody_.get()) {
        // A kinematic body is not moved by its velocity, so this has to come before the speeds are
        // set.
        body->SetIsKinematic(false);
        // At 20 m/s forward the rider's body gets 22 forward and 2 up. The ragdoll's main body
        // gets 40 forward and 5 up, about 40.3 and under the cap; at 30 m/s it would be about 60.2
        // and is cut to 50.
        body->SetVelocity(velocity * 1.1f + Vector3(0, 2, 0));
        body->SetAngularVelocity(bikeBody ? bikeBody->angularVelocity() : Vector3::zero());
        body->SetConstraints(Engine::RigidbodyConstraints::None);
        body->SetDrag(0.5f);
        body->SetAngularDrag(1.5f);
    }
    if (Ragdoll* r = ragdoll_.get()) {
        r->Enable(true);
        if (Engine::Rigidbody* main = r->MainRigidbody.get())
            main->SetVelocity(Vector3::ClampMagnitude(velocity * 2.0f + Vector3(0, 5, 0), kMaxFallSpeed));
    }
    // The bike keeps a quarter of its speed, 5 m/s out of 20, and so falls behind the thrown
    // rider.
    if (bikeBody) bikeBody->SetVelocity(velocity / 4.0f);
}

void BikeDriver::Update() {
    const BikeControl* control = bikeControl();
    if (!control) return;
    // Kept current even when there is no animator to feed or the seat is inactive.
    _steer = control->_inputSteer;
    Engine::Animator* animator = driverAnimator_.get();
    if (!animator || !Seat()->gameObject()->activeInHierarchy()) return;
    animator->SetFloat("speed", control->SpeedWithNeg());
    animator->SetFloat("steer", _steer);
}

void BikeDriver::OnDestroy() {
    // Empty when Start found no state machine; there are then no subscriptions to remove.
    if (BikeState* s = subscribed_.get()) {
        s->Fsm.OnAttackIn.Remove(attackInToken_);
        s->Fsm.OnAttackOut.Remove(attackOutToken_);
        s->Fsm.OnCrashIn.Remove(crashInToken_);
    }
    // A rider thrown off no longer goes with the bike.
    if (Engine::Transform* rider = driver_.get(); rider && !rider->IsChildOf(transform()))
        Engine::Destroy(rider->gameObject());
}

void BikeDriver::Reflect(Engine::TypeBuilder<BikeDriver>& t) {
    t.Field("DriverPos", &BikeDriver::DriverPos)
        .Field("DriverTemplate", &BikeDriver::DriverTemplate)
        .Field("Weapon", &BikeDriver::Weapon);
}

}  // namespace Game
