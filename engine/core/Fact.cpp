/*
 * Keeps one process-wide list of live facts, which each fact joins on construction and leaves on
 * destruction, so resets can reach them all.
 */
#include "engine/core/Fact.h"

#include <algorithm>

namespace Engine {

namespace {
// Function-local, so it exists before the first static fact registers, whatever the initialisation
// order across files.
std::vector<FactBase*>& Registry() {
    static std::vector<FactBase*> facts;
    return facts;
}
}  // namespace

FactBase::FactBase(std::string_view name, std::string_view publisher) : name_(name), publisher_(publisher) {
    Registry().push_back(this);
}

FactBase::~FactBase() { std::erase(Registry(), this); }

std::vector<std::string_view> FactBase::subscribers() const {
    std::vector<std::string_view> out;
    for (const Subscription& s : subscriptions_) out.push_back(s.subscriber);
    return out;
}

const std::vector<FactBase*>& FactBase::All() { return Registry(); }

void FactBase::ResetGroup(std::string_view group) {
    for (FactBase* f : Registry()) {
        const std::string_view n = f->name();
        // The dot check keeps group "Race" from matching "RaceEvents.CoinsPicked".
        if (n.size() > group.size() && n.starts_with(group) && n[group.size()] == '.') f->Reset();
    }
}

void FactBase::ResetAll() {
    for (FactBase* f : Registry()) f->Reset();
}

}  // namespace Engine
