/*
 * Keeps a racer's life and runs the cycle from crash to revive. Damage only lowers Life and
 * reports the killing blow; Die is a separate call that sends the crash event to the state
 * machine. The two handlers registered in Start do the rest: entering a crash zeroes Life and
 * schedules Revive or the hiding of the bike, and leaving it refills Life and starts the
 * protection.
 */
#include "race/bike/BikeHealth.h"

#include <algorithm>

#include "client/records/MatchData.h"
#include "foundation/scene/Delay.h"
#include "foundation/scene/NodeHelpers.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeManager.h"
#include "race/bike/BikeState.h"
#include "race/combat/BikeBuff.h"
#include "race/game/RacerInfo.h"
#include "race/scene/LayersAndTags.h"

namespace Game {

namespace {
// Out-of-range chances are pulled to the nearest end: 130 becomes 100 and -5 becomes 0.
float Percent(float v) {
    return std::clamp(v, 0.0f, 100.0f);
}
}  // namespace

void BikeHealth::SetAttackDef(float v) {
    _attackDef = Percent(v);
}

void BikeHealth::SetPropDef(float v) {
    _propDef = Percent(v);
}

void BikeHealth::Start() {
    Life = 100;
    _crashCount = 0;
    if (BikeState* s = bikeState()) {
        crashInToken_ = s->Fsm.OnCrashIn.Add([this](const std::any& arg) { OnCrashIn(arg); });
        crashOutToken_ = s->Fsm.OnCrashOut.Add([this](const std::any&) { OnCrashOut(); });
    }
}

// The handlers capture this component, so they must leave the state machine before it goes.
void BikeHealth::OnDestroy() {
    if (BikeState* s = bikeState()) {
        s->Fsm.OnCrashIn.Remove(crashInToken_);
        s->Fsm.OnCrashOut.Remove(crashOutToken_);
    }
}

// With Life 30, a power of 45 leaves 0 and returns true; a second hit then returns false, so one
// death is reported once.
bool BikeHealth::Damage(float power) {
    const BikeBuff* buff = bikeBuff();
    if (Life <= 0 || (buff && buff->IsProtected())) return false;
    Life = std::max(0.0f, Life - power);
    return Life <= 0;
}

void BikeHealth::Die() {
    if (BikeState* s = bikeState()) s->ProcessEvent(BikeFSM::Event::Crash, BikeDeathType::Beated);
    OnDeath.Invoke();
}

// Life is not refilled here but in OnCrashOut. The first test makes a late call harmless for a
// racer already back to life.
void BikeHealth::Revive() {
    if (Life > 0) return;
    const GameClient::MatchInfo* match = BikeManager::RunningMatch();
    const auto mode = match && match->Data ? match->Data->GameMode : GameClient::GameMode::None;
    const bool elimination =
        mode == GameClient::GameMode::Elimination || mode == GameClient::GameMode::EliminationProp;
    RacerInfo* racer = racerInfo();
    if (elimination && racer && racer->IsFinish()) return;
    RacerInfo::ResetOnRoad(*this, true);
    OnRevive.Invoke();
}

void BikeHealth::SetBikeLayer(int mask) {
    QelUtility::LayerUtility::SetLayerRecursion(gameObject(), mask);
    if (Engine::GameObject* rider = RiderModel())
        QelUtility::LayerUtility::SetLayerRecursion(rider, mask);
}

void BikeHealth::OnCrashIn(const std::any& arg) {
    ++_crashCount;
    Life = 0;
    if (BikeControl* c = bikeControl()) c->SetBoosting(false);
    if (BikeBuff* buff = bikeBuff()) buff->StopAll();
    StopRoutine(crashCall_);
    StopRoutine(protectEnd_);
    SetBikeLayer(Layers::MaskOf("Blink"));

    // The pointer form of any_cast gives null for an empty or different argument instead of
    // throwing. Such a crash still zeroes Life, but schedules no revive.
    const BikeDeathType* type = std::any_cast<BikeDeathType>(&arg);
    if (!type) return;
    // Real time: a paused race still brings the racer back.
    switch (*type) {
    case BikeDeathType::Crash:
    case BikeDeathType::Beated:
        crashCall_ = Delay::DelayInvoke(this, [this] { Revive(); }, ReviveTime, false);
        break;
    case BikeDeathType::Eliminated:
        crashCall_ = Delay::DelayInvoke(
            this,
            [this] {
                Engine::GameObject* rider = RiderModel();
                gameObject()->SetActive(false);
                if (rider) rider->SetActive(false);
            },
            kEliminatedHideTime, false);
        break;
    }
}

void BikeHealth::OnCrashOut() {
    Life = 100;
    if (BikeBuff* buff = bikeBuff(); buff && buff->buffInvincible) buff->buffInvincible->Start(kReviveProtectTime);
    // The layer returns after the same 5 seconds as the invincible buff, so both protections end
    // together. The tag is read when the delay ends, not when it starts.
    protectEnd_ = Delay::DelayInvoke(
        this,
        [this] {
            const bool player = gameObject()->CompareTag(Tags::NameOf("Player"));
            SetBikeLayer(Layers::MaskOf(player ? "Player" : "Enemy"));
        },
        kReviveProtectTime, false);
}

}  // namespace Game
