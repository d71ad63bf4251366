/*
 * Turns setter calls and pointer events into changes of text, position, visibility and sound. Both
 * spins send a step through one setter, which brings it into range, stores it, writes the text and
 * raises the callback last, so a handler finds the control already up to date. The press effect
 * moves between an idle and a pressed state, with enabling and disabling as further ways back to
 * idle. Widgets are reached through references tested before use, so a control with an unset
 * reference skips that part. The functions at the end load, clone and save the press effect's
 * colour entries.
 */
#include "ui/controls/SmallControls.h"

#include "engine/core/Log.h"
#include "foundation/audio/SfxManager.h"
#include "ui/layers/Layers.h"

#include <string>

void NumSpin::Show() {
    if (Engine::Text* t = NumText.get()) t->SetText(std::to_string(Value));
}

// The bounds have to be in place before SetValue, which clamps against them. The callback is
// stored before it too, so Init itself raises the event once with the clamped start value:
// Init(12, 0, 10, f) calls f(10).
void NumSpin::Init(int value, int min, int max, std::function<void(int)> onValueChanged) {
    Min = min;
    Max = max;
    Show();
    OnValueChanged = std::move(onValueChanged);
    SetValue(value);
}

void NumSpin::SetValue(int value) {
    Value = value < Min ? Min : (value > Max ? Max : value);
    Show();
    if (OnValueChanged) OnValueChanged(Value);
}

// Ends in SetIndex, so the callback runs once during Init with the option really chosen, unless
// the list is empty.
void OptionSpin::Init(std::vector<std::string> options, int index, bool loop,
                      std::function<void(int, const std::string&)> onOptionChanged) {
    Options = std::move(options);
    Index = index;
    Loop = loop;
    OnOptionChanged = std::move(onOptionChanged);
    SetIndex(index);
}

// An index outside the list goes to an end, not to a remainder. With three options, -1 gives 2
// when Loop is set and 0 when it is not; 5 gives 0 with Loop and 2 without. An empty list logs an
// error, sets Index to 0 and returns before the text or callback is touched.
void OptionSpin::SetIndex(int index) {
    const int n = static_cast<int>(Options.size());
    if (n == 0) {
        Engine::Debug::LogError("OptionSpin " + name() + " has no options");
        Index = 0;
        return;
    }
    Index = index;
    if (index < 0)
        Index = Loop ? n - 1 : 0;
    else if (index >= n)
        Index = Loop ? 0 : n - 1;
    if (Engine::Text* t = OptText.get()) t->SetText(Options[Index]);
    if (OnOptionChanged) OnOptionChanged(Index, Options[Index]);
}

std::string OptionSpin::Value() const {
    // The range test matters because Index and Options are also public, reflected fields that can
    // be changed without SetIndex.
    return Index >= 0 && Index < static_cast<int>(Options.size()) ? Options[Index] : std::string();
}

void CostBtn::SetData(Engine::Sprite* icon, int cost, const std::string& txt) {
    if (Engine::Image* i = CostIcon.get()) i->SetSprite(icon);
    if (Engine::Text* t = CostTxt.get()) t->SetText(std::to_string(cost));
    if (Engine::Text* t = Txt.get()) t->SetText(txt);
}

namespace GameUI {

// The result is measured from the track's centre, hence the half width taken off: a width of 200
// and a Value of 0.25 give 50 - 100 = -50. The argument is ignored, and Value is not clamped, so
// 1.5 lands beyond the right end.
float VantorSlider::GetTargetX(float) const {
    const Engine::RectTransform* track = Parent.get();
    if (!track) return 0.0f;
    const float width = track->sizeDelta().x;
    return width * Value - width * 0.5f;
}

void VantorSlider::Update() {
    if (Engine::RectTransform* p = Point.get())
        p->SetAnchoredPosition({GetTargetX(), p->anchoredPosition().y});
}

void BtnPressEffect::ShowObjects(bool show) {
    for (auto& r : objList)
        if (Engine::GameObject* g = r.get()) g->SetActive(show);
}

void BtnPressEffect::ResetTweens() {
    for (auto& r : tweenList)
        if (UITweener* t = r.get()) t->ResetToBeginning();
}

// Also hides objects left showing when the component was disabled in mid-press, since OnDisable
// does not touch them.
void BtnPressEffect::OnEnable() {
    pressed_ = false;
    ShowObjects(false);
    ResetTweens();
}

void BtnPressEffect::OnDisable() {
    pressed_ = false;
    ResetTweens();
    for (auto& r : tweenList)
        if (UITweener* t = r.get()) t->SetEnabled(false);
}

void BtnPressEffect::OnPointerDown(Engine::PointerEventData&) {
    pressed_ = true;
    ShowObjects(true);
    for (auto& r : tweenList)
        if (UITweener* t = r.get()) {
            // OnDisable switches the tweens off, so they are enabled again here; the reset makes a
            // repeated press start from the beginning.
            t->SetEnabled(true);
            t->ResetToBeginning();
            t->PlayForward();
        }
}

void BtnPressEffect::Release() {
    pressed_ = false;
    ShowObjects(false);
    ResetTweens();
}

void BtnAudio::OnPointerClick(Engine::PointerEventData&) {
    if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(Type);
}

void BtnBack::OnPointerClick(Engine::PointerEventData&) {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
}

void RedPoint::SetState(bool show) {
    if (Engine::GameObject* g = Mark.get()) g->SetActive(show);
}

void SnapController::OnBeginDrag(Engine::PointerEventData&) {
    if (Engine::ListView* list = Scroller.get()) list->snapping = false;
}

void SnapController::OnEndDrag(Engine::PointerEventData&) {
    if (Engine::ListView* list = Scroller.get()) list->snapping = true;
}

}  // namespace GameUI

using ACTextFX = GameUI::BtnPressEffect::ACTextFX;

// A missing key leaves that field of `out` as it was, while a key with an unreadable value fails
// the whole entry. Fields read before the failure have already been written to `out`.
bool Engine::FieldTraits<ACTextFX>::Read(const Value& v, ACTextFX& out, FieldContext& ctx) {
    if (v.kind != Value::Kind::Map) return false;
    if (const Value* c = v.Find("NormalColor"); c && !FieldTraits<Color>::Read(*c, out.NormalColor, ctx))
        return false;
    if (const Value* c = v.Find("PressColor"); c && !FieldTraits<Color>::Read(*c, out.PressColor, ctx))
        return false;
    if (const Value* g = v.Find("MGObj"); g && !FieldTraits<Ref<Graphic>>::Read(*g, out.MGObj, ctx))
        return false;
    return true;
}

void Engine::FieldTraits<ACTextFX>::Copy(ACTextFX& dst, const ACTextFX& src, const CloneMap& map) {
    dst.NormalColor = src.NormalColor;
    dst.PressColor = src.PressColor;
    // Colours are plain values; the reference goes through its own traits with the clone map.
    FieldTraits<Ref<Graphic>>::Copy(dst.MGObj, src.MGObj, map);
}

Engine::Value Engine::FieldTraits<ACTextFX>::Write(const ACTextFX& fx) {
    Value v;
    v.kind = Value::Kind::Map;
    // These keys must match the ones Read looks up, or a saved entry would lose the field on
    // loading.
    v.members = {{"NormalColor", FieldTraits<Color>::Write(fx.NormalColor)},
                 {"PressColor", FieldTraits<Color>::Write(fx.PressColor)},
                 {"MGObj", FieldTraits<Ref<Graphic>>::Write(fx.MGObj)}};
    return v;
}
