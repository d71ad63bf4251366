/*
 * Checks in what order the event bus calls its listeners, and how removing, resetting and nested
 * sending behave. The fixture puts a new bus on a reset runtime, and recorders append their name
 * and the event's number to the shared `seen` list, so a test compares the exact sequence of
 * deliveries. System and normal listeners are held apart, and both kinds can also subscribe to
 * `AllEvent`.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "client/ModEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace GameClient;

namespace {

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        bus = Engine::GameObject::Create("Bus")->AddComponent<ModEventManager>();
    }
    void TearDown() override { Engine::Runtime::Reset(); }

    // A recorder named "sys" that hears event 19 adds "sys:19". Each call wraps a new lambda, so
    // two recorders of one name are different callbacks; a test that wants to remove one must keep
    // the listener it added.
    EventListener Recorder(std::string name) {
        return EventListener([this, name](EventEnum e, const EventArgs&) {
            seen.push_back(name + ":" + std::to_string(static_cast<int>(e)));
        });
    }

    ModEventManager* bus = nullptr;
    std::vector<std::string> seen;
};

struct Counter {
    int calls = 0;
    void On(EventEnum, const EventArgs&) { ++calls; }
    // Adds 100 rather than 1, so a call that reaches the wrong method shows in the total.
    void Other(EventEnum, const EventArgs&) { calls += 100; }
};

}  // namespace

TEST_F(EventBusTest, NumbersFollowTheDeclaredList) {
    EXPECT_EQ(static_cast<int>(EventEnum::System_ClientInited), 5);
    EXPECT_EQ(static_cast<int>(EventEnum::System_OverDay), 11);
    EXPECT_EQ(static_cast<int>(EventEnum::Game_CountDownFinish), 30);
    EXPECT_EQ(static_cast<int>(EventEnum::Item_Gain), 35);
    EXPECT_EQ(static_cast<int>(EventEnum::Player_ChangeNickName), 46);
    EXPECT_EQ(static_cast<int>(EventEnum::Guide_Finish), 56);
}

TEST_F(EventBusTest, SystemListenersComeFirstThenAllEventListenersOfEachGroup) {
    const auto e = EventEnum::Game_Start;
    bus->AddListener(EventEnum::AllEvent, Recorder("normalAll"));
    bus->AddListener(e, Recorder("normal"));
    bus->AddSysListener(EventEnum::AllEvent, Recorder("sysAll"));
    bus->AddSysListener(e, Recorder("sys"));
    const EventListener both = Recorder("both");
    bus->AddListener(e, both);
    bus->AddListener(EventEnum::AllEvent, both);

    // System listeners for the event run first, then system `AllEvent`, normal for the event and
    // normal `AllEvent`, in order of adding within a list. `AllEvent` listeners are given the
    // number of the event sent, 19, and "both" is called once per list.
    bus->SendEvent(e, {std::string("label")});
    EXPECT_EQ(seen, (std::vector<std::string>{"sys:19", "sysAll:19", "normal:19", "both:19", "normalAll:19",
                                              "both:19"}));
    seen.clear();
    // Three listeners are registered under `AllEvent`, yet sending that value itself reaches none
    // of them.
    bus->SendEvent(EventEnum::None);
    bus->SendEvent(EventEnum::AllEvent);
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventBusTest, AThrowingListenerCutsOnlyItsOwnChain) {
    const auto e = EventEnum::Item_Gain;
    // Added first, so its exception comes before "second" and "third" in the same list. The system
    // lists have run by then, and the normal `AllEvent` list still follows.
    bus->AddListener(e, EventListener([](EventEnum, const EventArgs&) { throw std::runtime_error("boom"); }));
    bus->AddListener(e, Recorder("second"));
    bus->AddListener(e, Recorder("third"));
    bus->AddSysListener(e, Recorder("sys"));
    bus->AddSysListener(EventEnum::AllEvent, Recorder("sysAll"));
    bus->AddListener(EventEnum::AllEvent, Recorder("normalAll"));
    Engine::LogCapture log;
    bus->SendEvent(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"sys:35", "sysAll:35", "normalAll:35"}));
    EXPECT_TRUE(log.Contains("boom", Engine::LogLevel::Error));
}

TEST_F(EventBusTest, RemovalTakesTheLastEqualCallbackAndIgnoresUnknownOnes) {
    Counter a, b;
    const auto e = EventEnum::Bike_Upgrade;
    bus->AddListener(e, EventListener::Bind(&a, &Counter::On));
    bus->AddListener(e, EventListener::Bind(&a, &Counter::On));
    bus->AddListener(e, EventListener::Bind(&b, &Counter::On));
    // Bound callbacks are equal when object and method agree, even if wrapped anew, so this takes
    // one of a's two entries and leaves b's alone.
    bus->RemoveListener(e, EventListener::Bind(&a, &Counter::On));       // one of the two
    bus->RemoveListener(e, EventListener::Bind(&a, &Counter::Other));    // never added
    bus->RemoveListener(EventEnum::Hero_Upgrade, EventListener::Bind(&a, &Counter::On));  // no entry
    const EventListener lambda = Recorder("lambda");
    bus->AddListener(e, lambda);
    bus->RemoveListener(e, Recorder("lambda"));  // another wrapping: not the same callback
    bus->SendEvent(e);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(seen.size(), 1u);
    bus->RemoveListener(e, lambda);
    bus->SendEvent(e);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(EventBusTest, RemovalKeepsTheEarlierCopyInItsPlace) {
    const auto e = EventEnum::Task_GetReward;
    const EventListener l = Recorder("L");
    bus->AddListener(e, l);
    bus->AddListener(e, Recorder("M"));
    bus->AddListener(e, l);
    // The list is L, M, L. Taking the last L leaves L, M; taking the first would leave M, L.
    bus->RemoveListener(e, l);
    bus->SendEvent(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"L:53", "M:53"}));
}

TEST_F(EventBusTest, ResetClearsNormalListenersOnly) {
    const auto e = EventEnum::System_Logout;
    bus->AddListener(e, Recorder("normal"));
    bus->AddSysListener(e, Recorder("sys"));
    bus->ResetData();
    bus->RemoveListener(e, Recorder("normal"));
    bus->SendEvent(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"sys:4"}));
}

TEST_F(EventBusTest, EventsSentByListenersAreDeliveredAtOnce) {
    bus->AddListener(EventEnum::Game_End, EventListener([this](EventEnum, const EventArgs&) {
        seen.push_back("end");
        // The nested send returns after its listeners have run, so "star 2" falls between the two
        // entries; a queue would put it after "end done".
        bus->SendEvent(EventEnum::Game_Star, {2});
        seen.push_back("end done");
    }));
    bus->AddListener(EventEnum::Game_Star, EventListener([this](EventEnum, const EventArgs& args) {
        seen.push_back("star " + std::to_string(std::any_cast<int>(args.at(0))));
    }));
    bus->SendEvent(EventEnum::Game_End);
    EXPECT_EQ(seen, (std::vector<std::string>{"end", "star 2", "end done"}));
}

TEST_F(EventBusTest, RaceCallbacksStartEmptyAndTakeRemovableSubscribers) {
    bus->GameDrifting(1.0f, 0.02f);  // nothing subscribed: no failure
    float total = 0.0f;
    const Game_Drift::Callback add([&](float d, float) { total += d; });
    bus->GameDrift += add;
    bus->GameDrift(3.0f, 1.0f);
    bus->GameDrift -= add;
    bus->GameDrift(5.0f, 1.0f);
    EXPECT_FLOAT_EQ(total, 3.0f);
}
