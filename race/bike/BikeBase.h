#pragma once
// Base of every component of a racer's bike: typed access to the sibling components on the same
// object and to the racer's loadout. One bike is one scene object carrying one of each kind.
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/MonoBehaviour.h"

namespace GameClient {
class PlayerInfo;
}

namespace Game {

class BikeControl;
class BikeDriver;
class BikeInput;
class BikeSound;
class BikeFx;
class BikeState;
class BikeAttack;
class BikeHealth;
class BikeBuff;
class BikeProp;
class RacerInfo;
class BikeNetwork;

// The steps of a racer's reset that other parts of the bike take part in, in the order the reset
// runs them: before the bike is moved (the buffs stop), once it stands at its new place (the rider is
// made anew) and at the end (the 5 s in which it cannot be hit).
enum class RacerResetStep { Begin, Placed, Protect };

// The sibling kinds, in the order of the base's fields.
enum class BikePart : std::size_t {
    Control, Driver, Input, Sound, Fx, State, Attack, Health, Buff, Prop, Racer, Network, Count
};

class BikeBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(BikeBase, Engine::MonoBehaviour, "Game.BikeBase")
public:
    // The racer's loadout, set by InitInfo; owned by the match that runs the race.
    GameClient::PlayerInfo* info = nullptr;

    // Sibling accessors. They are templates over the kind so that this header needs only a
    // declaration of each: the cast is checked where the caller includes the kind's own header.
    template <class T = BikeControl> T* bikeControl() const { return Sibling<T>(BikePart::Control); }
    template <class T = BikeDriver> T* bikeDriver() const { return Sibling<T>(BikePart::Driver); }
    template <class T = BikeInput> T* bikeInput() const { return Sibling<T>(BikePart::Input); }
    template <class T = BikeSound> T* bikeSound() const { return Sibling<T>(BikePart::Sound); }
    template <class T = BikeFx> T* bikeFx() const { return Sibling<T>(BikePart::Fx); }
    template <class T = BikeState> T* bikeState() const { return Sibling<T>(BikePart::State); }
    template <class T = BikeAttack> T* bikeAttack() const { return Sibling<T>(BikePart::Attack); }
    template <class T = BikeHealth> T* bikeHealth() const { return Sibling<T>(BikePart::Health); }
    template <class T = BikeBuff> T* bikeBuff() const { return Sibling<T>(BikePart::Buff); }
    template <class T = BikeProp> T* bikeProp() const { return Sibling<T>(BikePart::Prop); }
    template <class T = RacerInfo> T* racerInfo() const { return Sibling<T>(BikePart::Racer); }
    template <class T = BikeNetwork> T* bikeNetwork() const { return Sibling<T>(BikePart::Network); }

    template <class T = BikeControl> void SetBikeControl(T* c) { SetSibling(BikePart::Control, c); }
    template <class T = BikeDriver> void SetBikeDriver(T* c) { SetSibling(BikePart::Driver, c); }
    template <class T = BikeInput> void SetBikeInput(T* c) { SetSibling(BikePart::Input, c); }
    template <class T = BikeSound> void SetBikeSound(T* c) { SetSibling(BikePart::Sound, c); }
    template <class T = BikeFx> void SetBikeFx(T* c) { SetSibling(BikePart::Fx, c); }
    template <class T = BikeState> void SetBikeState(T* c) { SetSibling(BikePart::State, c); }
    template <class T = BikeAttack> void SetBikeAttack(T* c) { SetSibling(BikePart::Attack, c); }
    template <class T = BikeHealth> void SetBikeHealth(T* c) { SetSibling(BikePart::Health, c); }
    template <class T = BikeBuff> void SetBikeBuff(T* c) { SetSibling(BikePart::Buff, c); }
    template <class T = BikeProp> void SetBikeProp(T* c) { SetSibling(BikePart::Prop, c); }
    template <class T = RacerInfo> void SetRacerInfo(T* c) { SetSibling(BikePart::Racer, c); }
    template <class T = BikeNetwork> void SetBikeNetwork(T* c) { SetSibling(BikePart::Network, c); }

    // The sibling of a kind as a plain component (null when the bike has none).
    Engine::Component* SiblingComponent(BikePart part) const {
        return siblings_[static_cast<std::size_t>(part)].get();
    }
    // The registered type name of each kind ("BikeControl" ...).
    static std::string_view PartTypeName(BikePart part);

    // Creation step: finds one component of each kind on this object (absent kinds stay null).
    // Derived kinds that override it call the base first.
    void Awake() override;
    // Stores the loadout in every component of the bike's component list, in list order, and
    // calls each one's Init right after.
    void InitInfo(GameClient::PlayerInfo* playerInfo);
    virtual void Init(GameClient::PlayerInfo* playerInfo) {}
    // A step of the racer's reset (RacerInfo::DoReset calls every sibling).
    virtual void OnRacerReset(RacerResetStep step) {}
    // The rider's model object of the driver part, and its weapon points; null without a rider.
    virtual Engine::GameObject* RiderObject() const { return nullptr; }
    virtual Engine::Transform* WeaponPoint(bool left) const { return nullptr; }
    Engine::GameObject* RiderModel() const;

private:
    template <class T>
    T* Sibling(BikePart part) const {
        return static_cast<T*>(SiblingComponent(part));
    }
    void SetSibling(BikePart part, Engine::Component* c) { siblings_[static_cast<std::size_t>(part)] = c; }

    std::array<Engine::Ref<Engine::Component>, static_cast<std::size_t>(BikePart::Count)> siblings_;
};

}  // namespace Game
