/*
 * Opens the pause dialog over the running race, fills it from the current match and handles its
 * resume, settings and exit buttons. Show covers the menu and then calls Init, which picks either
 * the online text or the task and reward panels. Nothing about the match is kept in the dialog:
 * the methods ask BikeManager again and cope with there being none. Both resume and exit end by
 * resuming the game mode, if there is one.
 */
#include "screens/race/dialogs/PauseDialog.h"

#include "client/Client.h"
#include "client/DataDef.h"
#include "client/ModConfig.h"
#include "client/records/MatchData.h"
#include "engine/core/Log.h"
#include "race/bike/BikeManager.h"
#include "race/game/GameModeBase.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/MenuBoards.h"
#include "services/ads/ModAds.h"
#include "ui/UIEvents.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"
#include "ui/scenes/SceneSwitch.h"

namespace GameUI {

using GameClient::DataDef;
using GameClient::MatchMode;

namespace {

using namespace Board;



// Null past the end of the list, so a match may have more task results than the prefab has stars
// or labels.
template <class T>
T* At(std::vector<Engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

const std::vector<std::string>& PauseDialog::UINames() {
    // The order matters: Show takes the dialog by its position, 1, after the backdrop at 0.
    static const std::vector<std::string> names = {"UI/Dialog/DialogBlackBG", UIPrefabPath};
    return names;
}

PauseDialog* PauseDialog::Show(bool destroyBefore) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    PauseDialog* dialog = menu->BoardOf<PauseDialog>(menu->Cover(UINames(), "PauseDialog", destroyBefore), 1);
    if (dialog) dialog->Init();
    if (GameClient::ModAds* ads = GameClient::ModAds::Current()) ads->ShowInterAdsInPause();
    return dialog;
}

void PauseDialog::SetGrey(Engine::Image* star, bool grey) { Board::SetGrey(star, grey, UIDataDef::StarYellow); }

void PauseDialog::Init() {
    GameClient::MatchInfo* match = Game::BikeManager::RunningMatch();
    // Without a match or its data the mode falls back to None, and the offline branch below shows
    // an empty name.
    const GameClient::GameMode mode = match && match->Data ? match->Data->GameMode : GameClient::GameMode::None;
    const bool online = match && (match->MatchMode == MatchMode::Online || match->MatchMode == MatchMode::OnlineRandom);
    if (online) {
        SetText(Name.get(), DataDef::OnlineGameName());
        SetText(Desc.get(), DataDef::GameModeName(mode));
        SetActive(OnlineTask, true);
        SetActive(TaskList, false);
        SetText(OnlineTaskTxt.get(), DataDef::GameModeDesc(mode));
    } else {
        SetText(Name.get(), match && match->Data ? match->Data->Name : std::string());
        SetText(Desc.get(), DataDef::GameModeName(mode) + "\n" + DataDef::GameModeDesc(mode));
        SetActive(OnlineTask, false);
        SetActive(TaskList, true);
        SetTasks();
        SetReward();
    }
    // The client is checked before its configuration is asked for; without either, the controller
    // tip stays hidden.
    GameClient::ModConfig* config = GameClient::Client::Ins ? GameClient::Client::Config() : nullptr;
    SetActive(ControllerTip, config && config->TVMode);
}

void PauseDialog::SetTasks() {
    // Must come first, because the loop below overrides some of what it fills in. With results
    // true, false, true, entries 0 and 2 are marked done and entry 1 keeps what was set here.
    ShowLevelTasks(TaskStars, TaskDescs, TaskValues, UIDataDef::StarYellow);
    // Tasks done in earlier races of this level count as done.
    GameClient::MatchInfo* match = Game::BikeManager::RunningMatch();
    if (!match) return;
    for (size_t i = 0; i < match->TaskResults.size(); ++i) {
        if (!match->TaskResults[i]) continue;
        SetGrey(At(TaskStars, i), false);
        SetText(At(TaskValues, i), LocalizedUtil::ToLocalized("GAMEUI_GAMETASKBOARD_SETTASKS"));
    }
}

void PauseDialog::SetReward() {
    GameClient::MatchInfo* match = Game::BikeManager::RunningMatch();
    // No running match counts as not a challenge, so the normal reward shows.
    const bool challenge = match && match->MatchMode == MatchMode::Challenge;
    SetActive(NormalReward, !challenge);
    SetActive(ChallengeReward, challenge);
}

void PauseDialog::OnBtnResumeClick() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
    // Checked separately from the menu, so the race resumes even when there is no menu to go back
    // in.
    if (Game::GameModeBase* mode = Game::GameModeBase::Ins()) mode->Resume();
}

void PauseDialog::OnBtnSettingClick() { MenuBoards::UserInfoBoard(); }

void PauseDialog::OnBtnExitClick() {
    Game::GameModeBase* mode = Game::GameModeBase::Ins();
    GameClient::MatchInfo* match = Game::BikeManager::RunningMatch();
    // With no match the exit is handled as from a normal race.
    const MatchMode matchMode = match ? match->MatchMode : MatchMode::Normal;
    if (matchMode == MatchMode::Guide) {
        // The tutorial race cannot be left: the exit resumes it, and the dialog must not stay open
        // over the running race.
        OnBtnResumeClick();
        return;
    }
    std::function<void()> onDone;
    // Only Online announces the return to the lobby; OnlineRandom, like the other modes, passes an
    // empty callback.
    if (matchMode == MatchMode::Online) onDone = [] { VantorUI::UIEvents::LeftForLobby(); };
    if (GameUIInterface* ui = GameUIInterface::Ins())
        ui->ExitGame(MenuBoards::ExitGroup(matchMode), onDone);
    else
        Engine::Debug::LogError("PauseDialog: no scene switcher to leave the race with");
    // The scene load goes on with time running.
    if (mode) mode->Resume();
}

}  // namespace GameUI
