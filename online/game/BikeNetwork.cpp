/*
 * Keeps a bike in step between clients, in both directions. On the controlling client, Start gives
 * the bike callbacks that turn its drift, boost, attack and finish into remote calls, and
 * SendUpdate appends its input and motion to the view update. Elsewhere RecieveUpdate checks those
 * items and stores the motion as a target, which FixedUpdate steers the body towards until it is
 * close. SendUpdate and RecieveUpdate share one item order, so a change to either needs the same
 * change in the other.
 */
#include "online/game/BikeNetwork.h"

#include "engine/core/Time.h"

#include <cmath>
#include "online/room/RoomClient.h"

namespace Game {

using RoomBasedClient::RpcMethods;
using RoomBasedClient::RpcSender;
using RoomServerModel::BroadcastType;

namespace {

// Only the client that controls a bike speaks for it.
const bool kRpcsRegistered = [] {
    // The names must match the strings passed to Rpc in Start, letter for letter.
    RpcMethods::Register<BikeNetwork>("__OnDrift", &BikeNetwork::OnDriftRpc, RpcSender::ViewController);
    RpcMethods::Register<BikeNetwork>("__OnBoost", &BikeNetwork::OnBoostRpc, RpcSender::ViewController);
    RpcMethods::Register<BikeNetwork>("__OnAttack", &BikeNetwork::OnAttackRpc, RpcSender::ViewController);
    RpcMethods::Register<BikeNetwork>("__OnFinish", &BikeNetwork::OnFinishRpc, RpcSender::ViewController);
    return true;
}();

// Distances to the received position that pick the correction in StepTowardsNetwork: above 30 the
// body jumps, above 15 it closes in at the faster rate, and below 1 the correction ends.
constexpr float kSnapDistance = 30.0f;
constexpr float kFarDistance = 15.0f;
constexpr float kSettledDistance = 1.0f;

}  // namespace

// Caches a hit but not a miss, so a bike added to the object later is still found by the next
// call.
INetworkedBike* BikeNetwork::Bike() const {
    if (!bike_ && gameObject())
        for (const auto& c : gameObject()->components())
            if (auto* b = dynamic_cast<INetworkedBike*>(c.get())) return bike_ = b;
    return bike_;
}

// For paths that cannot go on without a bike. StepTowardsNetwork uses Bike() instead and skips the
// step.
INetworkedBike& BikeNetwork::RequireBike() const {
    INetworkedBike* b = Bike();
    if (!b) throw std::runtime_error("BikeNetwork on " + gameObject()->name() + " has no bike");
    return *b;
}

void BikeNetwork::Awake() {
    (void)kRpcsRegistered;
    Bike();
}

void BikeNetwork::Start() {
    if (RoomBasedClient::RoomClient::OfflineMode) {
        SetEnabled(false);
        return;
    }
    // Copies controlled by others get no relays here, so a drift raised by a remote call is not
    // sent on again through these callbacks.
    if (!IsControledByMe()) return;
    INetworkedBike::Relays relays;
    relays.drift = [this] { Rpc(BroadcastType::Others, "__OnDrift"); };
    relays.boost = [this] { Rpc(BroadcastType::Others, "__OnBoost"); };
    // No side travels as an empty value; OnAttackRpc reads anything but a Bool as no side.
    relays.attack = [this](std::optional<bool> isLeft) {
        Rpc(BroadcastType::Others, "__OnAttack", {isLeft ? Protocol::Value(*isLeft) : Protocol::Value()});
    };
    // Sent to All rather than Others, because the sender's own FinishTime is also set through
    // OnFinishRpc.
    relays.finish = [this](float runTime) { Rpc(BroadcastType::All, "__OnFinish", {runTime}); };
    RequireBike().BindNetworkRelays(std::move(relays));
}

void BikeNetwork::OnInstantiate(const Protocol::ValueArray& customData) {
    // The data comes from the creating client, which may be a peer.
    if (customData.size() < 2 || customData[0].kind() != Protocol::Value::Kind::Bool)
        throw std::invalid_argument("BikeNetwork expects [isPlayer, PlayerInfo] as its instantiate data");
    PlayerInfoPtr info = PlayerInfoOf(customData[1]);
    if (!info) throw std::invalid_argument("BikeNetwork instantiate data holds no PlayerInfo");
    RequireBike().ApplyNetworkInfo(customData[0].AsBool(), info);
}

void BikeNetwork::SendUpdate(Protocol::ValueArray& toSend) {
    if (!IsControledByMe()) return;
    INetworkedBike& bike = RequireBike();
    toSend.push_back(bike.Horizontal());
    toSend.push_back(bike.Vertical());
    toSend.push_back(transform()->position());
    toSend.push_back(transform()->rotation());
    toSend.push_back(bike.Velocity());
}

void BikeNetwork::RecieveUpdate(const Protocol::ValueArray& recieve) {
    if (recieve.size() < 5) throw std::invalid_argument("BikeNetwork update with fewer than five items");
    INetworkedBike& bike = RequireBike();
    // The five items are read and checked before one is applied, so a bad update throws and leaves
    // the earlier target in place.
    float horizontal = recieve[0].AsFloat();
    float vertical = recieve[1].AsFloat();
    Engine::Vector3 position = recieve[2].AsVector3();
    Engine::Quaternion rotation = recieve[3].AsQuaternion();
    Engine::Vector3 velocity = recieve[4].AsVector3();
    // A non-finite value from a peer would put the body nowhere for good.
    auto finite = [](Engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!std::isfinite(horizontal) || !std::isfinite(vertical) || !finite(position) || !finite(velocity) ||
        !std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
        !std::isfinite(rotation.w))
        throw std::invalid_argument("BikeNetwork update with a non-finite value");
    bike.SetHorizontal(horizontal);
    bike.SetVertical(vertical);
    correctPlayerPos = position;
    correctPlayerRot = rotation;
    currentVelocity = velocity;
    // Starts the correction again after StepTowardsNetwork has ended it.
    MoveByNetwork = true;
}

void BikeNetwork::FixedUpdate() { StepTowardsNetwork(Engine::Time::fixedDeltaTime()); }

void BikeNetwork::StepTowardsNetwork(float deltaTime) {
    INetworkedBike* bike = Bike();
    if (!bike) return;
    // Stands before the control check, so it holds for one's own bike too. FinishTime starts at
    // -1, which leaves the run time alone until a finish arrives.
    if (FinishTime > 0.0f) bike->SetRunTime(FinishTime);
    if (IsControledByMe() || !MoveByNetwork) return;
    Engine::Transform* t = transform();
    // With a step of 0.02 and a distance of 20, the factor is 0.02 * 8 = 0.16, so the body moves
    // 3.2 and 16.8 remain. At a distance of 10 it is 0.02 * 4 = 0.08, a move of 0.8.
    float d = Engine::Vector3::Distance(t->position(), correctPlayerPos);
    if (d > kSnapDistance)
        t->SetPosition(correctPlayerPos);
    else
        t->SetPosition(Engine::Vector3::Lerp(t->position(), correctPlayerPos, deltaTime * (d > kFarDistance ? 8.0f : 4.0f)));
    t->SetRotation(correctPlayerRot);
    bike->SetVelocity(currentVelocity);
    // Measured after the move, so a jump settles in the same step. From then on the body runs on
    // its own until the next update.
    if (Engine::Vector3::Distance(t->position(), correctPlayerPos) < kSettledDistance) MoveByNetwork = false;
}

void BikeNetwork::OnDriftRpc(const Protocol::ValueArray&) { RequireBike().RaiseDrift(); }

void BikeNetwork::OnBoostRpc(const Protocol::ValueArray&) { RequireBike().RaiseBoost(); }

void BikeNetwork::OnAttackRpc(const Protocol::ValueArray& args) {
    std::optional<bool> isLeft;
    if (!args.empty() && args[0].kind() == Protocol::Value::Kind::Bool) isLeft = args[0].AsBool();
    RequireBike().RaiseAttack(isLeft);
}

void BikeNetwork::OnFinishRpc(const Protocol::ValueArray& args) {
    if (args.empty()) throw std::invalid_argument("__OnFinish without a run time");
    FinishTime = args[0].AsFloat();
}

}  // namespace Game
