// The depth-camera gift, opened from the developer menu: claimed once a day with a camera attached,
// explained (and leading to the QR-code advert) without one.
#include "../GarageFixture.h"
#include "debug/DebugEvents.h"
#include "engine/input/DepthCamera.h"
#include "screens/menus/gift/SensorSpreeDialog.h"
#include "screens/menus/rewards/CurrencyDialogs.h"
#include "screens/menus/rewards/RewardDialog.h"

namespace MenuTests {
namespace {

// Opens the gift dialog through the developer menu's event and follows a claim from the button to
// the wallet and the reward dialog. Two conditions are set apart from each other, the SensorMode
// switch and the presence of a device; the tests differ in the second. Top() reads the dialog
// above the first item of the top group, so it shows both which dialog is up and whether an
// earlier one has come back.
class SensorSpreeDialogTest : public GarageFixture {
protected:
    void TearDown() override {
        // The device flag is set through a static call and belongs to no test object, so it would
        // carry over into the next test.
        Engine::DepthCameraFeed::SetDevicePresent(false);
        GarageFixture::TearDown();
    }
    static SensorSpreeDialog* Open() {
        // The dialog is asked for by name through an event, and the frame lets it appear before
        // Top() looks for it.
        GameClient::DebugEvents::BoardWanted("SensorSpreeDialog");
        Engine::Runtime::RunFrame();
        return Top<SensorSpreeDialog>();
    }
    template <class T>
    static T* Top() {
        // Index 1 is the place above the group's first item. No group, or a group with a single
        // item, gives null.
        auto g = TopGroup();
        return g && g->size() > 1 ? g->Get<T>(1) : nullptr;
    }
    static bool Interactable(SensorSpreeDialog& d) { return d.Btn->interactable(); }
};

TEST_F(SensorSpreeDialogTest, WithADepthCameraTheGiftIsClaimedOnceADayAndShownInTheRewardDialog) {
    Client::Config()->SensorMode = true;
    Engine::DepthCameraFeed::SetDevicePresent(true);
    SensorSpreeDialog* d = Open();
    ASSERT_NE(d, nullptr);
    std::vector<std::string> counts;
    for (auto& c : d->Count) counts.push_back(c->text());
    EXPECT_EQ(counts, (std::vector<std::string>{"10", "600", "2"})) << "the gift's amounts in order";
    EXPECT_TRUE(Interactable(*d));
    EXPECT_EQ(d->BtnText->text(), Localized("GAMEUI_SENSORSPREEDIALOG_ONUISPAWNED_1"));

    // The claim is checked as a difference from these balances, so the starting wallet does not
    // matter.
    const int diamonds = Amount(Items().DiamondData), coins = Amount(Items().CoinData);
    ASSERT_TRUE(Click(d->Btn->gameObject()));
    EXPECT_EQ(Count("SFX_Blink"), 1);
    EXPECT_EQ(Amount(Items().DiamondData), diamonds + 10);
    EXPECT_EQ(Amount(Items().CoinData), coins + 600);
    RewardDialog* shown = Top<RewardDialog>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->seeWhat, GoToSee::None);
    EXPECT_EQ(shown->Items.size(), 3u);

    ModMenu::Ins()->Back();
    Engine::Runtime::RunFrame();
    // The same instance is on top again, so its button must have been refreshed on return and not
    // by building a new dialog.
    ASSERT_EQ(Top<SensorSpreeDialog>(), d);
    EXPECT_FALSE(Interactable(*d)) << "claimed today";
    EXPECT_EQ(d->BtnText->text(), Localized("GAMEUI_SENSORSPREEDIALOG_ONUISPAWNED"));
    d->__GetClick();  // the remote's confirm reaches it even so
    EXPECT_EQ(Count("SFX_Cant"), 1);
    EXPECT_EQ(Amount(Items().DiamondData), diamonds + 10) << "nothing twice";
}

TEST_F(SensorSpreeDialogTest, WithoutADepthCameraADialogExplainsAndLeadsToTheQrCodeAdvert) {
    Client::Config()->SensorMode = true;  // the switch alone is not a camera
    SensorSpreeDialog* d = Open();
    ASSERT_NE(d, nullptr);
    // The button stays usable without a camera, because it is the way to the explanation.
    EXPECT_TRUE(Interactable(*d));
    const int diamonds = Amount(Items().DiamondData);
    ASSERT_TRUE(Click(d->Btn->gameObject()));
    EXPECT_EQ(Amount(Items().DiamondData), diamonds);
    // Found by type, wherever it sits among the open groups.
    CommonDialog* explain = Engine::FindObjectOfType<CommonDialog>();
    ASSERT_NE(explain, nullptr);
    EXPECT_EQ(explain->Title->text(), Localized("GAMEUI_SENSORSPREEDIALOG_GETCLICK"));
    EXPECT_EQ(explain->Content->text(), Localized("GAMEUI_SENSORSPREEDIALOG_GETCLICK_1"));
    EXPECT_EQ(explain->Confirm->text(), Localized("GAMEUI_SENSORSPREEDIALOG_GETCLICK_2"));
    ASSERT_TRUE(Click(explain->BtnConfirm->gameObject()));
    Engine::Runtime::RunFrame();
    EXPECT_NE(Engine::FindObjectOfType<QRCodeAdDialog>(), nullptr);
    EXPECT_TRUE(ModSensorSpree::Current()->CanReceive()) << "nothing claimed";
}

}  // namespace
}  // namespace MenuTests
