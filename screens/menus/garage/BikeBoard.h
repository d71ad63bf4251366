#pragma once
// The older garage: the bikes in a list, the picked one on the stage with its upgrade rows in the
// detail panel (each row raises its item one level), bought (after a chance for a gift pack) or
// chosen there. No game road opens it: the developer menu does. While the list glides to the
// current bike (0.2 s) it takes no picks.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListView.h"
#include "screens/menus/garage/GarageBoard.h"
#include "ui/common/Dialogs.h"
#include "ui/controls/SmallControls.h"
#include "ui/focus/FocusItems.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"

namespace GameUI {

class BikeUpgradeItem;

// A cell of the bike list: the selected one shows the block background.
class BikeListItem : public Engine::MonoBehaviour,
                     public Engine::IPointerClickHandler,
                     public Joystick::Other::ISelectCell {
    VANTOR_COMPONENT(BikeListItem, Engine::MonoBehaviour, "GameUI.BikeListItem")
public:
    Engine::Ref<Engine::Image> BG, Icon;
    Engine::Ref<Engine::GameObject> Lock;
    Engine::Ref<GameUI::RedPoint> RedPoint;
    BikeListItemDataPtr Data;
    int DataIndex = -1;
    std::function<void(BikeListItem&)> selected;

    void SetData(int dataIndex, const BikeListItemDataPtr& data);
    void ChooseToShow(bool on);
    void OnPointerClick(Engine::PointerEventData& e) override;

    bool Selected() const override { return selected_; }
    void SetSelected(bool v) override { ChooseToShow(v); }
    Engine::GameObject* CellObject() const override { return gameObject(); }

    void OnDestroy() override;
    static void Reflect(Engine::TypeBuilder<BikeListItem>& t) {
        t.Field("BG", &BikeListItem::BG)
            .Field("Icon", &BikeListItem::Icon)
            .Field("Lock", &BikeListItem::Lock)
            .Field("RedPoint", &BikeListItem::RedPoint);
    }

private:
    void Unsubscribe();
    bool selected_ = false;
};

class BikeBoard : public VantorUI::SingleUIStackBehaviour<BikeBoard>, public Engine::IListViewDataSource {
    VANTOR_COMPONENT(BikeBoard, VantorUI::UIStackBehaviour, "GameUI.BikeBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/BikeBoard/BikeBoard";
    static const std::vector<std::string>& UIPrefabNames();
    static inline bool _CurrentShow = false;

    std::vector<Engine::Ref<UITweener>> Ts;
    std::vector<Engine::Ref<BikeUpgradeItem>> BikeUpgradeItems;
    Engine::Ref<Engine::Text> Name, BuyCost, AbilityText;
    Engine::Ref<Engine::Image> Grade, BuyCostIcon, AbilityBg;
    Engine::Ref<Engine::GameObject> BuyBtn, Max, BtnSpree;
    Engine::Ref<CommonBtn> BtnChoose;

    std::vector<BikeListItemDataPtr> _data;
    Engine::Ref<Engine::ListView> Scroller;
    float CellWidth = 150.0f;  // a cell's extent along the list
    float ScrollTime = 0.2f;

    BikeListItemDataPtr CurrentShowBike;
    int CurrentSelectDataIndex = -1;
    bool canSelect = true;

    // Opens the board on a bike; on a board already up, keeps the bike it shows.
    static BikeBoard* Show(int bikeId);
    void Init(int bikeId);
    void ShowBike();
    // The shown bike's fresh record, the list's selection and lock marks; then the detail panel.
    void UpdateBikeInfo();
    void SetBikeInfo();
    void UpdateBtnSpree();
    void OnBtnPreClick();
    void OnBtnNextClick();
    void OnBtnBuyClick();
    void OnBtnChooseClick();
    void CellViewSelected(BikeListItem& cell);

    int NumberOfCells() const override { return static_cast<int>(_data.size()); }
    float CellHeight(int) const override { return CellWidth; }
    void FillCell(Engine::GameObject* cell, int index) override;

    void OnUISpawned() override;
    void OnUIDespawn() override;
    void OnUIDeCover() override { Reload(); }
    void OnUIDeOverlay() override { Reload(); }
    void Update() override;

    static void Reflect(Engine::TypeBuilder<BikeBoard>& t);

private:
    void LoadEntries();
    void Reload();
    void JumpTo();
    void Buy_();
    float jumpLeft_ = 0;
};

}  // namespace GameUI
