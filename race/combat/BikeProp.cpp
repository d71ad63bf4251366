/*
 * Fills a bike's slots with shared prop instances, applies their effects and tells the other
 * clients about successful uses. Gain stores a pointer from PropDic; both forms of Use run the
 * prop on the bike first, so events, the statistic and the broadcast follow only when it reports
 * success. The receiving side enters through RpcUse and ReplayUse, which apply the effect without
 * touching slots or statistics and without broadcasting, so a replay is not sent on again.
 */
#include "race/combat/BikeProp.h"

#include <stdexcept>

#include "client/records/PlayerInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "online/game/BikeNetwork.h"
#include "online/room/RoomView.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeHealth.h"
#include "race/combat/BikeBuff.h"
#include "race/RaceEvents.h"
#include "race/combat/CombatScene.h"
#include "race/scene/SceneObjectUtility.h"
#include "race/combat/PropObject.h"
#include "race/track/WaypointMath.h"

namespace Game {

using GameClient::EventEnum;
using GameClient::PropType;

namespace {

constexpr float kEnergyGain = 100;
constexpr float kShieldTime = 5;

// Only the bike's own client replays its uses; the receiving view checks the sender.
const bool kRpcRegistered = [] {
    // The name has to stay equal to the one Broadcast sends, or the remote call finds no handler
    // here.
    RoomBasedClient::RpcMethods::Register<BikeProp>("__Use", &BikeProp::RpcUse, RoomBasedClient::RpcSender::ViewController);
    return true;
}();

// A value outside the enumeration leaves the switch and is printed as its number.
std::string TypeName(PropType type) {
    switch (type) {
    case PropType::None: return "None";
    case PropType::Random: return "Random";
    case PropType::Missile: return "Missile";
    case PropType::Shield: return "Shield";
    case PropType::Energy: return "Energy";
    case PropType::Coin: return "Coin";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace

// Reports success even for a bike without a control, so the prop is still spent and broadcast.
bool PropEnergy::Use(BikeBase& bike) {
    if (BikeControl* control = bike.bikeControl()) control->SetBoostingEnergy(control->BoostingEnergy() + kEnergyGain);
    return true;
}

bool PropShield::Use(BikeBase& bike) {
    if (BikeBuff* buff = bike.bikeBuff(); buff && buff->buffInvincible) buff->buffInvincible->Start(kShieldTime);
    return true;
}

bool PropMissile::Use(BikeBase& bike) {
    Engine::GameObject* g = SceneObjectUtility::LoadAndIns("Missile");
    Missile* missile = g ? g->GetComponent<Missile>() : nullptr;
    if (!missile) {
        // An instance without the component is destroyed at once, or it would stay in the scene
        // with nothing to remove it. The false result keeps the prop in its slot.
        if (g) {
            Engine::Debug::LogError("The object template \"Missile\" has no Missile");
            Engine::Destroy(g);
        }
        return false;
    }
    // The missile's OnStart reads User to find its first gate, and OnCatch reads it to spare the
    // launching bike.
    missile->User = &bike;
    Engine::Transform* t = g->transform();
    t->SetPosition(bike.transform()->localPosition());
    const Engine::Vector3 road = WaypointMath::AttachRoadPoint(t->position());
    // Leaves the position alone within 0.01 of the attached road point; at a distance of 0.5, say,
    // the missile starts 2 units above that road point instead.
    if (Engine::Vector3::Distance(road, t->position()) > 0.01f) t->SetPosition(road + Engine::Vector3::up() * 2);
    t->SetRotation(Engine::Quaternion::LookRotation(bike.transform()->forward()));
    return true;
}

// None, Random and Coin have no entry: Gain logs an error for them and Use by type returns false.
const BikeProp::PropTable& BikeProp::PropDic() {
    static const PropTable table = {
        {PropType::Energy, std::make_shared<PropEnergy>()},
        {PropType::Missile, std::make_shared<PropMissile>()},
        {PropType::Shield, std::make_shared<PropShield>()},
    };
    return table;
}

void BikeProp::Awake() {
    BikeBase::Awake();
    (void)kRpcRegistered;
}

// A bike without a health component counts as alive.
bool BikeProp::Alive() const {
    const BikeHealth* health = bikeHealth();
    return !health || health->IsAlive();
}

void BikeProp::Broadcast(PropType type) {
    // Others leaves out the sender, which has already applied the effect itself. Without a network
    // view nothing is sent.
    if (BikeNetwork* view = bikeNetwork())
        view->Rpc(RoomServerModel::BroadcastType::Others, "__Use", {static_cast<int32_t>(type)});
}

void BikeProp::Gain(PropType type) {
    const auto it = PropDic().find(type);
    if (it == PropDic().end()) {
        Engine::Debug::LogError(gameObject()->name() + " Prop " + TypeName(type) + " not found.");
        return;
    }
    if (static_cast<int>(PropSlots.size()) >= _propSlotsCount) {
        // By identity, as a list removal of the last slot's prop would do.
        const auto last = PropSlots.back();
        // Slots of one type share a pointer, so the first match goes: Energy, Shield, Energy would
        // lose the front one. With a single slot it is simply the held prop. The break matters,
        // since erase invalidates the iterator.
        for (auto s = PropSlots.begin(); s != PropSlots.end(); ++s)
            if (*s == last) {
                PropSlots.erase(s);
                break;
            }
    }
    PropSlots.push_back(it->second);
    // Other bikes get their slot filled too, but raise no event and count no statistic on this
    // device.
    if (!CombatScene::IsPlayerBike(*this)) return;
    RaceEvents::PropPicked(type);
    CombatScene::SendEvent(EventEnum::Game_GainProp, {type, 1});
    CombatScene::AddPropStat(*this, it->second->Type(), 1);
}

bool BikeProp::Use(int index) {
    if (!Alive() || PropSlots.empty()) return false;
    if (index < 0 || index >= static_cast<int>(PropSlots.size())) return false;
    // A copy, not a reference into the vector: the slot is erased below before the type is read
    // for the broadcast.
    const std::shared_ptr<PropBase> prop = PropSlots[static_cast<size_t>(index)];
    const bool used = prop->Use(*this);
    if (!used) return false;  // the prop stays, and nothing is replayed for a use that did not happen
    if (CombatScene::IsPlayerBike(*this)) {
        CombatScene::SendEvent(EventEnum::Game_UseProp, {prop->Type(), 1});
        CombatScene::AddPropStat(*this, prop->Type(), -1);
    }
    PropSlots.erase(PropSlots.begin() + index);
    Broadcast(prop->Type());
    return true;
}

// Leaves PropSlots alone and, unlike use by index, does not lower the prop statistic here.
bool BikeProp::Use(PropType type) {
    if (!Alive()) return false;
    const auto it = PropDic().find(type);
    if (it == PropDic().end() || !it->second->Use(*this)) return false;
    if (CombatScene::IsPlayerBike(*this)) CombatScene::SendEvent(EventEnum::Game_UseProp, {type, 1});
    Broadcast(type);
    return true;
}

// Checks neither life nor slots and ignores the result of Use, so a missile that cannot be created
// is merely absent on this copy.
void BikeProp::ReplayUse(PropType type) {
    switch (type) {
    case PropType::Energy: PropEnergy().Use(*this); break;
    case PropType::Shield: PropShield().Use(*this); break;
    case PropType::Missile: PropMissile().Use(*this); break;
    default: throw std::invalid_argument("不支持的道具");
    }
}

void BikeProp::RpcUse(const Protocol::ValueArray& args) {
    if (args.empty()) throw std::invalid_argument("不支持的道具");
    ReplayUse(static_cast<PropType>(args[0].AsInt()));
}

}  // namespace Game
