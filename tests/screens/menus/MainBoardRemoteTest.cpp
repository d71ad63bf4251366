// The main board used with the TV remote alone: every button is reached by the direction keys, the
// mode tags light with the focus, and the back key offers to leave only on the main board.
#include <set>

#include "MenusFixture.h"
#include "engine/input/Input.h"
#include "ui/common/UIDataDef.h"
#include "ui/focus/FocusItems.h"

namespace MenuTests {
namespace {

// SetUp works in a fixed order: the base builds the menu scene and UI root, the configuration is
// changed, the root is rebuilt, and the board opens last. The board thus opens with TV mode and
// the row switches already set.
class MainBoardRemoteTest : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        Client::Config()->TVMode = true;
        // Every row button on, so that the walk meets them all.
        ModConfig* c = Client::Config();
        c->SupportCDKey = c->SupportFeedback = c->SupportMoreGame = true;
        c->Switches.ShowPhone = c->Switches.ShowSignIn = true;
        UIRoot::Rebuild();
        Engine::Runtime::RunFrame();
        OpenMainBoard();
        Engine::Runtime::RunFrames(5);
    }
    static Joystick::FocusManager* Focus() { return Joystick::FocusManager::Ins(); }
    static std::string Focused() {
        // The current item can be null. An empty name then stands for "no focus", which the first
        // test asserts against before it uses the item.
        auto* item = Focus()->CurrentFocusItem.get();
        return item ? item->name() : "";
    }
    static void Press(Engine::KeyCode key) {
        Engine::InputFeed::Tap(key);
        // The tap is fed first and the frames run after it, so callers read the focus once the key
        // has been handled, not in the moment it was fed.
        Engine::Runtime::RunFrames(2);
    }
};

TEST_F(MainBoardRemoteTest, EveryButtonOfTheBoardAndTheTopRowIsReachedByTheDirectionKeys) {
    ASSERT_TRUE(Joystick::FocusManager::TVMode());
    ASSERT_FALSE(Focused().empty()) << "a button has the focus when the board opens";
    // The focusable buttons of the board that are shown.
    std::set<std::string> wanted;
    // Names go into a set, so shown items that share a name count as one and reaching one of them
    // is enough.
    for (auto* f : Board()->gameObject()->GetComponentsInChildren<Joystick::FocusItemBase>(false))
        if (f->gameObject()->activeInHierarchy()) wanted.insert(f->name());
    for (const char* b : {"StartMode", "BtnNetMatch", "Garage", "BtnShop", "Sign", "Rank", "Service"})
        EXPECT_TRUE(wanted.count(b)) << b;
    // Breadth first over the focus graph: from each item reached, each of the four keys.
    std::set<Joystick::FocusItemBase*> seen{Focus()->CurrentFocusItem.get()};
    std::vector<Joystick::FocusItemBase*> todo(seen.begin(), seen.end());
    while (!todo.empty()) {
        Joystick::FocusItemBase* from = todo.back();
        todo.pop_back();
        for (Engine::KeyCode key : {Engine::KeyCode::UpArrow, Engine::KeyCode::DownArrow, Engine::KeyCode::LeftArrow,
                                    Engine::KeyCode::RightArrow}) {
            // The previous key may have moved the focus, so it is put back on the item under test
            // before each key. Without this the four directions would be tried from different
            // places.
            Focus()->Focus(from);
            Engine::Runtime::RunFrame();
            Press(key);
            Joystick::FocusItemBase* to = Focus()->CurrentFocusItem.get();
            // An item is queued when it first enters the set, so it is expanded once and the loop
            // ends even though the direction keys lead round in circles.
            if (to && seen.insert(to).second) todo.push_back(to);
        }
    }
    std::set<std::string> reached;
    for (auto* f : seen) reached.insert(f->name());
    for (const std::string& w : wanted) EXPECT_TRUE(reached.count(w)) << w << " is never reached";
}

TEST_F(MainBoardRemoteTest, TheFocusLightsTheModeTagsAndTheBoardLeavesThemAlone) {
    auto* online = Engine::GameObject::Find("UI/Modules/Menu/Group/MainBoard(Clone)/BtnNetMatch");
    ASSERT_NE(online, nullptr);
    auto* item = online->GetComponent<Joystick::FocusItemBase>();
    Focus()->Focus(item);
    Engine::Runtime::RunFrame();
    auto* tag = online->GetComponent<ModeTag>();
    EXPECT_TRUE(tag->Selected->activeSelf());
    // Stage is not the online button's mode. If the board obeyed this call here, the online tag
    // would go dark and the next check would fail.
    Board()->SetBtnTag(ModeType::Stage);  // TV mode: the focus drives the tags
    EXPECT_TRUE(tag->Selected->activeSelf());
    Focus()->Focus(Engine::GameObject::Find("UI/Modules/Menu/Group/MainBoard(Clone)/Bottom/Left/GameObject/Garage/Garage")
                       ->GetComponent<Joystick::FocusItemBase>());
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(tag->Selected->activeSelf());
    EXPECT_TRUE(tag->UnSelected->activeSelf());
}

TEST_F(MainBoardRemoteTest, TheBackKeyOffersToLeaveOnTheMainBoardOnly) {
    auto dialogUp = [] {
        VantorUI::UIGroupPtr top = ModMenu::Ins()->TopGroup();
        // The prompt is looked for as the last item of the top group, and its text is compared so
        // that another dialog does not count.
        auto* d = top ? top->Get<CommonDialog>(top->size() - 1) : nullptr;
        return d && d->Content->text() == LocalizedUtil::ToLocalized("GAMEUI_ANDROIDRETURNKEY_UPDATE_1");
    };
    ModMenu::Ins()->Cover({"UI/Dialog/DialogBlackBG", UICommonItem::TOP_BOARD}, "Other");
    Engine::Runtime::RunFrames(3);
    Press(Engine::KeyCode::Escape);
    Engine::Runtime::RunFrames(2);
    EXPECT_FALSE(dialogUp()) << "elsewhere the back key goes back";
    EXPECT_EQ(ModMenu::Ins()->TopGroup(), MainBoard::GroupIns);
    Engine::Runtime::RunFrames(3);
    EXPECT_TRUE(MainBoard::IsShow);
    Press(Engine::KeyCode::Escape);
    Engine::Runtime::RunFrames(2);
    EXPECT_TRUE(dialogUp()) << "the exit prompt";
}

}  // namespace
}  // namespace MenuTests
