// The remote's nine actions: keys act on release (confirm on press and release), axes latch at 0.1
// in double precision, and with the simulation off nothing is raised while the keys still read.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "tests/ui/UIFixture.h"
#include "ui/focus/JoystickInput.h"

#include <map>

using Engine::InputFeed;
using Engine::KeyCode;
using Engine::Runtime;
using Joystick::JoystickInput;

namespace {

// Each test drives the component from outside: it feeds keys or axis values to InputFeed, runs
// frames so that they are read, and compares the trace with the actions expected. The listeners
// attached in SetUp write one name into the trace for each event raised, so its order and length
// show both what fired and how often. The trace keeps growing within a test, which is why it is
// cleared before a new group of checks. The static Is... queries are checked beside the events
// because they answer separately from them.
class JoystickInputTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        input = Engine::GameObject::Create("Remote")->AddComponent<JoystickInput>();
        const std::pair<const char*, Engine::Event<>*> actions[] = {{"left", &input->OnLeft},
                                                                    {"right", &input->OnRight},
                                                                    {"up", &input->OnUp},
                                                                    {"down", &input->OnDown},
                                                                    {"confirmDown", &input->OnConfirmDown},
                                                                    {"confirmUp", &input->OnConfirmUp},
                                                                    {"back", &input->OnBack},
                                                                    {"menu", &input->OnMenu},
                                                                    {"home", &input->OnHome}};
        // The table holds pointers, so the listeners land on the component's own events. The
        // init-capture gives each listener its own string, since a structured binding cannot be
        // captured plainly in C++17.
        for (auto [name, action] : actions) action->Add([name = std::string(name)] { Note(name); });
    }
    JoystickInput* input = nullptr;
};

TEST_F(JoystickInputTest, KeysActOnceOnRelease) {
    const std::pair<KeyCode, const char*> keys[] = {{KeyCode::LeftArrow, "left"},
                                                    {KeyCode::RightArrow, "right"},
                                                    {KeyCode::UpArrow, "up"},
                                                    {KeyCode::DownArrow, "down"},
                                                    {KeyCode::Escape, "back"},
                                                    {KeyCode::Pause, "back"},
                                                    {Engine::JoystickButton(1), "back"},
                                                    {Engine::JoystickButton(11), "back"},
                                                    {KeyCode::Menu, "menu"},
                                                    {KeyCode::RightControl, "menu"},
                                                    {KeyCode::Home, "home"}};
    for (auto [key, action] : keys) {
        SCOPED_TRACE(Engine::KeyCodeName(key));
        Trace().clear();
        InputFeed::KeyDown(key);
        Runtime::RunFrames(5);  // held: nothing, and no repeat
        EXPECT_TRUE(Trace().empty());
        InputFeed::KeyUp(key);
        Runtime::RunFrame();
        EXPECT_EQ(Trace(), (std::vector<std::string>{action}));
    }
    // Two back keys released in one frame: one back.
    Trace().clear();
    // A tap presses in one frame and releases in the next, so two frames are needed before the
    // release can act.
    InputFeed::Tap(KeyCode::Escape);
    InputFeed::Tap(Engine::JoystickButton(1));
    Runtime::RunFrames(2);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"back"}));
}

TEST_F(JoystickInputTest, ConfirmActsOnPressAndOnRelease) {
    for (KeyCode key : {KeyCode::Return, Engine::JoystickButton(0), KeyCode::LineFeed}) {
        SCOPED_TRACE(Engine::KeyCodeName(key));
        Trace().clear();
        InputFeed::KeyDown(key);
        Runtime::RunFrame();
        EXPECT_TRUE(JoystickInput::IsConfirmDown());
        Runtime::RunFrames(4);
        // The key is still held here, so the query is true just for the frame of the press, and
        // the trace below gets a single confirmDown.
        EXPECT_FALSE(JoystickInput::IsConfirmDown());
        InputFeed::KeyUp(key);
        Runtime::RunFrame();
        EXPECT_TRUE(JoystickInput::IsConfirmUp());
        EXPECT_EQ(Trace(), (std::vector<std::string>{"confirmDown", "confirmUp"}));
    }
}

TEST_F(JoystickInputTest, AxesFireOnceWhenTheyCrossTheThresholdOutwards) {
    // A raw stick without a dead zone, so that the threshold itself is what is tested.
    Engine::InputAxis h;
    h.name = "Horizontal";
    h.type = Engine::InputAxis::Type::Joystick;
    h.axis = 0;
    h.dead = 0.0f;
    h.sensitivity = 1.0f;
    // Copied after the dead zone and sensitivity are set, so both axes differ in name and index
    // alone.
    Engine::InputAxis v = h;
    v.name = "Vertical";
    v.axis = 1;
    Engine::Input::SetAxes({h, v});
    input->isAxisRaw = true;

    // One call is one sample of the axis: the value is set and exactly one frame reads it.
    auto at = [](int axis, float value) {
        InputFeed::SetJoystickAxis(axis, value);
        Runtime::RunFrame();
    };
    at(0, 1.0f);
    at(0, 1.0f);
    // Falling from 1 to 0.5 stays outside the threshold, so the latch holds and the three samples
    // give one action.
    at(0, 0.5f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"right"}));
    // Dropping to 0.05 releases the latch; without this sample the next one would raise nothing.
    // As a double, 0.1f is about 0.1000000015, just above 0.1.
    at(0, 0.05f);
    at(0, 0.1f);  // exactly 0.1 in single precision reaches it
    EXPECT_EQ(Trace(), (std::vector<std::string>{"right", "right"}));
    // A jump from one side straight to the other fires without a sample at rest between them. Axis
    // 0 then stays at -0.1 while axis 1 moves, and adds no second left.
    at(0, -0.1f);
    at(1, 0.3f);
    at(1, -0.3f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"right", "right", "left", "up", "down"}));

    // The latches outlast a switch to the keys and back: a held axis gives nothing new.
    Trace().clear();
    input->isAxisRaw = false;
    Runtime::RunFrame();
    input->isAxisRaw = true;
    Runtime::RunFrames(2);
    EXPECT_TRUE(Trace().empty());
    // In axis mode the arrows count only through the axes.
    Engine::Input::SetAxes(Engine::Input::DefaultAxes());
    // Both sticks go back to rest so that the latches left by -0.1 and -0.3 are open before the
    // arrow key is pressed.
    at(0, 0.0f);
    at(1, 0.0f);
    Trace().clear();
    InputFeed::KeyDown(KeyCode::RightArrow);
    Runtime::RunFrame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"right"}));  // the raw key axis is 1 at once
    // In key mode this release would raise the action; here it must add nothing to the trace.
    InputFeed::KeyUp(KeyCode::RightArrow);
    Runtime::RunFrame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"right"}));
}

TEST_F(JoystickInputTest, WithTheSimulationOffNothingIsRaisedButTheKeysStillRead) {
    input->SimulateJoystick = false;
    InputFeed::Tap(KeyCode::Return);
    Runtime::RunFrame();
    EXPECT_TRUE(JoystickInput::IsConfirmDown());
    Runtime::RunFrame();
    EXPECT_TRUE(JoystickInput::IsConfirmUp());
    InputFeed::Tap(KeyCode::LeftArrow);
    Runtime::RunFrames(2);
    EXPECT_TRUE(JoystickInput::IsLeftArrow());
    // Checked once at the end, so it covers the confirm press, the confirm release and the arrow.
    EXPECT_TRUE(Trace().empty());
}

}  // namespace
