// The focus manager: TV mode decided once, registration a frame after enabling, the re-pick after a
// change with its priorities, the stack of roots, re-entrant focus, the frame, and the back, menu and
// home keys reaching only the last handler of the top root.
#include "engine/android/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "services/native/ModNative.h"
#include "tests/ui/focus/FocusFixture.h"
#include "ui/UISeams.h"
#include "ui/focus/KeyHandlers.h"

using Engine::GameObject;
using Engine::KeyCode;
using Engine::Runtime;
using FocusTests::Recorder;
using Joystick::FocusManager;
using Joystick::FocusRoot;

namespace FocusTests {

class CancelNote : public Joystick::CancelKeyHandlerBase {
    VANTOR_COMPONENT(CancelNote, Joystick::CancelKeyHandlerBase, "Tests.CancelNote")
public:
    void OnCancel() override { UITest::Note(name() + ".cancel"); }
};
class MenuNote : public Joystick::MenuKeyHandlerBase {
    VANTOR_COMPONENT(MenuNote, Joystick::MenuKeyHandlerBase, "Tests.MenuNote")
public:
    void OnMenuKey() override { UITest::Note(name() + ".menu"); }
};
class HomeNote : public Joystick::HomeKeyHandlerBase {
    VANTOR_COMPONENT(HomeNote, Joystick::HomeKeyHandlerBase, "Tests.HomeNote")
public:
    void OnHomeKey() override { UITest::Note(name() + ".home"); }
};

}  // namespace FocusTests

namespace {

class FocusManagerTest : public FocusTest {
protected:
    template <class T = Recorder>
    T* Under(FocusRoot* root, const std::string& name, Engine::Vector3 at = {}) {
        return Item<T>(root->gameObject(), name, at);
    }
};

TEST_F(FocusManagerTest, TVModeIsDecidedOnceWhenTheManagerStarts) {
    FocusManager* m = MakeManager();
    EXPECT_TRUE(FocusManager::TVMode());  // before its start, as the scene has it
    Runtime::RunFrame();
    EXPECT_FALSE(FocusManager::TVMode());  // no client: not a television
    Engine::DestroyImmediate(m->gameObject());

    MakeClient(false);
    MakeManager();
    Runtime::RunFrame();
    EXPECT_FALSE(FocusManager::TVMode());
    GameClient::Client::Config()->TVMode = true;
    Runtime::RunFrames(2);
    EXPECT_FALSE(FocusManager::TVMode());
    // Nothing registers, no key reaches an element.
    FocusRoot* root = MakeRoot("Board");
    Recorder* a = Under(root, "A");
    Runtime::RunFrames(2);
    EXPECT_TRUE(root->Items.empty());
    Press(KeyCode::Return);
    EXPECT_FALSE(a->FirstFocus);
}

TEST_F(FocusManagerTest, ElementsRegisterOneFrameAfterTheyAreEnabled) {
    FocusManager* m = StartTV();
    FocusRoot* root = MakeRoot("Board");
    EXPECT_EQ(m->Containers.size(), 1u);
    Recorder* a = Under(root, "A");
    Recorder* orphan = Item(nullptr, "Orphan", {});  // no root above it
    EXPECT_TRUE(root->Items.empty());
    Runtime::RunFrame();
    ASSERT_EQ(root->Items.size(), 1u);
    EXPECT_EQ(a->Root.get(), root);
    EXPECT_EQ(orphan->Root.get(), nullptr);
    EXPECT_EQ(Current(), a);  // the re-pick of that same frame

    a->gameObject()->SetActive(false);
    EXPECT_TRUE(root->Items.empty());
    Runtime::RunFrame();
    EXPECT_EQ(Current(), nullptr);
    root->gameObject()->SetActive(false);
    EXPECT_TRUE(m->Containers.empty());
}

TEST_F(FocusManagerTest, TheRePickPrefersForcedThenCurrentThenRememberedThenFirst) {
    struct Case {
        const char* what;
        const char* current;
        const char* force;
        const char* remembered;
        const char* expected;
    };
    const Case cases[] = {
        {"the first registered", nullptr, nullptr, nullptr, "A"},
        {"the remembered one", nullptr, nullptr, "B", "B"},
        {"the current one stays", "C", nullptr, "B", "C"},
        {"a forced one wins over the current", "C", "B", nullptr, "B"},
        {"a forced one wins over the remembered", nullptr, "C", "A", "C"},
    };
    FocusManager* m = StartTV();
    FocusRoot* root = MakeRoot("Board");
    std::map<std::string, Recorder*> items;
    for (const char* n : {"A", "B", "C"}) items[n] = Under(root, n);
    Runtime::RunFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& [n, item] : items) item->ForceFirstFocus = item->FirstFocus = false;
        m->Focus(c.current ? items[c.current] : nullptr);
        if (c.force) items[c.force]->ForceFirstFocus = true;
        if (c.remembered) items[c.remembered]->FirstFocus = true;
        // Nothing changes until a change asks for a re-pick.
        Runtime::RunFrame();
        EXPECT_EQ(Current(), c.current ? items[c.current] : nullptr);
        m->OnUpdateList();
        Runtime::RunFrame();
        EXPECT_EQ(CurrentName(), c.expected);
    }
}

TEST_F(FocusManagerTest, TheTopRootHoldingElementsHasTheFocus) {
    FocusManager* m = StartTV();
    FocusRoot* board = MakeRoot("Board");
    Recorder* a = Under(board, "A", {0, 0, 0});
    Recorder* b = Under(board, "B", {100, 0, 0});
    Runtime::RunFrame();
    Press(KeyCode::RightArrow);
    ASSERT_EQ(Current(), b);
    Press(KeyCode::Return);  // confirm marks B as the board's remembered element
    EXPECT_TRUE(b->FirstFocus);
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(Current(), a);
    EXPECT_FALSE(b->FirstFocus);  // left by a direction key
    Press(KeyCode::RightArrow);
    Press(KeyCode::Return);

    // A dialog's root goes on top; the keys then search among its elements only.
    FocusRoot* dialog = MakeRoot("Dialog");
    Recorder* ok = Under(dialog, "Ok", {0, 0, 0});
    Recorder* cancel = Under(dialog, "Cancel", {-100, 0, 0});
    EXPECT_EQ(Current(), b);
    Runtime::RunFrame();
    EXPECT_EQ(Current(), ok);
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(Current(), cancel);
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);  // nothing right of Ok in the dialog; the board's B is not a candidate
    EXPECT_EQ(Current(), ok);

    // Its elements leave (the root stays, empty): the board's remembered element has it again.
    ok->gameObject()->SetActive(false);
    cancel->gameObject()->SetActive(false);
    Runtime::RunFrame();
    EXPECT_EQ(Current(), b);
    EXPECT_EQ(m->Containers.size(), 2u);
    // No root holds an element: no focus, and the frame hides.
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    Runtime::RunFrame();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(m->FocusEffect->gameObject()->activeSelf());
    // A direction key without a focused element asks for a re-pick instead of moving.
    b->gameObject()->SetActive(true);
    Runtime::RunFrame();
    m->Focus(nullptr);
    Engine::InputFeed::Tap(KeyCode::UpArrow);
    Runtime::RunFrame();
    Runtime::RunFrame();
    EXPECT_EQ(Current(), b);
}

TEST_F(FocusManagerTest, FocusIsReEntrantAndSilentForTheFocusedElement) {
    FocusManager* m = StartTV();
    FocusRoot* root = MakeRoot("Board");
    Recorder* a = Under(root, "A");
    Recorder* b = Under(root, "B", {100, 0, 0});
    Recorder* c = Under(root, "C", {200, 0, 0});
    Runtime::RunFrame();
    ASSERT_EQ(Current(), a);
    Trace().clear();
    m->Focus(a);
    EXPECT_TRUE(Trace().empty());

    b->PassTo = c;  // B hands the focus on as it gets it
    m->Focus(b);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"A.lost(B)", "B.focused(A)", "B.lost(C)", "C.focused(B)"}));
    EXPECT_EQ(Current(), c);
    EXPECT_EQ(m->FocusEffect->item.get(), c);

    // Confirm goes to the focused element: pressed, then released.
    Trace().clear();
    Engine::InputFeed::KeyDown(KeyCode::Return);
    Runtime::RunFrames(3);
    Engine::InputFeed::KeyUp(KeyCode::Return);
    Runtime::RunFrame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"C.confirmDown", "C.confirmUp"}));
    EXPECT_TRUE(c->FirstFocus);

    // Four frames later.
    m->FocusDelayed(a);
    Runtime::RunFrames(3);
    EXPECT_EQ(Current(), c);
    Runtime::RunFrame();
    EXPECT_EQ(Current(), a);
}

TEST_F(FocusManagerTest, TheFrameGlidesOnRealTimeAndJumpsOnARePick) {
    FocusManager* m = StartTV();
    FocusRoot* root = MakeRoot("Board");
    Recorder* a = Under(root, "A", {100, 100, 0});
    Recorder* b = Under(root, "B", {500, 100, 0});
    Runtime::RunFrame();
    Joystick::FocusEffect* frame = m->FocusEffect.get();
    EXPECT_TRUE(frame->gameObject()->activeSelf());
    EXPECT_TRUE(frame->Renderer->activeSelf());
    EXPECT_EQ(frame->transform()->position(), a->GetScreenPos());  // a re-pick jumps

    // The game's time stopped (a pause): the frame still glides, 15 × 1/60 of the way a frame.
    Engine::Time::SetTimeScale(0.0f);
    m->Focus(b);
    Runtime::RunFrame();
    EXPECT_NEAR(frame->transform()->position().x, 100 + 400 * 0.25f, 1e-3f);
    Runtime::RunFrame();
    EXPECT_NEAR(frame->transform()->position().x, 200 + 300 * 0.25f, 1e-3f);
    Runtime::RunFrames(60);
    EXPECT_NEAR(frame->transform()->position().x, 500, 1e-2f);
    Engine::Time::SetTimeScale(1.0f);
    // An element that asks for it is jumped to once.
    a->useLerpEffect = false;
    m->Focus(a);
    Runtime::RunFrame();
    EXPECT_EQ(frame->transform()->position(), a->GetScreenPos());
    EXPECT_TRUE(a->useLerpEffect);
}

TEST_F(FocusManagerTest, ADisableFocusEffectHidesTheFrameAndDropsEveryFocus) {
    FocusManager* m = StartTV();
    FocusRoot* root = MakeRoot("Board");
    Under(root, "A");
    GameObject* blocker = GameObject::Create("NoFocus");
    blocker->AddComponent<Joystick::DisableFocusEffect>();
    Runtime::RunFrame();  // registered, re-picked, dropped again in the same frame
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(m->FocusEffect->Renderer->activeSelf());
    m->OnUpdateList();
    Runtime::RunFrame();
    EXPECT_EQ(Current(), nullptr);
    blocker->SetActive(false);
    m->OnUpdateList();
    Runtime::RunFrame();
    EXPECT_EQ(CurrentName(), "A");
    EXPECT_TRUE(m->FocusEffect->Renderer->activeSelf());
}

// A focused element that is destroyed gives the focus up at the next re-pick, and the frame hides.
TEST_F(FocusManagerTest, AFocusedElementDestroyedLosesTheFocusAndTheFrame) {
    FocusManager* m = StartTV();
    FocusRoot* root = MakeRoot("Board");
    Recorder* a = Under(root, "A");
    Runtime::RunFrame();
    ASSERT_EQ(Current(), a);
    Engine::Destroy(a->gameObject());
    Runtime::RunFrames(2);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(m->FocusEffect->gameObject()->activeSelf());
}

TEST_F(FocusManagerTest, BackMenuAndHomeReachOnlyTheLastHandlerOfTheTopRoot) {
    FocusManager* m = StartTV();
    FocusRoot* board = MakeRoot("Board");
    Under<FocusTests::CancelNote>(board, "BoardBack");
    Under<FocusTests::HomeNote>(board, "BoardHome");
    FocusRoot* dialog = MakeRoot("Dialog");
    Under<FocusTests::CancelNote>(dialog, "First");
    auto* second = Under<FocusTests::CancelNote>(dialog, "Second");
    Under<FocusTests::MenuNote>(dialog, "Menu");
    Item<FocusTests::CancelNote>(nullptr, "Orphan", {});
    EXPECT_TRUE(dialog->CancelHandlers.empty());
    Runtime::RunFrame();
    EXPECT_FALSE(m->needUpdate());  // handlers ask for no re-pick
    EXPECT_EQ(dialog->CancelHandlers.size(), 2u);
    Trace().clear();
    Press(KeyCode::Escape);
    Press(KeyCode::Menu);
    Press(KeyCode::Home);  // the dialog has no home handler; the board's never sees the key
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Second.cancel", "Menu.menu"}));

    // Any of the remote's back keys, once per frame however many went up.
    second->gameObject()->SetActive(false);
    Trace().clear();
    Engine::InputFeed::Tap(KeyCode::Pause);
    Engine::InputFeed::Tap(Engine::JoystickButton(1));
    Runtime::RunFrames(2);
    Press(Engine::JoystickButton(11));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"First.cancel", "First.cancel"}));

    // The dialog gone, the board's handlers take the keys.
    Engine::DestroyImmediate(dialog->gameObject());
    Trace().clear();
    Press(KeyCode::Escape);
    Press(KeyCode::RightControl);  // the other menu key: no menu handler on the board
    Press(KeyCode::Home);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"BoardBack.cancel", "BoardHome.home"}));
}

TEST_F(FocusManagerTest, TheBackKeyClicksItsButtonUnlessTheTutorialOverlayIsUp) {
    StartTV();
    FocusRoot* board = MakeRoot("Board");
    GameObject* close = GameObject::Create("Close");
    close->transform()->SetParent(board->transform(), false);
    int clicks = 0;
    close->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++clicks; });
    close->AddComponent<Joystick::Kivo::CancelKeyHandlerKivo>();
    Runtime::RunFrame();
    Press(KeyCode::Escape);
    EXPECT_EQ(clicks, 1);
    VantorUI::UISeams::StoryGuideBoardShown.Install([] { return true; });
    Press(KeyCode::Escape);
    EXPECT_EQ(clicks, 1);
}

// The tutorial overlay passes the confirm key to the control it points at: the focused control must
// not act on the same press.
TEST_F(FocusManagerTest, TheConfirmKeyIsTheTutorialOverlaysWhileItTakesIt) {
    FocusManager* m = StartTV();
    FocusRoot* root = MakeRoot("Board");
    Recorder* a = Under(root, "A");
    Runtime::RunFrames(2);
    m->Focus(a);
    for (const bool overlay : {true, false}) {
        Trace().clear();
        VantorUI::UISeams::GuideTakesConfirm.Install([overlay] { return overlay; });
        Press(KeyCode::Return);
        const std::vector<std::string> focused =
            overlay ? std::vector<std::string>{} : std::vector<std::string>{"A.confirmDown", "A.confirmUp"};
        EXPECT_EQ(Trace(), focused) << overlay;
    }
}

// The home key on a group with the game's home handler goes to the Android host.
TEST_F(FocusManagerTest, TheHomeKeyGoesToTheHost) {
    auto host = std::make_shared<Engine::DesktopHost>();
    GameClient::ModNative::ForgetHost();
    Engine::AndroidJavaRuntime::Set(host);
    StartTV();
    FocusRoot* board = MakeRoot("Board");
    Under<Joystick::Kivo::HomeKeyHandlerKivo>(board, "Home");
    Runtime::RunFrame();
    Press(KeyCode::Home);
    EXPECT_EQ(host->CallsOf("home").size(), 1u);
    GameClient::ModNative::ForgetHost();
    Engine::AndroidJavaRuntime::Set(nullptr);
}

}  // namespace
