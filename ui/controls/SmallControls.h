#pragma once
// Small reusable controls that boards put into their UI resources: a number spin and an option spin
// stepped by their left and right buttons, a one-dimensional marker slider, a press effect, a click
// sound, a back button, a cost button, a notification mark and the switch that lets a virtualised
// list snap only after a drag has ended.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "foundation/audio/SfxType.h"
#include "ui/common/Dialogs.h"
#include "ui/tween/UITweener.h"

#include <functional>
#include <string>
#include <vector>

// A number within Min..Max, stepped by Increse and Descrese (bound to its buttons in the resource).
// The bounds hold (no wrap); the change event is raised on every step, also at a bound.
class NumSpin : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(NumSpin, Engine::MonoBehaviour, "NumSpin")
public:
    Engine::Ref<Engine::Text> NumText;
    int Value = 0, Min = 0, Max = 0;
    std::function<void(int)> OnValueChanged;  // may be none

    void Init(int value, int min, int max, std::function<void(int)> onValueChanged);
    void SetValue(int value);
    void Increse() { SetValue(Value + 1); }
    void Descrese() { SetValue(Value - 1); }

    static void Reflect(Engine::TypeBuilder<NumSpin>& t) {
        t.Field("NumText", &NumSpin::NumText)
            .Field("Value", &NumSpin::Value)
            .Field("Min", &NumSpin::Min)
            .Field("Max", &NumSpin::Max)
            .Method("Increse", &NumSpin::Increse)
            .Method("Descrese", &NumSpin::Descrese);
    }

private:
    void Show();
};

// One of a list of texts, stepped by Left and Right; with `Loop` the ends wrap round.
class OptionSpin : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(OptionSpin, Engine::MonoBehaviour, "OptionSpin")
public:
    std::vector<std::string> Options;  // at least one
    Engine::Ref<Engine::Text> OptText;
    int Index = 0;
    bool Loop = false;
    std::function<void(int index, const std::string& option)> OnOptionChanged;  // may be none

    void Init(std::vector<std::string> options, int index, bool loop,
              std::function<void(int, const std::string&)> onOptionChanged);
    void SetIndex(int index);
    // The current option; empty while there are none.
    std::string Value() const;
    void Left() { SetIndex(Index - 1); }
    void Right() { SetIndex(Index + 1); }

    static void Reflect(Engine::TypeBuilder<OptionSpin>& t) {
        t.Field("Options", &OptionSpin::Options)
            .Field("OptText", &OptionSpin::OptText)
            .Field("Index", &OptionSpin::Index)
            .Field("Loop", &OptionSpin::Loop)
            .Method("Left", &OptionSpin::Left)
            .Method("Right", &OptionSpin::Right);
    }
};

// The shop's price button: an icon, a cost and the button's own text.
class CostBtn : public GameUI::CommonBtn {
    VANTOR_COMPONENT(CostBtn, GameUI::CommonBtn, "CostBtn")
public:
    Engine::Ref<Engine::Image> CostIcon;
    Engine::Ref<Engine::Text> CostTxt;
    void SetData(Engine::Sprite* icon, int cost, const std::string& txt);
    static void Reflect(Engine::TypeBuilder<CostBtn>& t) {
        t.Field("CostIcon", &CostBtn::CostIcon).Field("CostTxt", &CostBtn::CostTxt);
    }
};

namespace GameUI {

// A marker along a track: `Value` 0 puts it at the track's left end, 1 at its right end (for a
// marker anchored at the track's centre).
class VantorSlider : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(VantorSlider, Engine::MonoBehaviour, "GameUI.VantorSlider")
public:
    Engine::Ref<Engine::RectTransform> Parent;  // the track
    Engine::Ref<Engine::RectTransform> Point;   // the marker, a child of the track
    float Value = 0.0f;
    float GetTargetX(float val = 0.0f) const;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<VantorSlider>& t) {
        t.Field("Parent", &VantorSlider::Parent)
            .Field("Point", &VantorSlider::Point)
            .Field("Value", &VantorSlider::Value);
    }
};

// Shows its objects and plays its tweens from their start while the button is held; letting go
// hides the objects and puts the tweens back to their start. (In TV mode a `FocusItemPointerUpDown`
// on the same object presses and releases it with the confirm key.)
class BtnPressEffect : public Engine::MonoBehaviour,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerExitHandler {
    VANTOR_COMPONENT(BtnPressEffect, Engine::MonoBehaviour, "GameUI.BtnPressEffect")
public:
    struct ACTextFX {
        Engine::Color NormalColor, PressColor;
        Engine::Ref<Engine::Graphic> MGObj;
    };
    Engine::Color DefaultPressColor;  // kept for the resources; nothing reads it
    std::vector<Engine::Ref<Engine::GameObject>> objList;
    std::vector<Engine::Ref<UITweener>> tweenList;
    std::vector<ACTextFX> acTextFxList;  // kept for the resources; nothing reads it

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override { Release(); }
    void OnPointerExit(Engine::PointerEventData& e) override { Release(); }
    bool isPressed() const { return pressed_; }

    static void Reflect(Engine::TypeBuilder<BtnPressEffect>& t);

private:
    void ShowObjects(bool show);
    void ResetTweens();
    void Release();
    bool pressed_ = false;
};

// Plays its effect once when clicked (nothing when the clip is missing).
class BtnAudio : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnAudio, Engine::MonoBehaviour, "GameUI.BtnAudio")
public:
    SfxType Type = SfxType::SFX_Btn;
    void OnPointerClick(Engine::PointerEventData& e) override;
    static void Reflect(Engine::TypeBuilder<BtnAudio>& t) { t.Field("SfxType", &BtnAudio::Type); }
};

// Closes the top group of the menu layer when clicked.
class BtnBack : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnBack, Engine::MonoBehaviour, "GameUI.BtnBack")
public:
    void OnPointerClick(Engine::PointerEventData& e) override;
};

// A notification mark; kinds for achievements, bikes and so on say when it shows.
class RedPoint : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RedPoint, Engine::MonoBehaviour, "GameUI.RedPoint")
public:
    Engine::Ref<Engine::GameObject> Mark;
    virtual bool CheckState() { return false; }
    void SetState() { SetState(CheckState()); }
    void SetState(bool show);
    static void Reflect(Engine::TypeBuilder<RedPoint>& t) { t.Field("Mark", &RedPoint::Mark); }
};

// On a virtualised list: its snapping is off while it is dragged, so it snaps only once let go.
class SnapController : public Engine::MonoBehaviour,
                       public Engine::IBeginDragHandler,
                       public Engine::IEndDragHandler {
    VANTOR_COMPONENT(SnapController, Engine::MonoBehaviour, "GameUI.SnapController")
public:
    Engine::Ref<Engine::ListView> Scroller;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    static void Reflect(Engine::TypeBuilder<SnapController>& t) {
        t.Field("Scroller", &SnapController::Scroller);
    }
};

}  // namespace GameUI

template <>
struct Engine::FieldTraits<GameUI::BtnPressEffect::ACTextFX> {
    static bool Read(const Value& v, GameUI::BtnPressEffect::ACTextFX& out, FieldContext& ctx);
    static void Copy(GameUI::BtnPressEffect::ACTextFX& dst, const GameUI::BtnPressEffect::ACTextFX& src,
                     const CloneMap& map);
    static Value Write(const GameUI::BtnPressEffect::ACTextFX& fx);
};

inline void GameUI::BtnPressEffect::Reflect(Engine::TypeBuilder<BtnPressEffect>& t) {
    t.Field("DefaultPressColor", &BtnPressEffect::DefaultPressColor)
        .Field("objList", &BtnPressEffect::objList)
        .Field("tweenList", &BtnPressEffect::tweenList)
        .Field("acTextFxList", &BtnPressEffect::acTextFxList);
}
