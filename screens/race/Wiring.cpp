#include "screens/race/Wiring.h"

#include "client/ModGame.h"
#include "race/camera/CameraLinks.h"
#include "race/combat/CombatScene.h"
#include "race/game/GameLinks.h"
#include "race/input/BikeInputContext.h"
#include "screens/race/RaceScreenLinks.h"
#include "screens/race/dialogs/PauseDialog.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "screens/race/story/StoryBoards.h"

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

    Game::CameraLinks::ShowCountDownBoard = [] { CountDownBoard::Show(); };
    Game::CameraLinks::SetCountDownDark = [](float opacity) {
        CountDownBoard* board = CountDownBoard::Ins();
        if (Engine::CanvasGroup* dark = board ? board->Dark.get() : nullptr) dark->alpha = opacity;
    };
    Game::GameLinks::ShowGamePlayBoard = [] { GamePlayBoard::Show(false); };
    Game::GameLinks::ShowPauseDialog = [] { PauseDialog::Show(false); };
    Game::CombatHooks::ShowPropGetFromGame = [](GameClient::PropType type) {
        if (GamePlayBoard* hud = GamePlayBoard::Ins()) hud->ShowPropGetFromGame(type);
    };
    Game::CombatHooks::UpdateCoin = [](int value) {
        if (GamePlayBoard* hud = GamePlayBoard::Ins()) hud->UpdateCoin(value);
    };

    // The result screen after the player's finish, and the way back to the level board after a
    // story race.
    GameClient::ModGame::hooks().ShowGameOverBoard = [] { GameOverBoard::Show(); };
    RaceScreenLinks::ShowGameOverBoard = [] { return GameOverBoard::Show() != nullptr; };
    RaceScreenLinks::ExitGroup = [](GameClient::MatchMode mode) -> VantorUI::UIGroupPtr {
        return mode == GameClient::MatchMode::Normal ? LevelChooseBoard::GroupIns : nullptr;
    };
}

namespace {
[[maybe_unused]] const bool kInstalled = (RaceScreensWiring::Install(), true);
}

}  // namespace GameUI
