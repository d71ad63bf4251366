/*
 * Drives the engine one frame at a time and checks what game code reads back from keys, axes,
 * touches, sensors, text scripts and the depth camera. A test hands events to InputFeed,
 * InputScript or DepthCameraFeed, runs a frame so that they take effect, then reads the result
 * through Input or OrbbecManager. Reading before the frame shows the old state, so the order feed,
 * run, read matters throughout. Frames last 1/60 s, which the axis numbers rest on, and the tests
 * that count frames expect the first one they run to be number 1.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/DepthCamera.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

#include "../core/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

using namespace Engine;

namespace {

// Adds nothing to EngineTest; it gives these tests a suite name of their own while setup and
// teardown come from the shared fixture.
class InputTest : public EngineTest {};

struct KeyFrame {
    bool held, down, up;
};

// Samples the three key queries together with no frame run between them, so that the flags
// describe the same moment.
KeyFrame Read(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }

// Compares the whole state of a key, because a wrong flag often shows only beside the other two.
// The text in when is added to a failure, as one test calls this at several stages.
void ExpectKey(KeyCode k, bool held, bool down, bool up, const char* when) {
    const KeyFrame f = Read(k);
    EXPECT_EQ(f.held, held) << when;
    EXPECT_EQ(f.down, down) << when;
    EXPECT_EQ(f.up, up) << when;
}

}  // namespace

// Follows one key through its life. The event is held back until the next frame, so the first
// check still sees nothing. Down and up each last a single frame, while held stays true from the
// press up to the frame of the release.
TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
    InputFeed::KeyDown(KeyCode::Space);
    ExpectKey(KeyCode::Space, false, false, false, "before the next frame");
    Runtime::RunFrame();
    ExpectKey(KeyCode::Space, true, true, false, "frame of the press");
    EXPECT_TRUE(Input::anyKeyDown());
    Runtime::RunFrame();
    ExpectKey(KeyCode::Space, true, false, false, "held");
    InputFeed::KeyDown(KeyCode::Space);  // a repeat while held is no new press
    Runtime::RunFrame();
    ExpectKey(KeyCode::Space, true, false, false, "repeat");
    InputFeed::KeyUp(KeyCode::Space);
    Runtime::RunFrame();
    ExpectKey(KeyCode::Space, false, false, true, "frame of the release");
    Runtime::RunFrame();
    ExpectKey(KeyCode::Space, false, false, false, "after");
    EXPECT_FALSE(Input::anyKey());
}

// A press and release that arrive before the same frame must not cancel out: held ends false, yet
// both down and up are reported. Game code that looks only at GetKeyDown would otherwise miss a
// quick press.
TEST_F(InputTest, PressAndReleaseInOneFrameAndTapsAreSeen) {
    InputFeed::KeyDown(KeyCode::JoystickButton0);
    InputFeed::KeyUp(KeyCode::JoystickButton0);
    Runtime::RunFrame();
    ExpectKey(KeyCode::JoystickButton0, false, true, true, "press and release at once");
    // Tap spreads its release over to the following frame, unlike the pair above, so the key
    // counts as held for one frame. Code 10 is the same key as KeyCode::LineFeed.
    InputFeed::Tap(static_cast<KeyCode>(10));
    Runtime::RunFrame();
    ExpectKey(KeyCode::LineFeed, true, true, false, "tap, first frame");
    Runtime::RunFrame();
    ExpectKey(KeyCode::LineFeed, false, false, true, "tap, second frame");
}

// Turns a sample of keys into names and back, so the two conversions have to agree.
TEST_F(InputTest, KeyNamesRoundTrip) {
    for (KeyCode k : {KeyCode::LeftArrow, KeyCode::Space, KeyCode::T, KeyCode::Alpha5, KeyCode::F12,
                      KeyCode::JoystickButton19, KeyCode::LineFeed, KeyCode::RightControl, KeyCode::Pause})
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
    // A key may also be given as its decimal code. Names outside the known set, such as a joystick
    // button numbered 20, give KeyCode::None.
    EXPECT_EQ(KeyCodeFromName("10"), KeyCode::LineFeed);
    EXPECT_EQ(KeyCodeFromName("JoystickButton20"), KeyCode::None);
    EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
}

TEST_F(InputTest, KeyAxisMovesBySensitivityAndFallsByGravity) {
    // 1/60 s per frame; sensitivity and gravity 3 per second: 0.05 a frame.
    InputFeed::KeyDown(KeyCode::RightArrow);
    Runtime::RunFrame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // At 0.05 a frame, 31 frames would add up to 1.55, so this also shows that the value stops at
    // 1.
    Runtime::RunFrames(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    InputFeed::KeyUp(KeyCode::RightArrow);
    // With the key up, gravity pulls the value back by one step, from 1 to 0.95.
    Runtime::RunFrame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.95f, 1e-4f);
    // The opposite key snaps through 0 first.
    InputFeed::KeyDown(KeyCode::A);
    // Snapping drops the leftover 0.95 to 0 before the first step the other way, giving -0.05.
    // Without it the axis would read about 0.9 and keep moving right for a while.
    Runtime::RunFrame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

// One axis name can have both a key entry and a joystick entry. The entry with the largest size
// wins whatever its sign, and the entries are not added together.
TEST_F(InputTest, JoystickAxisHasDeadZoneAndTheLargestEntryWins) {
    InputFeed::SetJoystickAxis(0, 0.1f);
    Runtime::RunFrame();
    // A tilt of 0.1 lies inside the dead zone and reads as 0 on the named axis, while
    // GetJoystickAxis still returns the raw value.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetJoystickAxis(0), 0.1f);
    InputFeed::SetJoystickAxis(0, -0.6f);
    InputFeed::SetJoystickAxis(1, -2.0f);  // clamped; up is negative on gamepads
    Runtime::RunFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.6f);
    // The fed -2 is cut to -1 and then inverted for the vertical axis, which gives 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    InputFeed::KeyDown(KeyCode::D);
    Runtime::RunFrames(3);  // key entry at 0.15 is smaller than the stick's 0.6
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.6f);
    // A NaN from the stick must not spread into the axis. The stick drops out and the key entry
    // wins, now four frames old: 4 * 0.05 = 0.2. It kept growing while the stick hid it.
    InputFeed::SetJoystickAxis(0, std::nanf(""));
    Runtime::RunFrame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.2f, 1e-4f);
}

// Game code tends to read an axis each frame, so a misspelled name must not flood the log. Two
// reads give one warning that names the axis.
TEST_F(InputTest, UnknownAxisWarnsOnceAndReadsZero) {
    LogCapture logs;
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(logs.Contains("Throttle"));
}

// Parses an axis table, installs it and uses it, then checks that faulty tables are refused with
// an error that mentions the cause.
TEST_F(InputTest, InputTableFromJson) {
    std::vector<InputAxis> table;
    std::string error;
    ASSERT_TRUE(Input::ParseAxes(R"({"axes": [
        {"name": "Steer", "negative": "Q", "positive": "E", "sensitivity": 60, "snap": false},
        {"name": "Steer", "type": "joystick", "axis": 2, "dead": 0.5, "invert": true}]})",
                                 table, error))
        << error;
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].negative, KeyCode::Q);
    EXPECT_FALSE(table[0].snap);
    EXPECT_EQ(table[1].type, InputAxis::Type::Joystick);
    Input::SetAxes(table);
    // A sensitivity of 60 per second at 1/60 s a frame takes the axis from 0 to 1 in a single
    // frame.
    InputFeed::KeyDown(KeyCode::E);
    Runtime::RunFrame();
    EXPECT_EQ(Input::GetAxis("Steer"), 1.0f);
    InputFeed::KeyUp(KeyCode::E);
    InputFeed::SetJoystickAxis(2, 0.7f);
    // The 60 frames give the released key entry time to fall from 1, or it would still outweigh
    // the stick. The stick's 0.7 is past the dead zone of 0.5, and invert makes it -0.7.
    Runtime::RunFrames(60);
    EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), -0.7f);

    const std::pair<const char*, const char*> bad[] = {
        {R"({"axes": [{"positive": "E"}]})", "no name"},
        {R"({"axes": [{"name": "X", "positive": "Banana"}]})", "Banana"},
        {R"({"axes": [{"name": "X", "type": "wheel"}]})", "wheel"},
        {R"({"list": []})", "axes"},
        {R"({"axes": [)", ""},
    };
    // Each text must fail to parse, and the error must contain the paired fragment, such as the
    // unknown key name.
    for (const auto& [text, fragment] : bad) {
        std::vector<InputAxis> out;
        error.clear();
        EXPECT_FALSE(Input::ParseAxes(text, out, error)) << text;
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

// Walks a finger through its phases. A touch that gets no new event turns Stationary by itself on
// the next frame, and an ended touch stays in the list for one more frame so that game code can
// see the Ended phase.
TEST_F(InputTest, TouchPhasesAcrossFrames) {
    InputFeed::TouchBegin(3, {10, 20});
    Runtime::RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Runtime::RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputFeed::TouchMove(3, {15, 20});
    Runtime::RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the position in the previous frame: 15 - 10 = 5.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 5.0f);
    // One finger lifts and another lands before the same frame. Both are listed, the older first;
    // a frame later finger 4 has moved down to index 0, so code has to follow fingerId and not the
    // index.
    InputFeed::TouchEnd(3);
    InputFeed::TouchBegin(4, {1, 1});
    Runtime::RunFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Runtime::RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

// ReleaseAll lets go of keys and mouse buttons through the normal release, so game code still gets
// its up frame. It also sets the acceleration back to zero.
TEST_F(InputTest, AccelerationMouseAndReleaseAll) {
    InputFeed::SetAcceleration({0.3f, -1.0f, 0.0f});
    InputFeed::SetMousePosition({5, 6, 0});
    InputFeed::MouseButtonDown(0);
    InputFeed::KeyDown(KeyCode::W);
    Runtime::RunFrame();
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.3f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 6.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    InputFeed::ReleaseAll();
    Runtime::RunFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.0f);
}

// Plays a script from a file and writes down what each frame shows, so one comparison covers both
// the events and their timing.
TEST_F(InputTest, ScriptFeedsEachCommandAtItsFrame) {
    const std::string file = ::testing::TempDir() + "remote.input";
    {
        std::ofstream out(file);
        out << "# remote test\n@2 down LeftArrow\n\n@3 up LeftArrow  # release\n@3 accel 0.5 0 0\n@5 tap 10\n";
    }
    ASSERT_TRUE(InputScript::PlayFile(file));
    // The file can go before the first frame runs, because PlayFile has already read the whole
    // script.
    std::remove(file.c_str());
    std::vector<std::string> seen;
    for (int f = 1; f <= 6; ++f) {
        Runtime::RunFrame();
        // The frame count is part of the text, tying the @ numbers in the script to
        // Time::frameCount. Tilt appears from frame 3 to the end because an acceleration stays
        // until something changes it, while key events last one frame.
        std::string s = std::to_string(Time::frameCount()) + ":";
        if (Input::GetKeyDown(KeyCode::LeftArrow)) s += " left-down";
        if (Input::GetKeyUp(KeyCode::LeftArrow)) s += " left-up";
        if (Input::GetKeyDown(KeyCode::LineFeed)) s += " ok-down";
        if (Input::acceleration().x > 0) s += " tilt";
        seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1:", "2: left-down", "3: left-up tilt", "4: tilt",
                                              "5: ok-down tilt", "6: tilt"}));
    EXPECT_FALSE(InputScript::IsPlaying());
}

// Checks that a parse error gives the line and the reason. Frame numbers may not go backwards from
// one line to the next, as the third case shows.
TEST_F(InputTest, ScriptErrorsNameTheLine) {
    const std::pair<const char*, const char*> bad[] = {
        {"down Space", "line 1: a command starts with @frame"},
        {"@1 down Spcae", "line 1: unknown key 'Spcae'"},
        {"@4 tap A\n@2 tap B", "line 2: frame 2 comes after frame 4"},
        {"@1 axis x 1", "line 1: axis takes"},
        {"@1 body 0 hands up", "line 1: body takes a user id above 0"},
        {"@1 body 1 arm left sideways", "line 1: unknown arm pose 'sideways'"},
        {"@1 jump", "line 1: unknown command 'jump'"},
    };
    for (const auto& [text, message] : bad) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, s, error)) << text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test and the error may carry more text after it.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
    LogCapture logs;
    // A missing resource or file makes the call return false and leaves nothing playing.
    EXPECT_FALSE(InputScript::PlayResource("No/Such/Script"));
    EXPECT_TRUE(logs.Contains("not found", LogLevel::Error));
    EXPECT_FALSE(InputScript::PlayFile("/nonexistent/remote.input"));
    EXPECT_FALSE(InputScript::IsPlaying());
}

// ---- depth camera ----

namespace {

// Measures how far the upper body leans as a share of the distance from torso to head, the sine of
// the lean angle. Axis 0 gives the lean towards +x; another value gives the lean forward, taken as
// -z because a user facing the camera leans towards smaller depth.
float Lean(const OrbbecUser& u, int axis) {
    const Vector3 v = u.BoneWorldPos[int(SkeletonJoint::Head)] - u.BoneWorldPos[int(SkeletonJoint::Torso)];
    return (axis == 0 ? v.x : -v.z) / v.magnitude();
}

}  // namespace

// With no device, a fed body and five frames must neither start the manager nor call the resource
// callback. The manager object still exists, so callers can ask it questions.
TEST_F(InputTest, DepthCameraWithoutDeviceNeverStarts) {
    EXPECT_FALSE(OrbbecManager::HasOrbbecDevice());
    int calls = 0;
    OrbbecManagerParam p;
    p.OrbbecInitResourceCallBack = [&] { ++calls; };
    OrbbecManager* m = OrbbecManager::CreateOrbbecManager(p);
    DepthCameraFeed::SetBody(1, SimulatedBody{});
    Runtime::RunFrames(5);
    EXPECT_FALSE(m->IsInited());
    EXPECT_TRUE(m->TrackingUsers().empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(OrbbecManager::CreateOrbbecManager({}), m);  // created once
}

// Creating the manager does not start it; the next frame does, and the callback then runs once.
// The test goes on to follow user 7 as the body appears, changes pose and leaves.
TEST_F(InputTest, DepthCameraStartsOnTheNextFrameAndReportsBodies) {
    DepthCameraFeed::SetDevicePresent(true);
    ASSERT_TRUE(OrbbecManager::HasOrbbecDevice());
    int calls = 0;
    OrbbecManagerParam p;
    p.IsCustomResolution = true;
    p.OrbbecInitResourceCallBack = [&] { ++calls; };
    OrbbecManager* m = OrbbecManager::CreateOrbbecManager(p);
    EXPECT_FALSE(m->IsInited());
    SimulatedBody body;
    body.leanRight = 0.3f;
    body.leanForward = 0.2f;
    DepthCameraFeed::SetBody(7, body);
    Runtime::RunFrame();
    ASSERT_TRUE(m->IsInited());
    EXPECT_EQ(calls, 1);
    int w, h, d;
    m->GetDepthSize(w, h, d);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    ASSERT_TRUE(m->IsTrackingUser(7));
    // User id 0 never stands for a tracked person here; scripts refuse it as well.
    EXPECT_FALSE(m->IsTrackingUser(0));
    const OrbbecUser& u = m->TrackingUsers().at(7);
    EXPECT_EQ(u.UserID, 7);
    EXPECT_NEAR(Lean(u, 0), 0.3f, 1e-5f);
    EXPECT_NEAR(Lean(u, 1), 0.2f, 1e-5f);
    EXPECT_FALSE(m->IsRisingHands(7));
    // The torso straight ahead of the camera lands mid-frame; the label image marks the user.
    const Vector3 torso = u.BoneScreenPos[m->GetJointToIntDict().at(SkeletonJoint::Torso)];
    EXPECT_NEAR(torso.x, 160.0f, 1e-3f);
    EXPECT_NEAR(torso.y, 120.0f, 1e-3f);
    // The label image is stored row by row, so the pixel at x 160, y 120 is at 120 * 320 + 160 =
    // 38560. It holds the user id.
    EXPECT_EQ(m->GetUserLabelMap().pixels[120 * 320 + 160], 7);

    body.handsUp = true;
    // Feeding the same id again replaces the body, and user 7 takes on the new pose with the next
    // frame.
    DepthCameraFeed::SetBody(7, body);
    Runtime::RunFrame();
    EXPECT_TRUE(m->IsRisingHands(7));

    DepthCameraFeed::RemoveBody(7);
    Runtime::RunFrame();
    EXPECT_FALSE(m->IsTrackingUser(7));
    // Still one call: later frames and the loss of the user do not run the callback again.
    EXPECT_EQ(calls, 1);
}

// Joint labels are mirrored: the user's right arm is found under the Left names. Code that picks a
// side by label has to allow for this.
TEST_F(InputTest, SimulatedBodyReportsTheUsersRightSideUnderLeftLabels) {
    SimulatedBody b;
    b.rightArm = SimulatedBody::Arm::Out;
    const auto j = b.Joints();
    // The user's right hand stretched out: the camera's LeftHand, at +x of its shoulder.
    const Vector3 r = j[int(SkeletonJoint::LeftHand)] - j[int(SkeletonJoint::LeftShoulder)];
    // A stretched arm is two segments long, shoulder to elbow and elbow to hand. The other arm
    // keeps its default pose and hangs, so its hand is below the shoulder.
    EXPECT_NEAR(r.x, 2 * SimulatedBody::kArmSegment, 1e-5f);
    const Vector3 l = j[int(SkeletonJoint::RightHand)] - j[int(SkeletonJoint::RightShoulder)];
    EXPECT_LT(l.y, 0.0f);
}

// Bodies can come from two sources at once, skeletons published by another thread and script
// commands, and each user id is kept apart from the others.
TEST_F(InputTest, DepthCameraTakesFramesPublishedFromAnotherThreadAndFromScripts) {
    DepthCameraFeed::SetDevicePresent(true);
    OrbbecManager* m = OrbbecManager::CreateOrbbecManager({});
    std::thread source([] {
        SimulatedBody b;
        b.torso = {0.5f, 0.0f, 2.0f};
        DepthCameraFeed::PublishSkeletons({{2, b.Joints()}});
    });
    // Joining first makes sure the skeleton has been published before the frame picks it up;
    // otherwise the result would depend on thread timing.
    source.join();
    Runtime::RunFrame();
    ASSERT_TRUE(m->IsTrackingUser(2));
    EXPECT_FLOAT_EQ(m->TrackingUsers().at(2).BoneWorldPos[int(SkeletonJoint::Torso)].x, 0.5f);

    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("@3 body 1 lean -0.4 0 hands up\n@4 body 1 gone\n@5 camera off", script, error))
        << error;
    InputScript::Play(script);
    Runtime::RunFrame();  // frame 2
    Runtime::RunFrame();  // frame 3
    ASSERT_TRUE(m->IsTrackingUser(1));
    EXPECT_TRUE(m->IsRisingHands(1));
    EXPECT_NEAR(Lean(m->TrackingUsers().at(1), 0), -0.4f, 1e-5f);
    // Frame 4 removes only user 1. User 2, published once by the thread, stays tracked without new
    // data.
    Runtime::RunFrame();
    EXPECT_FALSE(m->IsTrackingUser(1));
    EXPECT_TRUE(m->IsTrackingUser(2));
    // Frame 5 switches the camera off, which drops the remaining user too.
    Runtime::RunFrame();
    EXPECT_FALSE(OrbbecManager::HasOrbbecDevice());
    EXPECT_TRUE(m->TrackingUsers().empty());
}

// Checks that the manager's object lives in the scene that outlasts loads, and that pausing
// requests a quit only while IsExitOnPause is set.
TEST_F(InputTest, DepthCameraQuitsOnPauseWhileItsFlagIsSetAndSurvivesSceneLoads) {
    DepthCameraFeed::SetDevicePresent(true);
    OrbbecManager* m = OrbbecManager::CreateOrbbecManager({});
    Runtime::RunFrame();
    GameObject* host = GameObject::Find("OrbbecManager");
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->GetComponent<OrbbecManagerHost>());
    EXPECT_EQ(host->scene().name(), "DontDestroyOnLoad");

    // Cleared, as a movie player that pauses the game does: a pause is only a pause.
    m->Param().IsExitOnPause = false;
    Runtime::SetPaused(true);
    Runtime::SetPaused(false);
    EXPECT_FALSE(Application::IsQuitRequested());
    m->Param().IsExitOnPause = true;
    LogCapture logs;
    Runtime::SetPaused(true);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_TRUE(logs.Contains("[Orbbec]"));
    Runtime::SetPaused(false);
    // The quit request is application-wide state, so it is cleared here to keep it out of later
    // tests.
    Application::ResetForTests();
}

// Adding the component is enough to move its object to the lasting scene. Escape must not quit the
// application, while Home does so in the frame of its press.
TEST_F(InputTest, HomeKeyListenerQuitsAndOutlivesTheScene) {
    GameObject* g = GameObject::Create("HomeKeyEvent");
    g->AddComponent<HomeKeyEvent>();
    EXPECT_EQ(g->scene().name(), "DontDestroyOnLoad");
    InputFeed::Tap(KeyCode::Escape);
    // Two frames cover both halves of the tap, so neither the press nor the release of Escape may
    // ask to quit.
    Runtime::RunFrames(2);
    EXPECT_FALSE(Application::IsQuitRequested());
    InputFeed::Tap(KeyCode::Home);
    Runtime::RunFrame();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ResetForTests();
}

// Both lines go to the engine log. The count of one error shows that the plain line was not raised
// to error level.
TEST_F(InputTest, DepthCameraLoggerTagsItsLinesByLevel) {
    LogCapture logs;
    OrbbecLogger::Log(OrbbecLogLevel::Log, "Reset ExitOnPause to false");
    OrbbecLogger::Log(OrbbecLogLevel::Error, "bad");
    EXPECT_TRUE(logs.Contains("[Orbbec] Reset ExitOnPause to false"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
}
