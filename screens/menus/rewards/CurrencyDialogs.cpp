/*
 * Runs three pop-ups that ModMenu lays over the current screen, each found through a static Show
 * that gives null without a menu. The currency dialog copies the wanted currency's id when
 * enabled, and that copy decides which video reward a confirm leads to; the uses so far live in
 * PlayerPrefs, so the label and the limit check read the same count. The supply dialog is filled
 * by Init before use, recomputes its cost on each change of amount, and moves currency and props
 * only on OK. Its two exits, a finished purchase and cancel, go through CloseAndResume, so the
 * race does not stay paused.
 */
#include "screens/menus/rewards/CurrencyDialogs.h"

#include <string>

#include "client/ModSystem.h"
#include "client/records/ModItem.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/QRCode.h"
#include "foundation/time/DateTimeExt.h"
#include "race/game/GameModeBase.h"
#include "screens/menus/rewards/MenuUtil.h"
#include "services/ads/ModAds.h"
#include "services/pay/ModIAP.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using namespace MenuUtil;
using Engine::PlayerPrefs;
using GameClient::Client;

namespace {

// RemainText must contain "{0}": without it find gives npos and replace throws. With a limit of 2
// and one use so far, left is 1 and the placeholder becomes "1".
std::string Remaining(int left) {
    std::string text = CurrencyDialog::RemainText;
    text.replace(text.find("{0}"), 3, std::to_string(left));
    return text;
}
// The fallback of 2 stands in while there is no client or configuration. The label, the check
// before a video and the time stamp all take the limit from here, so they agree.
int CoinLimit() { return Client::Ins && Client::Config() ? Client::Config()->CoinTimes : 2; }
int DiamondLimit() { return Client::Ins && Client::Config() ? Client::Config()->DiamondTimes : 5; }
std::string NowStamp() {
    return std::to_string(DateTimeExt::ToTimeStamp(GameClient::ModSystem::DateOnLocal()));
}

// The HUD's prop button (a child named "BtnEquipProp" of the shown HUD) is told the new amount.
void TellHud(Engine::Transform* t, int amount) {
    // Walks the whole tree below t, depth first, and does not stop at a match: each active object
    // of that name gets the message. The activeInHierarchy test passes over a button whose parent
    // is hidden, even if the button itself is switched on.
    if (!t) return;
    Engine::GameObject* go = t->gameObject();
    if (go->name() == "BtnEquipProp" && go->activeInHierarchy()) {
        Engine::Value v;
        v.kind = Engine::Value::Kind::Int;
        v.i = amount;
        go->SendMessage("SetAmount", {v});
    }
    for (int i = 0; i < t->childCount(); ++i) TellHud(t->GetChild(i), amount);
}

}  // namespace

// ---- currency ----

CurrencyDialog* CurrencyDialog::Show() {
    ModMenu* menu = ModMenu::Ins();
    return menu ? menu->BoardOf<CurrencyDialog>(menu->Overlay({UIPrefabPath}, ""), 0) : nullptr;
}

// Compares the id copied in OnEnable, not the client's present currencyId, so a later change there
// does not switch an open dialog to the other reward.
bool CurrencyDialog::IsCoin() const {
    const GameClient::ModItem* items = Client::Ins ? Client::Item() : nullptr;
    return items && items->CoinData && id == items->CoinData->ID;
}
bool CurrencyDialog::IsDiamond() const {
    const GameClient::ModItem* items = Client::Ins ? Client::Item() : nullptr;
    return items && items->DiamondData && id == items->DiamondData->ID;
}

void CurrencyDialog::OnEnable() {
    // currencyId has to be set before the dialog is enabled, as it is read here and not again
    // until the next enable.
    id = Client::Ins ? Client::Ins->currencyId : 0;
    SetActive(CoinContent, IsCoin());
    SetActive(DiamondContent, IsDiamond());
    // The label of the currency the dialog is opened for, both always current.
    ChangeCoinNums(PlayerPrefs::GetInt("CoinTimes", 0));
    ChangeDiamondNums(PlayerPrefs::GetInt("DiamondTimes", 0));
}

void CurrencyDialog::ChangeCoinNums(int n) { SetText(CoinText, Remaining(CoinLimit() - n)); }
void CurrencyDialog::ChangeDiamondNums(int n) { SetText(DiamondText, Remaining(DiamondLimit() - n)); }

void CurrencyDialog::SaveCoinNowTime(int times) {
    // A grant at the limit still writes the stamp, so it holds the time of the latest counted
    // video: with a limit of 2, both the first and the second replace it.
    if (times <= CoinLimit()) PlayerPrefs::SetString("LastGetCoinTime", NowStamp());
}
void CurrencyDialog::SaveDiamondNowTime(int times) {
    if (times <= DiamondLimit()) PlayerPrefs::SetString("LastGetDiamondTime", NowStamp());
}

void CurrencyDialog::OnClickConfirm() {
    // The currency the dialog was opened for, and only that one.
    Engine::Ref<CurrencyDialog> self(this);
    // The limit is tested before the video starts, so a player at the limit sees no advert. The
    // callback holds a Ref and tests it because the answer can arrive after the dialog is gone;
    // then nothing is granted or counted.
    if (IsCoin() && PlayerPrefs::GetInt("CoinTimes", 0) < CoinLimit())
        OnPlayVideoAD([self] {
            if (CurrencyDialog* d = self.get()) d->GrantCoins();
        });
    else if (IsDiamond() && PlayerPrefs::GetInt("DiamondTimes", 0) < DiamondLimit())
        OnPlayVideoAD([self] {
            if (CurrencyDialog* d = self.get()) d->GrantDiamonds();
        });
    PlayerPrefs::Save();
}

void CurrencyDialog::OnPlayVideoAD(std::function<void()> action) {
    GameClient::ModAds* ads = GameClient::ModAds::Current();
    // Without a ready video the player only gets a tip and the action is dropped, so no use is
    // counted.
    if (!ads || !GameClient::ModAds::IsVideoReady("")) {
        Tip(LocalizedUtil::ToLocalized("GAMECLIENT_MODADS_SHOWINTERADS"));
        return;
    }
    ads->ShowVideo("CurrencyDialog", [](GameClient::JObjectRef) {},
                   [action = std::move(action)](GameClient::JObjectRef answer) {
                       // Both the reward and the count hang on this test; a video broken off early
                       // costs the player no use.
                       if (GameClient::ModAds::Watched(answer)) action();
                   });
}

void CurrencyDialog::GrantCoins() {
    if (GameClient::ModItem* items = Client::Item(); items && items->Coin()) items->Coin()->ChangeAmount(CoinsPerVideo);
    // The count is read afresh from PlayerPrefs, raised and stored before the label and stamp use
    // it. With a limit of 2 and one earlier use, n is 2, the label shows 0 left and the next
    // confirm starts no video. Saving here is needed because the save in OnClickConfirm may run
    // before the video ends.
    const int n = PlayerPrefs::GetInt("CoinTimes", 0) + 1;
    PlayerPrefs::SetInt("CoinTimes", n);
    ChangeCoinNums(n);
    SaveCoinNowTime(n);
    PlayerPrefs::Save();
}

void CurrencyDialog::GrantDiamonds() {
    if (GameClient::ModItem* items = Client::Item(); items && items->Diamond())
        items->Diamond()->ChangeAmount(DiamondsPerVideo);
    // Same order as for coins, under separate keys, so the two limits are used up independently.
    const int n = PlayerPrefs::GetInt("DiamondTimes", 0) + 1;
    PlayerPrefs::SetInt("DiamondTimes", n);
    ChangeDiamondNums(n);
    SaveDiamondNowTime(n);
    PlayerPrefs::Save();
}

void CurrencyDialog::OnCancleClick() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
}

// ---- supply ----

const std::vector<std::string>& SupplyDialog::UINames() {
    // The order counts: the dialog stands at position 1, behind its background, and Show passes
    // that 1 to BoardOf. Change the two together.
    static const std::vector<std::string> names{"UI/Dialog/DialogBlackBG", "UI/Dialog/SupplyDialog"};
    return names;
}

SupplyDialog* SupplyDialog::Show(int propId) {
    ModMenu* menu = ModMenu::Ins();
    SupplyDialog* dialog = menu ? menu->BoardOf<SupplyDialog>(menu->Overlay(UINames(), ""), 1) : nullptr;
    if (dialog) dialog->Init(propId);
    return dialog;
}

void SupplyDialog::Init(int propId) {
    // Init may run again on an open dialog through SetPropId, so the amount starts over at 1 for
    // the new prop. For an unknown prop the row is null: the cost shows 0 and OnBtnOKClick returns
    // without buying.
    buyAmount = 1;
    buyCost = 0;
    GameClient::ModProp* props = Client::Ins ? Client::Prop() : nullptr;
    Prop = props ? props->GetPropInfo(propId) : nullptr;
    const GameClient::PropDataPtr row = Prop ? Prop->PropData() : nullptr;
    if (!row) Engine::Debug::LogWarning("[SupplyDialog] no prop " + std::to_string(propId));
    SetText(Title, (row ? row->Name : std::string()) + LocalizedUtil::ToLocalized("BIKEBOARD_BUY_1"));
    SetItemIcon(Icon, row.get());
    SetItemIcon(CostIcon, row ? row->Currency.get() : nullptr);
    RefreshCost();
    if (Engine::Button* b = BtnSubtract.get()) b->SetInteractable(false);
}

void SupplyDialog::RefreshCost() {
    const GameClient::PropDataPtr row = Prop ? Prop->PropData() : nullptr;
    // The total is always worked out from the unit price, never added to, so it cannot drift from
    // the amount: at a price of 300, an amount of 3 gives 900. OnBtnOKClick charges this stored
    // value, so a change to buyAmount must be followed by this call.
    buyCost = (row ? row->CurrencyAmount : 0) * buyAmount;
    SetText(Amount, std::to_string(buyAmount));
    SetText(Cost, std::to_string(buyCost));
}

void SupplyDialog::OnBtnAddClick() {
    ++buyAmount;
    RefreshCost();
    if (Engine::Button* b = BtnSubtract.get()) b->SetInteractable(true);
}

void SupplyDialog::OnBtnSubtractClick() {
    // One is the lowest amount; the button goes dead on reaching it, and this test holds the floor
    // even if the handler is called anyway.
    if (buyAmount > 1) --buyAmount;
    RefreshCost();
    if (Engine::Button* b = BtnSubtract.get()) b->SetInteractable(buyAmount > 1);
}

void SupplyDialog::OnBtnOKClick() {
    const GameClient::PropDataPtr row = Prop ? Prop->PropData() : nullptr;
    GameClient::ModItem* items = Client::Ins ? Client::Item() : nullptr;
    if (!row || !row->Currency || !items) return;
    std::shared_ptr<GameClient::ItemInfo> balance = items->GetItem(row->Currency->ID);
    // A balance equal to the cost is enough: 900 buys for 900 and leaves 0. When short, the player
    // is sent to the shop for that currency, and this dialog is neither closed nor the race
    // resumed here.
    if (!balance || balance->Amount() < buyCost) {
        Tip(ShortOf(row->Currency.get()));
        if (GameClient::ModIAP* iap = Client::IAP()) iap->ShowShopBoardForSupply(row->Currency->ID);
        return;
    }
    balance->ChangeAmount(-buyCost);
    Prop->ChangeAmount(buyAmount);
    Tip(LocalizedUtil::ToLocalized("GAMEUI_SUPPLYDIALOG_ONBTNOKCLICK"));
    // Read before closing, so that nothing after CloseAndResume touches this dialog's members.
    const int amount = static_cast<int>(Prop->Amount());
    CloseAndResume();
    if (ModMenu* menu = ModMenu::Ins()) TellHud(menu->transform(), amount);
}

void SupplyDialog::OnBtnCancelClick() { CloseAndResume(); }

void SupplyDialog::CloseAndResume() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
    // Outside a race there is no game mode and only the dialog closes.
    if (Game::GameModeBase* race = Game::GameModeBase::Ins()) race->Resume();
}

// ---- QR-code advert ----

QRCodeAdDialog* QRCodeAdDialog::Show() {
    ModMenu* menu = ModMenu::Ins();
    return menu ? menu->BoardOf<QRCodeAdDialog>(menu->Overlay({PATH}, ""), 0) : nullptr;
}

void QRCodeAdDialog::OnUISpawned() {
    const GameClient::ModConfig* config = Client::Ins ? Client::Config() : nullptr;
    const std::string link = config ? config->ShareURL : std::string();
    // The dialog owns the texture and the image gets a bare pointer, so picture_ must live as long
    // as the image shows it. SetTexture below runs for null as well, which keeps the image from
    // holding on to a replaced picture.
    picture_ = link.empty() ? nullptr : Engine::QRCode::Texture(link, 8);
    if (!picture_) Engine::Debug::LogWarning("[QRCodeAdDialog] no share link to show as a code");
    if (Engine::RawImage* image = Code.get()) {
        image->SetTexture(picture_.get());
        image->gameObject()->SetActive(picture_ != nullptr);
    }
}

void QRCodeAdDialog::__OnClick() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back(true);
}

}  // namespace GameUI
