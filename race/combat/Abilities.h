#pragma once
// Hero and weapon abilities: passive bonuses attached to a racer's bike by name ("Game.Ability"
// followed by the game data's ability name) and switched on once, hero abilities first, then the
// weapon's. Each changes a tuning value at once or acts at a race moment: the racer's start, a
// kill by its attack, the rewards at the finish. The two that touch the player's own records (the
// stamina interval and the coin reward) act only for the bike of this device's player, and the
// stamina interval is put back when the race ends.
#include <functional>

#include "engine/core/Event.h"
#include "client/records/PlayerInfo.h"
#include "engine/core/MonoBehaviour.h"

namespace GameClient {
class AutoRestoreValue;
class PlayerInfo;
}  // namespace GameClient

namespace Game {

class BikeBase;
class BikeControl;
class BikeHealth;

enum class AbilityType { Menu = 0, Game = 1 };

class AbilityBase : public Engine::MonoBehaviour, public GameClient::IRacerAbility {
    VANTOR_COMPONENT(AbilityBase, Engine::MonoBehaviour, "Game.AbilityBase")
public:
    float Value() const { return value_; }
    void SetValue(float v) { value_ = v; }
    bool _isActive = false;

    virtual void Disable(GameClient::PlayerInfo* target) { _isActive = false; }
    void SetActive(GameClient::PlayerInfo* target, bool active) override;
    virtual AbilityType Type() const { return AbilityType::Game; }
    void Init(float value) override { value_ = value; }
    virtual void Enable(GameClient::PlayerInfo* target) { _isActive = true; }

    void OnDestroy() override;

protected:
    // The factor (1 + V / 100).
    float Percent() const { return 1 + value_ / 100; }
    BikeControl* Control() const;
    BikeHealth* Health() const;
    // Runs `action` when the racer's race starts.
    void AtRacerStart(std::function<void()> action);
    // The bike carries this device's Player tag.
    bool IsLocalPlayer() const;
    // Undoes every hook this ability made, in the order they were made.
    void Unhook();
    void AddUnhook(std::function<void()> undo);

private:
    float value_ = 0;
    std::function<void()> unhook_;
};

#define VANTOR_ABILITY(Name)                                                   \
    class Ability##Name : public AbilityBase {                                 \
        VANTOR_COMPONENT(Ability##Name, AbilityBase, "Game.Ability" #Name)     \
    public:                                                                    \
        void Enable(GameClient::PlayerInfo* target) override;                  \
    };

VANTOR_ABILITY(AFExtend)
VANTOR_ABILITY(AttachEnergy)
VANTOR_ABILITY(AttackDef)
VANTOR_ABILITY(BoostSpeedUp)
VANTOR_ABILITY(CoinAddition)
VANTOR_ABILITY(DriftKeepSpeed)
VANTOR_ABILITY(PropDef)
VANTOR_ABILITY(RecEnergySpeedUp)
VANTOR_ABILITY(RecEnergyWithDrift)
VANTOR_ABILITY(RecEnergyWithFloat)
VANTOR_ABILITY(RecEnergyWithKill)
VANTOR_ABILITY(ReviveFaster)
VANTOR_ABILITY(StartWithBoost)
VANTOR_ABILITY(StartWithEnergy)
VANTOR_ABILITY(StartWithShield)

#undef VANTOR_ABILITY

// Shortens the user's stamina restore interval by V percent for the time of one race.
class AbilityStaminaRestoreUp : public AbilityBase {
    VANTOR_COMPONENT(AbilityStaminaRestoreUp, AbilityBase, "Game.AbilityStaminaRestoreUp")
public:
    int _orginalRestoreTime = 0;

    void Enable(GameClient::PlayerInfo* target) override;
    void Disable(GameClient::PlayerInfo* target) override;
    AbilityType Type() const override { return AbilityType::Menu; }
    void OnDestroy() override;

private:
    void Apply();
    void Restore();
    bool applied_ = false;
};

}  // namespace Game
