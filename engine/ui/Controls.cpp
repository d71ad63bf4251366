/*
 * Holds the behaviour of the controls: how input and setters change their state and when listeners
 * hear of it. Toggles, sliders and input fields pass each change through one private method, Apply
 * or Set, which drops a value equal to the current one, stores the new one, updates the visuals
 * and invokes onValueChanged last. Listeners therefore see a control already up to date. Pointer
 * and key handlers test IsInteractable first, while the value setters do not, so code can still
 * change a control the player cannot use.
 */
#include "engine/ui/Controls.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

// OnPointerUp clears the flag without this test, so a control that turns non-interactable during a
// press is still released.
void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    down_ = true;
    Select();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

// ----- toggles -----

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // `on` must already read as on: SetIsOn(false) is refused for the others when allowSwitchOff
    // is false and no other toggle of the group is on.
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.get()) {
        auto& list = g->toggles_;
        // Nothing here removes a toggle from the list on disable, so enabling it again must not
        // add it twice.
        if (std::find_if(list.begin(), list.end(), [&](const Ref<Toggle>& t) { return t.get() == this; }) == list.end())
            list.emplace_back(this);
        // The last one enabled wins: if A, B and C all start on and are enabled in that order, B
        // switches A off, C switches B off, and C stays on.
        if (isOn_) g->NotifyToggleOn(this);
    }
    // Set directly, because Apply does not run for a value that was loaded rather than changed.
    if (Graphic* gr = graphic.get()) gr->SetEnabled(isOn_);
}

void Toggle::Apply(bool v, bool notify) {
    if (v == isOn_) return;
    ToggleGroup* g = group.get();
    // Stored before the group is told. NotifyToggleOn switches the others off through SetIsOn,
    // which looks for another toggle that is on and has to find this one.
    isOn_ = v;
    if (Graphic* gr = graphic.get()) gr->SetEnabled(v);
    if (v && g) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(v);
}

void Toggle::SetIsOn(bool v) {
    ToggleGroup* g = group.get();
    // With A on and B off, A.SetIsOn(false) changes nothing; B.SetIsOn(true) marks B first, and
    // then A may go off.
    if (!v && isOn_ && g && !g->allowSwitchOff) {
        // Only another toggle coming on may switch this one off.
        bool other = false;
        for (auto& r : g->toggles_)
            if (Toggle* t = r.get(); t && t != this && t->isOn_) other = true;
        if (!other) return;
    }
    Apply(v, true);
}
void Toggle::SetIsOnWithoutNotify(bool v) { Apply(v, false); }

void Toggle::OnPointerClick(PointerEventData& e) { OnSubmit(); }

void Toggle::OnSubmit() {
    if (!IsInteractable()) return;
    if (isOn_ && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

// ----- sliders -----

float Slider::Clamp(float v) const {
    // The bounds are put in order first, so a range given as 10 to 0 clamps to 0..10.
    v = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}
void Slider::Set(float v, bool notify) {
    // Clamped before the comparison: setting 5 on a 0..1 slider already at 1 is no change and
    // invokes nothing.
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its place in the range has moved. The same
    // holds for the maximum: value 5 in 0..10 fills half, and in 0..20 a quarter.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
}
float Slider::normalizedValue() const {
    // An empty range has no proportion to work out, so it counts as the start.
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}
// Whole numbers round the result: on 0..4, asking for 0.3 gives 1.2, stored as 1, which reads back
// as 0.25.
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(min_, max_, v)); }
namespace {
bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

void Slider::UpdateVisuals() {
    const int axis = Horizontal(direction) ? 0 : 1;
    const bool reversed = Reversed(direction);
    const float v = normalizedValue();
    // Replaces the slider's own axis in a copy of the anchor, so the anchors across it keep their
    // layout.
    auto with = [axis](Vector2 a, float x) {
        a[axis] = x;
        return a;
    };
    if (RectTransform* f = fillRect.get()) {
        // At v = 0.25 the fill spans 0 to 0.25; reversed, it spans 0.75 to 1 and the handle sits
        // at 0.75.
        f->SetAnchorMin(with(f->anchorMin(), reversed ? 1.0f - v : 0.0f));
        f->SetAnchorMax(with(f->anchorMax(), reversed ? 1.0f : v));
    }
    if (RectTransform* h = handleRect.get()) {
        const float at = reversed ? 1.0f - v : v;
        h->SetAnchorMin(with(h->anchorMin(), at));
        h->SetAnchorMax(with(h->anchorMax(), at));
    }
}

void Slider::OnMove(MoveDirection move) {
    if (!IsInteractable()) return;
    const bool horizontal = Horizontal(direction);
    int sign = 0;
    if (horizontal && (move == MoveDirection::Left || move == MoveDirection::Right))
        sign = move == MoveDirection::Right ? 1 : -1;
    else if (!horizontal && (move == MoveDirection::Up || move == MoveDirection::Down))
        sign = move == MoveDirection::Up ? 1 : -1;
    if (sign == 0) return;
    // Keys follow the screen, not the value: on a RightToLeft slider, Left raises it.
    if (Reversed(direction)) sign = -sign;
    // A tenth of a short range would round straight back: on 0..4 with whole numbers, 2 + 0.4
    // becomes 2 again. Hence the fixed step of 1.
    const float step = whole_ ? 1.0f : (max_ - min_) * 0.1f;
    SetValue(value_ + sign * step);
}

// ----- scroll views -----

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::scrollRange() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {0, 0};
    const Rect cr = c->rect(), vr = v->rect();
    // Content 300 wide in a 200 wide view can move 100; smaller content gives 0, not a negative
    // range.
    return {std::max(0.0f, cr.width - vr.width), std::max(0.0f, cr.height - vr.height)};
}

float ScrollRect::horizontalNormalizedPosition() const {
    RectTransform* c = content.get();
    const Vector2 range = scrollRange();
    if (!c || range.x <= 0) return 0.0f;
    // Content moves left to show its right side, so x runs from 0 down to -range: x = -25 with a
    // range of 100 is 0.25.
    return Mathf::Clamp01(-c->anchoredPosition().x / range.x);
}
float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content.get();
    const Vector2 range = scrollRange();
    // Content that fits counts as being at the top, which is 1 on this axis.
    if (!c || range.y <= 0) return 1.0f;
    // Content moves up to show its lower part, and 1 is the top: y = 50 with a range of 200 is
    // 0.75.
    return Mathf::Clamp01(1.0f - c->anchoredPosition().y / range.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    RectTransform* c = content.get();
    if (!c || !horizontal) return;
    // Kept to tell whether the move changed anything once clamped; listeners are called only then.
    const Vector2 before = normalizedPosition();
    const Vector2 a = c->anchoredPosition();
    c->SetAnchoredPosition({-Mathf::Clamp01(v) * scrollRange().x, a.y});
    if (normalizedPosition() != before) onValueChanged.Invoke(normalizedPosition());
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    RectTransform* c = content.get();
    if (!c || !vertical) return;
    const Vector2 before = normalizedPosition();
    const Vector2 a = c->anchoredPosition();
    c->SetAnchoredPosition({a.x, (1.0f - Mathf::Clamp01(v)) * scrollRange().y});
    if (normalizedPosition() != before) onValueChanged.Invoke(normalizedPosition());
}
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    // Each axis reports for itself, so changing both invokes onValueChanged twice, the first time
    // with the old vertical position.
    SetHorizontalNormalizedPosition(v.x);
    SetVerticalNormalizedPosition(v.y);
}

// ----- input fields -----

namespace {
// Cuts UTF-8 text after `limit` characters.
std::string CutChars(std::string s, int limit) {
    if (limit <= 0) return s;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character. Skipping them means a cut falls only
        // where a new character starts: "añb" is four bytes, and a limit of 2 keeps the first
        // three.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (count == limit) {
            s.resize(i);
            break;
        }
        ++count;
    }
    return s;
}
}  // namespace

void InputField::Set(std::string v, bool notify) {
    // Cut before the comparison, so typing into a full field leaves the text equal and invokes
    // nothing.
    v = CutChars(std::move(v), characterLimit);
    if (v == text_) return;
    text_ = std::move(v);
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(text_);
}
void InputField::SetText(std::string v) { Set(std::move(v), true); }
void InputField::SetTextWithoutNotify(std::string v) { Set(std::move(v), false); }

void InputField::UpdateVisuals() {
    // What the player typed is shown as typed: markup in it never styles the field.
    if (Text* t = textComponent.get()) {
        if (isPassword) {
            size_t characters = 0;
            // Counts every byte that starts a character, so "añb" shows three asterisks, not four.
            for (unsigned char c : text_) characters += (c & 0xC0) != 0x80;
            t->SetPlainText(std::string(characters, '*'));
        } else {
            t->SetPlainText(text_);
        }
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    Select();
}
void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so a listener that deactivates the field again does not invoke
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}
void InputField::AppendText(std::string_view typed) {
    if (!focused_) return;
    Set(text_ + std::string(typed), true);
}
void InputField::OnPointerClick(PointerEventData& e) { ActivateInputField(); }
void InputField::OnDeselect() {
    Selectable::OnDeselect();
    // Losing the selection ends the edit; this is how selecting another object takes the focus
    // away.
    DeactivateInputField();
}

}  // namespace Engine
