#pragma once
// What the weapon and prop boards share: a list of cells, one per record, with a selected entry
// shown in a detail panel; a click on a cell, or the previous and next buttons, select another and
// the list jumps so that the selected cell stands at its start, its end or its middle.
#include <utility>
#include <vector>

#include "client/records/Items.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/focus/FocusItems.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

class ItemListBoard;

// One cell: the record's icon and count, and its selection mark.
class ItemCell : public Engine::MonoBehaviour, public Engine::IPointerClickHandler, public Joystick::Other::ISelectCell {
    VANTOR_COMPONENT(ItemCell, Engine::MonoBehaviour, "GameUI.ItemCell")
public:
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Count;
    Engine::Ref<Engine::GameObject> Highlight;
    Engine::Ref<ItemListBoard> Board;
    int DataIndex = 0;

    void OnPointerClick(Engine::PointerEventData& e) override;
    bool Selected() const override { return selected_; }
    void SetSelected(bool selected) override;
    Engine::GameObject* CellObject() const override { return gameObject(); }

    static void Reflect(Engine::TypeBuilder<ItemCell>& t) {
        t.Field("Icon", &ItemCell::Icon).Field("Count", &ItemCell::Count).Field("Highlight", &ItemCell::Highlight);
    }

private:
    bool selected_ = false;
};

class ItemListBoard : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(ItemListBoard, VantorUI::UIStackBehaviour, "GameUI.ItemListBoard")
public:
    Engine::Ref<Engine::RectTransform> Container;
    Engine::Ref<ItemCell> CellViewPrefab;  // an inactive child, copied per record
    Engine::Ref<Engine::GameObject> BtnPre, BtnNext;
    float CellSize = 150;
    int currentSelectIndex = 0;
    bool canSelect = true;
    std::vector<Engine::Ref<ItemCell>> Cells;

    // Where the list jumps for the selected index i of n: the cell index and its place in the view
    // (0 the start, 0.5 the middle, 1 the end).
    static std::pair<int, float> JumpTarget(int i, int n);

    void OnBtnPreClick();
    void OnBtnNextClick();
    // A cell was clicked: nothing while the list jumps.
    void CellViewSelected(int index);

    static void Reflect(Engine::TypeBuilder<ItemListBoard>& t) {
        t.Field("Container", &ItemListBoard::Container)
            .Field("CellViewPrefab", &ItemListBoard::CellViewPrefab)
            .Field("CellSize", &ItemListBoard::CellSize)
            .Field("BtnPre", &ItemListBoard::BtnPre)
            .Field("BtnNext", &ItemListBoard::BtnNext)
            .Method("OnBtnPreClick", &ItemListBoard::OnBtnPreClick)
            .Method("OnBtnNextClick", &ItemListBoard::OnBtnNextClick);
    }

protected:
    virtual int EntryCount() const = 0;
    virtual const char* CellName() const = 0;
    // The record of entry i.
    virtual GameClient::ItemInfo& Entry(int i) const = 0;
    // The entry at currentSelectIndex became the selected one: the detail panel and the equip button.
    virtual void ShowCurrent() = 0;
    // The record's red dot was seen: its module is told.
    virtual void RedDotSeen(int id) = 0;
    // A cell clicked before it is selected: a red dot waiting on its record is seen.
    void CellClicked(int i);

    // One cell per entry, none selected, the list at its start.
    void Rebuild();
    // Only entry `index` selected (none for -1).
    void MarkSelected(int index);
    void JumpTo();

private:
    // The remote steps along the row: cell to cell, and from the arrows into it.
    void LinkRow();
    friend class ItemCell;
    void Step(int delta);
};

}  // namespace GameUI
