// The weapon and prop boards: the list's jump rule, equipping and giving the choice back to the
// default weapon, buying, the props a watched video brings, and the race the prop board resumes.
#include "RewardsFixture.h"
#include "client/DataDef.h"
#include "client/records/ModProp.h"
#include "client/records/ModUser.h"
#include "client/records/ModWeapon.h"
#include "race/game/GameModeBase.h"
#include "screens/menus/rewards/PropBoard.h"
#include "screens/menus/rewards/WeaponBoard.h"

namespace MenuTests {
namespace {

// Drives the weapon and prop boards over real records and checks both what a board shows and what
// it leaves in the user record. Each test calls Start, opens a board with its static Show, then
// reaches it again through the fixture's Board helper, which looks in the top group. Presses go
// through the event system in Pick and straight to the OnBtn handlers elsewhere. The chosen weapon
// and the equipped props are read and set through Me, which returns a reference, so a test can
// prepare them before the board opens. The jump rule alone is tested without any UI.
UserInfo& Me() { return Client::User()->UserInfo; }

TEST(ItemListJump, StartForTheFirstTwoEndForTheLastTwoMiddleOtherwise) {
    struct Case {
        int i, n, index;
        float place;
    };
    // Short lists make the two ends overlap. With one item, index 0 is both among the first two
    // and the last two, and the expected {0, 0} says the start wins. With three, index 2 lies past
    // the first two and goes to the end. Item 4 of 6 expects index 5, so an end jump aims at the
    // last item and not at the clicked one.
    for (const Case& c : {Case{0, 6, 0, 0}, Case{1, 6, 0, 0}, Case{2, 6, 2, 0.5f}, Case{3, 6, 3, 0.5f},
                          Case{4, 6, 5, 1}, Case{5, 6, 5, 1}, Case{0, 1, 0, 0}, Case{2, 3, 2, 1}}) {
        const auto [index, place] = ItemListBoard::JumpTarget(c.i, c.n);
        EXPECT_EQ(index, c.index) << c.i << " of " << c.n;
        EXPECT_FLOAT_EQ(place, c.place) << c.i << " of " << c.n;
    }
}

class WeaponBoardTest : public RewardsFixture {
protected:
    // Finds the board at index 1 of the top group, so it gives null once another group, such as a
    // dialog, lies on top. Keep the pointer if the test opens one.
    static WeaponBoard* Board() { return TopGroup() ? TopGroup()->Get<WeaponBoard>(1) : nullptr; }
    // Selects the weapon with that id by a click on its cell (after the list's jump).
    void Pick(int id) {
        WeaponBoard* b = Board();
        // 0.3 seconds is 18 frames here; the click has to wait until the list has come to rest.
        RunSeconds(0.3f);
        // A cell is matched through its DataIndex into _data, not through its own position among
        // the cells.
        for (auto& c : b->Cells)
            if (b->_data[c->DataIndex]->Data->ID == id) {
                ASSERT_TRUE(Click(c->gameObject()));
                break;
            }
        // Also catches an id that no cell carries: the loop then ends without a click and the
        // selection stays as it was. A failed ASSERT leaves only this helper, and the calling test
        // runs on.
        ASSERT_EQ(b->CurrentWeapon->Data->ID, id);
    }
    std::string Equip() const { return Board()->BtnEquipTxt->text(); }
    static std::string Text(const char* key) { return LocalizedUtil::ToLocalized(key); }
};

TEST_F(WeaponBoardTest, EquipOnTheChosenWeaponGivesTheChoiceBackToTheDefaultOnlyOnce) {
    Start();
    const int fallback = DataDef::DefalutWeapon();
    ASSERT_EQ(Me().ChoosedWeaponID(), fallback);
    ASSERT_NE(WeaponBoard::Show(), nullptr);
    WeaponBoard* b = Board();
    ASSERT_EQ(b->Cells.size(), b->_data.size());
    EXPECT_EQ(b->Cells[1]->gameObject()->name(), "weaponItem1");
    EXPECT_NE(Find("UI/Modules/Menu/Group/WeaponBoard(Clone)/WeaponList/List/List/Container/weaponItem1"), nullptr);
    EXPECT_EQ(b->CurrentWeapon->Data->ID, fallback);
    EXPECT_TRUE(b->Cells[0]->Selected());
    // The two button texts tell the states apart: this key while the shown weapon is the chosen
    // one, the key ending in _1 while it is not.
    EXPECT_EQ(Equip(), Text("GAMEUI_PROPBOARD_SETBTNEQUIPTXT"));
    EXPECT_TRUE(b->DefaulWeapon->activeSelf()) << "the default weapon is not bought by the piece";
    EXPECT_FALSE(b->BtnBuy->activeSelf());

    b->OnBtnEquipClick();
    EXPECT_EQ(Toast(), Text("GAMEUI_WEAPONBOARD_ONBTNEQUIPCLICK")) << "the default weapon stays chosen";
    EXPECT_EQ(Me().ChoosedWeaponID(), fallback);

    // A weapon used up in races: none owned, it cannot be equipped; bought once, it can.
    Pick(5002);
    EXPECT_TRUE(b->BtnBuy->activeSelf());
    EXPECT_EQ(Equip(), Text("GAMEUI_PROPBOARD_SETBTNEQUIPTXT_1"));
    b->OnBtnEquipClick();
    EXPECT_EQ(Toast(), Text("GAMEUI_WEAPONBOARD_ONBTNEQUIPCLICK_1"));
    EXPECT_EQ(Me().ChoosedWeaponID(), fallback);
    // Read after Pick, so the count belongs to weapon 5002 and not to the default weapon.
    const int owned = static_cast<int>(b->CurrentWeapon->Amount());
    Client::Item()->Coin()->SetAmount(1000);
    b->OnBtnBuyClick();
    EXPECT_EQ(static_cast<int>(b->CurrentWeapon->Amount()), owned + 1);
    // Only the number is searched for, since the label may hold other text around it.
    EXPECT_NE(b->SelectCount->text().find(std::to_string(owned + 1)), std::string::npos) << "the count rises at once";
    b->OnBtnEquipClick();
    EXPECT_EQ(Me().ChoosedWeaponID(), 5002);
    EXPECT_EQ(Equip(), Text("GAMEUI_PROPBOARD_SETBTNEQUIPTXT"));

    // Equip on it again: back to the default weapon.
    b->OnBtnEquipClick();
    // Only the choice goes back. The board still has 5002 selected, which is why the button now
    // reads as for a weapon that is not chosen.
    EXPECT_EQ(Me().ChoosedWeaponID(), fallback);
    EXPECT_EQ(Equip(), Text("GAMEUI_PROPBOARD_SETBTNEQUIPTXT_1"));
}

TEST_F(WeaponBoardTest, AChosenWeaponTheListLacksFallsBackToTheDefaultWeapon) {
    Start();
    // Set before Show, so the board opens on a stored id that matches none of its entries.
    Me().SetChoosedWeaponID(5999);
    ASSERT_NE(WeaponBoard::Show(), nullptr);
    ASSERT_TRUE(Board()->CurrentWeapon);
    EXPECT_EQ(Board()->CurrentWeapon->Data->ID, DataDef::DefalutWeapon());
    EXPECT_FALSE(Board()->SelectCount->text().empty());
}

TEST_F(WeaponBoardTest, AShortPurchaseTipsAndOffersTheCurrency) {
    Start();
    ASSERT_NE(WeaponBoard::Show(), nullptr);
    Pick(5002);
    Client::Item()->Coin()->SetAmount(10);
    // Taken before the purchase, because the currency dialog becomes the top group and Board()
    // would no longer find the weapon board.
    WeaponBoard* b = Board();
    const int owned = static_cast<int>(b->CurrentWeapon->Amount());
    b->OnBtnBuyClick();
    RunFrames(1);
    EXPECT_EQ(static_cast<int>(b->CurrentWeapon->Amount()), owned);
    // A refused purchase must leave both sides alone: the weapon count above and the 10 coins
    // here.
    EXPECT_EQ(Client::Item()->Coin()->Amount(), 10);
    EXPECT_EQ(Toast(), Client::Item()->CoinData->Name + Text("BIKEBOARD_BUY_1"));
    EXPECT_EQ(TopGroupItems(), std::vector<std::string>{"CurrencyDialog"}) << "the free coins are offered";
}

class PropBoardTest : public RewardsFixture {
protected:
    static PropBoard* Board() { return TopGroup() ? TopGroup()->Get<PropBoard>(1) : nullptr; }
};

TEST_F(PropBoardTest, NothingEquippedOpensOnTheFirstPropAndEquipTogglesIt) {
    Start();
    // Emptied before Show, so no equipped prop can decide which one the board opens on.
    Me().EquipedPropList.clear();
    ASSERT_NE(PropBoard::Show(), nullptr);
    PropBoard* b = Board();
    ASSERT_NE(b, nullptr);
    ASSERT_FALSE(b->_data.empty());
    EXPECT_EQ(b->currentSelectIndex, 0);
    EXPECT_EQ(b->CurrentSelectedProp, b->_data[0]);
    EXPECT_EQ(b->Cells[0]->gameObject()->name(), "propItem0");
    EXPECT_FALSE(b->isEquip);
    EXPECT_TRUE(b->AdObject->activeSelf());

    b->OnBtnEquipClick();
    EXPECT_EQ(Me().EquipedPropList, std::vector<int>{b->_data[0]->Data->ID});
    EXPECT_TRUE(b->isEquip);
    b->OnBtnEquipClick();
    EXPECT_TRUE(Me().EquipedPropList.empty()) << "equip on the equipped prop unequips it";
    RunSeconds(0.3f);
    b->OnBtnNextClick();
    b->OnBtnEquipClick();
    // The first prop was unequipped above, so the list holds the second prop alone after one step
    // from index 0 to 1.
    EXPECT_EQ(Me().EquipedPropList, std::vector<int>{b->_data[1]->Data->ID});
}

TEST_F(PropBoardTest, AWatchedVideoAddsExactlyThreeAndNoVideoOnlyTips) {
    Start();
    ASSERT_NE(PropBoard::Show(), nullptr);
    PropBoard* b = Board();
    const int had = static_cast<int>(b->CurrentSelectedProp->Amount());
    host->VideoWatched = false;
    b->OnGetPropsClick();
    // The video's answer comes back through the host, so a few frames must pass before the amount
    // is read.
    RunFrames(4);
    EXPECT_EQ(static_cast<int>(b->CurrentSelectedProp->Amount()), had) << "a video not watched to its end";
    host->VideoWatched = true;
    b->OnGetPropsClick();
    RunFrames(4);
    EXPECT_EQ(static_cast<int>(b->CurrentSelectedProp->Amount()), had + 3);
    // The host's log also holds the two earlier requests, so the count is kept and compared
    // instead of expecting zero.
    const std::size_t asked = host->CallsOf("showVideoAds").size();
    host->VideoReady = false;
    b->OnGetPropsClick();
    RunFrames(4);
    EXPECT_EQ(Toast(), LocalizedUtil::ToLocalized("GAMECLIENT_MODADS_SHOWINTERADS"));
    EXPECT_EQ(host->CallsOf("showVideoAds").size(), asked) << "no video asked for after the tip";
    EXPECT_EQ(static_cast<int>(b->CurrentSelectedProp->Amount()), had + 3);
}

TEST_F(PropBoardTest, LeavingTheBoardResumesThePausedRace) {
    Start();
    Game::GameModeBase* race = Game::GameModeBase::InitGameModeIns(GameMode::Racing);
    // The state is set by hand so that Pause acts on a running race.
    race->State = Game::GameState::Gaming;
    race->Pause();
    ASSERT_NE(PropBoard::Show(), nullptr);
    // Checked while the board is open, so the resume below can only come from leaving it.
    ASSERT_EQ(race->State, Game::GameState::Pause);
    ModMenu::Ins()->Back();
    RunFrames(1);
    EXPECT_EQ(race->State, Game::GameState::Gaming);
}

}  // namespace
}  // namespace MenuTests
