#pragma once
// The depth-camera gift: the day's gift (diamonds, coins, missiles) with a claim button that works
// once a day, and only with a depth camera attached; without one, a dialog explains where to get
// one and leads to the QR-code advert. No game road opens it: the developer menu does.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

class SensorSpreeDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(SensorSpreeDialog, VantorUI::UIStackBehaviour, "GameUI.SensorSpreeDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/SensorSpreeDialog";
    // One amount text per reward of the gift, in its order; rewards beyond them are not shown.
    std::vector<Engine::Ref<Engine::Text>> Count;
    Engine::Ref<Engine::Button> Btn;
    Engine::Ref<Engine::Text> BtnText;

    static SensorSpreeDialog* Show();
    void Refresh();
    void __GetClick();
    void OnBtnBackClick();
    void OnUISpawned() override;
    void OnUIDeOverlay() override { Refresh(); }
    void OnUIDeCover() override { Refresh(); }

    static void Reflect(Engine::TypeBuilder<SensorSpreeDialog>& t) {
        t.Field("Count", &SensorSpreeDialog::Count)
            .Field("Btn", &SensorSpreeDialog::Btn)
            .Field("BtnText", &SensorSpreeDialog::BtnText)
            .Method("__GetClick", &SensorSpreeDialog::__GetClick)
            .Method("OnBtnBackClick", &SensorSpreeDialog::OnBtnBackClick);
    }
};

}  // namespace GameUI
