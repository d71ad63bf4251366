// The gift-pack dialogs over the game's packs: the reward slots, the show-point chain from the free
// pack to the point's real-money pack, the AutoBuy switch (which never buys by itself), a failed
// real-money purchase, the first-purchase pack, and packs with unknown rewards or none.
#include "../GarageFixture.h"
#include "client/records/ModUser.h"
#include "screens/menus/garage/GarageWiring.h"
#include "screens/menus/MainBoard.h"
#include "screens/menus/gift/SpreeDialogs.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "screens/menus/shop/ShopBoard.h"

namespace MenuTests {
namespace {

// Opens the three gift dialogs over the game's own packs or over altered copies, and checks what
// they show, what they grant and where closing them leads. SetUp() installs the garage wiring and
// counts purchase requests in asked, which lets a test prove that none was made. Pack() hands out
// the module's pack, so tests that change one copy it first. Top() gives null once a dialog has
// left the second place of the top group, which is how closing is checked.
class SpreeDialogsTest : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        GarageWiring::Install();
        ServicesEvents::Asking.Subscribe("test", [this] { ++asked; });
    }
    static std::shared_ptr<SpreeData> Pack(int id) { return Client::Spree()->GetSpreeDataByID(id); }
    // Reads the second item of the top group; with fewer than two items there is no dialog to
    // return.
    template <class T>
    static T* Top() {
        auto g = TopGroup();
        return g && g->size() > 1 ? g->Get<T>(1) : nullptr;
    }
    static bool On(Engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    // Raised by the handler that SetUp() subscribes to ServicesEvents::Asking; zero means that no
    // purchase was requested.
    int asked = 0;
};

TEST_F(SpreeDialogsTest, TheResourcesLoadWithoutAFault) {
    for (const char* path : {FirstSpreeDialog::UIPrefabPath, FreeSpreeDialog::UIPrefabPath, RMBSpreeDialog::UIPrefabPath}) {
        // A new capture per path, so an entry is reported against the prefab that caused it.
        Engine::LogCapture log;
        EXPECT_NE(VantorUI::UIMod::GetPrefab(path), nullptr) << path;
        for (const Engine::LogEntry& e : log.Entries()) EXPECT_LT(e.level, Engine::LogLevel::Warning) << path << ": " << e.text;
    }
}

TEST_F(SpreeDialogsTest, RewardSlotsFillInOrderHideAmountsOfOneAndSkipUnknownItems) {
    // A copy, so that clearing the list and changing the text below do not reach the pack held by
    // the module.
    auto pack = std::make_shared<SpreeData>(*Pack(1));
    pack->AwardList.clear();
    pack->AwardList.emplace_back(1000, 1);
    pack->AwardList.emplace_back(987654, 3);  // an item the table does not hold
    pack->AwardList.emplace_back(1001, 500);
    // Brings the list to nine rewards, eight of them known, for five slots. The slots take 1000,
    // 1001 and three of the 1002 entries; the rest find no slot.
    for (int i = 0; i < 6; ++i) pack->AwardList.emplace_back(1002, 2);
    // The text holds a backslash followed by an n, two characters and not a line break, along with
    // escaped angle brackets. The dialog has to turn both into what they stand for.
    pack->Desc = "Two\\nlines &lt;b&gt;";
    const int diamonds = Amount(Items().DiamondData), coins = Amount(Items().CoinData);
    Engine::LogCapture log;
    FreeSpreeDialog* d = FreeSpreeDialog::Show(pack);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Desc->text(), "Two\nlines <b>");
    // Plain text keeps the decoded angle brackets from being read as markup.
    EXPECT_TRUE(d->Desc->isPlainText());
    ASSERT_EQ(d->Items.size(), 5u);
    for (auto& slot : d->Items) EXPECT_TRUE(On(slot.get())) << "more rewards than slots: every slot used";
    EXPECT_FALSE(On(d->Items[0]->Amount.get())) << "an amount of 1";
    // The second slot holds the third entry: a skipped reward leaves no gap.
    EXPECT_EQ(d->Items[1]->Amount->text(), "x500") << "the unknown reward is left out";
    EXPECT_EQ(d->Items[0]->Icon->sprite(), AtlasManager::GetSprite("Icon", "Icon_Diamond_2"));
    bool logged = false;
    for (const auto& e : log.Entries()) logged |= e.text.find("table does not hold") != std::string::npos;
    EXPECT_TRUE(logged);

    d->OnBtnOKClick();
    // The grant follows the altered list that was displayed, one diamond and 500 coins.
    EXPECT_EQ(Amount(Items().DiamondData), diamonds + 1);
    EXPECT_EQ(Amount(Items().CoinData), coins + 500);
    EXPECT_EQ(Top<FreeSpreeDialog>(), nullptr) << "closed";
}

TEST_F(SpreeDialogsTest, APackWithoutRewardsShowsItsIconAndABikeAmongThemShowsTheBike) {
    auto pack = std::make_shared<SpreeData>(*Pack(3));  // the Hornet pack
    RMBSpreeDialog* d = RMBSpreeDialog::Show(pack, false);
    ASSERT_NE(d, nullptr);
    const auto bike = SpreeDialog::LastBike(pack->AwardList);
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(d->imgIcon->sprite(), dynamic_cast<Engine::Sprite*>(bike->Icon->Sprite()));
    EXPECT_EQ(d->Cost->text(), "￥" + std::to_string(pack->Price)) << "no space on the real-money dialog";
    // Closes the first dialog before the pack it was given is emptied and shown again.
    ModMenu::Ins()->Back();
    pack->AwardList.clear();
    d = RMBSpreeDialog::Show(pack, false);
    for (auto& slot : d->Items) EXPECT_FALSE(On(slot.get()));
    // Checked only when the pack has an icon of its own, since there is nothing to compare
    // otherwise.
    if (pack->Icon) EXPECT_EQ(d->imgIcon->sprite(), dynamic_cast<Engine::Sprite*>(pack->Icon->Sprite()));
}

TEST_F(SpreeDialogsTest, ClosingTheFreePackStillOffersThePointsRealMoneyPackAndRefusingEndsTheChain) {
    Client::Config()->Switches.ShowSpree = true;
    std::vector<SpreeShowState> answers;
    // The callback collects its answers in a vector, so the test can tell no answer, one answer
    // and repeated answers apart.
    Client::Spree()->OnArriveShowPoint(ShowPoint::GuideOver, [&](SpreeShowState s) { answers.push_back(s); });
    FreeSpreeDialog* free = Top<FreeSpreeDialog>();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->data->ID, 1);
    free->OnBtnBackClick();
    RMBSpreeDialog* paid = Top<RMBSpreeDialog>();
    ASSERT_NE(paid, nullptr) << "the point's real-money pack";
    EXPECT_TRUE(paid->isPopups);
    // Closing the free pack is not yet an answer: the show point reports once, after the last
    // dialog of the chain.
    EXPECT_TRUE(answers.empty());
    paid->OnBtnBackClick();
    EXPECT_EQ(answers, (std::vector<SpreeShowState>{SpreeShowState::RefuseRMB}));
    EXPECT_EQ(Top<RMBSpreeDialog>(), nullptr);
}

TEST_F(SpreeDialogsTest, AutoBuyOnlyPicksOutTheBuyButtonAndNeverStartsAPurchase) {
    Client::Config()->Switches.AutoBuy = true;
    RMBSpreeDialog* d = RMBSpreeDialog::Show(Pack(2), true);
    ASSERT_NE(d, nullptr);
    // Enough time for a delayed purchase to start, if the switch caused one.
    RunSeconds(1.5f);
    EXPECT_EQ(asked, 0) << "no purchase without a tap";
    EXPECT_EQ(Count("SFX_Buy"), 0);
    EXPECT_NE(Top<RMBSpreeDialog>(), nullptr);
}

TEST_F(SpreeDialogsTest, AFailedRealMoneyPurchaseTipsAndKeepsTheDialog) {
    RMBSpreeDialog* d = RMBSpreeDialog::Show(Pack(2), false);
    ASSERT_NE(d, nullptr);
    d->OnBtnOKClick();  // no platform product sells it here: the module answers false
    EXPECT_EQ(Toast(), Localized("GAMEUI_RMBSPREEDIALOG_BUY"));
    // The same instance, so the player is still at the offer after the failure.
    EXPECT_EQ(Top<RMBSpreeDialog>(), d);
}

TEST_F(SpreeDialogsTest, TheFirstPackLeadsToTheShopUntilAQualifyingPurchaseThenGrantsOnce) {
    // A reference to the user's own record, through which the test later marks the pack as earned.
    SpreeInfo& info = *User().Spree;
    FirstSpreeDialog* d = FirstSpreeDialog::Show(Client::Spree()->GetFirstSpreeData());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->BtnName->text(), Localized("FIRSTSPREEDIALOG_SETBTNNAME_1"));
    d->OnBtnOKClick();
    ASSERT_NE(ShopBoard::Ins(), nullptr);
    EXPECT_EQ(ShopBoard::CurrentShowType, IAPType::Diamond);
    // Set while the shop covers the dialog, so the new button text can only come from the dialog
    // reading the record again on return.
    info.SetCanGetFirstSpree(true);  // a purchase in the shop reached the threshold
    ModMenu::Ins()->Back();
    Engine::Runtime::RunFrame();
    d = Top<FirstSpreeDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->BtnName->text(), Localized("FIRSTSPREEDIALOG_SETBTNNAME")) << "re-read when it is top again";
    const int diamonds = Amount(Items().DiamondData);
    d->OnBtnOKClick();
    EXPECT_TRUE(info.IsGetFirstSpree());
    EXPECT_EQ(Top<FirstSpreeDialog>(), nullptr);
    RewardDialog* shown = Top<RewardDialog>();
    ASSERT_NE(shown, nullptr) << "the rewards in the reward dialog";
    EXPECT_EQ(shown->Items.size(), Client::Spree()->GetFirstSpreeData()->AwardList.size());
    int granted = 0;
    for (const auto& r : Client::Spree()->GetFirstSpreeData()->AwardList)
        if (r.Data && r.Data->ID == 1000) granted += r.Amount();
    EXPECT_EQ(Amount(Items().DiamondData), diamonds + granted);
}

TEST_F(SpreeDialogsTest, TheSeeBoardOfAResultIsTheGarageWhenABikeIsAmongTheRewards) {
    // The bike stands second on purpose: it decides the board even when a hero comes before it in
    // the list.
    RewardList both{RewardItemInfo(3001, 1), RewardItemInfo(4002, 1)};
    RewardList hero{RewardItemInfo(3001, 1), RewardItemInfo(1001, 10)};
    EXPECT_EQ(SeeBoardFor(both), ShowType::BikeBoard);
    EXPECT_EQ(SeeBoardFor(hero), ShowType::HeroBoard);
    EXPECT_EQ(SeeBoardFor({RewardItemInfo(1001, 10)}), ShowType::None);
}

TEST_F(SpreeDialogsTest, TheBoardsGiftButtonsOpenTheirPacks) {
    // The first-purchase button of the main board's top row.
    Client::Config()->Switches.ShowFirstSpree = true;
    MainBoard::Show();
    Engine::Runtime::RunFrame();
    ASSERT_NE(MainBoard::Ins(), nullptr);
    MainBoardTopBtnList* row = MainBoard::Ins()->TopBtnList.get();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->FirstSpree->activeSelf());
    ASSERT_TRUE(Click(row->FirstSpree.get()));
    FirstSpreeDialog* first = Top<FirstSpreeDialog>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->data, Client::Spree()->GetFirstSpreeData());
    ModMenu::Ins()->Back();

    // A board's gift button: the first pack of its show type, never as a popup.
    auto* bikes = Engine::GameObject::Create("BtnSpree")->AddComponent<BtnSpree>();
    bikes->OnClick();
    RMBSpreeDialog* paid = Top<RMBSpreeDialog>();
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->data->ID, 3) << "the bike board's pack";
    EXPECT_FALSE(paid->isPopups);
    paid->OnBtnBackClick();
    // The same button now gives another pack, so Board is read at the click and not kept from the
    // first one.
    bikes->Board = ShowType::HeroBoard;
    bikes->OnClick();
    ASSERT_NE(Top<RMBSpreeDialog>(), nullptr);
    EXPECT_EQ(Top<RMBSpreeDialog>()->data->ID, 4);
}

}  // namespace
}  // namespace MenuTests
