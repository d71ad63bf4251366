#pragma once
// The bike component that holds the racer's life and defences, takes damage, kills the bike
// through its state machine and brings it back: a crashed or killed racer returns to the road
// after a delay and is protected for a while; an eliminated one disappears.
#include "engine/core/Event.h"
#include "race/bike/BikeBase.h"
#include "race/bike/BikeFSM.h"

namespace Game {

class BikeHealth : public BikeBase {
    VANTOR_COMPONENT(BikeHealth, BikeBase, "Game.BikeHealth")
public:
    float Life = 100;
    float ReviveTime = 3.5f;
    // Seconds an eliminated racer stays visible, and of protection after a revive.
    static constexpr float kEliminatedHideTime = 6.0f;
    static constexpr float kReviveProtectTime = 5.0f;

    Engine::Event<> OnDeath, OnRevive;
    Engine::Event<float> OnHurt, OnCure;

    bool IsAlive() const { return Life > 0; }
    // Chances in percent that an attack or a missile misses this bike, kept within 0..100.
    float AttackDef() const { return _attackDef; }
    void SetAttackDef(float v);
    float PropDef() const { return _propDef; }
    void SetPropDef(float v);
    int CrashCount() const { return _crashCount; }

    // Takes `power` off the life (floored at 0); true exactly when this blow ends the life. Nothing
    // happens, and the result is false, for a dead or protected bike.
    bool Damage(float power);
    void Die();
    // Puts a dead racer back on the road; nothing for a living one or a finished racer of an
    // elimination race.
    void Revive();

    void Start() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<BikeHealth>& t) { t.Field("ReviveTime", &BikeHealth::ReviveTime); }

private:
    void OnCrashIn(const std::any& arg);
    void OnCrashOut();
    void SetBikeLayer(int mask);

    float _attackDef = 0, _propDef = 0;
    int _crashCount = 0;
    int crashInToken_ = 0, crashOutToken_ = 0;
    // The pending revive or hiding of the current crash, and the pending end of the protection
    // layer; a new crash cancels both, so no call meant for an earlier crash lands in a later one.
    Engine::RoutineHandle crashCall_, protectEnd_;
};

}  // namespace Game
