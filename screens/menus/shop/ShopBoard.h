#pragma once
// The shop: one tab per kind of pack (diamonds, coins, stamina, gift packs), each a list of cells
// bought through the payment module; and the stack of short reward lines shown after purchases,
// free gifts and video rewards.
#include <memory>
#include <vector>

#include "client/records/Items.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListView.h"
#include "services/pay/ModIAP.h"
#include "services/pay/ModSpree.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"

namespace GameUI {

class ShopBoard;

class ShopTag : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ShopTag, Engine::MonoBehaviour, "GameUI.ShopTag")
public:
    GameClient::IAPType Type = GameClient::IAPType::Diamond;
    Engine::Ref<Engine::Image> Bg, Txt;
    void Start() override;
    void OnBtnClick();
    void SetSelectState(bool selected);
    static void Reflect(Engine::TypeBuilder<ShopTag>& t) {
        t.Field("Type", &ShopTag::Type).Field("Bg", &ShopTag::Bg).Field("Txt", &ShopTag::Txt).Method("OnBtnClick", &ShopTag::OnBtnClick);
    }
};

class ShopListItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ShopListItem, Engine::MonoBehaviour, "GameUI.ShopListItem")
public:
    Engine::Ref<Engine::Text> Name, Cost, Rebate;
    Engine::Ref<Engine::Image> Icon, CostIcon;
    Engine::Ref<Engine::GameObject> Hot;
    Engine::Ref<TweenCanvasGroupAlpha> tweenalpha;
    std::shared_ptr<GameClient::IAPData> data;

    void SetData(int index, const std::shared_ptr<GameClient::IAPData>& row);
    void OnBtnBuyClick();
    // The price text of a row: the currency's amount for stamina, else the store's price (on the
    // cloud-TV build the yuan price × 100 and the platform's currency), else "￥ " and the price.
    static std::string PriceText(const GameClient::IAPData& row);
    static void Reflect(Engine::TypeBuilder<ShopListItem>& t);
};

// A gift-pack cell of the shop's gift tab.
class SpreeListItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SpreeListItem, Engine::MonoBehaviour, "GameUI.SpreeListItem")
public:
    Engine::Ref<Engine::Text> Name, Cost;
    Engine::Ref<Engine::Image> Icon, imgMotorIcon;
    Engine::Ref<Engine::GameObject> Hot;
    Engine::Ref<TweenCanvasGroupAlpha> tweenalpha;
    std::shared_ptr<GameClient::SpreeData> data;

    void SetData(int index, const std::shared_ptr<GameClient::SpreeData>& pack);
    void OnBtnBuyClick();
    static void Reflect(Engine::TypeBuilder<SpreeListItem>& t);
};

class ShopBoard : public VantorUI::SingleUIStackBehaviour<ShopBoard>, public Engine::IListViewDataSource {
    VANTOR_COMPONENT(ShopBoard, VantorUI::UIStackBehaviour, "GameUI.ShopBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/ShopBoard/ShopBoard";
    static inline GameClient::IAPType CurrentShowType = GameClient::IAPType::Diamond;
    static inline bool CurrentShow = false;

    std::vector<Engine::Ref<ShopTag>> BtnTags;
    Engine::Ref<Engine::ListView> Scroller, SpreeScroller;
    float CellSize = 300.0f, SpreeCellSize = 360.0f;
    Engine::Ref<Engine::GameObject> goSpree, goCoin, goDiamond;
    std::vector<std::shared_ptr<GameClient::IAPData>> datas;
    std::vector<std::shared_ptr<GameClient::SpreeData>> spreeDatas;

    // Opens the shop on a tab; on a shop already up only switches the tab.
    static ShopBoard* Show(GameClient::IAPType type, bool destroyBefore = false);
    void Init();
    void OnBtnTagClick(GameClient::IAPType type);

    int NumberOfCells() const override;
    float CellHeight(int) const override;
    void FillCell(Engine::GameObject* cell, int index) override;

    void OnUISpawned() override;
    void OnUIDespawn() override;
    void OnUIDeOverlay() override { Init(); }

    static void Reflect(Engine::TypeBuilder<ShopBoard>& t);
};

class TipItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TipItem, Engine::MonoBehaviour, "GameUI.TipItem")
public:
    Engine::Ref<Engine::Text> Txt;
    Engine::Ref<TweenCanvasGroupAlpha> tweAlpha;
    Engine::Ref<TweenPosition> twePos;
    void Show(const GameClient::RewardItemInfo& reward);
    // Its fade has ended: free for the next line.
    bool Free() const;
    static void Reflect(Engine::TypeBuilder<TipItem>& t) {
        t.Field("Txt", &TipItem::Txt).Field("tweAlpha", &TipItem::tweAlpha).Field("twePos", &TipItem::twePos);
    }
};

// Reward lines one after another, `DelayTime` apart; a line whose fade has ended is used again.
class BuySuccessTip : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(BuySuccessTip, VantorUI::UIStackBehaviour, "GameUI.BuySuccessTip")
public:
    static constexpr const char* PREFAB_PATH = "UI/Tip/BuySuccessTip";
    Engine::Ref<Engine::GameObject> TipItemPrefab;
    std::vector<Engine::Ref<TipItem>> Items;
    float DelayTime = 0.5f;

    static BuySuccessTip* Show(const GameClient::RewardList& rewards);
    static void Reflect(Engine::TypeBuilder<BuySuccessTip>& t) {
        t.Field("TipItemPrefab", &BuySuccessTip::TipItemPrefab).Field("DelayTime", &BuySuccessTip::DelayTime);
    }

private:
    static inline Engine::Ref<BuySuccessTip> live_;
    Engine::Routine ShowSteps(GameClient::RewardList rewards);
    void ShowOne(const GameClient::RewardItemInfo& reward);
};

}  // namespace GameUI
