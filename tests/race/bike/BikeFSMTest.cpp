/*
 * Checks the bike's state machine: which event moves which state where, in what order the leave
 * and enter callbacks run, and what they receive. The table test builds a new machine for each
 * pair of state and event, brings it to the row's state and only then attaches the recorder, so
 * the moves of the setup stay out of the log. The other tests cover a leave handler that sends an
 * event itself, names of out-of-range states, the back state kept beside the current one, and the
 * choice of event from a speed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/bike/BikeFSM.h"
#include "race/bike/BikeState.h"

using Game::BikeDeathType;
using Game::BikeFSM;
using S = BikeFSM::State;
using E = BikeFSM::Event;

namespace {

// Records every callback as "<State>In" / "<State>Out" with the states seen while it runs.
struct Recorder {
    std::vector<std::string> calls;
    // The callbacks keep this recorder's address and are not removed again, so it must not be
    // moved, and the machine must process no event after the recorder is gone.
    explicit Recorder(BikeFSM& fsm) : fsm_(fsm) {
        for (S s : {S::Attack, S::Back, S::Crash, S::Ride, S::Stand}) {
            fsm.EnterCallback(s).Add([this, s](const std::any&) { Note(s, "In"); });
            fsm.LeaveCallback(s).Add([this, s](const std::any&) { Note(s, "Out"); });
        }
    }
    void Note(S s, const char* what) {
        // Ride sent to a new machine logs "StandOut cur=Stand last=Stand" and then "RideIn
        // cur=Ride last=Stand".
        calls.push_back(BikeFSM::stateName(s) + what + " cur=" + BikeFSM::stateName(fsm_.currentState()) +
                        " last=" + BikeFSM::stateName(fsm_.lastState()));
    }
    BikeFSM& fsm_;
};

// Drives a new machine into `s` through legal events.
void Reach(BikeFSM& fsm, S s) {
    switch (s) {
    case S::Stand: break;
    case S::Ride: fsm.processEvent(E::Ride); break;
    case S::Back: fsm.processEvent(E::Back); break;
    // Attack is entered only from Ride, so a standing machine needs two events to get there.
    case S::Attack: fsm.processEvent(E::Ride), fsm.processEvent(E::Attack, true); break;
    case S::Crash: fsm.processEvent(E::Crash, BikeDeathType::Crash); break;
    }
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(fsm.currentState(), s);
}

TEST(BikeFSMTest, NewMachineStandsWithStandAsLastState) {
    BikeFSM fsm;
    EXPECT_EQ(fsm.currentState(), S::Stand);
    EXPECT_EQ(fsm.lastState(), S::Stand);
}

TEST(BikeFSMTest, TransitionTableRunsLeaveThenEnterAndIgnoresEmptyCells) {
    constexpr S none = static_cast<S>(-1);  // the event is ignored
    const S A = S::Attack, B = S::Back, C = S::Crash, R = S::Ride, St = S::Stand;
    // Columns: Attack, Attack_finish, Back, Crash, Reset, Ride, Stand.
    const struct {
        S from;
        // Indexed by the event's numeric value, so the columns must keep the order of the Event
        // enum.
        S to[7];
    } table[] = {
        {A, {none, R, none, C, none, none, none}},
        {B, {none, none, none, C, none, none, St}},
        {C, {none, none, none, none, St, none, none}},
        {R, {A, none, none, C, none, none, St}},
        {St, {none, none, B, C, none, R, none}},
    };
    for (const auto& row : table)
        for (int e = 0; e < 7; ++e) {
            BikeFSM fsm;
            Reach(fsm, row.from);
            // Depends on the route Reach took: Ride for a machine in Attack, Stand for the other
            // four.
            const S lastBefore = fsm.lastState();
            Recorder rec(fsm);
            fsm.processEvent(static_cast<E>(e));
            const std::string where = BikeFSM::stateName(row.from) + " + event " + std::to_string(e);
            const S to = row.to[e];
            if (to == none) {
                EXPECT_TRUE(rec.calls.empty()) << where;
                EXPECT_EQ(fsm.currentState(), row.from) << where;
                EXPECT_EQ(fsm.lastState(), lastBefore) << where;
                continue;
            }
            const std::string from = BikeFSM::stateName(row.from), next = BikeFSM::stateName(to);
            // The leave callback still sees the old pair of states; both have changed by the time
            // the enter callback runs.
            const std::vector<std::string> expected = {
                from + "Out cur=" + from + " last=" + BikeFSM::stateName(lastBefore),
                next + "In cur=" + next + " last=" + from,
            };
            EXPECT_EQ(rec.calls, expected) << where;
            EXPECT_EQ(fsm.currentState(), to) << where;
            EXPECT_EQ(fsm.lastState(), row.from) << where;
        }
}

TEST(BikeFSMTest, CallbacksReceiveTheEventArgument) {
    BikeFSM fsm;
    fsm.processEvent(E::Ride);
    bool attackLeft = false;
    fsm.OnAttackIn.Add([&](const std::any& a) { attackLeft = std::any_cast<bool>(a); });
    fsm.processEvent(E::Attack, true);
    EXPECT_TRUE(attackLeft);

    std::vector<std::string> order;
    // Starts at a value other than the one sent, so Beated can only come from the event.
    BikeDeathType seen = BikeDeathType::Crash;
    fsm.OnAttackOut.Add([&](const std::any& a) {
        order.push_back("AttackOut");
        seen = std::any_cast<BikeDeathType>(a);
    });
    fsm.OnCrashIn.Add([&](const std::any&) { order.push_back("CrashIn"); });
    fsm.processEvent(E::Crash, BikeDeathType::Beated);
    EXPECT_EQ(order, (std::vector<std::string>{"AttackOut", "CrashIn"}));
    EXPECT_EQ(seen, BikeDeathType::Beated);
    EXPECT_EQ(fsm.lastState(), S::Attack);
    // A second crash is ignored.
    fsm.processEvent(E::Crash, BikeDeathType::Crash);
    EXPECT_EQ(order.size(), 2u);
}

TEST(BikeFSMTest, LastStateIsReadAfterTheLeaveCallback) {
    // A leave handler that moves the machine itself: the last state is the one it left behind.
    BikeFSM fsm;
    fsm.processEvent(E::Ride);
    bool once = true;
    fsm.OnRideOut.Add([&](const std::any&) {
        // The nested Attack leaves Ride a second time and calls this handler again; the flag stops
        // the recursion. The outer Stand event then completes, although Attack itself ignores
        // Stand.
        if (once) once = false, fsm.processEvent(E::Attack);
    });
    fsm.processEvent(E::Stand);
    EXPECT_EQ(fsm.lastState(), S::Attack);
    EXPECT_EQ(fsm.currentState(), S::Stand);
}

TEST(BikeFSMTest, StateNamesAndSpareBackState) {
    const std::pair<int, const char*> names[] = {{0, "Attack"}, {1, "Back"},  {2, "Crash"},
                                                 {3, "Ride"},   {4, "Stand"}, {5, "Unknown"}, {-1, "Unknown"}};
    for (const auto& [v, name] : names) EXPECT_EQ(BikeFSM::stateName(static_cast<S>(v)), name) << v;
    BikeFSM fsm;
    EXPECT_EQ(fsm.setBackState(S::Ride), S::Ride);
    EXPECT_EQ(fsm.getBackState(), S::Ride);
    EXPECT_EQ(fsm.currentState(), S::Stand);
}

TEST(BikeFSMTest, SpeedPicksRideBackOrStandWithStrictBounds) {
    // Ride needs more than 10 and Back less than -1; both bounds themselves still give Stand.
    const std::pair<float, E> cases[] = {{10.0f, E::Stand}, {10.01f, E::Ride}, {120.0f, E::Ride}, {0.0f, E::Stand},
                                         {-1.0f, E::Stand}, {-1.01f, E::Back}, {-15.0f, E::Back}};
    for (const auto& [speed, ev] : cases) EXPECT_EQ(Game::BikeState::EventForSpeed(speed), ev) << speed;
}

}  // namespace
