// The developer overlay: its layout on the screen, showing and closing windows, the drawing pass,
// and the GM menu behind the developer switch.
#include "client/Developer.h"
#include "debug/ClientGUI.h"
#include "debug/DebugEvents.h"
#include "debug/GMMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "foundation/FoundationSeams.h"
#include "foundation/util/ShowFPS.h"
#include "race/ai/BikeInputAi.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeManager.h"
#include "race/game/GameModeBase.h"
#include "race/modes/GameModeRacing.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GameClient;
using Engine::GUI;
using Engine::GUIItem;
using Engine::InputFeed;
using Engine::KeyCode;
using Engine::Runtime;

namespace {

// One list shared by all samples. It outlives a test, so SetUp clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

// A window owner that notes what the overlay asks of it.
class Sample : public Engine::MonoBehaviour, public GUIWindowOwner {
    VANTOR_COMPONENT(Sample, Engine::MonoBehaviour, "Tests.DebugSample")
public:
    Sample() { Window = GUIWindow("sample", 200, 100, true); }
    void WinFunc() {
        // All samples share the window title "sample", so the object's name in the label is what
        // tells whose contents were drawn.
        Engine::GUILayout::Label(name());
        // Closes the window from within its own contents, so CloseWindow is called while the
        // overlay is drawing.
        if (Engine::GUILayout::Button("close")) ClientGUI::Ins()->CloseWindow(this);
    }
    void OnWinOpen() { Calls().push_back(name() + " open"); }
    void OnWinClose() { Calls().push_back(name() + " close"); }
    static void Reflect(Engine::TypeBuilder<Sample>& t) {
        // The overlay finds these methods by their reflected names. An owner without WinFunc is
        // refused, and the other two are told of opening and closing.
        t.Method("WinFunc", &Sample::WinFunc).Method("OnWinOpen", &Sample::OnWinOpen).Method("OnWinClose", &Sample::OnWinClose);
    }
};

// Has a window record but draws nothing.
class NoContent : public Engine::MonoBehaviour, public GUIWindowOwner {
    VANTOR_COMPONENT(NoContent, Engine::MonoBehaviour, "Tests.DebugNoContent")
};

// Each test starts from an empty runtime with a 1920 by 1080 screen, the developer switch on and
// one overlay on the "ClientDebug" object. The switch, the resolution and the console flag are
// global, so TearDown sets them again for the tests that follow.
class DebugWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        Engine::Screen::SetResolution(1920, 1080);
        Calls().clear();
        Developer::SetEnabled(true);
        debug = Engine::GameObject::Create("ClientDebug");
        gui = debug->AddComponent<ClientGUI>();
    }
    void TearDown() override {
        Runtime::Reset();
        Developer::SetEnabled(false);
        Engine::Screen::SetResolution(1920, 1080);
        Engine::Debug::SetConsoleEnabled(true);
    }
    Sample* MakeSample(const char* name) { return Engine::GameObject::Create(name)->AddComponent<Sample>(); }

    Engine::GameObject* debug = nullptr;
    ClientGUI* gui = nullptr;
};

}  // namespace

TEST_F(DebugWindowsTest, TheDesignAreaIsScaledToTheScreenAndCentred) {
    // In the first case the height decides: 1080 / 600 gives the scale 1.8. The screen is then
    // 1920 / 1.8 = 1066.667 design units wide, and half of what exceeds 800 lies left of the
    // design area, so the origin is -133.333 and the centre stays at 400, 300. The second case
    // does the same by width, 1080 / 800 = 1.35.
    const struct {
        int w, h;
        ScreenFixMode mode;
        float scale, visibleX, visibleY, originX, originY, centreX, centreY;
    } cases[] = {
        {1920, 1080, ScreenFixMode::FixedHeight, 1.8f, 1066.667f, 600, -133.333f, 0, 400, 300},
        {1080, 1920, ScreenFixMode::FixedWidth, 1.35f, 800, 1422.222f, 0, -411.111f, 400, 300},
        {800, 600, ScreenFixMode::FixedHeight, 1, 800, 600, 0, 0, 400, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Engine::Screen::SetResolution(c.w, c.h);
        gui->ScreenMode = c.mode;
        gui->ChangeDesignResolution(800, 600);
        EXPECT_NEAR(gui->scale(), c.scale, 1e-4f);
        EXPECT_NEAR(gui->VisibleSize.x, c.visibleX, 1e-2f);
        EXPECT_NEAR(gui->VisibleSize.y, c.visibleY, 1e-2f);
        EXPECT_NEAR(gui->OriginPos.x, c.originX, 1e-2f);
        EXPECT_NEAR(gui->OriginPos.y, c.originY, 1e-2f);
        EXPECT_NEAR(gui->CenterPos.x, c.centreX, 1e-2f);
        EXPECT_NEAR(gui->CenterPos.y, c.centreY, 1e-2f);
        // The design area's corners land on the screen's middle band.
        const Engine::Vector3 corner = gui->guiMatrix().MultiplyPoint(Engine::Vector3(gui->OriginPos.x, gui->OriginPos.y, 0));
        // OriginPos is the screen's top left corner in design units, so the matrix must take it to
        // pixel 0, 0.
        EXPECT_NEAR(corner.x, 0, 1e-2f);
        EXPECT_NEAR(corner.y, 0, 1e-2f);
    }
}

TEST_F(DebugWindowsTest, ShowingRaisingAndClosingWindows) {
    Sample* a = MakeSample("a");
    Sample* b = MakeSample("b");
    ASSERT_TRUE(gui->ShowWindow(a, false));
    EXPECT_TRUE(gui->ShowGUI);
    // Window ids count up from 0 with each show: a gets 0, b gets 1, and showing a again gives it
    // 2.
    EXPECT_EQ(a->Window.WinID, 0);
    EXPECT_EQ(a->Window.WinRect.center().x, gui->CenterPos.x) << "opened in the middle";
    a->Window.SetSize(100, 60);
    EXPECT_EQ(a->Window.WinRect.center(), gui->CenterPos) << "resized about its centre";
    EXPECT_EQ(a->Window.WinRect.width, 100.0f);
    ASSERT_TRUE(gui->ShowWindow(b, true));
    EXPECT_TRUE(b->Window.IsModel);
    ASSERT_TRUE(gui->ShowWindow(a, false));
    EXPECT_EQ(a->Window.WinID, 2) << "raised: the next id";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a open", "b open"})) << "no second open";
    EXPECT_EQ(gui->GetWindow(a), &a->Window);

    gui->CloseWindow(a);
    // -1 is the id of a window that is not open.
    EXPECT_EQ(a->Window.WinID, -1);
    EXPECT_FALSE(gui->IsWindowOpen(a));
    EXPECT_TRUE(gui->ShowGUI);
    gui->CloseWindow(b);
    EXPECT_FALSE(gui->ShowGUI) << "the last window turns the overlay off";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a open", "b open", "a close", "b close"}));
    gui->CloseWindow(b);
    EXPECT_EQ(Calls().size(), 4u) << "closing a closed window runs nothing";

    ASSERT_TRUE(gui->ShowWindow(a, false));
    // Showing a window also turns the overlay back on after the last close turned it off.
    EXPECT_TRUE(gui->ShowGUI);
    // The overlay turned off by hand closes what it still shows.
    gui->ShowGUI = false;
    // Clearing the flag closes nothing by itself; the overlay notices it in the next frame and
    // closes its windows then.
    Runtime::RunFrame();
    EXPECT_FALSE(gui->IsWindowOpen(a));
}

TEST_F(DebugWindowsTest, OwnersWithoutAWindowOrContentsAreRefused) {
    Engine::LogCapture logs;
    // A plain component has no window record, while NoContent has one but no WinFunc. Each is
    // refused with its own error, and the owner does not count as open.
    auto* plain = Engine::GameObject::Create("plain")->AddComponent<Engine::MonoBehaviour>();
    EXPECT_FALSE(gui->ShowWindow(plain, false));
    EXPECT_TRUE(logs.Contains("] has no Window!", Engine::LogLevel::Error));
    auto* empty = Engine::GameObject::Create("empty")->AddComponent<NoContent>();
    EXPECT_FALSE(gui->ShowWindow(empty, false));
    EXPECT_TRUE(logs.Contains("Object [empty (Tests.DebugNoContent)] has no WinFunc!", Engine::LogLevel::Error));
    EXPECT_FALSE(gui->IsWindowOpen(empty));
}

TEST_F(DebugWindowsTest, TheDrawingPassDimsTheScreenThenDrawsTheWindows) {
    Sample* a = MakeSample("a");
    Sample* b = MakeSample("b");
    Sample* c = MakeSample("c");
    gui->ShowWindow(a, true);
    gui->ShowWindow(b, true);
    gui->ShowWindow(c, false);
    Runtime::RunFrame();
    const auto& drawn = GUI::Elements();
    ASSERT_FALSE(drawn.empty());
    // Elements are listed in drawing order, so the dimming has to come first to lie beneath the
    // windows.
    const Engine::GUIElement& dim = drawn.front();
    EXPECT_EQ(dim.kind, GUIItem::Texture);
    EXPECT_FLOAT_EQ(dim.color.a, 0.7f);
    // It covers the whole screen.
    const Engine::Vector3 lo = dim.matrix.MultiplyPoint(Engine::Vector3(dim.rect.x, dim.rect.y, 0));
    // The rect is in design units; the element's matrix turns its corners into pixels, which can
    // then be held against the screen size.
    const Engine::Vector3 hi = dim.matrix.MultiplyPoint(Engine::Vector3(dim.rect.xMax(), dim.rect.yMax(), 0));
    EXPECT_LE(lo.x, 0);
    EXPECT_LE(lo.y, 0);
    EXPECT_GE(hi.x, 1920);
    EXPECT_GE(hi.y, 1080);
    std::vector<std::pair<std::string, bool>> windows;
    for (const auto& e : drawn)
        if (e.kind == GUIItem::Window) windows.emplace_back(e.text, e.modal);
    EXPECT_EQ(windows, (std::vector<std::pair<std::string, bool>>{{"sample", true}, {"sample", false}, {"sample", false}}))
        << "only the first modal window is drawn modal";
    // A window is dragged by a strip 20 units high, not by its whole area, which leaves the
    // contents free for clicks.
    EXPECT_EQ(GUI::Find(GUIItem::Window, "sample")->dragRect.height, 20.0f);

    // A dragged window keeps where it was put; a click reaches its contents.
    GUI::MoveWindow(a->Window.WinID, Engine::Rect(5, 6, 200, 100));
    // Each sample has a "close" button, so the click must name b's window id. The move and the
    // click take effect in the frame that follows.
    GUI::Click("close", b->Window.WinID);
    Runtime::RunFrame();
    EXPECT_EQ(a->Window.WinRect.x, 5.0f);
    EXPECT_FALSE(gui->IsWindowOpen(b));

    // With an alpha of 0 the dimming texture is left out altogether, so a window becomes the first
    // element.
    gui->BlackAlpha = 0;
    Runtime::RunFrame();
    EXPECT_EQ(GUI::Elements().front().kind, GUIItem::Window) << "no dimming";
    // A window whose owner is destroyed goes with it.
    Engine::DestroyImmediate(a->gameObject());
    Runtime::RunFrame();
    // The owner was destroyed without a call to CloseWindow, so the overlay has to drop the window
    // by itself. The other open window is not affected.
    EXPECT_EQ(GUI::Find(GUIItem::Label, "a"), nullptr);
    EXPECT_TRUE(gui->IsWindowOpen(c));
}

TEST_F(DebugWindowsTest, ASecondOverlayIsAnErrorAndDoesNothing) {
    Engine::LogCapture logs;
    // AddComponent still returns the second overlay, but Ins() keeps giving the first, and the
    // second refuses to show windows.
    auto* second = Engine::GameObject::Create("again")->AddComponent<ClientGUI>();
    EXPECT_TRUE(logs.Contains("ClientDebugGUI has been created mutiple times!", Engine::LogLevel::Error));
    EXPECT_EQ(ClientGUI::Ins(), gui);
    EXPECT_FALSE(second->ShowWindow(MakeSample("a"), false));
}

TEST_F(DebugWindowsTest, TheGmMenuTogglesByF1AndThreeFingersOnlyWithTheDeveloperSwitch) {
    auto* menu = debug->AddComponent<GMMenu>();
    Runtime::RunFrame();
    ASSERT_EQ(menu->entries().size(), 2u);
    // The order of the entries is fixed, and each pairs a caption with the object behind it; the
    // second is a GMReset.
    EXPECT_EQ(menu->entries()[0].first, "关卡");
    EXPECT_EQ(menu->entries()[1].first, "重置");
    EXPECT_TRUE(dynamic_cast<GMReset*>(menu->entries()[1].second.get()));

    InputFeed::Tap(KeyCode::F1);
    Runtime::RunFrame();
    ASSERT_TRUE(gui->IsWindowOpen(menu));
    EXPECT_EQ(menu->Window.WinTitle, "GM控制台");
    // The menu is docked at the left edge of the visible area, 90 units wide and as high as the
    // screen, instead of opening in the middle like the sample windows.
    EXPECT_FLOAT_EQ(menu->Window.WinRect.x, gui->OriginPos.x);
    EXPECT_FLOAT_EQ(menu->Window.WinRect.width, 90);
    EXPECT_FLOAT_EQ(menu->Window.WinRect.height, gui->VisibleSize.y);
    InputFeed::Tap(KeyCode::F1);
    Runtime::RunFrames(2);
    EXPECT_FALSE(gui->IsWindowOpen(menu));
    EXPECT_FALSE(gui->ShowGUI);

    InputFeed::Tap(KeyCode::F1);
    Runtime::RunFrames(2);
    // Escape closes the open menu just as F1 does.
    InputFeed::Tap(KeyCode::Escape);
    Runtime::RunFrames(2);
    EXPECT_FALSE(gui->IsWindowOpen(menu));

    // Three fingers toggle once; lifting one (two left) does not.
    for (int f = 1; f <= 3; ++f) InputFeed::TouchBegin(f, {100.0f * f, 100});
    Runtime::RunFrames(3);
    EXPECT_TRUE(gui->IsWindowOpen(menu));
    InputFeed::TouchEnd(3);
    Runtime::RunFrames(3);
    EXPECT_TRUE(gui->IsWindowOpen(menu));
    // Lifts the remaining fingers, so that no touch is left over when F1 is tried with the switch
    // off.
    InputFeed::TouchEnd(1);
    InputFeed::TouchEnd(2);
    Runtime::RunFrames(3);

    // A player's build: nothing answers.
    Developer::SetEnabled(false);
    // The menu is closed first, so that F1 would open it if it still answered.
    gui->CloseAllWindow();
    InputFeed::Tap(KeyCode::F1);
    Runtime::RunFrames(2);
    EXPECT_FALSE(gui->IsWindowOpen(menu));
}

TEST_F(DebugWindowsTest, TheGmMenusButtons) {
    // The menu takes ClientTest from its own game object, so the test window has to sit on `debug`
    // beside it.
    debug->AddComponent<ClientTest>();
    auto* menu = debug->AddComponent<GMMenu>();
    auto* fps = Engine::GameObject::Create("fps")->AddComponent<QelUtility::ShowFPS>();
    Runtime::RunFrame();
    ASSERT_EQ(menu->clientTest(), debug->GetComponent<ClientTest>());
    gui->ShowWindow(menu, false);
    Runtime::RunFrame();
    EXPECT_TRUE(GUI::Find(GUIItem::Label, "Client\n未初始化")) << "no client running";
    EXPECT_FALSE(GUI::Find(GUIItem::Button, "AI")) << "no race";
    ASSERT_TRUE(GUI::Find(GUIItem::Button, "关闭"));
    EXPECT_FLOAT_EQ(GUI::Find(GUIItem::Button, "关闭")->rect.yMax(), gui->VisibleSize.y - Engine::GUILayout::kPadding)
        << "the buttons sit at the bottom";

    // The button switches off the ShowFPS component itself, although that one sits on an object of
    // its own.
    GUI::Click("FPS");
    Runtime::RunFrame();
    EXPECT_FALSE(fps->enabled());

    // While a race runs, "AI" hands the player's bike to the computer driver.
    auto* bikes = Engine::GameObject::Create("BikeManager")->AddComponent<Game::BikeManager>();
    auto* bike = Engine::GameObject::Create("Bike");
    // The bike is put together while inactive, so its components wake only when the input, the
    // control and the racer info are all there.
    bike->SetActive(false);
    bike->AddComponent<Game::BikeInput>();
    auto* control = bike->AddComponent<Game::BikeControl>();
    bike->AddComponent<Game::RacerInfo>();
    bike->SetActive(true);
    // The "AI" button acts on the manager's current bike, so one must be set before the click.
    bikes->SetCurrentBike(control);
    auto* mode = Engine::GameObject::Create("__GameMode")->AddComponent<Game::GameModeRacing>();
    // The button is tied to this state: it shows while the mode is Gaming and goes when the mode
    // changes to Pause.
    mode->State = Game::GameState::Gaming;
    Runtime::RunFrame();
    ASSERT_TRUE(GUI::Find(GUIItem::Button, "AI"));
    EXPECT_EQ(GUI::Find(GUIItem::Button, "AI")->rect.height, 30.0f);
    GUI::Click("AI");
    Runtime::RunFrame();
    auto* ai = bike->GetComponent<Game::BikeInputAi>();
    // The click adds the computer driver to the bike as a component, with level 5.
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->AiLevel(), 5);
    mode->State = Game::GameState::Pause;
    Runtime::RunFrame();
    EXPECT_FALSE(GUI::Find(GUIItem::Button, "AI"));

    // "测试" swaps the menu for the test window, whose button closes it. Its title is in the
    // language of the texts loaded since the overlay was made.
    Vantor::Foundation::FoundationSeams::ToLocalized.Install([](std::string_view key) {
        // Only the title key gets a text of its own; other keys come back as they are.
        return key == "GAMECLIENT_CLIENTTEST_AWAKE" ? std::string("Client test") : std::string(key);
    });
    GUI::Click("测试");
    Runtime::RunFrame();
    // The window is open by now and keeps the title it was given. Its contents are drawn again in
    // each frame, so the label and the button found below show their bare keys.
    Vantor::Foundation::FoundationSeams::ToLocalized.Reset();
    EXPECT_FALSE(gui->IsWindowOpen(menu));
    auto* test = debug->GetComponent<ClientTest>();
    ASSERT_TRUE(gui->IsWindowOpen(test));
    EXPECT_EQ(test->Window.WinTitle, "Client test");
    EXPECT_EQ(test->Window.WinRect.width, 220);
    EXPECT_EQ(test->Window.WinRect.height, 330);
    EXPECT_TRUE(test->Window.Dragable);
    Runtime::RunFrame();
    EXPECT_TRUE(GUI::Find(GUIItem::Label, "GAMECLIENT_CLIENTTEST_WINFUNC"));
    GUI::Click("GAMECLIENT_CLIENTTEST_WINFUNC_1");
    Runtime::RunFrame();
    EXPECT_FALSE(gui->IsWindowOpen(test));
    // The test window was the last one open, so closing it turns the overlay off too.
    EXPECT_FALSE(gui->ShowGUI);

    // Without the switch the menu offers no action at all.
    Developer::SetEnabled(false);
    gui->ShowWindow(menu, false);
    // Puts the race back to Gaming, so that a missing "AI" button is owed to the switch and not to
    // the paused state.
    mode->State = Game::GameState::Gaming;
    Runtime::RunFrame();
    EXPECT_FALSE(GUI::Find(GUIItem::Button, "AI"));
    EXPECT_FALSE(GUI::Find(GUIItem::Button, "FPS"));
}

namespace {

TEST_F(DebugWindowsTest, TheGmMenusBoardButtonsAskForTheirBoardsByName) {
    auto* menu = debug->AddComponent<GMMenu>();
    Runtime::RunFrame();
    gui->ShowWindow(menu, false);
    Runtime::RunFrame();
    std::vector<std::string> asked;
    DebugEvents::BoardWanted.Subscribe("test", [&asked](const std::string& name) { asked.push_back(name); });
    // Presses the buttons in the order of GMMenu::Boards(), with a frame after each so that the
    // click is handled before the next. The list checked below therefore fixes both the names and
    // their order.
    for (const auto& [caption, board] : GMMenu::Boards()) {
        ASSERT_TRUE(GUI::Find(GUIItem::Button, caption)) << board;
        GUI::Click(caption);
        Runtime::RunFrame();
    }
    // Subscribing under the same name replaces the listener. The empty function leaves nobody
    // listening, as the last check needs, and ends the use of `asked`, which lives only as long as
    // this test.
    DebugEvents::BoardWanted.Subscribe("test", {});
    EXPECT_EQ(asked, (std::vector<std::string>{"LevelDialog", "GameTaskBoard", "FinishMovieBoard",
                                               "GuideControlSettingBoard", "SensorSpreeDialog", "BikeBoard"}));
    EXPECT_FLOAT_EQ(GUI::Find(GUIItem::Button, "关闭")->rect.yMax(), gui->VisibleSize.y - Engine::GUILayout::kPadding)
        << "close stays at the bottom";

    // Nobody listening: the press is logged, nothing else happens.
    Engine::LogCapture logs;
    // The first entry is LevelDialog, so that is the name the log line must carry.
    GUI::Click(GMMenu::Boards()[0].first);
    Runtime::RunFrame();
    EXPECT_TRUE(logs.Contains("[GM] no screen opens LevelDialog"));
}

}  // namespace
