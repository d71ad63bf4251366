#pragma once
// The small dialogs for a player who lacks something: the currency dialog offers a video for a
// fixed amount of the currency a purchase lacked (coins or diamonds, a limited number of times in 24
// hours); the supply dialog sells more of the equipped prop in a paused race and resumes it; the
// QR-code advert shows its picture and closes on a click.
#include <memory>
#include <string>
#include <vector>

#include "client/records/ModProp.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

class CurrencyDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(CurrencyDialog, VantorUI::UIStackBehaviour, "GameUI.CurrencyDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/CurrencyDialog/CurrencyDialog";
    static constexpr int CoinsPerVideo = 2000;
    static constexpr int DiamondsPerVideo = 50;
    // A fixed text of the dialog, not a localisation key.
    static constexpr const char* RemainText = "(今日剩余{0}次)";

    int id = 0;
    Engine::Ref<Engine::GameObject> CoinContent, DiamondContent;
    Engine::Ref<Engine::Text> CoinText, DiamondText;

    static CurrencyDialog* Show();
    void OnEnable() override;
    void OnClickConfirm();
    void OnCancleClick();
    void ChangeCoinNums(int n);
    void ChangeDiamondNums(int n);
    static void SaveCoinNowTime(int times);
    static void SaveDiamondNowTime(int times);
    // Runs `action` only when the video reports a completed view.
    void OnPlayVideoAD(std::function<void()> action);
    void GrantCoins();
    void GrantDiamonds();

    static void Reflect(Engine::TypeBuilder<CurrencyDialog>& t) {
        t.Field("CoinContent", &CurrencyDialog::CoinContent)
            .Field("DiamondContent", &CurrencyDialog::DiamondContent)
            .Field("CoinText", &CurrencyDialog::CoinText)
            .Field("DiamondText", &CurrencyDialog::DiamondText)
            .Method("OnClickConfirm", &CurrencyDialog::OnClickConfirm)
            .Method("OnCancleClick", &CurrencyDialog::OnCancleClick);
    }

private:
    bool IsCoin() const;
    bool IsDiamond() const;
};

class SupplyDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(SupplyDialog, VantorUI::UIStackBehaviour, "GameUI.SupplyDialog")
public:
    static const std::vector<std::string>& UINames();

    Engine::Ref<Engine::Text> Title, Amount, Cost;
    Engine::Ref<Engine::Image> Icon, CostIcon;
    Engine::Ref<Engine::Button> BtnSubtract;
    GameClient::PropInfoPtr Prop;
    int buyAmount = 1;
    int buyCost = 0;

    // Opened over a paused race.
    static SupplyDialog* Show(int propId);
    void Init(int propId);
    void SetPropId(int propId) { Init(propId); }
    void OnBtnAddClick();
    void OnBtnSubtractClick();
    void OnBtnOKClick();
    void OnBtnCancelClick();

    static void Reflect(Engine::TypeBuilder<SupplyDialog>& t) {
        t.Field("Title", &SupplyDialog::Title)
            .Field("Amount", &SupplyDialog::Amount)
            .Field("Cost", &SupplyDialog::Cost)
            .Field("Icon", &SupplyDialog::Icon)
            .Field("CostIcon", &SupplyDialog::CostIcon)
            .Field("BtnSubtract", &SupplyDialog::BtnSubtract)
            .Method("SetPropId", &SupplyDialog::SetPropId)
            .Method("OnBtnAddClick", &SupplyDialog::OnBtnAddClick)
            .Method("OnBtnSubtractClick", &SupplyDialog::OnBtnSubtractClick)
            .Method("OnBtnOKClick", &SupplyDialog::OnBtnOKClick)
            .Method("OnBtnCancelClick", &SupplyDialog::OnBtnCancelClick);
    }

private:
    void RefreshCost();
    void CloseAndResume();
};

// The advert's code is drawn from the configuration's share link when the dialog is spawned; with
// no link the picture stays empty (logged).
class QRCodeAdDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(QRCodeAdDialog, VantorUI::UIStackBehaviour, "GameUI.QRCodeAdDialog")
public:
    static constexpr const char* PATH = "UI/Dialog/QRCodeAdDialog";
    Engine::Ref<Engine::RawImage> Code;

    static QRCodeAdDialog* Show();
    void OnUISpawned() override;
    void __OnClick();

    static void Reflect(Engine::TypeBuilder<QRCodeAdDialog>& t) {
        t.Field("Code", &QRCodeAdDialog::Code).Method("__OnClick", &QRCodeAdDialog::__OnClick);
    }

private:
    std::unique_ptr<Engine::Texture2D> picture_;
};

}  // namespace GameUI
