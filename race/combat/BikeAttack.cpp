/*
 * Carries an attack from request to kill. Update keeps the cooldown and the nearest target, and
 * for the player's bike raises the input's attack event, which comes back through OnAttackRequest
 * and starts the swing in the state machine. DoAttack, the hit of that swing, searches again and
 * judges the blow on the authoritative side. The result reaches KillTarget directly or through the
 * remote call.
 */
#include "race/combat/BikeAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "online/game/BikeNetwork.h"
#include "online/room/RoomClient.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/combat/CombatScene.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInput.h"

namespace Game {

using Engine::Vector3;

namespace {

constexpr float kBlowPower = 100;

// A kill is judged by the room master; the receiving view checks the sender.
const bool kRpcRegistered = [] {
    // The name has to match the one DoAttack sends, or the kill finds no handler.
    RoomBasedClient::RpcMethods::Register<BikeAttack>("__RpcDoAttack", &BikeAttack::RpcDoAttack,
                                                      RoomBasedClient::RpcSender::RoomMaster);
    return true;
}();

bool Offline() {
    return RoomBasedClient::RoomClient::OfflineMode;
}

}  // namespace

void BikeAttack::Awake() {
    BikeBase::Awake();
    (void)kRpcRegistered;
}

void BikeAttack::Start() {
    beLocked_ = false;
    if (BikeInput* input = bikeInput()) {
        attackHandler_ = Engine::Delegate<std::optional<bool>>(
            [this](std::optional<bool> side) { OnAttackRequest(side); });
        input->OnAttack.Add(attackHandler_);
    }
    OnBeLocked.Add([this](BikeBase*, GameClient::PropType) { beLocked_ = true; });
    OnBeLockedCancel.Add([this] { beLocked_ = false; });
    // A reset raises the cancel event instead of clearing the flag, so other listeners learn that
    // the lock is gone as well.
    if (RacerInfo* racer = racerInfo())
        resetToken_ = racer->OnReset.Add([this](BikeBase*) { OnBeLockedCancel(); });
}

void BikeAttack::OnDestroy() {
    if (BikeInput* input = bikeInput()) input->OnAttack.Remove(attackHandler_);
    if (RacerInfo* racer = racerInfo()) racer->OnReset.Remove(resetToken_);
}

bool BikeAttack::Authoritative() const {
    if (Offline()) return true;
    const BikeNetwork* view = bikeNetwork();
    auto room = view ? view->Room.lock() : nullptr;
    // Online, a bike without a view, a live room or a local player in it counts as not
    // authoritative.
    return room && room->MinePlayer && room->MinePlayer->IsMaster;
}

void BikeAttack::Update() {
    BikeManager* manager = BikeManager::Ins();
    if (!manager) return;
    // Counted before the early returns below, so the cooldown runs on every frame and on bikes
    // that do not search.
    _attackTimer += Engine::Time::deltaTime();
    // The target search is done on odd frames only, which halves its cost.
    if (Engine::Time::frameCount() % 2 == 0 || !AutoAttack) return;
    if (!Offline()) {
        const BikeNetwork* view = bikeNetwork();
        // Online, a client searches just for the bikes it controls.
        if (!view || !view->IsControledByMe()) return;
    }
    Target = manager->FindNearstEneny(this, AttackRange);
    // Other bikes only get their Target set here; the computer driver reads it through its
    // attackTarget hook.
    if (Target && CombatScene::IsPlayerBike(*this))
        if (BikeInput* input = bikeInput()) input->OnAttack(std::nullopt);
}

Engine::Transform* BikeAttack::WeaponPointOf(bool left) const {
    const BikeBase* driver = bikeDriver<BikeBase>();
    Engine::Transform* point = driver ? driver->WeaponPoint(left) : nullptr;
    // Without a weapon point the bike's own position serves for both sides.
    return point ? point : transform();
}

void BikeAttack::OnAttackRequest(std::optional<bool> side) {
    // The timer must pass the interval, so with the default of 1 the first attack is possible just
    // over a second after the timer starts from 0.
    if (!(_attackTimer > _attackIntervial)) return;
    _attackTimer = 0;
    if (side) {
        _attackLeft = *side;
    } else if (BikeBase* target = Target.get()) {
        const Vector3 at = target->transform()->position();
        // Without a given side the weapon point nearer to the target decides, and a tie goes to
        // the right. With no target either, the last side is kept.
        _attackLeft = Vector3::Distance(at, WeaponPointOf(true)->position()) <
                      Vector3::Distance(at, WeaponPointOf(false)->position());
    }
    if (BikeState* state = bikeState()) state->ProcessEvent(BikeFSM::Event::Attack, _attackLeft);
}

BikeBase* BikeAttack::FindAttackTarget(const Engine::Transform* trans, float attackRange) const {
    BikeManager* manager = BikeManager::Ins();
    if (!manager || !trans) return nullptr;
    // Every direction is within a full turn, so this is the nearest in any direction.
    return manager->FindNearstEneny(const_cast<BikeAttack*>(this), trans, attackRange, 360.0f);
}

void BikeAttack::DoAttack() {
    if (!Authoritative()) return;
    // The bikes have moved since the swing began, so the target is searched anew from the striking
    // weapon point. Target becomes null when nobody is in reach.
    BikeBase* target = FindAttackTarget(WeaponPointOf(_attackLeft), AttackRange);
    Target = target;
    if (!target) return;
    BikeHealth* health = target->bikeHealth();
    const BikeControl* control = target->bikeControl();
    if (!health || !health->IsAlive() || (control && !control->ActiveControl)) return;
    const int r = Engine::Random::Range(0, 100);
    // AttackDef works as a percentage chance to escape: at 30 a roll of 29 misses and a roll of 30
    // hits.
    if (health->AttackDef() > static_cast<float>(r)) return;  // missed
    // The kill goes out only if Damage reports success.
    if (!health->Damage(kBlowPower)) return;
    BikeNetwork* view = bikeNetwork();
    BikeNetwork* targetView = target->bikeNetwork();
    if (view && targetView)
        view->Rpc(RoomServerModel::BroadcastType::All, "__RpcDoAttack", {Protocol::Value(targetView)});
    else
        KillTarget(target);  // a bike without a networked view is only ever offline
}

void BikeAttack::RpcDoAttack(const Protocol::ValueArray& args) {
    BikeNetwork* targetView = args.empty() ? nullptr : args[0].AsObject<BikeNetwork>();
    // The sender must name a bike view; an empty list or another kind of value is refused with an
    // exception.
    if (!targetView) throw std::invalid_argument("__RpcDoAttack without a bike view");
    KillTarget(targetView->GetComponent<BikeBase>());
}

void BikeAttack::KillTarget(BikeBase* target) {
    if (!target) return;
    if (BikeHealth* health = target->bikeHealth()) health->Die();
    if (CombatScene::IsPlayerBike(*this)) CombatScene::SendEvent(GameClient::EventEnum::Game_KillEnemy, {1});
    // The event passes the attacker, not the bike that was killed.
    OnKillEnemy(this);
}

}  // namespace Game
