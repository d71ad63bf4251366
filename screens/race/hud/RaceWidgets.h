#pragma once
// The race's small widgets that sit on the HUD board: the on-screen steering, drift, boost and
// picked-up prop buttons of the control widgets, the race time text and the knock-out counter.
// They are the race's (namespace Game) but live with the boards that carry them, since the counter
// plays UI tweens. Every race button acts only while the race's state is Gaming, releases included;
// a steering button that goes off screen (the HUD covered by the pause dialog) lets go of its side,
// so no steering stays held behind a dialog.
#include <vector>

#include "client/records/ModProp.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "race/effects/FadeEffects.h"
#include "ui/effects/UIUtilities.h"
#include "ui/tween/UITweener.h"

namespace Game {

// A race button's gate: a mode component exists and its state is Gaming.
bool RaceButtonsLive();

class BtnTurnBase : public Engine::MonoBehaviour, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
    VANTOR_COMPONENT(BtnTurnBase, Engine::MonoBehaviour, "Game.BtnTurnBase")
public:
    Engine::Ref<Engine::GameObject> onDownEffect;  // shown while held
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnDisable() override;
    static void Reflect(Engine::TypeBuilder<BtnTurnBase>& t) { t.Field("onDownEffect", &BtnTurnBase::onDownEffect); }

protected:
    virtual bool Left() const = 0;
    void Hold(bool held);
    bool held_ = false;
};

class BtnTurnLeft : public BtnTurnBase {
    VANTOR_COMPONENT(BtnTurnLeft, BtnTurnBase, "Game.BtnTurnLeft")
protected:
    bool Left() const override { return true; }
};

class BtnTurnRight : public BtnTurnBase {
    VANTOR_COMPONENT(BtnTurnRight, BtnTurnBase, "Game.BtnTurnRight")
protected:
    bool Left() const override { return false; }
};

// Press: one drift, steering to its side (the other side let go). Release: its side let go.
class BtnDriftWithDirection : public Engine::MonoBehaviour,
                              public Engine::IPointerDownHandler,
                              public Engine::IPointerUpHandler {
    VANTOR_COMPONENT(BtnDriftWithDirection, Engine::MonoBehaviour, "Game.BtnDriftWithDirection")
public:
    bool isLeft = true;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnDisable() override;
    static void Reflect(Engine::TypeBuilder<BtnDriftWithDirection>& t) {
        t.Field("isLeft", &BtnDriftWithDirection::isLeft);
    }

private:
    bool held_ = false;
};

// Press: a boost of the player's bike. While the player's boost tank is full the glow of `Effect`'s
// instance (its fade group, `effect`) is faded in, otherwise out, every frame; the glow starts empty.
class BtnNitrogen : public Engine::MonoBehaviour, public Engine::IPointerDownHandler {
    VANTOR_COMPONENT(BtnNitrogen, Engine::MonoBehaviour, "Game.BtnNitrogen")
public:
    Engine::Ref<GameUI::UIEffect_LoadOnStart> Effect;
    Engine::Ref<FadeEffectGroup> effect;

    void Start() override;
    void Update() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    static void Reflect(Engine::TypeBuilder<BtnNitrogen>& t) { t.Field("Effect", &BtnNitrogen::Effect); }
};

// The button of the prop picked up on the track.
class BtnGameProp : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnGameProp, Engine::MonoBehaviour, "Game.BtnGameProp")
public:
    Engine::Ref<Engine::Image> Icon;
    GameClient::PropType PropType = GameClient::PropType::None;

    // None hides the button and its icon; a prop shows both with the prop row's icon.
    void SetProp(GameClient::PropType type);
    // While time runs and the race is Gaming: uses the prop of slot 0; on success the icon hides.
    void OnClick();
    void OnPointerClick(Engine::PointerEventData& e) override { OnClick(); }
    // A HUD that is being set up for a new race starts empty.
    void OnEnable() override;

    static void Reflect(Engine::TypeBuilder<BtnGameProp>& t) {
        t.Field("Icon", &BtnGameProp::Icon).Method("OnClick", &BtnGameProp::OnClick);
    }
};

class UIRaceTime : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UIRaceTime, Engine::MonoBehaviour, "Game.UIRaceTime")
public:
    Engine::Ref<Engine::Text> raceTime;
    // Minutes, ":", seconds of the minute, ".", milliseconds; plain numbers, truncated, in single
    // precision (62.5 is "1:2.500").
    void SetTime(float time);
    void SetColor(Engine::Color color);
    Engine::Color color() const;
    // The text of a time.
    static std::string Format(float time);
    static void Reflect(Engine::TypeBuilder<UIRaceTime>& t) { t.Field("raceTime", &UIRaceTime::raceTime); }
};

// "K.O. x n" with its tweens.
class KillEnermyTip : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(KillEnermyTip, Engine::MonoBehaviour, "Game.KillEnermyTip")
public:
    std::vector<Engine::Ref<GameUI::UITweener>> Tweeners;
    Engine::Ref<Engine::Text> Count;
    int Num = 0;

    void SetCount(int i);
    void PlayForward();
    void Reset();
    static void Reflect(Engine::TypeBuilder<KillEnermyTip>& t) {
        t.Field("Tweeners", &KillEnermyTip::Tweeners).Field("Count", &KillEnermyTip::Count);
    }
};

}  // namespace Game
