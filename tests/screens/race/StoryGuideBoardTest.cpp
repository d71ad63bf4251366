// The tutorial overlay: the finger and the dark hole on real time at time scale 0, the typed words
// and the pace of taps, the tap catchers (pointer and remote), closing, a guide driving it through
// the guide core (including a step that fails), and a guide run end to end in the sample scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "../../progression/TaskFixture.h"
#include "engine/android/DesktopHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"
#include "progression/ModStory.h"
#include "progression/ProgressionSeams.h"
#include "progression/Wiring.h"
#include "progression/guide/GuideOverlay.h"
#include "progression/guide/ModGuide.h"
#include "progression/guide/StoryGuides.h"
#include "progression/guide/StoryTaskQueue.h"
#include "screens/race/StoryGuideBoard.h"
#include "screens/race/StoryGuideSample.h"
#include "screens/race/Wiring.h"
#include "services/Wiring.h"
#include "services/native/ModNative.h"
#include "client/Wiring.h"
#include "engine/core/Seam.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/UISeams.h"
#include "ui/Wiring.h"
#include "ui/focus/FocusManager.h"
#include "ui/focus/FocusSampleBoard.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace StoryGuideTests {
namespace {

using namespace GameUI;
using Engine::Vector2;
using Engine::Vector3;

void RunFrames(int n) {
    for (int i = 0; i < n; ++i) Engine::Runtime::RunFrame();
}

// The overlay over the shipped UI root, on the fixed 1/60 s clock, on a 1920 x 1080 screen.
class Overlay : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        Engine::Resources::SetRoots({VANTOR_GENERATED_ASSETS_DIR, VANTOR_ASSETS_DIR});
        Engine::Screen::SetResolution(1920, 1080);
        Vantor::Localization::Localization::ResetForTests();
        Engine::SeamBase::ResetAll();
        AtlasManager::Clear();
        InstallWiring();
        ASSERT_NE(UIRoot::Create(), nullptr);
        RunFrames(1);
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        HelpOnClick::CanPreseveHelpClick = HelpOnClick::PreserveHelpClick = false;
        Engine::Runtime::Reset();
        Engine::SeamBase::ResetAll();
        AtlasManager::Clear();
        Vantor::Localization::Localization::ResetForTests();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        Engine::Debug::SetConsoleEnabled(true);
    }

    virtual void InstallWiring() {
        GameUI::UIWiring::Install();
        RaceScreensWiring::Install();
    }

    static StoryGuideBoard* Open() {
        StoryGuideBoard* board = StoryGuideBoard::Show();
        RunFrames(1);
        return board;
    }
    static Vector3 Finger(StoryGuideBoard& b) { return b.FingerTrans->position(); }
    static size_t HelpGroups() {
        size_t n = 0;
        for (const auto& page : ModHelp::Ins()->Pages()) n += page->groups.size();
        return n;
    }
    static std::string TopHelpItem() {
        auto top = ModHelp::Ins()->TopGroup();
        Engine::GameObject* g = top ? top->Instance(0) : nullptr;
        return g ? g->name() : "";
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tol = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// How many of the darkening's triangles cover a screen point (0 inside the hole).
int DarkCover(Vector2 p) {
    auto side = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    int n = 0;
    for (const Engine::UIQuad& q : Engine::BuildUIDrawList()) {
        if (q.texture || q.color.r != 0 || std::abs(q.color.a - 0.5f) > 1e-4f || q.corners[2] != q.corners[3]) continue;
        const float d1 = side(q.corners[0], q.corners[1], p), d2 = side(q.corners[1], q.corners[2], p),
                    d3 = side(q.corners[2], q.corners[0], p);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        n += !(neg && pos);
    }
    return n;
}

TEST_F(Overlay, ShowsOnTheHelpLayerWhileTheBackKeyIsHeldOff) {
    EXPECT_FALSE(VantorUI::UISeams::StoryGuideBoardShown());
    StoryGuideBoard* board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(StoryGuideBoard::Ins(), board);
    EXPECT_EQ(TopHelpItem(), board->gameObject()->name());
    EXPECT_TRUE(VantorUI::UISeams::StoryGuideBoardShown());
    EXPECT_NE(board->UICam.get(), nullptr);
    EXPECT_EQ(board->DarkHole->cam.get(), board->UICam.get());
    // Opened wide, the hole leaves the whole screen clear.
    EXPECT_EQ(board->radius(), StoryGuideBoard::kRadiusStart);
    EXPECT_EQ(DarkCover({100, 100}), 0);
    EXPECT_EQ(GameClient::ProgressionSeams::GuideOverlay(false), GameClient::ProgressionSeams::GuideOverlay(true));
    EXPECT_EQ(HelpGroups(), 1u);
}

// None: the viewport point itself; a target: the target moved by the offset's distance from the centre.
TEST_F(Overlay, TheFingerGoesToItsTargetOnRealTimeWhileTheGameIsPaused) {
    StoryGuideBoard* board = Open();
    ASSERT_NE(board, nullptr);
    Engine::Time::SetTimeScale(0.0f);
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    target->transform()->SetPosition({300, 400, 0});
    struct Case {
        Engine::Transform* trans;
        Vector3 offset;
        Vector3 want;
    } cases[] = {
        {nullptr, {0.6207f, 0.0562f, 0}, {0.6207f * 1920, 0.0562f * 1080, 0}},
        {target->transform(), {0.5f, 0.5f, 0}, {300, 400, 0}},
        {target->transform(), {0.6f, 0.45f, 0}, {300 + 0.1f * 1920, 400 - 0.05f * 1080, 0}},
    };
    for (const Case& c : cases) {
        board->SetFingerPos(c.trans, c.offset);
        ExpectNear(board->targetPos(), c.want, 0.05f);
        EXPECT_EQ(board->radiusTarget(), StoryGuideBoard::kRadiusEnd);
        const Vector3 from = Finger(*board);
        RunFrames(1);
        // 3.5 half-heights of the screen a second.
        EXPECT_NEAR((Finger(*board) - from).magnitude(), std::min(3.5f * 540.0f / 60.0f, (c.want - from).magnitude()), 0.05f);
        RunFrames(60);
        ExpectNear(Finger(*board), c.want, 0.05f);
    }
    board->SetFingerPos(nullptr);
    RunFrames(60);
    ExpectNear(Finger(*board), {960, 540, 0});

    // The UI camera follows the screen's size.
    Engine::Screen::SetResolution(1280, 720);
    RunFrames(1);
    ExpectNear(StoryGuideBoard::AdaptScreen({1, 1, 0}), {1280, 720, 0});
    ExpectNear(StoryGuideBoard::AdaptScreen({0.5f, 0.5f, 0}), {640, 360, 0});
}

TEST_F(Overlay, TheHoleNarrowsAndOpensIn65HundredthsOfRealTimeAtTimeScale0) {
    StoryGuideBoard* board = Open();
    ASSERT_NE(board, nullptr);
    Engine::Time::SetTimeScale(0.0f);
    board->ActiveDarkHole(true);
    // 39 frames of a sixtieth of a second each.
    RunFrames(38);
    EXPECT_GT(board->radius(), 330.0f);
    RunFrames(1);
    EXPECT_NEAR(board->radius(), 250.0f, 0.01f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(board->radius(), 250.0f);

    // Twelve vertices: the screen's corners and the hole twice, 250 pixels square on the finger.
    const auto& v = board->DarkHole->verts;
    ASSERT_EQ(v.size(), 12u);
    ExpectNear(v[3], {-960, -540, 0});
    ExpectNear(v[0], {960, 540, 0});
    ExpectNear(v[6], {-125, -125, 0});
    ExpectNear(v[10], {-125, -125, 0});
    ExpectNear(v[4], {125, 125, 0});
    ExpectNear(v[11], {125, -125, 0});
    EXPECT_EQ(board->DarkHole->mesh()->triangles().size(), 24u);
    // Drawn in the window: dark everywhere but the hole, never twice.
    EXPECT_EQ(DarkCover({960, 540}), 0);
    EXPECT_EQ(DarkCover({960 + 120, 540 - 120}), 0);
    for (Vector2 p : {Vector2{100, 100}, Vector2{960, 900}, Vector2{1800, 540}, Vector2{960 + 130, 540}})
        EXPECT_EQ(DarkCover(p), 1) << p.x << "," << p.y;

    board->ActiveDarkHole(false);
    RunFrames(38);
    EXPECT_LT(board->radius(), 3420.0f);
    RunFrames(1);
    EXPECT_NEAR(board->radius(), 3500.0f, 0.01f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(board->radius(), 3500.0f);
    EXPECT_EQ(DarkCover({100, 100}), 0);

    board->SetDarkHoleRadius(350);
    RunFrames(38);
    EXPECT_FLOAT_EQ(board->radius(), 350.0f);
    EXPECT_EQ(DarkCover({960 + 170, 540}), 0);
}

TEST_F(Overlay, TheFirstTapCompletesTheWordsAndTheNextGoesOnAfterAPause) {
    StoryGuideBoard* board = Open();
    ASSERT_NE(board, nullptr);
    Engine::Time::SetTimeScale(0.0f);
    const std::string words = "Lean into the bend to drift round it";
    board->SetWordPos(nullptr, {0.5f, 0.2f, 0}, words, "Tap to go on", nullptr, nullptr);
    EXPECT_TRUE(board->WordTrans->gameObject()->activeSelf());
    ExpectNear(board->WordTrans->position(), {960, 0.2f * 1080, 0});
    EXPECT_EQ(board->WordTextFill->text(), words);
    RunFrames(10);
    EXPECT_LT(board->WordText->text().size(), words.size());
    EXPECT_EQ(board->TipText->text(), "");

    EXPECT_FALSE(board->CheckEnd());  // completes the words
    EXPECT_EQ(board->WordText->text(), words);
    EXPECT_EQ(board->TipText->text(), "Tap to go on");
    EXPECT_EQ(board->TipTextFill->text(), "Tap to go on");
    EXPECT_FALSE(board->CheckEnd());
    RunFrames(20);
    EXPECT_FALSE(board->CheckEnd());
    RunFrames(8);
    EXPECT_TRUE(board->CheckEnd());
    EXPECT_FALSE(board->CheckEnd());
    RunFrames(28);
    EXPECT_TRUE(board->CheckEnd());

    // The next words: their hint waits for the end of their own typing.
    board->SetWordPos(nullptr, "Now use the boost", "Tap the flame", nullptr, nullptr);
    EXPECT_EQ(board->TipText->text(), "");
    EXPECT_FALSE(board->isTextFinish());
    RunFrames(20);
    EXPECT_EQ(board->TipText->text(), "");
    RunFrames(60);
    EXPECT_TRUE(board->isTextFinish());
    EXPECT_EQ(board->WordText->text(), "Now use the boost");
    EXPECT_EQ(board->TipText->text(), "Tap the flame");

    board->ActiveWord(false);
    RunFrames(31);
    EXPECT_TRUE(board->WordTrans->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(board->WordTrans->gameObject()->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f);
}

// Typed out at once, these finish before the panel starts waiting for them; they must still let a
// tap go on.
TEST_F(Overlay, WordsTypedInOneStepStillLetATapGoOn) {
    StoryGuideBoard* board = Open();
    ASSERT_NE(board, nullptr);
    for (const char* words : {"", "A"}) {
        board->SetWordPos(nullptr, words, "hint", nullptr, nullptr);
        EXPECT_TRUE(board->isTextFinish()) << '"' << words << '"';
        EXPECT_EQ(board->TipText->text(), "hint");
        RunFrames(28);
        EXPECT_TRUE(board->CheckEnd()) << '"' << words << '"';
    }
}

TEST_F(Overlay, TapsReachTheCatcherUnderThemAndNothingBelowTheOverlay) {
    // A button on the menu layer, under the overlay's finger.
    Engine::GameObject* button = Engine::GameObject::Create("Under");
    button->transform()->SetParent(ModMenu::Ins()->transform(), false);
    button->AddComponent<Engine::RectTransform>()->SetSizeDelta({400, 400});
    button->AddComponent<Engine::Image>();
    int pressed = 0;
    button->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++pressed; });
    StoryGuideBoard* board = Open();
    ASSERT_NE(board, nullptr);
    int finger = 0, screen = 0;
    board->HelpOnClickFinger->Add([&] { ++finger; });
    board->HelpOnClickScreen->Add([&] { ++screen; });
    Engine::EventSystem* events = Engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->Click({960, 540});
    events->Click({100, 100});
    events->Click({960 + 180, 540});  // outside the finger's area, on the button
    EXPECT_EQ(finger, 1);
    EXPECT_EQ(screen, 2);
    EXPECT_EQ(pressed, 0);
    // A faded finger still takes taps.
    board->ActiveFinger(false);
    RunFrames(20);
    events->Click({960, 540});
    EXPECT_EQ(finger, 2);
    board->HelpOnClickFinger->Clear();
    events->Click({960, 540});
    EXPECT_EQ(finger, 2);
}

TEST_F(Overlay, InTVModeTheConfirmKeyActsOnEveryCatcherThatHasACallback) {
    StoryGuideBoard* board = Open();
    ASSERT_NE(board, nullptr);
    int finger = 0, screen = 0;
    board->HelpOnClickFinger->Add([&] { ++finger; });
    board->HelpOnClickScreen->Add([&] { ++screen; });
    auto confirm = [] {
        Engine::InputFeed::Tap(Engine::KeyCode::Return);
        RunFrames(2);
    };
    confirm();  // not a television
    EXPECT_EQ(finger + screen, 0);

    Joystick::FocusManager::Ins()->SetEnabled(true);
    ASSERT_TRUE(Joystick::FocusManager::TVMode());
    struct Case {
        bool can, preserve;
        int acts;
    } cases[] = {{false, false, 1}, {true, false, 1}, {false, true, 1}, {true, true, 0}};
    for (const Case& c : cases) {
        HelpOnClick::CanPreseveHelpClick = c.can;
        HelpOnClick::PreserveHelpClick = c.preserve;
        finger = screen = 0;
        confirm();
        EXPECT_EQ(finger, c.acts) << c.can << c.preserve;
        EXPECT_EQ(screen, c.acts) << c.can << c.preserve;
    }
    HelpOnClick::CanPreseveHelpClick = HelpOnClick::PreserveHelpClick = false;
    board->HelpOnClickScreen->Clear();
    finger = screen = 0;
    confirm();
    EXPECT_EQ(finger, 1);
    EXPECT_EQ(screen, 0);
}

TEST_F(Overlay, CloseFadesOutAndLeavesTheHelpLayerNineTenthsOfASecondLaterAtTimeScale0) {
    StoryGuideBoard* board = Open();
    ASSERT_NE(board, nullptr);
    Engine::Time::SetTimeScale(0.0f);
    board->ActiveBlackBack(true);
    board->ActiveDarkHole(true);
    board->ActiveFinger(true);
    board->SetWordPos(nullptr, "Well done", "", nullptr, nullptr);
    RunFrames(40);
    EXPECT_FLOAT_EQ(board->BlackBack->color().a, 0.5f);
    board->Close();
    RunFrames(53);
    ASSERT_EQ(StoryGuideBoard::Ins(), board);
    EXPECT_TRUE(board->IsClosing());
    EXPECT_FLOAT_EQ(board->BlackBack->color().a, 0.0f);
    EXPECT_FLOAT_EQ(board->radius(), StoryGuideBoard::kRadiusStart);
    EXPECT_NEAR(board->FingerIcon->color().a, 1.0f / 255.0f, 1e-6f);
    RunFrames(3);
    EXPECT_EQ(StoryGuideBoard::Ins(), nullptr);
    EXPECT_EQ(HelpGroups(), 0u);
    EXPECT_FALSE(VantorUI::UISeams::StoryGuideBoardShown());
    EXPECT_EQ(ModHelp::Ins()->despawnedCount(VantorUI::UIMod::GetPrefab(StoryGuideBoard::UIPrefabPath)), 0u);
    EXPECT_EQ(GameClient::ProgressionSeams::GuideOverlay(false), nullptr);

    // The next step opens a fresh one.
    ASSERT_NE(GameClient::ProgressionSeams::GuideOverlay(true), nullptr);
    EXPECT_NE(StoryGuideBoard::Ins(), nullptr);
}

TEST_F(Overlay, ClosingTakesOnlyTheOverlayOffTheHelpLayer) {
    // Closed twice, with the click blocker below it.
    BlockClickDialog::Show();
    StoryGuideBoard* board = Open();
    ASSERT_NE(board, nullptr);
    board->Close();
    RunFrames(30);
    board->Close();
    RunFrames(60);
    EXPECT_EQ(StoryGuideBoard::Ins(), nullptr);
    ASSERT_EQ(HelpGroups(), 1u);
    EXPECT_NE(TopHelpItem().find("BlockClickDialog"), std::string::npos);
    ModHelp::Ins()->Back(true);

    // The click blocker opened above it: the overlay waits until it is on top again.
    board = Open();
    BlockClickDialog::Show();
    board->Close();
    RunFrames(90);
    EXPECT_EQ(StoryGuideBoard::Ins(), board);
    EXPECT_EQ(HelpGroups(), 2u);
    ModHelp::Ins()->Back(true);
    RunFrames(2);
    EXPECT_EQ(StoryGuideBoard::Ins(), nullptr);
    EXPECT_EQ(HelpGroups(), 0u);
}

// A guide step that follows a close at once keeps the overlay instead of losing it under its feet.
TEST_F(Overlay, AGuideThatSetsTheOverlayUpWhileItClosesKeepsIt) {
    StoryGuideBoard* board = Open();
    ASSERT_NE(board, nullptr);
    board->Close();
    RunFrames(30);
    board->SetFingerPos(nullptr);
    board->ActiveFinger(true);
    EXPECT_FALSE(board->IsClosing());
    RunFrames(120);
    EXPECT_EQ(StoryGuideBoard::Ins(), board);
    EXPECT_EQ(board->radiusTarget(), StoryGuideBoard::kRadiusEnd);
    EXPECT_FLOAT_EQ(board->FingerIcon->color().a, 1.0f);
}

// ----- driven by a guide -----

class ScriptedGuide final : public GameClient::StepGuide {
public:
    std::vector<std::function<void()>> steps;
    int ends = 0;
    std::string_view ClassName() const override { return "StoryGuide_98_Overlay"; }

protected:
    bool Accepts(const GameClient::EventArgs&) const override { return true; }
    std::vector<std::function<void()>> Steps() override { return steps; }
    void OnGuideEnd() override { ++ends; }
};

class GuidedOverlay : public TaskTests::TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        Engine::Screen::SetResolution(1920, 1080);
        AtlasManager::Clear();
        RaceScreensWiring::Install();
        Wire();
        StartRecords([](Engine::GameObject* go) {
            go->AddComponent<GameClient::ModGame>();
            go->AddComponent<GameClient::ModTask>();
            go->AddComponent<GameClient::ModStory>();
            go->AddComponent<GameClient::ModGuide>();
        });
        ASSERT_NE(UIRoot::Create(), nullptr);
        RunFrames(1);
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        GameClient::StoryTaskQueue::Reset();
        AtlasManager::Clear();
        TaskFixture::TearDown();
    }

    // A button on the menu layer at that screen point, counting its presses.
    Engine::GameObject* MakeButton(Vector2 at) {
        Engine::GameObject* g = Engine::GameObject::Create("Upgrade");
        g->transform()->SetParent(ModMenu::Ins()->transform(), false);
        auto* rt = g->AddComponent<Engine::RectTransform>();
        rt->SetSizeDelta({200, 80});
        g->AddComponent<Engine::Image>();
        g->AddComponent<Engine::Button>()->onClick.AddListener([this] { ++presses; });
        g->transform()->SetPosition({at.x, at.y, 0});
        return g;
    }

    // A step as the guides write them: the game paused, the finger on the control in the dark hole,
    // the words under it, and the finger's tap passed on to the control.
    static void PointAt(GameClient::StoryGuideBase& guide, Engine::GameObject* control, const std::string& words,
                        const std::string& hint) {
        Engine::Time::SetTimeScale(0.0f);
        GameClient::IGuideOverlay& o = guide.Guide();
        o.ActiveDarkHole(true);
        o.ActiveFinger(true);
        o.SetFingerPos(control, {0.5f, 0.5f, 0});
        o.SetWordPos(nullptr, {0.5f, 0.2f, 0}, words, hint, nullptr, nullptr);
        guide.ClearFingerClick(control);
    }

    int presses = 0;
};

// The step points at a button and waits for a tap on the finger, which the guide passes on; the next
// step's control is missing: the overlay closes, time runs again and the queue is free.
TEST_F(GuidedOverlay, AGuideTapsThroughTheOverlayAndAFailingStepClosesIt) {
    Engine::GameObject* button = MakeButton({500, 300});
    ScriptedGuide guide;
    guide.steps = {[&] { PointAt(guide, button, "Upgrade your hero here", ""); },
                   [&] { throw std::runtime_error("UI/Modules/Menu/Group/HeroBoard(Clone)/Hero/Right/Update is missing"); }};
    Engine::LogCapture log;
    guide.StartGuide();
    ASSERT_NE(StoryGuideBoard::Ins(), nullptr);
    EXPECT_TRUE(GameClient::StoryTaskQueue::IsGuide());
    RunFrames(60);
    ExpectNear(StoryGuideBoard::Ins()->FingerTrans->position(), {500, 300, 0});
    EXPECT_FLOAT_EQ(StoryGuideBoard::Ins()->radius(), 250.0f);
    // The button is under the overlay: only the guide's tap reaches it.
    Engine::EventSystem::current()->Click({500, 300});
    EXPECT_EQ(presses, 1);
    RunFrames(2);
    EXPECT_TRUE(log.Contains("HeroBoard(Clone)", Engine::LogLevel::Error));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameClient::StoryTaskQueue::IsGuide());
    EXPECT_EQ(guide.ends, 0);
    ASSERT_NE(StoryGuideBoard::Ins(), nullptr);
    EXPECT_TRUE(StoryGuideBoard::Ins()->IsClosing());
    RunFrames(55);
    EXPECT_EQ(StoryGuideBoard::Ins(), nullptr);
    EXPECT_FALSE(VantorUI::UISeams::StoryGuideBoardShown());
    Engine::EventSystem::current()->Click({500, 300});
    EXPECT_EQ(presses, 2);
}


// The hero board's free guide with steps the test gives, in the place of the module's own.
class HeroBoardLesson final : public GameClient::BoardGuide {
public:
    std::vector<std::function<void()>> steps;
    std::function<void()> atEnd;
    std::string_view ClassName() const override { return "StoryGuide_17_HeroBoard"; }

protected:
    std::string_view BoardName() const override { return "OnHeroBoardInited"; }
    std::vector<std::function<void()>> Steps() override { return steps; }
    void OnGuideEnd() override { atEnd(); }
};

// The guide module arms the free guides; the board's entering starts one, its two steps point and
// explain through the overlay at time scale 0, the taps go on to the control, and its end closes
// the overlay and finishes it: announced once, saved without it, never armed again.
TEST_F(GuidedOverlay, AnArmedGuideRunsFromItsBoardToItsFinishThroughTheOverlay) {
    WatchEvents();
    Engine::GameObject* button = MakeButton({500, 300});
    GameClient::ModGuide& guides = *GameClient::ModGuide::Current();
    for (int id : GameClient::ModGuide::DefaultMainGuides()) guides.FinishGuide(id);
    auto lesson = std::make_unique<HeroBoardLesson>();
    HeroBoardLesson& guide = *lesson;
    guides.GuideDic.at(17)->Disarm();
    guides.GuideDic[17] = std::move(lesson);
    guides.EnableGuide();
    ASSERT_TRUE(guide.Active);
    guide.steps = {[&] { PointAt(guide, button, "Upgrade your hero here", "Tap the button"); },
                   [&] {
                       GameClient::IGuideOverlay& o = guide.Guide();
                       o.ActiveFinger(false);
                       o.ActiveDarkHole(false);
                       o.ActiveBlackBack(true);
                       o.SetWordPos(nullptr, {0.5f, 0.5f, 0}, "Each level makes your hero faster", "", nullptr, nullptr);
                       guide.ClearScreenClick(nullptr);
                   }};
    guide.atEnd = [&] {
        guide.Guide().Close();
        Engine::Time::SetTimeScale(1.0f);
        guide.Disable();
    };
    const auto announced = [this](GameClient::EventEnum e) {
        std::vector<int> ids;
        for (const auto& seen : events)
            if (seen.type == e && !seen.args.empty()) ids.push_back(seen.args[0]);
        return ids;
    };
    const size_t finishedBefore = announced(GameClient::EventEnum::Guide_Finish).size();

    Send(GameClient::EventEnum::UI_EnterMenu, {std::string("OnGarageBoardInited")});
    EXPECT_EQ(StoryGuideBoard::Ins(), nullptr);  // another board's guide (with no steps of its own yet)
    Send(GameClient::EventEnum::UI_EnterMenu, {std::string("OnHeroBoardInited")});
    EXPECT_EQ(announced(GameClient::EventEnum::Guide_Start), (std::vector<int>{18, 17}));
    StoryGuideBoard* board = StoryGuideBoard::Ins();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    RunFrames(90);
    ExpectNear(board->FingerTrans->position(), {500, 300, 0});
    EXPECT_EQ(board->TipText->text(), "Tap the button");

    Engine::EventSystem* events = Engine::EventSystem::current();
    events->Click({500, 300});
    EXPECT_EQ(presses, 1);
    RunFrames(1);
    EXPECT_EQ(board->WordTextFill->text(), "Each level makes your hero faster");
    events->Click({1500, 900});  // completes the words
    EXPECT_TRUE(guide.Active);
    RunFrames(30);
    events->Click({1500, 900});
    RunFrames(1);
    EXPECT_FALSE(guide.Active);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameClient::StoryTaskQueue::IsGuide());
    const std::vector<int> finished = announced(GameClient::EventEnum::Guide_Finish);
    EXPECT_EQ(std::vector<int>(finished.begin() + finishedBefore, finished.end()), std::vector<int>{17});
    EXPECT_EQ(guides.FreeGuideList, (std::vector<int>{18, 19, 20, 21, 22, 23, 24, 25}));
    RunFrames(55);
    EXPECT_EQ(StoryGuideBoard::Ins(), nullptr);
    EXPECT_EQ(Saved("Guide"), R"(["[]","[18,19,20,21,22,23,24,25]"])");

    // Finished, it is not armed again: the board's next entering starts nothing.
    Send(GameClient::EventEnum::UI_EnterMenu, {std::string("OnHeroBoardInited")});
    EXPECT_EQ(StoryGuideBoard::Ins(), nullptr);
    EXPECT_EQ(presses, 1);
}

// ----- the sample scene -----

class OverlaySample : public Overlay {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("vantor-overlay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        Engine::Application::SetPersistentDataPath(dataDir.string());
        Engine::PlayerPrefs::SetFolderForTests(dataDir.string());
        GameClient::ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(std::make_shared<Engine::DesktopHost>());
        Overlay::SetUp();
    }
    void TearDown() override {
        Overlay::TearDown();
        GameClient::ModNative::ForgetHost();
        Engine::AndroidJavaRuntime::Set(nullptr);
        Engine::PlayerPrefs::ResetForTests();
        Engine::Application::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }
    // The booting game below the race screens: what the executable wires.
    void InstallWiring() override {
        GameClient::ClientWiring::Install();
        GameClient::ServicesWiring::Install();
        GameUI::UIWiring::Install();
        GameClient::ProgressionWiring::Install();
        RaceScreensWiring::Install();
    }
    std::filesystem::path dataDir;
};

// What the window shows, headless: the sample board's entering starts the guide, which pauses the
// game under the overlay pointing at the board's button; taps go through the guide to the button,
// the second step waits for a tap anywhere, the guide ends, the overlay goes and the run ends.
TEST_F(OverlaySample, AGuideRunsEndToEndThroughTheOverlay) {
    Engine::SceneManager::LoadScene("StoryGuideSample");
    for (int i = 0; i < 600 && !StoryGuideBoard::Ins(); ++i) RunFrames(1);
    StoryGuideBoard* board = StoryGuideBoard::Ins();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(FocusSampleBoard::Ins(), nullptr);
    auto* sample = Engine::FindObjectOfType<StoryGuideSample>();
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(sample->guide(), nullptr);
    EXPECT_TRUE(GameClient::StoryTaskQueue::IsGuide());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    RunFrames(180);
    Engine::Transform* button = FocusSampleBoard::Ins()->transform()->Find("Buttons/BtnA");
    ASSERT_NE(button, nullptr);
    ExpectNear(board->FingerTrans->position(), button->position());
    EXPECT_FLOAT_EQ(board->radius(), StoryGuideBoard::kRadiusEnd);
    EXPECT_TRUE(board->isTextFinish());
    EXPECT_EQ(board->TipText->text(), "Tap to continue");
    const std::string waiting = "Arrows move, Enter confirms, Esc goes back";
    EXPECT_EQ(FocusSampleBoard::Ins()->Status->text(), waiting);

    Engine::EventSystem* events = Engine::EventSystem::current();
    const Vector3 at = button->position();
    events->Click({at.x + 300, at.y + 300});  // the screen: the first step waits for the finger
    RunFrames(30);
    EXPECT_EQ(FocusSampleBoard::Ins()->Status->text(), waiting);
    events->Click({at.x, at.y});
    EXPECT_EQ(FocusSampleBoard::Ins()->Status->text(), "Button A clicked");

    // The second step, still paused: its first tap completes the words, a tap within 0.45 s does
    // nothing, the next ends the guide.
    RunFrames(1);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(board->radiusTarget(), StoryGuideBoard::kRadiusStart);
    EXPECT_FALSE(board->isTextFinish());
    events->Click({100, 100});
    EXPECT_TRUE(board->isTextFinish());
    EXPECT_EQ(board->TipText->text(), "Tap to finish");
    RunFrames(10);
    events->Click({100, 100});
    EXPECT_EQ(sample->guide()->ends(), 0);
    RunFrames(20);
    events->Click({1800, 900});
    RunFrames(1);
    EXPECT_EQ(sample->guide()->ends(), 1);
    EXPECT_FALSE(sample->guide()->Active);
    EXPECT_FALSE(GameClient::StoryTaskQueue::IsGuide());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    RunFrames(60);
    EXPECT_EQ(StoryGuideBoard::Ins(), nullptr);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(Engine::Application::exitCode(), 0);
}

}  // namespace
}  // namespace StoryGuideTests
