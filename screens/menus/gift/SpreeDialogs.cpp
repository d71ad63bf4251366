/*
 * Runs the gift-pack dialogs from opening to payout, along with the buttons that open them. A
 * dialog's Show opens the prefab, stores the pack in data and then calls Init, which fills the
 * texts and reward slots from it. The first-purchase and free packs grant their rewards here
 * through the item module, while the real-money pack hands the purchase to the gift-pack module
 * and shows the result in its callback. Rewards pass through KnownRewards before they are drawn,
 * granted or shown as a result, so those steps work on entries that have item data.
 */
#include "screens/menus/gift/SpreeDialogs.h"

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/records/ModItem.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "screens/menus/garage/GarageUtil.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "screens/menus/shop/ShopBoard.h"
#include "services/pay/ModIAP.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"

namespace GameUI {

using GameClient::Client;
using GameClient::SpreeShowState;
using namespace Garage;

namespace {

// Turns the escapes in a pack's description into real characters: a backslash followed by n
// becomes a line break, and the two entities become angle brackets. The search goes on behind the
// inserted text, so a replacement is not scanned again by the same pass. Other entities stay as
// they are.
std::string Unescaped(std::string s) {
    auto replaceAll = [&s](const std::string& from, const std::string& to) {
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    };
    replaceAll("\\n", "\n");
    replaceAll("&lt;", "<");
    replaceAll("&gt;", ">");
    return s;
}

bool HasType(const GameClient::RewardList& rewards, GameClient::ItemType type) {
    for (const auto& r : rewards)
        if (r.Data && r.Data->Type == type) return true;
    return false;
}

// The result of a bought pack: a bike or a hero among the rewards earns the reward dialog, whose
// "see" leads to the garage (a bike) or the hero board; other rewards go to the purchase tip.
void ShowResult(const GameClient::RewardList& rewards) {
    switch (SeeBoardFor(rewards)) {
        case GameClient::ShowType::BikeBoard: RewardDialog::Show(rewards, GoToSee::GarageBoard); break;
        case GameClient::ShowType::HeroBoard: RewardDialog::Show(rewards, GoToSee::HeroBoard); break;
        default: BuySuccessTip::Show(rewards);
    }
}

}  // namespace

GameClient::ShowType SeeBoardFor(const GameClient::RewardList& rewards) {
    if (HasType(rewards, GameClient::ItemType::Bike)) return GameClient::ShowType::BikeBoard;
    if (HasType(rewards, GameClient::ItemType::Hero)) return GameClient::ShowType::HeroBoard;
    return GameClient::ShowType::None;
}

// ---- a reward slot ----

void SpreeRewardItem::SetData(const GameClient::RewardItemInfo& reward) {
    // An amount of 1 hides the label, while 5 reads "x5".
    const int amount = reward.Amount();
    SetShown(Amount, amount != 1);
    if (amount != 1) SetText(Amount, "x" + std::to_string(amount));
    // A reward without item data gets id 0, which matches none of the three ids below and so falls
    // through to SetItemIcon. Those three ids take their sprite from the shared icon atlas instead
    // of the item's own icon.
    const int id = reward.Data ? reward.Data->ID : 0;
    const char* own = id == 1000 ? "Icon_Diamond_2" : id == 1001 ? "Icon_Coin_1" : id == 1002 ? "Icon_Energy_2" : nullptr;
    if (own)
        SetSprite(Icon, AtlasManager::GetSprite(UIDataDef::Atlas_Icon_Name, own));
    else
        SetItemIcon(Icon, reward.Data);
}

// ---- the shared dialog ----

void SpreeDialog::Reflect(Engine::TypeBuilder<SpreeDialog>& t) {
    t.Field("Title", &SpreeDialog::Title)
        .Field("Desc", &SpreeDialog::Desc)
        .Field("BtnName", &SpreeDialog::BtnName)
        .Field("imgIcon", &SpreeDialog::imgIcon)
        .Field("Items", &SpreeDialog::Items);
}

// The template's body stands in this source file, so it can be instantiated only from here, as the
// three Show methods do. Index 1 is the dialog because the background comes first in the list of
// paths.
template <class T>
T* SpreeDialog::Open(const char* path) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Overlay({"UI/Dialog/DialogBlackBG", path});
    return group ? group->Get<T>(1) : nullptr;
}

void SpreeDialog::Close() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
}

GameClient::RewardList SpreeDialog::KnownRewards(const GameClient::RewardList& rewards) {
    GameClient::RewardList known;
    for (const auto& r : rewards) {
        if (r.Data)
            known.push_back(r);
        else
            Engine::Debug::LogWarning("[SpreeDialog] a reward names an item the table does not hold; left out");
    }
    return known;
}

// Later bikes overwrite earlier ones, so with the rewards bike A, coins, bike B the result is B.
GameClient::ItemDataPtr SpreeDialog::LastBike(const GameClient::RewardList& rewards) {
    GameClient::ItemDataPtr bike;
    for (const auto& r : rewards)
        if (r.Data && r.Data->Type == GameClient::ItemType::Bike) bike = r.Data;
    return bike;
}

// Needs data to be set first, as it leaves the dialog untouched without a pack. SetBtnName and
// SetRewardList are virtual, so a subclass's own label is used from here too.
void SpreeDialog::Init() {
    if (!data) return;
    if (Engine::Text* t = Title.get()) t->SetPlainText(data->Name);
    if (Engine::Text* d = Desc.get()) d->SetPlainText(Unescaped(data->Desc));
    SetBtnName();
    SetRewardList();
}

void SpreeDialog::SetBtnName() {
    if (Engine::Text* b = BtnName.get(); b && data) b->SetPlainText(data->BtnName);
}

void SpreeDialog::SetRewardList() {
    // All slots are hidden first, so a second Init with fewer rewards leaves no old slot on
    // screen. With five slots and three rewards, slots 0 to 2 are shown again; rewards beyond the
    // last slot are not drawn.
    for (auto& slot : Items) SetShown(slot, false);
    if (!data) return;
    const GameClient::RewardList rewards = KnownRewards(data->AwardList);
    for (size_t i = 0; i < rewards.size() && i < Items.size(); ++i)
        if (SpreeRewardItem* slot = Items[i].get()) {
            slot->SetData(rewards[i]);
            slot->gameObject()->SetActive(true);
        }
    // A bike in the pack takes the large picture, and the pack's own icon is used only when there
    // is none.
    if (const GameClient::ItemDataPtr bike = LastBike(rewards))
        SetItemIcon(imgIcon, bike);
    else if (data->Icon)
        SetSprite(imgIcon, dynamic_cast<Engine::Sprite*>(data->Icon->Sprite()));
}

// ---- the first-purchase pack ----

FirstSpreeDialog* FirstSpreeDialog::Show(std::shared_ptr<GameClient::SpreeData> pack) {
    FirstSpreeDialog* d = Open<FirstSpreeDialog>(UIPrefabPath);
    if (!d) return nullptr;
    d->data = std::move(pack);
    d->Init();
    return d;
}

namespace {
// The pointer is borrowed from the user record, which keeps ownership. It is null when there is no
// user or no pack state, and callers treat that as not claimable.
GameClient::SpreeInfo* Spree() {
    return Client::User() && Client::User()->UserInfo.Spree ? Client::User()->UserInfo.Spree.get() : nullptr;
}
}  // namespace

// Tests the same condition as OnBtnOKClick, so the label and the action agree. It replaces the
// base version, so the pack's own BtnName is not used here.
void FirstSpreeDialog::SetBtnName() {
    GameClient::SpreeInfo* info = Spree();
    SetText(BtnName, Text(info && info->CanGetFirstSpree() ? "FIRSTSPREEDIALOG_SETBTNNAME" : "FIRSTSPREEDIALOG_SETBTNNAME_1"));
}

// One button with two jobs: while the pack can't be claimed it opens the diamond shop and leaves
// this dialog open. Once it can, the rewards are granted, the pack is marked as taken, and the
// dialog closes before the reward dialog opens.
void FirstSpreeDialog::OnBtnOKClick() {
    GameClient::SpreeInfo* info = Spree();
    if (!info || !info->CanGetFirstSpree()) {
        ShopBoard::Show(GameClient::IAPType::Diamond);
        return;
    }
    const GameClient::RewardList rewards = data ? KnownRewards(data->AwardList) : GameClient::RewardList{};
    if (GameClient::ModItem* items = Client::Item()) items->GetRewards(rewards, true);
    info->SetIsGetFirstSpree(true);
    Close();
    RewardDialog::Show(rewards, GoToSee::None);
}

// ---- the free pack ----

FreeSpreeDialog* FreeSpreeDialog::Show(std::shared_ptr<GameClient::SpreeData> pack) {
    FreeSpreeDialog* d = Open<FreeSpreeDialog>(UIPrefabPath);
    if (!d) return nullptr;
    d->data = std::move(pack);
    d->Init();
    return d;
}

void FreeSpreeDialog::OnBtnOKClick() {
    const GameClient::RewardList rewards = data ? KnownRewards(data->AwardList) : GameClient::RewardList{};
    if (GameClient::ModItem* items = Client::Item()) items->GetRewards(rewards, true);
    BuySuccessTip::Show(rewards);
    // Closed before the report, because the report may bring up the next dialog and Close steps
    // the menu back.
    Close();
    if (GameClient::ModSpree* spree = Client::Spree()) spree->OnSpreeShowOver(true, SpreeShowState::OverFree);
}

// Reports the same state as taking the pack, so the chain goes on either way; only the grant is
// left out.
void FreeSpreeDialog::OnBtnBackClick() {
    Close();
    if (GameClient::ModSpree* spree = Client::Spree()) spree->OnSpreeShowOver(true, SpreeShowState::OverFree);
}

// ---- the real-money pack ----

RMBSpreeDialog* RMBSpreeDialog::Show(std::shared_ptr<GameClient::SpreeData> pack, bool isPopups) {
    RMBSpreeDialog* d = Open<RMBSpreeDialog>(UIPrefabPath);
    if (!d) return nullptr;
    d->data = std::move(pack);
    d->isPopups = isPopups;
    // Cleared for each showing, so that a refusal can be reported again, once per showing.
    d->answered_ = false;
    d->Init();
    const GameClient::ModConfig* config = Client::Config();
    if (config && config->Switches.AutoBuy) d->PreselectBuy();
    return d;
}

// The base fills the shared parts, and only the price is added here. OnBtnOKClick later reads this
// text back for its question, so the two prices match.
void RMBSpreeDialog::Init() {
    SpreeDialog::Init();
    if (Engine::Text* c = Cost.get(); c && data) c->SetPlainText("￥" + std::to_string(data->Price));
}

void RMBSpreeDialog::PreselectBuy() {
    Engine::GameObject* ok = BtnOK.get();
    if (!ok) return;
    if (auto* focus = ok->GetComponent<Joystick::FocusItemBase>(); focus && Joystick::FocusManager::TVMode())
        Joystick::FocusManager::Ins()->FocusDelayed(focus);
}

void RMBSpreeDialog::OnBtnOKClick() {
    const GameClient::ModConfig* config = Client::Config();
    // The question is asked only with the BuySecdConfirm switch on. Without a config or a pack the
    // call goes straight to Buy, which does nothing when the pack is missing.
    if (!config || !config->Switches.BuySecdConfirm || !data) {
        Buy();
        return;
    }
    const std::string content = Text("GAMEUI_RMBSPREEDIALOG_ONBTNOKCLICK") + (Cost ? Cost->text() : std::string()) + "\n" +
                                Text("GAMEUI_SHOPLISTITEM_ONBTNBUYCLICK_1") + " " + data->Name +
                                Text("GAMEUI_RMBSPREEDIALOG_ONBTNOKCLICK_2");
    const std::string title = Text("GAMEUI_SHOPLISTITEM_ONBTNBUYCLICK_1");
    // The answer comes later, when this dialog may be gone, so the callback holds a Ref and checks
    // it rather than using this.
    Engine::Ref<RMBSpreeDialog> self(this);
    CommonDialog::Show(title.c_str(), content, Text("GAMEUI_CHAPTERCHOOSEBOARD_CELLVIEWSELECTED_2"),
                       Text("GAMEUI_ANDROIDRETURNKEY_UPDATE_3"), [self] {
                           if (RMBSpreeDialog* d = self.get()) d->Buy();
                       }, nullptr);
}

void RMBSpreeDialog::Buy() {
    GameClient::ModSpree* spree = Client::Spree();
    if (!spree || !data) return;
    Engine::Ref<RMBSpreeDialog> self(this);
    // The pack and the popup flag are copied for the callback, so the chain report and the result
    // still work if the dialog is gone by the time the purchase ends.
    std::shared_ptr<GameClient::SpreeData> pack = data;
    const bool popup = isPopups;
    spree->BuySpree(pack, [self, pack, popup](bool ok) {
        // A failed purchase shows a tip but neither closes the dialog nor reports to the chain, so
        // the player can try again or still refuse with the back button.
        if (!ok) {
            CommonTip::Show(Text("GAMEUI_RMBSPREEDIALOG_BUY"));
            return;
        }
        if (RMBSpreeDialog* d = self.get()) {
            // Set before closing, so a later back click does not report a refusal for a pack that
            // was bought.
            d->answered_ = true;
            d->Close();
        }
        // Only a popup belongs to a chain; a dialog opened from a board's button has none to end.
        if (popup)
            if (GameClient::ModSpree* s = Client::Spree()) s->OnSpreeShowOver(false, SpreeShowState::BuyRMB);
        ShowResult(KnownRewards(pack->AwardList));
    });
}

// Closes first and then reports the refusal, at most once and only for a popup.
void RMBSpreeDialog::OnBtnBackClick() {
    Close();
    if (isPopups && !answered_) {
        answered_ = true;
        if (GameClient::ModSpree* spree = Client::Spree()) spree->OnSpreeShowOver(false, SpreeShowState::RefuseRMB);
    }
}

// ---- the buttons ----

void BtnSpree::OnClick() {
    GameClient::ModSpree* spree = Client::Spree();
    std::shared_ptr<GameClient::SpreeData> pack = spree ? spree->GetSpreeDataByShowType(Board) : nullptr;
    if (!pack) {
        Engine::Debug::Log("[BtnSpree] no gift pack is advertised on this board");
        return;
    }
    RMBSpreeDialog::Show(std::move(pack), false);
}

void BtnFirstSpree::OnClick() {
    GameClient::ModSpree* spree = Client::Spree();
    std::shared_ptr<GameClient::SpreeData> pack = spree ? spree->GetFirstSpreeData() : nullptr;
    if (!pack) {
        Engine::Debug::Log("[BtnFirstSpree] there is no first-purchase pack");
        return;
    }
    FirstSpreeDialog::Show(std::move(pack));
}

}  // namespace GameUI
