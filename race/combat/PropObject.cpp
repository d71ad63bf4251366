/*
 * Runs launched objects from start through flight and contact to a delayed removal, and separately
 * places the ends of laser beams. The base class keeps the timer and the _isAffect flag and calls
 * the hooks that the moving kind and the missile override. While Target is empty, the moving kind
 * steers along the AI line's gates and keeps trying to lock on; while it is set, the target alone
 * gives the direction. User has to be set before Start runs, because the first gate comes from
 * that racer.
 */
#include "race/combat/PropObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "foundation/scene/Delay.h"
#include "foundation/scene/NodeHelpers.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/CombatScene.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/track/RaceLine.h"
#include "race/track/WaypointMath.h"

namespace Game {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

constexpr float kRemoveDelay = 2;
constexpr float kLockRange = 50, kLockAngle = 75;
constexpr float kEffectFade = 0.5f;
constexpr float kTurnRate = 2;

// Compares the objects, not the pointers, since one bike carries several BikeBase components and a
// contact may yield a different one than User holds.
bool SameBike(const BikeBase* a, const BikeBase* b) {
    return a && b && a->gameObject() == b->gameObject();
}

}  // namespace

// --- PropObjectBase ---

void PropObjectBase::Start() {
    _timer = 0;
    _isAffect = true;
    Renderer = TransformExtensionMethods::FindInAllChild(transform(), "Renderer");
    Collider = GetComponent<Engine::CapsuleCollider>();
    OnStart();
}

void PropObjectBase::Update() {
    if (!_isAffect) return;
    _timer += Engine::Time::deltaTime();
    // With _time at 3, the object stops in the first frame whose total reaches 3 s. OnUpdate still
    // runs in that frame; the cleared flag ends updates from the next one.
    if (_timer >= _time && _time > 0) OnStop();
    OnUpdate();
}

void PropObjectBase::OnTriggerEnter(Engine::Collider* other) {
    BikeBase* bike = CombatScene::BikeOfContact(other);
    if (!bike) return;
    const BikeHealth* health = bike->bikeHealth();
    if (health && !health->IsAlive()) return;
    OnCatch(*bike);
}

void PropObjectBase::OnStop() {
    _isAffect = false;
    if (Engine::Transform* r = Renderer.get()) r->gameObject()->SetActive(false);
    // OnTriggerEnter does not look at _isAffect, so disabling the collider is what ends further
    // catches.
    if (Engine::CapsuleCollider* c = Collider.get()) c->SetEnabled(false);
    // The 2 s leave time for the 0.5 s trail fade and the stop effect, which go with the object.
    Delay::DelayInvoke(this, [this] { Engine::Destroy(gameObject()); }, kRemoveDelay, false);
}

// --- PropObjectMoveBase ---

WaypointNode* PropObjectMoveBase::GetAiPointWithNormal(const WaypointNode* wayPointNormal, const RaceLine* raceLine) {
    // The two lines are matched by index: the track gate at index 7 gives the AI gate at index 7.
    if (!wayPointNormal || !raceLine || !raceLine->WaypointManager || !raceLine->WaypointManagerAI) return nullptr;
    const auto& track = raceLine->WaypointManager->WaypointList;
    for (size_t i = 0; i < track.size(); ++i)
        if (track[i].get() == wayPointNormal) return raceLine->WaypointManagerAI->At(i);
    return nullptr;
}

void PropObjectMoveBase::OnStart() {
    if (Engine::GameObject* e = EffectMove.get()) e->SendMessage("FadeIn", {kEffectFade});
    _speed = Speed;
    BikeBase* user = User.get();
    // Without a user there is no gate and no locking, so the object flies straight on in its
    // launch direction.
    if (!user) return;
    const RacerInfo* racer = user->racerInfo();
    const RaceManager* race = RaceManager::Ins();
    _nowPoint = GetAiPointWithNormal(racer ? racer->ActuallyPoint.get() : nullptr, race ? race->raceLine.get() : nullptr);
    if (WaypointNode* now = _nowPoint.get(); now && now->NextPoint)
        _targetPos = now->NextPoint->transform()->position() + Vector3::up() * MoveHeight;
}

void PropObjectMoveBase::TryLock() {
    BikeManager* manager = BikeManager::Ins();
    BikeBase* user = User.get();
    if (!manager || !user) return;
    BikeBase* candidate = manager->FindNearstEneny(user, transform(), kLockRange, kLockAngle);
    if (!candidate) return;
    const RacerInfo* racer = user->racerInfo();
    const RacerInfo* ahead = racer ? racer->Before() : nullptr;
    // The nearest rival in range must also be the racer directly ahead. If another rival is
    // nearer, nothing is locked this frame and the next update tries again.
    if (!ahead || ahead->gameObject() != candidate->gameObject()) return;
    Target = candidate;
    if (BikeAttack* attack = candidate->bikeAttack()) attack->OnBeLocked(user, Type());
}

void PropObjectMoveBase::OnUpdate() {
    const float dt = Engine::Time::deltaTime();
    _speed += dt * Accel;
    if (!Target) TryLock();
    Engine::Transform* t = transform();
    if (BikeBase* target = Target.get()) {
        // A locked target is faced at once, without the gradual turn used for gates. A zero offset
        // has no direction, so the old rotation stays.
        const Vector3 to = target->transform()->position() + Vector3::up() * MoveHeight - t->position();
        if (to.sqrMagnitude() > 0) t->SetRotation(Quaternion::LookRotation(to));
    } else if (WaypointNode* now = _nowPoint.get()) {
        WaypointNode* next = now->NextPoint.get();
        // Passing the next gate makes it the current one and aims at the gate after it. If none
        // follows, the aim stays on the last position.
        if (next && WaypointMath::CheckPassWaypoint(t->position(), now, next)) {
            _nowPoint = next;
            if (WaypointNode* after = next->NextPoint.get())
                _targetPos = after->transform()->position() + Vector3::up() * MoveHeight;
        }
        const Vector3 to = _targetPos - t->position();
        // Turns by a share of the remaining angle: a frame of 0.02 s covers 2 * 0.02, or 4
        // percent.
        if (to.sqrMagnitude() > 0)
            t->SetRotation(Quaternion::Slerp(t->rotation(), Quaternion::LookRotation(to), kTurnRate * dt));
    }
    t->SetPosition(t->position() + t->forward() * (_speed * dt));
}

// Withdraws the lock that TryLock reported, or the target's BikeAttack would never hear from here
// that it ended.
void PropObjectMoveBase::OnStop() {
    if (BikeBase* target = Target.get())
        if (BikeAttack* attack = target->bikeAttack()) attack->OnBeLockedCancel();
    PropObjectBase::OnStop();
    if (Engine::GameObject* e = EffectMove.get()) e->SendMessage("FadeOut", {kEffectFade});
    if (Engine::GameObject* e = EffectStop.get()) e->SetActive(true);
}

// --- Missile ---

void Missile::OnCatch(BikeBase& bike) {
    if (SameBike(&bike, User.get())) return;
    BikeHealth* health = bike.bikeHealth();
    const int r = Engine::Random::Range(0, 100);
    // A defence of 30 lets rolls 0 to 29 miss, while 30 and above hit; a defence of 0 gives no
    // miss.
    if (health && health->PropDef() > static_cast<float>(r)) return;  // missed: flies on
    // Death and the kill event need Damage to return true, but the missile stops either way, also
    // on a bike without health.
    if (health && health->Damage(100)) {
        health->Die();
        if (BikeBase* user = User.get(); user && CombatScene::IsPlayerBike(*user))
            CombatScene::SendEvent(GameClient::EventEnum::Game_KillEnemy, {1});
    }
    OnStop();
}

void Laser::SetPosition(int index, Engine::Vector3 pos) {
    for (const auto& line : LineRenderers)
        if (line) line->SetPosition(index, pos);
}

// Both ends are read once, when the delay has passed, so they take the transforms' positions of
// that moment.
void Laser::OnEnable() {
    // A disable before the delay ends stops the pending call with its host.
    Delay::DelayInvoke(
        this,
        [this] {
            if (Pos0) SetPosition(0, Pos0->position());
            if (Pos1) SetPosition(1, Pos1->position());
        },
        DelayTime, false);
}

// Equal ends give a beam of no length, so the next enabling does not show the old one during its
// delay.
void Laser::OnDisable() {
    SetPosition(0, Engine::Vector3());
    SetPosition(1, Engine::Vector3());
}

}  // namespace Game
