// The older garage, opened from the developer menu over the game's six bikes (the first owned and
// chosen): the list and its jump, previous and next without wrapping, buying (the shop on a
// shortage, no video offer), choosing, and the upgrade rows reading the bike the board shows.
#include "../GarageFixture.h"
#include "client/records/ModUser.h"
#include "debug/DebugEvents.h"
#include "screens/menus/garage/BikeBoard.h"
#include "screens/menus/garage/GarageUtil.h"
#include "screens/menus/garage/MotorUpdateBoard.h"
#include "ui/effects/UIUtilities.h"

namespace MenuTests {
namespace {

// Opens the garage list on a given bike, steps, buys, chooses and upgrades, and compares the
// widgets with the bike records and the item amounts. The helpers find the live board and its
// cells anew on each call, and give null, 0 or an empty string when there is nothing to read. Time
// matters: a selection starts a short jump of the list during which picks are ignored, so the
// tests let it run out between steps. Sounds and shop requests are counted through the fixture and
// add up within a test.
class BikeBoardTest : public GarageFixture {
protected:
    // An instance that exists but is inactive, itself or through a parent, counts as no board.
    static BikeBoard* Board() {
        BikeBoard* b = BikeBoard::Ins();
        return b && b->gameObject()->activeInHierarchy() ? b : nullptr;
    }
    static int Shown() { return Board() && Board()->CurrentShowBike ? Board()->CurrentShowBike->Id() : 0; }
    // The index is the position in the list, counted from 0, and is part of the object's name:
    // index 1 looks for "bikeItem1". Null when no such object is found.
    static BikeListItem* Cell(int index) {
        auto* g = Engine::GameObject::Find(
            "UI/Modules/Menu/Group/BikeBoard(Clone)/BikeList/List/List/Container/bikeItem" +
            std::to_string(index));
        return g ? g->GetComponent<BikeListItem>() : nullptr;
    }
    static bool On(Engine::GameObject* o) { return o && o->activeSelf(); }
    // The cell's background: "Block" when selected, "Prop" otherwise.
    static std::string CellSprite(int index) {
        // The sprite is tested before it is compared, so a cell without one can't match an atlas
        // lookup that also came back null.
        Engine::Sprite* s = Cell(index) ? Cell(index)->BG->sprite() : nullptr;
        if (s && s == AtlasManager::GetSprite("UI", "Frame_BG_Block_52")) return "Block";
        if (s && s == AtlasManager::GetSprite("UI", "Frame_BG_Prop_53")) return "Prop";
        return "";
    }
};

TEST_F(BikeBoardTest, TheResourceLoadsWithoutAFault) {
    // Opened before the prefab is loaded, so that it catches whatever the load logs. An entry at
    // warning level or above fails the test.
    Engine::LogCapture log;
    EXPECT_NE(VantorUI::UIMod::GetPrefab(BikeBoard::UIPrefabPath), nullptr);
    for (const Engine::LogEntry& e : log.Entries()) EXPECT_LT(e.level, Engine::LogLevel::Warning) << e.text;
}

TEST_F(BikeBoardTest, TheDeveloperMenuOpensItOnTheChosenBikeAndTheListStepsWithinItsBounds) {
    // The second bike is used because its index is 1: a board that just opened on the first entry
    // would fail the checks below.
    User().SetChoosedBikeID(4002);
    // Choosing and owning are separate records. The bike must be owned too for the choose button
    // to stand in place of the buy button.
    Bikes().GainBike(4002);
    GameClient::DebugEvents::BoardWanted("BikeBoard");
    Engine::Runtime::RunFrame();
    BikeBoard* b = Board();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"BikeBoard", "TopBoard"}));
    EXPECT_EQ(Shown(), 4002);
    EXPECT_EQ(b->CurrentSelectDataIndex, 1);
    ASSERT_NE(Cell(1), nullptr);
    EXPECT_EQ(CellSprite(1), "Block") << "the selected cell";
    EXPECT_EQ(CellSprite(0), "Prop");
    EXPECT_EQ(b->BtnChoose->Txt->text(), Localized("BIKEBOARD_SETBIKEINFO")) << "the chosen bike";
    EXPECT_FALSE(b->BtnChoose->Btn->enabled());
    EXPECT_FALSE(On(b->BuyBtn.get()));

    // A pick during the list's 0.2 s jump is ignored; after it, it shows that bike.
    ASSERT_TRUE(Click(Cell(0)->gameObject()));
    EXPECT_EQ(Shown(), 4002);
    // Outlasts the 0.2 s jump, so the same click that was ignored now counts.
    RunSeconds(0.3f);
    ASSERT_TRUE(Click(Cell(0)->gameObject()));
    EXPECT_EQ(Shown(), 4001);
    EXPECT_EQ(CellSprite(0), "Block");
    EXPECT_EQ(CellSprite(1), "Prop");
    EXPECT_TRUE(b->BtnChoose->Btn->enabled()) << "an owned bike that is not the chosen one";
    EXPECT_EQ(b->BtnChoose->Txt->text(), Localized("BIKEBOARD_SETBIKEINFO_1"));

    // Previous on the first and next on the last stay there (no wrap).
    RunSeconds(0.3f);
    b->OnBtnPreClick();
    EXPECT_EQ(b->CurrentSelectDataIndex, 0);
    const int last = static_cast<int>(b->_data.size()) - 1;
    // Two steps more than the distance to the end. With six bikes, last is 5 and 7 steps are made,
    // so the final two try to pass it.
    for (int i = 0; i < last + 2; ++i) {
        RunSeconds(0.3f);
        b->OnBtnNextClick();
    }
    EXPECT_EQ(b->CurrentSelectDataIndex, last);

    // Shown again while up: it keeps its bike.
    EXPECT_EQ(BikeBoard::Show(4001), b);
    EXPECT_EQ(b->CurrentSelectDataIndex, last);
}

TEST_F(BikeBoardTest, BuyingShortOfThePriceOpensTheShopWithoutAVideoThenBuysAndChooses) {
    Client::Config()->SupportIAP = true;
    BikeBoard* b = BikeBoard::Show(4004);
    Engine::Runtime::RunFrame();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(Shown(), 4004);
    // The price and its currency come from the bike's own data row, so the checks hold whatever
    // the table says.
    const GameClient::BikeDataPtr row = Bikes().GetBikeInfo(4004)->Data;
    ASSERT_FALSE(Bikes().GetBikeInfo(4004)->isUnLock);
    EXPECT_TRUE(On(b->BuyBtn.get()));
    EXPECT_FALSE(On(b->BtnChoose->gameObject()));
    EXPECT_EQ(b->BuyCost->text(), std::to_string(row->CostAmount));

    // The handler is called directly because the choose button is hidden for a locked bike; it
    // must refuse by itself.
    b->OnBtnChooseClick();
    EXPECT_EQ(Count("SFX_Cant"), 1) << "a locked bike is not chosen";
    EXPECT_NE(User().ChoosedBikeID(), 4004);

    SetAmount(row->Cost, 0);
    b->OnBtnBuyClick();
    // The count runs on from the refused choice above, so this refusal makes it 2.
    EXPECT_EQ(Count("SFX_Cant"), 2);
    EXPECT_EQ(Toast(), row->Cost->Name + Localized("BIKEBOARD_BUY_1"));
    EXPECT_TRUE(offers.empty()) << "no free-currency video on this board";
    ASSERT_EQ(shops.size(), 1u);
    // The shop opens on the currency that is short: diamonds for a diamond price, coins otherwise.
    EXPECT_EQ(static_cast<int>(shops[0]),
              static_cast<int>(row->Cost->Type == GameClient::ItemType::Diamond ? IAPType::Diamond
                                                                                : IAPType::Coin));
    EXPECT_FALSE(Bikes().GetBikeInfo(4004)->isUnLock);

    // Ten more than the price, so the 10 left over shows that exactly the price was taken, and
    // taken once.
    SetAmount(row->Cost, row->CostAmount + 10);
    b->OnBtnBuyClick();
    EXPECT_EQ(Count("SFX_Buy"), 1);
    EXPECT_TRUE(Bikes().GetBikeInfo(4004)->isUnLock);
    EXPECT_EQ(Amount(row->Cost), 10);
    EXPECT_FALSE(On(b->BuyBtn.get()));
    EXPECT_TRUE(On(b->BtnChoose->gameObject()));
    EXPECT_TRUE(Cell(b->CurrentSelectDataIndex) && !On(Cell(b->CurrentSelectDataIndex)->Lock.get()))
        << "the cell's lock mark";

    // The handler that refused this bike while it was locked now accepts it.
    b->OnBtnChooseClick();
    EXPECT_EQ(User().ChoosedBikeID(), 4004);
    EXPECT_FALSE(b->BtnChoose->Btn->enabled());
    EXPECT_EQ(b->BtnChoose->Txt->text(), Localized("BIKEBOARD_SETBIKEINFO"));
}

TEST_F(BikeBoardTest, TheUpgradeRowsRaiseTheShownBikeAndTheCapLooksDone) {
    // Plenty of both currencies, so a shortage can't be what stops an upgrade in this test.
    SetAmount(Items().CoinData, 1000000);
    SetAmount(Items().DiamondData, 1000000);
    BikeBoard* b = BikeBoard::Show(4001);
    Engine::Runtime::RunFrame();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->BikeUpgradeItems.size(), 4u);
    BikeUpgradeItem& row = *b->BikeUpgradeItems[0];
    const GameClient::BikeInfoPtr bike = Bikes().GetBikeInfo(4001);
    // Read from the record before the click, so the checks look for a rise of one and not for a
    // fixed level.
    const int level = bike->Level(row.UpgradeType);
    const auto& curve = bike->Data->Upgrade(row.UpgradeType);
    EXPECT_EQ(row.Current->text(), Garage::FloatText(curve.GetValue(level)));
    EXPECT_FALSE(On(b->Max.get()));
    EXPECT_TRUE(KivoGrey::IsGrey(b->AbilityBg.get())) << "below the cap";

    ASSERT_TRUE(Click(row.UpgradeButton->gameObject()));
    EXPECT_EQ(bike->Level(row.UpgradeType), level + 1) << "one level a click";
    EXPECT_EQ(row.Current->text(), Garage::FloatText(curve.GetValue(level + 1)));

    // Writes the cap straight into the record, by reference and without going through an upgrade.
    // The board is not told of it, so SetBikeInfo has to be called to redraw the rows.
    for (auto& [type, lv] : bike->UpgradeItemLv) lv = Bikes().LevelMax();
    b->SetBikeInfo();
    EXPECT_TRUE(On(b->Max.get()));
    EXPECT_FALSE(KivoGrey::IsGrey(b->AbilityBg.get()));
    EXPECT_FALSE(row.UpgradeButton->interactable()) << "the row at its cap";
    const int coins = Amount(Items().CoinData);
    // Bypasses the disabled button to show that the handler itself stops at the cap, and that it
    // takes no coins when it does.
    row.OnUpgradeClick();
    EXPECT_EQ(bike->Level(row.UpgradeType), Bikes().LevelMax()) << "never past the cap";
    EXPECT_EQ(Amount(Items().CoinData), coins);
}

}  // namespace
}  // namespace MenuTests
