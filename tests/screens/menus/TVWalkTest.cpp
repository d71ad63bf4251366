// In TV mode the garage's boards are used with the remote alone: every control of each board is
// reached with the direction keys, and entering the hero list lands on the selected hero.
#include <deque>
#include <map>
#include <set>

#include "GarageFixture.h"
#include "client/records/ModUser.h"
#include "engine/input/Input.h"
#include "screens/menus/garage/BikeBoard.h"
#include "screens/menus/garage/GarageBoard.h"
#include "screens/menus/garage/MotorUpdateBoard.h"
#include "screens/menus/gift/SensorSpreeDialog.h"
#include "screens/menus/hero/HeroBoard.h"
#include "screens/menus/shop/ShopBoard.h"
#include "ui/focus/FocusManager.h"

namespace MenuTests {
namespace {

using Engine::KeyCode;

class TVWalkTest : public GarageFixture {
protected:
    TVWalkTest() { tv = true; }
    void SetUp() override {
        GarageFixture::SetUp();
        ASSERT_NE(Joystick::FocusManager::Ins(), nullptr);
        // The stage's manager started before the client's configuration was there: start it again
        // on the configuration that says TV.
        Joystick::FocusManager::Ins()->Start();
        Engine::Runtime::RunFrame();
    }
    static void Press(KeyCode key) {
        Engine::InputFeed::Tap(key);
        RunSeconds(0.05f);
    }
    static Joystick::FocusItemBase* Current() { return Joystick::FocusManager::Ins()->CurrentFocusItem.get(); }
    // The focusable controls of the board that are on screen now.
    static std::set<Joystick::FocusItemBase*> Controls(Engine::Component& board) {
        std::set<Joystick::FocusItemBase*> out;
        for (auto* f : board.gameObject()->GetComponentsInChildren<Joystick::FocusItemBase>(false))
            if (f->gameObject()->activeInHierarchy()) out.insert(f);
        return out;
    }
    // Every control the direction keys reach from the focused one. Each control is tried from a
    // real walk to it, the keys replayed from the start: putting the focus on a list cell directly
    // would be the focus entering the list, which lands on the selected cell instead.
    static std::set<Joystick::FocusItemBase*> Walk() {
        Joystick::FocusItemBase* start = Current();
        std::map<Joystick::FocusItemBase*, std::vector<KeyCode>> paths;
        if (!start) return {};
        paths[start] = {};
        std::deque<Joystick::FocusItemBase*> todo{start};
        while (!todo.empty()) {
            Joystick::FocusItemBase* from = todo.front();
            todo.pop_front();
            for (KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow}) {
                Joystick::FocusManager::Ins()->Focus(start);
                for (KeyCode step : paths[from]) Press(step);
                if (Current() != from) continue;
                Press(key);
                if (Joystick::FocusItemBase* to = Current(); to && !paths.count(to)) {
                    paths[to] = paths[from];
                    paths[to].push_back(key);
                    todo.push_back(to);
                }
            }
        }
        std::set<Joystick::FocusItemBase*> seen;
        for (const auto& [f, path] : paths) seen.insert(f);
        return seen;
    }
    static std::string Missing(const std::set<Joystick::FocusItemBase*>& all, const std::set<Joystick::FocusItemBase*>& seen) {
        std::string out;
        for (auto* f : all)
            if (!seen.count(f)) out += f->name() + " ";
        return out;
    }
};

TEST_F(TVWalkTest, EveryControlOfTheGarageBoardsAndTheGiftDialogIsReachedByTheKeys) {
    ASSERT_TRUE(Joystick::FocusManager::TVMode());
    struct Board {
        const char* name;
        std::function<Engine::Component*()> open;
    };
    SetAmount(Items().CoinData, 100000);
    Client::Config()->SupportIAP = true;
    const std::vector<Board> boards = {
        {"garage", [] { return static_cast<Engine::Component*>(GarageBoard::Show(4001)); }},
        {"garage (locked bike)", [] { return static_cast<Engine::Component*>(GarageBoard::Show(4004)); }},
        {"upgrade", [] { return static_cast<Engine::Component*>(MotorUpdateBoard::Show(4001)); }},
        {"hero", [] { return static_cast<Engine::Component*>(HeroBoard::Show(3001)); }},
        {"shop", [] { return static_cast<Engine::Component*>(ShopBoard::Show(IAPType::Coin)); }},
        {"older garage", [] { return static_cast<Engine::Component*>(BikeBoard::Show(4001)); }},
        {"depth-camera gift", [] { return static_cast<Engine::Component*>(SensorSpreeDialog::Show()); }},
    };
    for (const Board& b : boards) {
        Engine::Component* board = b.open();
        ASSERT_NE(board, nullptr) << b.name;
        RunSeconds(0.4f);  // the elements register; the hero list's jump ends
        ASSERT_NE(Current(), nullptr) << b.name;
        const auto all = Controls(*board);
        const auto seen = Walk();
        EXPECT_GE(all.size(), 2u) << b.name;
        if (std::string(b.name) == "hero") {
            // Every hero cell on the page, past the second too.
            const size_t cells = std::count_if(all.begin(), all.end(), [](Joystick::FocusItemBase* f) {
                return f->gameObject()->GetComponent<HeroListItem>() != nullptr;
            });
            EXPECT_EQ(cells, std::min<size_t>(Client::Hero()->GetSortedDatas().size(), 5)) << "the list's cells are walked";
        }
        EXPECT_EQ(Missing(all, seen), "") << b.name << ": not reached";
        ModMenu::Ins()->Back();
        RunSeconds(0.1f);
    }
}

TEST_F(TVWalkTest, ConfirmOnTheFocusedUpgradeButtonOpensTheUpgradeBoard) {
    GarageBoard* g = GarageBoard::Show(4001);
    RunSeconds(0.2f);
    auto* update = Engine::GameObject::Find("UI/Modules/Menu/Group/GarageBoard(Clone)/Right/Image/Update");
    ASSERT_NE(update, nullptr);
    Joystick::FocusManager::Ins()->Focus(update->GetComponent<Joystick::FocusItemBase>());
    Press(KeyCode::Return);
    RunSeconds(0.1f);
    EXPECT_NE(MotorUpdateBoard::Ins(), nullptr);
    (void)g;
}

TEST_F(TVWalkTest, EnteringTheHeroListLandsOnTheSelectedHero) {
    const int third = Client::Hero()->GetSortedDatas().at(2)->ID;
    HeroBoard* h = HeroBoard::Show(third);
    RunSeconds(0.4f);
    auto* pre = Engine::GameObject::Find("UI/Modules/Menu/Group/HeroBoard(Clone)/Hero/Pre");
    ASSERT_NE(pre, nullptr);
    Joystick::FocusManager::Ins()->Focus(pre->GetComponent<Joystick::FocusItemBase>());
    for (int i = 0; i < 3 && Current() && !Current()->gameObject()->GetComponent<HeroListItem>(); ++i) Press(KeyCode::LeftArrow);
    ASSERT_NE(Current(), nullptr);
    auto* cell = Current()->gameObject()->GetComponent<HeroListItem>();
    ASSERT_NE(cell, nullptr) << Current()->name();
    EXPECT_TRUE(cell->Selected());
    EXPECT_EQ(cell->DataIndex, h->CurrentSelectDataIndex);
}

}  // namespace
}  // namespace MenuTests
