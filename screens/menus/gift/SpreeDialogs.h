#pragma once
// The gift-pack dialogs: the first-purchase pack, the free pack and the real-money pack, over the
// darkening background of the menu layer. The free and real-money dialogs take part in the
// gift-pack module's show-point chain (taking or closing the free pack goes on to the point's
// real-money pack; buying or refusing that ends the chain).
#include <memory>
#include <vector>

#include "client/records/Items.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "services/pay/ModSpree.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

class SpreeRewardItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SpreeRewardItem, Engine::MonoBehaviour, "GameUI.SpreeRewardItem")
public:
    Engine::Ref<Engine::Text> Amount;
    Engine::Ref<Engine::Image> Icon;
    void SetData(const GameClient::RewardItemInfo& reward);
    static void Reflect(Engine::TypeBuilder<SpreeRewardItem>& t) {
        t.Field("Amount", &SpreeRewardItem::Amount).Field("Icon", &SpreeRewardItem::Icon);
    }
};

// Which board the "see" of a purchase result leads to: the garage when a bike is among the
// rewards, else the hero board when a hero is, else none.
GameClient::ShowType SeeBoardFor(const GameClient::RewardList& rewards);

class SpreeDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(SpreeDialog, VantorUI::UIStackBehaviour, "GameUI.SpreeDialog")
public:
    std::shared_ptr<GameClient::SpreeData> data;
    Engine::Ref<Engine::Text> Title, Desc, BtnName;
    Engine::Ref<Engine::Image> imgIcon;
    std::vector<Engine::Ref<SpreeRewardItem>> Items;

    virtual void SetBtnName();
    virtual void SetRewardList();
    virtual void Init();
    // The rewards the item table knows; the others are logged and left out.
    static GameClient::RewardList KnownRewards(const GameClient::RewardList& rewards);
    // The last bike among the rewards, or none.
    static GameClient::ItemDataPtr LastBike(const GameClient::RewardList& rewards);

    static void Reflect(Engine::TypeBuilder<SpreeDialog>& t);

protected:
    // Opens `path` over the darkening background; the dialog of type T from the group's second item.
    template <class T>
    static T* Open(const char* path);
    void Close();
};

class FirstSpreeDialog : public SpreeDialog {
    VANTOR_COMPONENT(FirstSpreeDialog, SpreeDialog, "GameUI.FirstSpreeDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/SpreeDialog/FirstSpreeDialog";
    static FirstSpreeDialog* Show(std::shared_ptr<GameClient::SpreeData> pack);
    void SetBtnName() override;
    void OnBtnOKClick();
    void OnBtnBackClick() { Close(); }
    void OnUIDeOverlay() override { Init(); }
    void OnUIDeCover() override { Init(); }
    static void Reflect(Engine::TypeBuilder<FirstSpreeDialog>& t) {
        t.Method("OnBtnOKClick", &FirstSpreeDialog::OnBtnOKClick).Method("OnBtnBackClick", &FirstSpreeDialog::OnBtnBackClick);
    }
};

class FreeSpreeDialog : public SpreeDialog {
    VANTOR_COMPONENT(FreeSpreeDialog, SpreeDialog, "GameUI.FreeSpreeDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/SpreeDialog/FreeSpreeDialog";
    static FreeSpreeDialog* Show(std::shared_ptr<GameClient::SpreeData> pack);
    void OnBtnOKClick();
    void OnBtnBackClick();
    static void Reflect(Engine::TypeBuilder<FreeSpreeDialog>& t) {
        t.Method("OnBtnOKClick", &FreeSpreeDialog::OnBtnOKClick).Method("OnBtnBackClick", &FreeSpreeDialog::OnBtnBackClick);
    }
};

class RMBSpreeDialog : public SpreeDialog {
    VANTOR_COMPONENT(RMBSpreeDialog, SpreeDialog, "GameUI.RMBSpreeDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/SpreeDialog/RMBSpreeDialog";
    Engine::Ref<Engine::Text> Cost;
    Engine::Ref<Engine::GameObject> BtnOK;
    bool isPopups = false;

    // With the AutoBuy switch on, the buy button is only picked out (focused in TV mode): a
    // real-money purchase starts from a tap alone.
    static RMBSpreeDialog* Show(std::shared_ptr<GameClient::SpreeData> pack, bool isPopups);
    void Init() override;
    void OnBtnOKClick();
    void OnBtnBackClick();
    void Buy();

    static void Reflect(Engine::TypeBuilder<RMBSpreeDialog>& t) {
        t.Field("Cost", &RMBSpreeDialog::Cost)
            .Field("BtnOK", &RMBSpreeDialog::BtnOK)
            .Method("OnBtnOKClick", &RMBSpreeDialog::OnBtnOKClick)
            .Method("OnBtnBackClick", &RMBSpreeDialog::OnBtnBackClick);
    }

private:
    void PreselectBuy();
    bool answered_ = false;
};

// A board's gift-pack button: the first real-money pack advertised on its board, not as a popup.
class BtnSpree : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(BtnSpree, Engine::MonoBehaviour, "GameUI.BtnSpree")
public:
    GameClient::ShowType Board = GameClient::ShowType::BikeBoard;
    // A board without a pack of its own opens nothing (logged).
    void OnClick();
    static void Reflect(Engine::TypeBuilder<BtnSpree>& t) {
        t.Field("Board", &BtnSpree::Board).Method("OnClick", &BtnSpree::OnClick);
    }
};

// The main board's first-purchase button.
class BtnFirstSpree : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(BtnFirstSpree, Engine::MonoBehaviour, "GameUI.BtnFirstSpree")
public:
    void OnClick();
    static void Reflect(Engine::TypeBuilder<BtnFirstSpree>& t) { t.Method("OnClick", &BtnFirstSpree::OnClick); }
};

}  // namespace GameUI
