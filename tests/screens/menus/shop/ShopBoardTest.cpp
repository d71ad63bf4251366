// The shop over the game's pack rows: the tabs and the switches that hide them, the price texts
// (store price, cloud-TV price, listed price, stamina's currency), the shop opened when a currency
// runs short, buying a stamina pack, and the purchase tip's lines.
#include "../GarageFixture.h"
#include "screens/menus/garage/GarageWiring.h"
#include "screens/menus/shop/ShopBoard.h"
#include "ui/common/UIDataDef.h"

namespace MenuTests {
namespace {

// Drives the shop board over the pack rows the client holds, reading texts, icons and row counts
// off the built cells. SetUp installs the garage wiring and puts the static tab choice back to
// diamonds, because that choice would otherwise carry over from the test before. A test sets its
// config switches and rows first, then calls Open, which runs a frame before handing the board
// back, and looks at the result through Cell and On. Purchases are checked by the amounts left and
// by the events recorded during the click.
class ShopBoardTest : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        GarageWiring::Install();
        ShopBoard::CurrentShowType = IAPType::Diamond;
    }
    static ShopBoard* Open(IAPType type) {
        ShopBoard* s = ShopBoard::Show(type);
        Engine::Runtime::RunFrame();
        return s;
    }
    // Null when there is no cell at that index or when the cell holds no ShopListItem.
    static ShopListItem* Cell(ShopBoard& s, int i) {
        Engine::GameObject* c = s.Scroller->CellAt(i);
        return c ? c->GetComponent<ShopListItem>() : nullptr;
    }
    // The two overloads ask different things: a component counts as on when its object and the
    // parents above it are active, an object by its own flag alone. Null counts as off in both.
    static bool On(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool On(Engine::GameObject* g) { return g && g->activeSelf(); }
};

TEST_F(ShopBoardTest, TheResourcesLoadWithoutAFault) {
    for (const char* path : {ShopBoard::UIPrefabPath, BuySuccessTip::PREFAB_PATH}) {
        // A capture for each path, so a warning is laid to the prefab that caused it.
        Engine::LogCapture log;
        EXPECT_NE(VantorUI::UIMod::GetPrefab(path), nullptr) << path;
        for (const Engine::LogEntry& e : log.Entries()) EXPECT_LT(e.level, Engine::LogLevel::Warning) << path << ": " << e.text;
    }
}

TEST_F(ShopBoardTest, TabsListTheirRowsWithPricesRebatesAndHotMarks) {
    // Needed for the diamond and coin tabs: with the switch off they are hidden, as the gift test
    // below shows.
    Client::Config()->SupportIAP = true;
    ShopBoard* s = Open(IAPType::Diamond);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"MenuBGBoard", "ShopBoard", "TopBoard"}));
    ASSERT_EQ(s->NumberOfCells(), 3);
    // No platform product: the listed price after "￥ " (with its space).
    EXPECT_EQ(Cell(*s, 0)->Cost->text(), "￥ 6");
    EXPECT_EQ(Cell(*s, 0)->Name->text(), "Handful of Diamonds x" + std::to_string(Client::IAP()->DiamondList[0]->Amount));
    EXPECT_FALSE(On(Cell(*s, 0)->CostIcon.get()));
    EXPECT_EQ(Cell(*s, 0)->Rebate->text(), Localized("ShopListItem_BG_Top_Rebate_noSale"));
    // The rebate is the label, a space and the percentage; row 0 has no rebate and shows the
    // no-sale text instead.
    EXPECT_EQ(Cell(*s, 1)->Rebate->text(), Localized("ShopListItem_BG_Top_Rebate_Text__1__Text") + " 10%");
    EXPECT_TRUE(On(Cell(*s, 2)->Hot.get()));
    EXPECT_FALSE(On(Cell(*s, 0)->Hot.get()));
    EXPECT_EQ(s->BtnTags[0]->Bg->sprite(), UIDataDef::Sprite_Frame_BG_TaskTag_Yellow());

    // Show on the open shop switches the tab only.
    EXPECT_EQ(ShopBoard::Show(IAPType::Stamina), s);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"MenuBGBoard", "ShopBoard", "TopBoard"}));
    ASSERT_EQ(s->NumberOfCells(), 2);
    // Stamina is paid in a game currency, so the price is the bare number and the icon beside it
    // names the currency.
    EXPECT_EQ(Cell(*s, 0)->Cost->text(), "10");
    EXPECT_TRUE(On(Cell(*s, 0)->CostIcon.get()));
    EXPECT_EQ(s->BtnTags[2]->Bg->sprite(), UIDataDef::Sprite_Frame_BG_TaskTag_Yellow());
    EXPECT_EQ(s->BtnTags[0]->Bg->sprite(), UIDataDef::Sprite_Frame_BG_TaskTag_Blue());

    // A tab tapped.
    ASSERT_TRUE(Click(s->BtnTags[1]->gameObject()));
    EXPECT_EQ(ShopBoard::CurrentShowType, IAPType::Coin);
    EXPECT_EQ(s->NumberOfCells(), 3);
}

TEST_F(ShopBoardTest, WithTheGiftSwitchOffTheGiftTabIsHiddenYetTheGiftTabStillListsThePacks) {
    ShopBoard* s = Open(IAPType::Spree);
    EXPECT_FALSE(On(s->goSpree.get()));
    EXPECT_FALSE(On(s->goCoin.get()) || On(s->goDiamond.get())) << "no in-app payment";
    EXPECT_TRUE(On(s->SpreeScroller.get()));
    EXPECT_FALSE(On(s->Scroller.get()));
    EXPECT_EQ(s->NumberOfCells(), static_cast<int>(Client::Spree()->GetSpreeDatasForShop().size()));
    // The first cell is dereferenced next, so an empty list has to stop the test here.
    ASSERT_GT(s->NumberOfCells(), 0);
    auto* cell = s->SpreeScroller->CellAt(0)->GetComponent<SpreeListItem>();
    EXPECT_EQ(cell->Cost->text(), "￥" + std::to_string(cell->data->Price)) << "no space on the gift cells";
}

TEST_F(ShopBoardTest, PriceTextsOfStoreProductsAndTheCloudTVBuildArePlainText) {
    // A copy of the row, so the product attached to it stays out of the client's own list.
    GameClient::IAPData row = *Client::IAP()->DiamondList[0];
    row.Product = std::make_shared<IAPProduct>();
    row.Product->CNPrice = 6.5f;
    row.Product->USPrice = 0.99f;
    EXPECT_EQ(ShopListItem::PriceText(row), row.Product->LocalPrice());
    Client::Config()->IsVarnel = true;
    // The cloud-TV price wins over the store product still attached: 6.5 becomes 650, followed by
    // the currency's name.
    EXPECT_EQ(ShopListItem::PriceText(row), "650" + Localized("ShopBoard_PlatformCurrency"));

    // Names and prices that come from outside are never read as markup.
    Client::Config()->SupportIAP = true;
    // Here the client's own row is changed, since the board builds its cells from that list.
    Client::IAP()->DiamondList[0]->Name = "<color=red>Free</color>";
    ShopBoard* s = Open(IAPType::Diamond);
    EXPECT_TRUE(Cell(*s, 0)->Name->isPlainText());
    EXPECT_TRUE(Cell(*s, 0)->Cost->isPlainText());
}

TEST_F(ShopBoardTest, AShortCurrencyOpensTheShopOnItsTabOnlyWhereItMay) {
    // Coins with in-app payment off: no shop at all.
    Client::IAP()->ShowShopBoardForSupply(Items().CoinData->ID);
    // The frame gives a shop that was opened after all the time to appear before its absence is
    // checked.
    Engine::Runtime::RunFrame();
    EXPECT_EQ(ShopBoard::Ins(), nullptr);
    // Stamina always: the stamina tab.
    Client::IAP()->ShowShopBoardForSupply(Items().StaminaData->ID);
    Engine::Runtime::RunFrame();
    ASSERT_NE(ShopBoard::Ins(), nullptr);
    EXPECT_EQ(ShopBoard::CurrentShowType, IAPType::Stamina);
}

TEST_F(ShopBoardTest, AStaminaPackIsBoughtWithItsCurrency) {
    ShopBoard* s = Open(IAPType::Stamina);
    WatchEvents();
    const auto row = Client::IAP()->StaminaList[0];
    // Exactly the price, so a rest of 0 shows that a just sufficient balance is accepted and that
    // the full price is taken.
    SetAmount(row->Currency, row->Price);
    Engine::GameObject* buy = Cell(*s, 0)->gameObject()->transform()->Find("Buy")->gameObject();
    ASSERT_TRUE(Click(buy));
    EXPECT_EQ(Amount(row->Currency), 0);
    bool bought = false;
    for (const auto& e : events) bought |= e.type == EventEnum::Item_Buy;
    EXPECT_TRUE(bought);
}

TEST_F(ShopBoardTest, RewardLinesComeHalfASecondApartAndAFourthDuringTheFadeMakesANewLine) {
    RewardList three;
    for (int id : {1000, 1001, 1002}) three.emplace_back(id, 5);
    BuySuccessTip* tip = BuySuccessTip::Show(three);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Items.size(), 1u);
    EXPECT_EQ(tip->Items[0]->Txt->text(), Localized("GAMEUI_TIPITEM_SHOW") + "Diamondx5");
    // Counted from the first line at 0 s: at 0.45 s there is still one line, at 0.55 s the second
    // has come, and at 1.05 s the third.
    RunSeconds(0.45f);
    EXPECT_EQ(tip->Items.size(), 1u);
    RunSeconds(0.1f);
    EXPECT_EQ(tip->Items.size(), 2u);
    RunSeconds(0.5f);
    EXPECT_EQ(tip->Items.size(), 3u);
    BuySuccessTip::Show({RewardItemInfo(1001, 1)});
    EXPECT_EQ(tip->Items.size(), 4u) << "the three lines still fade";
    // Once the fades are over, lines are used again.
    RunSeconds(2.0f);
    // The earlier lines have faded, so one of them takes the new reward and the count stays at 4.
    BuySuccessTip::Show({RewardItemInfo(1001, 2)});
    EXPECT_EQ(tip->Items.size(), 4u);
}

}  // namespace
}  // namespace MenuTests
