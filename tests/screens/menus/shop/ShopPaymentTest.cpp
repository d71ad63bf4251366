// The shop and the gift packs against the local platform service and the desktop host: a
// real-money row bought from its cell, and a show point's chain from its free pack to its
// real-money pack, bought in the dialog and delivered once.
#include "../../../services/pay/PayFixture.h"

#include "foundation/audio/SfxManager.h"
#include "screens/menus/garage/GarageWiring.h"
#include "screens/menus/gift/SpreeDialogs.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "screens/menus/shop/ShopBoard.h"
#include "ui/Wiring.h"
#include "ui/common/Atlas.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace {

using namespace PayTests;
using namespace GameUI;

// Buys packs for real money from the screen to the delivered items, with a local platform service
// and a host that records its calls. SetUp starts the client, loads the texts and builds the UI
// root before it starts the payments. A test then notes the amounts it expects to change, presses
// the buy button and waits, because the result comes back over later frames. A few more frames
// follow before the amounts are compared, so that a second delivery would show.
class ShopPayment : public PayFixture {
protected:
    void SetUp() override {
        PayFixture::SetUp();
        // Cleared here and again in TearDown, so a test does not start with atlases another one
        // loaded.
        AtlasManager::Clear();
        UIWiring::Install();
        GarageWiring::Install();
        StartClient();
        Client::Config()->SupportIAP = true;
        Vantor::Localization::Localization::SetLanguage(Vantor::Localization::LanguageEnum::en_US);
        for (const char* t : {"UI_Prefab_Text", "Client_Script_Text", "UI_Script_Text"}) LocalizedDict::Ins().Load(t);
        ASSERT_NE(UIRoot::Create(), nullptr);
        StartPayments();
    }
    void TearDown() override {
        PayFixture::TearDown();
        AtlasManager::Clear();
    }
    // Looks at index 1 of the top menu group, above the group's first item. No group, or a group
    // of one item, gives null, which the tests read as the dialog not being up.
    template <class T>
    static T* Top() {
        auto g = ModMenu::Ins()->TopGroup();
        return g && g->size() > 1 ? g->Get<T>(1) : nullptr;
    }
};

TEST_F(ShopPayment, ARealMoneyRowBoughtFromItsCellIsPaidOnTheDeviceAndDeliveredOnce) {
    ShopBoard* shop = ShopBoard::Show(IAPType::Diamond);
    RunFrames(2);
    ASSERT_NE(shop, nullptr);
    Engine::GameObject* cell = shop->Scroller->CellAt(0);
    ASSERT_NE(cell, nullptr);
    auto* item = cell->GetComponent<ShopListItem>();
    // The row must have been matched to a product of the service, or its cell would show the
    // listed price.
    ASSERT_TRUE(item->data && item->data->Product);
    EXPECT_EQ(item->Cost->text(), item->data->Product->LocalPrice()) << "the store's price";
    const int diamonds = Diamonds();
    ASSERT_TRUE(Engine::EventSystem::Click(cell->transform()->Find("Buy")->gameObject()));
    // A zero in waiting could also be seen before the purchase gets going, so a reported payment
    // is asked for as well.
    ASSERT_TRUE(Wait([&] { return waiting == 0 && !paid.empty(); }));
    RunFrames(10);
    // One click makes one order, one payment and one grant of the row's amount.
    EXPECT_EQ(host->CallsOf("order").size(), 1u);
    EXPECT_EQ(Diamonds(), diamonds + item->data->Amount);
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(ShopPayment, AShowPointsFreePackLeadsToItsRealMoneyPackWhichIsBoughtAndDeliveredOnce) {
    Client::Config()->Switches.ShowSpree = true;
    // Answers for the guide state, so the show point can be reached without playing the guides.
    ClientSeams::AllMainGuidesFinished.Install([] { return true; });
    std::vector<SpreeShowState> answers;
    Spree().OnArriveShowPoint(ShowPoint::GuideOver, [&](SpreeShowState s) { answers.push_back(s); });
    FreeSpreeDialog* free = Top<FreeSpreeDialog>();
    ASSERT_NE(free, nullptr);
    free->OnBtnOKClick();
    // No frame is run in between: confirming the free pack must bring up the paid one within the
    // same call.
    RMBSpreeDialog* rmb = Top<RMBSpreeDialog>();
    ASSERT_NE(rmb, nullptr);
    ASSERT_NE(IAP().ProductOf(*rmb->data), nullptr) << "the service sells the pack";
    // A copy, because the dialog that owns the data is closed by the purchase.
    const RewardList rewards = rmb->data->AwardList;
    std::map<int, int> before;
    for (const auto& r : rewards) before[r.Data->ID] = static_cast<int>(Client::Item()->GetItem(r.Data->ID)->Amount());
    rmb->OnBtnOKClick();
    ASSERT_TRUE(Wait([&] { return !answers.empty(); }));
    RunFrames(10);
    // One answer for the whole chain: taking the free pack reports nothing by itself.
    EXPECT_EQ(answers, (std::vector<SpreeShowState>{SpreeShowState::BuyRMB}));
    EXPECT_EQ(Top<RMBSpreeDialog>(), nullptr);
    for (const auto& r : rewards)
        if (r.Data->Type == ItemType::Diamond || r.Data->Type == ItemType::Coin)
            EXPECT_EQ(static_cast<int>(Client::Item()->GetItem(r.Data->ID)->Amount()), before[r.Data->ID] + r.Amount()) << r.Data->Name;

    // The service reports the order again: nothing is granted twice.
    std::map<int, int> after;
    for (const auto& r : rewards) after[r.Data->ID] = static_cast<int>(Client::Item()->GetItem(r.Data->ID)->Amount());
    service.SetRepeatResults(true);
    host->RaiseEvent("IAP.Result", "{}");
    // One query more than so far means the raised event has made the game ask for results again;
    // the amounts must still match those noted after the first delivery.
    ASSERT_TRUE(WaitCalls("Order.GetPayResult", service.CallsOf("Order.GetPayResult").size() + 1));
    for (const auto& r : rewards) EXPECT_EQ(static_cast<int>(Client::Item()->GetItem(r.Data->ID)->Amount()), after[r.Data->ID]);
}

TEST_F(ShopPayment, ABoughtPackHoldingABikeShowsItsRewardsInTheRewardDialogWhoseSeeLeadsToTheGarage) {
    auto* button = Engine::GameObject::Create("BtnSpree")->AddComponent<BtnSpree>();  // the bike board's
    button->OnClick();
    RMBSpreeDialog* rmb = Top<RMBSpreeDialog>();
    ASSERT_NE(rmb, nullptr);
    ASSERT_NE(IAP().ProductOf(*rmb->data), nullptr) << "the service sells the pack";
    const auto bike = SpreeDialog::LastBike(rmb->data->AwardList);
    ASSERT_NE(bike, nullptr);
    // Noted before the purchase, while the pack's dialog is still there to be read.
    const size_t rewards = rmb->data->AwardList.size();
    rmb->OnBtnOKClick();
    ASSERT_TRUE(Wait([&] { return Top<RewardDialog>() != nullptr; }));
    RewardDialog* shown = Top<RewardDialog>();
    EXPECT_EQ(shown->seeWhat, GoToSee::GarageBoard);
    EXPECT_EQ(shown->Items.size(), rewards);
    // Checked while the reward dialog is still open, so the bike does not wait for the dialog to
    // be closed.
    EXPECT_TRUE(Client::Bike()->GetBikeInfo(bike->ID)->isUnLock) << "delivered";
}

}  // namespace
