#pragma once
// The last board before a story level or a daily challenge: the level (name, mode, place, its three
// level tasks with the stars already won, or a challenge's rewards), the player's loadout over the
// 3D model show and the stamina price. Its start button checks the level's hero and bike, spends the
// stamina, counts a challenge play, closes the board and starts the race. Also the three small
// pieces other boards reuse: the "- n" stamina effect, the match-details panel and the pressable
// loadout slot.
#include <memory>
#include <vector>

#include "client/records/MatchData.h"
#include "engine/core/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"

namespace GameUI {

// The "- n" of stamina spent.
class ReduceStamina : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ReduceStamina, Engine::MonoBehaviour, "GameUI.ReduceStamina")
public:
    Engine::Ref<TweenCanvasGroupAlpha> Twa;
    Engine::Ref<TweenPosition> Twp;
    Engine::Ref<Engine::Text> Txt;
    // Invisible.
    void Init();
    void Show(int count);
    static void Reflect(Engine::TypeBuilder<ReduceStamina>& t) {
        t.Field("Twa", &ReduceStamina::Twa).Field("Twp", &ReduceStamina::Twp).Field("Txt", &ReduceStamina::Txt);
    }
};

// The match-details panel: mode, laps, racers, or a challenge's three reward sums.
class OnlineBoard : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(OnlineBoard, Engine::MonoBehaviour, "GameUI.OnlineBoard")
public:
    Engine::Ref<Engine::Text> Turn, ModeName, Enemy, Time;
    Engine::Ref<Engine::GameObject> Turnob, Enmeyob, Timeob, Desc, Reward;
    Engine::Ref<Engine::Text> Reward0, Reward1, Reward2;
    void SetData(GameClient::MatchInfo& info);
    static void Reflect(Engine::TypeBuilder<OnlineBoard>& t) {
        t.Field("Turn", &OnlineBoard::Turn)
            .Field("ModeName", &OnlineBoard::ModeName)
            .Field("Enemy", &OnlineBoard::Enemy)
            .Field("Time", &OnlineBoard::Time)
            .Field("Turnob", &OnlineBoard::Turnob)
            .Field("Enmeyob", &OnlineBoard::Enmeyob)
            .Field("Timeob", &OnlineBoard::Timeob)
            .Field("Desc", &OnlineBoard::Desc)
            .Field("Reward", &OnlineBoard::Reward)
            .Field("Reward0", &OnlineBoard::Reward0)
            .Field("Reward1", &OnlineBoard::Reward1)
            .Field("Reward2", &OnlineBoard::Reward2);
    }
};

// A loadout slot that grows and shows its frame while pressed.
class BtnPrePareSelect : public Engine::MonoBehaviour,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler {
    VANTOR_COMPONENT(BtnPrePareSelect, Engine::MonoBehaviour, "GameUI.BtnPrePareSelect")
public:
    Engine::Ref<Engine::Image> bgImage;  // its own image, taken at creation
    Engine::Ref<Engine::Image> Board;    // the highlight
    void Awake() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    static void Reflect(Engine::TypeBuilder<BtnPrePareSelect>& t) { t.Field("Board", &BtnPrePareSelect::Board); }
};

// One level task row: its star and its text.
struct LevelDialogTask {
    Engine::Ref<Engine::Image> Star;
    Engine::Ref<Engine::Text> TaskDesc;
};

// The chosen hero, bike, first equipped prop and weapon, with the prop's and the weapon's counts
// ("\u221e" for a weapon that is never used up, whose count row is hidden when `hideEndlessWeapon`).
void ShowLoadout(Engine::Image* heroIcon, Engine::Image* bikeIcon, Engine::Image* propIcon, Engine::Text* propCount,
                 Engine::Image* weaponIcon, Engine::Text* weaponCount, bool hideEndlessWeapon);
// The tip for a level whose required hero or bike is not the chosen one, or "".
std::string LoadoutRefusal(const GameClient::MatchData& data);

class GamePrepareBoard : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(GamePrepareBoard, VantorUI::UIStackBehaviour, "GameUI.GamePrepareBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/GamePrepareBoard/GamePrepareBoard";
    // The group Show opened; none while the board is not in the stack.
    static inline VantorUI::UIGroupPtr GroupIns;

    GameClient::MatchInfoPtr CurrentLevelInfo;  // none while closed
    Engine::Ref<Engine::Text> levelName, LevelMode, StationName, LevelName2, TargetDes, staminaCount, weaponCount,
        propCount;
    Engine::Ref<Engine::Image> selectHeroIcon, selectWeaponIcon, selectPropIcon, selectBikeIcon;
    Engine::Ref<Engine::RawImage> BG, BG2;
    Engine::Ref<ReduceStamina> ReduceStaminaEffect;
    Engine::Ref<Engine::GameObject> Mask;  // blocks input; hidden at set-up
    Engine::Ref<OnlineBoard> Boards;
    std::vector<LevelDialogTask> Task;
    Engine::Ref<Engine::GameObject> NormalInfo, OtherInfo;

    static GamePrepareBoard* Show(GameClient::MatchInfoPtr info, bool destroyBefore = false);
    void Init();
    void RefreshEquip();
    void Refresh();

    void OnBtnStartGameClick();
    void OnBtnSelectHeroClick();
    void OnBtnChangeMotorClick();
    void OnBtnSelectWeaponClick();
    void OnBtnSelectPropClick();

    void OnUISpawned() override;
    void OnUILeaveStack() override;

    static void Reflect(Engine::TypeBuilder<GamePrepareBoard>& t);
};

}  // namespace GameUI

namespace Engine {

// {"Star": {"ref": ...}, "TaskDesc": {"ref": ...}}.
template <>
struct FieldTraits<GameUI::LevelDialogTask> {
    static bool Read(const Value& v, GameUI::LevelDialogTask& out, FieldContext& ctx);
    static void Copy(GameUI::LevelDialogTask& dst, const GameUI::LevelDialogTask& src, const CloneMap& map);
    static Value Write(const GameUI::LevelDialogTask& t);
};

}  // namespace Engine
