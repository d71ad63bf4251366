#include "race/bike/BikeBase.h"

#include "race/bike/BikeState.h"

namespace Game {

std::string_view BikeBase::PartTypeName(BikePart part) {
    static constexpr std::string_view names[] = {"BikeControl", "BikeDriver", "BikeInput",  "BikeSound",
                                                 "BikeFx",      "BikeState",  "BikeAttack", "BikeHealth",
                                                 "BikeBuff",    "BikeProp",   "RacerInfo",  "BikeNetwork"};
    const auto k = static_cast<std::size_t>(part);
    return k < std::size(names) ? names[k] : std::string_view();
}

void BikeBase::Awake() {
    // By registered type, so that a kind built in its own library is found without this file
    // knowing its header; a kind not registered (not built yet) stays null.
    for (std::size_t k = 0; k < siblings_.size(); ++k) {
        siblings_[k].Reset();
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(PartTypeName(static_cast<BikePart>(k)));
        if (!type) continue;
        for (const auto& c : gameObject()->components())
            if (c->GetType().Is(*type)) {
                siblings_[k] = c.get();
                break;
            }
    }
}

Engine::GameObject* BikeBase::RiderModel() const {
    const auto* driver = dynamic_cast<const BikeBase*>(SiblingComponent(BikePart::Driver));
    return driver ? driver->RiderObject() : nullptr;
}

void BikeBase::InitInfo(GameClient::PlayerInfo* playerInfo) {
    BikeState* state = bikeState();
    if (!state) return;
    // A copy: an Init may add or remove components.
    const auto list = state->ComponentList;
    for (const auto& ref : list) {
        BikeBase* c = ref.get();
        if (!c) continue;
        c->info = playerInfo;
        c->Init(playerInfo);
    }
}

}  // namespace Game
