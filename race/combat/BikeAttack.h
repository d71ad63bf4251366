#pragma once
// Close combat: the bike finds the nearest rival within reach, turns attack requests into the
// state machine's Attack event, and deals the blow when the rider's swing reaches its hit. The
// blow is judged where the race is authoritative (offline, or on the room master) and the kill
// goes to every client by the remote call "__RpcDoAttack". Also holds the missile lock state.
#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "client/records/ModProp.h"
#include "engine/core/Fields.h"
#include "online/wire/WireValue.h"
#include "race/bike/BikeBase.h"

namespace Engine {
class Transform;
}

namespace Game {

class BikeAttack : public BikeBase {
    VANTOR_COMPONENT(BikeAttack, BikeBase, "Game.BikeAttack")
public:
    using KillEvent = Engine::Event<BikeBase*>;
    using LockEvent = Engine::Event<BikeBase*, GameClient::PropType>;
    using CancelEvent = Engine::Event<>;

    float AttackRange = 4;
    Engine::Ref<BikeBase> Target;
    KillEvent OnKillEnemy;
    LockEvent OnBeLocked;
    CancelEvent OnBeLockedCancel;
    bool _attackLeft = false;
    float _attackTimer = 0;
    float _attackIntervial = 1;
    bool AutoAttack = true;

    bool BeLocked() const { return beLocked_; }

    // The nearest living other bike to `trans` within `attackRange`; the first of equals.
    BikeBase* FindAttackTarget(const Engine::Transform* trans, float attackRange) const;
    // The hit of the rider's swing.
    void DoAttack();
    // The handler of "__RpcDoAttack" from the room master: the target view's bike is killed.
    void RpcDoAttack(const Protocol::ValueArray& args);
    void KillTarget(BikeBase* target);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<BikeAttack>& t) {
        t.Field("AttackRange", &BikeAttack::AttackRange).Field("AutoAttack", &BikeAttack::AutoAttack);
    }

private:
    void OnAttackRequest(std::optional<bool> side);
    Engine::Transform* WeaponPointOf(bool left) const;
    bool Authoritative() const;

    bool beLocked_ = false;
    int resetToken_ = 0;
    Engine::Delegate<std::optional<bool>> attackHandler_;
};

}  // namespace Game
