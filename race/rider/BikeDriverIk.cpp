/*
 * Feeds the animator's inverse kinematics with weights and goals taken from the bike's speed and
 * the hand and foot mounts in its settings. OnAnimatorIK does nothing until Init has supplied both
 * a bike control and an animator. Init also puts both hand weights back to full, and the feet
 * borrow those same two weights.
 */
#include "client/records/PlayerInfo.h"
#include "race/rider/BikeDriverIk.h"

#include "engine/core/Transform.h"
#include "foundation/util/DeviceLevel.h"
#include "race/bike/BikeControl.h"

namespace Game {

namespace {
// Rivals' riders hold on by animation alone on weak devices.
constexpr int kRivalIkMinScore = 20;

void SetWeight(Engine::Animator& a, Engine::AvatarIKGoal goal, float weight) {
    a.SetIKPositionWeight(goal, weight);
    a.SetIKRotationWeight(goal, weight);
}

void SetGoal(Engine::Animator& a, Engine::AvatarIKGoal goal, const Engine::Transform* target) {
    if (!target) return;
    a.SetIKPosition(goal, target->position());
    a.SetIKRotation(goal, target->rotation());
}
}  // namespace

void BikeDriverIk::Init(BikeBase* bike, Engine::Animator* animator) {
    bikeControl = bike ? bike->bikeControl() : nullptr;
    Animator = animator;
    LeftHandIK = 1;
    RightHandIK = 1;
}

void BikeDriverIk::OnAnimatorIK(int layerIndex) {
    Engine::Animator* a = Animator.get();
    const BikeControl* c = bikeControl.get();
    if (!a || !c) return;
    const bool player = c->info && c->info->IsPlayer;
    // The player's own rider skips the device test. A rival's needs a score of at least 20, so 19
    // leaves it to the animation.
    if (!player && DeviceLevel::Score() < kRivalIkMinScore) return;
    using Goal = Engine::AvatarIKGoal;
    const float speed = c->Speed();
    SetWeight(*a, Goal::LeftHand, LeftHandIK);
    SetWeight(*a, Goal::RightHand, RightHandIK);
    SetWeight(*a, Goal::RightFoot, RightHandIK);
    // At 15 km/h the foot gets a goal further down but weight 0, so the animation still holds it;
    // from 20 km/h on it shares the left hand's weight.
    SetWeight(*a, Goal::LeftFoot, speed < kLeftFootWeightSpeed ? 0.0f : LeftHandIK);

    const BikeSetting& s = c->bikeSetting;
    SetGoal(*a, Goal::LeftHand, s.LeftHandIK.get());
    if (c->Backward) return;
    SetGoal(*a, Goal::RightHand, s.RightHandIK.get());
    SetGoal(*a, Goal::RightFoot, s.RightFootIK.get());
    if (speed > kLeftFootGoalSpeed) SetGoal(*a, Goal::LeftFoot, s.LeftFootIK.get());
}

}  // namespace Game
