#include "ui/focus/FocusItems.h"

#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Joystick::Kivo {

using Engine::EventSystem;
using Engine::Vector2;
using Engine::Vector3;

namespace {

void ClearSelection() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(nullptr);
}

// A fresh pointer record, as a touch would bring, to every component of the object.
void SendPointer(Engine::GameObject* g, std::string_view message) {
    Engine::PointerEventData e;
    Engine::ExecuteEvents::ExecuteByName(g, message, e);
}

Vector2 BoxSize(const Engine::GameObject* g) {
    const auto* rt = g ? g->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rt) return {};
    const Engine::Rect r = rt->worldRect();
    return {r.width, r.height};
}

}  // namespace

FocusItemKivo::~FocusItemKivo() = default;

Vector3 FocusItemKivo::GetFocusEffectPos() {
    Vector3 centre = GetScreenPos();
    if (auto* rt = GetComponent<Engine::RectTransform>()) {
        worldCorners = rt->GetWorldCorners();
        centre = (worldCorners[0] + worldCorners[2]) * 0.5f;
    }
    return centre + Vector3(Offset.x, Offset.y, 0);
}

Vector2 FocusItemKivo::GetFocusEffectSize() {
    return BoxSize(gameObject());
}

void FocusItemButton::OnFocused(FocusItemBase*) {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void FocusItemButton::OnLostFocuse(FocusItemBase*) {
    ClearSelection();
}

void FocusItemSlider::Awake() {
    FocusItemButton::Awake();
    if (Handle) return;
    if (auto* slider = GetComponent<Engine::Slider>())
        if (Engine::RectTransform* h = slider->handleRect.get()) Handle = h->transform();
}

Vector3 FocusItemSlider::GetFocusEffectPos() {
    Engine::Transform* h = Handle.get();
    if (!h) return FocusItemKivo::GetFocusEffectPos();
    if (auto* rt = h->gameObject()->GetComponent<Engine::RectTransform>()) rt->ForceUpdateRectTransforms();
    return h->position();
}

Vector2 FocusItemSlider::GetFocusEffectSize() {
    Engine::Transform* h = Handle.get();
    return h ? BoxSize(h->gameObject()) : FocusItemKivo::GetFocusEffectSize();
}

FocusItemBase* FocusItemSlider::Get(DirType d, const FocusItemList& list) {
    const bool along = dir == Dir::Hor ? (d == DirType::Left || d == DirType::Right)
                                       : (d == DirType::Up || d == DirType::Down);
    return along ? this : FocusItemButton::Get(d, list);
}

void FocusItemPointerClick::OnConfirmUp() {
    SendPointer(gameObject(), "OnPointerClick");
}
void FocusItemPointerClick::OnFocused(FocusItemBase*) {
    ClearSelection();
}
void FocusItemPointerClick::OnLostFocuse(FocusItemBase*) {
    ClearSelection();
}

void FocusItemPointerUpDown::OnConfirmDown() {
    FirstFocus = true;
    SendPointer(gameObject(), "OnPointerDown");
}
void FocusItemPointerUpDown::OnConfirmUp() {
    SendPointer(gameObject(), "OnPointerUp");
}
void FocusItemPointerUpDown::OnFocused(FocusItemBase*) {
    ClearSelection();
}
void FocusItemPointerUpDown::OnLostFocuse(FocusItemBase*) {
    ClearSelection();
}

void FocusEnhancedCell::Awake() {
    FocusItemPointerClick::Awake();
    if (!cellView) cellView = GetComponent<Engine::ListViewCell>();
}

void FocusEnhancedCell::FindScroller() {
    if (Scroller) return;
    if (Engine::Transform* p = transform()->parent())
        Scroller = p->gameObject()->GetComponentInParent<Engine::ListView>(true);
}

void FocusEnhancedCell::OnFocused(FocusItemBase* lastFocus) {
    FocusItemPointerClick::OnFocused(lastFocus);
    FindScroller();
    if (Engine::ListViewCell* cell = cellView.get()) JumpTo(cell->dataIndex);
    if (ClickOnFocus) OnConfirmDown();
}

void FocusEnhancedCell::JumpTo(int index) {
    Engine::ListView* list = Scroller.get();
    if (!list) return;
    const int n = list->numberOfCells();
    const float offset = n > 1 ? static_cast<float>(index) / static_cast<float>(n - 1) : 0.0f;
    list->JumpTo(index, offset, offset, true, kJumpSeconds);
}

}  // namespace Joystick::Kivo

namespace Joystick::Other {

void SelectedFocusListCell::OnFocused(FocusItemBase* lastFocus) {
    if (!lastFocus || dynamic_cast<SelectedFocusListCell*>(lastFocus)) {
        FocusEnhancedCell::OnFocused(lastFocus);
        return;
    }
    // The focus enters the list from elsewhere: it goes on to the selected cell.
    FindScroller();
    Engine::ListView* list = Scroller.get();
    FocusManager* manager = FocusManager::Ins();
    if (!list || !manager) return;
    for (ISelectCell* cell : list->gameObject()->GetComponentsInChildren<ISelectCell>())
        if (cell->Selected())
            if (Engine::GameObject* g = cell->CellObject())
                if (FocusItemBase* focusable = g->GetComponent<FocusItemBase>()) manager->Focus(focusable);
}

}  // namespace Joystick::Other
