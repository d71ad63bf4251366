#pragma once
// Joint access on the depth camera's tracked users, a body being bound and a bound body.
//
// Users are held by id: the camera replaces its user records whenever it reports, so a user is
// looked up again each time it is read, and it is active while the camera tracks its id.
//
// Joints are mirrored before lookup: the camera labels joints as it sees them (the user's right hand
// is its LeftHand), so every request for a left-side joint reads the camera's right-side joint and
// the reverse; after that, LeftHand is the user's own left hand. Screen positions are fractions of
// the depth frame with y growing upwards (the camera's pixel rows grow downwards).
#include "engine/input/DepthCamera.h"
#include "engine/math/Vector3.h"

#include <map>
#include <vector>

namespace Game {

using Engine::SkeletonJoint;
using JointPositions = std::map<SkeletonJoint, Engine::Vector3>;

class OrbbecUtils {
public:
    // The camera's record of that user, or null when the camera has none (or no manager runs).
    static const Engine::OrbbecUser* User(int userId);
    // The user exists, its id is not 0 and the camera tracks that id.
    static bool IsUserActive(int userId);
    static SkeletonJoint Mirror(SkeletonJoint joint);
    // Zero for an inactive user.
    static Engine::Vector3 GetWorldPos(int userId, SkeletonJoint joint);
    static Engine::Vector3 GetScreenPercentPos(int userId, SkeletonJoint joint);

    // The camera's joint-to-index map, fetched once and again while it is missing or empty.
    static const std::map<SkeletonJoint, int>& JointToIndex();
    // The depth frame's size (width, height, depth), read once and again while it is zero.
    static Engine::Vector3 DepthSize();
    // Forgets both caches (a new camera, tests).
    static void ResetCache();
};

// The mean of the middle 30 % of the values: sorted, from floor(n × 0.35) on, floor(n × 0.3) of them
// (at least one). 10 values average the 4th to 6th smallest; one value is itself; two give the
// smaller. 0 for none.
float TrimmedMean(std::vector<float> values);

enum class TrackingState { none = 0, tracking = 1, tracked = 2 };

// A body being bound: it holds both hands above the head while samples of its pose are taken.
class OrbbecPlayerOnTracking {
public:
    int bindUser = 0;  // user id, 0 for none
    float trackingTime = 0.0f;
    int trackingMissCnt = 0;
    TrackingState trackingState = TrackingState::none;
    std::vector<JointPositions> _trackingBoneWorldPosDictList;
    std::vector<JointPositions> _trackingBoneScreenPercentPosDictList;
    Engine::Vector3 torsoPos;
    JointPositions _trackingBoneWorldPosDict;
    JointPositions _trackingBoneScreenPercentPosDict;

    // State tracking from time 0, no misses, samples and averages cleared.
    void StartTracking(int userId);
    // Back to none, the user dropped.
    void Cancel();
    // One frame with the hands raised: no misses, the time grows, one sample of every joint.
    void Sample(float unscaledDeltaTime);
    // State tracked with the pose averaged over the samples (the torso too).
    void Finish();
};

// A bound body: its user and the pose averaged while it was bound.
class OrbbecPlayer {
public:
    int bindUser = 0;
    JointPositions _trackingBoneWorldPosDict;
    JointPositions _trackingBoneScreenPercentPosDict;

    int UserId() const { return bindUser; }
    bool isActive() const { return OrbbecUtils::IsUserActive(bindUser); }
    // Live positions of the user.
    Engine::Vector3 GetWorldPos(SkeletonJoint joint) const { return OrbbecUtils::GetWorldPos(bindUser, joint); }
    Engine::Vector3 GetScreenPercentPos(SkeletonJoint joint) const {
        return OrbbecUtils::GetScreenPercentPos(bindUser, joint);
    }
    // The binding pose; zero when that pose is empty.
    Engine::Vector3 GetTrackingWorldPos(SkeletonJoint joint) const;
    Engine::Vector3 GetTrackingScreenPercentPos(SkeletonJoint joint) const;
};

}  // namespace Game
