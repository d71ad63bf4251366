/*
 * Runs the hero board: a scrolling list of heroes, the details of the one shown, and the buttons
 * that buy, upgrade and choose it. Init rebuilds the entries in _data and picks an index, and
 * ShowHero turns that index into CurrentShowHero, the details, the model and the list's glide.
 * After a purchase or an upgrade, UpdateHeroInfo has to run before SetHeroInfo, since the first
 * fetches the record and the second only draws it. List entries tell their cells about selection
 * and lock changes through callbacks. canSelect gates taps and arrows, and is shared with the
 * glide.
 */
#include "screens/menus/hero/HeroBoard.h"

#include <algorithm>

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "screens/menus/garage/GarageUtil.h"
#include "screens/menus/show/ModelShow.h"
#include "services/pay/ModIAP.h"
#include "services/pay/ModSpree.h"
#include "ui/common/Dialogs.h"
#include "ui/effects/UIUtilities.h"
#include "ui/layers/Layers.h"

namespace GameUI {

using GameClient::Client;
using namespace Garage;

// ---- the list entry ----

void HeroListItemData::SetSelected(bool v) {
    // Notifies only on a real change, so ShowHero can set every entry and just those that differ
    // redraw.
    if (selected_ == v) return;
    selected_ = v;
    if (selectedChanged) selectedChanged(v);
}

void HeroListItemData::SetIsUnlock(bool v) {
    if (unlocked_ == v) return;
    unlocked_ = v;
    if (LockStateChanged) LockStateChanged(v);
}

// ---- the cell ----

void HeroListItem::Reflect(Engine::TypeBuilder<HeroListItem>& t) {
    t.Field("BG", &HeroListItem::BG)
        .Field("BG2", &HeroListItem::BG2)
        .Field("NameBG", &HeroListItem::NameBG)
        .Field("Icon", &HeroListItem::Icon)
        .Field("Name", &HeroListItem::Name)
        .Field("Lock", &HeroListItem::Lock)
        .Field("RedPoint", &HeroListItem::RedPoint)
        .Field("tweenalpha", &HeroListItem::tweenalpha);
}

// Both callbacks capture the cell by raw pointer. They have to be cleared before the cell takes
// another entry and when it is destroyed, or the entry would call into a dead or rebound cell.
void HeroListItem::Unsubscribe() {
    if (!Data) return;
    Data->selectedChanged = nullptr;
    Data->LockStateChanged = nullptr;
}

void HeroListItem::OnDestroy() { Unsubscribe(); }

void HeroListItem::SetData(int dataIndex, const HeroListItemDataPtr& data) {
    // Must come before Data is replaced, because it clears the callbacks on the entry held so far.
    Unsubscribe();
    if (TweenCanvasGroupAlpha* fade = tweenalpha.get()) {
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    Data = data;
    DataIndex = dataIndex;
    if (!data || !data->Info) return;
    SetItemIcon(Icon, data->Info->Data);
    if (GameUI::RedPoint* mark = RedPoint.get())
        mark->SetState(data->Info->RedPointState == GameClient::RedPointState::ShouldShow);
    data->selectedChanged = [this](bool on) { ChooseToShow(on); };
    data->LockStateChanged = [this](bool unlocked) { ChangeLockState(unlocked); };
    // The look is applied directly as well as through the entry, because the setters stay silent
    // when the value is unchanged and a reused cell would keep its previous entry's look.
    ChooseToShow(data->Selected());
    data->SetIsUnlock(data->Info->isUnLock);
    ChangeLockState(data->Info->isUnLock);
}

void HeroListItem::ChooseToShow(bool on) {
    selected_ = on;
    SetShown(BG2, on);
    transform()->SetLocalScale(Engine::Vector3::one());
}

void HeroListItem::ChangeLockState(bool unlocked) { SetShown(Lock, !unlocked); }

// The red point is cleared in the hero module and on the cell separately, since the cell reads the
// state only when it is bound. The click then goes to the board, which may still ignore it while
// canSelect is off.
void HeroListItem::OnPointerClick(Engine::PointerEventData&) {
    if (Data && Data->Info && Data->Info->RedPointState == GameClient::RedPointState::ShouldShow) {
        if (GameClient::ModHero* heroes = Client::Hero()) heroes->SetRedPointShowed(Data->Id());
        if (GameUI::RedPoint* mark = RedPoint.get()) mark->SetState(false);
    }
    if (selected) selected(*this);
}

// ---- the cap switch ----

void UpdateMax::SetData(bool isMax) {
    for (auto& o : noMaxObjs) SetShown(o, !isMax);
    for (auto& o : maxObjs) SetShown(o, isMax);
}

// ---- an upgrade row ----

void HeroUpgradeItem::Reflect(Engine::TypeBuilder<HeroUpgradeItem>& t) {
    // The prefab name "HeroBoard" is bound to the member heroBoard; the two spellings differ, so
    // renaming the member must not change the string.
    t.Field("Type", &HeroUpgradeItem::Type)
        .Field("Current", &HeroUpgradeItem::Current)
        .Field("HeroBoard", &HeroUpgradeItem::heroBoard)
        .Field("barRect", &HeroUpgradeItem::barRect);
}

// Resets the timer even when it returns early, so the bar's animation starts over on each refresh.
// Below the cap the text holds the value now and after the next level, such as "12------13"; at
// the cap it holds the current value alone.
void HeroUpgradeItem::Refresh() {
    _timer = 0;
    HeroBoard* board = heroBoard.get();
    GameClient::ModHero* heroes = Client::Hero();
    if (!board || !board->CurrentShowHero || !board->CurrentShowHero->Info || !heroes) return;
    const GameClient::HeroInfo& info = *board->CurrentShowHero->Info;
    if (!info.Data) return;
    const auto it = info.Data->UpgradeDatas.find(Type);
    if (it == info.Data->UpgradeDatas.end()) return;
    const GameClient::FloatLevelData& curve = it->second;
    std::string text = FloatText(curve.GetValue(info.Level));
    if (!info.IsMaxLv()) text += "------" + FloatText(curve.GetValue(info.Level + 1));
    SetText(Current, std::move(text));
    // The bar shows how far the value has come from its base towards its value at the top level.
    // With base 10, top 30 and now 15 the share is 5 / 20 = 0.25. A falling curve works too: base
    // 10, top 6 and now 8 give -2 / -4 = 0.5. A flat curve would divide by zero and so gives an
    // empty bar, and the result is kept within 0 to 1.
    const float span = curve.GetValue(heroes->MaxLevel() - 1) - curve.Base;
    const float share = span != 0 ? (curve.GetValue(info.Level) - curve.Base) / span : 0.0f;
    barValue = share > 0 ? std::min(share, 1.0f) : 0.0f;
}

void HeroUpgradeItem::Update() { GrowBar(barRect.get(), barValue, _timer, _animTime); }

// ---- the board ----

void HeroBoard::Reflect(Engine::TypeBuilder<HeroBoard>& t) {
    t.Field("Ts", &HeroBoard::Ts)
        .Field("Title", &HeroBoard::Title)
        .Field("LvLabel", &HeroBoard::LvLabel)
        .Field("AbilityDesc", &HeroBoard::AbilityDesc)
        .Field("BuyCost", &HeroBoard::BuyCost)
        .Field("UpgradeCost", &HeroBoard::UpgradeCost)
        .Field("heroDesc", &HeroBoard::heroDesc)
        .Field("choooseText", &HeroBoard::choooseText)
        .Field("BuyCostIcon", &HeroBoard::BuyCostIcon)
        .Field("UpgradeCostIcon", &HeroBoard::UpgradeCostIcon)
        .Field("btnBG", &HeroBoard::btnBG)
        .Field("Buy", &HeroBoard::Buy)
        .Field("BtnUpgrade", &HeroBoard::BtnUpgrade)
        .Field("BtnChoose", &HeroBoard::BtnChoose)
        .Field("BtnLvMax", &HeroBoard::BtnLvMax)
        .Field("BtnSpree", &HeroBoard::BtnSpree)
        .Field("UpgradeItems", &HeroBoard::UpgradeItems)
        .Field("Scroller", &HeroBoard::Scroller)
        .Field("CellSize", &HeroBoard::CellSize)
        .Field("ScrollTime", &HeroBoard::ScrollTime)
        .Method("BtnPreHero", &HeroBoard::BtnPreHero)
        .Method("BtnNextHero", &HeroBoard::BtnNextHero)
        .Method("OnBtnBuyClick", &HeroBoard::OnBtnBuyClick)
        .Method("OnBtnUpgradeClick", &HeroBoard::OnBtnUpgradeClick);
}

// A board already on screen is initialised again on the hero it holds instead of being opened a
// second time; heroId counts only when a new board is opened.
HeroBoard* HeroBoard::Show(int heroId) {
    if (HeroBoard* h = Ins(); _CurrentShow && h) {
        if (h->CurrentShowHero) h->Init(h->CurrentShowHero->Id());
        return h;
    }
    return CoverAndInit<HeroBoard>({UIPrefabPath, "UI/Board/Common/TopBoard"}, "HeroBoard", heroId, "OnHeroBoardInited");
}

// Builds new entries rather than updating the old ones, so a CurrentShowHero kept from before is
// no longer an element of _data. UpdateHeroInfo bridges that by matching on the id.
void HeroBoard::Reload(bool /*select*/) {
    _data.clear();
    if (GameClient::ModHero* heroes = Client::Hero())
        for (const auto& row : heroes->GetSortedDatas())
            _data.push_back(std::make_shared<HeroListItemData>(heroes->GetHeroInfo(row->ID)));
    if (Engine::ListView* list = Scroller.get()) {
        list->SetDataSource(this);
        list->ReloadData();
        list->SetScrollOffset(0);
    }
    if (CurrentShowHero) {
        UpdateHeroInfo();
        SetHeroInfo();
    }
}

void HeroBoard::Init(int heroId) {
    GameClient::ModHero* heroes = Client::Hero();
    if (!heroes) return;
    // Marked as seen before the list is rebuilt, so the cells are filled after the module has been
    // told.
    heroes->SetRedPointShowed(heroId);
    // Cleared so that Reload does not draw the previous hero first; ShowHero draws the new one
    // below.
    CurrentShowHero = nullptr;
    Reload(true);
    if (_data.empty()) return;
    canSelect = true;
    // As the garage: the chosen hero, else the first, rather than a stale index.
    const int chosen = Client::User() ? Client::User()->UserInfo.ChoosedHeroID() : 0;
    CurrentSelectDataIndex = IndexOrChosen(_data, heroId, chosen, "HeroBoard", "hero");
    ShowHero();
}

void HeroBoard::ShowHero() {
    // Covers a negative index as well as one past the end of a list that has become shorter.
    if (CurrentSelectDataIndex < 0 || CurrentSelectDataIndex >= static_cast<int>(_data.size())) return;
    CurrentShowHero = _data[CurrentSelectDataIndex];
    for (size_t i = 0; i < _data.size(); ++i) _data[i]->SetSelected(static_cast<int>(i) == CurrentSelectDataIndex);
    UpdateHeroInfo();
    SetHeroInfo();
    JumpTo();
}

// Fetches the hero's record again and gives it to the shown entry and to the list entry with the
// same id, which may be separate objects after a Reload. Setting the lock state there makes a
// bound cell drop its lock at once after a purchase. The model is also shown again from the new
// record.
void HeroBoard::UpdateHeroInfo() {
    GameClient::ModHero* heroes = Client::Hero();
    if (!heroes || !CurrentShowHero) return;
    const int id = CurrentShowHero->Id();
    CurrentShowHero->Info = heroes->GetHeroInfo(id);
    for (auto& entry : _data)
        if (entry->Id() == id) {
            entry->Info = CurrentShowHero->Info;
            entry->SetIsUnlock(entry->Info->isUnLock);
        }
    CurrentShowHero->SetIsUnlock(CurrentShowHero->Info->isUnLock);
    if (ModelShow* show = ModelShow::Ins(); show && CurrentShowHero->Info->Data) show->ShowHero(CurrentShowHero->Info->Data->Prefab);
}

// Levels count from zero, so with MaxLevel() at 10 the cap is level 9, which the label shows as
// "Lv.10". With no hero shown the answer is false, so callers need their own null checks.
bool HeroBoard::AtCap() const {
    GameClient::ModHero* heroes = Client::Hero();
    return heroes && CurrentShowHero && CurrentShowHero->Info && CurrentShowHero->Info->Level >= heroes->MaxLevel() - 1;
}

// Draws from CurrentShowHero without fetching anything. Both branches set the same group of
// buttons, so switching between an owned and a locked hero leaves nothing over from the other
// state.
void HeroBoard::SetHeroInfo() {
    if (!CurrentShowHero || !CurrentShowHero->Info || !CurrentShowHero->Info->Data) return;
    const GameClient::HeroInfo& info = *CurrentShowHero->Info;
    const GameClient::HeroData& row = *info.Data;
    SetText(Title, row.Name);
    if (info.isUnLock) {
        SetShown(LvLabel, true);
        SetText(LvLabel, "Lv." + std::to_string(info.Level + 1));
        SetShown(Buy, false);
        SetShown(BtnUpgrade, true);
        SetText(UpgradeCost, std::to_string(row.LvUpCost.GetValue(info.Level)));
        SetItemIcon(UpgradeCostIcon, row.heroItem);
        SetShown(BtnChoose, true);
        const bool chosen = Client::User() && Client::User()->UserInfo.ChoosedHeroID() == row.ID;
        SetText(choooseText, Text(chosen ? "GAMEUI_GARAGEBOARD_SHOWBIKE" : "GAMEUI_GARAGEBOARD_SHOWBIKE_1"));
        if (Engine::Image* bg = btnBG.get()) KivoGrey::SetGreyMaterail(bg, chosen);
        const bool cap = AtCap();
        SetShown(BtnLvMax, cap);
        if (Engine::Button* up = BtnUpgrade.get())
            if (auto* m = up->gameObject()->GetComponent<UpdateMax>()) m->SetData(cap);
    } else {
        SetShown(LvLabel, false);
        SetShown(BtnUpgrade, false);
        SetShown(BtnLvMax, false);
        SetShown(BtnChoose, false);
        SetShown(Buy, true);
        SetText(BuyCost, std::to_string(row.CostAmount));
        SetItemIcon(BuyCostIcon, row.CostItem);
    }
    SetText(AbilityDesc, info.AbilityDesc());
    SetText(heroDesc, row.Description);
    // The rows read the hero from the board's CurrentShowHero, so it has to be set before they are
    // refreshed.
    for (auto& item : UpgradeItems)
        if (HeroUpgradeItem* i = item.get()) i->Refresh();
}

// Starts the glide to the selected cell. It works on the same canSelect and jumpLeft_ that Update
// passes to TickGlide every frame, so other code that changes them affects a running glide.
void HeroBoard::JumpTo() {
    const ListJump jump = StartGlide(Scroller.get(), CurrentSelectDataIndex, static_cast<int>(_data.size()),
                                     ScrollTime, canSelect, jumpLeft_);
    jumpIndex = jump.index;
    jumpOffset = jump.offset;
}

void HeroBoard::Update() { TickGlide(Scroller.get(), canSelect, jumpLeft_); }

void HeroBoard::FillCell(Engine::GameObject* cell, int index) {
    auto* item = cell ? cell->GetComponent<HeroListItem>() : nullptr;
    if (!item || index < 0 || index >= static_cast<int>(_data.size())) return;
    // Set on every fill, because this handler is how a cell's click reaches the board. The
    // captured board pointer is raw, so cells must not be clicked after the board is gone.
    item->selected = [this](HeroListItem& c) { CellViewSelected(c); };
    cell->SetName("heroItem" + std::to_string(index));
    item->SetData(index, _data[index]);
}

void HeroBoard::CellViewSelected(HeroListItem& cell) {
    // Taps are ignored while canSelect is off, and the index then stays as it was.
    if (!canSelect) return;
    CurrentSelectDataIndex = cell.DataIndex;
    ShowHero();
}

// At the ends the index stays, yet the hero is shown again.
void HeroBoard::BtnPreHero() {
    if (StepWithin(canSelect, CurrentSelectDataIndex, static_cast<int>(_data.size()), -1)) ShowHero();
}

void HeroBoard::BtnNextHero() {
    if (StepWithin(canSelect, CurrentSelectDataIndex, static_cast<int>(_data.size()), 1)) ShowHero();
}

// The purchase goes through the gift point first: one callback makes the purchase, the other only
// fetches and redraws the hero. Either may run after the board has gone, so both go through a Ref.
void HeroBoard::OnBtnBuyClick() {
    if (!CurrentShowHero) return;
    Engine::Ref<HeroBoard> self(this);
    BuyAfterGiftPoint(
        GameClient::ShowPoint::BuyHero,
        [self] {
            if (HeroBoard* h = self.get()) h->Buy_();
        },
        [self] {
            if (HeroBoard* h = self.get()) h->UpdateHeroInfo(), h->SetHeroInfo();
        });
}

void HeroBoard::Buy_() {
    GameClient::ModHero* heroes = Client::Hero();
    if (!heroes || !CurrentShowHero || !CurrentShowHero->Info->Data) return;
    // Kept in a local because UpdateHeroInfo replaces the record before the id is used again
    // below.
    const GameClient::HeroDataPtr row = CurrentShowHero->Info->Data;
    if (heroes->BuyHero(row->ID)) {
        Play(SfxType::SFX_Buy);
        CommonTip::Show(Text("BIKEBOARD_BUY"));
        UpdateHeroInfo();
        SetHeroInfo();
        heroes->SetRedPointShowed(row->ID);
        return;
    }
    // A refused purchase gives the sound and a tip naming the shortage, then offers the missing
    // currency through the BuyHeroFail show point.
    Play(SfxType::SFX_Cant);
    ShortageTip(row->CostItem);
    OfferCurrency(GameClient::ShowPoint::BuyHeroFail, row->CostItem);
}

void HeroBoard::OnBtnUpgradeClick() {
    GameClient::ModHero* heroes = Client::Hero();
    // At the cap the click ends here without a sound, a tip or a call to UpgradeHero.
    if (!heroes || !CurrentShowHero || !CurrentShowHero->Info->Data || AtCap()) return;
    const GameClient::HeroDataPtr row = CurrentShowHero->Info->Data;
    if (heroes->UpgradeHero(row->ID)) {
        if (ModelShow* show = ModelShow::Ins()) show->ShowUpgradeEffect(true);
        Play(SfxType::sfx_exp_up);
        UpdateHeroInfo();
        SetHeroInfo();
        return;
    }
    // An upgrade is paid with the hero's own item, so a refusal leads straight to the shop for
    // that item instead of to a gift point.
    Play(SfxType::SFX_Cant);
    ShortageTip(row->heroItem);
    if (GameClient::ModIAP* iap = Client::IAP(); iap && row->heroItem) iap->ShowShopBoardForSupply(row->heroItem->ID);
}

// Works only for an unlocked hero. The label and the grey button are set directly, to the same
// state SetHeroInfo gives a chosen hero, so no full redraw is needed.
void HeroBoard::OnBtnChooseClick() {
    if (!CurrentShowHero || !CurrentShowHero->Info->isUnLock || !Client::User()) return;
    Play(SfxType::SFX_Equip);
    Client::User()->UserInfo.SetChoosedHeroID(CurrentShowHero->Id());
    SetText(choooseText, Text("GAMEUI_GARAGEBOARD_SHOWBIKE"));
    if (Engine::Image* bg = btnBG.get()) KivoGrey::SetGreyMaterail(bg, true);
}

void HeroBoard::OnUISpawned() {
    SingleUIStackBehaviour<HeroBoard>::OnUISpawned();
    // Show reads this flag to tell a board on screen from one that merely exists; OnUIDespawn
    // clears it.
    _CurrentShow = true;
    if (ModelShow* show = ModelShow::Ins()) {
        show->HideBike();
        show->ChangeCameraPos(ModelShow::CameraPos::HeroBoard);
        // Covers a board that already has its hero when it spawns. Without one, Init below shows
        // the model through ShowHero.
        if (CurrentShowHero && CurrentShowHero->Info->Data) show->ShowHero(CurrentShowHero->Info->Data->Prefab);
    }
    // Opened by its resource path alone (the race screens' way): on the chosen hero.
    if (!CurrentShowHero && Client::User()) Init(Client::User()->UserInfo.ChoosedHeroID());
    Replay(Ts);
}

void HeroBoard::OnUIDespawn() {
    SingleUIStackBehaviour<HeroBoard>::OnUIDespawn();
    _CurrentShow = false;
    if (ModelShow* show = ModelShow::Ins()) show->HideHero();
}

}  // namespace GameUI
