#include "screens/race/Wiring.h"

#include "client/ClientSeams.h"
#include "engine/render/Camera.h"
#include "progression/ProgressionSeams.h"
#include "race/RaceSeams.h"
#include "ui/common/UIUtility.h"
#include "race/input/BikeInputContext.h"
#include "screens/race/RaceScreenSeams.h"
#include "screens/race/RivalNames.h"
#include "screens/race/StoryGuideBoard.h"
#include "screens/race/dialogs/PauseDialog.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "screens/race/story/StoryBoards.h"
#include "ui/common/Dialogs.h"
#include "ui/UISeams.h"
#include "ui/layers/Layers.h"

namespace GameUI {

namespace {

// The input sources reach the HUD's prop buttons while the HUD is open.
class HudInputContext final : public Game::BikeInputContext {
public:
    bool HudOpen() override { return GamePlayBoard::Ins() != nullptr; }
    bool HasEquipPropButton() override { return EquipButton() != nullptr; }
    bool EquipPropButtonActive() override {
        BtnEquipProp* b = EquipButton();
        return b && b->gameObject()->activeInHierarchy();
    }
    void PressEquipPropButton() override {
        if (BtnEquipProp* b = EquipButton()) b->OnClick();
    }
    bool HasGamePropButton() override { return GameButton() != nullptr; }
    bool GamePropButtonActive() override {
        Game::BtnGameProp* b = GameButton();
        return b && b->gameObject()->activeInHierarchy();
    }
    bool GamePropButtonHoldsProp() override {
        Game::BtnGameProp* b = GameButton();
        return b && b->PropType != GameClient::PropType::None;
    }
    void PressGamePropButton() override {
        if (Game::BtnGameProp* b = GameButton()) b->OnClick();
    }

private:
    static UIGameControlBase* Control() {
        GamePlayBoard* hud = GamePlayBoard::Ins();
        return hud ? hud->GameControl.get() : nullptr;
    }
    static BtnEquipProp* EquipButton() {
        UIGameControlBase* c = Control();
        return c ? c->BtnEquipProp.get() : nullptr;
    }
    static Game::BtnGameProp* GameButton() {
        UIGameControlBase* c = Control();
        return c ? c->BtnGameProp.get() : nullptr;
    }
};

}  // namespace

void RaceScreensWiring::Install() {
    static HudInputContext context;
    Game::BikeInputContext::Set(&context);

    using Game::RaceSeams;
    RaceSeams::ShowCountDownBoard.Install([] { CountDownBoard::Show(); });
    RaceSeams::SetCountDownDark.Install([](float opacity) {
        CountDownBoard* board = CountDownBoard::Ins();
        if (Engine::CanvasGroup* dark = board ? board->Dark.get() : nullptr) dark->alpha = opacity;
    });
    RaceSeams::ShowGamePlayBoard.Install([] { GamePlayBoard::Show(false); });
    RaceSeams::ShowPauseDialog.Install([] { PauseDialog::Show(false); });
    RaceSeams::ShowPropGetFromGame.Install([](GameClient::PropType type) {
        if (GamePlayBoard* hud = GamePlayBoard::Ins()) hud->ShowPropGetFromGame(type);
    });
    RaceSeams::UpdateCoin.Install([](int value) {
        if (GamePlayBoard* hud = GamePlayBoard::Ins()) hud->UpdateCoin(value);
    });
    // The online and body-steering waits count down on the shared waiting tip.
    RaceSeams::ShowWaitingTip.Install([](const std::string& text) {
        if (WaittingTip::Ins()) {
            WaittingTip::Update(text);
            return;
        }
        if ((ModMenu::Ins() && ModTip::Ins()) || UIRoot::Create()) WaittingTip::Show(text);
    });
    RaceSeams::HideWaitingTip.Install([] { WaittingTip::Hide(); });
    RaceSeams::RandomNickName.Install([] { return RivalNames::Next(); });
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
    // While the depth camera has lost the player the confirm key is left to its prompt.
    RaceSeams::SetHelpClickHold.Install([](bool hold) { HelpOnClick::PreserveHelpClick = hold; });

    // The tutorial guides drive the overlay, and the back key does nothing while it is up.
    using GameClient::IGuideOverlay;
    using GameClient::ProgressionSeams;
    ProgressionSeams::GuideOverlay.Install(
        []() -> IGuideOverlay* { return StoryGuideBoard::Ins() ? &StoryGuideBoard::GuideOverlay() : nullptr; });
    ProgressionSeams::ShowGuideOverlay.Install([]() -> IGuideOverlay* {
        if (!StoryGuideBoard::Ins()) StoryGuideBoard::Show();
        return StoryGuideBoard::Ins() ? &StoryGuideBoard::GuideOverlay() : nullptr;
    });
    VantorUI::UISeams::StoryGuideBoardShown.Install([] { return StoryGuideBoard::Ins() != nullptr; });

    // The result screen after the player's finish (and from the standings), and the way back to the
    // level board after a level race.
    GameClient::ClientSeams::ShowGameOverBoard.Install([] { GameOverBoard::Show(); });
    RaceScreenSeams::ShowGameOverBoard.Install([] { return GameOverBoard::Show() != nullptr; });
    RaceScreenSeams::ExitGroup.Install([](GameClient::MatchMode mode) -> VantorUI::UIGroupPtr {
        return mode == GameClient::MatchMode::Normal ? LevelChooseBoard::GroupIns : nullptr;
    });
}

}  // namespace GameUI
