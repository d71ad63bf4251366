#pragma once
// What a bike's networked view needs of the bike. The race implements it on a component of the
// bike object; online play cannot name the race's bike types.
#include "engine/math/Vector3.h"
#include "online/game/PlayerInfoRecord.h"

#include <functional>
#include <optional>

namespace Game {

class INetworkedBike {
public:
    virtual ~INetworkedBike() = default;

    // The creator's data: the racer's record applied to the bike, which becomes a computer
    // opponent when it is not a player's own.
    virtual void ApplyNetworkInfo(bool isPlayer, const PlayerInfoPtr& info) = 0;

    // The bike input's axes; the setters clamp to -1..1.
    virtual float Horizontal() const = 0;
    virtual float Vertical() const = 0;
    virtual void SetHorizontal(float value) = 0;
    virtual void SetVertical(float value) = 0;
    virtual Engine::Vector3 Velocity() const = 0;
    virtual void SetVelocity(Engine::Vector3 velocity) = 0;

    // The bike input's events, raised on a remote copy.
    virtual void RaiseDrift() = 0;
    virtual void RaiseBoost() = 0;
    virtual void RaiseAttack(std::optional<bool> isLeft) = 0;
    virtual void SetRunTime(float seconds) = 0;

    // On the controlling client: the bike's drift, boost, attack and finish events, handed on.
    struct Relays {
        std::function<void()> drift;
        std::function<void()> boost;
        std::function<void(std::optional<bool> isLeft)> attack;
        std::function<void(float runTime)> finish;
    };
    virtual void BindNetworkRelays(Relays relays) = 0;
};

}  // namespace Game
