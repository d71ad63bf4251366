// The one event type: order, removal by token and by delegate, changes during a call, and its
// failure rule (a throwing callback ends the call and reaches the raiser).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

struct Listener {
    std::vector<std::string>* seen;
    void On(int v) { seen->push_back("member " + std::to_string(v)); }
};

TEST(EventTest, CallbacksRunInOrderAndGoByTokenOrByAnEqualDelegate) {
    std::vector<std::string> seen;
    Engine::Event<int> e;
    Listener l{&seen};
    const int first = e.Add([&](int v) { seen.push_back("first " + std::to_string(v)); });
    e += Engine::Delegate<int>::Bind(&l, &Listener::On);
    e += Engine::Delegate<int>::Bind(&l, &Listener::On);  // twice: runs twice
    e.Invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "member 1", "member 1"}));

    seen.clear();
    e.Remove(first);
    e -= Engine::Delegate<int>::Bind(&l, &Listener::On);  // the last equal one
    EXPECT_FALSE(e.Remove(Engine::Delegate<int>([](int) {})));  // never added
    e(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"member 2"}));
    EXPECT_EQ(e.size(), 1u);
}

TEST(EventTest, ACallbackMayChangeTheListWhileItRuns) {
    Engine::Event<> e;
    int added = 0;
    int self = 0;
    self = e.Add([&] {
        e.Remove(self);
        e.Add([&] { ++added; });
    });
    e.Invoke();  // the list as raised: the new callback runs from the next call on
    EXPECT_EQ(added, 0);
    e.Invoke();
    EXPECT_EQ(added, 1);
}

TEST(EventTest, AThrowingCallbackEndsTheCallAndReachesTheRaiser) {
    Engine::Event<> e;
    std::vector<int> ran;
    e.Add([&] { ran.push_back(1); });
    e.Add([&] { throw std::runtime_error("broken listener"); });
    e.Add([&] { ran.push_back(3); });
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(ran, std::vector<int>{1});
}

}  // namespace
