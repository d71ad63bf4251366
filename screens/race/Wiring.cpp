#include "screens/race/Wiring.h"

#include "engine/render/Camera.h"
#include "race/RaceSeams.h"
#include "ui/common/UIUtility.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"

namespace GameUI {

void RaceScreensWiring::Install() {
    using Game::RaceSeams;
    // The online and body-steering waits count down on the shared waiting tip.
    RaceSeams::ShowWaitingTip.Install([](const std::string& text) {
        if (WaittingTip::Ins()) {
            WaittingTip::Update(text);
            return;
        }
        if ((ModMenu::Ins() && ModTip::Ins()) || UIRoot::Create()) WaittingTip::Show(text);
    });
    RaceSeams::HideWaitingTip.Install([] { WaittingTip::Hide(); });
    // The labels over the bikes live in the HUD layer's pool; without the layer they are made and
    // destroyed on their own.
    RaceSeams::SpawnHudLabel.Install([](const Engine::GameObject& labelTemplate) {
        ModHUD* hud = ModHUD::Ins();
        return hud ? hud->Spawn(&labelTemplate) : Engine::Instantiate(&labelTemplate);
    });
    RaceSeams::DespawnHudLabel.Install([](Engine::GameObject& label) {
        if (ModHUD* hud = ModHUD::Ins(); hud && hud->IsSpawned(&label))
            hud->Despawn(&label, false);
        else
            Engine::Destroy(&label);
    });
    RaceSeams::CleanHudPool.Install([] {
        if (ModHUD* hud = ModHUD::Ins()) hud->Clean(true);
    });
    RaceSeams::UICamera.Install([]() -> Engine::Camera* {
        const UICamera* ui = UICamera::Ins();
        return ui ? dynamic_cast<Engine::Camera*>(ui->Camera()) : nullptr;
    });
}

}  // namespace GameUI
