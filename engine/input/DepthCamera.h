#pragma once
// The depth camera's SDK surface as the game uses it, fed by a source of tracked users instead of a
// device: tests and scripts describe bodies (`SimulatedBody`) or whole skeletons, and the manager
// reports them the way the SDK would: tracked users with world and screen joint positions in bone
// arrays, the joint-to-index map, the hands-above-head test, the depth size and the user-label image.
//
// Conventions of the reported data: world positions in metres with the camera at the origin looking
// along +z, y up and x growing towards the user's right, as in a mirror; joints are labelled as the
// camera sees them, so the user's right hand is reported as LeftHand. Screen positions are pixels of
// the depth frame (x to the right, y down, z the depth in metres).
//
// A real SDK delivers from its own threads; sources here may publish from any thread too
// (`DepthCameraFeed` locks), and the manager takes the latest frame at the start of each frame on
// the main thread.
//
// Like the SDK, a started manager sits on a scene object of its own ("OrbbecManager") that survives
// scene loads, and with `IsExitOnPause` set it quits the application when the application is paused
// (a movie player that pauses the game clears the flag while it plays). `HomeKeyEvent` is the SDK's
// Home-key listener, `OrbbecLogger` its logger.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class SkeletonJoint : int {
    Invalid = 0,
    Head, Neck, Torso, Waist,
    LeftCollar, LeftShoulder, LeftElbow, LeftWrist, LeftHand, LeftFingertip,
    RightCollar, RightShoulder, RightElbow, RightWrist, RightHand, RightFingertip,
    LeftHip, LeftKnee, LeftAnkle, LeftFoot,
    RightHip, RightKnee, RightAnkle, RightFoot,
};
constexpr int kSkeletonJointCount = 25;

namespace detail {
void StepDepthCamera();
}

struct OrbbecResolution {
    int depthWidth = 320, depthHeight = 240;
    int imageWidth = 320, imageHeight = 240;
};

struct OrbbecManagerParam {
    bool IsUseHandsTracker = false;
    bool IsUseUserGenerator = true;
    bool IsTrackingSkeleton = true;
    bool IsUseIR = false;
    bool IsUseDepth = false;
    bool IsUseSceneDepth = false;
    bool IsUseUserImage = false;
    bool IsUseUVC = false;
    bool IsUseBackRemoval = false;
    bool IsUseUserLabel = true;
    bool IsUseCatch = false;
    bool IsExitOnPause = true;
    bool IsExitOnBack = false;
    bool IsNeverSleep = true;
    bool IsUseOffsetCorrect = false;
    bool IsNativeUpdateTexture = false;
    bool IsReserveTexture = true;
    bool IsCustomResolution = false;
    OrbbecResolution CurResolution;
    std::vector<std::string> HandGesture;
    int MaxHandNum = 1;
    // Raised once, on the main thread, when the device has finished starting.
    std::function<void()> OrbbecInitResourceCallBack;
};

struct OrbbecUser {
    int UserID = 0;
    // Indexed through the joint-to-index map.
    std::vector<Vector3> BoneWorldPos;
    std::vector<Vector3> BoneScreenPos;
};

// The user-label picture: one byte per depth pixel, the id of the user seen there or 0.
struct UserLabelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// A body in front of the camera, described by what the game reacts to.
struct SimulatedBody {
    Vector3 torso{0.0f, 0.0f, 2.5f};
    float leanRight = 0.0f;    // sideways lean of the upper body, -1 ... 1 (sine of the angle)
    float leanForward = 0.0f;  // towards the camera, -1 ... 1
    bool handsUp = false;      // both hands above the head
    enum class Arm { Down, Up, Out };
    Arm leftArm = Arm::Down, rightArm = Arm::Down;  // the user's own left and right

    static constexpr float kHeadDistance = 0.45f;   // torso to head
    static constexpr float kArmSegment = 0.3f;      // shoulder to elbow, elbow to hand
    // World positions of every joint, indexed by SkeletonJoint.
    std::vector<Vector3> Joints() const;
};

class OrbbecManager {
public:
    static bool HasOrbbecDevice();
    // Creates the manager once; later calls return the existing one. It outlives scene loads and
    // ends with Runtime::Reset. Starting needs a device: without one the manager never becomes
    // initialised.
    static OrbbecManager* CreateOrbbecManager(OrbbecManagerParam param);
    static OrbbecManager* Instance();

    bool IsInited() const { return inited_; }
    // The parameters it was started with; `IsExitOnPause` may be changed while it runs.
    OrbbecManagerParam& Param() { return param_; }
    const OrbbecManagerParam& param() const { return param_; }
    const std::map<int, OrbbecUser>& TrackingUsers() const { return users_; }
    bool IsTrackingUser(int id) const;
    // Both hand joints' world height above the head's.
    bool IsRisingHands(int id) const;
    const std::map<SkeletonJoint, int>& GetJointToIntDict() const;
    void GetDepthSize(int& width, int& height, int& depth) const;
    const UserLabelImage& GetUserLabelMap() const { return label_; }
    void SetStreamFlag(int stream, bool on);
    bool StreamFlag(int stream) const;

    // Frame-start step (internal): takes the latest published frame.
    void Refresh();

private:
    friend void detail::StepDepthCamera();
    OrbbecManagerParam param_;
    bool inited_ = false;
    std::map<int, OrbbecUser> users_;
    UserLabelImage label_;
    std::map<int, bool> streams_;
    uint64_t seenVersion_ = 0;
};

// What a source of tracked users publishes. Thread-safe.
class DepthCameraFeed {
public:
    static void SetDevicePresent(bool present);
    static bool DevicePresent();
    // Replaces the whole set of tracked users with these skeletons (world positions by joint; the
    // screen positions are projected from them).
    static void PublishSkeletons(std::map<int, std::vector<Vector3>> users);
    // Sets, replaces or removes (RemoveBody) one tracked user described as a body.
    static void SetBody(int userId, const SimulatedBody& body);
    static void RemoveBody(int userId);
    static SimulatedBody Body(int userId);  // the body last set for that id, or a default one
    static void Clear();
    // Pixel position of a world point in the depth frame (x right, y down, z the depth).
    static Vector3 Project(Vector3 world, int width, int height);
};

// The SDK's logger: one line per call, tagged "[Orbbec]", at the given level.
enum class OrbbecLogLevel { Verbose = 0, Log = 1, Warning = 2, Error = 3 };

class OrbbecLogger {
public:
    static void Log(OrbbecLogLevel level, const std::string& text);
};

// The object a started manager lives on: quits the application on pause while `IsExitOnPause` is
// set, as the SDK does to release the camera when the game goes to the background.
class OrbbecManagerHost : public MonoBehaviour {
    VANTOR_COMPONENT(OrbbecManagerHost, MonoBehaviour, "Engine.OrbbecManagerHost")
public:
    void OnApplicationPause(bool paused) override;
};

// The SDK's Home-key listener: survives scene loads and, when the Home key goes down, releases the
// camera and quits the application (leaving for the launcher ends a game that holds the camera).
class HomeKeyEvent : public MonoBehaviour {
    VANTOR_COMPONENT(HomeKeyEvent, MonoBehaviour, "Engine.HomeKeyEvent")
public:
    void Awake() override;
    void Update() override;
};

}  // namespace Engine
