/*
 * Runs the garage board and holds the larger helpers shared by the garage's screens. `Show` covers
 * the menu and calls `Init`, which builds `_data`, settles an index and passes it to `ShowBike`;
 * that refreshes the record first and the widgets after. Previous and next go out to the stage and
 * come back through `ShowBike`, so the stage's model list and `_data` must keep the same order.
 * Buying and choosing change the client's records, and the widgets are then redrawn from them.
 * Coming back from a covering board rebuilds the entries but keeps the shown bike.
 */
#include "screens/menus/garage/GarageBoard.h"

#include <algorithm>

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "screens/menus/garage/GarageUtil.h"
#include "screens/menus/garage/MotorUpdateBoard.h"
#include "screens/menus/hero/HeroBoard.h"
#include "screens/menus/show/ModelShow.h"
#include "services/pay/ModIAP.h"
#include "services/pay/ModSpree.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"

namespace GameUI {

using GameClient::BikeUpgradeType;
using GameClient::Client;
using namespace Garage;

// A null item leaves just the localized text, with no name in front.
void Garage::ShortageTip(const GameClient::ItemDataPtr& item) {
    CommonTip::Show((item ? item->Name : std::string()) + Text("BIKEBOARD_BUY_1"));
}

// The answer captures the item's id and not the item, with 0 standing for no cost item. Any answer
// other than `NoRMB` ends the offer here.
void Garage::OfferCurrency(GameClient::ShowPoint point, const GameClient::ItemDataPtr& cost, bool video) {
    GameClient::ModSpree* spree = Client::Spree();
    if (!spree) return;
    const int costId = cost ? cost->ID : 0;
    spree->OnArriveShowPoint(point, [costId, video](GameClient::SpreeShowState state) {
        if (state != GameClient::SpreeShowState::NoRMB) return;
        GameClient::ModIAP* iap = Client::IAP();
        // With `video` off the short circuit skips the ad dialog and opens the shop; with it on,
        // the shop opens only when the ad dialog returns false.
        if (iap && !(video && iap->ShowCurrencyDialogForAd(costId))) iap->ShowShopBoardForSupply(costId);
    });
}

// Picks are locked even when `list` is null, so the caller has to run `TickGlide` each frame to
// get them back. For n = 10, entry 1 jumps to {0, 0}, entry 5 to {5, 0.5} and entry 8 to {9, 1}.
Garage::ListJump Garage::StartGlide(Engine::ListView* list, int i, int n, float seconds, bool& canSelect,
                                    float& left) {
    canSelect = false;
    left = seconds;
    const ListJump jump = JumpRule(i, n);
    if (list) list->JumpTo(jump.index, jump.offset, jump.offset, true, seconds);
    return jump;
}

void Garage::TickGlide(const Engine::ListView* list, bool& canSelect, float& left) {
    if (canSelect) return;
    // Unscaled time lets the lock run out while the game's time scale is zero.
    left -= Engine::Time::unscaledDeltaTime();
    // Both conditions count: a list still moving after its time keeps picks locked, and a null
    // list counts as stopped.
    if (left <= 0 && !(list && list->isJumping())) canSelect = true;
}

void Garage::BuyAfterGiftPoint(GameClient::ShowPoint point, std::function<void()> buy,
                               std::function<void()> refresh) {
    GameClient::ModSpree* spree = Client::Spree();
    if (!spree) return;
    // The callbacks move into the answer, so whatever they capture must still be valid when the
    // gift point replies. Just one of them runs, or neither.
    auto answered = [buy = std::move(buy), refresh = std::move(refresh)](GameClient::SpreeShowState state) {
        switch (state) {
            case GameClient::SpreeShowState::NoRMB:
            case GameClient::SpreeShowState::RefuseRMB: buy(); break;
            case GameClient::SpreeShowState::BuyRMB: refresh(); break;
            case GameClient::SpreeShowState::NoReady:
            case GameClient::SpreeShowState::OverFree: break;
        }
    };
    spree->OnArriveShowPoint(point, std::move(answered));
}

void Garage::GrowBar(Engine::RectTransform* bar, float share, float& timer, float animTime) {
    if (timer >= animTime) return;
    timer += Engine::Time::deltaTime();
    Engine::RectTransform* parent = bar ? bar->parentRectTransform() : nullptr;
    if (!parent) return;
    const float target = share * (parent->rect().width - 10.0f);
    const float k = std::clamp(timer / animTime, 0.0f, 1.0f);
    const Engine::Vector2 size = bar->sizeDelta();
    bar->SetSizeDelta({size.x + (target - size.x) * k, size.y});
}

// Resetting first makes a board that is opened again play its entrance from the start. Empty
// references are skipped.
void Garage::Replay(const std::vector<Engine::Ref<UITweener>>& tweens) {
    for (const auto& t : tweens)
        if (UITweener* tw = t.get()) {
            tw->ResetToBeginning();
            tw->PlayForward();
        }
}

// ---- the list entry ----

void BikeListItemData::SetSelected(bool v) {
    if (selected_ == v) return;
    // Stored before the listener runs, so a listener that reads `Selected()` sees the new value
    // and one that sets it again stops at the check above.
    selected_ = v;
    if (selectedChanged) selectedChanged(v);
}

// Entries start locked, so the first call with false on a locked bike tells nobody.
void BikeListItemData::SetIsUnLock(bool v) {
    if (unlocked_ == v) return;
    unlocked_ = v;
    if (LockStateToGameChanged) LockStateToGameChanged(v);
}

// ---- the attribute bar ----

void BikeAttributeItem::Reflect(Engine::TypeBuilder<BikeAttributeItem>& t) {
    t.Field("UpgradeType", &BikeAttributeItem::UpgradeType)
        .Field("barImage", &BikeAttributeItem::barImage)
        .Field("Current", &BikeAttributeItem::Current);
}

// Sets just the target and restarts the clock; `Update` moves the fill from where it stands, so a
// changed value glides on from the old one.
void BikeAttributeItem::Refresh(const GameClient::BikeInfo& bikeInfo) {
    _timer = 0;
    GameClient::ModBike* bikes = Client::Bike();
    if (!bikeInfo.Data || !bikes) return;
    const float value = bikeInfo.Data->Upgrade(UpgradeType).GetValue(bikeInfo.Level(UpgradeType));
    if (Current) SetText(Current, FloatText(value));
    // For base 50, maximum 150 and value 100 the share is 0.5.
    barValue = BarShare(value, bikes->GetUpgradeBase(UpgradeType), bikes->GetUpgradeMax(UpgradeType));
}

void BikeAttributeItem::Update() {
    if (_timer >= _animTime) return;
    _timer += Engine::Time::deltaTime();
    if (Engine::Image* bar = barImage.get()) {
        const float k = std::clamp(_timer / _animTime, 0.0f, 1.0f);
        // The same easing as `GrowBar`, on the fill amount: `k` is 1 in the last frame, which puts
        // the bar exactly on `barValue`.
        bar->SetFillAmount(std::clamp(bar->fillAmount() + (barValue - bar->fillAmount()) * k, 0.0f, 1.0f));
    }
}

// ---- the choose button ----

void BtnChoose::OnPointerClick(Engine::PointerEventData&) {
    // The hero board is asked first. An instance may exist while its object is inactive, so
    // existence alone does not decide who gets the click.
    if (HeroBoard* h = HeroBoard::Ins(); h && h->gameObject()->activeInHierarchy()) {
        h->OnBtnChooseClick();
        return;
    }
    if (GarageBoard* g = GarageBoard::Ins(); g && g->gameObject()->activeInHierarchy()) g->OnBtnChooseClick();
}

void BtnChoose::SetEnable(bool enable) {
    if (Engine::Button* b = Btn.get()) b->SetInteractable(enable);
    // The background keeps its old sprite when the atlas has none of that name.
    if (Engine::Image* bg = BG.get())
        if (Engine::Sprite* s = AtlasManager::GetSprite(UIDataDef::Atlas_UI_Name,
                                                         enable ? "Button_BG_Common_Normal" : "Button_BG_Common_Disable"))
            bg->SetSprite(s);
    if (Engine::Text* l = Lable.get()) {
        l->SetColor(enable ? UIDataDef::Green : Engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
        l->SetText(Text(enable ? "BIKEBOARD_SETBIKEINFO_1" : "BIKEBOARD_SETBIKEINFO"));
    }
}

// ---- the board ----

const std::vector<std::string>& GarageBoard::UIPrefabNames() {
    // `CoverAndInit` takes the board with `Get<Board>(0)`, so the board's own path stays first.
    // The static list outlives every caller that holds the reference.
    static const std::vector<std::string> names{UIPrefabPath, "UI/Board/Common/TopBoard"};
    return names;
}

// `OnBtnChooseClick` is not registered, because `BtnChoose` calls it directly.
void GarageBoard::Reflect(Engine::TypeBuilder<GarageBoard>& t) {
    t.Field("Ts", &GarageBoard::Ts)
        .Field("Name", &GarageBoard::Name)
        .Field("Grade", &GarageBoard::Grade)
        .Field("powerScore", &GarageBoard::powerScore)
        .Field("BuyCost", &GarageBoard::BuyCost)
        .Field("BuyCostIcon", &GarageBoard::BuyCostIcon)
        .Field("BuyBtn", &GarageBoard::BuyBtn)
        .Field("BtnUpdate", &GarageBoard::BtnUpdate)
        .Field("btnSelect", &GarageBoard::btnSelect)
        .Field("SelectText", &GarageBoard::SelectText)
        .Field("attItems", &GarageBoard::attItems)
        .Method("OnBtnPreClick", &GarageBoard::OnBtnPreClick)
        .Method("OnBtnNextClick", &GarageBoard::OnBtnNextClick)
        .Method("OnBtnBuyClick", &GarageBoard::OnBtnBuyClick)
        .Method("OnBtnUpdateClick", &GarageBoard::OnBtnUpdateClick);
}

// On a board already up `bikeId` is ignored, and `Init` runs again to reload the shown bike.
// `_CurrentShow` is needed beside the instance, since an instance can remain after its despawn.
GarageBoard* GarageBoard::Show(int bikeId) {
    if (GarageBoard* g = Ins(); _CurrentShow && g) {
        if (g->CurrentShowBike) g->Init(g->CurrentShowBike->Id());
        return g;
    }
    return CoverAndInit<GarageBoard>(UIPrefabNames(), "GarageBoard", bikeId, "OnGarageBoardInited");
}

// Makes new entry objects, so the old ones' selection and listeners do not carry over.
// `CurrentShowBike` shares ownership and may still point to an entry no longer in `_data`.
void GarageBoard::LoadEntries() {
    _data.clear();
    GameClient::ModBike* bikes = Client::Bike();
    if (!bikes) return;
    for (const auto& row : bikes->GetSortedDatas()) _data.push_back(std::make_shared<BikeListItemData>(bikes->GetBikeInfo(row->ID)));
}

void GarageBoard::Init(int bikeId) {
    GameClient::ModBike* bikes = Client::Bike();
    if (!bikes) return;
    bikes->SetRedPointShowed(bikeId);
    LoadEntries();
    if (_data.empty()) {
        Engine::Debug::LogWarning("[GarageBoard] the bike table is empty");
        return;
    }
    // An id the table does not hold: the chosen bike, else the first, rather than no entry.
    const int chosen = Client::User() ? Client::User()->UserInfo.ChoosedBikeID() : 0;
    // With ids 3, 5, 9, a request for 7 and chosen bike 5 the index is 1; if 5 were missing too it
    // would be 0. It cannot be -1, as the empty list has already returned.
    const int index = IndexOrChosen(_data, bikeId, chosen, "GarageBoard", "bike");
    CurrentSelectDataIndex = index;
    for (size_t i = 0; i < _data.size(); ++i) _data[i]->SetSelected(static_cast<int>(i) == index);
    if (ModelShow* show = ModelShow::Ins()) {
        std::vector<std::string> models;
        for (const auto& entry : _data) models.push_back(entry->Info->Data->Prefab);
        // The models go in `_data` order, because `Step` and `ShowBike` exchange bare indices with
        // the stage.
        show->SetGarageList(std::move(models));
        show->ShowBike(_data[index]->Info->Data->Prefab);
    }
    ShowBike(index);
}

// An index out of range changes nothing. Index and entry are set before the two refreshes, which
// read them.
void GarageBoard::ShowBike(int index) {
    if (index < 0 || index >= static_cast<int>(_data.size())) return;
    CurrentSelectDataIndex = index;
    CurrentShowBike = _data[index];
    UpdateBikeInfo();
    SetBikeInfo();
}

void GarageBoard::UpdateBikeInfo() {
    GameClient::ModBike* bikes = Client::Bike();
    if (!bikes || !CurrentShowBike) return;
    const int id = CurrentShowBike->Id();
    // Fetched anew, since buying or upgrading may have changed the bike's state.
    CurrentShowBike->Info = bikes->GetBikeInfo(id);
    SetText(powerScore, std::to_string(bikes->GetBikePowerSocre(id)));
    for (size_t i = 0; i < _data.size(); ++i) {
        _data[i]->SetSelected(static_cast<int>(i) == CurrentSelectDataIndex);
        // After `Reload` the list entry and `CurrentShowBike` can be two objects for one bike, so
        // both receive the record and the lock state. Where they are one object, the second
        // `SetIsUnLock` does nothing.
        if (_data[i]->Id() == id) {
            _data[i]->Info = CurrentShowBike->Info;
            _data[i]->SetIsUnLock(CurrentShowBike->Info->isUnLock);
        }
    }
    CurrentShowBike->SetIsUnLock(CurrentShowBike->Info->isUnLock);
    for (auto& bar : attItems)
        if (BikeAttributeItem* b = bar.get()) b->Refresh(*CurrentShowBike->Info);
}

void GarageBoard::SetBikeInfo() {
    if (!CurrentShowBike || !CurrentShowBike->Info->Data) return;
    const GameClient::BikeData& row = *CurrentShowBike->Info->Data;
    SetSprite(Grade, UIDataDef::Get_Bike_Rank_Icon(row.Rank));
    // The buttons form two exclusive sets, and each branch sets all three, so nothing is left over
    // from the bike shown before.
    if (CurrentShowBike->Info->isUnLock) {
        SetShown(BuyBtn, false);
        SetShown(btnSelect, true);
        SetShown(BtnUpdate, true);
        const bool chosen = Client::User() && Client::User()->UserInfo.ChoosedBikeID() == row.ID;
        SetText(SelectText, Text(chosen ? "GAMEUI_GARAGEBOARD_SHOWBIKE" : "GAMEUI_GARAGEBOARD_SHOWBIKE_1"));
    } else {
        SetShown(BtnUpdate, false);
        SetShown(btnSelect, false);
        SetShown(BuyBtn, true);
        SetText(BuyCost, std::to_string(row.CostAmount));
        SetItemIcon(BuyCostIcon, row.Cost);
    }
    SetText(Name, row.Name);
}

void GarageBoard::Step(bool next) {
    if (_data.size() < 2 || CurrentSelectDataIndex < 0) return;
    // The stage slides the bikes and tells the board the new index when the slide is over.
    if (ModelShow* show = ModelShow::Ins()) {
        next ? show->ShowNext(CurrentSelectDataIndex) : show->ShowPre(CurrentSelectDataIndex);
        return;
    }
    const int n = static_cast<int>(_data.size());
    // Without a stage the index wraps at once: of 5 bikes, next from 4 gives 0 and previous from 0
    // gives (0 + 5 - 1) % 5 = 4. Adding `n` keeps the dividend from going negative.
    ShowBike(next ? (CurrentSelectDataIndex + 1) % n : (CurrentSelectDataIndex + n - 1) % n);
}

void GarageBoard::OnBtnPreClick() { Step(false); }
void GarageBoard::OnBtnNextClick() { Step(true); }

void GarageBoard::OnBtnBuyClick() {
    GameClient::ModBike* bikes = Client::Bike();
    if (!bikes || !CurrentShowBike || !CurrentShowBike->Info->Data) return;
    // A handle of its own, because `UpdateBikeInfo` replaces `Info` before the row is used again.
    const GameClient::BikeDataPtr row = CurrentShowBike->Info->Data;
    if (bikes->BuyBike(row->ID)) {
        Play(SfxType::SFX_Buy);
        CommonTip::Show(Text("BIKEBOARD_BUY"));
        // The record comes first: `SetBikeInfo` reads the lock state from it to swap the buy
        // button for the other two.
        UpdateBikeInfo();
        SetBikeInfo();
        bikes->SetRedPointShowed(row->ID);
        return;
    }
    Play(SfxType::SFX_Cant);
    ShortageTip(row->Cost);
    OfferCurrency(GameClient::ShowPoint::BuyBikeFail, row->Cost);
}

void GarageBoard::OnBtnChooseClick() {
    if (!CurrentShowBike || !CurrentShowBike->Info->isUnLock || !Client::User()) return;
    Play(SfxType::SFX_Equip);
    Client::User()->UserInfo.SetChoosedBikeID(CurrentShowBike->Id());
    // The label is the one widget here that depends on the chosen bike, so a full redraw is not
    // needed.
    SetText(SelectText, Text("GAMEUI_GARAGEBOARD_SHOWBIKE"));
}

void GarageBoard::OnBtnUpdateClick() {
    if (CurrentShowBike && CurrentShowBike->Info->isUnLock) MotorUpdateBoard::Show(CurrentShowBike->Id());
}

// Runs when a board above goes away, as levels or ownership may have changed there. The selected
// index is kept, and `UpdateBikeInfo` marks it on the new entries.
void GarageBoard::Reload() {
    LoadEntries();
    if (CurrentShowBike) {
        UpdateBikeInfo();
        SetBikeInfo();
    }
}

void GarageBoard::OnUISpawned() {
    SingleUIStackBehaviour<GarageBoard>::OnUISpawned();
    _CurrentShow = true;
    if (ModelShow* show = ModelShow::Ins()) {
        show->HideHero();
        show->ChangeCameraPos(ModelShow::CameraPos::BikeBoard);
        // A bike is already held when a used board comes back, because despawning does not clear
        // it; the stage may have shown something else meanwhile.
        if (CurrentShowBike) show->ShowBike(CurrentShowBike->Info->Data->Prefab);
    }
    // Opened by its resource path alone (the race screens' way): on the chosen bike.
    if (!CurrentShowBike && Client::User()) Init(Client::User()->UserInfo.ChoosedBikeID());
    Replay(Ts);
}

void GarageBoard::OnUIDespawn() {
    SingleUIStackBehaviour<GarageBoard>::OnUIDespawn();
    // From here `Show` takes the path through `CoverAndInit` again.
    _CurrentShow = false;
}

}  // namespace GameUI
