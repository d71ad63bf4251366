/*
 * Shows the weapons in the weapon module's order and handles buying and equipping the selected
 * one. Init loads the list, selects the player's chosen weapon and draws its detail; ShowCurrent
 * draws it again from the current index. Detail and buttons read CurrentWeapon, which has to
 * follow currentSelectIndex. isEquip carries the last drawn equip state into the next click, so
 * SetBtnEquipTxt has to run after a change of selection or of the player's choice.
 */
#include "screens/menus/rewards/WeaponBoard.h"

#include "client/Client.h"
#include "client/DataDef.h"
#include "client/records/ModItem.h"
#include "engine/core/Log.h"
#include "screens/menus/rewards/MenuUtil.h"
#include "services/pay/ModIAP.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using namespace MenuUtil;
using GameClient::Client;

const std::vector<std::string>& WeaponBoard::UINames() {
    static const std::vector<std::string> names{UICommonItem::MENU_BACKGROUND, UIPrefabPath, UICommonItem::TOP_BOARD};
    return names;
}

WeaponBoard* WeaponBoard::Show(bool destroyBefore) {
    ModMenu* menu = ModMenu::Ins();
    WeaponBoard* board = menu ? menu->BoardOf<WeaponBoard>(menu->Cover(UINames(), "WeaponBoard", destroyBefore), 1) : nullptr;
    if (!board) return nullptr;
    board->Init();
    ModMenu::SendEvent("OnWeaponBoardInited");
    return board;
}

void WeaponBoard::Init() {
    const GameClient::ModWeapon* weapons = Client::Ins ? Client::Weapon() : nullptr;
    // Filled before Rebuild, since EntryCount and Entry read it. Without a client or weapon module
    // the list is empty and nothing gets selected.
    _data = weapons ? weapons->GetSortedInfo() : std::vector<GameClient::WeaponInfoPtr>{};
    Rebuild();
    const int chosen = Me() ? Me()->ChoosedWeaponID() : 0;
    auto indexOf = [this](int id) {
        for (size_t i = 0; i < _data.size(); ++i)
            if (_data[i]->Data && _data[i]->Data->ID == id) return static_cast<int>(i);
        return -1;
    };
    currentSelectIndex = indexOf(chosen);
    // indexOf gives -1 for an id that is not listed; max turns a missing default into 0, which
    // exists because the list is not empty here.
    if (currentSelectIndex < 0 && !_data.empty()) {
        // A chosen weapon the list lacks (a row gone from the data): the default weapon, else the first.
        currentSelectIndex = std::max(0, indexOf(GameClient::DataDef::DefalutWeapon()));
        Engine::Debug::LogWarning("[WeaponBoard] no entry for the chosen weapon " + std::to_string(chosen) +
                                  "; showing " + std::to_string(_data[currentSelectIndex]->Data->ID));
    }
    // The index is still negative only when the list is empty.
    CurrentWeapon = currentSelectIndex >= 0 ? _data[currentSelectIndex] : nullptr;
    MarkSelected(currentSelectIndex);
    SetDetailInfo();
    SetBtnEquipTxt();
}

void WeaponBoard::RedDotSeen(int id) {
    if (GameClient::ModWeapon* records = Client::Weapon()) records->SetRedPointShowed(id);
}

void WeaponBoard::ShowCurrent() {
    // An index outside the list selects nothing, and the equip button then shows as not equipped.
    CurrentWeapon = currentSelectIndex >= 0 && currentSelectIndex < EntryCount() ? _data[currentSelectIndex] : nullptr;
    SetDetailInfo();
    SetBtnEquipTxt();
}

// CurrentWeapon must be set; both callers check it first. The cast drops any fraction of the
// amount.
std::string WeaponBoard::CountText() const {
    return LocalizedUtil::ToLocalized("GAMEUI_PROPBOARD_SETDETAILINFO") +
           std::to_string(static_cast<int>(CurrentWeapon->Amount())) +
           LocalizedUtil::ToLocalized("GAMEUI_PROPBOARD_SETDETAILINFO_1") +
           LocalizedUtil::ToLocalized("GAMEUI_WEAPONBOARD_SETDETAILINFO_1");
}

void WeaponBoard::SetDetailInfo() {
    // With no weapon or no row the detail keeps what it last showed.
    if (!CurrentWeapon) return;
    const GameClient::WeaponDataPtr row = CurrentWeapon->WeaponData();
    if (!row) return;
    SetText(Name, row->Name);
    SetText(Description, CurrentWeapon->AbilityDesc());
    SetItemIcon(SelectedWeaponImg, row.get());
    SetText(weaponDesc, row->Description);
    // Exactly one of the two is on: weapons used up by the piece get the buy button, the others
    // the DefaulWeapon object.
    SetActive(DefaulWeapon, !row->Consum);
    SetActive(BtnBuy, row->Consum);
    if (row->Consum) {
        SetItemIcon(CostIcon, row->Currency.get());
        SetText(BuyCost, std::to_string(row->CurrencyAmount));
        SetText(SelectCount, CountText());
    } else {
        SetText(SelectCount, LocalizedUtil::ToLocalized("GAMEUI_WEAPONBOARD_SETDETAILINFO"));
    }
    JumpTo();
}

void WeaponBoard::SetBtnEquipTxt() {
    const int chosen = Me() ? Me()->ChoosedWeaponID() : 0;
    isEquip = CurrentWeapon && CurrentWeapon->Data && CurrentWeapon->Data->ID == chosen;
    SetText(BtnEquipTxt, LocalizedUtil::ToLocalized(isEquip ? "GAMEUI_PROPBOARD_SETBTNEQUIPTXT" : "GAMEUI_PROPBOARD_SETBTNEQUIPTXT_1"));
    SetUISprite(BtnBg, isEquip ? "Button_BG_Common_Disable" : "Button_BG_Common_Active");
}

void WeaponBoard::OnBtnBuyClick() {
    if (!CurrentWeapon) return;
    GameClient::ModWeapon* weapons = Client::Weapon();
    const GameClient::WeaponDataPtr row = CurrentWeapon->WeaponData();
    if (weapons && weapons->BuyWeapon(CurrentWeapon)) {
        Play(SfxType::SFX_Buy);
        // A purchase changes the count, so only that text is redrawn.
        SetText(SelectCount, CountText());
        // Buying a weapon also counts as having seen it, so a pending red point is settled here.
        if (CurrentWeapon->RedPointState == GameClient::RedPointState::ShouldShow)
            weapons->SetRedPointShowed(CurrentWeapon->Data->ID);
        return;
    }
    Play(SfxType::SFX_Cant);
    // A weapon without a currency leaves it at the refusal sound, as there is nothing to top up.
    if (!row || !row->Currency) return;
    Tip(ShortOf(row->Currency.get()));
    // The shop opens only when the dialog call returns false, so the player gets one offer, not
    // both.
    if (GameClient::ModIAP* iap = Client::IAP(); iap && !iap->ShowCurrencyDialogForAd(row->Currency->ID))
        iap->ShowShopBoardForSupply(row->Currency->ID);
}

void WeaponBoard::OnBtnEquipClick() {
    GameClient::UserInfo* user = Me();
    if (!user || !CurrentWeapon) return;
    const GameClient::WeaponDataPtr row = CurrentWeapon->WeaponData();
    // Pressing the button on the equipped weapon goes back to the default. If the default is
    // itself the chosen one there is nothing to fall back to, so the press is refused and the
    // choice stays.
    if (isEquip) {
        const int fallback = GameClient::DataDef::DefalutWeapon();
        if (user->ChoosedWeaponID() != fallback) {
            user->SetChoosedWeaponID(fallback);
        } else {
            Tip(LocalizedUtil::ToLocalized("GAMEUI_WEAPONBOARD_ONBTNEQUIPCLICK"));
            Play(SfxType::SFX_Cant);
        }
    } else if (row && row->Consum && CurrentWeapon->Amount() <= 0) {
        // A consumable with no pieces left cannot be equipped.
        Tip(LocalizedUtil::ToLocalized("GAMEUI_WEAPONBOARD_ONBTNEQUIPCLICK_1"));
        Play(SfxType::SFX_Cant);
    } else {
        Play(SfxType::SFX_Equip);
        user->SetChoosedWeaponID(CurrentWeapon->Data->ID);
    }
    // Run after every outcome, so that isEquip is right for the next press.
    SetBtnEquipTxt();
}

}  // namespace GameUI
