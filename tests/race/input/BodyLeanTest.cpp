// Body-lean steering: binding a body in front of the depth camera, its calibration, the lean values
// and gestures, the prompt, and the body-lean input source on a bike.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/DepthCamera.h"
#include "engine/input/InputScript.h"
#include "race/input/BikeInput.h"
#include "race/input/BikeInputContext.h"
#include "race/input/BikeInputSomatosensory.h"
#include "race/input/OrbbecDemo.h"
#include "race/input/OrbbecSensingManager.h"
#include "race/input/OrbbecTrackingUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace Game;
using Engine::DepthCameraFeed;
using Engine::Runtime;
using Engine::Vector3;
using J = Engine::SkeletonJoint;

namespace {

// A body of simple numbers: head one unit above the torso, arms of two half-unit segments. Arms
// are the user's own; the camera reports the user's right side under its Left labels, with x
// growing towards the user's right.
struct Body {
    // Two units in front of the camera and on its axis, so x is 0 unless a test moves the body
    // sideways.
    Vector3 torso{0, 0, 2};
    float leanX = 0, leanZ = 0;  // the head's offset from straight above the torso
    // Offsets of length 1, so the calibrated arm length is 1 as well. The default lets both arms
    // hang, which triggers no gesture.
    Vector3 rightHand{0, -1, 0}, leftHand{0, -1, 0};  // from the shoulder
    static Body HandsUp() {
        Body b;
        b.rightHand = b.leftHand = {0, 1, 0};
        return b;
    }
    std::vector<Vector3> Joints() const {
        // Joints not set below lie on the torso, so each entry of the list is a usable position.
        std::vector<Vector3> j(Engine::kSkeletonJointCount, torso);
        auto at = [&](J joint) -> Vector3& { return j[static_cast<int>(joint)]; };
        // A positive leanZ means towards the camera and is therefore subtracted: leanX 0.25 and
        // leanZ 0.4 put the head of the default body at (0.25, 1, 1.6).
        at(J::Head) = torso + Vector3(leanX, 1, -leanZ);
        // The neck takes 0.8 of the lean at 0.8 of the height, which keeps it on the line from
        // torso to head.
        at(J::Neck) = torso + Vector3(leanX * 0.8f, 0.8f, -leanZ * 0.8f);
        // The shoulders do not follow the lean, so leaning alone changes no arm vector and cannot
        // set off a gesture.
        const Vector3 rs = torso + Vector3(0.2f, 0.8f, 0), ls = torso + Vector3(-0.2f, 0.8f, 0);
        at(J::LeftShoulder) = rs;
        at(J::LeftElbow) = rs + rightHand * 0.5f;
        at(J::LeftHand) = rs + rightHand;
        at(J::RightShoulder) = ls;
        at(J::RightElbow) = ls + leftHand * 0.5f;
        at(J::RightHand) = ls + leftHand;
        return j;
    }
};

// Overrides just what the prop presses need and takes the base class's answers for the rest. Both
// buttons exist, and a test can close the HUD.
class RecordingContext : public BikeInputContext {
public:
    std::vector<std::string> calls;
    bool hud = true;
    bool HudOpen() override { return hud; }
    bool HasEquipPropButton() override { return true; }
    void PressEquipPropButton() override { calls.push_back("equip"); }
    bool HasGamePropButton() override { return true; }
    void PressGamePropButton() override { calls.push_back("game"); }
};

// Provides a depth camera with a device present, a manager whose events are logged by name, and
// helpers to show and bind bodies. The usual order is Start, then Bind, then Show with a pose
// followed by a frame. The joint cache is static, so it is emptied on both sides of a test to keep
// one test's bodies out of the next.
class BodyLeanTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        OrbbecUtils::ResetCache();
        BikeInputContext::Set(&ctx);
        DepthCameraFeed::SetDevicePresent(true);
    }
    void TearDown() override {
        Runtime::Reset();
        OrbbecUtils::ResetCache();
        BikeInputContext::Set(nullptr);
        Engine::Debug::SetConsoleEnabled(true);
    }

    // The race's start-up: the manager from its template, single mode, the camera started.
    OrbbecSensingManager* Start() {
        // Init comes first because instance() is read right after it. The handlers are added
        // before the frame in which the camera answers, so nothing raised from then on is missed.
        BikeOrbecController::Ins().Init();
        OrbbecSensingManager* m = OrbbecSensingManager::instance();
        m->trackedAction.Add([this] { events.push_back("tracked"); });
        m->unTrackedAction.Add([this] { events.push_back("untracked"); });
        m->leftAtkAction.Add([this] { events.push_back("leftAtk"); });
        m->rightAtkAction.Add([this] { events.push_back("rightAtk"); });
        m->leftHandRaiseAction.Add([this] { events.push_back("leftRaise"); });
        m->rightHandRaiseAction.Add([this] { events.push_back("rightRaise"); });
        Runtime::RunFrame();  // the camera answers
        return m;
    }
    // Replaces the whole view: a user left out of the map is gone, and an empty map means nobody
    // is there. The bodies stay in view over later frames until the next call.
    static void Show(std::map<int, Body> bodies) {
        std::map<int, std::vector<Vector3>> users;
        for (const auto& [id, b] : bodies) users[id] = b.Joints();
        DepthCameraFeed::PublishSkeletons(std::move(users));
    }
    // Binds user 1 standing at `torso` and leaves the hands up.
    void Bind(OrbbecSensingManager* m, Vector3 torso = {0, 0, 2}) {
        Body b = Body::HandsUp();
        b.torso = torso;
        Show({{1, b}});
        // Binding takes about 61 frames; the limit of 200 ends the loop if it never succeeds. The
        // ASSERT below returns from this helper alone, so the calling test would go on after a
        // failure.
        for (int i = 0; i < 200 && !m->isActive(); ++i) Runtime::RunFrame();
        ASSERT_TRUE(m->isActive());
        // Drops what the binding itself raised, such as "tracked" and the raise of the hands that
        // are still up.
        events.clear();
    }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    RecordingContext ctx;
    std::vector<std::string> events;
};

}  // namespace

TEST(TrimmedMeanTest, AveragesTheMiddleThirtyPercent) {
    const struct {
        std::vector<float> values;
        float mean;
    } cases[] = {
        {{10, 3, 7, 1, 9, 5, 2, 8, 4, 6}, 5.0f},  // 4th to 6th smallest of ten
        {{42}, 42.0f},
        {{5, 2}, 2.0f},  // the smaller of two
        {{9, 1, 5}, 5.0f},
        {{}, 0.0f},
    };
    // The values come unsorted, so the function has to order them itself. Of ten it averages
    // three, (4 + 5 + 6) / 3 = 5. Short lists still use one value, and an empty list gives 0
    // instead of a division by zero.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(TrimmedMean(c.values), c.mean) << c.values.size() << " values";
    std::vector<float> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back(static_cast<float>(i));
    // Thirty percent of twenty is six values, with seven left out at either end: the mean of 8 to
    // 13 is 10.5.
    EXPECT_FLOAT_EQ(TrimmedMean(twenty), 10.5f);  // 8th to 13th
}

TEST_F(BodyLeanTest, JointsAreMirroredAndScreenHeightGrowsUpwards) {
    Start();
    Body b;
    b.leftHand = {-1, 0, 0};  // the user's own left arm stretched out
    Show({{1, b}});
    Runtime::RunFrame();
    const struct {
        J asked, read;
    } mirrored[] = {{J::LeftHand, J::RightHand},     {J::RightHand, J::LeftHand}, {J::LeftCollar, J::RightCollar},
                    {J::RightFingertip, J::LeftFingertip}, {J::LeftHip, J::RightHip}, {J::RightFoot, J::LeftFoot},
                    {J::Head, J::Head},               {J::Torso, J::Torso},       {J::Invalid, J::Invalid}};
    // Sided joints swap in both directions, while head, torso and Invalid map to themselves.
    for (const auto& c : mirrored) EXPECT_EQ(OrbbecUtils::Mirror(c.asked), c.read) << static_cast<int>(c.asked);
    // After mirroring LeftHand is the user's own left hand, out to the left (smaller x).
    const Vector3 left = OrbbecUtils::GetWorldPos(1, J::LeftHand) - OrbbecUtils::GetWorldPos(1, J::LeftShoulder);
    EXPECT_NEAR(left.x, -1.0f, 1e-6f);
    // The torso lies on the camera's axis and so lands in the middle of the screen at 0.5, 0.5.
    // The z that comes back is 1 and not the depth, which is 2 for this body.
    const Vector3 head = OrbbecUtils::GetScreenPercentPos(1, J::Head), torso = OrbbecUtils::GetScreenPercentPos(1, J::Torso);
    EXPECT_NEAR(torso.x, 0.5f, 1e-5f);
    EXPECT_NEAR(torso.y, 0.5f, 1e-5f);
    EXPECT_GT(head.y, torso.y) << "the head is higher up the screen";
    EXPECT_EQ(head.z, 1.0f);
    EXPECT_EQ(OrbbecUtils::GetWorldPos(7, J::Head), Vector3()) << "an unknown user reads zero";
    // Id 0 stands for nobody, as in the bindUser of a cancelled binding, so reading it must be
    // harmless.
    EXPECT_EQ(OrbbecUtils::GetScreenPercentPos(0, J::Head), Vector3());
}

TEST_F(BodyLeanTest, BindingNeedsTheHandsUpForASecondAndCalibratesThePose) {
    OrbbecSensingManager* m = Start();
    ASSERT_TRUE(m->orbbecTrackingUI) << "the template's prompt";
    Engine::GameObject* prompt = m->orbbecTrackingUI->gameObject();
    Show({{1, Body::HandsUp()}});
    Runtime::RunFrame();  // found: binding starts
    // tplayer1 is the record of a binding in progress. It exists from the frame in which the body
    // is found and is null once binding has succeeded, so it must not be used after that.
    ASSERT_TRUE(m->tplayer1());
    EXPECT_EQ(m->tplayer1()->trackingState, TrackingState::tracking);
    EXPECT_EQ(m->tplayer1()->bindUser, 1);
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_TRUE(Engine::OrbbecManager::Instance()->StreamFlag(1)) << "the label stream is on while binding";
    int frames = 0;
    while (!m->isActive() && frames < 200) {
        Runtime::RunFrame();
        ++frames;
        if (frames == 30) {
            // The bar shows the share of the second that has passed: 30 of 60 frames is 0.5. The
            // tolerance is a little over one frame, 1/60 or about 0.017.
            EXPECT_NEAR(m->orbbecTrackingUI->player1Img->fillAmount(), 0.5f, 0.02f);
            EXPECT_EQ(m->orbbecTrackingUI->player1Img->barCanvasGroup->alpha, 1.0f);
        }
    }
    // The count starts after the frame that found the body. One frame of slack allows for rounding
    // when 1/60 s steps are added up to a second.
    EXPECT_NEAR(frames, 60, 1) << "one second of 1/60 s frames";
    EXPECT_EQ(Count("tracked"), 1);
    EXPECT_EQ(Count("untracked"), 0) << "the first binding raises no untracked";
    EXPECT_EQ(Count("leftRaise"), 1) << "the hands are still up when the gestures start";
    // The body was built with a head one unit above the torso and arms of length 1, so the
    // calibration has to measure 1 for all three.
    EXPECT_NEAR(m->trackingDistanceFromHeadToTorso, 1.0f, 1e-5f);
    EXPECT_NEAR(m->trackingDistanceFromRightShoulderToHand, 1.0f, 1e-5f);
    EXPECT_NEAR(m->trackingDistanceFromLeftShoulderToHand, 1.0f, 1e-5f);
    EXPECT_EQ(m->tplayer1(), nullptr) << "the binding records are dropped";
    // The prompt and the label stream are switched off with the next frame, not in the one that
    // completes the binding.
    Runtime::RunFrame();
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(Engine::OrbbecManager::Instance()->StreamFlag(1));
    EXPECT_FALSE(m->UseLabelTexture);
}

TEST_F(BodyLeanTest, TwoFramesWithoutRaisedHandsAreToleratedTheThirdCancels) {
    OrbbecSensingManager* m = Start();
    Show({{1, Body::HandsUp()}});
    Runtime::RunFrames(11);  // found, then ten samples
    // The frame that finds the body stores no sample; the ten after it store one each.
    ASSERT_EQ(m->tplayer1()->_trackingBoneWorldPosDictList.size(), 10u);
    Show({{1, Body{}}});
    Runtime::RunFrames(2);
    EXPECT_EQ(m->tplayer1()->trackingState, TrackingState::tracking);
    EXPECT_EQ(m->tplayer1()->trackingMissCnt, 2);
    Show({{1, Body::HandsUp()}});
    Runtime::RunFrame();
    EXPECT_EQ(m->tplayer1()->trackingMissCnt, 0) << "a raised frame forgives the misses";
    Show({{1, Body{}}});
    // The two earlier misses were wiped out by the raised frame, so it takes three fresh ones in a
    // row to cancel.
    Runtime::RunFrames(3);
    EXPECT_EQ(m->tplayer1()->trackingState, TrackingState::none);
    // Cancelling puts the whole record back, user, samples and time, so a later attempt starts
    // from zero. No event is raised, because nobody had been bound.
    EXPECT_EQ(m->tplayer1()->bindUser, 0);
    EXPECT_TRUE(m->tplayer1()->_trackingBoneWorldPosDictList.empty());
    EXPECT_EQ(m->tplayer1()->trackingTime, 0.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(BodyLeanTest, LeanValuesAndGesturesOnTheirRisingEdge) {
    OrbbecSensingManager* m = Start();
    Bind(m);
    Body b;
    b.leanX = 0.25f;
    b.leanZ = 0.4f;  // towards the camera
    // This body's arms hang, so it also lowers the hands that Bind left up. Without that the raise
    // gestures below would have no rising edge.
    Show({{1, b}});
    Runtime::RunFrame();
    // For a body with one unit from torso to head the lean values equal the head's offsets.
    // Positive means to the user's right and towards the camera.
    EXPECT_NEAR(m->horizontalValue(), 0.25f, 1e-6f);
    EXPECT_NEAR(m->verticalValue(), 0.4f, 1e-6f);

    // Each gesture: the arm pose and the event it raises once while held.
    const struct {
        Vector3 right, left;
        const char* event;
    } gestures[] = {
        {{1, 0, 0}, {0, -1, 0}, "rightAtk"},
        {{0, -1, 0}, {-1, 0, 0}, "leftAtk"},
        {{0, -1, 0}, {0, 1, 0}, "leftRaise"},
        {{0, 1, 0}, {0, -1, 0}, "rightRaise"},
    };
    for (const auto& g : gestures) {
        SCOPED_TRACE(g.event);
        events.clear();
        Body pose;
        pose.rightHand = g.right;
        pose.leftHand = g.left;
        Show({{1, pose}});
        // Five frames of the same pose must raise the event once. Comparing the whole list also
        // shows that a stretched arm is not taken for a raised one, nor the other way round.
        Runtime::RunFrames(5);
        EXPECT_EQ(events, std::vector<std::string>{g.event});
        Show({{1, Body{}}});
        Runtime::RunFrame();
        Show({{1, pose}});
        Runtime::RunFrame();
        // The list was not cleared in between, so the second raise brings the count to 2. A single
        // frame with the arm down is enough to arm the gesture again.
        EXPECT_EQ(Count(g.event), 2) << "again after the arm came down";
        Show({{1, Body{}}});
        Runtime::RunFrame();
    }
    // Just under the threshold is not above it.
    events.clear();
    Body edge;
    edge.rightHand = {0.69f, 0, 0};
    Show({{1, edge}});
    Runtime::RunFrame();
    // The value is published below the threshold too; just the event is held back. The next pose
    // goes from 0.69 to 0.71 without lowering the arm, and crossing the threshold is what raises
    // it.
    EXPECT_NEAR(m->rightAtkValue, 0.69f, 1e-5f);
    EXPECT_TRUE(events.empty());
    edge.rightHand = {0.71f, 0, 0};
    Show({{1, edge}});
    Runtime::RunFrame();
    EXPECT_EQ(events, std::vector<std::string>{"rightAtk"});
}

TEST_F(BodyLeanTest, LosingTheBodyBindsAgainAndPublishesNothingMeanwhile) {
    OrbbecSensingManager* m = Start();
    Bind(m);
    Body lean;
    lean.leanX = 0.5f;
    Show({{1, lean}});
    Runtime::RunFrame();
    EXPECT_GT(m->horizontalValue(), 0.4f);
    // Nobody is in view any more. The lean must drop to 0 at once, or the bike would go on
    // steering by the last pose, here 0.5.
    Show({});
    Runtime::RunFrame();
    EXPECT_EQ(events, std::vector<std::string>{"untracked"});
    EXPECT_EQ(m->player1()->UserId(), 1) << "kept until someone else is bound";
    EXPECT_FALSE(m->isActive());
    EXPECT_TRUE(m->isTracking());
    EXPECT_EQ(m->horizontalValue(), 0.0f);
    EXPECT_TRUE(m->orbbecTrackingUI->gameObject()->activeSelf()) << "the prompt is back";
    // The same body back in view: found again at once, without a new binding.
    Show({{1, lean}});
    Runtime::RunFrame();
    EXPECT_TRUE(m->isActive());
    EXPECT_FALSE(m->isTracking());
    // Bind cleared the list, so this one "tracked" comes from the return itself, although the
    // hands stayed down.
    EXPECT_EQ(Count("tracked"), 1);
    EXPECT_GT(m->horizontalValue(), 0.4f);
    Show({});
    Runtime::RunFrame();
    EXPECT_EQ(Count("untracked"), 2) << "and a second loss is reported again";
    // Cuts the list back to one entry, so the counts after the change of user show one new
    // "tracked" and no further "untracked".
    events = {"untracked"};
    // Someone else steps in and raises both hands: bound in their place.
    Show({{2, Body::HandsUp()}});
    // One frame to find the body and about 60 to bind it, with a few to spare.
    for (int i = 0; i < 70; ++i) Runtime::RunFrame();
    EXPECT_TRUE(m->isActive());
    EXPECT_EQ(m->player1()->UserId(), 2);
    EXPECT_EQ(Count("untracked"), 1);
    EXPECT_EQ(Count("tracked"), 1);
    // Without the prompt allowed it stays hidden while binding.
    m->showTrackingUI = false;
    Show({});
    Runtime::RunFrames(2);
    EXPECT_FALSE(m->orbbecTrackingUI->gameObject()->activeSelf());
}

TEST_F(BodyLeanTest, TwoPlayersAreOrderedLeftToRightWhoeverWasBoundFirst) {
    OrbbecSensingManager* m = Start();
    m->SetPlayerMode(PlayerMode::two);
    Body right = Body::HandsUp(), left = Body::HandsUp();
    right.torso = {0.6f, 0, 2};
    left.torso = {-0.6f, 0, 2};
    // The body on the right raises its hands first and alone.
    Show({{1, right}, {2, Body{}}});
    // User 2 is in view with hanging arms and so does not start to bind; user 1 gets the first
    // record just by being the first with raised hands.
    Runtime::RunFrames(20);
    ASSERT_EQ(m->tplayer1()->bindUser, 1);
    EXPECT_EQ(m->tplayer2()->trackingState, TrackingState::none);
    // The bar is chosen by where the body stands, not by which record it has: user 1 is in the
    // first record but fills the second bar. About 19 of 60 frames have counted, some 0.3.
    EXPECT_GT(m->orbbecTrackingUI->player2Img->fillAmount(), 0.2f) << "a lone body right of centre fills bar 2";
    EXPECT_EQ(m->orbbecTrackingUI->player1Img->fillAmount(), 0.0f);
    EXPECT_FALSE(m->orbbecTrackingUI->isSingleMode());
    Show({{1, right}, {2, left}});
    for (int i = 0; i < 120 && !m->isActive(); ++i) Runtime::RunFrame();
    ASSERT_TRUE(m->isActive());
    // The final order goes by x, and smaller is further left: user 2 at -0.6 comes before user 1
    // at 0.6, although user 1 was bound first.
    EXPECT_EQ(m->player1()->UserId(), 2) << "the left body is player 1";
    EXPECT_EQ(m->player2()->UserId(), 1);
    EXPECT_EQ(Count("tracked"), 1);
    m->SetPlayerMode(PlayerMode::single);
    // Going back to single mode drops the second player at once, without a frame in between.
    EXPECT_EQ(m->player2(), nullptr);
}

TEST_F(BodyLeanTest, ALoneBodyAtTheCentreFillsPlayerOnesBar) {
    OrbbecSensingManager* m = Start();
    m->SetPlayerMode(PlayerMode::two);
    Show({{1, Body::HandsUp()}});  // torso x exactly 0
    Runtime::RunFrames(10);
    // An x of exactly 0 counts as the left side. Of the ten frames about nine count towards the
    // bar, which is 0.15.
    EXPECT_GT(m->orbbecTrackingUI->player1Img->fillAmount(), 0.1f);
    EXPECT_EQ(m->orbbecTrackingUI->player2Img->fillAmount(), 0.0f);
    // The unused bar is hidden altogether, not just left empty.
    EXPECT_EQ(m->orbbecTrackingUI->player2Img->barCanvasGroup->alpha, 0.0f);
}

TEST_F(BodyLeanTest, WithoutADeviceTheCameraNeverStartsAndNothingIsPublished) {
    DepthCameraFeed::SetDevicePresent(false);
    // The capture has to exist before Start, since the error is logged during the start-up.
    Engine::LogCapture logs;
    OrbbecSensingManager* m = Start();
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1u) << "Can't find orbbec device.";
    Show({{1, Body::HandsUp()}});
    // Twice the time a binding takes, so the checks below do not pass merely because it was still
    // under way.
    Runtime::RunFrames(120);
    EXPECT_FALSE(OrbbecSensingManager::IsDeviceInited());
    EXPECT_FALSE(m->isTracking());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(m->orbbecTrackingUI->gameObject()->activeSelf());
    EXPECT_FALSE(BikeOrbecController::HasOrbbecDevice());
}

TEST_F(BodyLeanTest, BodyLeanSourceSteersDriftsAndBoostsByTheLean) {
    OrbbecSensingManager* m = Start();
    // The manager is already running when the source is added here; the next test covers the
    // opposite order.
    Engine::GameObject* bike = Engine::GameObject::Create("Bike");
    auto* input = bike->AddComponent<BikeInput>();
    std::vector<std::string> raised;
    input->OnDrift += [&] { raised.push_back("drift"); };
    input->OnBoost += [&] { raised.push_back("boost"); };
    auto* source = dynamic_cast<BikeInputSomatosensory*>(BikeInputSources::Use(*bike, GameControlMode::Somatosensory));
    ASSERT_TRUE(source);
    EXPECT_EQ(BikeInputSomatosensory::Ins(), source);

    // Before a body is bound: straight ahead at full throttle, whatever the keyboard says.
    Engine::InputFeed::KeyDown(Engine::KeyCode::RightArrow);
    Runtime::RunFrames(10);
    EXPECT_EQ(input->Horizontal(), 0.0f);
    EXPECT_EQ(input->Vertical(), 1.0f);
    Engine::InputFeed::KeyUp(Engine::KeyCode::RightArrow);
    Bind(m);
    // Bind runs many frames with the source enabled, so anything raised on the way is dropped
    // before the cases start.
    raised.clear();

    const struct {
        float lean, steer;
        bool drift;
    } cases[] = {{0.1f, 0.0f, false}, {0.5f, 0.9f, false}, {0.51f, 0.918f, true}, {0.6f, 1.0f, true},
                 {-0.51f, -0.918f, true}, {-0.05f, 0.0f, false}};
    // Steering is 1.8 times the lean, clamped: 0.5 gives 0.9, 0.51 gives 0.918, and 0.6 would give
    // 1.08 but stops at 1. Small leans such as 0.1 are ignored, so standing not quite straight
    // does not steer. The drift needs more than 0.5 to either side, which is why 0.5 itself raises
    // none.
    for (const auto& c : cases) {
        Body b;
        b.leanX = c.lean;
        Show({{1, b}});
        raised.clear();
        Runtime::RunFrame();
        EXPECT_NEAR(input->Horizontal(), c.steer, 1e-5f) << c.lean;
        EXPECT_EQ(!raised.empty() && raised[0] == "drift", c.drift) << c.lean;
    }
    // Forward lean: exactly 0.3 does not boost, 0.31 boosts every frame.
    for (const float forward : {0.3f, 0.31f}) {
        Body b;
        b.leanZ = forward;
        Show({{1, b}});
        raised.clear();
        Runtime::RunFrames(3);
        // Boost follows the pose and not its rising edge: three frames held at 0.31 raise it three
        // times.
        EXPECT_EQ(std::count(raised.begin(), raised.end(), "boost"), forward > 0.3f ? 3 : 0) << forward;
    }
}

TEST_F(BodyLeanTest, RaisingAHandPressesTheHudsPropButtons) {
    Engine::GameObject* bike = Engine::GameObject::Create("Bike");
    bike->AddComponent<BikeInput>();
    BikeInputSources::Use(*bike, GameControlMode::Somatosensory);
    Runtime::RunFrames(3);  // the source waits for a manager
    // From here on the fixture's list no longer receives the gestures the source has taken over,
    // so this test reads the context's calls. Bind still works because it waits for isActive, not
    // for an event.
    OrbbecSensingManager* m = Start();  // its frame lets the source replace the test's handlers
    Bind(m);
    // Bind holds both hands up, which can already press the prop buttons, so those calls are
    // discarded.
    ctx.calls.clear();
    Body down, left, right;
    left.leftHand = {0, 1, 0};
    right.rightHand = {0, 1, 0};
    // The hands go down first and between the raises, because a press needs a rising edge. The
    // left hand gives "equip" and the right hand "game".
    for (const Body* pose : {&down, &left, &down, &right, &down}) {
        Show({{1, *pose}});
        Runtime::RunFrame();
    }
    EXPECT_EQ(ctx.calls, (std::vector<std::string>{"equip", "game"}));
    // The tutorial waits for a raised left hand with a handler of its own on top, then removes it.
    int guide = 0;
    const int token = m->leftHandRaiseAction.Add([&guide] { ++guide; });
    Show({{1, left}});
    Runtime::RunFrame();
    m->leftHandRaiseAction.Remove(token);
    Show({{1, down}});
    Runtime::RunFrame();
    Show({{1, left}});
    Runtime::RunFrame();
    EXPECT_EQ(guide, 1);
    // Both left raises pressed the equip button, with the extra handler and after its removal, so
    // removing one token must leave the source's own handler in place.
    EXPECT_EQ(ctx.calls, (std::vector<std::string>{"equip", "game", "equip", "equip"}));
    Show({{1, down}});
    Runtime::RunFrame();
    ctx.hud = false;
    Show({{1, left}});
    Runtime::RunFrame();
    EXPECT_EQ(ctx.calls.size(), 4u) << "no HUD, no press";
}

TEST_F(BodyLeanTest, AScriptedBodyBindsAndSteers) {
    OrbbecSensingManager* m = Start();
    Engine::InputScript script;
    std::string error;
    // The hands go up at 3 and binding takes about 61 frames, so it is finished before they come
    // down at 80. The lean given there is then what the 85th frame reads.
    ASSERT_TRUE(Engine::InputScript::Parse("@3 body 1 hands up\n@80 body 1 hands down lean 0.3 0\n", script, error))
        << error;
    Engine::InputScript::Play(script);
    Runtime::RunFrames(85);
    ASSERT_TRUE(m->isActive());
    EXPECT_NEAR(m->horizontalValue(), 0.3f, 1e-4f);
}

TEST_F(BodyLeanTest, TheDemoStartsTheCameraListsItsEventsAndShowsTheLean) {
    Engine::GameObject* root = Engine::GameObject::Create("Demo");
    // The object stays inactive until its buttons and text are assigned below, so the demo does
    // not wake with empty references.
    root->SetActive(false);
    auto* demo = root->AddComponent<Demo>();
    const auto button = [root](const char* name) {
        Engine::GameObject* g = Engine::GameObject::Create(name);
        g->transform()->SetParent(root->transform(), false);
        Engine::GameObject* label = Engine::GameObject::Create("Label");
        label->transform()->SetParent(g->transform(), false);
        // The label's text sits on a child, which is why the checks below look for it with
        // GetComponentInChildren.
        label->AddComponent<Engine::Text>();
        return g->AddComponent<Engine::Button>();
    };
    demo->startBtn = button("Start");
    demo->topBtn = button("Top");
    demo->bottomBtn = button("Bottom");
    demo->leftBtn = button("Left");
    demo->rightBtn = button("Right");
    demo->infoText = Engine::GameObject::Create("Info")->AddComponent<Engine::Text>();
    root->SetActive(true);
    Runtime::RunFrame();
    demo->startBtn->Press();
    Runtime::RunFrame();
    EXPECT_EQ(demo->lines(), (std::deque<std::string>{"info:", "OnDeviceInit"}));
    // This test does not call Start: the demo's button has already started the manager, and its
    // instance is bound here.
    Bind(OrbbecSensingManager::instance());
    Body b;
    // To the right and away from the camera, so the right and bottom buttons light up with the
    // values to two decimals, while the top button's label stays empty.
    b.leanX = 0.3f;
    b.leanZ = -0.2f;
    Show({{1, b}});
    Runtime::RunFrames(2);
    EXPECT_TRUE(demo->rightBtn->isSelected());
    EXPECT_FALSE(demo->leftBtn->isSelected());
    EXPECT_TRUE(demo->bottomBtn->isSelected());
    EXPECT_EQ(demo->rightBtn->GetComponentInChildren<Engine::Text>()->text(), "0.30");
    EXPECT_EQ(demo->bottomBtn->GetComponentInChildren<Engine::Text>()->text(), "-0.20");
    EXPECT_EQ(demo->topBtn->GetComponentInChildren<Engine::Text>()->text(), "");
    // Gestures fill the list; it keeps the last ten lines.
    for (int i = 0; i < 6; ++i) {
        Body arm;
        arm.rightHand = {1, 0, 0};
        Show({{1, arm}});
        Runtime::RunFrame();
        Show({{1, Body{}}});
        Runtime::RunFrame();
    }
    EXPECT_EQ(demo->lines().size(), 10u);
    EXPECT_EQ(demo->lines().back(), "OnRightAtkAction");
    EXPECT_NE(demo->lines().front(), "info:");
    EXPECT_NE(demo->infoText->text().find("OnRightAtkAction"), std::string::npos);
}
