/*
 * Adds the amount an event brings to a stored counter, then lets the base class handle the event.
 * Subclasses decide the amount, and no amount ends the handling there.
 */
#include "progression/tasks/CounterCheckers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace GameClient {

void EventCounterChecker::OnEvent(EventEnum eventType, const EventArgs& args) {
    const std::optional<int> amount = Amount(args);
    if (!amount) return;
    // Saturates rather than wrapping round to a negative count.
    const std::int64_t next = static_cast<std::int64_t>(GetStatInt(key_)) + *amount;
    SetStat(key_, static_cast<int>(std::clamp<std::int64_t>(next, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max())));
    // Called after the store, so the test sees the new count.
    TaskChecker::OnEvent(eventType, args);
}

void ParamCounterChecker::SetTaskParam(const std::string& paramStr) {
    param_ = ParseParam(paramStr, typeName_);
    // Rebuilt from the base name, so a second call replaces the old parameter instead of appending
    // to it. Events must come after this call, since it sets both the key and the filter.
    key_ = baseKey_ + std::to_string(param_);
}

std::optional<int> ParamCounterChecker::KindAmount(const EventArgs& args) const {
    if (args.size() < 2 || EventInt(args, 0) != param_) return std::nullopt;
    return EventInt(args, 1);
}

std::optional<int> ParamCounterChecker::OneWhen(const EventArgs& args, std::size_t at) const {
    if (args.size() <= at || EventInt(args, at) != param_) return std::nullopt;
    return 1;
}

}  // namespace GameClient
