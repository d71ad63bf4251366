// The hero board over the game's heroes: the list's jump rule, stepping at the ends, picks during
// the jump, buying (behind the gift-pack point), upgrading to the cap and choosing.
#include "../GarageFixture.h"
#include "client/records/ModUser.h"
#include "screens/menus/hero/HeroBoard.h"

namespace MenuTests {
namespace {

// Opens the hero board on a chosen hero and checks the list position, the stepping, and the buy,
// upgrade and choose buttons. Opening or stepping starts a jump of the list, during which
// canSelect is false and picks are refused. Open() returns while that jump still runs, so a test
// that steps or picks has to call Settle() first, unless the refusal is what it checks. Hero
// records come from the shared client module, so a test can prepare them before opening and read
// them afterwards.
class HeroBoardTest : public GarageFixture {
protected:
    static HeroBoard* Open(int heroId) {
        HeroBoard* h = HeroBoard::Show(heroId);
        Engine::Runtime::RunFrame();
        return h;
    }
    // 0 stands for no hero shown, so a comparison with a real id fails without touching a null
    // pointer.
    static int Shown(HeroBoard& h) { return h.CurrentShowHero ? h.CurrentShowHero->Id() : 0; }
    static bool On(Engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool On(Engine::GameObject* g) { return g && g->activeSelf(); }
    // Index into the sorted list the board displays. at() throws for an index outside it.
    static int IdAt(size_t i) { return Client::Hero()->GetSortedDatas().at(i)->ID; }
    // Signed, so that index sums such as Heroes() - 3 stay in plain int arithmetic.
    static int Heroes() { return static_cast<int>(Client::Hero()->GetSortedDatas().size()); }
    // Lets the jump end.
    static void Settle() { RunSeconds(0.3f); }
};

TEST_F(HeroBoardTest, TheResourceLoadsAndOpensOnTheChosenHero) {
    {
        // The inner block ends the capture before the board opens, so the rule against warnings
        // covers the loading of the prefab alone.
        Engine::LogCapture log;
        EXPECT_NE(VantorUI::UIMod::GetPrefab(HeroBoard::UIPrefabPath), nullptr);
        for (const Engine::LogEntry& e : log.Entries()) EXPECT_LT(e.level, Engine::LogLevel::Warning) << e.text;
    }
    HeroBoard* h = Open(User().ChoosedHeroID());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"HeroBoard", "TopBoard"}));
    EXPECT_EQ(Shown(*h), User().ChoosedHeroID());
    // The stored level counts from 0 and the label from 1, so a hero never upgraded shows Lv.1.
    EXPECT_EQ(h->LvLabel->text(), "Lv.1");
    EXPECT_EQ(h->choooseText->text(), Localized("GAMEUI_GARAGEBOARD_SHOWBIKE"));
    EXPECT_FALSE(On(h->Buy.get()));
    Settle();
    // The tutorial guide finds the second cell by its name under the list's container.
    EXPECT_NE(Engine::GameObject::Find("UI/Modules/Menu/Group/HeroBoard(Clone)/HeroList/List/List/Container/heroItem1"), nullptr);
    EXPECT_NE(Engine::GameObject::Find("UI/Modules/Menu/Group/HeroBoard(Clone)/Hero/Right/Update"), nullptr);
}

TEST_F(HeroBoardTest, TheListRestsAtItsStartBelowTwoAtItsEndInTheLastTwoAndCentredBetween) {
    const int n = Heroes();
    // The cases need a middle apart from both ends. With four heroes n - 3 would be 1, and index 1
    // would be expected both at the start and centred.
    ASSERT_GE(n, 5);
    struct Case {
        int index, row;
        float offset;
    };
    // With eight heroes, index 5 is centred on row 5 at offset 0.5, while indexes 6 and 7 both
    // jump to row 7 at offset 1. At the other end, 0 and 1 both rest on row 0.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{2, 2, 0.5f}, Case{n - 3, n - 3, 0.5f}, Case{n - 2, n - 1, 1},
                         Case{n - 1, n - 1, 1}}) {
        HeroBoard* h = Open(IdAt(c.index));
        EXPECT_EQ(h->CurrentSelectDataIndex, c.index);
        EXPECT_EQ(h->jumpIndex, c.row) << c.index;
        // An exact comparison works here, because 0, 0.5 and 1 have exact float values.
        EXPECT_EQ(h->jumpOffset, c.offset) << c.index;
        ModMenu::Ins()->Back();
        Engine::Runtime::RunFrame();
    }
}

TEST_F(HeroBoardTest, PreviousAndNextWaitForTheJumpAndKeepTheIndexAtTheEndsButReShow) {
    HeroBoard* h = Open(IdAt(0));
    h->BtnNextHero();
    EXPECT_EQ(h->CurrentSelectDataIndex, 0) << "the opening jump still runs";
    Settle();
    h->BtnPreHero();
    EXPECT_EQ(h->CurrentSelectDataIndex, 0);
    // The index has not changed, so the locked selection is the sign that the hero was shown
    // again.
    EXPECT_FALSE(h->canSelect) << "re-shown and jumping again";
    Settle();
    h->BtnNextHero();
    EXPECT_EQ(Shown(*h), IdAt(1));
    EXPECT_TRUE(h->_data[1]->Selected());
    EXPECT_FALSE(h->_data[0]->Selected());
    // From index 1 the last hero is Heroes() - 2 steps away, so the final four steps push against
    // the end and must not move the index.
    for (int i = 0; i < Heroes() + 2; ++i) {
        // Comes before the step, since a step taken during the previous jump would be ignored.
        Settle();
        h->BtnNextHero();
    }
    EXPECT_EQ(h->CurrentSelectDataIndex, Heroes() - 1);
}

TEST_F(HeroBoardTest, AClickDuringTheJumpOnlyClearsThatHerosRedDot) {
    const int third = IdAt(2);
    Client::Hero()->GetHeroInfo(third)->RedPointState = RedPointState::ShouldShow;
    // Owned records keep the state; a hero not owned gets a fresh record each time: own it first.
    Client::Hero()->GainHero(third);
    Client::Hero()->GetHeroInfo(third)->RedPointState = RedPointState::ShouldShow;
    HeroBoard* h = Open(IdAt(0));
    Settle();
    Engine::GameObject* cell = h->Scroller->CellAt(2);
    ASSERT_NE(cell, nullptr);
    h->BtnNextHero();  // a jump starts
    ASSERT_FALSE(h->canSelect);
    // The click reaches the cell and clears the red dot, but the pick itself is refused while the
    // jump runs.
    EXPECT_TRUE(Click(cell));
    EXPECT_EQ(Client::Hero()->GetHeroInfo(third)->RedPointState, RedPointState::AlreadyShow);
    EXPECT_EQ(h->CurrentSelectDataIndex, 1) << "the pick waits for no jump";
    Settle();
    EXPECT_TRUE(Click(cell));
    EXPECT_EQ(Shown(*h), third);
}

TEST_F(HeroBoardTest, BuyingWaitsForTheGiftPackPointAndShortagesOfferTheVideoOrTheShop) {
    HeroBoard* h = Open(IdAt(0));
    Settle();
    h->BtnNextHero();
    // The steps below need a hero not yet owned.
    ASSERT_FALSE(Client::Hero()->IsAlreadyHave(Shown(*h)));
    const auto row = h->CurrentShowHero->Info->Data;
    EXPECT_TRUE(On(h->Buy.get()));
    EXPECT_FALSE(On(h->BtnChoose.get()) || On(h->BtnUpgrade.get()));
    EXPECT_EQ(h->BuyCost->text(), std::to_string(row->CostAmount));

    // Not ready (the main tutorial not done): nothing at all.
    guidesDone = false;
    // Exactly the price, so the unfinished tutorial is the one thing that can hold the purchase
    // back.
    SetAmount(row->CostItem, row->CostAmount);
    h->OnBtnBuyClick();
    EXPECT_FALSE(Client::Hero()->IsAlreadyHave(row->ID));
    // Neither sound played, so the click was dropped before both the shortage and the purchase.
    EXPECT_EQ(Count("SFX_Cant") + Count("SFX_Buy"), 0);

    // Short of the price: the tip and the free-currency video or the shop.
    guidesDone = true;
    // One short is the closest balance that must still fail; the exact price further down must
    // succeed.
    SetAmount(row->CostItem, row->CostAmount - 1);
    h->OnBtnBuyClick();
    EXPECT_EQ(Count("SFX_Cant"), 1);
    EXPECT_EQ(Toast(), row->CostItem->Name + Localized("BIKEBOARD_BUY_1"));
    // Either a video offer or the shop, but not both and not neither.
    EXPECT_EQ(offers.size() + shops.size(), 1u);

    SetAmount(row->CostItem, row->CostAmount);
    h->OnBtnBuyClick();
    EXPECT_TRUE(Client::Hero()->IsAlreadyHave(row->ID));
    EXPECT_EQ(Count("SFX_Buy"), 1);
    EXPECT_FALSE(On(h->Buy.get()));
    EXPECT_TRUE(On(h->BtnChoose.get()) && On(h->BtnUpgrade.get()));
    // Owning a hero does not choose it: the text differs from that of the chosen hero until the
    // click below.
    EXPECT_EQ(h->choooseText->text(), Localized("GAMEUI_GARAGEBOARD_SHOWBIKE_1"));

    // Choosing through the shared choose button, which routes to the hero board while it is up.
    Engine::GameObject* choose = Engine::GameObject::Find("UI/Modules/Menu/Group/HeroBoard(Clone)/Hero/Right/Choose");
    ASSERT_TRUE(Click(choose));
    EXPECT_EQ(User().ChoosedHeroID(), row->ID);
    EXPECT_EQ(h->choooseText->text(), Localized("GAMEUI_GARAGEBOARD_SHOWBIKE"));
    EXPECT_EQ(Count("SFX_Equip"), 1);
}

TEST_F(HeroBoardTest, UpgradesStopAtTheCapWhichShowsOneValueAndTheMaxMark) {
    const int id = User().ChoosedHeroID();
    const int cap = Client::Hero()->MaxLevel();
    auto info = Client::Hero()->GetHeroInfo(id);
    // One upgrade below the top, as stored levels end at cap - 1. With a cap of 10 this is level
    // 8: the upgrade costs GetValue(8), stores 9 and turns the label to Lv.10.
    info->Level = cap - 2;
    SetAmount(info->Data->heroItem, 10000000);
    WatchEvents();
    HeroBoard* h = Open(id);
    // The dashes stand between the current and the next value; at the cap there is no next value
    // and they go.
    EXPECT_NE(h->UpgradeItems[0]->Current->text().find("------"), std::string::npos);
    EXPECT_FALSE(On(h->BtnLvMax.get()));
    const int before = Amount(info->Data->heroItem);
    h->OnBtnUpgradeClick();
    EXPECT_EQ(info->Level, cap - 1);
    EXPECT_EQ(Amount(info->Data->heroItem), before - info->Data->LvUpCost.GetValue(cap - 2));
    EXPECT_EQ(Count("sfx_exp_up"), 1);
    EXPECT_EQ(h->LvLabel->text(), "Lv." + std::to_string(cap));
    EXPECT_TRUE(On(h->BtnLvMax.get()));
    EXPECT_EQ(h->UpgradeItems[0]->Current->text().find("------"), std::string::npos);
    EXPECT_FLOAT_EQ(h->UpgradeItems[0]->barValue, 1.0f);
    // UpdateMax holds two sets of objects, one for the cap and one for below it, and exactly one
    // of the two checked here may be active.
    auto* max = h->BtnUpgrade->gameObject()->GetComponent<UpdateMax>();
    EXPECT_TRUE(max->maxObjs[0]->activeSelf());
    EXPECT_FALSE(max->noMaxObjs[0]->activeSelf());
    // Calls the handler again at the cap; the level and the count of one event below show that
    // nothing came of it.
    h->OnBtnUpgradeClick();
    EXPECT_EQ(info->Level, cap - 1) << "the board keeps the cap";
    int upgrades = 0;
    for (const auto& e : events) upgrades += e.type == EventEnum::Hero_Upgrade;
    EXPECT_EQ(upgrades, 1);
}

TEST_F(HeroBoardTest, AnUpgradeShortOfThePriceTipsAndOpensTheShop) {
    Client::Config()->SupportIAP = true;
    const int id = User().ChoosedHeroID();
    auto info = Client::Hero()->GetHeroInfo(id);
    // Without a balance the first upgrade must fail, so the level stays at 0 and the shop opens
    // once.
    SetAmount(info->Data->heroItem, 0);
    HeroBoard* h = Open(id);
    h->OnBtnUpgradeClick();
    EXPECT_EQ(info->Level, 0);
    EXPECT_EQ(Count("SFX_Cant"), 1);
    EXPECT_EQ(Toast(), info->Data->heroItem->Name + Localized("BIKEBOARD_BUY_1"));
    EXPECT_EQ(shops.size(), 1u);
}

}  // namespace
}  // namespace MenuTests
