// In TV mode every control of each board and dialog is reached from the focused one with the
// direction keys alone, and back closes the dialogs.
#include <set>

#include "RewardsFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "race/game/GameModeBase.h"
#include "screens/menus/rewards/CurrencyDialogs.h"
#include "screens/menus/rewards/PropBoard.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "screens/menus/rewards/SignBoard.h"
#include "screens/menus/rewards/TaskBoard.h"
#include "screens/menus/rewards/WeaponBoard.h"
#include "ui/focus/FocusManager.h"

namespace MenuTests {
namespace {

class RemoteWalkTest : public RewardsFixture {
protected:
    RemoteWalkTest() { tv = true; }
    // The names of the board's shown controls the keys do not reach from the focused one.
    static std::vector<std::string> Unreached(Engine::GameObject* board) {
        Engine::Runtime::RunFrames(6);  // the board's controls register a frame after they show; focus goes in after that
        Joystick::FocusManager* fm = Joystick::FocusManager::Ins();
        auto& roots = fm->Containers;
        if (roots.empty() || !fm->CurrentFocusItem.get()) return {"no focus"};
        Joystick::FocusRoot* root = roots.back().get();
        std::set<Joystick::FocusItemBase*> reached{fm->CurrentFocusItem.get()};
        std::vector<Joystick::FocusItemBase*> open{fm->CurrentFocusItem.get()};
        while (!open.empty()) {
            Joystick::FocusItemBase* at = open.back();
            open.pop_back();
            for (auto d : {Joystick::DirType::Left, Joystick::DirType::Right, Joystick::DirType::Up, Joystick::DirType::Down})
                if (Joystick::FocusItemBase* next = at->Get(d, root->Items); next && reached.insert(next).second)
                    open.push_back(next);
        }
        std::vector<std::string> out;
        for (auto* f : board->GetComponentsInChildren<Joystick::FocusItemBase>())
            if (f->gameObject()->activeInHierarchy() && !reached.count(f))
                out.push_back(f->gameObject()->name());
        return out;
    }
    static void Press(Engine::KeyCode key) {
        Engine::InputFeed::Tap(key);
        Engine::Runtime::RunFrames(2);
    }
};

TEST_F(RemoteWalkTest, EveryBoardsControlsAreReachedWithTheDirectionKeys) {
    Start();
    ASSERT_TRUE(Joystick::FocusManager::TVMode());
    struct Case {
        const char* name;
        std::function<Engine::GameObject*()> open;
    };
    const std::vector<Case> boards{
        {"TaskBoard", [] { return TaskBoard::Show()->gameObject(); }},
        {"SignBoard", [] { return SignBoard::Show()->gameObject(); }},
        {"WeaponBoard", [] { return WeaponBoard::Show()->gameObject(); }},
        {"PropBoard", [] { return PropBoard::Show()->gameObject(); }},
    };
    for (const Case& c : boards) {
        Engine::GameObject* board = c.open();
        EXPECT_EQ(Unreached(board), std::vector<std::string>{}) << c.name;
        ModMenu::Ins()->Back();
        RunFrames(2);
    }
}

// The achievement tab stands above the list off the search's line: Up from the first task row
// leads to it, Up from a lower row to the row above.
TEST_F(RemoteWalkTest, UpFromTheFirstTaskRowReachesTheAchievementTab) {
    Start();
    TaskBoard* board = TaskBoard::Show();
    ASSERT_NE(board, nullptr);
    RunFrames(6);
    ASSERT_GE(board->Cells.size(), 2u);
    auto focusOf = [](Engine::GameObject* g) { return g ? g->GetComponent<Joystick::FocusItemBase>() : nullptr; };
    Joystick::FocusItemBase* first = focusOf(board->Cells[0]->Button->gameObject());
    Joystick::FocusItemBase* second = focusOf(board->Cells[1]->Button->gameObject());
    Joystick::FocusItemBase* achieve = focusOf(board->BtnAchieve.get());
    ASSERT_NE(dynamic_cast<Joystick::Other::TaskListBtnFocusable*>(first), nullptr);
    ASSERT_NE(achieve, nullptr);
    Joystick::FocusManager* fm = Joystick::FocusManager::Ins();
    fm->Focus(second);
    Press(Engine::KeyCode::UpArrow);
    EXPECT_EQ(fm->CurrentFocusItem.get(), first);
    Press(Engine::KeyCode::UpArrow);
    EXPECT_EQ(fm->CurrentFocusItem.get(), achieve);
}

TEST_F(RemoteWalkTest, TheDialogsAreWalkedAndClosedWithConfirmAndBack) {
    Start();
    // The reward dialog: its one button, confirmed after the early-click guard.
    RewardDialog* reward = RewardDialog::Show({RewardItemInfo(1001, 10)});
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(Unreached(reward->gameObject()), std::vector<std::string>{});
    RunSeconds(0.5f);
    Press(Engine::KeyCode::Return);
    EXPECT_EQ(TopGroup()->Get<RewardDialog>(1), nullptr);

    Client::Ins->currencyId = 1001;
    CurrencyDialog* currency = CurrencyDialog::Show();
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(Unreached(currency->gameObject()), std::vector<std::string>{});
    Press(Engine::KeyCode::Escape);
    EXPECT_NE(TopGroupItems(), std::vector<std::string>{"CurrencyDialog"});

    Game::GameModeBase* race = Game::GameModeBase::InitGameModeIns(GameMode::Racing);
    race->State = Game::GameState::Gaming;
    race->Pause();
    SupplyDialog* supply = SupplyDialog::Show(6001);
    ASSERT_NE(supply, nullptr);
    EXPECT_EQ(Unreached(supply->gameObject()), std::vector<std::string>{});
    Press(Engine::KeyCode::Escape);
    EXPECT_EQ(race->State, Game::GameState::Gaming) << "back cancels the purchase and the race goes on";

    QRCodeAdDialog* qr = QRCodeAdDialog::Show();
    ASSERT_NE(qr, nullptr);
    RunFrames(4);
    Press(Engine::KeyCode::Escape);
    EXPECT_NE(TopGroupItems(), std::vector<std::string>{"QRCodeAdDialog"});
}

}  // namespace
}  // namespace MenuTests
