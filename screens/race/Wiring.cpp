#include "screens/race/Wiring.h"

#include "client/ClientEvents.h"
#include "client/records/UserInfo.h"
#include "debug/DebugEvents.h"
#include "engine/render/Camera.h"
#include "progression/ProgressionSeams.h"
#include "progression/rank/ModRank.h"
#include "race/RaceEvents.h"
#include "race/RaceSeams.h"
#include "ui/common/UIUtility.h"
#include "race/input/BikeInputContext.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/RivalNames.h"
#include "screens/race/GuideControlSettingBoard.h"
#include "screens/race/StoryGuideBoard.h"
#include "screens/race/dialogs/PauseDialog.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "screens/race/hud/GameTaskBoard.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "screens/race/modes/ChallengeBoard.h"
#include "screens/race/modes/ChampionshipBoards.h"
#include "screens/race/modes/RankBoard.h"
#include "screens/race/story/StoryBoards.h"
#include "screens/race/story/StoryDialogue.h"
#include "ui/common/Dialogs.h"
#include "ui/UIEvents.h"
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

// The HUD layer's pool of the labels over the bikes.
class HudLabelPool final : public Game::IHudLabelPool {
public:
    Engine::GameObject* Spawn(const Engine::GameObject& labelTemplate) override {
        return ModHUD::Ins()->Spawn(&labelTemplate);
    }
    bool Owns(const Engine::GameObject& label) const override {
        ModHUD* hud = ModHUD::Ins();
        return hud && hud->IsSpawned(&label);
    }
    void Despawn(Engine::GameObject& label) override {
        if (ModHUD* hud = ModHUD::Ins()) hud->Despawn(&label, false);
    }
    void Clean() override {
        if (ModHUD* hud = ModHUD::Ins()) hud->Clean(true);
    }
};

// The developer menu's boards: the level dialog (for the level the player is on), the race task
// board and the finish-movie board, which no game road opens yet.
void OpenDeveloperBoard(const std::string& name) {
    if (name == "LevelDialog") {
        GameClient::ModMatch* chapters = GameClient::ModMatch::Current();
        const GameClient::UserInfo* user = Board::User();
        GameClient::MatchInfoPtr level = chapters && user ? chapters->GetCurrentMatch(user->Chapter()) : nullptr;
        if (!level && chapters && user) level = chapters->GetMatchInfo(user->Chapter(), 0);
        if (!level || !LevelDialog::Show(level)) Engine::Debug::Log("[GM] no level to show in the level dialog");
    } else if (name == "GameTaskBoard") {
        GameTaskBoard::Show(false);
    } else if (name == "FinishMovieBoard") {
        FinishMovieBoard::Show();
    } else if (name == "GuideControlSettingBoard") {
        GuideControlSettingBoard::Show();
    }
}

// The main board's adventure, challenge, championship and leaderboard buttons: the lists open
// filled and the interstitial asked for, as every other way to them does (the leaderboards on the
// first of those fetched).
void InstallMainBoardModes() {
    VantorUI::UIEvents::BoardWanted.Subscribe("screens_race", [](const std::string& name) {
        if (name == "ChapterChooseBoard") {
            ChapterChooseBoard::Show();
        } else if (name == "ChallengeBoard") {
            ChallengeBoard::Show();
        } else if (name == "ChampionshipBoard") {
            ChampionshipBoard::Show();
        } else if (name == "RankBoard") {
            if (GameClient::ModRank* ranks = GameClient::ModRank::Current()) {
                ranks->IsLocal = false;
                RankBoard::Show(ranks->GetRankInfo());
            }
        }
    });
}

}  // namespace

void RaceScreensWiring::Install() {
    static HudInputContext context;
    Game::BikeInputContext::Set(&context);

    using Game::RaceEvents;
    using Game::RaceSeams;
    constexpr const char* me = "screens_race";
    RaceEvents::Waiting.Subscribe(me, [] { CountDownBoard::Show(); });
    RaceEvents::FlyByDark.Subscribe(me, [](float opacity) {
        CountDownBoard* board = CountDownBoard::Ins();
        if (Engine::CanvasGroup* dark = board ? board->Dark.get() : nullptr) dark->alpha = opacity;
    });
    RaceEvents::Go.Subscribe(me, [] { GamePlayBoard::Show(false); });
    RaceEvents::FocusLost.Subscribe(me, [] { PauseDialog::Show(false); });
    RaceEvents::PropPicked.Subscribe(me, [](GameClient::PropType type) {
        if (GamePlayBoard* hud = GamePlayBoard::Ins()) hud->ShowPropGetFromGame(type);
    });
    RaceEvents::CoinsPicked.Subscribe(me, [](int value) {
        if (GamePlayBoard* hud = GamePlayBoard::Ins()) hud->UpdateCoin(value);
    });
    // The online and body-steering waits count down on the shared waiting tip.
    RaceEvents::WaitCounting.Subscribe(me, [](const std::string& text) {
        if (WaittingTip::Ins()) {
            WaittingTip::Update(text);
            return;
        }
        if ((ModMenu::Ins() && ModTip::Ins()) || UIRoot::Create()) WaittingTip::Show(text);
    });
    RaceEvents::WaitOver.Subscribe(me, [] { WaittingTip::Hide(); });
    // While the depth camera has lost the player the confirm key is left to its prompt.
    RaceEvents::BodyTracked.Subscribe(me, [](bool found) { HelpOnClick::PreserveHelpClick = !found; });
    RaceSeams::RandomNickName.Install([] { return RivalNames::Next(); });
    // The labels over the bikes live in the HUD layer's pool; without the layer they are made and
    // destroyed on their own.
    static HudLabelPool pool;
    RaceSeams::HudLabelPool.Install([]() -> Game::IHudLabelPool* { return ModHUD::Ins() ? &pool : nullptr; });
    RaceSeams::UICamera.Install([]() -> Engine::Camera* {
        const UICamera* ui = UICamera::Ins();
        return ui ? dynamic_cast<Engine::Camera*>(ui->Camera()) : nullptr;
    });

    // The tutorial guides drive the overlay, and the back key does nothing while it is up.
    using GameClient::IGuideOverlay;
    using GameClient::ProgressionSeams;
    ProgressionSeams::GuideOverlay.Install([](bool open) -> IGuideOverlay* {
        if (open && !StoryGuideBoard::Ins()) StoryGuideBoard::Show();
        return StoryGuideBoard::Ins() ? &StoryGuideBoard::GuideOverlay() : nullptr;
    });
    VantorUI::UISeams::StoryGuideBoardShown.Install([] { return StoryGuideBoard::Ins() != nullptr; });
    VantorUI::UISeams::GuideTakesConfirm.Install([] {
        return StoryGuideBoard::Ins() && !(HelpOnClick::CanPreseveHelpClick && HelpOnClick::PreserveHelpClick);
    });

    // The result screen once the delayed finish is over.
    GameClient::ClientEvents::FinishFaded.Subscribe(me, [] { GameOverBoard::Show(); });
    GameClient::DebugEvents::BoardWanted.Subscribe(me, OpenDeveloperBoard);
    InstallMainBoardModes();
}

}  // namespace GameUI
