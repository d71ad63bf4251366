/*
 * Turns the sensing manager's readings into the bike's steering, drift and boost. A start-up
 * routine ties hand raises to the HUD. Each update then runs the keyboard mapping first and lays
 * the lean over its steering, leaving the throttle as that mapping set it.
 */
#include "race/input/BikeInputSomatosensory.h"

#include "race/bike/BikeControl.h"
#include "race/input/BikeInputContext.h"
#include "race/input/OrbbecSensingManager.h"

#include <cmath>

namespace Game {

void BikeInputSomatosensory::Start() {
    BikeInputKeyboard::Start();
    StartRoutine(BindHandRaise());
}

Engine::Routine BikeInputSomatosensory::BindHandRaise() {
    while (!OrbbecSensingManager::instance()) co_await Engine::NextFrame{};
    OrbbecSensingManager* m = OrbbecSensingManager::instance();
    // The context is looked up at each raise, so a handler that outlives the race keeps no pointer
    // to an old one.
    OrbbecSensingManager::Set(m->leftHandRaiseAction, [] {
        BikeInputContext& ctx = BikeInputContext::Current();
        if (ctx.HudOpen() && ctx.HasEquipPropButton()) ctx.PressEquipPropButton();
    });
    OrbbecSensingManager::Set(m->rightHandRaiseAction, [] {
        BikeInputContext& ctx = BikeInputContext::Current();
        if (ctx.HudOpen() && ctx.HasGamePropButton()) ctx.PressGamePropButton();
    });
}

void BikeInputSomatosensory::Update() {
    KeyboardUpdate();
    const OrbbecSensingManager* m = OrbbecSensingManager::instance();
    BikeInput* in = Input();
    if (!m || !in) return;
    in->SetHorizontal(m->horizontalValue() * TurnMul);
    // Tested on the stored, clamped value: a lean of 0.1 gives 0.18 and is zeroed; 0.6 gives 1.08,
    // is stored as 1 and passes the drift threshold.
    if (std::fabs(in->Horizontal()) < TurnThresholdMin) in->SetHorizontal(0.0f);
    const BikeControl* control = bikeControl();
    if (std::fabs(in->Horizontal()) > TurnThresholdMax && !(control && control->Drifting())) in->OnDrift();
    if (m->verticalValue() > BoostThreshold) in->OnBoost();
}

}  // namespace Game
