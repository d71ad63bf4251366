#pragma once
// The prop board: every race prop in a list, the selected one's detail, buying one for its
// currency, three for a watched video, and equipping one (at most one is taken into races). Opened
// from a paused race it resumes the race when it leaves the stack.
#include <string>
#include <vector>

#include "client/records/ModProp.h"
#include "screens/menus/rewards/ItemListBoard.h"
#include "ui/controls/SmallControls.h"

namespace GameUI {

class PropItem : public ItemCell {
    VANTOR_COMPONENT(PropItem, ItemCell, "GameUI.PropItem")
public:
    static void Reflect(Engine::TypeBuilder<PropItem>&) {}
};

class PropBoard : public ItemListBoard {
    VANTOR_COMPONENT(PropBoard, ItemListBoard, "GameUI.PropBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/PropBoard/PropBoard";
    static const std::vector<std::string>& UINames();
    static constexpr int PropsPerVideo = 3;

    std::vector<GameClient::PropInfoPtr> _data;
    GameClient::PropInfoPtr CurrentSelectedProp;
    Engine::Ref<Engine::Text> Name, Description, SelectCount, BuyCost, BtnEquipTxt;
    Engine::Ref<Engine::Image> SelectedProp, PropImg, CostIcon, BtnBg;
    Engine::Ref<Engine::GameObject> AdObject, BtnEquip;
    bool isEquip = false;

    static PropBoard* Show(bool destroyBefore = false);
    void Init();
    void Refresh();
    void OnBtnBuyClick();
    void OnBtnEquipClick();
    // Three of the selected prop after a video reported as watched to its end.
    void OnGetPropsClick();

    void OnUISpawned() override;
    void OnUIDeCover() override { Refresh(); }
    void OnUIDeOverlay() override { Refresh(); }
    void OnUILeaveStack() override;

    static void Reflect(Engine::TypeBuilder<PropBoard>& t) {
        t.Field("Name", &PropBoard::Name)
            .Field("Description", &PropBoard::Description)
            .Field("SelectCount", &PropBoard::SelectCount)
            .Field("BuyCost", &PropBoard::BuyCost)
            .Field("BtnEquipTxt", &PropBoard::BtnEquipTxt)
            .Field("SelectedProp", &PropBoard::SelectedProp)
            .Field("PropImg", &PropBoard::PropImg)
            .Field("CostIcon", &PropBoard::CostIcon)
            .Field("BtnBg", &PropBoard::BtnBg)
            .Field("AdObject", &PropBoard::AdObject)
            .Field("BtnEquip", &PropBoard::BtnEquip)
            .Method("Refresh", &PropBoard::Refresh)
            .Method("OnBtnBuyClick", &PropBoard::OnBtnBuyClick)
            .Method("OnBtnEquipClick", &PropBoard::OnBtnEquipClick)
            .Method("OnGetPropsClick", &PropBoard::OnGetPropsClick);
    }

protected:
    int EntryCount() const override { return static_cast<int>(_data.size()); }
    const char* CellName() const override { return "propItem"; }
    GameClient::ItemInfo& Entry(int i) const override { return *_data[i]; }
    void ShowCurrent() override;
    void RedDotSeen(int id) override;

private:
    void Reload();
    void SetDetailInfo();
    void SetBtnEquipTxt();
    void WriteCount();
};

// The main menu's prop mark: never shown.
class PropRedPoint : public RedPoint {
    VANTOR_COMPONENT(PropRedPoint, RedPoint, "GameUI.PropRedPoint")
public:
    static void Reflect(Engine::TypeBuilder<PropRedPoint>&) {}
};

}  // namespace GameUI
