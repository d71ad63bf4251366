/*
 * Gives the race boards null-tolerant access to the running race and its tasks. The lookups go
 * through the bike manager or the client and answer null, or false, when a link is missing, so
 * callers must test the pointers they get.
 */
#include "screens/race/BoardUtil.h"

#include "client/Client.h"
#include "client/records/MatchData.h"
#include "client/records/ModUser.h"
#include "progression/tasks/RaceTasks.h"
#include "progression/tasks/TaskData.h"
#include "race/bike/BikeManager.h"
#include "race/game/RacerInfo.h"
#include "foundation/scene/Delay.h"
#include "ui/tween/UITweener.h"

namespace GameUI::Board {

void SetGrey(Engine::Graphic* g, bool grey, Engine::Color shown) {
    if (g) g->SetColor(grey ? Engine::Color{0.45f, 0.45f, 0.45f, 1.0f} : shown);
}

void ShowLevelTasks(const std::vector<Engine::Ref<Engine::Image>>& stars,
                    const std::vector<Engine::Ref<Engine::Text>>& descs,
                    const std::vector<Engine::Ref<Engine::Text>>& values, Engine::Color done) {
    const auto& tasks = GameClient::RaceTasks::Tasks();
    for (size_t i = 0; i < tasks.size(); ++i) {
        const auto& task = tasks[i];
        // An empty task leaves its row as it was; the later tasks keep their own row numbers.
        if (!task) continue;
        // Each list is checked by itself, so a resource may have fewer texts than stars.
        if (i < stars.size()) SetGrey(stars[i].get(), task->State != GameClient::TaskState::Completed, done);
        if (i < descs.size()) SetText(descs[i], task->Data ? task->Data->Description : std::string());
        if (i < values.size()) SetText(values[i], task->ProgressStr());
    }
}

void PlayTweenerLater(Engine::MonoBehaviour* host, UITweener* tweener, float delay) {
    if (!host || !tweener) return;
    // The tweener may be destroyed during the delay; the Ref is asked again when the call runs and
    // then gives null.
    Engine::Ref<UITweener> t(tweener);
    Delay::DelayInvoke(
        host,
        [t] {
            if (UITweener* tw = t.get()) {
                tw->ResetToBeginning();
                tw->PlayForward();
            }
        },
        delay);
}

Game::BikeBase* PlayerBike() {
    Game::BikeManager* bm = Game::BikeManager::Ins();
    return bm ? bm->CurrentBike() : nullptr;
}

Game::RacerInfo* PlayerRacer() {
    Game::BikeBase* bike = PlayerBike();
    return bike ? bike->racerInfo() : nullptr;
}

GameClient::UserInfo* User() {
    GameClient::ModUser* user = GameClient::Client::Ins ? GameClient::Client::User() : nullptr;
    // Points into the user module's own record, so the caller does not own it.
    return user ? &user->UserInfo : nullptr;
}

bool OnlineMatch() {
    const GameClient::MatchInfo* match = Game::BikeManager::RunningMatch();
    // Both online modes count, so a random match against computer players is also treated as
    // online.
    return match && (match->MatchMode == GameClient::MatchMode::Online ||
                     match->MatchMode == GameClient::MatchMode::OnlineRandom);
}

}  // namespace GameUI::Board
