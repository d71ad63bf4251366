/*
 * Looks each event up in a fixed table of moves and, if the move exists, fires the old state's
 * leave callback, switches, then fires the new state's enter callback. The table keeps nothing
 * itself, so it can be asked about a move without making it. Rolling backward is entered only from
 * Stand, and a crash leads back only to Stand.
 */
#include "race/bike/BikeFSM.h"

namespace Game {

// Writes `to` only when it returns true: the comma expression assigns first, then yields true.
bool BikeFSM::Transition(State from, Event e, State& to) {
    using S = State;
    using E = Event;
    switch (from) {
    case S::Attack:
        if (e == E::Attack_finish) return to = S::Ride, true;
        if (e == E::Crash) return to = S::Crash, true;
        return false;
    case S::Back:
        if (e == E::Crash) return to = S::Crash, true;
        if (e == E::Stand) return to = S::Stand, true;
        return false;
    case S::Crash:
        // A second Crash is ignored here, so its callbacks don't fire twice.
        if (e == E::Reset) return to = S::Stand, true;
        return false;
    case S::Ride:
        if (e == E::Attack) return to = S::Attack, true;
        if (e == E::Crash) return to = S::Crash, true;
        if (e == E::Stand) return to = S::Stand, true;
        return false;
    case S::Stand:
        if (e == E::Back) return to = S::Back, true;
        if (e == E::Crash) return to = S::Crash, true;
        if (e == E::Ride) return to = S::Ride, true;
        return false;
    }
    return false;
}

void BikeFSM::processEvent(Event e, const std::any& arg) {
    State to;
    if (!Transition(_currentState, e, to)) return;
    // Leave handlers still see the old state in currentState(); enter handlers see the new one.
    LeaveCallback(_currentState).Invoke(arg);
    // Read after the leave callback: a handler may itself have moved the machine.
    _lastState = _currentState;
    _currentState = to;
    EnterCallback(to).Invoke(arg);
}

std::string BikeFSM::stateName(State s) {
    switch (s) {
    case State::Attack: return "Attack";
    case State::Back: return "Back";
    case State::Crash: return "Crash";
    case State::Ride: return "Ride";
    case State::Stand: return "Stand";
    }
    return "Unknown";
}

BikeFSM::Callback& BikeFSM::EnterCallback(State s) {
    switch (s) {
    case State::Attack: return OnAttackIn;
    case State::Back: return OnBackIn;
    case State::Crash: return OnCrashIn;
    case State::Ride: return OnRideIn;
    case State::Stand: break;
    }
    // Shared by Stand and values outside the enumeration, so a reference is returned in every
    // case.
    return OnStandIn;
}

BikeFSM::Callback& BikeFSM::LeaveCallback(State s) {
    switch (s) {
    case State::Attack: return OnAttackOut;
    case State::Back: return OnBackOut;
    case State::Crash: return OnCrashOut;
    case State::Ride: return OnRideOut;
    case State::Stand: break;
    }
    return OnStandOut;
}

}  // namespace Game
