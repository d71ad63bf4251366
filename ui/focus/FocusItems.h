#pragma once
// Focusable elements on real UI controls: they turn focus and confirm into what the control
// understands. A button kind lets the event system select the control (its own key handling then
// works, as for sliders); the pointer kinds send the control the messages a touch would send; list
// cells scroll their virtualised list to show themselves when focused.
#include "engine/ui/ListView.h"
#include "ui/focus/FocusManager.h"

#include <array>

namespace Joystick::Kivo {

// A focusable element with a rectangle: the frame goes to the rectangle's centre plus `Offset` and
// takes the rectangle's size.
class FocusItemKivo : public FocusItemBase {
    VANTOR_COMPONENT(FocusItemKivo, FocusItemBase, "Joystick.Kivo.FocusItemKivo")
public:
    ~FocusItemKivo() override = 0;
    std::array<Engine::Vector3, 4> worldCorners{};  // bottom-left, top-left, top-right, bottom-right
    Engine::Vector3 GetFocusEffectPos() override;
    Engine::Vector2 GetFocusEffectSize() override;
};

// Focus selects the object in the event system; confirm only marks it (the control's own submit
// does the rest).
class FocusItemButton : public FocusItemKivo {
    VANTOR_COMPONENT(FocusItemButton, FocusItemKivo, "Joystick.Kivo.FocusItemButton")
public:
    void OnFocused(FocusItemBase* lastFocus) override;
    void OnLostFocuse(FocusItemBase* newFocus) override;
};

// A selected slider keeps the direction keys along its axis (the slider moves its value with them);
// the frame sits on its handle.
class FocusItemSlider : public FocusItemButton {
    VANTOR_COMPONENT(FocusItemSlider, FocusItemButton, "Joystick.Kivo.FocusItemSlider")
public:
    enum class Dir { Hor = 0, Ver = 1 };
    Dir dir = Dir::Hor;
    Engine::Ref<Engine::Transform> Handle;  // the slider's handle when unset
    void Awake() override;
    Engine::Vector3 GetFocusEffectPos() override;
    Engine::Vector2 GetFocusEffectSize() override;
    FocusItemBase* Get(DirType d, const FocusItemList& list) override;
    static void Reflect(Engine::TypeBuilder<FocusItemSlider>& t) {
        t.Field("dir", &FocusItemSlider::dir).Field("Handle", &FocusItemSlider::Handle);
    }
};

// Confirm released clicks the control ("OnPointerClick"), once per press.
class FocusItemPointerClick : public FocusItemKivo {
    VANTOR_COMPONENT(FocusItemPointerClick, FocusItemKivo, "Joystick.Kivo.FocusItemPointerClick")
public:
    void OnConfirmUp() override;
    void OnFocused(FocusItemBase* lastFocus) override;
    void OnLostFocuse(FocusItemBase* newFocus) override;
};

// Confirm pressed and released send "OnPointerDown" and "OnPointerUp", for controls that react to
// the press (the press effect); the press marks the element as its root's remembered one.
class FocusItemPointerUpDown : public FocusItemKivo {
    VANTOR_COMPONENT(FocusItemPointerUpDown, FocusItemKivo, "Joystick.Kivo.FocusItemPointerUpDown")
public:
    void OnConfirmUp() override;
    void OnConfirmDown() override;
    void OnFocused(FocusItemBase* lastFocus) override;
    void OnLostFocuse(FocusItemBase* newFocus) override;
};

// A cell of a virtualised list: focused, it scrolls the list so that it shows (the first cell at the
// top, the last at the bottom, the others in proportion), and with `ClickOnFocus` marks itself.
class FocusEnhancedCell : public FocusItemPointerClick {
    VANTOR_COMPONENT(FocusEnhancedCell, FocusItemPointerClick, "Joystick.Kivo.FocusEnhancedCell")
public:
    static constexpr float kJumpSeconds = 0.1f;
    Engine::Ref<Engine::ListViewCell> cellView;  // the one on its object when unset
    Engine::Ref<Engine::ListView> Scroller;      // the nearest list above it when unset
    bool ClickOnFocus = false;
    void Awake() override;
    void OnFocused(FocusItemBase* lastFocus) override;
    void JumpTo(int index);
    static void Reflect(Engine::TypeBuilder<FocusEnhancedCell>& t) {
        t.Field("cellView", &FocusEnhancedCell::cellView)
            .Field("Scroller", &FocusEnhancedCell::Scroller)
            .Field("ClickOnFocus", &FocusEnhancedCell::ClickOnFocus);
    }

protected:
    void FindScroller();
};

}  // namespace Joystick::Kivo

namespace Joystick::Other {

// A cell of a list with a selected entry (the garage's hero, weapon and prop cells).
class ISelectCell {
public:
    virtual ~ISelectCell() = default;
    virtual bool Selected() const = 0;
    virtual void SetSelected(bool selected) = 0;
    virtual Engine::GameObject* CellObject() const = 0;
};

// Entering the list from elsewhere lands on its selected cell (the focus stays where the search put
// it when none is selected); moving within such lists scrolls as any list cell does.
class SelectedFocusListCell : public Kivo::FocusEnhancedCell {
    VANTOR_COMPONENT(SelectedFocusListCell, Kivo::FocusEnhancedCell, "Joystick.Other.SelectedFocusListCell")
public:
    void OnFocused(FocusItemBase* lastFocus) override;
};

}  // namespace Joystick::Other
