#pragma once
// The bike component that owns the bike's state machine and the fixed list of the bike's
// components, and feeds the machine Ride, Back or Stand from the signed speed every frame.
#include <vector>

#include "race/bike/BikeBase.h"
#include "race/bike/BikeFSM.h"

namespace Game {

class BikeState : public BikeBase {
    VANTOR_COMPONENT(BikeState, BikeBase, "Game.BikeState")
public:
    BikeFSM Fsm;
    int state = 0;
    // The bike's components in the order they are initialised (the networked view is not one).
    std::vector<Engine::Ref<BikeBase>> ComponentList;

    void ProcessEvent(BikeFSM::Event e, const std::any& arg = {}) { Fsm.processEvent(e, arg); }
    bool IsCurrentState(BikeFSM::State s) const { return Fsm.currentState() == s; }

    // Ride above 10 km/h, Back below -1 km/h, Stand otherwise.
    static BikeFSM::Event EventForSpeed(float signedSpeed);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetCrashed(bool crashed);
    int crashInToken_ = 0, crashOutToken_ = 0;
};

}  // namespace Game
