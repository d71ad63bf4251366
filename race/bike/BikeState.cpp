/*
 * Feeds the state machine one speed event a frame and passes its crash transitions on to the
 * physics control. Awake collects the sibling components in the fixed order and subscribes to
 * crash in and out; OnDestroy removes both handlers by their tokens.
 */
#include "race/bike/BikeState.h"

#include "race/bike/BikeControl.h"

namespace Game {

namespace {
// The initialisation order: the physics control builds the model before the rider takes hold of it.
constexpr BikePart kListOrder[] = {BikePart::Control, BikePart::Input,  BikePart::Sound, BikePart::Driver,
                                   BikePart::State,   BikePart::Attack, BikePart::Health, BikePart::Fx,
                                   BikePart::Buff,    BikePart::Prop,   BikePart::Racer};
}  // namespace

// Both limits are exclusive: exactly 10 or exactly -1 still gives Stand.
BikeFSM::Event BikeState::EventForSpeed(float signedSpeed) {
    if (signedSpeed > 10.0f) return BikeFSM::Event::Ride;
    if (signedSpeed < -1.0f) return BikeFSM::Event::Back;
    return BikeFSM::Event::Stand;
}

void BikeState::Awake() {
    BikeBase::Awake();
    ComponentList.clear();
    // A part the bike lacks fails the cast and is skipped, so a position in the list does not
    // identify a part.
    for (BikePart part : kListOrder)
        if (auto* c = dynamic_cast<BikeBase*>(SiblingComponent(part))) ComponentList.emplace_back(c);
    crashInToken_ = Fsm.OnCrashIn.Add([this](const std::any&) { SetCrashed(true); });
    crashOutToken_ = Fsm.OnCrashOut.Add([this](const std::any&) { SetCrashed(false); });
}

void BikeState::SetCrashed(bool crashed) {
    if (BikeControl* c = bikeControl()) c->SetCrashed(crashed);
}

void BikeState::Update() {
    const BikeControl* c = bikeControl();
    // A bike without a control counts as standing.
    ProcessEvent(EventForSpeed(c ? c->SpeedWithNeg() : 0.0f));
}

void BikeState::OnDestroy() {
    Fsm.OnCrashIn.Remove(crashInToken_);
    Fsm.OnCrashOut.Remove(crashOutToken_);
}

}  // namespace Game
