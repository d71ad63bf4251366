/*
 * Raises a bike's qualities, one level of one row at a time or all at once. `Show` stores the
 * bike's record in `bikeInfo` and draws it with `SetBikeInfo`, which refreshes each row; the rows
 * hold no bike and read it back from their board through `Bike`. A click changes the client's
 * record and then asks the board to redraw. The same row type also serves `BikeBoard`, so changes
 * to it affect both boards.
 */
#include "screens/menus/garage/MotorUpdateBoard.h"

#include <algorithm>

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "engine/core/Time.h"
#include "screens/menus/garage/BikeBoard.h"
#include "screens/menus/garage/GarageBoard.h"
#include "screens/menus/garage/GarageUtil.h"
#include "screens/menus/show/ModelShow.h"
#include "services/pay/ModIAP.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/effects/UIUtilities.h"
#include "ui/layers/Layers.h"

namespace GameUI {

using GameClient::Client;
using namespace Garage;

namespace {

// Goes straight to the shop, without the gift point and video that `OfferCurrency` tries first. A
// null item opens nothing.
void ShopFor(const GameClient::ItemDataPtr& item) {
    if (GameClient::ModIAP* iap = Client::IAP(); iap && item) iap->ShowShopBoardForSupply(item->ID);
}

}  // namespace

// ---- one row ----

void BikeUpgradeItem::Reflect(Engine::TypeBuilder<BikeUpgradeItem>& t) {
    t.Field("UpgradeType", &BikeUpgradeItem::UpgradeType)
        .Field("Current", &BikeUpgradeItem::Current)
        .Field("Next", &BikeUpgradeItem::Next)
        .Field("Cost", &BikeUpgradeItem::Cost)
        .Field("CostIcon", &BikeUpgradeItem::CostIcon)
        .Field("UpgradeButton", &BikeUpgradeItem::UpgradeButton)
        .Field("UpgradeButtonFullLv", &BikeUpgradeItem::UpgradeButtonFullLv)
        .Field("arrowIcon", &BikeUpgradeItem::arrowIcon)
        .Field("motorUpdateBoard", &BikeUpgradeItem::motorUpdateBoard)
        .Field("bikeBoard", &BikeUpgradeItem::bikeBoard)
        .Field("barRect", &BikeUpgradeItem::barRect)
        .Method("OnUpgradeClick", &BikeUpgradeItem::OnUpgradeClick);
}

void BikeUpgradeItem::Awake() {
    // The listener captures this row, so the button must not fire once the row is gone.
    if (Engine::Button* b = UpgradeButton.get()) b->onClick.AddListener([this] { OnUpgradeClick(); });
}

// The upgrade board wins if both references are set. Null means no board or no bike yet, and
// callers have to check for it.
GameClient::BikeInfoPtr BikeUpgradeItem::Bike() const {
    if (MotorUpdateBoard* board = motorUpdateBoard.get()) return board->bikeInfo;
    if (BikeBoard* board = bikeBoard.get(); board && board->CurrentShowBike)
        return board->CurrentShowBike->Info;
    return nullptr;
}

// Also false when the bike or the bike records are missing, so false alone does not mean an
// upgrade is possible; `OnUpgradeClick` checks those first.
bool BikeUpgradeItem::AtCap() const {
    const GameClient::BikeInfoPtr bike = Bike();
    GameClient::ModBike* bikes = Client::Bike();
    return bike && bikes && bike->Level(UpgradeType) >= bikes->LevelMax();
}

void BikeUpgradeItem::Refresh() {
    // Restarts the bar's growth, which `Update` carries on from its present width.
    _timer = 0;
    const GameClient::BikeInfoPtr bike = Bike();
    GameClient::ModBike* bikes = Client::Bike();
    if (!bike || !bike->Data || !bikes) return;
    const GameClient::BikeInfo& info = *bike;
    const GameClient::BikeData& row = *info.Data;
    const int level = info.Level(UpgradeType);
    const auto& curve = row.Upgrade(UpgradeType);
    SetText(Current, FloatText(curve.GetValue(level)));
    // At the cap this text is still filled, but it is hidden below.
    SetText(Next, FloatText(curve.GetValue(level + 1)));
    SetText(Cost, std::to_string(curve.GetCost(level)));
    SetItemIcon(CostIcon, row.LvUpgradeCost);
    // A value of 30 between base 20 and maximum 60 gives a share of 0.25.
    barValue = BarShare(curve.GetValue(level), bikes->GetUpgradeBase(UpgradeType), bikes->GetUpgradeMax(UpgradeType));
    // Cap and lock are separate. An owned bike below the cap shows cost, next value and a live
    // button; at the cap these give way to the full-level mark. A locked bike loses the cost and
    // the live button, yet still shows the next value while below the cap.
    const bool cap = AtCap();
    Engine::Button* button = UpgradeButton.get();
    if (button) button->SetInteractable(!cap && info.isUnLock);
    SetShown(Cost, !cap && info.isUnLock);
    SetShown(UpgradeButtonFullLv, cap);
    SetShown(Next, !cap);
    SetShown(arrowIcon, !cap);
    // Grey follows the lock alone, so an owned bike at the cap keeps its button's colour although
    // it cannot be pressed.
    if (button)
        if (auto* g = button->gameObject()->GetComponent<Engine::Graphic>()) KivoGrey::SetGreyMaterail(g, !info.isUnLock);
}

// With share 0.25 and a parent 410 wide the bar ends at 0.25 * (410 - 10) = 100. Once the time is
// up, this returns at once until the next `Refresh`.
void BikeUpgradeItem::Update() { GrowBar(barRect.get(), barValue, _timer, _animTime); }

void BikeUpgradeItem::OnUpgradeClick() {
    const GameClient::BikeInfoPtr bike = Bike();
    GameClient::ModBike* bikes = Client::Bike();
    // The cap is checked again here, because the click may arrive by a way that does not look at
    // the button's state.
    if (!bike || !bike->Data || !bikes || AtCap()) return;
    const GameClient::BikeDataPtr row = bike->Data;
    if (bikes->UpgradeBike(row->ID, UpgradeType)) {
        if (ModelShow* show = ModelShow::Ins()) show->ShowUpgradeEffect(false);
        Play(SfxType::sfx_menu_upgrade);
        if (MotorUpdateBoard* board = motorUpdateBoard.get()) {
            // `bikeInfo` is not fetched again, so the new level shows only because the upgrade
            // changes that same record. The redraw covers all rows, not just this one, since the
            // cost and the maximum button may change too.
            board->SetBikeInfo();
            board->UpdatePowScore();
        } else if (BikeBoard* older = bikeBoard.get()) {
            older->UpdateBikeInfo();
            older->SetBikeInfo();
        }
        return;
    }
    // Every refused upgrade ends here and is answered as a shortage of the cost item.
    Play(SfxType::SFX_Cant);
    ShortageTip(row->LvUpgradeCost);
    ShopFor(row->LvUpgradeCost);
}

// ---- the board ----

const std::vector<std::string>& MotorUpdateBoard::UIPrefabNames() {
    // `Show` takes the board with `Get<MotorUpdateBoard>(0)`, so its own path stays first.
    static const std::vector<std::string> names{UIPrefabPath, "UI/Board/Common/TopBoard"};
    return names;
}

void MotorUpdateBoard::Reflect(Engine::TypeBuilder<MotorUpdateBoard>& t) {
    t.Field("Ts", &MotorUpdateBoard::Ts)
        .Field("BikeUpgradeItems", &MotorUpdateBoard::BikeUpgradeItems)
        .Field("Name", &MotorUpdateBoard::Name)
        .Field("powScore", &MotorUpdateBoard::powScore)
        .Field("Grade", &MotorUpdateBoard::Grade)
        .Field("Max", &MotorUpdateBoard::Max)
        .Field("BtnSpree", &MotorUpdateBoard::BtnSpree)
        .Field("MaxButton", &MotorUpdateBoard::MaxButton)
        .Field("Cost", &MotorUpdateBoard::Cost)
        .Field("CostNum", &MotorUpdateBoard::CostNum)
        .Field("attItems", &MotorUpdateBoard::attItems)
        .Method("UpdataMax", &MotorUpdateBoard::UpdataMax)
        .Method("OnBtnChangeClick", &MotorUpdateBoard::OnBtnChangeClick);
}

// Does the work of `CoverAndInit` by hand, as this board takes a record and has no `Init`. Null
// comes back when the menu, the bike records or the board is not there.
MotorUpdateBoard* MotorUpdateBoard::Show(int bikeId) {
    ModMenu* menu = ModMenu::Ins();
    GameClient::ModBike* bikes = Client::Bike();
    if (!menu || !bikes) return nullptr;
    auto group = menu->Cover(UIPrefabNames(), "MotorUpdateBoard", false);
    MotorUpdateBoard* board = group ? group->Get<MotorUpdateBoard>(0) : nullptr;
    if (!board) return nullptr;
    // Must precede `SetBikeInfo`: until it is set, the board and its rows return early and draw
    // nothing.
    board->bikeInfo = bikes->GetBikeInfo(bikeId);
    if (ModelShow* show = ModelShow::Ins(); show && board->bikeInfo->Data) show->ShowBike(board->bikeInfo->Data->Prefab);
    board->SetBikeInfo();
    // Sent last, so listeners find the board already filled.
    if (auto* events = Client::EventMgr())
        events->SendEvent(GameClient::EventEnum::UI_EnterMenu, {std::string("OnMotorUpdateBoardInited")});
    return board;
}

// Draws everything from `bikeInfo` and can be repeated after any change. Each call also restarts
// the growth of the rows' bars and the attribute bars.
void MotorUpdateBoard::SetBikeInfo() {
    GameClient::ModBike* bikes = Client::Bike();
    if (!bikeInfo || !bikeInfo->Data || !bikes) return;
    const GameClient::BikeData& row = *bikeInfo->Data;
    SetSprite(Grade, UIDataDef::Get_Bike_Rank_Icon(row.Rank));
    SetText(Name, row.Name);
    UpdatePowScore();
    for (auto& item : BikeUpgradeItems)
        if (BikeUpgradeItem* i = item.get()) i->Refresh();
    // Hidden once the bike has nothing left to raise; the price below is filled either way.
    SetShown(MaxButton, !bikes->IsMaxBike(row.ID));
    SetItemIcon(Cost, row.MaxCost);
    SetText(CostNum, std::to_string(row.MaxCostNum));
    for (auto& bar : attItems)
        if (BikeAttributeItem* b = bar.get()) b->Refresh(*bikeInfo);
}

void MotorUpdateBoard::UpdatePowScore() {
    if (GameClient::ModBike* bikes = Client::Bike(); bikes && bikeInfo && bikeInfo->Data)
        SetText(powScore, std::to_string(bikes->GetBikePowerSocre(bikeInfo->Data->ID)));
}

void MotorUpdateBoard::UpdataMax() {
    GameClient::ModBike* bikes = Client::Bike();
    if (!bikes || !bikeInfo || !bikeInfo->Data) return;
    const GameClient::BikeDataPtr row = bikeInfo->Data;
    // One purchase, paid with `MaxCost`, in place of the single steps paid with `LvUpgradeCost`.
    // The handle in `row` also serves the refusal below.
    if (bikes->UpgradeMaxBike(row->ID)) {
        if (ModelShow* show = ModelShow::Ins()) show->ShowFastUpgradeEffect();
        Play(SfxType::sfx_menu_upgrade);
        SetBikeInfo();
        UpdatePowScore();
        return;
    }
    Play(SfxType::SFX_Cant);
    ShortageTip(row->MaxCost);
    ShopFor(row->MaxCost);
}

// Only opens a dialog with localized texts; the bike and the board stay as they are.
void MotorUpdateBoard::OnBtnChangeClick() {
    CommonDialog::Show(Text("GAMEUI_BTNFIRSTSPREE_ONPOINTERCLICK"), Text("GAMEUI_BTNFIRSTSPREE_ONPOINTERCLICK_1"),
                       Text("GAMEUI_ANDROIDRETURNKEY_UPDATE_2"), nullptr);
}

void MotorUpdateBoard::OnUISpawned() {
    SingleUIStackBehaviour<MotorUpdateBoard>::OnUISpawned();
    if (ModelShow* show = ModelShow::Ins()) {
        show->ChangeCameraPos(ModelShow::CameraPos::MotorUpdateBoard);
        // On a first spawn there may be no bike yet, and `Show` puts it on the stage. A board used
        // before still holds its last bike, which `Show` then replaces with the one asked for.
        if (bikeInfo && bikeInfo->Data) show->ShowBike(bikeInfo->Data->Prefab);
    }
    Replay(Ts);
}

}  // namespace GameUI
