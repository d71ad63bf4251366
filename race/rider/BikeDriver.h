#pragma once
// The bike component that carries the rider: spawns the animated model of the racer's hero on the
// bike's seat, feeds its animator with speed and steering, plays the swing or the kick when the
// state machine enters Attack, and throws the rider off as a ragdoll when the bike crashes.
#include <any>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "foundation/scene/NormalPrefab.h"
#include "race/bike/BikeBase.h"

namespace Engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace GameClient {
enum class WeaponType : std::int32_t;
}

namespace Game {

class BikeDriverIk;
class BikeDriverModel;
class Ragdoll;

class BikeDriver : public BikeBase {
    VANTOR_COMPONENT(BikeDriver, BikeBase, "Game.BikeDriver")
public:
    // The seats on the bike; the rider takes the one its model names.
    std::vector<Engine::Ref<Engine::Transform>> DriverPos;
    NormalPrefab DriverTemplate;
    NormalPrefab Weapon;
    float _steer = 0;

    // Every bike has a rider: this one stands in for a hero whose model cannot be loaded.
    static constexpr std::string_view kFallbackTemplate = "human_hum";
    // The fastest the ragdoll's leading body leaves the bike, m/s.
    static constexpr float kMaxFallSpeed = 50;

    Engine::Animator* DriverAnimator() const { return driverAnimator_.get(); }
    Engine::Transform* Driver() const { return driver_.get(); }
    Engine::GameObject* RiderObject() const override { return driver_ ? driver_->gameObject() : nullptr; }
    Engine::Transform* WeaponPoint(bool left) const override;
    BikeDriverIk* DriverIk() const { return driverIk_.get(); }
    Ragdoll* PlayeRagdoll() const { return ragdoll_.get(); }
    Game::BikeDriverModel* BikeDriverModel() const { return model_.get(); }
    Engine::Rigidbody* DriverRigidbody() const { return driverRigidbody_.get(); }

    // Points the templates at the racer's hero (its player or rival model) and weapon, then
    // creates the rider.
    void Init(GameClient::PlayerInfo* playerInfo) override;
    // Spawns the rider seated on the bike, with the weapons of the loadout when it has any; an
    // earlier rider of this bike is destroyed first.
    void CreateDriver(GameClient::PlayerInfo* playerInfo);
    // The end of every attack state of the rider's animator ends the bike's Attack.
    void RegisterAttackFinish();
    // The racer's reset: a new rider for the bike's loadout in place of the old one.
    void ReplaceDriver();
    // A reset makes the rider anew once the bike stands at its new place.
    void OnRacerReset(RacerResetStep step) override;
    // The seat the rider takes: DriverPos at the model's index, the bike itself when that seat is
    // missing.
    Engine::Transform* Seat() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<BikeDriver>& t);

private:
    void DestroyDriver();
    GameClient::WeaponType AttackWeaponType() const;
    void OnAttackIn(const std::any& arg);
    void OnAttackOut();
    void OnCrashIn();

    Engine::Ref<Engine::Animator> driverAnimator_;
    Engine::Ref<Engine::Transform> driver_;
    Engine::Ref<BikeDriverIk> driverIk_;
    Engine::Ref<Ragdoll> ragdoll_;
    Engine::Ref<Game::BikeDriverModel> model_;
    Engine::Ref<Engine::Rigidbody> driverRigidbody_;
    Engine::Ref<BikeState> subscribed_;
    int attackInToken_ = 0, attackOutToken_ = 0, crashInToken_ = 0;
};

}  // namespace Game
