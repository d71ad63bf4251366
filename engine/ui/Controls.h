#pragma once
// The interactive controls: buttons, toggles, sliders, scroll views and input fields. Each is a
// selectable: it ignores the pointer while not interactable (its own switch or a canvas group
// above it), and a press selects it in the event system. The selected control takes the keys too:
// submit presses a button or flips a toggle, the direction keys along a slider move its value.
#include "engine/core/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace Engine {

// Template form of a callback list: the calls bound in the resource.
template <class... A>
struct FieldTraits<UIEvent<A...>> {
    static bool Read(const Value& v, UIEvent<A...>& out, FieldContext& ctx) {
        return FieldTraits<std::vector<PersistentCall>>::Read(v, out.persistent, ctx);
    }
    static void Copy(UIEvent<A...>& dst, const UIEvent<A...>& src, const CloneMap& map) {
        FieldTraits<std::vector<PersistentCall>>::Copy(dst.persistent, src.persistent, map);
    }
    static Value Write(const UIEvent<A...>& e) { return FieldTraits<std::vector<PersistentCall>>::Write(e.persistent); }
};

class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    VANTOR_COMPONENT(Selectable, MonoBehaviour, "Engine.UI.Selectable")
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Own switch, enabled, active and allowed by the canvas groups above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    void Select();

    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }
    bool isSelected() const { return selected_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override { down_ = false; }
    void OnPointerEnter(PointerEventData& e) override { inside_ = true; }
    void OnPointerExit(PointerEventData& e) override { inside_ = false; }
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }

    static void Reflect(TypeBuilder<Selectable>& t) {
        t.Field("interactable", &Selectable::interactable_).Field("targetGraphic", &Selectable::targetGraphic_);
    }

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool inside_ = false, down_ = false, selected_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    VANTOR_COMPONENT(Button, Selectable, "Engine.UI.Button")
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override { Press(); }
    // What a click or the confirm key does: onClick, when active and interactable.
    void Press();
    static void Reflect(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick); }
};

class Toggle;

// At most one toggle of a group is on; with allowSwitchOff false, one always is.
class ToggleGroup : public MonoBehaviour {
    VANTOR_COMPONENT(ToggleGroup, MonoBehaviour, "Engine.UI.ToggleGroup")
public:
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    static void Reflect(TypeBuilder<ToggleGroup>& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    VANTOR_COMPONENT(Toggle, Selectable, "Engine.UI.Toggle")
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool v);
    void SetIsOnWithoutNotify(bool v);
    UIEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // shown while on
    Ref<ToggleGroup> group;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnEnable() override;
    static void Reflect(TypeBuilder<Toggle>& t) {
        t.Field("isOn", &Toggle::isOn_)
            .Field("onValueChanged", &Toggle::onValueChanged)
            .Field("graphic", &Toggle::graphic)
            .Field("group", &Toggle::group);
    }

private:
    void Apply(bool v, bool notify);
    bool isOn_ = true;
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// The value runs along `direction`; the fill's far anchor and the handle's anchors follow it. The
// direction keys along that axis step it by a tenth of the range (1 with whole numbers).
class Slider : public Selectable, public IMoveHandler {
    VANTOR_COMPONENT(Slider, Selectable, "Engine.UI.Slider")
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool v);
    float value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); notifies only on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    UIEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // stretches from the start to the value
    Ref<RectTransform> handleRect;  // sits at the value
    void OnEnable() override { UpdateVisuals(); }
    void OnMove(MoveDirection move) override;
    static void Reflect(TypeBuilder<Slider>& t) {
        t.Field("minValue", &Slider::min_)
            .Field("maxValue", &Slider::max_)
            .Field("wholeNumbers", &Slider::whole_)
            .Field("value", &Slider::value_)
            .Field("onValueChanged", &Slider::onValueChanged)
            .Field("direction", &Slider::direction)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect);
    }

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool whole_ = false;
};

// A viewport over a larger content box; the content is anchored at the viewport's upper left.
// Normalised position (0, 0) shows the lower-left end of the content, (0, 1) the top.
class ScrollRect : public MonoBehaviour {
    VANTOR_COMPONENT(ScrollRect, MonoBehaviour, "Engine.UI.ScrollRect")
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's box when unset
    bool horizontal = true;
    bool vertical = true;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // How far the content can move on each axis (0 when it fits).
    Vector2 scrollRange() const;
    RectTransform* viewRect() const;

    static void Reflect(TypeBuilder<ScrollRect>& t) {
        t.Field("content", &ScrollRect::content)
            .Field("viewport", &ScrollRect::viewport)
            .Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("onValueChanged", &ScrollRect::onValueChanged);
    }
};

class InputField : public Selectable, public IPointerClickHandler {
    VANTOR_COMPONENT(InputField, Selectable, "Engine.UI.InputField")
public:
    const std::string& text() const { return text_; }
    // Cut to the character limit; notifies on a change.
    void SetText(std::string v);
    void SetTextWithoutNotify(std::string v);
    int characterLimit = 0;  // characters (not bytes); 0 for none
    // A password field shows one '*' a character, never the text itself.
    bool isPassword = false;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typing while focused: appended, within the limit.
    void AppendText(std::string_view typed);
    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;
    void OnEnable() override { UpdateVisuals(); }

    static void Reflect(TypeBuilder<InputField>& t) {
        t.Field("text", &InputField::text_)
            .Field("characterLimit", &InputField::characterLimit)
            .Field("isPassword", &InputField::isPassword)
            .Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("onValueChanged", &InputField::onValueChanged)
            .Field("onEndEdit", &InputField::onEndEdit);
    }

private:
    void Set(std::string v, bool notify);
    void UpdateVisuals();
    std::string text_;
    bool focused_ = false;
};

}  // namespace Engine
