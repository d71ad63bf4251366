/*
 * Fills a list with the sorted prop records, keeps one selected and passes equip, buy and video
 * requests on to the client's records. _data feeds the cells, while CurrentSelectedProp is the
 * record that the detail panel and the buttons work on. Init sets the selection up when the board
 * is spawned; Refresh reads the records again when a page above it closes. What is equipped is
 * read back from the user's record.
 */
#include "screens/menus/rewards/PropBoard.h"

#include "client/Client.h"
#include "client/records/ModItem.h"
#include "race/game/GameModeBase.h"
#include "screens/menus/rewards/MenuUtil.h"
#include "services/ads/ModAds.h"
#include "services/pay/ModIAP.h"
#include "services/pay/ModSpree.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using namespace MenuUtil;
using GameClient::Client;

const std::vector<std::string>& PropBoard::UINames() {
    static const std::vector<std::string> names{UICommonItem::MENU_BACKGROUND, UIPrefabPath, UICommonItem::TOP_BOARD};
    return names;
}

PropBoard* PropBoard::Show(bool destroyBefore) {
    ModMenu* menu = ModMenu::Ins();
    return menu ? menu->BoardOf<PropBoard>(menu->Cover(UINames(), "PropBoard", destroyBefore), 1) : nullptr;
}

void PropBoard::OnUISpawned() {
    Init();
    ModMenu::SendEvent("OnPropBoardInited");
}

void PropBoard::OnUILeaveStack() {
    if (Game::GameModeBase* race = Game::GameModeBase::Ins()) race->Resume();
}

void PropBoard::Reload() {
    GameClient::ModProp* props = Client::Ins ? Client::Prop() : nullptr;
    _data = props ? props->GetSortedInfos() : std::vector<GameClient::PropInfoPtr>{};
    // _data must be replaced before Rebuild, since EntryCount and Entry answer from it; with no
    // prop records the list is empty.
    Rebuild();
}

void PropBoard::Init() {
    canSelect = true;
    Reload();
    const GameClient::UserInfo* user = Me();
    // Index 0 stands when nothing is equipped or the equipped ID is not in the list. With sorted
    // IDs 4, 7, 9 and 7 equipped, the loop leaves index 1.
    currentSelectIndex = 0;
    if (user && !user->EquipedPropList.empty())
        for (size_t i = 0; i < _data.size(); ++i)
            if (_data[i]->Data && _data[i]->Data->ID == user->EquipedPropList.front()) currentSelectIndex = static_cast<int>(i);
    CurrentSelectedProp = _data.empty() ? nullptr : _data[currentSelectIndex];
    MarkSelected(CurrentSelectedProp ? currentSelectIndex : -1);
    SetBtnEquipTxt();
    SetDetailInfo();
    SetActive(AdObject, !TVMode());
}

void PropBoard::Refresh() {
    Reload();
    // The selected record is fetched again by ID because Reload has replaced _data; the count is
    // then read from the fresh record.
    if (CurrentSelectedProp && CurrentSelectedProp->Data)
        if (GameClient::ModProp* props = Client::Prop()) CurrentSelectedProp = props->GetPropInfo(CurrentSelectedProp->Data->ID);
    WriteCount();
}

void PropBoard::RedDotSeen(int id) {
    if (GameClient::ModProp* records = Client::Prop()) records->SetRedPointShowed(id);
}

void PropBoard::ShowCurrent() {
    CurrentSelectedProp = currentSelectIndex >= 0 && currentSelectIndex < EntryCount() ? _data[currentSelectIndex] : nullptr;
    SetDetailInfo();
    SetBtnEquipTxt();
}

void PropBoard::WriteCount() {
    if (!CurrentSelectedProp) return;
    SetText(SelectCount, LocalizedUtil::ToLocalized("GAMEUI_PROPBOARD_SETDETAILINFO") +
                             std::to_string(static_cast<int>(CurrentSelectedProp->Amount())) +
                             LocalizedUtil::ToLocalized("GAMEUI_PROPBOARD_SETDETAILINFO_1"));
}

void PropBoard::SetDetailInfo() {
    if (!CurrentSelectedProp) return;
    const GameClient::PropDataPtr row = CurrentSelectedProp->PropData();
    if (!row) return;
    SetText(Name, row->Name);
    SetText(Description, row->Description);
    SetItemIcon(SelectedProp, row.get());
    SetItemIcon(PropImg, row.get());
    WriteCount();
    SetItemIcon(CostIcon, row->Currency.get());
    SetText(BuyCost, std::to_string(row->CurrencyAmount));
    JumpTo();
}

void PropBoard::SetBtnEquipTxt() {
    const GameClient::UserInfo* user = Me();
    // Only the front of EquipedPropList is compared, as at most one prop is taken into races.
    isEquip = user && CurrentSelectedProp && CurrentSelectedProp->Data && !user->EquipedPropList.empty() &&
              user->EquipedPropList.front() == CurrentSelectedProp->Data->ID;
    SetText(BtnEquipTxt, LocalizedUtil::ToLocalized(isEquip ? "GAMEUI_PROPBOARD_SETBTNEQUIPTXT" : "GAMEUI_PROPBOARD_SETBTNEQUIPTXT_1"));
    SetUISprite(BtnBg, isEquip ? "Button_BG_Common_Disable" : "Button_BG_Common_Active");
}

void PropBoard::OnBtnEquipClick() {
    GameClient::ModProp* props = Client::Prop();
    if (!props) return;
    // isEquip holds what SetBtnEquipTxt last read and picks the direction; the call at the end
    // reads the list again, so flag and caption follow the record.
    if (isEquip) props->RemoveProp();
    else if (CurrentSelectedProp && CurrentSelectedProp->Data) props->EquipProp(CurrentSelectedProp->Data->ID);
    Play(SfxType::SFX_Equip);
    SetBtnEquipTxt();
}

void PropBoard::OnBtnBuyClick() {
    GameClient::ModProp* props = Client::Prop();
    if (!props || !CurrentSelectedProp) return;
    if (props->BuyProp(CurrentSelectedProp)) {
        Play(SfxType::SFX_Buy);
        Tip(LocalizedUtil::ToLocalized("BIKEBOARD_BUY"));
        WriteCount();
        if (CurrentSelectedProp->RedPointState == GameClient::RedPointState::ShouldShow)
            props->SetRedPointShowed(CurrentSelectedProp->Data->ID);
        return;
    }
    Play(SfxType::SFX_Cant);
    const GameClient::PropDataPtr row = CurrentSelectedProp->PropData();
    if (!row || !row->Currency) return;
    Tip(ShortOf(row->Currency.get()));
    // Only the plain ID goes into the lambdas, so they can run after the board has closed. The
    // supply shop is the second choice, opened when ShowCurrencyDialogForAd returns false.
    const int currency = row->Currency->ID;
    auto offer = [currency] {
        if (GameClient::ModIAP* iap = Client::IAP(); iap && !iap->ShowCurrencyDialogForAd(currency))
            iap->ShowShopBoardForSupply(currency);
    };
    GameClient::ModSpree* spree = Client::Spree();
    if (!spree) {
        offer();
        return;
    }
    // The offer waits for the spree's answer and runs on NoRMB alone; with no spree at all it has
    // already run above.
    spree->OnArriveShowPoint(GameClient::ShowPoint::BuyPropFail, [offer](GameClient::SpreeShowState state) {
        if (state == GameClient::SpreeShowState::NoRMB) offer();
    });
}

void PropBoard::OnGetPropsClick() {
    GameClient::ModAds* ads = GameClient::ModAds::Current();
    // With no video ready the tip is all: asking for one anyway would only be refused.
    if (!ads || !GameClient::ModAds::IsVideoReady("")) {
        Tip(LocalizedUtil::ToLocalized("GAMECLIENT_MODADS_SHOWINTERADS"));
        return;
    }
    // The record is held from the click on, so the reward goes to the prop chosen then even if the
    // selection changes during the video. The board may be gone by the end: the amount still
    // changes and only the count label is skipped.
    Engine::Ref<PropBoard> self(this);
    GameClient::PropInfoPtr prop = CurrentSelectedProp;
    ads->ShowVideo("PropBoard", [](GameClient::JObjectRef) {}, [self, prop](GameClient::JObjectRef answer) {
        if (!prop || !GameClient::ModAds::Watched(answer)) return;
        Play(SfxType::SFX_Buy);
        Tip(LocalizedUtil::ToLocalized("BIKEBOARD_BUY"));
        prop->ChangeAmount(PropsPerVideo);
        if (PropBoard* board = self.get()) board->WriteCount();
    });
}

}  // namespace GameUI
