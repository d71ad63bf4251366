#pragma once
// The weapon board: every weapon in a list, the selected one's detail, buying the weapons used up
// in races by the piece, and the equip button that chooses the selected weapon or, on the chosen
// one, gives the choice back to the default weapon.
#include <string>
#include <vector>

#include "client/records/ModWeapon.h"
#include "screens/menus/rewards/ItemListBoard.h"
#include "ui/controls/SmallControls.h"

namespace GameUI {

class WeaponItem : public ItemCell {
    VANTOR_COMPONENT(WeaponItem, ItemCell, "GameUI.WeaponItem")
public:
    static void Reflect(Engine::TypeBuilder<WeaponItem>&) {}
};

class WeaponBoard : public ItemListBoard {
    VANTOR_COMPONENT(WeaponBoard, ItemListBoard, "GameUI.WeaponBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/WeaponBoard/WeaponBoard";
    static const std::vector<std::string>& UINames();

    std::vector<GameClient::WeaponInfoPtr> _data;
    GameClient::WeaponInfoPtr CurrentWeapon;
    Engine::Ref<Engine::Text> Name, Description, SelectCount, BuyCost, BtnEquipTxt, weaponDesc;
    Engine::Ref<Engine::Image> SelectedWeaponImg, CostIcon, BtnBg;
    Engine::Ref<Engine::GameObject> DefaulWeapon, BtnEquip, BtnBuy;
    bool isEquip = false;

    static WeaponBoard* Show(bool destroyBefore = false);
    void Init();
    void OnBtnBuyClick();
    void OnBtnEquipClick();

    static void Reflect(Engine::TypeBuilder<WeaponBoard>& t) {
        t.Field("Name", &WeaponBoard::Name)
            .Field("Description", &WeaponBoard::Description)
            .Field("SelectCount", &WeaponBoard::SelectCount)
            .Field("BuyCost", &WeaponBoard::BuyCost)
            .Field("BtnEquipTxt", &WeaponBoard::BtnEquipTxt)
            .Field("weaponDesc", &WeaponBoard::weaponDesc)
            .Field("SelectedWeaponImg", &WeaponBoard::SelectedWeaponImg)
            .Field("CostIcon", &WeaponBoard::CostIcon)
            .Field("BtnBg", &WeaponBoard::BtnBg)
            .Field("DefaulWeapon", &WeaponBoard::DefaulWeapon)
            .Field("BtnEquip", &WeaponBoard::BtnEquip)
            .Field("BtnBuy", &WeaponBoard::BtnBuy)
            .Method("OnBtnBuyClick", &WeaponBoard::OnBtnBuyClick)
            .Method("OnBtnEquipClick", &WeaponBoard::OnBtnEquipClick);
    }

protected:
    int EntryCount() const override { return static_cast<int>(_data.size()); }
    const char* CellName() const override { return "weaponItem"; }
    GameClient::ItemInfo& Entry(int i) const override { return *_data[i]; }
    void ShowCurrent() override;
    void RedDotSeen(int id) override;

private:
    void SetDetailInfo();
    void SetBtnEquipTxt();
    std::string CountText() const;
};

// The main menu's weapon mark: never shown.
class WeaponRedPoint : public RedPoint {
    VANTOR_COMPONENT(WeaponRedPoint, RedPoint, "GameUI.WeaponRedPoint")
public:
    static void Reflect(Engine::TypeBuilder<WeaponRedPoint>&) {}
};

}  // namespace GameUI
