#pragma once
// Small interaction components that UI resources attach to controls: a hover and press animation
// for buttons (offset, rotation or scale, through the tweens), a click that switches another object
// on or off, and a slider whose image takes colours along a list as its value moves. No code calls
// them; they act where a resource carries them.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"

#include <string>
#include <string_view>
#include <vector>

namespace GameUI {

// The five pointer notifications in one interface.
struct SKivoEventSystemsInterface : Engine::IPointerEnterHandler,
                                    Engine::IPointerDownHandler,
                                    Engine::IPointerClickHandler,
                                    Engine::IPointerUpHandler,
                                    Engine::IPointerExitHandler {};

class UIButtonActivate : public Engine::MonoBehaviour, public SKivoEventSystemsInterface {
    VANTOR_COMPONENT(UIButtonActivate, Engine::MonoBehaviour, "UIButtonActivate")
public:
    Engine::Ref<Engine::GameObject> target;
    bool state = true;

    void OnPointerEnter(Engine::PointerEventData&) override {}
    void OnPointerDown(Engine::PointerEventData&) override {}
    void OnPointerClick(Engine::PointerEventData&) override;
    void OnPointerUp(Engine::PointerEventData&) override {}
    void OnPointerExit(Engine::PointerEventData&) override {}

    static void Reflect(Engine::TypeBuilder<UIButtonActivate>& t) {
        t.Field("target", &UIButtonActivate::target).Field("state", &UIButtonActivate::state);
    }
};

// Pointer enter: the hover pose; down: the pressed pose; up and exit: the rest pose recorded at
// the start of the component's life. Every move restarts a linear tween of kind `TweenT` from where
// the value stands, so quick events blend. Disabling puts the target back at rest at once, through
// its tween (a target without one is left as it is).
template <class Pose, class TweenT, class Offset = Pose>
class UIButtonPose : public Engine::MonoBehaviour, public SKivoEventSystemsInterface {
public:
    Engine::Ref<Engine::Transform> tweenTarget;  // the own transform when none
    Offset hover{};
    Offset pressed{};
    float duration = 0.2f;

    void Start() override;
    void OnDisable() override;
    void OnPointerEnter(Engine::PointerEventData&) override { MoveTo(HoverPose()); }
    void OnPointerDown(Engine::PointerEventData&) override { MoveTo(PressedPose()); }
    void OnPointerClick(Engine::PointerEventData&) override {}
    void OnPointerUp(Engine::PointerEventData&) override { MoveTo(rest_); }
    void OnPointerExit(Engine::PointerEventData&) override { MoveTo(rest_); }

    bool isStarted() const { return mStarted; }
    Pose restPose() const { return rest_; }

protected:
    UIButtonPose(Offset hoverPose, Offset pressedPose) : hover(hoverPose), pressed(pressedPose) {}
    virtual Pose Read(Engine::Transform* t) const = 0;
    virtual Pose HoverPose() const = 0;
    virtual Pose PressedPose() const = 0;
    template <class Self>
    static void ReflectPose(Engine::TypeBuilder<Self>& t) {
        t.Field("tweenTarget", &Self::tweenTarget)
            .Field("hover", &Self::hover)
            .Field("pressed", &Self::pressed)
            .Field("duration", &Self::duration);
    }

    Pose rest_{};
    bool mStarted = false;

private:
    void MoveTo(Pose pose);
};

class UIButtonOffset : public UIButtonPose<Engine::Vector3, TweenPosition> {
    VANTOR_COMPONENT(UIButtonOffset, Engine::MonoBehaviour, "UIButtonOffset")
public:
    UIButtonOffset() : UIButtonPose({0, 0, 0}, {2, -2, 0}) {}
    static void Reflect(Engine::TypeBuilder<UIButtonOffset>& t) { ReflectPose(t); }

protected:
    // Read as the position tween sees it: the anchored position of a UI rectangle, else the local one.
    Engine::Vector3 Read(Engine::Transform* t) const override;
    Engine::Vector3 HoverPose() const override { return rest_ + hover; }
    Engine::Vector3 PressedPose() const override { return rest_ + pressed; }
};

// `hover` and `pressed` are Euler angles (degrees) turned on top of the rest rotation.
class UIButtonRotation : public UIButtonPose<Engine::Quaternion, TweenRotation, Engine::Vector3> {
    VANTOR_COMPONENT(UIButtonRotation, Engine::MonoBehaviour, "UIButtonRotation")
public:
    UIButtonRotation() : UIButtonPose({0, 0, 0}, {0, 0, 0}) {}
    static void Reflect(Engine::TypeBuilder<UIButtonRotation>& t) { ReflectPose(t); }

protected:
    Engine::Quaternion Read(Engine::Transform* t) const override { return t->localRotation(); }
    Engine::Quaternion HoverPose() const override { return rest_ * Engine::Quaternion::Euler(hover); }
    Engine::Quaternion PressedPose() const override { return rest_ * Engine::Quaternion::Euler(pressed); }
};

// `hover` and `pressed` are absolute scales, not factors of the rest scale.
class UIButtonScale : public UIButtonPose<Engine::Vector3, TweenScale> {
    VANTOR_COMPONENT(UIButtonScale, Engine::MonoBehaviour, "UIButtonScale")
public:
    UIButtonScale() : UIButtonPose({1.1f, 1.1f, 1.1f}, {1.05f, 1.05f, 1.05f}) {}
    static void Reflect(Engine::TypeBuilder<UIButtonScale>& t) { ReflectPose(t); }

protected:
    Engine::Vector3 Read(Engine::Transform* t) const override { return t->localScale(); }
    Engine::Vector3 HoverPose() const override { return hover; }
    Engine::Vector3 PressedPose() const override { return pressed; }
};

// Colours the slider's image along `colors` as the value goes from 0 to 1 (values outside show the
// first colour). Without a slider: "Slider null" and nothing else.
class SliderColors : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SliderColors, Engine::MonoBehaviour, "SliderColors")
public:
    Engine::Ref<Engine::Image> target;  // the first image of the slider when none
    std::vector<Engine::Color> colors{{1, 0, 0, 1}, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, {0, 1, 0, 1}};

    void Start() override;
    void OnDestroy() override;
    void OnValueChanged(float value);

    static void Reflect(Engine::TypeBuilder<SliderColors>& t) {
        t.Field("target", &SliderColors::target).Field("colors", &SliderColors::colors);
    }

private:
    Engine::Ref<Engine::Slider> mSlider;
    int listener_ = 0;
};

// Utilities of the kit.
class SKivoTools {
public:
    template <class T>
    static T* AddMissingComponent(Engine::GameObject* go);
    // Without U+0020 spaces.
    static std::string RemoveSpaceInString(std::string_view text);
    // "<null>" for none; else the object's type name, then "/" and `method` when it is not empty.
    static std::string GetFuncName(const Engine::Object* value, std::string_view method);
    // Scene-editor bookkeeping; nothing at run time.
    static void SetDirty(Engine::Object*) {}
    static void RegisterUndo(Engine::Object*, std::string_view) {}
};

}  // namespace GameUI

template <class T>
T* GameUI::SKivoTools::AddMissingComponent(Engine::GameObject* go) {
    return go ? GetOrAddComponent<T>(go) : nullptr;
}
