/*
 * Makes one list entry per bike and drives the list, the stage model and the detail panel from one
 * index, CurrentSelectDataIndex. A cell click or a step button moves the index and calls ShowBike,
 * which refreshes the record, shows the model, fills the panel and starts a glide that Update
 * carries on. Cells hang handlers on their entries, through which selection and lock changes reach
 * the picture. Buying, and coming back from a board on top, refresh the record before the panel,
 * because the panel reads only what UpdateBikeInfo has stored.
 */
#include "screens/menus/garage/BikeBoard.h"

#include <algorithm>

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "screens/menus/garage/GarageUtil.h"
#include "screens/menus/garage/MotorUpdateBoard.h"
#include "screens/menus/show/ModelShow.h"
#include "services/pay/ModSpree.h"
#include "ui/common/Atlas.h"
#include "ui/common/UIDataDef.h"
#include "ui/effects/UIUtilities.h"
#include "ui/layers/Layers.h"

namespace GameUI {

using GameClient::Client;
using namespace Garage;

// ---- the cell ----

void BikeListItem::Unsubscribe() {
    // The entry's handlers hold a bare pointer to this cell. They must go before the cell is
    // destroyed or given another entry, or the old entry would still call it.
    if (!Data) return;
    Data->selectedChanged = nullptr;
    Data->LockStateToGameChanged = nullptr;
}

void BikeListItem::OnDestroy() {
    Unsubscribe();
}

void BikeListItem::SetData(int dataIndex, const BikeListItemDataPtr& data) {
    // The old entry is released while Data still points to it; after the next line it could no
    // longer be reached.
    Unsubscribe();
    Data = data;
    DataIndex = dataIndex;
    // An entry without a record is still kept with its index, but it gets no handlers and the
    // cell's pictures stay as they were.
    if (!data || !data->Info) return;
    SetItemIcon(Icon, data->Info->Data);
    if (GameUI::RedPoint* mark = RedPoint.get())
        mark->SetState(data->Info->RedPointState == GameClient::RedPointState::ShouldShow);
    data->selectedChanged = [this](bool on) { ChooseToShow(on); };
    // The handler is told "unlocked" while the object is a lock, hence the inversion.
    data->LockStateToGameChanged = [this](bool unlocked) { SetShown(Lock, !unlocked); };
    // The cell paints its selection and lock directly, so the first picture does not depend on the
    // entry calling the handlers just set.
    ChooseToShow(data->Selected());
    data->SetIsUnLock(data->Info->isUnLock);
    SetShown(Lock, !data->Info->isUnLock);
}

// Both the entry's handler and the focus code's SetSelected end here. It changes the look and the
// remembered flag only; the board's index moves through CellViewSelected.
void BikeListItem::ChooseToShow(bool on) {
    selected_ = on;
    SetSprite(
        BG, AtlasManager::GetSprite(UIDataDef::Atlas_UI_Name, on ? "Frame_BG_Block_52" : "Frame_BG_Prop_53"));
}

void BikeListItem::OnPointerClick(Engine::PointerEventData&) {
    if (Data && Data->Info && Data->Info->RedPointState == GameClient::RedPointState::ShouldShow) {
        // The record is marked as seen, and the mark on this cell is put out by hand because the
        // cell is not filled again for it.
        if (GameClient::ModBike* bikes = Client::Bike()) bikes->SetRedPointShowed(Data->Id());
        if (GameUI::RedPoint* mark = RedPoint.get()) mark->SetState(false);
    }
    if (selected) selected(*this);
}

// ---- the board ----

const std::vector<std::string>& BikeBoard::UIPrefabNames() {
    static const std::vector<std::string> names{UIPrefabPath, "UI/Board/Common/TopBoard"};
    return names;
}

void BikeBoard::Reflect(Engine::TypeBuilder<BikeBoard>& t) {
    t.Field("Ts", &BikeBoard::Ts)
        .Field("BikeUpgradeItems", &BikeBoard::BikeUpgradeItems)
        .Field("Name", &BikeBoard::Name)
        .Field("Grade", &BikeBoard::Grade)
        .Field("BuyCost", &BikeBoard::BuyCost)
        .Field("BuyCostIcon", &BikeBoard::BuyCostIcon)
        .Field("BuyBtn", &BikeBoard::BuyBtn)
        .Field("BtnChoose", &BikeBoard::BtnChoose)
        .Field("AbilityText", &BikeBoard::AbilityText)
        .Field("AbilityBg", &BikeBoard::AbilityBg)
        .Field("Max", &BikeBoard::Max)
        .Field("BtnSpree", &BikeBoard::BtnSpree)
        .Field("Scroller", &BikeBoard::Scroller)
        .Field("CellWidth", &BikeBoard::CellWidth)
        .Field("ScrollTime", &BikeBoard::ScrollTime)
        .Method("OnBtnPreClick", &BikeBoard::OnBtnPreClick)
        .Method("OnBtnNextClick", &BikeBoard::OnBtnNextClick)
        .Method("OnBtnBuyClick", &BikeBoard::OnBtnBuyClick)
        .Method("OnBtnChooseClick", &BikeBoard::OnBtnChooseClick);
}

BikeBoard* BikeBoard::Show(int bikeId) {
    // The requested id is not used while the board is up: Show(7) with bike 3 on the stage runs
    // Init(3).
    if (BikeBoard* b = Ins(); _CurrentShow && b) {
        if (b->CurrentShowBike) b->Init(b->CurrentShowBike->Id());
        return b;
    }
    return CoverAndInit<BikeBoard>(UIPrefabNames(), "BikeBoard", bikeId, "OnBikeBoardInited");
}

void BikeBoard::LoadEntries() {
    // The entries are new objects at each load, so CurrentShowBike may afterwards point to one
    // that is no longer in the list. That is why UpdateBikeInfo compares ids and not pointers.
    _data.clear();
    if (GameClient::ModBike* bikes = Client::Bike())
        for (const auto& row : bikes->GetSortedDatas())
            _data.push_back(std::make_shared<BikeListItemData>(bikes->GetBikeInfo(row->ID)));
    if (Engine::ListView* list = Scroller.get()) {
        // The list needs its source first, since reloading asks it for the cell count and the
        // cells.
        list->SetDataSource(this);
        list->ReloadData();
    }
}

void BikeBoard::Init(int bikeId) {
    GameClient::ModBike* bikes = Client::Bike();
    if (!bikes) return;
    // Marked as seen before the entries are loaded, so that cells filled from them find the new
    // state.
    bikes->SetRedPointShowed(bikeId);
    // If the table proves empty, no bike is shown and the buy and choose buttons return at once.
    CurrentShowBike = nullptr;
    LoadEntries();
    if (Engine::ListView* list = Scroller.get()) list->SetScrollOffset(0);
    // Lifts the block an earlier glide may have left; ShowBike below starts its own.
    canSelect = true;
    if (_data.empty()) {
        Engine::Debug::LogWarning("[BikeBoard] the bike table is empty");
        return;
    }
    // As the garage: the chosen bike, else the first, rather than no entry.
    CurrentSelectDataIndex = IndexOrChosen(
        _data, bikeId, Client::User() ? Client::User()->UserInfo.ChoosedBikeID() : 0, "BikeBoard", "bike");
    ShowBike();
    UpdateBtnSpree();
}

void BikeBoard::ShowBike() {
    // The index is -1 until a bike has been picked.
    if (CurrentSelectDataIndex < 0 || CurrentSelectDataIndex >= static_cast<int>(_data.size())) return;
    CurrentShowBike = _data[CurrentSelectDataIndex];
    // Must come before the model and the panel, which both read the record fetched here.
    UpdateBikeInfo();
    if (ModelShow* show = ModelShow::Ins(); show && CurrentShowBike->Info->Data)
        show->ShowBike(CurrentShowBike->Info->Data->Prefab);
    SetBikeInfo();
    JumpTo();
}

void BikeBoard::UpdateBikeInfo() {
    GameClient::ModBike* bikes = Client::Bike();
    if (!bikes || !CurrentShowBike) return;
    const int id = CurrentShowBike->Id();
    CurrentShowBike->Info = bikes->GetBikeInfo(id);
    for (size_t i = 0; i < _data.size(); ++i) {
        // Selection goes by position and the record by id. With index 2 of five entries, entry 2
        // is marked and the other four are unmarked in the same pass.
        _data[i]->SetSelected(static_cast<int>(i) == CurrentSelectDataIndex);
        if (_data[i]->Id() == id) {
            _data[i]->Info = CurrentShowBike->Info;
            _data[i]->SetIsUnLock(CurrentShowBike->Info->isUnLock);
        }
    }
    // The shown entry may be one from before a reload, which the loop did not reach, so it gets
    // its lock state separately.
    CurrentShowBike->SetIsUnLock(CurrentShowBike->Info->isUnLock);
}

void BikeBoard::SetBikeInfo() {
    if (!CurrentShowBike || !CurrentShowBike->Info || !CurrentShowBike->Info->Data) return;
    const GameClient::BikeInfo& info = *CurrentShowBike->Info;
    const GameClient::BikeData& row = *info.Data;
    SetSprite(Grade, UIDataDef::Get_Bike_Rank_Icon(row.Rank));
    if (info.isUnLock) {
        SetShown(BuyBtn, false);
        SetShown(BtnChoose, true);
        // The bike in use keeps its button, but disabled and with the other text; choosing it
        // again would change nothing.
        const bool chosen = Client::User() && Client::User()->UserInfo.ChoosedBikeID() == row.ID;
        if (CommonBtn* choose = BtnChoose.get())
            choose->SetEnable(!chosen, Text(chosen ? "BIKEBOARD_SETBIKEINFO" : "BIKEBOARD_SETBIKEINFO_1"));
    } else {
        SetShown(BtnChoose, false);
        SetShown(BuyBtn, true);
        // The price and its currency icon are filled only for a locked bike; for an owned one they
        // keep old values behind the hidden button.
        SetText(BuyCost, std::to_string(row.CostAmount));
        SetItemIcon(BuyCostIcon, row.Cost);
    }
    SetText(Name, row.Name);
    for (auto& item : BikeUpgradeItems)
        if (BikeUpgradeItem* i = item.get()) i->Refresh();
    // The background is grey until every upgrade is at its maximum, and the Max mark appears at
    // the same moment.
    const bool allMax = info.IsAllUpgradeMax();
    if (Engine::Image* bg = AbilityBg.get()) KivoGrey::SetGreyMaterail(bg, !allMax);
    SetShown(Max, allMax);
}

void BikeBoard::UpdateBtnSpree() {
    GameClient::ModSpree* spree = Client::Spree();
    const auto pack = spree ? spree->GetSpreeDataByShowType(GameClient::ShowType::BikeBoard) : nullptr;
    // A pack can be found only through a live spree, so the pack test also guards the call on it.
    SetShown(BtnSpree, pack && spree->ShouldShow(*pack));
}

void BikeBoard::JumpTo() {
    // StartGlide and TickGlide work on the same canSelect and jumpLeft_. Update has to keep
    // running, as it is what brings the glide to its end and lets picks through again.
    StartGlide(Scroller.get(), CurrentSelectDataIndex, static_cast<int>(_data.size()), ScrollTime, canSelect,
               jumpLeft_);
}

void BikeBoard::Update() {
    TickGlide(Scroller.get(), canSelect, jumpLeft_);
}

void BikeBoard::FillCell(Engine::GameObject* cell, int index) {
    auto* item = cell ? cell->GetComponent<BikeListItem>() : nullptr;
    // A cell object without the component, or an index outside the entries, is left untouched.
    if (!item || index < 0 || index >= static_cast<int>(_data.size())) return;
    item->selected = [this](BikeListItem& c) { CellViewSelected(c); };
    cell->SetName("bikeItem" + std::to_string(index));
    item->SetData(index, _data[index]);
}

void BikeBoard::CellViewSelected(BikeListItem& cell) {
    // A click during a glide moves neither the index nor the stage.
    if (!canSelect) return;
    CurrentSelectDataIndex = cell.DataIndex;
    ShowBike();
}

void BikeBoard::OnBtnPreClick() {
    // The bike is shown again only when StepWithin reports a step; it is given canSelect, so the
    // buttons follow the same block as the cells.
    if (StepWithin(canSelect, CurrentSelectDataIndex, static_cast<int>(_data.size()), -1)) ShowBike();
}

void BikeBoard::OnBtnNextClick() {
    if (StepWithin(canSelect, CurrentSelectDataIndex, static_cast<int>(_data.size()), 1)) ShowBike();
}

void BikeBoard::OnBtnBuyClick() {
    if (!CurrentShowBike) return;
    // The gift pack step may answer later, so both callbacks hold a Ref and do nothing once the
    // board is gone. The first buys; the second only refreshes the record and the panel.
    Engine::Ref<BikeBoard> self(this);
    BuyAfterGiftPoint(
        GameClient::ShowPoint::BuyBike,
        [self] {
            if (BikeBoard* b = self.get()) b->Buy_();
        },
        [self] {
            if (BikeBoard* b = self.get()) b->UpdateBikeInfo(), b->SetBikeInfo();
        });
}

void BikeBoard::Buy_() {
    GameClient::ModBike* bikes = Client::Bike();
    if (!bikes || !CurrentShowBike || !CurrentShowBike->Info->Data) return;
    // A pointer of its own, because UpdateBikeInfo replaces the shown record while the row is
    // still needed afterwards.
    const GameClient::BikeDataPtr row = CurrentShowBike->Info->Data;
    // BuyBike decides and reports: true leads to the refresh, false to the shortage tip and the
    // shop.
    if (bikes->BuyBike(row->ID)) {
        Play(SfxType::SFX_Buy);
        CommonTip::Show(Text("BIKEBOARD_BUY"));
        UpdateBikeInfo();
        SetBikeInfo();
        bikes->SetRedPointShowed(row->ID);
        return;
    }
    Play(SfxType::SFX_Cant);
    ShortageTip(row->Cost);
    // Unlike the garage, no free-currency video first: the shop on the cost currency.
    OfferCurrency(GameClient::ShowPoint::BuyBikeFail, row->Cost, false);
}

void BikeBoard::OnBtnChooseClick() {
    if (!CurrentShowBike || !Client::User()) return;
    // A locked bike only gives the refusal sound, and the stored choice stays.
    if (!CurrentShowBike->Info->isUnLock) {
        Play(SfxType::SFX_Cant);
        return;
    }
    Client::User()->UserInfo.SetChoosedBikeID(CurrentShowBike->Id());
    // Gives the button the state SetBikeInfo would give a chosen bike, without refilling the
    // panel.
    if (CommonBtn* choose = BtnChoose.get()) choose->SetEnable(false, Text("BIKEBOARD_SETBIKEINFO"));
}

void BikeBoard::Reload() {
    // The board on top may have changed records, so the entries are rebuilt; UpdateBikeInfo then
    // puts the selection and lock marks on the new ones.
    LoadEntries();
    if (CurrentShowBike) {
        UpdateBikeInfo();
        SetBikeInfo();
    }
    UpdateBtnSpree();
}

void BikeBoard::OnUISpawned() {
    SingleUIStackBehaviour<BikeBoard>::OnUISpawned();
    // Show relies on this flag besides Ins(), so that an instance which is not on screen is not
    // taken for an open board.
    _CurrentShow = true;
    Replay(Ts);
    if (ModelShow* show = ModelShow::Ins()) {
        show->HideHero();
        show->ChangeCameraPos(ModelShow::CameraPos::BikeBoard);
        // The stage is shared with other boards, so a bike kept from an earlier showing is put
        // back on it.
        if (CurrentShowBike && CurrentShowBike->Info->Data)
            show->ShowBike(CurrentShowBike->Info->Data->Prefab);
    }
    // Opened by its resource path alone: on the chosen bike.
    if (!CurrentShowBike && Client::User()) Init(Client::User()->UserInfo.ChoosedBikeID());
}

void BikeBoard::OnUIDespawn() {
    SingleUIStackBehaviour<BikeBoard>::OnUIDespawn();
    _CurrentShow = false;
}

}  // namespace GameUI
