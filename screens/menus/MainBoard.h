#pragma once
// The main menu: the first board after the login and the one every later board returns to. It is
// opened with the top bar, points the model show at its post with the chosen bike and hero, and
// offers the race modes, the garage boards, the shop and the service buttons.
#include <memory>
#include <string>
#include <vector>

#include "client/DataDef.h"
#include "client/ModEventManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "ui/focus/FocusItems.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/UITweener.h"

namespace GameUI {

// The mark of a race-mode button: its selected look while it is the last mode chosen.
class ModeTag : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ModeTag, Engine::MonoBehaviour, "GameUI.ModeTag")
public:
    GameClient::ModeType Type = GameClient::ModeType::Stage;
    Engine::Ref<Engine::GameObject> Selected, UnSelected;
    void SetSelectState(bool isSelected);
    static void Reflect(Engine::TypeBuilder<ModeTag>& t);
};

// A mode button for the TV remote: focus lights its tag, losing it dims it.
class ModTagFocusable : public Joystick::Kivo::FocusItemPointerClick {
    VANTOR_COMPONENT(ModTagFocusable, Joystick::Kivo::FocusItemPointerClick, "Joystick.Other.ModTagFocusable")
public:
    Engine::Ref<ModeTag> Tag;
    void Awake() override;
    void OnFocused(Joystick::FocusItemBase* lastFocus) override;
    void OnLostFocuse(Joystick::FocusItemBase* newFocus) override;
    static void Reflect(Engine::TypeBuilder<ModTagFocusable>& t) { t.Field("Tag", &ModTagFocusable::Tag); }
};

// Shows its two children together (bound to controls in the resources).
class AgeTip : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(AgeTip, Engine::MonoBehaviour, "GameUI.AgeTip")
public:
    Engine::Ref<Engine::GameObject> BG, Tip;
    void ChangeBGAndTipActivity(bool active);
    static void Reflect(Engine::TypeBuilder<AgeTip>& t);
};

// On a full-screen background board: the 3D show is not drawn behind it.
class BG : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(BG, VantorUI::UIStackBehaviour, "GameUI.BG")
public:
    void OnUISpawned() override;
};

// The row of optional service buttons over the main board; only those the switches allow show.
class MainBoardTopBtnList : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(MainBoardTopBtnList, Engine::MonoBehaviour, "GameUI.MainBoardTopBtnList")
public:
    static constexpr float ButtonWidth = 114, Margin = 4;
    Engine::Ref<Engine::RectTransform> RectTrans;
    Engine::Ref<Engine::GameObject> Phone, Service, Exchange, Rank, Sign, BtnSign, FirstSpree, BtnFirstSpree, MoreGame,
        SignHit, FirstHit;

    void SetTopBtns();
    void Resize();
    void OnEnable() override;
    void OnDisable() override;
    void OnBtnSignClick();
    void OnBtnRankClick();
    void OnBtnServiceClick();
    void OnBtnMoreGameClick();
    void OnBtnRedeemCodeClick();
    void OnBtnPhoneClick();

    static void Reflect(Engine::TypeBuilder<MainBoardTopBtnList>& t);

private:
    int configToken_ = -1;
};

class MainBoard : public VantorUI::SingleUIStackBehaviour<MainBoard> {
    VANTOR_COMPONENT(MainBoard, VantorUI::UIStackBehaviour, "GameUI.MainBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/MainBoard/MainBoard";
    static constexpr float ModeDelay = 0.4f;  // real seconds before the adventure or challenge board
    // True while the main board is the visible top of the menus (the back key quits only then).
    static inline bool IsShow = false;
    // The group Show opened (main board and top bar): where other boards return.
    static inline VantorUI::UIGroupPtr GroupIns;

    Engine::Ref<Engine::Text> NickName, txtTip, txtVersion;
    Engine::Ref<Engine::Image> PortraitIcon;
    std::vector<Engine::Ref<Engine::GameObject>> RedPoints;
    std::vector<Engine::Ref<UITweener>> Tweeners;
    std::vector<Engine::Ref<ModeTag>> BtnTags;
    Engine::Ref<MainBoardTopBtnList> TopBtnList;
    Engine::Ref<Engine::GameObject> goFeedback;

    static void Show();
    // Whether the board exists, is active and is the visible top.
    static bool Shown();

    void ChangeNickName(const std::string& name);
    void ChangeAvatar(int index = 0);
    void SetBtnTag(GameClient::ModeType type);
    void SetRedPoint();
    void ShowTip();
    void OnModeClick();

    void OnBtnAdventureClick();
    void OnBtnChallageClick();
    void OnBtnNetMatchClick();
    void OnBtnChampionClick();
    void OnBtnBikeClick();
    void OnBtnHeroClick();
    void OnBtnWeaponClick();
    void OnBtnPropShopClick();
    void OnBtnShopClick();
    void OnBtnAchiveClick();
    void OnBtnUserInfoClick();
    void OnFeedbackShow();
    void OnFeedbackClose();
    void DoTerms();
    void DoPrivacy();
    void DoFeedback();

    void OnEnable() override;
    void OnUISpawned() override;
    void OnUIDeOverlay() override {
        SingleUIStackBehaviour::OnUIDeOverlay();
        Revealed();
    }
    void OnUIDeCover() override {
        SingleUIStackBehaviour::OnUIDeCover();
        Revealed();
    }
    void OnUIBeenOverlay() override {
        SingleUIStackBehaviour::OnUIBeenOverlay();
        IsShow = false;
    }
    void OnUIBeenCover() override {
        SingleUIStackBehaviour::OnUIBeenCover();
        IsShow = false;
    }
    void OnUIDespawn() override;
    void OnUILeaveStack() override;

    static void Reflect(Engine::TypeBuilder<MainBoard>& t);

private:
    void Revealed();
    // The nickname rule before an online mode: a player without a server id registers first.
    void WithServerId(std::function<void()> then);
    bool NetworkOrDialog();
    Engine::Routine After(float realSeconds, std::function<void()> then);
    GameClient::EventListener overDay_;
    bool listening_ = false;
};

}  // namespace GameUI
