/*
 * Reads joint positions of tracked users from the camera manager and condenses the samples taken
 * while a body is being bound into one reference pose. Binding runs in order: `StartTracking`
 * clears old data, `Sample` adds one set of joints per call, and `Finish` averages them. Lookups
 * that find no user or joint give a zero vector instead of failing. The joint table and depth size
 * are read from the manager once and shared by all users.
 */
#include "race/input/OrbbecPlayer.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Engine::OrbbecManager;
using Engine::Vector3;

namespace {

// Each part is filled at first use and then kept until `ResetCache`, so a changed depth size is
// not noticed before that.
struct Cache {
    std::map<SkeletonJoint, int> joints;
    Vector3 depth;
};

Cache& C() {
    static Cache c;
    return c;
}

Vector3 Bone(const std::vector<Vector3>& bones, SkeletonJoint joint) {
    const auto& map = OrbbecUtils::JointToIndex();
    // The one place where sides are swapped: callers and the sample dictionaries use the
    // unmirrored joint name. The range test covers a bone list shorter than the joint table
    // expects.
    auto it = map.find(OrbbecUtils::Mirror(joint));
    if (it == map.end() || it->second < 0 || it->second >= static_cast<int>(bones.size())) return {};
    return bones[it->second];
}

// Each axis is averaged on its own, so the result need not equal any single sample. Samples
// without the joint are skipped.
Vector3 Averaged(const std::vector<JointPositions>& samples, SkeletonJoint joint) {
    std::vector<float> x, y, z;
    for (const JointPositions& s : samples) {
        auto it = s.find(joint);
        if (it == s.end()) continue;
        x.push_back(it->second.x);
        y.push_back(it->second.y);
        z.push_back(it->second.z);
    }
    return {TrimmedMean(std::move(x)), TrimmedMean(std::move(y)), TrimmedMean(std::move(z))};
}

}  // namespace

const Engine::OrbbecUser* OrbbecUtils::User(int userId) {
    const OrbbecManager* m = OrbbecManager::Instance();
    if (!m || userId == 0) return nullptr;
    const auto& users = m->TrackingUsers();
    auto it = users.find(userId);
    return it == users.end() ? nullptr : &it->second;
}

bool OrbbecUtils::IsUserActive(int userId) {
    const Engine::OrbbecUser* u = User(userId);
    // A found user implies that the manager exists, so its instance is used here without a test.
    return u && u->UserID != 0 && OrbbecManager::Instance()->IsTrackingUser(u->UserID);
}

// Keeps the offset within the limb: the third joint of the left arm becomes the third of the
// right, and mirroring twice gives the first joint back. This relies on the enum numbering each
// limb's joints in a row, in the same order on both sides. Joints outside the limbs are returned
// unchanged.
SkeletonJoint OrbbecUtils::Mirror(SkeletonJoint joint) {
    const int j = static_cast<int>(joint);
    const int leftArm = static_cast<int>(SkeletonJoint::LeftCollar), rightArm = static_cast<int>(SkeletonJoint::RightCollar);
    const int leftLeg = static_cast<int>(SkeletonJoint::LeftHip), rightLeg = static_cast<int>(SkeletonJoint::RightHip);
    constexpr int arm = 6, leg = 4;  // joints per arm and per leg
    if (j >= leftArm && j < leftArm + arm) return static_cast<SkeletonJoint>(j - leftArm + rightArm);
    if (j >= rightArm && j < rightArm + arm) return static_cast<SkeletonJoint>(j - rightArm + leftArm);
    if (j >= leftLeg && j < leftLeg + leg) return static_cast<SkeletonJoint>(j - leftLeg + rightLeg);
    if (j >= rightLeg && j < rightLeg + leg) return static_cast<SkeletonJoint>(j - rightLeg + leftLeg);
    return joint;
}

Vector3 OrbbecUtils::GetWorldPos(int userId, SkeletonJoint joint) {
    if (!IsUserActive(userId)) return {};
    return Bone(User(userId)->BoneWorldPos, joint);
}

Vector3 OrbbecUtils::GetScreenPercentPos(int userId, SkeletonJoint joint) {
    if (!IsUserActive(userId)) return {};
    const Vector3 p = Bone(User(userId)->BoneScreenPos, joint);
    const Vector3 size = DepthSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return {};
    // Flips the vertical axis, so the value grows upwards: row 120 of a 480-row image gives 0.75.
    return {p.x / size.x, (size.y - p.y) / size.y, 1.0f};
}

const std::map<SkeletonJoint, int>& OrbbecUtils::JointToIndex() {
    Cache& c = C();
    // Without a manager the table stays empty, and the next call tries again.
    if (c.joints.empty())
        if (const OrbbecManager* m = OrbbecManager::Instance()) c.joints = m->GetJointToIntDict();
    return c.joints;
}

Vector3 OrbbecUtils::DepthSize() {
    Cache& c = C();
    // A zero size counts as not yet read, so it is asked for again until the manager reports one.
    if (c.depth == Vector3())
        if (const OrbbecManager* m = OrbbecManager::Instance()) {
            int w = 0, h = 0, d = 0;
            m->GetDepthSize(w, h, d);
            c.depth = Vector3(static_cast<float>(w), static_cast<float>(h), static_cast<float>(d));
        }
    return c.depth;
}

void OrbbecUtils::ResetCache() { C() = Cache{}; }

// Averages the middle of the sorted values, so a few wild readings at either end have no effect.
// Ten values give start 3 and count 3, the fourth to sixth smallest. The clamps keep at least one
// value in range: a single sample gives start 0 and count 1 and is returned as it is.
float TrimmedMean(std::vector<float> values) {
    const int n = static_cast<int>(values.size());
    if (n == 0) return 0.0f;
    std::sort(values.begin(), values.end());
    const int start = std::clamp(std::max(0, static_cast<int>(std::floor(n * 0.7f * 0.5f))), 0, n - 1);
    const int count = std::clamp(static_cast<int>(std::floor(n * 0.3f)), 1, n - start);
    float sum = 0.0f;
    for (int i = start; i < start + count; ++i) sum += values[i];
    return sum / static_cast<float>(count);
}

// ---- a body being bound ----

void OrbbecPlayerOnTracking::StartTracking(int userId) {
    // Drops the samples of an earlier attempt, which would otherwise be averaged into the new
    // body's pose.
    Cancel();
    bindUser = userId;
    trackingState = TrackingState::tracking;
}

void OrbbecPlayerOnTracking::Cancel() {
    bindUser = 0;
    trackingState = TrackingState::none;
    trackingTime = 0.0f;
    trackingMissCnt = 0;
    _trackingBoneWorldPosDictList.clear();
    _trackingBoneScreenPercentPosDictList.clear();
    _trackingBoneWorldPosDict.clear();
    _trackingBoneScreenPercentPosDict.clear();
    torsoPos = {};
}

void OrbbecPlayerOnTracking::Sample(float unscaledDeltaTime) {
    trackingMissCnt = 0;
    trackingTime += unscaledDeltaTime;
    JointPositions world, screen;
    for (const auto& [joint, index] : OrbbecUtils::JointToIndex()) {
        if (joint == SkeletonJoint::Invalid) continue;
        world[joint] = OrbbecUtils::GetWorldPos(bindUser, joint);
        screen[joint] = OrbbecUtils::GetScreenPercentPos(bindUser, joint);
    }
    // Has to be read before `world` is moved into the list.
    torsoPos = world[SkeletonJoint::Torso];
    _trackingBoneWorldPosDictList.push_back(std::move(world));
    _trackingBoneScreenPercentPosDictList.push_back(std::move(screen));
}

void OrbbecPlayerOnTracking::Finish() {
    trackingState = TrackingState::tracked;
    _trackingBoneWorldPosDict.clear();
    _trackingBoneScreenPercentPosDict.clear();
    for (const auto& [joint, index] : OrbbecUtils::JointToIndex()) {
        if (joint == SkeletonJoint::Invalid) continue;
        _trackingBoneWorldPosDict[joint] = Averaged(_trackingBoneWorldPosDictList, joint);
        _trackingBoneScreenPercentPosDict[joint] = Averaged(_trackingBoneScreenPercentPosDictList, joint);
    }
    // Replaces the last sample's torso with the averaged one, in line with the finished pose.
    torsoPos = _trackingBoneWorldPosDict[SkeletonJoint::Torso];
}

// ---- a bound body ----

Vector3 OrbbecPlayer::GetTrackingWorldPos(SkeletonJoint joint) const {
    // Uses `find`, since indexing would insert missing joints and is not allowed on a const map.
    auto it = _trackingBoneWorldPosDict.find(joint);
    return it == _trackingBoneWorldPosDict.end() ? Vector3() : it->second;
}

Vector3 OrbbecPlayer::GetTrackingScreenPercentPos(SkeletonJoint joint) const {
    auto it = _trackingBoneScreenPercentPosDict.find(joint);
    return it == _trackingBoneScreenPercentPosDict.end() ? Vector3() : it->second;
}

}  // namespace Game
