// The garage board over the game's six bikes (the first owned and chosen): opening (on the chosen
// bike, on an id the list does not hold, on a board already up), stepping through the bikes, buying
// with and without the price, choosing, and the attribute bars.
#include "../GarageFixture.h"
#include "client/records/ModUser.h"
#include "screens/menus/garage/GarageBoard.h"
#include "screens/menus/garage/MotorUpdateBoard.h"
#include "screens/menus/show/ModelShow.h"

namespace MenuTests {
namespace {

class GarageBoardTest : public GarageFixture {
protected:
    static GarageBoard* Open(int bikeId) {
        GarageBoard* g = GarageBoard::Show(bikeId);
        Engine::Runtime::RunFrame();
        return g;
    }
    static int Shown(GarageBoard& g) { return g.CurrentShowBike ? g.CurrentShowBike->Id() : 0; }
    static bool On(const Engine::Ref<Engine::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(GarageBoardTest, TheBoardResourcesLoadWithoutAFault) {
    for (const char* path : {GarageBoard::UIPrefabPath, MotorUpdateBoard::UIPrefabPath}) {
        Engine::LogCapture log;
        EXPECT_NE(VantorUI::UIMod::GetPrefab(path), nullptr) << path;
        for (const Engine::LogEntry& e : log.Entries()) EXPECT_LT(e.level, Engine::LogLevel::Warning) << path << ": " << e.text;
    }
}

TEST_F(GarageBoardTest, OpensOnTheChosenBikeWithItsPanelAndTellsTheBus) {
    std::vector<std::string> entered;
    Client::EventMgr()->AddSysListener(EventEnum::UI_EnterMenu, EventListener([&](EventEnum, const EventArgs& a) {
                                           entered.push_back(std::any_cast<std::string>(a.at(0)));
                                       }));
    GarageBoard* g = Open(4001);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"GarageBoard", "TopBoard"}));
    EXPECT_EQ(entered, (std::vector<std::string>{"GarageBoard", "OnGarageBoardInited"}));
    EXPECT_EQ(g->_data.size(), 6u);
    EXPECT_EQ(g->CurrentSelectDataIndex, 0);
    EXPECT_EQ(g->Name->text(), "Sparrow");
    EXPECT_EQ(g->powerScore->text(), std::to_string(Bikes().GetBikePowerSocre(4001)));
    EXPECT_EQ(g->SelectText->text(), Localized("GAMEUI_GARAGEBOARD_SHOWBIKE"));
    EXPECT_TRUE(On(g->btnSelect) && On(g->BtnUpdate));
    EXPECT_FALSE(On(g->BuyBtn));
    EXPECT_TRUE(g->_data[0]->Selected());
    EXPECT_EQ(g->Grade->spriteName().rfind("Icon_Motor_Grade_", 0), 0u);
    // The tutorial guides find the left arrow and the upgrade button by these paths.
    EXPECT_NE(Engine::GameObject::Find("UI/Modules/Menu/Group/GarageBoard(Clone)/SelectMotor/Left"), nullptr);
    EXPECT_NE(Engine::GameObject::Find("UI/Modules/Menu/Group/GarageBoard(Clone)/Right/Image/Update"), nullptr);
}

TEST_F(GarageBoardTest, AnIdTheListDoesNotHoldFallsBackToTheChosenBikeElseTheFirst) {
    User().SetChoosedBikeID(4003);
    {
        Engine::LogCapture log;
        GarageBoard* g = Open(999);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(Shown(*g), 4003);
        EXPECT_EQ(g->CurrentSelectDataIndex, 2);
        bool logged = false;
        for (const auto& e : log.Entries()) logged |= e.text.find("no bike 999") != std::string::npos;
        EXPECT_TRUE(logged);
    }
    ModMenu::Ins()->Back();
    Engine::Runtime::RunFrame();
    User().SetChoosedBikeID(777);  // a chosen id the table does not hold either
    GarageBoard* g = Open(999);
    EXPECT_EQ(Shown(*g), 4001);
    EXPECT_EQ(g->CurrentSelectDataIndex, 0);
}

TEST_F(GarageBoardTest, ShowOnABoardAlreadyUpKeepsTheBikeItShows) {
    GarageBoard* g = Open(4001);
    Slide(*g, true);
    ASSERT_EQ(Shown(*g), 4002);
    EXPECT_EQ(GarageBoard::Show(4005), g);
    EXPECT_EQ(Shown(*g), 4002);
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"GarageBoard", "TopBoard"}));
}

TEST_F(GarageBoardTest, NextOnTheLastWrapsToTheFirstAndPreviousOnTheFirstToTheLast) {
    GarageBoard* g = Open(4006);
    ASSERT_EQ(g->CurrentSelectDataIndex, 5);
    Slide(*g, true);
    EXPECT_EQ(Shown(*g), 4001);
    Slide(*g, false);
    EXPECT_EQ(Shown(*g), 4006);
    EXPECT_TRUE(g->_data[5]->Selected());
    EXPECT_FALSE(g->_data[0]->Selected());
    // A locked bike shows its price and cost icon in place of choose and upgrade.
    EXPECT_TRUE(On(g->BuyBtn));
    EXPECT_FALSE(On(g->btnSelect) || On(g->BtnUpdate));
    EXPECT_EQ(g->BuyCost->text(), "600");
}

TEST_F(GarageBoardTest, TheStageSlidesTheBikeAndTellsTheBoardAtTheEndAndASingleBikeDoesNothing) {
    GarageBoard* g = Open(4006);
    ModelShow* show = ModelShow::Ins();
    ASSERT_NE(show, nullptr);
    g->OnBtnNextClick();
    RunSeconds(0.1f);
    EXPECT_EQ(Shown(*g), 4006) << "the board waits for the slide";
    EXPECT_TRUE(show->isSwitching());
    g->OnBtnNextClick();  // ignored while the slide runs
    RunSeconds(0.35f);
    EXPECT_EQ(Shown(*g), 4001);
    EXPECT_EQ(g->Name->text(), "Sparrow");
    EXPECT_FALSE(show->isSwitching());

    // A list of one bike: neither step does anything.
    show->SetGarageList({"Bike_4001"});
    Slide(*g, true);
    Slide(*g, false);
    EXPECT_EQ(Shown(*g), 4001);
}

TEST_F(GarageBoardTest, ABuyShortOfThePriceTipsAndOffersTheVideoOrElseTheShop) {
    GarageBoard* g = Open(4001);
    Slide(*g, true);  // Hornet: 6000 coins, 2000 owned
    g->OnBtnBuyClick();
    EXPECT_EQ(Count("SFX_Cant"), 1);
    EXPECT_EQ(Toast(), "Coin" + Localized("BIKEBOARD_BUY_1"));
    EXPECT_FALSE(Bikes().IsAlreadyHave(4002));
    EXPECT_EQ(Amount(Items().CoinData), 2000);
    // The gift-pack point answered no paid pack: the coin video is on offer today.
    EXPECT_EQ(offers, (std::vector<int>{Items().CoinData->ID}));
    EXPECT_TRUE(shops.empty());

    // With the day's videos used up, the shop on coins.
    Engine::PlayerPrefs::SetInt("CoinTimes", 1000);
    Client::Config()->SupportIAP = true;
    g->OnBtnBuyClick();
    EXPECT_EQ(offers.size(), 1u);
    EXPECT_EQ(shops, (std::vector<IAPType>{IAPType::Coin}));

    // Before the main tutorial is done the point answers not ready: neither follows.
    guidesDone = false;
    g->OnBtnBuyClick();
    EXPECT_EQ(Count("SFX_Cant"), 3);
    EXPECT_EQ(shops.size(), 1u);
}

TEST_F(GarageBoardTest, ABuyThatSucceedsSwitchesThePanelAtOnceAndChoosingMakesItTheRacingBike) {
    SetAmount(Items().CoinData, 7000);
    GarageBoard* g = Open(4001);
    Slide(*g, true);
    g->OnBtnBuyClick();
    EXPECT_TRUE(Bikes().IsAlreadyHave(4002));
    EXPECT_EQ(Amount(Items().CoinData), 1000);
    EXPECT_EQ(Count("SFX_Buy"), 1);
    EXPECT_EQ(Toast(), Localized("BIKEBOARD_BUY"));
    EXPECT_FALSE(On(g->BuyBtn));
    EXPECT_TRUE(On(g->btnSelect) && On(g->BtnUpdate));
    EXPECT_EQ(g->SelectText->text(), Localized("GAMEUI_GARAGEBOARD_SHOWBIKE_1"));
    EXPECT_TRUE(g->CurrentShowBike->isUnLock());

    // Choose through the button's own handler, as a tap does.
    Engine::GameObject* choose = Engine::GameObject::Find("UI/Modules/Menu/Group/GarageBoard(Clone)/Right/Image/Select");
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(Click(choose));
    EXPECT_EQ(User().ChoosedBikeID(), 4002);
    EXPECT_EQ(g->SelectText->text(), Localized("GAMEUI_GARAGEBOARD_SHOWBIKE"));
    EXPECT_EQ(Count("SFX_Equip"), 1);
    // Choosing the chosen bike again plays the sound and changes nothing.
    EXPECT_TRUE(Click(choose));
    EXPECT_EQ(Count("SFX_Equip"), 2);
    EXPECT_EQ(User().ChoosedBikeID(), 4002);
}

TEST_F(GarageBoardTest, ChooseOnALockedBikeDoesNothing) {
    GarageBoard* g = Open(4003);
    g->OnBtnChooseClick();
    EXPECT_EQ(User().ChoosedBikeID(), 4001);
    EXPECT_EQ(Count("SFX_Equip"), 0);
}

TEST_F(GarageBoardTest, AttributeBarsAreEmptyAtTheBaseFullAboveTheMaxAndReachTheirValueIn04s) {
    GarageBoard* g = Open(4001);
    ASSERT_EQ(g->attItems.size(), 4u);
    BikeAttributeItem& bar = *g->attItems[0];
    const auto type = bar.UpgradeType;
    const float base = Bikes().GetUpgradeBase(type), max = Bikes().GetUpgradeMax(type);
    auto info = std::make_shared<BikeInfo>(*Bikes().GetBikeInfo(4001));
    const auto& curve = info->Data->Upgrade(type);
    struct Case {
        int level;
        float fill;
    };
    // The level whose value passes the maximum (or the top level of the table when none does).
    int above = 0;
    while (curve.GetValue(above) <= max && above < 1000) ++above;
    int below = 0;
    while (curve.GetValue(below) > base && below > -1000) --below;
    for (const Case c : {Case{below, 0.0f}, Case{above, 1.0f}}) {
        info->UpgradeItemLv[type] = c.level;
        bar.barImage->SetFillAmount(0.5f);
        bar.Refresh(*info);
        EXPECT_FLOAT_EQ(bar.barValue, c.fill) << c.level;
        RunSeconds(0.2f);
        EXPECT_NE(bar.barImage->fillAmount(), c.fill) << "still moving at 0.2 s";
        RunSeconds(0.25f);
        EXPECT_FLOAT_EQ(bar.barImage->fillAmount(), c.fill) << c.level;
    }
    EXPECT_EQ(bar.Current->text().empty(), false);
}

TEST_F(GarageBoardTest, UpgradeOpensTheUpgradeBoardAndBackReloadsTheGarage) {
    GarageBoard* g = Open(4001);
    Engine::GameObject* update = Engine::GameObject::Find("UI/Modules/Menu/Group/GarageBoard(Clone)/Right/Image/Update");
    ASSERT_TRUE(Click(update));
    Engine::Runtime::RunFrame();
    EXPECT_EQ(TopGroupItems(), (std::vector<std::string>{"MotorUpdateBoard", "TopBoard"}));
    ASSERT_NE(MotorUpdateBoard::Ins(), nullptr);
    SetAmount(Items().CoinData, 100000);
    MotorUpdateBoard::Ins()->BikeUpgradeItems[0]->OnUpgradeClick();
    const std::string raised = std::to_string(Bikes().GetBikePowerSocre(4001));
    ModMenu::Ins()->Back();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(GarageBoard::Ins(), g);
    EXPECT_EQ(g->powerScore->text(), raised);
}

}  // namespace
}  // namespace MenuTests
