#pragma once
// The props a racer holds and uses: one slot filled from the track's prop boxes, and props of the
// player's inventory used at once by type. A successful use is replayed on the other clients of an
// online room by the remote call "__Use", so every copy of the bike shows the same effect.
#include <map>
#include <memory>
#include <vector>

#include "client/records/ModProp.h"
#include "online/wire/WireValue.h"
#include "race/bike/BikeBase.h"

namespace Game {

// A usable prop. Props hold no state, so one instance of each serves every bike.
class PropBase {
public:
    virtual ~PropBase() = default;
    virtual bool Use(BikeBase& bike) { return true; }
    virtual GameClient::PropType Type() const { return GameClient::PropType::None; }
};

// 100 boost energy.
class PropEnergy : public PropBase {
public:
    bool Use(BikeBase& bike) override;
    GameClient::PropType Type() const override { return GameClient::PropType::Energy; }
};

// Five seconds of invincibility.
class PropShield : public PropBase {
public:
    bool Use(BikeBase& bike) override;
    GameClient::PropType Type() const override { return GameClient::PropType::Shield; }
};

// A homing missile launched from the bike; fails only when its template is missing.
class PropMissile : public PropBase {
public:
    bool Use(BikeBase& bike) override;
    GameClient::PropType Type() const override { return GameClient::PropType::Missile; }
};

class BikeProp : public BikeBase {
    VANTOR_COMPONENT(BikeProp, BikeBase, "Game.BikeProp")
public:
    using PropTable = std::map<GameClient::PropType, std::shared_ptr<PropBase>>;

    std::vector<std::shared_ptr<PropBase>> PropSlots;
    static const PropTable& PropDic();

    // Puts the table's prop of that type into the slot, replacing a held one.
    void Gain(GameClient::PropType type);
    // Uses the slot's prop; false for a dead bike or an empty slot.
    bool Use(int index);
    // Uses an inventory prop of that type; false for a dead bike, a type without a prop or a
    // failed use.
    bool Use(GameClient::PropType type);
    // The handler of "__Use" from the bike's own client: replays the use on this copy only.
    void RpcUse(const Protocol::ValueArray& args);
    void ReplayUse(GameClient::PropType type);

    void Awake() override;

private:
    bool Alive() const;
    void Broadcast(GameClient::PropType type);

    int _propSlotsCount = 1;
};

}  // namespace Game
