#pragma once
// A fact: what a lower library announces that happened (the race finished, a coin was picked up,
// the login needs the player), for the libraries built on it to act on. Where a seam asks the layer
// above a question and waits for its answer, a fact only tells: the publisher goes on whatever its
// subscribers do, and it never knows who they are. Each library keeps its facts as static members
// of its one `<Library>Events` struct; a library above subscribes in its `Wiring.cpp` `Install()`
// (which the composition root or a test fixture calls), never from a static initialiser.
//
//   struct RaceEvents {
//       // Coins picked up by the player's bike, by their value.
//       static inline Engine::Fact<int> CoinsPicked{"RaceEvents.CoinsPicked", "race"};
//   };
//   RaceEvents::CoinsPicked.Subscribe("screens_race", [](int value) { ... });  // screens/race/Wiring.cpp
//   RaceEvents::CoinsPicked(Value);                                              // the race
//
// It is an `Engine::Event` (its order and its failure rule: a throwing subscriber ends the
// publication, and the exception reaches the publisher) that also names itself, the library that
// publishes it and, per subscription, the library that subscribed, so that the composition can
// check that facts only go up. A library has at most one subscription per fact: subscribing again
// replaces it where it stands, so installing a library twice keeps the order of the first time.
// `SeamBase::ResetAll()` drops every subscription too (tests).
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class FactBase {
public:
    FactBase(const FactBase&) = delete;
    FactBase& operator=(const FactBase&) = delete;

    // "<Library>Events.<Fact>".
    std::string_view name() const { return name_; }
    // The library that publishes it.
    std::string_view publisher() const { return publisher_; }
    // The libraries subscribed, in the order their callbacks run.
    std::vector<std::string_view> subscribers() const;
    bool empty() const { return subscriptions_.empty(); }
    // Drops every subscription.
    virtual void Reset() = 0;

    // Every fact of the libraries loaded, in the order they were defined.
    static const std::vector<FactBase*>& All();
    // Every subscription dropped: of the facts named "<group>.*", or of every fact.
    static void ResetGroup(std::string_view group);
    static void ResetAll();

protected:
    FactBase(std::string_view name, std::string_view publisher);
    ~FactBase();
    struct Subscription {
        std::string_view subscriber;
        int token;
    };
    std::vector<Subscription> subscriptions_;

private:
    std::string_view name_, publisher_;
};

template <class... Args>
class Fact final : public FactBase {
public:
    using Callback = Delegate<Args...>;

    Fact(std::string_view name, std::string_view publisher) : FactBase(name, publisher) {}

    // The subscriber's callback, in its place when it subscribed before; an empty one unsubscribes.
    void Subscribe(std::string_view subscriber, Callback cb) {
        for (auto it = subscriptions_.begin(); it != subscriptions_.end(); ++it)
            if (it->subscriber == subscriber) {
                if (cb) {
                    event_.Replace(it->token, std::move(cb));
                } else {
                    event_.Remove(it->token);
                    subscriptions_.erase(it);
                }
                return;
            }
        if (cb) subscriptions_.push_back({subscriber, event_.Add(std::move(cb))});
    }
    void Unsubscribe(std::string_view subscriber) { Subscribe(subscriber, Callback()); }
    void Reset() override {
        event_.Clear();
        subscriptions_.clear();
    }

    // Publishes it: every subscriber's callback, in order.
    void operator()(Args... args) const { event_.Invoke(std::forward<Args>(args)...); }

private:
    Event<Args...> event_;
};

}  // namespace Engine
