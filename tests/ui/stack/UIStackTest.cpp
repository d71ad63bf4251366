/*
 * Drives the page stack with small test boards and compares the messages they receive, in order,
 * with written-out lists. The boards carry a recorder that writes into the trace shared through
 * UITest, so a test clears the trace after its setup and before the step it measures. Cover starts
 * a new page and parks the one below, Overlay adds a group to the top page, and both return the
 * group, which tests keep for BackTo or for comparing instances. One fixture has a bare stack on
 * its own canvas; the other builds the full UI root with its layers and a client that reports
 * entered boards.
 */
#include <any>
// The page stack and the layers: message orders of every operation over pooled instances, canvas
// renumbering, the pool's reuse order, UI_EnterMenu and focus roots, and BackTo to a lost group.
#include "engine/ui/Canvas.h"
#include "tests/ui/UIFixture.h"
#include "ui/focus/FocusManager.h"
#include "ui/UIEvents.h"
#include "ui/layers/Layers.h"

#include <functional>
#include <map>

using namespace VantorUI;

namespace Tests {

// Notes each callback as label, dot, message, so one trace shows which board heard what. Enable
// and disable are noted alongside the stack messages, which lets a test pin down when a board is
// switched on or off relative to them.
class StackRecorder : public UIStackBehaviour {
    VANTOR_COMPONENT(StackRecorder, UIStackBehaviour, "Tests.StackRecorder")
public:
    std::string Label;
    void OnEnable() override { UITest::Note(Label + ".enable"); }
    void OnDisable() override { UITest::Note(Label + ".disable"); }
    void OnUILeaveStack() override { UITest::Note(Label + ".leave"); }
    void OnUIDespawn() override { UITest::Note(Label + ".despawn"); }
    void OnUIBeenCover() override { UITest::Note(Label + ".beenCover"); }
    void OnUIDeOverlay() override { UITest::Note(Label + ".deOverlay"); }
    void OnUIBeenOverlay() override { UITest::Note(Label + ".beenOverlay"); }
    void OnUIDeCover() override { UITest::Note(Label + ".deCover"); }
    void OnUISpawned() override { UITest::Note(Label + ".spawned"); }
    void OnUIEnterStack() override { UITest::Note(Label + ".enter"); }
    static void Reflect(Engine::TypeBuilder<StackRecorder>& t) { t.Field("Label", &StackRecorder::Label); }
};

}  // namespace Tests

namespace {

// Turns a short name into a resource path: "A" becomes "UI/Test/A".
std::string P(const char* n) { return std::string("UI/Test/") + n; }

class UIStackTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* g = GameObject::Create("Stack");
        g->AddComponent<Engine::RectTransform>();
        // This 100 is the base the renumbering test counts from.
        g->AddComponent<Engine::Canvas>()->SetSortingOrder(100);
        stack = g->AddComponent<UIMod>();
    }

public:
    // Opens a group of exactly one board, so Instance(0) and items[0] are that board. These
    // members are public because the case lambdas reach them through a UIStackTest reference,
    // which protected access would refuse even inside a derived test.
    UIGroupPtr Cover(const char* n) { return stack->Cover(std::vector<std::string>{P(n)}); }
    UIGroupPtr Overlay(const char* n) { return stack->Overlay(std::vector<std::string>{P(n)}); }
    UIMod* stack = nullptr;
};

// One scenario of the table. Messages sent during setup are discarded and those sent during act
// are compared with expected; the map carries groups opened in setup over to act under a chosen
// name.
struct Case {
    const char* what;
    std::function<void(UIStackTest&, std::map<std::string, UIGroupPtr>&)> setup;
    std::function<void(UIStackTest&, std::map<std::string, UIGroupPtr>&)> act;
    std::vector<std::string> expected;
};

TEST_F(UIStackTest, OperationsSendTheMessagesInOrder) {
    using G = std::map<std::string, UIGroupPtr>;
    const std::vector<Case> cases = {
        {"overlay on an empty stack", [](auto&, G&) {}, [](auto& t, G&) { t.Overlay("A"); },
         {"A.enable", "A.spawned", "A.enter"}},
        {"cover on an empty stack", [](auto&, G&) {}, [](auto& t, G&) { t.Cover("A"); },
         {"A.enable", "A.spawned", "A.enter"}},
        {"overlay over a board", [](auto& t, G&) { t.Cover("A"); }, [](auto& t, G&) { t.Overlay("B"); },
         {"A.beenOverlay", "B.enable", "B.spawned", "B.enter"}},
        {"cover over a page of two groups",
         [](auto& t, G&) {
             // A and B share one page. Both hear that they are covered before either is parked,
             // and C is spawned after both have been put away.
             t.Cover("A");
             t.Overlay("B");
         },
         [](auto& t, G&) { t.Cover("C"); },
         {"A.beenCover", "B.beenCover", "A.despawn", "A.disable", "B.despawn", "B.disable", "C.enable", "C.spawned",
          "C.enter"}},
        {"back on a page that keeps groups",
         [](auto& t, G&) {
             // Back removes just the top group. A's page was never parked, so A hears deOverlay
             // without being enabled or spawned again.
             t.Cover("A");
             t.Overlay("B");
         },
         [](auto& t, G&) { t.stack->Back(); }, {"B.leave", "B.despawn", "B.disable", "A.deOverlay"}},
        {"back that empties a page reveals the page below, with no second enter",
         [](auto& t, G&) {
             // C is alone on its page, so going back removes that page too. A and B are both
             // respawned, bottom first, before either hears deCover.
             t.Cover("A");
             t.Overlay("B");
             t.Cover("C");
         },
         [](auto& t, G&) { t.stack->Back(); },
         {"C.leave", "C.despawn", "C.disable", "A.enable", "A.spawned", "B.enable", "B.spawned", "A.deCover",
          "B.deCover"}},
        {"back of the only group", [](auto& t, G&) { t.Cover("A"); }, [](auto& t, G&) { t.stack->Back(); },
         {"A.leave", "A.despawn", "A.disable"}},
        {"back-to the last of three groups on a lower page",
         [](auto& t, G& g) {
             // The pages are A, B, C below and D, E on top. Closing runs from the top down, E then
             // D, while revealing runs from the bottom up. C was already the top group of its
             // page, so nobody hears deOverlay.
             t.Cover("A");
             t.Overlay("B");
             g["C"] = t.Overlay("C");
             t.Cover("D");
             t.Overlay("E");
         },
         [](auto& t, G& g) { t.stack->BackTo(g["C"]); },
         {"E.leave", "E.despawn", "E.disable", "D.leave", "D.despawn", "D.disable", "A.enable", "A.spawned",
          "B.enable", "B.spawned", "C.enable", "C.spawned", "A.deCover", "B.deCover", "C.deCover"}},
        {"back-to a group with groups above it on its own page",
         [](auto& t, G& g) {
             // A, B and C lie parked under D. B ends up as the top of its page, so after deCover
             // it also hears deOverlay, because C has gone from above it.
             t.Cover("A");
             g["B"] = t.Overlay("B");
             t.Overlay("C");
             t.Cover("D");
         },
         [](auto& t, G& g) { t.stack->BackTo(g["B"]); },
         // C is removed while parked: it hears that it leaves, but is not despawned twice.
         {"D.leave", "D.despawn", "D.disable", "C.leave", "A.enable", "A.spawned", "B.enable", "B.spawned",
          "A.deCover", "B.deCover", "B.deOverlay"}},
        {"back-to the top group", [](auto& t, G& g) { g["A"] = t.Cover("A"); },
         [](auto& t, G& g) { t.stack->BackTo(g["A"]); }, {}},
    };
    // The cases share one stack, so it is emptied before each of them; pages left from one case
    // would add messages to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (!stack->Pages().empty()) stack->Back(true);
        std::map<std::string, UIGroupPtr> groups;
        c.setup(*this, groups);
        // Drops the messages from emptying the stack and from setup, leaving only what act causes.
        Trace().clear();
        c.act(*this, groups);
        EXPECT_EQ(Trace(), c.expected);
    }
}

TEST_F(UIStackTest, CoveredBoardComesBackAsTheSameInstance) {
    // The group handle outlives the cover, so its instance can be compared before and after by
    // address.
    UIGroupPtr a = Cover("A");
    GameObject* first = a->Instance(0);
    Cover("B");
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(first->transform()->parent() == stack->transform());  // parked under the pool
    stack->Back();
    EXPECT_EQ(a->Instance(0), first);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform()->parent()->gameObject(), a->gameObject.get());
    EXPECT_EQ(first->name(), "A(Clone)");

    // Covering with destroy: revealing makes a fresh instance from the template.
    Engine::Ref<GameObject> old = first;
    // The second argument asks for the covered page to be destroyed instead of parked.
    stack->Cover(std::vector<std::string>{P("B")}, true);
    // The destroy takes effect by the end of a frame; without this the old instance could still be
    // found alive.
    Engine::Runtime::RunFrame();
    EXPECT_EQ(old.get(), nullptr);
    stack->Back();
    ASSERT_NE(a->Instance(0), nullptr);
    EXPECT_TRUE(a->Instance(0)->activeInHierarchy());
}

TEST_F(UIStackTest, PoolReusesTheFirstClosedInstanceAndSkipsOnesDestroyedFromOutside) {
    UIGroupPtr g1 = Overlay("A");
    UIGroupPtr g2 = Overlay("A");
    GameObject* i1 = g1->Instance(0);
    GameObject* i2 = g2->Instance(0);
    ASSERT_NE(i1, i2);
    // The two overlays of A leave the pool holding i2 first and i1 second, which is why the next
    // overlay of A must receive i2.
    stack->Back();  // closes the second first
    stack->Back();
    const GameObject* prefab = g1->items[0].Prefab.get();
    // Parked instances are counted per prefab, and both groups were made from the same one.
    EXPECT_EQ(stack->despawnedCount(prefab), 2u);
    EXPECT_EQ(Overlay("A")->Instance(0), i2);

    // i1 is still parked when it is destroyed behind the pool's back. The next request for A meets
    // the dead entry, logs an error and still has to deliver a usable instance.
    Engine::DestroyImmediate(i1);
    Engine::LogCapture log;
    GameObject* fresh = Overlay("A")->Instance(0);
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(log.Contains("回收池中的一个实例为空", Engine::LogLevel::Error));

    // Despawning what the pool does not hold does nothing.
    GameObject* stranger = GameObject::Create("Stranger");
    Trace().clear();
    stack->Despawn(stranger, false);
    stack->Despawn(nullptr, true);
    EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(UIStackTest, RenumberingCountsOnlyActiveItemsOfTheTopPage) {
    UIGroupPtr a = Cover("A");
    UIGroupPtr b = Overlay("B");
    UIGroupPtr c = Overlay("C");
    auto order = [](const UIGroupPtr& g) { return g->items[0].InstanceCanvas->sortingOrder(); };
    // Orders start at the stack canvas's 100 and go up by 20 for each active item, bottom to top:
    // 100, 120, 140.
    EXPECT_EQ(order(a), 100);
    EXPECT_EQ(order(b), 120);
    EXPECT_EQ(order(c), 140);
    EXPECT_TRUE(a->items[0].InstanceCanvas->overrideSorting());
    // With B inactive it takes no number, so C moves down from 140 to 120 once the order is
    // recomputed.
    b->Instance(0)->SetActive(false);
    stack->UpdateCanvasOrder();
    EXPECT_EQ(order(c), 120);

    // Spawned-only instances belong to no group and keep their place.
    GameObject* loose = stack->Spawn(P("D"));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->transform()->parent(), stack->transform());
    Cover("E");
    stack->Back();
    EXPECT_TRUE(loose->activeSelf());
    EXPECT_EQ(loose->transform()->parent(), stack->transform());
    // A loose instance is given no canvas, so it has no sorting order of its own to renumber.
    EXPECT_EQ(loose->GetComponent<Engine::Canvas>(), nullptr);
}

TEST_F(UIStackTest, EmptyStackAndMissingResources) {
    Engine::LogCapture log;
    stack->Back();
    stack->BackTo(nullptr);
    // One call to Back and one to BackTo on an empty stack add up to two logged errors, and
    // neither crashes.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("fail"));

    Cover("A");
    // The first board exists and the second does not. The whole call fails with a null group, and
    // A must remain the top board as if nothing had been asked.
    EXPECT_EQ(stack->Cover(std::vector<std::string>{P("B"), "UI/Test/Nope"}), nullptr);
    EXPECT_EQ(stack->Pages().size(), 1u);  // nothing opened, no empty page
    EXPECT_EQ(stack->TopGroup()->Instance(0)->name(), "A(Clone)");
}

// Builds the UI root first and then a client, whose event manager reports each entered board into
// the entered list in the order the boards open.
class LayerTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        root = GameUI::UIRoot::Create();
        ASSERT_NE(root, nullptr);
        MakeClient()->EventMgr()->AddListener(
            GameClient::EventEnum::UI_EnterMenu, [this](GameClient::EventEnum, const GameClient::EventArgs& a) {
                // An event without arguments is noted as "?", which keeps it apart from one that
                // carries an empty name. The cast throws if the first argument is not a
                // std::string.
                entered.push_back(a.empty() ? std::string("?") : std::any_cast<std::string>(a[0]));
            });
    }
    GameUI::UIRoot* root = nullptr;
    std::vector<std::string> entered;
};

TEST_F(LayerTest, UIRootCarriesTheLayersAndAnnouncesEveryBoard) {
    ASSERT_NE(GameUI::ModMenu::Ins(), nullptr);
    EXPECT_EQ(GameUI::ModMenu::Ins()->gameObject(), Engine::GameObject::Find("UI/Modules/Menu"));
    EXPECT_NE(GameUI::ModTip::Ins(), nullptr);
    EXPECT_NE(GameUI::ModHelp::Ins(), nullptr);
    EXPECT_NE(GameUI::ModHUD::Ins(), nullptr);

    GameUI::ModMenu::Ins()->Cover({P("A")});
    // This is the one call that passes a name, so it alone shows up by name; the two covers
    // announce an empty string. The tip layer reports through the same event as the menu.
    GameUI::ModMenu::Ins()->Overlay({P("B")}, "PauseDialog");
    GameUI::ModTip::Ins()->Cover({P("C")});
    EXPECT_EQ(entered, (std::vector<std::string>{"", "PauseDialog", ""}));
    // The board's object is found by its hierarchy path.
    EXPECT_NE(Engine::GameObject::Find("UI/Modules/Menu/Group/A(Clone)/Button"), nullptr);

    // A tip covers its own layer only.
    Trace().clear();
    GameUI::ModTip::Ins()->Cover({P("D")});
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "A.beenCover"), 0);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "B.beenCover"), 0);

    // The layers live on across scene loads.
    Engine::SceneManager::LoadScene("Track01");
    EXPECT_NE(GameUI::ModMenu::Ins(), nullptr);
    // A and B were opened as a cover and an overlay, so they count as one page, and the scene load
    // must not have dropped it.
    EXPECT_EQ(GameUI::ModMenu::Ins()->Pages().size(), 1u);
}

TEST_F(LayerTest, TVModeGivesEveryNewGroupOneFocusRoot) {
    auto menu = GameUI::ModMenu::Ins();
    Engine::Runtime::RunFrame();  // the root's focus manager starts: without a client, no TV mode
    ASSERT_FALSE(Joystick::FocusManager::TVMode());
    UIGroupPtr plain = menu->Cover({P("A")});
    EXPECT_EQ(plain->gameObject->GetComponent<Joystick::FocusRoot>(), nullptr);

    // A focus manager that has not started yet counts as on, as its scene has it.
    GameObject::Create("Focus")->AddComponent<Joystick::FocusManager>();
    // No frame runs between adding this manager and the openings below, so it is still unstarted
    // while they happen.
    ASSERT_TRUE(Joystick::FocusManager::TVMode());
    UIGroupPtr board = menu->Cover({P("B")});
    UIGroupPtr dialog = menu->Overlay({P("C")});
    EXPECT_NE(board->gameObject->GetComponent<Joystick::FocusRoot>(), nullptr);
    EXPECT_NE(dialog->gameObject->GetComponent<Joystick::FocusRoot>(), nullptr);
    EXPECT_NE(dialog->gameObject->GetComponent<Joystick::FocusRoot>(),
              board->gameObject->GetComponent<Joystick::FocusRoot>());
    menu->Cover({P("D")});
    // Takes D away and brings back the page of B and C, whose groups already have their roots from
    // when they were opened.
    menu->Back();  // revealed: no second root
    EXPECT_EQ(board->gameObject->GetComponents<Joystick::FocusRoot>().size(), 1u);
}

TEST_F(LayerTest, BackToALostGroupReturnsToTheMainBoardInsteadOfEmptyingTheMenus) {
    auto menu = GameUI::ModMenu::Ins();
    UIGroupPtr mainBoard = menu->Cover({P("A")});
    UIGroupPtr level = menu->Cover({P("B")});
    // The local handle keeps the group object alive, so BackTo later receives a group that is not
    // null yet lies on no page.
    menu->Back();  // the level board's group is gone now
    menu->Cover({P("C")});
    menu->Overlay({P("D")});
    std::vector<std::string> asked;
    // Stands in for the lookup of a remembered board: it notes the name asked for and returns the
    // main board's group. The lambda captures locals by reference and is removed by the Reset
    // below.
    VantorUI::UISeams::StoredGroup.Install([&](std::string_view board) {
        asked.emplace_back(board);
        return mainBoard;
    });

    Engine::LogCapture log;
    menu->BackTo(level);
    // The main board lies under the page of C and D, so reaching it means closing both, not
    // clearing the stack.
    EXPECT_EQ(menu->TopGroup(), mainBoard);
    EXPECT_EQ(asked, std::vector<std::string>{"MainBoard"});
    EXPECT_TRUE(log.Contains("no longer on the stack", Engine::LogLevel::Error));

    // No main board to go to: the menus are emptied, then the main board is asked for.
    int shown = 0;
    VantorUI::UISeams::StoredGroup.Reset();
    VantorUI::UIEvents::MenuStackLost.Subscribe("test", [&] {
        ++shown;
        menu->Cover({P("E")});
    });
    menu->BackTo(nullptr);
    // The handler ran once, and the page it opened is the sole one left, so the menus were emptied
    // before it was called and not afterwards.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(menu->Pages().size(), 1u);
    EXPECT_EQ(menu->TopGroup()->Instance(0)->name(), "E(Clone)");
}

}  // namespace
