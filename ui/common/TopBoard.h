#pragma once
// The top bar over the menu boards: the player's diamonds, coins, stamina (with its restore
// countdown) and stars, the "add" buttons that lead to the shop, the free-reward video button and
// the back button. It is shared by the boards of every screen library, so it lives with the UI.
#include <vector>

#include "client/ModEventManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "services/pay/ModIAP.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/UITweener.h"

namespace GameUI {

// One counter of the bar; a diamond or coin counter follows its currency's record.
class TopBoardItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TopBoardItem, Engine::MonoBehaviour, "GameUI.TopBoardItem")
public:
    GameClient::IAPType Type = GameClient::IAPType::Diamond;
    Engine::Ref<Engine::Text> Count;
    Engine::Ref<Engine::Button> AddButton, Button;
    Engine::Ref<UITweener> Tweener;

    void Start() override { Init(); }
    void OnDestroy() override { Destroyed(); }
    virtual void Init();
    virtual void Destroyed();
    virtual void Refresh();
    // The shop on this counter's tab (diamonds and coins only where purchases are on).
    void OnBtnClick();

    static void Reflect(Engine::TypeBuilder<TopBoardItem>& t);

protected:
    void Replay();

private:
    std::shared_ptr<GameClient::ItemInfo> watched_;
    std::function<void(GameClient::ItemInfo&)> before_;
};

class TopBoardItemStamina : public TopBoardItem {
    VANTOR_COMPONENT(TopBoardItemStamina, TopBoardItem, "GameUI.TopBoardItemStamina")
public:
    Engine::Ref<Engine::GameObject> RestoreBoard;
    Engine::Ref<Engine::Text> RestoreTime;
    Engine::Color FullStaminaColor = Engine::Color::green(), EmptyStaminaColor = Engine::Color::red();

    void Init() override;
    void Destroyed() override;
    void Refresh() override;
    void OnEnable() override;
    // Shows `amount` against the stamina's maximum, coloured by how full it is, with the countdown.
    void ShowValue(int amount);

    static void Reflect(Engine::TypeBuilder<TopBoardItemStamina>& t);

private:
    Engine::Routine Tick();
    GameClient::EventListener changed_;
    bool listening_ = false;
};

class TopBoardItemStar : public TopBoardItem {
    VANTOR_COMPONENT(TopBoardItemStar, TopBoardItem, "GameUI.TopBoardItemStar")
public:
    void Init() override { Refresh(); }
    void Destroyed() override {}
    void Refresh() override;
    void OnEnable() override {
        if (Type == GameClient::IAPType::Star) Init();
    }
};

class TopBoard : public VantorUI::SingleUIStackBehaviour<TopBoard> {
    VANTOR_COMPONENT(TopBoard, VantorUI::UIStackBehaviour, "GameUI.TopBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/Common/TopBoard";
    std::vector<Engine::Ref<TopBoardItem>> Items;
    Engine::Ref<Engine::GameObject> BtnBack, BtnFree, BtnAddCoin, BtnAddDiamond;
    Engine::Vector2 NormalPos, PosOffset;  // kept for the resources; nothing reads them

    void OnUISpawned() override;
    void Refresh();
    void Update() override;
    void OnBtnBackClick();

    static void Reflect(Engine::TypeBuilder<TopBoard>& t);

private:
    void ShowFree();
};

// The free-reward video button: what is left today, the cooldown and the next reward.
class BtnTopAds : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(BtnTopAds, Engine::MonoBehaviour, "GameUI.BtnTopAds")
public:
    Engine::Ref<Engine::Text> txtRemainCount, txtRemainTime, txtRewardCount;
    Engine::Ref<Engine::Image> imgRewardIcon;
    void Update() override;
    void ShowAdsVideo();
    static void Reflect(Engine::TypeBuilder<BtnTopAds>& t);
};

class BtnMoreGame : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(BtnMoreGame, Engine::MonoBehaviour, "GameUI.BtnMoreGame")
public:
    void OnClick();
    static void Reflect(Engine::TypeBuilder<BtnMoreGame>& t) { t.Method("OnClick", &BtnMoreGame::OnClick); }
};

// A press highlight: its object's image shows while the pointer is down.
class BtnTopFunClick : public Engine::MonoBehaviour, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
    VANTOR_COMPONENT(BtnTopFunClick, Engine::MonoBehaviour, "GameUI.BtnTopFunClick")
public:
    void Awake() override;
    void OnPointerDown(Engine::PointerEventData&) override;
    void OnPointerUp(Engine::PointerEventData&) override;

private:
    Engine::Image* image_ = nullptr;
};

}  // namespace GameUI
