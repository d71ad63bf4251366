/*
 * Runs the shop's tabs and pack lists, the buy clicks in their cells, and a tip that shows rewards
 * line by line. Show stores the wanted tab in CurrentShowType, then refreshes the board already up
 * or spawns one, whose OnUISpawned calls Init. Init ends in OnBtnTagClick, which loads the tab's
 * packs and reloads the matching list view. That view is served by NumberOfCells, CellHeight and
 * FillCell, which read CurrentShowType too, so the type and the data have to be in place before
 * the reload.
 */
#include "screens/menus/shop/ShopBoard.h"

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModEventManager.h"
#include "engine/core/Log.h"
#include "screens/menus/garage/GarageUtil.h"
#include "screens/menus/gift/SpreeDialogs.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"

namespace GameUI {

using GameClient::Client;
using GameClient::IAPType;
using namespace Garage;

namespace {

// Takes a pointer to the switch's member, so one null check serves every switch; without a config
// a switch counts as off.
bool SwitchOn(bool GameClient::ServerSwitches::*flag) {
    const GameClient::ModConfig* config = Client::Config();
    return config && config->Switches.*flag;
}

}  // namespace

// ---- tabs ----

void ShopTag::Start() {
    if (auto* b = gameObject()->GetComponent<Engine::Button>()) b->onClick.AddListener([this] { OnBtnClick(); });
}

void ShopTag::OnBtnClick() {
    // A click on the open tab is ignored, so its list is not reloaded for nothing.
    if (Type == ShopBoard::CurrentShowType) return;
    if (ShopBoard* shop = ShopBoard::Ins()) shop->OnBtnTagClick(Type);
}

void ShopTag::SetSelectState(bool selected) {
    SetSprite(Bg, selected ? UIDataDef::Sprite_Frame_BG_TaskTag_Yellow() : UIDataDef::Sprite_Frame_BG_TaskTag_Blue());
}

// ---- a pack cell ----

void ShopListItem::Reflect(Engine::TypeBuilder<ShopListItem>& t) {
    t.Field("Name", &ShopListItem::Name)
        .Field("Cost", &ShopListItem::Cost)
        .Field("Rebate", &ShopListItem::Rebate)
        .Field("Icon", &ShopListItem::Icon)
        .Field("CostIcon", &ShopListItem::CostIcon)
        .Field("Hot", &ShopListItem::Hot)
        .Field("tweenalpha", &ShopListItem::tweenalpha)
        .Method("OnBtnBuyClick", &ShopListItem::OnBtnBuyClick);
}

// Stamina gives a bare number, because SetData puts the currency's icon beside it. Other packs use
// their store product when they have one, and the row's own price otherwise.
std::string ShopListItem::PriceText(const GameClient::IAPData& row) {
    if (row.Type == IAPType::Stamina) return std::to_string(row.Price);
    if (row.Product) {
        const GameClient::ModConfig* config = Client::Config();
        // With this flag on, the price is CNPrice times 100 in the platform's currency, so 6 is
        // shown as 600.
        if (config && config->IsVarnel)
            return FloatText(row.Product->CNPrice * 100.0f) + Text("ShopBoard_PlatformCurrency");
        return row.Product->LocalPrice();
    }
    return "￥ " + std::to_string(row.Price);
}

void ShopListItem::SetData(int, const std::shared_ptr<GameClient::IAPData>& row) {
    // The fade starts over at each fill, so a cell given another pack fades in anew.
    if (TweenCanvasGroupAlpha* fade = tweenalpha.get()) {
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    // Stored even when null, which turns the buy click into a no-op.
    data = row;
    if (!row) return;
    if (row->Icon) SetSprite(Icon, dynamic_cast<Engine::Sprite*>(row->Icon->Sprite()));
    // Names and prices may come from the platform service: shown as they are, never as markup.
    if (Engine::Text* n = Name.get()) n->SetPlainText(row->Name + " x" + std::to_string(row->Amount));
    const bool stamina = row->Type == IAPType::Stamina;
    SetShown(CostIcon, stamina);
    if (stamina) SetItemIcon(CostIcon, row->Currency);
    if (Engine::Text* c = Cost.get()) c->SetPlainText(PriceText(*row));
    SetShown(Hot, row->IsHot);
    SetShown(Rebate, true);
    // The label is shown either way: a rebate of 20 ends in "20%", and 0 gives the no-sale text.
    SetText(Rebate, row->Rebate != 0 ? Text("ShopListItem_BG_Top_Rebate_Text__1__Text") + " " + std::to_string(row->Rebate) + "%"
                                     : Text("ShopListItem_BG_Top_Rebate_noSale"));
}

void ShopListItem::OnBtnBuyClick() {
    if (!data) return;
    GameClient::ModIAP* iap = Client::IAP();
    if (!iap) return;
    // With the confirmation switch off, the purchase starts at once.
    if (!SwitchOn(&GameClient::ServerSwitches::BuySecdConfirm)) {
        iap->Buy(data);
        return;
    }
    // The dialog is answered later, when the cell may hold another pack or be gone. The callback
    // keeps its own pointer, so the pack bought is the one that was clicked.
    std::shared_ptr<GameClient::IAPData> row = data;
    // The question reuses the cell's own texts, so it names the price and pack the player saw.
    const std::string content = Text("GAMEUI_RMBSPREEDIALOG_ONBTNOKCLICK") + (Cost ? Cost->text() : std::string()) + "\n" +
                                Text("GAMEUI_SHOPLISTITEM_ONBTNBUYCLICK_1") + " " + (Name ? Name->text() : std::string()) +
                                Text("GAMEUI_RMBSPREEDIALOG_ONBTNOKCLICK_2");
    const std::string title = Text("GAMEUI_SHOPLISTITEM_ONBTNBUYCLICK_1");
    CommonDialog::Show(title.c_str(), content, Text("GAMEUI_CHAPTERCHOOSEBOARD_CELLVIEWSELECTED_2"),
                       Text("GAMEUI_ANDROIDRETURNKEY_UPDATE_3"), [row] {
                           // The purchase module is looked up again at the answer rather than kept
                           // from the click.
                           if (GameClient::ModIAP* i = Client::IAP()) i->Buy(row);
                       }, nullptr);
}

// ---- a gift-pack cell ----

void SpreeListItem::Reflect(Engine::TypeBuilder<SpreeListItem>& t) {
    t.Field("Name", &SpreeListItem::Name)
        .Field("Cost", &SpreeListItem::Cost)
        .Field("Icon", &SpreeListItem::Icon)
        .Field("imgMotorIcon", &SpreeListItem::imgMotorIcon)
        .Field("Hot", &SpreeListItem::Hot)
        .Field("tweenalpha", &SpreeListItem::tweenalpha)
        .Method("OnBtnBuyClick", &SpreeListItem::OnBtnBuyClick);
}

void SpreeListItem::SetData(int, const std::shared_ptr<GameClient::SpreeData>& pack) {
    if (TweenCanvasGroupAlpha* fade = tweenalpha.get()) {
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    data = pack;
    if (!pack) return;
    if (Engine::Text* n = Name.get()) n->SetPlainText(pack->Name);
    if (Engine::Text* c = Cost.get()) c->SetPlainText("￥" + std::to_string(pack->Price));
    SetShown(Hot, pack->IsHot);
    if (pack->Icon) SetSprite(Icon, dynamic_cast<Engine::Sprite*>(pack->Icon->Sprite()));
    const GameClient::ItemDataPtr bike = SpreeDialog::LastBike(pack->AwardList);
    // Set for every pack, so a cell that showed a bike before does not keep it for a pack without
    // one.
    SetShown(imgMotorIcon, bike != nullptr);
    if (bike) SetItemIcon(imgMotorIcon, bike);
}

// Nothing is bought here; the click only opens the pack's dialog.
void SpreeListItem::OnBtnBuyClick() {
    if (!data) return;
    Play(SfxType::SFX_Open);
    RMBSpreeDialog::Show(data, false);
}

// ---- the board ----

void ShopBoard::Reflect(Engine::TypeBuilder<ShopBoard>& t) {
    t.Field("BtnTags", &ShopBoard::BtnTags)
        .Field("Scroller", &ShopBoard::Scroller)
        .Field("SpreeScroller", &ShopBoard::SpreeScroller)
        .Field("CellSize", &ShopBoard::CellSize)
        .Field("SpreeCellSize", &ShopBoard::SpreeCellSize)
        .Field("goSpree", &ShopBoard::goSpree)
        .Field("goCoin", &ShopBoard::goCoin)
        .Field("goDiamond", &ShopBoard::goDiamond);
}

ShopBoard* ShopBoard::Show(IAPType type, bool destroyBefore) {
    // Stored first, since both ways below reach Init, which opens this tab.
    CurrentShowType = type;
    // Both tests are needed: CurrentShow is cleared on despawn, so a board that exists but is not
    // up is spawned again instead of being refreshed out of sight.
    if (ShopBoard* shop = Ins(); CurrentShow && shop) {
        shop->Init();
        return shop;
    }
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Cover({"UI/Board/Common/MenuBGBoard", UIPrefabPath, "UI/Board/Common/TopBoard"}, "", destroyBefore);
    // Place 1 is the shop's own prefab in the list above.
    return group ? group->Get<ShopBoard>(1) : nullptr;
}

void ShopBoard::Init() {
    const GameClient::ModConfig* config = Client::Config();
    SetShown(goSpree, SwitchOn(&GameClient::ServerSwitches::ShowSpree));
    // Without a config, or where purchases are not supported, goCoin and goDiamond are hidden.
    const bool iap = config && config->SupportIAP;
    SetShown(goCoin, iap);
    SetShown(goDiamond, iap);
    // The data source is set before the tab opens, because opening it reloads the list.
    if (Engine::ListView* l = Scroller.get()) l->SetDataSource(this);
    if (Engine::ListView* l = SpreeScroller.get()) l->SetDataSource(this);
    OnBtnTagClick(CurrentShowType);
}

void ShopBoard::OnBtnTagClick(IAPType type) {
    CurrentShowType = type;
    for (auto& tag : BtnTags)
        if (ShopTag* t = tag.get()) t->SetSelectState(t->Type == type);
    const bool spree = type == IAPType::Spree;
    SetShown(Scroller, !spree);
    SetShown(SpreeScroller, spree);
    // Both lists are emptied first, so a missing module or a type without a list shows no packs
    // rather than those of the last tab.
    datas.clear();
    spreeDatas.clear();
    if (spree) {
        if (GameClient::ModSpree* s = Client::Spree()) spreeDatas = s->GetSpreeDatasForShop();
    } else if (GameClient::ModIAP* iap = Client::IAP()) {
        switch (type) {
            case IAPType::Diamond: datas = iap->DiamondList; break;
            case IAPType::Coin: datas = iap->CoinList; break;
            case IAPType::Stamina: datas = iap->StaminaList; break;
            default: break;
        }
    }
    Engine::ListView* list = spree ? SpreeScroller.get() : Scroller.get();
    if (list) {
        // Read before the reload and put back after it, so a refresh keeps the player's place.
        const float offset = list->scrollOffset();
        list->ReloadData();
        list->SetScrollOffset(offset);
    }
}

int ShopBoard::NumberOfCells() const {
    return static_cast<int>(CurrentShowType == IAPType::Spree ? spreeDatas.size() : datas.size());
}

float ShopBoard::CellHeight(int) const { return CurrentShowType == IAPType::Spree ? SpreeCellSize : CellSize; }

// An index past the end of the data, or a cell without the component that fits the tab, is left as
// it is.
void ShopBoard::FillCell(Engine::GameObject* cell, int index) {
    if (!cell || index < 0) return;
    if (CurrentShowType == IAPType::Spree) {
        if (auto* item = cell->GetComponent<SpreeListItem>(); item && index < static_cast<int>(spreeDatas.size()))
            item->SetData(index, spreeDatas[index]);
    } else if (auto* item = cell->GetComponent<ShopListItem>(); item && index < static_cast<int>(datas.size())) {
        item->SetData(index, datas[index]);
    }
}

void ShopBoard::OnUISpawned() {
    SingleUIStackBehaviour<ShopBoard>::OnUISpawned();
    // From here on Show refreshes this board in place; OnUIDespawn takes that back.
    CurrentShow = true;
    Init();
    if (auto* events = Client::EventMgr()) events->SendEvent(GameClient::EventEnum::UI_EnterMenu, {std::string("ShopBoard")});
}

void ShopBoard::OnUIDespawn() {
    SingleUIStackBehaviour<ShopBoard>::OnUIDespawn();
    CurrentShow = false;
}

// ---- reward lines ----

bool TipItem::Free() const {
    // A line can be used again once it has faded out completely; one without a fade counts as free
    // at any time.
    TweenCanvasGroupAlpha* a = tweAlpha.get();
    return !a || a->alpha() <= 0.0f;
}

void TipItem::Show(const GameClient::RewardItemInfo& reward) {
    const std::string name = reward.Data ? reward.Data->Name : std::string();
    SetText(Txt, Text("GAMEUI_TIPITEM_SHOW") + name + "x" + std::to_string(static_cast<int>(reward.Amount())));
    gameObject()->SetActive(true);
    // Both tweens are optional and are rewound, so a reused line plays from its start.
    for (UITweener* t : {static_cast<UITweener*>(tweAlpha.get()), static_cast<UITweener*>(twePos.get())})
        if (t) {
            t->ResetToBeginning();
            t->PlayForward();
        }
}

BuySuccessTip* BuySuccessTip::Show(const GameClient::RewardList& rewards) {
    // One stack of lines on screen: a later list joins the tip already up.
    BuySuccessTip* board = live_.get();
    // The remembered tip may be gone or switched off; then a new one is spawned and remembered.
    if (!board || !board->gameObject()->activeInHierarchy()) {
        ModTip* tip = ModTip::Ins();
        if (!tip) return nullptr;
        board = tip->BoardOf<BuySuccessTip>(tip->Spawn(std::string_view(PREFAB_PATH)));
        live_ = board;
    }
    // Each list runs in its own routine, so a second list arriving early mixes its lines with the
    // first.
    if (board) board->StartRoutine(board->ShowSteps(rewards));
    return board;
}

// The list is taken by value: the routine goes on after Show has returned, when a reference to the
// caller's list could dangle.
Engine::Routine BuySuccessTip::ShowSteps(GameClient::RewardList rewards) {
    for (const auto& reward : rewards) {
        ShowOne(reward);
        co_await Engine::WaitForSeconds(DelayTime);
    }
}

void BuySuccessTip::ShowOne(const GameClient::RewardItemInfo& reward) {
    // Faded lines are used first, so the set grows only when every line is still visible: three
    // rewards on screen at once need three lines.
    for (auto& item : Items)
        if (TipItem* i = item.get(); i && i->Free()) {
            i->Show(reward);
            return;
        }
    Engine::GameObject* prefab = TipItemPrefab.get();
    if (!prefab) return;
    Engine::GameObject* line = Engine::Instantiate(prefab, transform());
    // A new line starts at the parent's origin and at full scale.
    line->transform()->SetLocalPosition(Engine::Vector3::zero());
    line->transform()->SetLocalScale(Engine::Vector3::one());
    if (TipItem* i = line->GetComponent<TipItem>()) {
        // Kept in Items, so later rewards can use this line again.
        Items.emplace_back(i);
        i->Show(reward);
    }
}

}  // namespace GameUI
