/*
 * Builds a row of cells from the entries a derived board supplies and keeps one of them selected.
 * A cell click goes back to the board, which marks the cell and calls ShowCurrent without moving
 * the list; the arrow buttons go through Step, which also jumps. A jump sets canSelect to false
 * for 0.2 s, and only cell selection heeds it. Cells and entries share their indices, so a derived
 * board must call Rebuild when its entries change.
 */
#include "screens/menus/rewards/ItemListBoard.h"

#include <algorithm>
#include <string>

#include "foundation/scene/Delay.h"
#include "screens/menus/rewards/MenuUtil.h"
#include "ui/focus/FocusManager.h"

namespace GameUI {

void ItemCell::OnPointerClick(Engine::PointerEventData&) {
    ItemListBoard* board = Board.get();
    if (!board) return;
    // Comes first so that the red dot is handled even when CellViewSelected turns the click down
    // during a jump.
    board->CellClicked(DataIndex);
    SetSelected(true);
    board->CellViewSelected(DataIndex);
}

void ItemCell::SetSelected(bool selected) {
    selected_ = selected;
    if (Engine::GameObject* h = Highlight.get()) h->SetActive(selected);
    transform()->SetLocalScale(Engine::Vector3::one());
}

std::pair<int, float> ItemListBoard::JumpTarget(int i, int n) {
    // The start is tested first, so a list of one or two goes to the start. With n = 10, indices 0
    // and 1 give the start, 8 and 9 the end, and 2 to 7 the middle.
    if (i < 2) return {0, 0.0f};
    if (i > n - 3) return {n - 1, 1.0f};
    return {i, 0.5f};
}

void ItemListBoard::Rebuild() {
    for (auto& c : Cells)
        if (ItemCell* cell = c.get()) Engine::Destroy(cell->gameObject());
    Cells.clear();
    ItemCell* prefab = CellViewPrefab.get();
    const int n = EntryCount();
    Engine::RectTransform* list = Container.get();
    if (list) {
        // The container is made exactly as wide as its cells, which JumpTo relies on for its
        // limits; only x changes, the height and y stay as laid out.
        list->SetSizeDelta({CellSize * static_cast<float>(n), list->sizeDelta().y});
        list->SetAnchoredPosition({0, list->anchoredPosition().y});
    }
    for (int i = 0; prefab && i < n; ++i) {
        Engine::GameObject* go = Engine::Instantiate(prefab->gameObject());
        go->SetName(CellName() + std::to_string(i));
        if (list) go->transform()->SetParent(list->transform(), false);
        // Positions are cell centres, hence the half: at a size of 150, cell 2 sits at 375.
        if (auto* rt = go->GetComponent<Engine::RectTransform>())
            rt->SetAnchoredPosition({CellSize * (static_cast<float>(i) + 0.5f), 0});
        // The prefab is inactive and so is its copy until this call.
        go->SetActive(true);
        auto* cell = go->GetComponent<ItemCell>();
        cell->Board = Engine::Ref<ItemListBoard>(this);
        cell->DataIndex = i;
        GameClient::ItemInfo& entry = Entry(i);
        MenuUtil::SetItemIcon(cell->Icon, entry.Data.get());
        MenuUtil::SetText(cell->Count, std::to_string(static_cast<int>(entry.Amount())));
        cell->SetSelected(false);
        // Added in entry order, so Cells[i] shows entry i; MarkSelected and LinkRow depend on
        // that. currentSelectIndex is left alone, and the caller has to mark the selection.
        Cells.emplace_back(cell);
    }
    LinkRow();
}

void ItemListBoard::LinkRow() {
    auto focus = [](Engine::GameObject* g) { return g ? g->GetComponent<Joystick::FocusItemBase>() : nullptr; };
    auto link = [](Joystick::FocusItemBase* from, Joystick::FocusItemBase* left, Joystick::FocusItemBase* right) {
        if (!from) return;
        // A missing neighbour leaves the existing link as it was instead of clearing it.
        if (left) from->Left = Engine::Ref<Joystick::FocusItemBase>(left);
        if (right) from->Right = Engine::Ref<Joystick::FocusItemBase>(right);
    };
    Joystick::FocusItemBase* pre = focus(BtnPre.get());
    Joystick::FocusItemBase* next = focus(BtnNext.get());
    const size_t n = Cells.size();
    // The outer cells link to the arrow buttons, the others to their neighbours. A single cell
    // gets both arrows.
    for (size_t i = 0; i < n; ++i)
        link(focus(Cells[i]->gameObject()), i == 0 ? pre : focus(Cells[i - 1]->gameObject()),
             i + 1 == n ? next : focus(Cells[i + 1]->gameObject()));
    if (n) {
        link(pre, nullptr, focus(Cells.front()->gameObject()));
        link(next, focus(Cells.back()->gameObject()), nullptr);
    }
}

void ItemListBoard::CellClicked(int i) {
    if (i < 0 || i >= EntryCount()) return;
    GameClient::ItemInfo& entry = Entry(i);
    if (entry.RedPointState == GameClient::RedPointState::ShouldShow && entry.Data) RedDotSeen(entry.Data->ID);
}

void ItemListBoard::MarkSelected(int index) {
    for (size_t i = 0; i < Cells.size(); ++i)
        if (ItemCell* cell = Cells[i].get()) cell->SetSelected(static_cast<int>(i) == index);
}

void ItemListBoard::JumpTo() {
    const int n = EntryCount();
    if (n <= 0) return;
    // Set only after the empty check, since the delayed call below is what lifts it again.
    canSelect = false;
    const auto [index, place] = JumpTarget(currentSelectIndex, n);
    // The container is anchored at the view's left edge: the selected cell's left edge goes to the
    // view's start, its centre to the middle or its right edge to the end, as far as the list
    // reaches.
    if (Engine::RectTransform* list = Container.get()) {
        Engine::Transform* parent = list->transform()->parent();
        auto* view = parent ? parent->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
        const float width = view ? view->sizeDelta().x : 0;
        // With cells of 150, a view of 600 and n = 10, index 5 has its centre at 825 and its
        // target at 300, so the list moves to -525. For the end, index 9 gives 525 - 1425 = -900,
        // which is also the lowest place allowed.
        const float centre = CellSize * (static_cast<float>(index) + 0.5f);
        const float target = place * width + (0.5f - place) * CellSize;
        // The min keeps the lower bound at or below 0, as std::clamp requires; a list narrower
        // than the view therefore stays at 0.
        const float lowest = std::min(0.0f, width - CellSize * static_cast<float>(n));
        list->SetAnchoredPosition({std::clamp(target - centre, lowest, 0.0f), list->anchoredPosition().y});
    }
    Engine::Ref<ItemListBoard> self(this);
    Delay::DelayInvoke(this, [self] {
        if (ItemListBoard* b = self.get()) b->canSelect = true;
    }, 0.2f);
}

void ItemListBoard::CellViewSelected(int index) {
    if (!canSelect || index < 0 || index >= EntryCount()) return;
    currentSelectIndex = index;
    MarkSelected(index);
    ShowCurrent();
}

void ItemListBoard::Step(int delta) {
    const int n = EntryCount();
    const int next = currentSelectIndex + delta;
    // A step past either end keeps the index without wrapping round, yet the marking, the jump and
    // ShowCurrent still run, so ShowCurrent must bear being called for an unchanged selection.
    if (next >= 0 && next < n) currentSelectIndex = next;
    MarkSelected(currentSelectIndex);
    JumpTo();
    ShowCurrent();
}

void ItemListBoard::OnBtnPreClick() { Step(-1); }
void ItemListBoard::OnBtnNextClick() { Step(1); }

}  // namespace GameUI
