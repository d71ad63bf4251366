/*
 * Turns published skeletons and simulated bodies into the user list, joint positions and label
 * image that the game queries. Feed calls change a shared state under its mutex and raise a
 * version number. Once per frame StepDepthCamera completes a pending start and calls Refresh,
 * which copies the feed under the lock and rebuilds the manager's users from that copy. Nobody is
 * listed until a manager exists and a device has been reported present.
 */
#include "engine/input/DepthCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/detail/InputFrame.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Engine {
namespace {

// What sources have published, handed over under the lock.
struct FeedState {
    std::mutex mutex;
    bool device = false;
    std::map<int, std::vector<Vector3>> skeletons;
    std::map<int, SimulatedBody> bodies;
    // Raised by each change to the feed so that Refresh can tell new data from old. It starts at 1
    // because a new manager has seen version 0.
    uint64_t version = 1;
};

FeedState& F() {
    static FeedState f;
    return f;
}

// Has no mutex, unlike the feed, so keep it to the main thread. It owns the manager; callers hold
// plain pointers that die with it.
struct ManagerState {
    std::unique_ptr<OrbbecManager> manager;
    bool initPending = false;
};

ManagerState& M() {
    static ManagerState m;
    return m;
}

const std::map<SkeletonJoint, int>& JointMap() {
    static const std::map<SkeletonJoint, int> map = [] {
        std::map<SkeletonJoint, int> m;
        for (int j = 0; j < kSkeletonJointCount; ++j) m[static_cast<SkeletonJoint>(j)] = j;
        return m;
    }();
    return map;
}

Vector3& At(std::vector<Vector3>& joints, SkeletonJoint j) { return joints[static_cast<int>(j)]; }

}  // namespace

// Only head, neck and the shoulder line follow the lean. The arms run straight up, out or down
// from there, and waist and legs hang from the torso untilted.
std::vector<Vector3> SimulatedBody::Joints() const {
    using J = SkeletonJoint;
    std::vector<Vector3> j(kSkeletonJointCount);
    const float side = std::clamp(leanRight, -1.0f, 1.0f), fwd = std::clamp(leanForward, -1.0f, 1.0f);
    // What is left of a unit vector: leaning 0.6 to the right leaves 0.8 upright, so the head sits
    // 0.27 across and 0.36 above the torso. Two large leans can push the squares past 1, and max
    // then keeps sqrt from returning NaN.
    const float upright = std::sqrt(std::max(0.0f, 1.0f - side * side - fwd * fwd));
    // Unit direction from the torso up the spine; forward is towards the camera (-z).
    const Vector3 spine(side, upright, -fwd);
    const Vector3 right(1.0f, 0.0f, 0.0f);
    auto up = [&](float d) { return torso + spine * d; };
    At(j, J::Torso) = torso;
    At(j, J::Head) = up(kHeadDistance);
    At(j, J::Neck) = up(kHeadDistance * 0.7f);
    At(j, J::Waist) = torso + Vector3(0.0f, -0.15f, 0.0f);
    // The user's right side is reported under the camera's Left labels.
    struct Side {
        float sign;
        Arm arm;
        J collar, shoulder, elbow, wrist, hand, tip, hip, knee, ankle, foot;
    };
    const Side sides[] = {
        {1.0f, rightArm, J::LeftCollar, J::LeftShoulder, J::LeftElbow, J::LeftWrist, J::LeftHand, J::LeftFingertip,
         J::LeftHip, J::LeftKnee, J::LeftAnkle, J::LeftFoot},
        {-1.0f, leftArm, J::RightCollar, J::RightShoulder, J::RightElbow, J::RightWrist, J::RightHand,
         J::RightFingertip, J::RightHip, J::RightKnee, J::RightAnkle, J::RightFoot},
    };
    for (const Side& s : sides) {
        const Vector3 neck = At(j, J::Neck);
        At(j, s.collar) = neck + right * (0.08f * s.sign);
        const Vector3 shoulder = neck + right * (0.18f * s.sign);
        At(j, s.shoulder) = shoulder;
        const Arm pose = handsUp ? Arm::Up : s.arm;
        const Vector3 dir = pose == Arm::Up ? Vector3(0.0f, 1.0f, 0.0f)
                            : pose == Arm::Out ? right * s.sign
                                               : Vector3(0.0f, -1.0f, 0.0f);
        At(j, s.elbow) = shoulder + dir * kArmSegment;
        At(j, s.wrist) = shoulder + dir * (kArmSegment * 1.9f);
        // Two segments make 0.6. On an upright body raised hands end 0.915 above the torso, with
        // the head at 0.45, while Out leaves them at 0.315, so IsRisingHands is true for Up alone.
        At(j, s.hand) = shoulder + dir * (kArmSegment * 2.0f);
        At(j, s.tip) = shoulder + dir * (kArmSegment * 2.3f);
        const Vector3 hip = torso + Vector3(0.1f * s.sign, -0.25f, 0.0f);
        At(j, s.hip) = hip;
        At(j, s.knee) = hip + Vector3(0.0f, -0.45f, 0.0f);
        At(j, s.ankle) = hip + Vector3(0.0f, -0.85f, 0.0f);
        At(j, s.foot) = hip + Vector3(0.0f, -0.9f, -0.1f);
    }
    return j;
}

bool OrbbecManager::HasOrbbecDevice() { return DepthCameraFeed::DevicePresent(); }

// Once a manager exists, param is ignored. The first call only marks the start as pending, and the
// input step registered here completes it in a later frame.
OrbbecManager* OrbbecManager::CreateOrbbecManager(OrbbecManagerParam param) {
    detail::EnsureInputStep();
    ManagerState& m = M();
    if (m.manager) return m.manager.get();
    m.manager = std::make_unique<OrbbecManager>();
    m.manager->param_ = std::move(param);
    m.initPending = true;
    GameObject* host = GameObject::Create("OrbbecManager");
    host->AddComponent<OrbbecManagerHost>();
    DontDestroyOnLoad(host);
    return m.manager.get();
}

OrbbecManager* OrbbecManager::Instance() { return M().manager.get(); }

bool OrbbecManager::IsTrackingUser(int id) const { return id != 0 && users_.count(id) > 0; }

// An unknown id or a hand level with the head gives false. The indexing relies on Refresh storing
// no skeleton shorter than kSkeletonJointCount.
bool OrbbecManager::IsRisingHands(int id) const {
    auto it = users_.find(id);
    if (it == users_.end()) return false;
    const auto& w = it->second.BoneWorldPos;
    const float head = w[static_cast<int>(SkeletonJoint::Head)].y;
    return w[static_cast<int>(SkeletonJoint::LeftHand)].y > head && w[static_cast<int>(SkeletonJoint::RightHand)].y > head;
}

const std::map<SkeletonJoint, int>& OrbbecManager::GetJointToIntDict() const { return JointMap(); }

void OrbbecManager::GetDepthSize(int& width, int& height, int& depth) const {
    if (!inited_) {
        width = height = depth = 0;
        return;
    }
    const OrbbecResolution r = param_.IsCustomResolution ? param_.CurResolution : OrbbecResolution{};
    width = r.depthWidth;
    height = r.depthHeight;
    depth = 10000;  // millimetres of range
}

void OrbbecManager::SetStreamFlag(int stream, bool on) { streams_[stream] = on; }

bool OrbbecManager::StreamFlag(int stream) const {
    auto it = streams_.find(stream);
    return it != streams_.end() && it->second;
}

// Projects and paints after releasing the lock, so publishers don't wait for that work. Users and
// label image are rebuilt from nothing, which is how someone missing from the latest data
// disappears.
void OrbbecManager::Refresh() {
    FeedState& f = F();
    std::map<int, std::vector<Vector3>> skeletons;
    {
        std::lock_guard lock(f.mutex);
        if (!f.device) {
            // Unplugged: the device stops reporting anyone.
            users_.clear();
            // seenVersion_ stays as it was. Plugging the device back in raises the version, so the
            // users are then rebuilt.
            return;
        }
        if (f.version == seenVersion_ && inited_) return;
        seenVersion_ = f.version;
        skeletons = f.skeletons;
        for (const auto& [id, body] : f.bodies) skeletons[id] = body.Joints();
    }
    if (!inited_) return;
    int w, h, d;
    GetDepthSize(w, h, d);
    users_.clear();
    label_ = UserLabelImage{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, 0)};
    for (auto& [id, joints] : skeletons) {
        // Joints are looked up by index up to 24, so a shorter skeleton is dropped whole. Id 0 is
        // reserved for empty label pixels.
        if (id <= 0 || static_cast<int>(joints.size()) < kSkeletonJointCount) continue;
        OrbbecUser u;
        u.UserID = id;
        u.BoneWorldPos = joints;
        u.BoneScreenPos.reserve(joints.size());
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (const Vector3& p : joints) {
            const Vector3 s = DepthCameraFeed::Project(p, w, h);
            u.BoneScreenPos.push_back(s);
            x0 = std::min(x0, static_cast<int>(s.x));
            y0 = std::min(y0, static_cast<int>(s.y));
            x1 = std::max(x1, static_cast<int>(s.x));
            y1 = std::max(y1, static_cast<int>(s.y));
        }
        // Fills the rectangle around the projected joints, clipped to the image. Ids come in
        // ascending order, so the higher one wins where rectangles overlap, and ids above 255 are
        // stored as 255.
        for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(w - 1, x1); ++x)
                label_.pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::min(id, 255));
        users_.emplace(id, std::move(u));
    }
}

void DepthCameraFeed::SetDevicePresent(bool present) {
    detail::EnsureInputStep();
    std::lock_guard lock(F().mutex);
    F().device = present;
    ++F().version;
}

bool DepthCameraFeed::DevicePresent() {
    std::lock_guard lock(F().mutex);
    return F().device;
}

// Drops the bodies too, so that an id has one source at a time. SetBody keeps the same rule for
// its own id.
void DepthCameraFeed::PublishSkeletons(std::map<int, std::vector<Vector3>> users) {
    std::lock_guard lock(F().mutex);
    F().skeletons = std::move(users);
    F().bodies.clear();
    ++F().version;
}

void DepthCameraFeed::SetBody(int userId, const SimulatedBody& body) {
    std::lock_guard lock(F().mutex);
    F().bodies[userId] = body;
    F().skeletons.erase(userId);
    ++F().version;
}

void DepthCameraFeed::RemoveBody(int userId) {
    std::lock_guard lock(F().mutex);
    F().bodies.erase(userId);
    F().skeletons.erase(userId);
    ++F().version;
}

SimulatedBody DepthCameraFeed::Body(int userId) {
    std::lock_guard lock(F().mutex);
    auto it = F().bodies.find(userId);
    return it == F().bodies.end() ? SimulatedBody{} : it->second;
}

void DepthCameraFeed::Clear() {
    std::lock_guard lock(F().mutex);
    F().skeletons.clear();
    F().bodies.clear();
    ++F().version;
}

Vector3 DepthCameraFeed::Project(Vector3 p, int width, int height) {
    // A 60 degree wide view: focal length in pixels = half the width / tan(30 degrees).
    const float focal = 0.5f * static_cast<float>(width) / 0.57735f;
    // Keeps the division away from zero and negative depths, while the returned z is the unclamped
    // one. At 320 x 240 the focal length is about 277, so (0, 0.45, 2.5) lands near x 160, y 70.
    const float z = p.z > 0.01f ? p.z : 0.01f;
    return {0.5f * width + p.x / z * focal, 0.5f * height - p.y / z * focal, p.z};
}

void OrbbecLogger::Log(OrbbecLogLevel level, const std::string& text) {
    const std::string line = "[Orbbec] " + text;
    switch (level) {
        case OrbbecLogLevel::Verbose:
        case OrbbecLogLevel::Log: Debug::Log(line); break;
        case OrbbecLogLevel::Warning: Debug::LogWarning(line); break;
        case OrbbecLogLevel::Error: Debug::LogError(line); break;
    }
}

// Reads the flag at the moment of pausing, so a change made through Param() counts from the next
// pause on.
void OrbbecManagerHost::OnApplicationPause(bool paused) {
    OrbbecManager* m = OrbbecManager::Instance();
    if (!paused || !m || !m->Param().IsExitOnPause) return;
    OrbbecLogger::Log(OrbbecLogLevel::Log, "Application paused: exit");
    Application::Quit(0);
}

void HomeKeyEvent::Awake() { DontDestroyOnLoad(gameObject()); }

void HomeKeyEvent::Update() {
    if (!Input::GetKeyDown(KeyCode::Home)) return;
    OrbbecLogger::Log(OrbbecLogLevel::Log, "Home key: exit");
    if (OrbbecManager* m = OrbbecManager::Instance()) m->SetStreamFlag(1, false);
    Application::Quit(0);
}

namespace detail {

void StepDepthCamera() {
    ManagerState& m = M();
    if (!m.manager) return;
    if (m.initPending && DepthCameraFeed::DevicePresent()) {
        // The device answers on the frame after it was started.
        m.initPending = false;
        m.manager->inited_ = true;
        // Zero matches no feed version, so the Refresh below does a full rebuild. The callback
        // runs before it and still finds the user list empty.
        m.manager->seenVersion_ = 0;
        if (m.manager->param_.OrbbecInitResourceCallBack) m.manager->param_.OrbbecInitResourceCallBack();
    }
    m.manager->Refresh();
}

// Destroys the manager, so pointers handed out earlier must not be used afterwards. The version
// moves on rather than returning to 1.
void ResetDepthCamera() {
    M() = ManagerState{};
    std::lock_guard lock(F().mutex);
    F().device = false;
    F().skeletons.clear();
    F().bodies.clear();
    ++F().version;
}

}  // namespace detail
}  // namespace Engine
