#pragma once
// The bike's small state machine: stands, rides forward, rolls backward, attacks or lies crashed.
// Other components learn of every change only through the paired enter and leave callbacks; the
// machine has no clock of its own and moves only when an event is processed.
#include <any>
#include <string>

#include "engine/core/Event.h"

namespace Game {

// Why a bike went down; the argument of the Crash event.
enum class BikeDeathType { Crash = 0, Beated = 1, Eliminated = 2 };

class BikeFSM {
public:
    enum class State { Attack = 0, Back = 1, Crash = 2, Ride = 3, Stand = 4 };
    enum class Event { Attack = 0, Attack_finish = 1, Back = 2, Crash = 3, Reset = 4, Ride = 5, Stand = 6 };

    // Each receives the argument of the event that caused the change: a bool for Attack (true for
    // the left side), a BikeDeathType for Crash, nothing otherwise.
    using Callback = Engine::Event<const std::any&>;
    Callback OnAttackIn, OnAttackOut;
    Callback OnBackIn, OnBackOut;
    Callback OnCrashIn, OnCrashOut;
    Callback OnRideIn, OnRideOut;
    Callback OnStandIn, OnStandOut;

    // Runs the transition table; an event the current state does not take changes nothing.
    void processEvent(Event e, const std::any& arg = {});

    State currentState() const { return _currentState; }
    State lastState() const { return _lastState; }
    State setBackState(State s) { return _backState = s; }
    State getBackState() const { return _backState; }

    // "Attack" ... "Stand"; "Unknown" for a value outside the enumeration.
    static std::string stateName(State s);
    // The state `e` leads to from `from`; false when the event is ignored there.
    static bool Transition(State from, Event e, State& to);

    Callback& EnterCallback(State s);
    Callback& LeaveCallback(State s);

private:
    State _currentState = State::Stand;
    State _lastState = State::Stand;
    State _backState = State::Stand;
};

}  // namespace Game
