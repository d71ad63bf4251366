#pragma once
// The heads-up display of a running race and the countdown screen before it.
//
// The HUD group is three UI resources opened at GO: the HUD itself (the control widget of the
// control mode, the nitrogen bars, the minimap frame, the reset, pause, camera and prop buttons),
// the information panel of the match's game mode and the in-race tips. A board that covers it (the
// pause or rank dialog, the prop board) parks the three instances and spawns them again when it
// closes; `GamePlayBoard::Inited` (cleared by `Show`, set by the panel's first set-up) tells them
// to keep their running state then. The equipped-prop button is the one way every input source
// uses the equipped prop.
//
// Children that the tutorial finds by path (under "UI/Modules/Menu/Group/GamePlayBoard(Clone)/"):
// "MinMap", "Pause", "N2oBar"; the widget "BtnPlayMode" (modes Btn and GravitySwipe) with
// "BtnTrunLeft", "BtnTrunRight", "LeftDrift", "RightDrift", "Nitrogen", "BtnEquipProp" and
// "BtnGameProp"; "RemoteControl" and "SomatosensoryControl" with "LeftDrift", "RightDrift",
// "Nitrogen" and "BtnEquipProp".
#include <string>
#include <vector>

#include "client/GameMode.h"
#include "client/records/ModProp.h"
#include "client/records/SettingInfo.h"
#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "foundation/scene/Singleton.h"
#include "screens/race/hud/RaceWidgets.h"
#include "ui/stack/UIStack.h"

namespace Game {
class BikeBase;
}

namespace GameUI {

class UIRaceInfoBase;

// The equipped-prop button.
class BtnEquipProp : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnEquipProp, Engine::MonoBehaviour, "GameUI.BtnEquipProp")
public:
    Engine::Ref<Engine::Image> CDMask;  // its fill shows the cooldown left
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Count;
    Engine::Ref<Engine::GameObject> Add;  // the plus mark shown when no prop is equipped
    bool isCD = false;
    float cdTime = 0.0f;
    float timer = 0.0f;

    void OnClick();
    void OnPointerClick(Engine::PointerEventData& e) override { OnClick(); }
    void SetAmount(int i);
    void OnEnable() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<BtnEquipProp>& t) {
        t.Field("CDMask", &BtnEquipProp::CDMask)
            .Field("Icon", &BtnEquipProp::Icon)
            .Field("Count", &BtnEquipProp::Count)
            .Field("Add", &BtnEquipProp::Add)
            .Method("OnClick", &BtnEquipProp::OnClick);
    }
};

// Base of every control widget: the two prop buttons it carries.
class UIGameControlBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UIGameControlBase, Engine::MonoBehaviour, "GameUI.UIGameControlBase")
public:
    Engine::Ref<GameUI::BtnEquipProp> BtnEquipProp;
    Engine::Ref<Game::BtnGameProp> BtnGameProp;
    // The picked-up prop button only in prop races.
    void OnEnable() override;
    static void Reflect(Engine::TypeBuilder<UIGameControlBase>& t) {
        t.Field("BtnEquipProp", &UIGameControlBase::BtnEquipProp).Field("BtnGameProp", &UIGameControlBase::BtnGameProp);
    }
};

class UIGameControlBtn : public UIGameControlBase {
    VANTOR_COMPONENT(UIGameControlBtn, UIGameControlBase, "GameUI.UIGameControlBtn")
};

class UIGameControlGravity : public UIGameControlBase {
    VANTOR_COMPONENT(UIGameControlGravity, UIGameControlBase, "GameUI.UIGameControlGravity")
};

class GamePlayBoard : public VantorUI::SingleUIStackBehaviour<GamePlayBoard> {
    VANTOR_COMPONENT(GamePlayBoard, VantorUI::UIStackBehaviour, "GameUI.GamePlayBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/GamePlayBoard/GamePlayBoard";
    static constexpr const char* RacingRaceInfo = "UI/Board/GamePlayBoard/RaceInfo/RaceInfo_Racing";
    static constexpr const char* EliminationRaceInfo = "UI/Board/GamePlayBoard/RaceInfo/RaceInfo_Elimination";
    static constexpr const char* TimingRaceInfo = "UI/Board/GamePlayBoard/RaceInfo/RaceInfo_Timing";
    static constexpr const char* GameTip = "UI/Board/GamePlayBoard/GameTip";

    // False from Show until the race panel's first set-up.
    static inline bool Inited = false;
    // Counts the HUDs shown, so that a pooled part can tell a new race from a respawn of this one.
    static int ShowCount() { return showCount_; }

    Engine::Ref<UIRaceInfoBase> RaceInfo;
    Engine::Ref<UIGameControlBase> GameControl;
    Engine::Ref<Engine::GameObject> BtnReset;
    // One per control mode: Btn, GravitySwipe, RemoteControl, Somatosensory.
    std::vector<Engine::Ref<UIGameControlBase>> GameControls;
    Engine::Ref<Engine::Image> NitrogenProgress, NitrogenProgressAdd;
    Engine::Ref<Engine::GameObject> MiniMap;
    float _energyVal = 0.0f;

    // Opens the HUD group of the running match's game mode.
    static void Show(bool destroyBefore);
    // The HUD's path and the race panel's path of a game mode.
    static std::vector<std::string> GetUINames(GameClient::GameMode mode);

    void Init();
    void SetControlMode(GameClient::GameControlMode mode);
    void ShowBtnReset(bool isShow);
    void RegisterBikeEvent();
    void ShowPropGetFromGame(GameClient::PropType propType);
    void UpdateCoin(int value);
    void OnGameOver(Game::BikeBase* bike);

    void OnUILeaveStack() override;
    void OnUIBeenCover() override;
    void OnUIDeOverlay() override;
    void OnUIBeenOverlay() override;
    void OnUIDeCover() override;
    void OnUISpawned() override;
    void OnUIEnterStack() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<GamePlayBoard>& t) {
        t.Field("BtnReset", &GamePlayBoard::BtnReset)
            .Field("GameControls", &GamePlayBoard::GameControls)
            .Field("NitrogenProgress", &GamePlayBoard::NitrogenProgress)
            .Field("NitrogenProgressAdd", &GamePlayBoard::NitrogenProgressAdd)
            .Field("MiniMap", &GamePlayBoard::MiniMap);
    }

private:
    static void SetAxisRaw(bool raw);
    static inline int showCount_ = 0;
    int finishToken_ = 0;
    Engine::Ref<Engine::Component> finishRacer_;
};

class BtnCamera : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnCamera, Engine::MonoBehaviour, "GameUI.BtnCamera")
public:
    // The two icons (sprite names of the UI atlas): [0] shown in Drift mode, [1] in Fixed mode.
    std::vector<std::string> Icon;
    Engine::Ref<Engine::Image> Image;
    void SetIcon(GameClient::CameraMode mode);
    void Awake() override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    static void Reflect(Engine::TypeBuilder<BtnCamera>& t) {
        t.Field("Icon", &BtnCamera::Icon).Field("Image", &BtnCamera::Image);
    }
};

class BtnReset : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnReset, Engine::MonoBehaviour, "GameUI.BtnReset")
public:
    float _time = 0.0f;  // a shown button resets by itself after this many seconds; 0 or less never
    float _timer = 0.0f;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnEnable() override { _timer = 0.0f; }
    void Update() override;
    static void Reflect(Engine::TypeBuilder<BtnReset>& t) { t.Field("_time", &BtnReset::_time); }
};

class BtnPause : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnPause, Engine::MonoBehaviour, "GameUI.BtnPause")
public:
    void OnPointerClick(Engine::PointerEventData& e) override;
};

class BtnRank : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnRank, Engine::MonoBehaviour, "GameUI.BtnRank")
public:
    void OnPointerClick(Engine::PointerEventData& e) override;
};

class CountDownBoard : public Singleton<CountDownBoard> {
    VANTOR_COMPONENT(CountDownBoard, Singleton<CountDownBoard>, "GameUI.CountDownBoard")
public:
    static constexpr const char* UIPrefabName = "UI/Board/CountDownBoard";
    // The darkening layer that the countdown camera fades.
    Engine::Ref<Engine::CanvasGroup> Dark;
    // Covers the menu layer, destroying what was shown before.
    static void Show();
    static void Reflect(Engine::TypeBuilder<CountDownBoard>& t) { t.Field("Dark", &CountDownBoard::Dark); }
};

}  // namespace GameUI
