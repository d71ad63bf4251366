/*
 * Applies passive bonuses to the components found on the same bike. Enable marks the ability
 * active and then either changes a tuning value directly or hooks an event whose handler does the
 * work later. Every hook is paired with an undo kept by AbilityBase, and OnDestroy runs these,
 * since the handlers capture the ability itself. The stamina ability also saves the user's restore
 * interval and gives it back at the finish, on Disable or on destruction.
 */
#include "race/combat/Abilities.h"

#include <cmath>

#include "client/records/ModStamina.h"
#include "client/records/PlayerInfo.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/combat/BikeAttack.h"
#include "race/combat/BikeBuff.h"
#include "race/combat/CombatScene.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInput.h"

namespace Game {

using GameClient::PlayerInfo;
using GameClient::PropType;

// --- AbilityBase ---

void AbilityBase::SetActive(PlayerInfo* target, bool active) {
    if (active)
        Enable(target);
    else
        Disable(target);
}

BikeControl* AbilityBase::Control() const {
    return GetComponent<BikeControl>();
}

BikeHealth* AbilityBase::Health() const {
    return GetComponent<BikeHealth>();
}

bool AbilityBase::IsLocalPlayer() const {
    const BikeBase* bike = GetComponent<BikeBase>();
    return bike && CombatScene::IsPlayerBike(*bike);
}

void AbilityBase::AtRacerStart(std::function<void()> action) {
    RacerInfo* racer = GetComponent<RacerInfo>();
    if (!racer) return;
    // The token is the only way to take this handler off again. Without a RacerInfo on the bike
    // the action is dropped and does not run.
    const int token = racer->OnStart.Add([action = std::move(action)](BikeBase*) { action(); });
    Engine::Ref<RacerInfo> ref(racer);
    AddUnhook([ref, token] {
        // The racer may be destroyed before the ability, so it is looked up through the reference
        // at undo time.
        if (RacerInfo* r = ref.get()) r->OnStart.Remove(token);
    });
}

void AbilityBase::AddUnhook(std::function<void()> undo) {
    // Each new undo wraps the chain so far and calls it first, which gives the order of making:
    // after adding A, B and C, one call runs A, B, C.
    unhook_ = [previous = std::move(unhook_), undo = std::move(undo)] {
        if (previous) previous();
        undo();
    };
}

void AbilityBase::Unhook() {
    if (unhook_) unhook_();
    // Clearing the chain makes a second Unhook do nothing.
    unhook_ = nullptr;
}

void AbilityBase::OnDestroy() {
    Unhook();
}

// --- the abilities acting at once ---

void AbilityAFExtend::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    // Value is added as it stands, not taken as a percentage.
    if (BikeControl* c = Control()) c->BoostingWithoutEnergyTime += Value();
}

void AbilityAttackDef::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    // Scales what is there now, so a second Enable would compound: with Value 20 a defence of 10
    // becomes 12, then 14.4. The base Disable clears only the active flag and does not undo the
    // change.
    if (BikeHealth* h = Health()) h->SetAttackDef(h->AttackDef() * Percent());
}

void AbilityPropDef::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    if (BikeHealth* h = Health()) h->SetPropDef(h->PropDef() * Percent());
}

void AbilityBoostSpeedUp::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    if (BikeControl* c = Control()) c->bikeSetting.LimitBoostSpeed *= Percent();
}

void AbilityDriftKeepSpeed::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    // Value plays no part here; the setting is fixed at 1.
    if (BikeControl* c = Control()) c->bikeSetting.DriftReduceSpeed = 1.0f;
}

void AbilityRecEnergySpeedUp::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    if (BikeControl* c = Control()) c->EnergyRecoverSpeedDrift *= Percent();
}

void AbilityRecEnergyWithDrift::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    // Multiplies the same field as AbilityRecEnergySpeedUp, so the two compound: 20 and 50 percent
    // give 1.2 * 1.5 = 1.8 times the rate.
    if (BikeControl* c = Control()) c->EnergyRecoverSpeedDrift *= Percent();
}

void AbilityRecEnergyWithFloat::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    // Reads the drift rate at this moment, so the order of enabling counts. A rate of 10 gives 30,
    // but 36 if a 20 percent drift bonus was enabled before.
    if (BikeControl* c = Control()) c->EnergyRecoverSpeedFloat = 3 * c->EnergyRecoverSpeedDrift;
}

void AbilityReviveFaster::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    // Replaces the revive time with Value instead of scaling it.
    if (BikeHealth* h = Health()) h->ReviveTime = Value();
}

// --- the abilities acting at the racer's start ---

void AbilityAttachEnergy::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    AtRacerStart([this] {
        BikeControl* c = Control();
        if (!c) return;
        // The maximum is doubled before the fill, so a maximum of 100 starts the race with 200
        // energy.
        c->BoostingEnergyMax *= 2;
        c->SetBoostingEnergy(c->BoostingEnergyMax);
    });
}

void AbilityStartWithEnergy::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    AtRacerStart([this] {
        // Value is a percentage of the maximum as it stands at the start: 50 with a maximum of 200
        // sets 100, whatever the energy was before.
        if (BikeControl* c = Control()) c->SetBoostingEnergy(c->BoostingEnergyMax * Value() / 100);
    });
}

void AbilityStartWithShield::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    AtRacerStart([this] {
        BikeBuff* buff = GetComponent<BikeBuff>();
        // Value is the shield's length in seconds. The buff objects are made in BikeBuff::Awake,
        // so they are looked up at the start and not at Enable.
        if (buff && buff->buffInvincible) buff->buffInvincible->Start(Value());
    });
}

void AbilityStartWithBoost::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    AtRacerStart([this] {
        BikeControl* c = Control();
        if (!c) return;
        // Value is a speed along the bike's forward direction, and it replaces the present
        // velocity.
        if (c->Rigidbody) c->Rigidbody->SetVelocity(transform()->forward() * Value());
        c->SetBoosting(true);
        c->SetBosstingWithoutEnergy(true);
        if (BikeInput* input = GetComponent<BikeInput>()) input->OnBosstWithoutEnergyTiming();
    });
}

// --- the abilities acting at a kill and at the rewards ---

void AbilityRecEnergyWithKill::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    BikeAttack* attack = GetComponent<BikeAttack>();
    if (!attack) return;
    const Engine::Delegate<BikeBase*> handler([this](BikeBase*) {
        // Adds a share of the maximum for each kill: 30 energy, a maximum of 100 and Value 20 give
        // 50.
        if (BikeControl* c = Control()) c->SetBoostingEnergy(c->BoostingEnergy() + c->BoostingEnergyMax * Value() / 100);
    });
    // The delegate is kept and copied into the undo because removal needs the same one that was
    // added.
    attack->OnKillEnemy += handler;
    Engine::Ref<BikeAttack> ref(attack);
    AddUnhook([ref, handler] {
        if (BikeAttack* a = ref.get()) a->OnKillEnemy -= handler;
    });
}

void AbilityCoinAddition::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    GameModeBase* mode = GameModeBase::Ins();
    if (!mode) return;
    const int token = mode->OnGetReward.Add([this](PlayerInfo* player) {
        // A rival's hero must not change this player's reward.
        if (!player || !IsLocalPlayer()) return;
        const std::string key = GameClient::PropStatKey(PropType::Coin);
        // The fraction is cut off: 105 coins with Value 10 make 115.5 and are stored as 115.
        player->SetStat(key, static_cast<int>(std::trunc(player->GetStat<int>(key) * Percent())));
    });
    Engine::Ref<GameModeBase> ref(mode);
    AddUnhook([ref, token] {
        if (GameModeBase* m = ref.get()) m->OnGetReward.Remove(token);
    });
}

// --- the stamina interval ---

namespace {
// The user's stamina record; null without a user.
GameClient::AutoRestoreValue* StaminaRecord() {
    // The User module is checked first, so that CurrentUser is asked only when there is one.
    if (!GameClient::Client::Ins || !GameClient::Client::Ins->HasModule(GameClient::ModuleSlot::User)) return nullptr;
    return GameClient::CurrentUser().Stamina.get();
}
}  // namespace

void AbilityStaminaRestoreUp::Enable(PlayerInfo* target) {
    AbilityBase::Enable(target);
    // Whose bike this is shows only once the race has marked its bikes: act at the start.
    AtRacerStart([this] { Apply(); });
    if (RaceManager* race = RaceManager::Ins()) {
        const int token = race->OnGameFinish.Add([this] { Restore(); });
        Engine::Ref<RaceManager> ref(race);
        AddUnhook([ref, token] {
            if (RaceManager* r = ref.get()) r->OnGameFinish.Remove(token);
        });
    }
}

void AbilityStaminaRestoreUp::Apply() {
    // A second run would save the shortened interval as the original, and Restore would then give
    // back the wrong one.
    if (applied_ || !IsLocalPlayer()) return;
    GameClient::AutoRestoreValue* stamina = StaminaRecord();
    if (!stamina) return;
    _orginalRestoreTime = stamina->RestoreTime;
    // Cut to a whole number: an interval of 300 with Value 25 becomes 225.
    stamina->SetRestoreTime(static_cast<int>(std::trunc(_orginalRestoreTime * (1 - Value() / 100))));
    applied_ = true;
}

void AbilityStaminaRestoreUp::Restore() {
    // The finish, Disable and OnDestroy all lead here; the first call after Apply does the work
    // and later ones find the flag cleared.
    if (!applied_) return;
    applied_ = false;
    if (GameClient::AutoRestoreValue* stamina = StaminaRecord())
        stamina->SetRestoreTime(_orginalRestoreTime);
}

void AbilityStaminaRestoreUp::Disable(PlayerInfo* target) {
    AbilityBase::Disable(target);
    Restore();
}

void AbilityStaminaRestoreUp::OnDestroy() {
    Restore();  // a race left before its finish gives the interval back too
    AbilityBase::OnDestroy();
}

}  // namespace Game
