/*
 * Fills the task rows from the race's task list, then overlays the results stored in the current
 * match, so stars earned before replace the grey default. Show covers the screen with the board
 * and runs Init, which sets the texts, rewinds the tweens, starts them staggered and launches the
 * routine that leads to the countdown. The finish board needs no setup and only forwards its
 * button.
 */
#include "screens/race/hud/GameTaskBoard.h"

#include "client/Client.h"
#include "client/ModGame.h"
#include "client/records/MatchData.h"
#include "engine/core/Routine.h"
#include "progression/tasks/RaceTasks.h"
#include "progression/tasks/TaskData.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "ui/effects/UIUtilities.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using namespace Board;

void GameTaskBoard::Reflect(Engine::TypeBuilder<GameTaskBoard>& t) {
    t.Field("TaskStars", &GameTaskBoard::TaskStars)
        .Field("TaskDescs", &GameTaskBoard::TaskDescs)
        .Field("TaskValues", &GameTaskBoard::TaskValues)
        .Field("BackTweener", &GameTaskBoard::BackTweener)
        .Field("TitleTweener", &GameTaskBoard::TitleTweener)
        .Field("TagTweener", &GameTaskBoard::TagTweener)
        .Field("TaskTweeners", &GameTaskBoard::TaskTweeners);
}

GameTaskBoard* GameTaskBoard::Show(bool destroyBefore) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    // Index 0 fits because UINames holds a single prefab, so the group has the board as its first
    // entry.
    GameTaskBoard* board = menu->BoardOf<GameTaskBoard>(menu->Cover(UINames, "GameTaskBoard", destroyBefore), 0);
    if (board) board->Init();
    return board;
}

void GameTaskBoard::SetTasks() {
    const auto& tasks = GameClient::RaceTasks::Tasks();
    for (size_t i = 0; i < tasks.size(); ++i) {
        const auto& task = tasks[i];
        // Rows are matched by index, so a null task leaves its row untouched and later tasks keep
        // their places.
        if (!task) continue;
        if (i < TaskDescs.size()) SetText(TaskDescs[i], task->Data ? task->Data->Description : std::string());
        if (i < TaskValues.size()) SetText(TaskValues[i], task->ProgressStr());
        // Grey is the default; the match results below must run after this loop, or their coloured
        // stars would turn grey again.
        if (i < TaskStars.size()) KivoGrey::SetGreyMaterail(TaskStars[i].get(), true);
    }
    const GameClient::ModGame* game = GameClient::Client::Ins ? GameClient::Client::Game() : nullptr;
    const GameClient::MatchInfo* match = game ? game->MatchInfo.get() : nullptr;
    // Without a running match the rows keep plain progress and grey stars.
    if (!match) return;
    // A star earned in an earlier race shows in colour, its task marked done.
    for (size_t i = 0; i < match->TaskResults.size(); ++i) {
        if (!match->TaskResults[i]) continue;
        if (i < TaskStars.size()) KivoGrey::SetGreyMaterail(TaskStars[i].get(), false);
        if (i < TaskValues.size()) SetText(TaskValues[i], LocalizedUtil::ToLocalized("GAMEUI_GAMETASKBOARD_SETTASKS"));
    }
}

void GameTaskBoard::ShowTweener(UITweener* tweener, float delay) { PlayTweenerLater(this, tweener, delay); }

void GameTaskBoard::Init() {
    SetTasks();
    // Rewinding comes before playing, so a tween still waiting for its delay shows its start pose
    // rather than the end of an earlier run.
    for (UITweener* t : {BackTweener.get(), TitleTweener.get(), TagTweener.get()})
        if (t) t->ResetToBeginning();
    for (auto& t : TaskTweeners)
        if (t) t->ResetToBeginning();
    ShowTweener(BackTweener.get(), 0.0f);
    ShowTweener(TitleTweener.get(), 0.0f);
    ShowTweener(TagTweener.get(), kTweenStep);
    // Rows follow one another by kTweenStep: row 0 starts at 0.25 s together with the tag, row 1
    // at 0.5 s, row 2 at 0.75 s.
    for (size_t k = 0; k < TaskTweeners.size(); ++k)
        ShowTweener(TaskTweeners[k].get(), static_cast<float>(k + 1) * kTweenStep);
    StartRoutine(CountDownLater());
}

Engine::Routine GameTaskBoard::CountDownLater() {
    co_await Engine::WaitForSeconds(kCountDownDelay);
    CountDownBoard::Show();
}

FinishMovieBoard* FinishMovieBoard::Show() {
    ModMenu* menu = ModMenu::Ins();
    return menu ? menu->BoardOf<FinishMovieBoard>(menu->Cover({UIPrefabPath}, "FinishMovieBoard", false), 0) : nullptr;
}

void FinishMovieBoard::OnBtnNextClick() { GameOverBoard::Show(); }

}  // namespace GameUI
