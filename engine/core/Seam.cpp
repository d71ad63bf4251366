/*
 * Keeps the list of live seams, which each seam joins on construction and leaves on destruction,
 * so that they can be reset by group or all together.
 */
#include "engine/core/Seam.h"

#include "engine/core/Fact.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<SeamBase*>& Registry() {
    // Built on first use, because seams are statics in several libraries and may register before
    // this file's own statics exist.
    static std::vector<SeamBase*> seams;
    return seams;
}
}  // namespace

SeamBase::SeamBase(std::string_view name, std::string_view owner) : name_(name), owner_(owner) {
    Registry().push_back(this);
}

SeamBase::~SeamBase() { std::erase(Registry(), this); }

const std::vector<SeamBase*>& SeamBase::All() { return Registry(); }

void SeamBase::ResetGroup(std::string_view group) {
    for (SeamBase* s : Registry()) {
        const std::string_view n = s->name();
        // The dot must follow the group directly: "ClientSeams" matches "ClientSeams.TVMode" but
        // not "ClientSeamsExtra.TVMode".
        if (n.size() > group.size() && n.starts_with(group) && n[group.size()] == '.') s->Reset();
    }
}

void SeamBase::ResetAll() {
    for (SeamBase* s : Registry()) s->Reset();
    FactBase::ResetAll();
}

}  // namespace Engine
