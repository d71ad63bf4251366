#pragma once
// The bike's side of its networked view: the view applies the creator's racer record through it,
// reads and writes the bike's input axes and velocity, replays the input events a remote bike
// receives, and on the controlling client hears the drift, boost, attack and finish it relays.
#include "client/records/PlayerInfo.h"
#include "online/game/NetworkedBike.h"
#include "race/bike/BikeBase.h"

namespace Game {

class BikeNetworkLink : public BikeBase, public INetworkedBike {
    VANTOR_COMPONENT(BikeNetworkLink, BikeBase, "Game.BikeNetworkLink")
public:
    void ApplyNetworkInfo(bool isPlayer, const PlayerInfoPtr& info) override;
    float Horizontal() const override;
    float Vertical() const override;
    void SetHorizontal(float value) override;
    void SetVertical(float value) override;
    Engine::Vector3 Velocity() const override;
    void SetVelocity(Engine::Vector3 velocity) override;
    void RaiseDrift() override;
    void RaiseBoost() override;
    void RaiseAttack(std::optional<bool> isLeft) override;
    void SetRunTime(float seconds) override;
    void BindNetworkRelays(Relays relays) override;

private:
    // A record that arrived from a peer lives as long as its bike; one the match owns is borrowed.
    PlayerInfoPtr record_;
};

}  // namespace Game
