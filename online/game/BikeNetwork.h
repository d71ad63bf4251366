#pragma once
// The networked view on every bike. The controlling client adds the bike's input and motion to
// each view update and forwards its drift, boost, attack and finish as remote calls; the other
// clients drive the bike's input from what they receive and steer the body towards the received
// position. Offline it switches itself off.
#include "online/game/NetworkedBike.h"
#include "online/room/RoomView.h"

namespace Game {

class BikeNetwork : public RoomBasedClient::RoomView {
    VANTOR_COMPONENT(BikeNetwork, RoomBasedClient::RoomView, "Game.BikeNetwork")
public:
    Engine::Vector3 correctPlayerPos;
    Engine::Quaternion correctPlayerRot = Engine::Quaternion::identity();
    Engine::Vector3 currentVelocity;
    float FinishTime = -1.0f;
    bool MoveByNetwork = true;

    // The bike on the same object; null while it has none.
    INetworkedBike* Bike() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void SendUpdate(Protocol::ValueArray& toSend) override;
    void RecieveUpdate(const Protocol::ValueArray& recieve) override;
    void OnInstantiate(const Protocol::ValueArray& customData) override;

    // One physics step of `deltaTime` towards the received state.
    void StepTowardsNetwork(float deltaTime);

    // Remote-call targets.
    void OnDriftRpc(const Protocol::ValueArray& args);
    void OnBoostRpc(const Protocol::ValueArray& args);
    void OnAttackRpc(const Protocol::ValueArray& args);
    void OnFinishRpc(const Protocol::ValueArray& args);

private:
    INetworkedBike& RequireBike() const;
    mutable INetworkedBike* bike_ = nullptr;
};

}  // namespace Game
