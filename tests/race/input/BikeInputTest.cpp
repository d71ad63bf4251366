/*
 * Feeds simulated keys, tilt and touch flags to the bike's input sources and checks the axes and
 * events that come out on BikeInput. The fixture puts a recording context in place of the race and
 * appends events and race calls to string lists, so a test can compare whole sequences. A test
 * picks a source, feeds input, runs frames and then reads the results, because the sources act
 * while a frame runs. Time is counted in frames of 1/60 s. Two tests take the context away to
 * check what the keys do to the bike, game mode and camera directly.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "race/bike/BikeState.h"
#include "race/camera/BikeCamera.h"
#include "race/game/GameModeBase.h"
#include "race/input/BikeInput.h"
#include "race/input/BikeInputContext.h"
#include "race/input/BikeInputSomatosensory.h"
#include "race/input/BikeInputSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Game;
using Engine::InputFeed;
using Engine::KeyCode;
using Engine::Runtime;

namespace {

// Records what the sources asked of the race.
class RecordingContext : public BikeInputContext {
public:
    // Calls are kept in the order they arrive. Tests compare the list as a whole, so an extra,
    // missing or reordered call fails them.
    std::vector<std::string> calls;
    // The defaults describe a running race with an open HUD and both prop buttons usable but no
    // game prop held, so a test changes just the flags it is about.
    bool paused = false, hud = true, equip = true, equipActive = true, game = true, gameActive = true, holdsProp = false;

    bool GamePaused() override { return paused; }
    bool HudOpen() override { return hud; }
    bool HasEquipPropButton() override { return equip; }
    bool EquipPropButtonActive() override { return equipActive; }
    void PressEquipPropButton() override { calls.push_back("equip"); }
    bool HasGamePropButton() override { return game; }
    bool GamePropButtonActive() override { return gameActive; }
    bool GamePropButtonHoldsProp() override { return holdsProp; }
    void PressGamePropButton() override { calls.push_back("game"); }
    void ToggleLockOn(BikeInput&) override { calls.push_back("lock"); }
    void ForceAttack(BikeInput&) override { calls.push_back("attack-state"); }
    void ResetRacer(BikeInput&) override { calls.push_back("reset"); }
    void HandToAi(BikeInput&) override { calls.push_back("ai"); }
    void FinishRace() override { calls.push_back("finish"); }
    void ToggleCameraMode() override { calls.push_back("camera"); }
};

// Gives a test a bike that has a BikeInput but no source yet; the test picks one with Source or
// BikeInputSources::Use. The context and the developer switch are static state shared between
// tests, so they are set before and put back after each one.
class BikeInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        BikeInputContext::Set(&ctx);
        BikeInputKeyboard::SetDeveloperKeys(false);
        bike = Engine::GameObject::Create("Bike");
        input = bike->AddComponent<BikeInput>();
        input->OnBoost += [this] { events.push_back("boost"); };
        input->OnDrift += [this] { events.push_back("drift"); };
        // The list keeps whether a side was passed, not which side it was: an empty optional
        // becomes "attack", while both true and false become "attack-side".
        input->OnAttack += [this](std::optional<bool> side) {
            events.push_back(side ? "attack-side" : "attack");
        };
    }
    void TearDown() override {
        Runtime::Reset();
        // The context is a bare pointer to a fixture member, so it must be cleared before the
        // fixture is destroyed. The reset comes first, while the context can still be asked.
        BikeInputContext::Set(nullptr);
        BikeInputKeyboard::SetDeveloperKeys(false);
        Engine::Debug::SetConsoleEnabled(true);
    }
    template <class T>
    T* Source() {
        // Looks the source up by its registered type name, which also enables it and disables the
        // one used before. The cast yields null when Use returns null or a source of another type.
        auto* s = BikeInputSources::Use(*bike, T::StaticType().name);
        return dynamic_cast<T*>(s);
    }
    // Taps `key` and runs the frame of the press.
    void Press(KeyCode key) {
        InputFeed::Tap(key);
        Runtime::RunFrame();
    }

    RecordingContext ctx;
    Engine::GameObject* bike = nullptr;
    BikeInput* input = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(BikeInputTest, AxesAreStoredClampedAndEventsNeedNoListener) {
    // Values beyond the range stop at 1 or -1 and 0.25 passes unchanged. NaN needs its own
    // handling in the setters: comparisons with it are false, so a plain clamp would let it
    // through to the bike.
    const struct {
        float in, out;
    } cases[] = {{5.0f, 1.0f}, {-3.0f, -1.0f}, {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        input->SetHorizontal(c.in);
        input->SetVertical(c.in);
        EXPECT_EQ(input->Horizontal(), c.out) << c.in;
        EXPECT_EQ(input->Vertical(), c.out) << c.in;
    }
    // This input sits on no bike and has no handlers. Raising its events must do nothing, whereas
    // calling an empty std::function would throw.
    BikeInput bare;
    bare.OnBoost();
    bare.OnBosstWithoutEnergy();
    bare.OnBosstWithoutEnergyTiming();
    bare.OnDrift();
    bare.OnAttack(true);
}

TEST_F(BikeInputTest, EveryPlayerSourceDrivesAtFullThrottleUnlessTheAxisIsNegative) {
    // These strings must match the registered type names letter for letter, the spelling of the
    // last one included, because Use finds the source by them.
    const char* sources[] = {"Game.BikeInputTouch", "Game.BikeInputGravitySwipe", "Game.BikeInputRemoteContol"};
    for (const char* name : sources) {
        SCOPED_TRACE(name);
        ASSERT_NE(BikeInputSources::Use(*bike, name), nullptr);
        // The previous round ends with a throttle of 1. Writing 0 first proves that the 1 read
        // below was written by this round's source.
        input->SetVertical(0.0f);
        Runtime::RunFrame();  // the "Vertical" axis reads exactly 0
        EXPECT_EQ(input->Vertical(), 1.0f);
        InputFeed::KeyDown(KeyCode::DownArrow);
        // One frame of a held key moves the axis just a little below 0, yet the source writes a
        // full -1: the sign decides, not the size.
        Runtime::RunFrame();
        EXPECT_EQ(input->Vertical(), -1.0f);
        InputFeed::KeyUp(KeyCode::DownArrow);
        // After the release the axis needs time to run back to 0. Read too early it would still be
        // negative and the throttle would still be -1.
        Runtime::RunFrames(30);
        EXPECT_EQ(input->Vertical(), 1.0f);
    }
}

TEST_F(BikeInputTest, ChoosingASourceEnablesExactlyOneAndTheAiRemovesThemAll) {
    auto* touch = Source<BikeInputTouch>();
    ASSERT_TRUE(touch);
    EXPECT_TRUE(touch->enabled());
    EXPECT_EQ(BikeInputTouch::Ins(), touch);
    // Choosing touch has also put the other sources on the bike, disabled, so Ins() finds them
    // before they are chosen themselves.
    ASSERT_TRUE(BikeInputRemoteContol::Ins());
    EXPECT_FALSE(BikeInputRemoteContol::Ins()->enabled());
    EXPECT_FALSE(BikeInputGravitySwipe::Ins()->enabled());

    auto* remote = Source<BikeInputRemoteContol>();
    EXPECT_TRUE(remote->enabled());
    EXPECT_FALSE(touch->enabled());
    EXPECT_EQ(bike->GetComponents<BikeInputImplBase>().size(), 4u);  // no duplicates

    // The overload that takes a control mode must reach the same instances as the lookup by name,
    // so both can be mixed on one bike.
    EXPECT_EQ(BikeInputSources::Use(*bike, GameControlMode::GravitySwipe), BikeInputGravitySwipe::Ins());
    EXPECT_TRUE(BikeInputGravitySwipe::Ins()->enabled());
    EXPECT_FALSE(remote->enabled());

    // Not a source: the enabled one stays.
    Engine::LogCapture logs;
    // BikeInput is a component of the bike but not a source. The request is refused with null and
    // one logged error, and it must be refused before the current source is switched off.
    EXPECT_EQ(BikeInputSources::Use(*bike, "Game.BikeInput"), nullptr);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(BikeInputGravitySwipe::Ins()->enabled());
    EXPECT_EQ(BikeInputSources::Use(*bike, GameControlMode::Somatosensory), BikeInputSomatosensory::Ins());
    EXPECT_TRUE(BikeInputSomatosensory::Ins()->enabled());
    EXPECT_FALSE(BikeInputGravitySwipe::Ins()->enabled());

    BikeInputSources::RemoveAll(*bike);
    // The checks wait for a frame, so a removal that takes effect at the end of the frame is
    // covered too. After it the Ins() pointers must read null and not point at removed components.
    Runtime::RunFrame();
    EXPECT_TRUE(bike->GetComponents<BikeInputImplBase>().empty());
    EXPECT_EQ(BikeInputTouch::Ins(), nullptr);
    EXPECT_EQ(BikeInputRemoteContol::Ins(), nullptr);
    EXPECT_EQ(BikeInputGravitySwipe::Ins(), nullptr);
    EXPECT_EQ(BikeInputSomatosensory::Ins(), nullptr);
}

TEST_F(BikeInputTest, TouchButtonsOverrideTheKeyboardAndLeftWins) {
    auto* touch = Source<BikeInputTouch>();
    const struct {
        bool left, right;
        float steer;
    } cases[] = {{true, true, -1.0f}, {false, true, 1.0f}, {true, false, -1.0f}, {false, false, 0.0f}};
    // Both flags together give -1 because left is checked with priority. The last case gives 0
    // straight after a -1, so steering is written anew in each frame and does not stick when a
    // button is let go.
    for (const auto& c : cases) {
        touch->TurnLeft = c.left;
        touch->TurnRight = c.right;
        Runtime::RunFrame();
        EXPECT_EQ(input->Horizontal(), c.steer) << c.left << c.right;
    }
    // Without buttons the keyboard's steering stays.
    InputFeed::KeyDown(KeyCode::D);
    // The last case left both flags false, so the D key gets through. Its axis climbs by 0.05 a
    // frame, which makes 0.1 after two frames.
    Runtime::RunFrames(2);
    EXPECT_NEAR(input->Horizontal(), 0.1f, 1e-4f);
}

TEST_F(BikeInputTest, TiltSteersByAccelerationAndOverridesTheKeyboard) {
    Source<BikeInputGravitySwipe>();
    InputFeed::KeyDown(KeyCode::LeftArrow);
    const struct {
        float g, steer;
    } cases[] = {{0.3f, 0.51f}, {0.8f, 1.0f}, {-0.1f, -0.17f}, {0.0f, 0.0f}};
    // Steering is 1.7 times the sideways acceleration, clamped: 0.3 gives 0.51, and 0.8 would give
    // 1.36 but stops at 1. The left arrow is held throughout, so the 0 for a level device shows
    // that tilt replaces the keyboard even when it has nothing to say, unlike the touch buttons.
    for (const auto& c : cases) {
        InputFeed::SetAcceleration({c.g, -1.0f, 0.0f});
        Runtime::RunFrame();
        EXPECT_NEAR(input->Horizontal(), c.steer, 1e-5f) << c.g;
    }
}

TEST_F(BikeInputTest, RemoteDoublePressWithinAThirdOfASecondIsADrift) {
    Source<BikeInputRemoteContol>();
    // A second of idle frames keeps the first press clear of the start of the clock, so it cannot
    // be taken for the second press of a pair.
    Runtime::RunFrames(60);
    std::vector<int> driftsAfterPress;
    for (int press = 0; press < 4; ++press) {
        if (press) Runtime::RunFrames(11);  // 12 frames of 1/60 s: presses 0.2 s apart
        Press(KeyCode::LeftArrow);
        EXPECT_EQ(input->Horizontal(), -1.0f) << "the press frame steers fully";
        driftsAfterPress.push_back(static_cast<int>(std::count(events.begin(), events.end(), "drift")));
    }
    // A drift uses up both of its presses. Press 2 pairs with press 1, press 3 starts afresh
    // although it comes 0.2 s after press 2, and press 4 pairs with press 3.
    EXPECT_EQ(driftsAfterPress, (std::vector<int>{0, 1, 1, 2}));
    Runtime::RunFrame();
    EXPECT_EQ(input->Horizontal(), 0.0f) << "later frames read the axis again";

    // Presses of different arrows never pair up; a slow second press is no drift.
    events.clear();
    Runtime::RunFrames(60);
    // Left follows Right after 6 frames, or 0.1 s, which would be quick enough for a pair of equal
    // arrows. The last Right comes 37 frames, about 0.62 s, after the first one and is too late.
    Press(KeyCode::RightArrow);
    Runtime::RunFrames(5);
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(input->Horizontal(), -1.0f);
    Runtime::RunFrames(30);
    Press(KeyCode::RightArrow);
    EXPECT_TRUE(events.empty());
}

TEST_F(BikeInputTest, RemoteWhilePausedSteersAndDriftsButIgnoresBoostAndConfirm) {
    Source<BikeInputRemoteContol>();
    Runtime::RunFrames(60);
    // This sets the context's pause flag alone; time goes on running, so the two Right presses 0.1
    // s apart still count as a double press.
    ctx.paused = true;
    Press(KeyCode::RightArrow);
    EXPECT_EQ(input->Horizontal(), 1.0f);
    Runtime::RunFrames(5);
    Press(KeyCode::RightArrow);
    Press(KeyCode::UpArrow);
    Press(KeyCode::Return);
    EXPECT_EQ(events, (std::vector<std::string>{"drift"}));
    EXPECT_TRUE(ctx.calls.empty());
    ctx.paused = false;
    Press(KeyCode::UpArrow);
    EXPECT_EQ(events.back(), "boost");
}

TEST_F(BikeInputTest, RemoteDoublePressIsTimedOnTheRealClockWhileTimeStandsStill) {
    Source<BikeInputRemoteContol>();
    Runtime::RunFrames(60);
    Engine::Time::SetTimeScale(0.0f);  // the race's pause
    // With the time scale at 0 the scaled clock does not move. Measured on it, the presses 60
    // frames apart would have no gap at all and would wrongly make a drift.
    Press(KeyCode::LeftArrow);
    Runtime::RunFrames(59);
    Press(KeyCode::LeftArrow);  // a second later: no double press
    EXPECT_TRUE(events.empty());
    Runtime::RunFrames(5);
    // The late press was not thrown away: it became the first of a new pair, which this one
    // completes 6 frames later.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(events, (std::vector<std::string>{"drift"}));
}

TEST_F(BikeInputTest, RemoteConfirmPressesTheHeldGamePropElseTheEquippedProp) {
    Source<BikeInputRemoteContol>();
    const struct {
        bool hud, game, holds, equip;
        KeyCode key;
        const char* pressed;
    } cases[] = {
        {true, true, true, true, KeyCode::Return, "game"},
        {true, true, false, true, KeyCode::JoystickButton0, "equip"},
        {true, false, true, true, KeyCode::LineFeed, "equip"},
        {true, false, false, false, KeyCode::Return, ""},
        {false, true, true, true, KeyCode::Return, ""},
        {true, true, true, true, KeyCode::Space, ""},
    };
    // The game button wins if it exists and holds a prop; otherwise the equip button is pressed if
    // there is one. A closed HUD blocks both, and Space is no confirm key here. An empty string in
    // the table stands for no call.
    for (const auto& c : cases) {
        ctx.calls.clear();
        ctx.hud = c.hud;
        ctx.game = c.game;
        ctx.holdsProp = c.holds;
        ctx.equip = c.equip;
        Press(c.key);
        EXPECT_EQ(ctx.calls.empty() ? std::string() : ctx.calls[0], c.pressed) << Engine::KeyCodeName(c.key);
        EXPECT_LE(ctx.calls.size(), 1u);
    }
}

TEST_F(BikeInputTest, KeyboardActionKeysAndTheDeveloperSwitch) {
    Source<BikeInputTouch>();
    const KeyCode keys[] = {KeyCode::LeftShift, KeyCode::RightShift, KeyCode::Space,   KeyCode::LeftControl,
                            KeyCode::L,         KeyCode::F,          KeyCode::RightControl, KeyCode::R,
                            KeyCode::T,         KeyCode::U,          KeyCode::C};
    auto pressAll = [&] {
        // The taps all land in one frame, so the exact lists below also pin the order in which the
        // source acts on the keys.
        for (KeyCode k : keys) InputFeed::Tap(k);
        Runtime::RunFrame();
    };
    pressAll();
    EXPECT_EQ(events, (std::vector<std::string>{"boost", "attack", "drift"}));
    EXPECT_EQ(ctx.calls, (std::vector<std::string>{"equip", "game", "camera"})) << "developer keys are off";

    events.clear();
    ctx.calls.clear();
    BikeInputKeyboard::SetDeveloperKeys(true);
    Runtime::RunFrame();
    pressAll();
    // The switch adds lock, attack-state, reset, ai and finish. The three calls seen without it
    // remain, at their places among the new ones.
    EXPECT_EQ(ctx.calls, (std::vector<std::string>{"equip", "lock", "attack-state", "game", "reset", "ai", "finish",
                                                   "camera"}));

    // The prop keys need an open HUD and an active button.
    ctx.calls.clear();
    // The two conditions are tried one at a time: first an inactive button under an open HUD, then
    // an active button under a closed one.
    ctx.equipActive = false;
    ctx.hud = true;
    InputFeed::Tap(KeyCode::LeftControl);
    Runtime::RunFrame();
    ctx.equipActive = true;
    ctx.hud = false;
    InputFeed::Tap(KeyCode::LeftControl);
    InputFeed::Tap(KeyCode::RightControl);
    Runtime::RunFrame();
    EXPECT_TRUE(ctx.calls.empty());
}

TEST_F(BikeInputTest, ADisabledSourceWritesNothing) {
    auto* touch = Source<BikeInputTouch>();
    touch->SetEnabled(false);
    // An enabled source would turn this 0 into 1, steer to -1 for the touch flag and raise an
    // event for Space, so each of the checks below would notice it.
    input->SetVertical(0.0f);
    touch->TurnLeft = true;
    InputFeed::Tap(KeyCode::Space);
    Runtime::RunFrames(2);
    EXPECT_EQ(input->Vertical(), 0.0f);
    EXPECT_EQ(input->Horizontal(), 0.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(BikeInputTest, WithoutARaceContextTheDeveloperKeysDriveTheBikesStateMachine) {
    // With no context installed, F and R have to act on the bike that carries the source. The
    // fixture's own bike has no source, so the key presses reach FullBike alone.
    BikeInputContext::Set(nullptr);
    // A bike whose parts all exist when they wake, as on a bike template.
    Engine::GameObject* full = Engine::GameObject::Create("FullBike");
    full->SetActive(false);
    auto* state = full->AddComponent<BikeState>();
    full->AddComponent<BikeInput>();
    full->AddComponent<BikeInputTouch>();
    full->SetActive(true);
    state->SetEnabled(false);  // no speed feed: the test moves the machine
    std::vector<std::string> seen;
    // The state's argument is a std::any that must hold exactly a bool, true for left; any_cast
    // throws on another type.
    state->Fsm.OnAttackIn.Add([&](const std::any& arg) {
        seen.push_back(std::string("attack ") + (std::any_cast<bool>(arg) ? "left" : "right"));
    });
    state->Fsm.OnStandIn.Add([&](const std::any&) { seen.push_back("stand"); });
    state->ProcessEvent(BikeFSM::Event::Ride);
    Press(KeyCode::F);
    EXPECT_TRUE(seen.empty()) << "developer keys are off";
    BikeInputKeyboard::SetDeveloperKeys(true);
    Press(KeyCode::F);
    // R is tried from a crash, so the "stand" in the list comes from the reset bringing the bike
    // back up.
    state->ProcessEvent(BikeFSM::Event::Crash);
    Press(KeyCode::R);
    EXPECT_EQ(seen, (std::vector<std::string>{"attack left", "stand"}));
    // The HUD is not there: the prop keys and confirm do nothing.
    Press(KeyCode::LeftControl);
    // Nothing records prop presses in this test. It passes if both keys cope with there being no
    // HUD to look in.
    Press(KeyCode::RightControl);
}

TEST_F(BikeInputTest, WithoutARaceContextPauseAndCameraComeFromTheRaceSingletons) {
    BikeInputContext::Set(nullptr);
    auto* mode = Engine::GameObject::Create("__GameMode")->AddComponent<GameModeBase>();
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<BikeCamera>();
    Source<BikeInputRemoteContol>();
    mode->State = GameState::Pause;
    Press(KeyCode::UpArrow);
    EXPECT_TRUE(events.empty());
    mode->State = GameState::Gaming;
    Press(KeyCode::UpArrow);
    EXPECT_EQ(events, (std::vector<std::string>{"boost"}));

    // Starting from a known mode makes the toggle visible both ways: Fixed to Drift and back. The
    // remote source handles this key as well, not just touch.
    camera->SetCameraMode(CameraMode::Fixed);
    Press(KeyCode::C);
    EXPECT_EQ(camera->mode(), CameraMode::Drift);
    Press(KeyCode::C);
    EXPECT_EQ(camera->mode(), CameraMode::Fixed);
}

TEST_F(BikeInputTest, AScriptedRemoteSessionSteersDriftsAndBoosts) {
    Source<BikeInputRemoteContol>();
    ASSERT_TRUE(Engine::InputScript::PlayFile(VANTOR_TEST_DATA "/Input/RemoteDrift.input"));
    float maxRight = 0.0f;
    std::vector<std::string> timed;
    for (int f = 0; f < 90; ++f) {
        // Events added during this frame are those past the old size. Each gets the frame number,
        // so several in one frame would all be stamped alike.
        const size_t before = events.size();
        Runtime::RunFrame();
        maxRight = std::max(maxRight, input->Horizontal());
        for (size_t i = before; i < events.size(); ++i)
            timed.push_back(events[i] + "@" + std::to_string(Engine::Time::frameCount()));
        // The throttle is either full ahead or full back, so it must not be 0 in any frame of the
        // session.
        EXPECT_NE(input->Vertical(), 0.0f);
    }
    EXPECT_FLOAT_EQ(maxRight, 1.0f);  // held for half a second the keys' axis reaches full lock
    // The frame numbers follow from the timing in the played file; moving a key there changes
    // these strings.
    EXPECT_EQ(timed, (std::vector<std::string>{"drift@73", "boost@80"}));
}
