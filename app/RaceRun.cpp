#include "app/RaceRun.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "client/Client.h"
#include "client/DataDef.h"
#include "client/ModEventManager.h"
#include "client/ModGame.h"
#include "client/records/MatchData.h"
#include "client/records/ModItem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/scene/SceneManager.h"
#include "progression/ModMatch.h"
#include "progression/tasks/ModTask.h"
#include "progression/tasks/RaceTasks.h"
#include "race/bike/BikeManager.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"

namespace App {

void Report();
void Report(bool finished);
std::vector<Standing> CollectStandings();

namespace {

using GameClient::EventEnum;

struct RaceRun {
    RaceOptions options;
    int framesInGame = 0;
    bool started = false;
    bool handed = false;
    bool reported = false;
    bool leaving = false;  // back to the menus after the report, so that the task module saves
    bool left = false;     // back in the menus, the race done
    int framesLeaving = 0;
    GameClient::MatchInfoPtr match;
    GameClient::MatchInfoPtr level;  // the level's own record, which keeps its stars
    int newStars = 0;
    bool won = false;
    int coinsBefore = 0;
    std::vector<Standing> standings;
    std::vector<std::pair<const Game::RacerInfo*, int>> resets, wrongWays;  // by racer
    RaceCost cost;
    Engine::Ref<Game::RacerInfo> player;
    float playerStuckFor = 0;
    std::uint64_t hash = 0;
    bool reportLost = false;  // the report could not be kept: the run fails
};

// Seconds a stuck player waits, beyond the stuck watch's own 4 s, before pressing the reset button.
constexpr float kPlayerPatience = 4.0f;

RaceRun& Run() {
    static RaceRun r;
    return r;
}

std::string ReportPath() { return Engine::Application::persistentDataPath() + "/LastRace.txt"; }

int Coins() {
    if (!GameClient::Client::Ins || !GameClient::Client::Ins->HasModule(GameClient::ModuleSlot::Item)) return 0;
    auto coin = GameClient::Client::Item()->Coin();
    return coin ? static_cast<int>(coin->Amount()) : 0;
}

// The chapter module, where the match rows and the levels' records are.
GameClient::ModMatch& Chapters() {
    GameClient::ModMatch* chapters = GameClient::ModMatch::Current();
    if (!chapters) throw std::runtime_error("the client has no chapter module");
    return *chapters;
}

// The level's own record: the chapter module's for a chapter level, else a new one of the row.
GameClient::MatchInfoPtr LevelRecord(const GameClient::MatchDataPtr& row) {
    if (row->Chapter.expired()) return std::make_shared<GameClient::MatchInfo>(row);
    return Chapters().GetMatchInfo(row->ID);
}

// The level's stars and the chapter's as the player's records hold them, and the level to play next.
std::string ProgressLine(const GameClient::MatchInfo& level) {
    const auto chapter = level.Data->Chapter.lock();
    if (!chapter) return "match " + std::to_string(level.Data->ID) + " belongs to no chapter";
    GameClient::ModMatch& chapters = Chapters();
    const GameClient::MatchInfoPtr next = chapters.GetCurrentMatch(chapter->ID);
    return "match " + std::to_string(level.Data->ID) + " has " + std::to_string(level.GetStarCount()) +
           " of 3 stars, chapter " + std::to_string(chapter->ID) + " " +
           std::to_string(chapters.GetChapterOwnedStar(chapter->ID)) + " of " +
           std::to_string(chapters.GetChapterTotalStar(chapter->ID)) + ", the level to play next: " +
           (next ? std::to_string(next->Data->ID) + " '" + next->Data->Name + "'" : std::string("none"));
}

using Counts = std::vector<std::pair<const Game::RacerInfo*, int>>;

int& CountOf(Counts& list, const Game::RacerInfo* racer) {
    for (auto& [r, n] : list)
        if (r == racer) return n;
    list.emplace_back(racer, 0);
    return list.back().second;
}

int& ResetsOf(const Game::RacerInfo* racer) { return CountOf(Run().resets, racer); }
int& WrongWaysOf(const Game::RacerInfo* racer) { return CountOf(Run().wrongWays, racer); }

void Start() {
    RaceRun& r = Run();
    GameClient::MatchDataPtr row = Chapters().GetMatch(r.options.matchId);
    if (!row) throw std::runtime_error("no match " + std::to_string(r.options.matchId) + " in the game data");
    r.level = LevelRecord(row);
    std::printf("vantor: as saved, %s\n", ProgressLine(*r.level).c_str());
    r.match = r.level;
    if (r.options.laps > 0 || r.options.racers > 0) {
        // A changed copy of the row for this race only; the stars still go to the level's record.
        row = std::make_shared<GameClient::MatchData>(*row);
        if (r.options.laps > 0) row->Turn = r.options.laps;
        if (r.options.racers > 0 && !row->EnemyDatas.empty()) {
            const std::vector<GameClient::MatchEnemyData> base = row->EnemyDatas;
            row->EnemyDatas.clear();
            for (int i = 0; i + 1 < r.options.racers; ++i) row->EnemyDatas.push_back(base[i % base.size()]);
        }
        r.match = std::make_shared<GameClient::MatchInfo>(row);
    }
    r.coinsBefore = Coins();
    if (GameClient::ModEventManager* bus = GameClient::Client::EventMgr()) {
        bus->AddListener(EventEnum::Game_Star, [](EventEnum, const GameClient::EventArgs& a) {
            if (!a.empty() && a[0].type() == typeid(int)) Run().newStars += std::any_cast<int>(a[0]);
        });
        bus->AddListener(EventEnum::Game_Win, [](EventEnum, const GameClient::EventArgs&) { Run().won = true; });
    }
    auto& hooks = GameClient::ModGame::hooks();
    auto board = hooks.ShowGameOverBoard;
    hooks.ShowGameOverBoard = [board] {
        if (board) board();
        Report();
    };
    std::printf("vantor: race '%s' (match %d), %d laps, %d racers\n", row->Name.c_str(), row->ID, row->Turn,
                r.match->PlayerNum());
    if (r.options.seed) Engine::Random::InitState(*r.options.seed);
    GameClient::Client::Game()->StartGame(r.match);
}


void NoteReset(const Game::RacerInfo* racer, const char* why) {
    ++ResetsOf(racer);
    Engine::Debug::Log(std::string("[Race] ") + racer->gameObject()->name() + " put back on the road (" + why +
                       ") at " + std::to_string(static_cast<int>(racer->Distance())) + " m, " +
                       std::to_string(static_cast<int>(racer->RunTime())) + " s");
}

// Once the bikes exist: the player's bike to the computer driver, and every racer's resets counted.
void OnBikesMade() {
    RaceRun& r = Run();
    Game::BikeManager* bm = Game::BikeManager::Ins();
    if (r.options.aiPlayer) bm->SetBikeAsAi(bm->CurrentBike(), 5);
    const Game::BikeBase* player = bm->CurrentBike();
    for (const auto& racer : bm->Bikes) {
        if (!racer) continue;
        const Game::RacerInfo* key = racer.get();
        racer->OnStayWrongDirection.Add([key](Game::BikeBase*) { ++WrongWaysOf(key); });
        if (player && racer->gameObject() == player->gameObject()) {
            r.player = racer.get();
            continue;
        }
        // A rival is put back on the road by the bike manager the moment it is stuck.
        racer->OnStuck.Add([key](Game::BikeBase*) { NoteReset(key, "stuck"); });
    }
}

// Nobody presses the reset button of a headless race, and the HUD with the button is not built yet,
// so the run presses it for the player (the computer driver or a person at the window): when the
// bike has been stuck for a while longer (not while it is only slow off the line).
void WatchPlayer() {
    RaceRun& r = Run();
    Game::RacerInfo* player = r.player.get();
    if (!player || player->IsFinish()) return;
    if (!player->Stuck()) {
        r.playerStuckFor = 0;
        return;
    }
    r.playerStuckFor += Engine::Time::deltaTime();
    if (r.playerStuckFor < kPlayerPatience) return;
    r.playerStuckFor = 0;
    NoteReset(player, "stuck");
    player->DoReset(true);
}

// The daily tasks and the achievements that have begun, one line each.
std::string TaskLines() {
    GameClient::ModTask* tasks = GameClient::ModTask::Current();
    if (!tasks) return {};
    std::ostringstream text;
    char line[200];
    for (GameClient::TaskMode mode : {GameClient::TaskMode::DailyTask, GameClient::TaskMode::AchieveTask})
        for (const GameClient::TaskInfoPtr& t : tasks->GetTask(mode)) {
            const bool begun = t->Progress() > 0 || t->State == GameClient::TaskState::Completed ||
                               t->State == GameClient::TaskState::Rewarded;
            if (mode == GameClient::TaskMode::AchieveTask && (!begun || t->State == GameClient::TaskState::Locked))
                continue;
            std::snprintf(line, sizeof line, "  %-11s %-20s %-34s %-9s %s\n",
                          mode == GameClient::TaskMode::DailyTask ? "daily" : "achievement", t->Data->Name.c_str(),
                          t->Data->Description.c_str(), t->ProgressStr().c_str(),
                          GameClient::TaskStateName(t->State).c_str());
            text << line;
        }
    return text.str();
}

// The level tasks of the race as they ended, with the coins each done one paid.
std::string LevelTaskLines() {
    std::ostringstream text;
    char line[200];
    for (const auto& t : GameClient::RaceTasks::Tasks()) {
        if (!t) continue;
        const bool done = t->State == GameClient::TaskState::Completed;
        const int coins = done && !t->Data->RewardList.empty() ? static_cast<int>(t->Data->RewardList[0].Amount()) : 0;
        std::snprintf(line, sizeof line, "  task: %-44s %-9s %s\n", t->Data->Description.c_str(),
                      t->ProgressStr().c_str(), done ? ("done, +" + std::to_string(coins) + " coins").c_str() : "not done");
        text << line;
    }
    return text.str();
}

}  // namespace

std::vector<Standing> CollectStandings() {
    std::vector<Standing> out;
    Game::RaceManager* rm = Game::RaceManager::Ins();
    Game::BikeManager* bm = Game::BikeManager::Ins();
    if (!rm || !bm) return out;
    const Game::BikeBase* player = bm->CurrentBike();
    for (const auto& racer : bm->Bikes) {
        if (!racer) continue;
        Standing s;
        s.rank = rm->GetPlayerRank(racer.get());
        s.name = racer->info ? racer->info->NickName : std::string();
        if (s.name.empty()) s.name = racer->gameObject()->name();
        s.player = player && racer->gameObject() == player->gameObject();
        s.laps = racer->Turn();
        s.finished = racer->IsFinish();
        s.time = racer->RunTime();
        s.distance = racer->Distance();
        s.resets = ResetsOf(racer.get());
        s.wrongWays = WrongWaysOf(racer.get());
        out.push_back(s);
    }
    std::stable_sort(out.begin(), out.end(), [](const Standing& a, const Standing& b) { return a.rank < b.rank; });
    return out;
}

void Report() { Report(true); }

void Report(bool finished) {
    RaceRun& r = Run();
    if (r.reported || !r.match) return;
    r.reported = finished;
    r.standings = CollectStandings();
    r.hash = RaceStateHash();
    const Game::GameModeBase* mode = Game::GameModeBase::Ins();
    std::ostringstream text;
    char line[200];
    std::snprintf(line, sizeof line, "race: %s (match %d), %d laps, %s\n", r.match->Data->Name.c_str(),
                  r.match->Data->ID, r.match->Data->Turn, r.won ? "won" : "lost");
    text << line;
    for (const Standing& s : r.standings) {
        std::snprintf(line, sizeof line, "  %2d. %-18s %s laps %d  %s %7.2f s  %.0f m  resets %d  wrong way %d\n",
                      s.rank, s.name.c_str(), s.player ? "(you)" : "     ", s.laps, s.finished ? "finish" : "riding",
                      s.time, s.distance, s.resets, s.wrongWays);
        text << line;
    }
    const int coins = Coins();
    std::snprintf(line, sizeof line, "stars: %d new, %d of 3 for the match\n", r.newStars, r.level->GetStarCount());
    text << line << LevelTaskLines();
    std::snprintf(line, sizeof line, "rewards: %d coins from the level tasks, coins %d -> %d\n",
                  mode ? mode->GetTaskReward(0) : 0, r.coinsBefore, coins);
    text << line;
    std::snprintf(line, sizeof line, "state: %016llx\n", static_cast<unsigned long long>(r.hash));
    text << line;
    std::fputs(text.str().c_str(), stdout);
    if (!finished) return;
    // Through a temporary file, so that a kill or a full disk leaves the last report whole.
    if (std::string error; !Engine::WriteFileAtomically(ReportPath(), text.str(), &error)) {
        std::fprintf(stderr, "vantor: can't keep the race report: %s\n", error.c_str());
        r.reportLost = true;
    }
    // Back to the menus as the game-over board would go: the task module saves once the track is left.
    r.leaving = true;
    Engine::SceneManager::LoadScene(std::string(GameClient::DataDef::MenuBG_Scene));
}

void RunRaceWhenEntered(const RaceOptions& options) {
    Run().options = options;
    Engine::Runtime::AddSystem(Engine::Runtime::Phase::EndOfFrame, [] {
        RaceRun& r = Run();
        if (!r.started) {
            // A frame more after the start-up, so its completion (the main board) runs first.
            if (!GameClient::Client::IsInited() || ++r.framesInGame < 2) return;
            r.started = true;
            const std::string last = LastRaceReport();
            if (!last.empty())
                std::printf("vantor: the last race, as saved:\n%svantor: the tasks, as saved:\n%s", last.c_str(),
                            TaskLines().c_str());
            try {
                Start();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "vantor: the race did not start: %s\n", e.what());
                Engine::Application::Quit(1);
            }
            return;
        }
        if (r.leaving) {
            // Quits once the task and chapter modules have saved what the race changed (or after a
            // few seconds).
            const GameClient::ModTask* tasks = GameClient::ModTask::Current();
            const GameClient::ModMatch* chapters = GameClient::ModMatch::Current();
            const bool saved = (!tasks || (!tasks->_isNeedSaveWhenGameFinish && !tasks->IsDirty())) &&
                               (!chapters || !chapters->IsDirty());
            if ((saved && !GameClient::Client::Game()->IsGaming()) || ++r.framesLeaving > 600) {
                std::printf("vantor: the tasks after the race:\n%s", TaskLines().c_str());
                std::printf("vantor: after the race, %s\n", ProgressLine(*r.level).c_str());
                r.leaving = false;
                r.left = true;
                // A person at the window reads the result and quits when done.
                if (r.options.quitWhenReported) Engine::Application::Quit(r.reportLost ? 1 : 0);
            }
            return;
        }
        if (r.left) return;
        if (!r.handed && Game::BikeManager::Ins() && Game::BikeManager::Ins()->CurrentBike()) {
            r.handed = true;
            OnBikesMade();
        }
        // A track that cannot load leaves the loading board up and the race unprepared.
        if (!r.reported && !Game::GameModeBase::Ins() && GameClient::Client::Game()->runningRoutineCount() == 0) {
            std::fprintf(stderr, "vantor: the race was not prepared (see the errors above)\n");
            r.reported = true;
            Engine::Application::Quit(1);
            return;
        }
        WatchPlayer();
    });
}

void NoteFrame(double cpuSeconds) {
    RaceRun& r = Run();
    const Game::RaceManager* rm = Game::RaceManager::Ins();
    if (r.reported || !rm || rm->GamePhase() != Game::GamePhase::Gaming) return;
    r.cost.frames++;
    r.cost.simulated += Engine::Time::deltaTime();
    r.cost.cpu += cpuSeconds;
    r.cost.worst = std::max(r.cost.worst, cpuSeconds);
}

RaceCost RaceFrameCost() { return Run().cost; }

std::uint64_t RaceStateHash() {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    Game::RaceManager* rm = Game::RaceManager::Ins();
    Game::BikeManager* bm = Game::BikeManager::Ins();
    if (!rm || !bm) return h;
    for (const auto& racer : bm->Bikes) {
        if (!racer) continue;
        const Engine::Vector3 p = racer->transform()->position();
        const float v[] = {p.x, p.y, p.z, racer->RunTime(), racer->Distance()};
        const int n[] = {rm->GetPlayerRank(racer.get()), racer->Turn(), racer->IsFinish() ? 1 : 0};
        mix(v, sizeof v);
        mix(n, sizeof n);
    }
    return h;
}

bool RaceReported() { return Run().reported; }

const std::vector<Standing>& ReportedStandings() { return Run().standings; }

void PrintUnfinishedRace() { Report(false); }

std::string LastRaceReport() { return Engine::ReadWholeFile(ReportPath()).value_or(""); }

}  // namespace App
