#pragma once
// What the bike parts need of parts outside the race library or not built yet: the rider and the
// pool of the labels over the bikes. Each hook is
// installed by its owner; an empty hook is the stand-in said beside it. Also the race's layer and
// tag look-ups and the reset and finish calls that the bike's parts share.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace GameClient {
class PlayerInfo;
}

namespace Game {

class BikeBase;

struct BikeLinks {
    // The rider's model. Empty: the bike has no rider.
    static inline std::function<Engine::GameObject*(const BikeBase&)> RiderModel;
    // Drops the labels' pool when the race ends. Empty: nothing.
    static inline std::function<void()> CleanHudPool;

    // The race's layer mask of a kind named as in the Layers asset ("Player", "Wall" ...), or of
    // the layer of that name when the asset has none; 0 for a name the asset does not have.
    static int LayerMask(std::string_view kind);
    // The race's tag name of a kind named as in the Tags asset ("Player", "Enemy", "Bike").
    static std::string TagName(std::string_view kind);
    static bool IsPlayer(const GameClient::PlayerInfo& info);
    // Puts the bike back on the road through its racer (a bike without one only leaves a crash).
    static void ResetOnRoad(BikeBase& bike, bool toRoad);
    // The running mode component finishes the race.
    static void FinishGame();
};

}  // namespace Game
