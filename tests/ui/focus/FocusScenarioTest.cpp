// The remote on the sample board, headless in TV mode: the shared dialog takes the focus a frame
// after it opens and gives it back to the button that opened it; the direction keys reach every
// control; back clicks the back button of the top group only.
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "tests/ui/focus/FocusFixture.h"
#include "ui/common/Dialogs.h"
#include "ui/focus/FocusItems.h"
#include "ui/focus/FocusSampleBoard.h"
#include "ui/layers/Layers.h"

#include <set>

using namespace GameUI;
using Engine::KeyCode;
using Engine::Runtime;

namespace {

class FocusScenarioTest : public FocusTest {
protected:
    void SetUp() override {
        FocusTest::SetUp();
        MakeClient(true);
        ASSERT_NE(UIRoot::Create(), nullptr);
        board = FocusSampleBoard::Show();
        ASSERT_NE(board, nullptr);
        Runtime::RunFrame();  // the manager starts (TV mode on); the board's elements register
    }
    static Joystick::FocusRoot* TopRoot() {
        auto& c = Joystick::FocusManager::Ins()->Containers;
        return c.empty() ? nullptr : c.back().get();
    }
    FocusSampleBoard* board = nullptr;
};

TEST_F(FocusScenarioTest, TheDialogTakesTheFocusAFrameAfterItOpensAndGivesItBackOnClose) {
    ASSERT_TRUE(Joystick::FocusManager::TVMode());
    EXPECT_EQ(CurrentName(), "BtnA");  // the first registered element
    Press(KeyCode::RightArrow);
    ASSERT_EQ(CurrentName(), "BtnDialog");

    // Confirm: pressed marks the button, released clicks it and the dialog opens in that frame.
    Engine::InputFeed::KeyDown(KeyCode::Return);
    Runtime::RunFrame();
    EXPECT_TRUE(Current()->FirstFocus);
    Engine::InputFeed::KeyUp(KeyCode::Return);
    Runtime::RunFrame();
    ASSERT_NE(ModMenu::Ins()->TopGroup()->Get<CommonDialog>(1), nullptr);
    EXPECT_EQ(CurrentName(), "BtnDialog");  // its elements register a frame later
    Runtime::RunFrame();
    EXPECT_EQ(CurrentName(), "BtnConfirm");
    EXPECT_EQ(Current()->Root.get(), TopRoot());

    // Inside the dialog the keys search among its own elements only.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(CurrentName(), "BtnCancel");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(CurrentName(), "BtnCancel");
    Press(KeyCode::RightArrow);
    EXPECT_EQ(CurrentName(), "BtnConfirm");

    // Confirm closes it; the board's remembered button has the focus again, the frame jumps there.
    Press(KeyCode::Return);
    EXPECT_EQ(ModMenu::Ins()->Pages().back()->groups.size(), 1u);
    EXPECT_EQ(board->Status->text(), "Dialog confirmed");
    EXPECT_EQ(CurrentName(), "BtnDialog");
    Runtime::RunFrame();
    Joystick::FocusEffect* frame = Joystick::FocusManager::Ins()->FocusEffect.get();
    ASSERT_NE(frame, nullptr);
    const Engine::Vector3 centre = Joystick::FocusManager::Ins()->CurrentFocusItem->GetFocusEffectPos();
    EXPECT_NEAR(frame->transform()->position().x, centre.x, 1e-3f);
    EXPECT_NEAR(frame->transform()->position().y, centre.y, 1e-3f);
    EXPECT_TRUE(frame->Renderer->activeSelf());

    // Back in the dialog clicks its cancel button; the board below never sees the key.
    Press(KeyCode::Return);
    Runtime::RunFrame();
    ASSERT_EQ(CurrentName(), "BtnConfirm");
    Press(KeyCode::Escape);
    EXPECT_EQ(board->Status->text(), "Dialog cancelled");
    ASSERT_NE(FocusSampleBoard::Ins(), nullptr);
    EXPECT_EQ(CurrentName(), "BtnDialog");
    // On the board it clicks the back button, which closes the board.
    Press(KeyCode::Escape);
    EXPECT_EQ(FocusSampleBoard::Ins(), nullptr);
    EXPECT_EQ(CurrentName(), "none");
}

// Every element of the board is reached from the first one by the direction keys alone.
TEST_F(FocusScenarioTest, TheDirectionKeysReachEveryControlOfTheBoard) {
    Joystick::FocusRoot* root = TopRoot();
    ASSERT_NE(root, nullptr);
    std::set<Joystick::FocusItemBase*> all;
    for (auto* f : board->gameObject()->GetComponentsInChildren<Joystick::FocusItemBase>()) all.insert(f);
    EXPECT_EQ(root->Items.size(), all.size());
    EXPECT_EQ(all.size(), 17u);

    std::set<Joystick::FocusItemBase*> reached{Current()};
    std::vector<Joystick::FocusItemBase*> open{Current()};
    while (!open.empty()) {
        Joystick::FocusItemBase* at = open.back();
        open.pop_back();
        for (auto d : {Joystick::DirType::Left, Joystick::DirType::Right, Joystick::DirType::Up,
                       Joystick::DirType::Down})
            if (Joystick::FocusItemBase* next = at->Get(d, root->Items); reached.insert(next).second)
                open.push_back(next);
    }
    EXPECT_EQ(reached, all);

    // Along the keys themselves: the slider keeps the keys along it, explicit neighbours lead into
    // the spins, a spin steps, the scroll view follows the focus.
    Press(KeyCode::RightArrow);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(CurrentName(), "Volume");
    const float before = board->Volume->value();
    Press(KeyCode::RightArrow);
    EXPECT_EQ(CurrentName(), "Volume");
    EXPECT_FLOAT_EQ(board->Volume->value(), before + 0.1f);
    EXPECT_EQ(board->Status->text(), "Volume: 60%");
    Press(KeyCode::UpArrow);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(CurrentName(), "BtnHold");
    // Held confirm presses it: the press effect shows and grows it until released.
    Engine::Transform* hold = Current()->transform();
    Engine::InputFeed::KeyDown(KeyCode::Return);
    Runtime::RunFrames(12);
    EXPECT_TRUE(hold->Find("Pressed")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hold->localScale().x, 1.1f);
    Engine::InputFeed::KeyUp(KeyCode::Return);
    Runtime::RunFrame();
    EXPECT_FALSE(hold->Find("Pressed")->gameObject()->activeSelf());
    EXPECT_EQ(hold->localScale(), Engine::Vector3::one());
    auto arrow = [](Engine::Component* spin, const char* name) {
        return spin->transform()->Find(name)->gameObject()->GetComponent<Joystick::FocusItemBase>();
    };
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Current(), arrow(board->Map.get(), "BtnRight"));
    Press(KeyCode::Return);
    EXPECT_EQ(board->Map->Value(), "City");
    Press(KeyCode::LeftArrow);
    Press(KeyCode::Return);
    EXPECT_EQ(board->Map->Value(), "Harbour");
    Press(KeyCode::LeftArrow);  // to the other spin
    EXPECT_EQ(Current(), arrow(board->Players.get(), "BtnRight"));
    Press(KeyCode::Return);
    EXPECT_EQ(board->Players->Value, 6);  // at its bound
    Press(KeyCode::LeftArrow);
    Press(KeyCode::Return);
    EXPECT_EQ(board->Players->Value, 5);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(CurrentName(), "Cell0");
    for (int i = 0; i < 6; ++i) Press(KeyCode::RightArrow);
    EXPECT_EQ(CurrentName(), "Cell6");
    Runtime::RunFrames(60);
    auto* window =
        board->gameObject()->transform()->Find("Scroll")->gameObject()->GetComponent<Engine::RectTransform>();
    auto* cell = Current()->GetComponent<Engine::RectTransform>();
    EXPECT_NEAR(cell->worldRect().xMax(), window->worldRect().xMax(), 0.5f);
}

// The same round trip from a script, as a headless run feeds the remote.
TEST_F(FocusScenarioTest, AScriptedRemoteOpensAndConfirmsTheDialog) {
    Engine::InputScript script;
    std::string error;
    const int f = Engine::Time::frameCount();
    const std::string text = "@" + std::to_string(f + 1) + " tap RightArrow\n" + "@" + std::to_string(f + 4) +
                             " tap Return\n" + "@" + std::to_string(f + 8) + " tap LeftArrow\n" + "@" +
                             std::to_string(f + 12) + " tap RightArrow\n" + "@" + std::to_string(f + 16) +
                             " tap Return\n";
    ASSERT_TRUE(Engine::InputScript::Parse(text, script, error)) << error;
    Engine::InputScript::Play(std::move(script));
    Runtime::RunFrames(7);
    EXPECT_EQ(CurrentName(), "BtnConfirm");
    Runtime::RunFrames(4);
    EXPECT_EQ(CurrentName(), "BtnCancel");
    Runtime::RunFrames(8);
    EXPECT_EQ(board->Status->text(), "Dialog confirmed");
    EXPECT_EQ(CurrentName(), "BtnDialog");
    EXPECT_FALSE(Engine::InputScript::IsPlaying());
}

}  // namespace
