#include "app/RaceRun.h"

#include "app/FatalFaults.h"
#include "client/ClientSeams.h"

#include <algorithm>
#include <dlfcn.h>
#include <any>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "client/Client.h"
#include "client/ClientEvents.h"
#include "client/DataDef.h"
#include "client/ModEventManager.h"
#include "client/ModGame.h"
#include "client/ModScene.h"
#include "client/records/MatchData.h"
#include "client/records/ModItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "progression/ModMatch.h"
#include "progression/tasks/ModTask.h"
#include "progression/tasks/RaceTasks.h"
#include "race/bike/BikeControl.h"
#include "race/bike/BikeManager.h"
#include "race/game/GameModeBase.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/input/BikeInputSources.h"
#include "race/track/LineManager.h"
#include "screens/online/random/ModOnline.h"
#include "race/track/RaceLine.h"
#include "race/track/SpawnpointManager.h"

namespace App {

void Report();
void Report(bool finished);
std::vector<Standing> CollectStandings();

namespace {

using GameClient::EventEnum;

// What the run notes of one racer besides its progress.
struct Watch {
    int resets = 0, drops = 0, stuck = 0, falls = 0, wrongWays = 0;
    float air = 0, longestAir = 0;
    int loopGate = -1, resetsAtGate = 0, loops = 0;
    size_t gatesAtReset = 0;
    std::string leftGround;  // where the current drop began
    Engine::Vector3 lastPosition;  // at the end of the last frame
    float lastSpeed = 0;
};

struct RaceRun {
    RaceOptions options;
    int framesInGame = 0;
    bool started = false;
    bool handed = false;
    bool reported = false;
    bool leaving = false;  // back to the menus after the report, so that the task module saves
    bool left = false;     // back in the menus, the race done
    int framesLeaving = 0;
    int framesWaiting = 0;  // since the start, until the race and then the player's bike exist
    GameClient::MatchInfoPtr match;
    GameClient::MatchInfoPtr level;  // the level's own record, which keeps its stars
    int newStars = 0;
    bool won = false;
    int coinsBefore = 0;
    std::vector<Standing> standings;
    std::vector<std::pair<const Game::RacerInfo*, Watch>> watches;  // by racer
    RaceCost cost;
    Engine::Ref<Game::RacerInfo> player;
    float playerStuckFor = 0;
    std::uint64_t hash = 0;
    bool reportLost = false;  // the report could not be kept: the run fails
    std::string control = "nobody";
};

// Frames the race and the player's bike may take to appear: a track loads in a few.
constexpr int kLongestWait = 60 * 60;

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

Watch& WatchOf(const Game::RacerInfo* racer) {
    auto& list = Run().watches;
    for (auto& [r, w] : list)
        if (r == racer) return w;
    list.emplace_back(racer, Watch{});
    return list.back().second;
}

// The places on the grid of the match's race line; -1 when the line cannot be read here (the race
// preparation then reports it).
int GridPlaces(const GameClient::MatchData& row) {
    if (!row.Scene) return -1;
    const auto* line = Engine::Resources::Load<Engine::GameObject>(
        Game::LinePath(row.Scene->SceneName, "/raceline/", row.RaceLine));
    const Game::RaceLine* raceLine = line ? line->GetComponent<Game::RaceLine>() : nullptr;
    const Game::SpawnpointManager* grid = raceLine ? raceLine->SpawnpointManager.get() : nullptr;
    return grid ? static_cast<int>(grid->SpawnpointList.size()) : -1;
}

// What every race reports: stars, the win, and the report when the game-over board would open.
void ListenToTheRace() {
    RaceRun& r = Run();
    r.coinsBefore = Coins();
    if (GameClient::ModEventManager* bus = GameClient::Client::EventMgr()) {
        bus->AddListener(EventEnum::Game_Star, [](EventEnum, const GameClient::EventArgs& a) {
            if (!a.empty() && a[0].type() == typeid(int)) Run().newStars += std::any_cast<int>(a[0]);
        });
        bus->AddListener(EventEnum::Game_Win, [](EventEnum, const GameClient::EventArgs&) { Run().won = true; });
    }
    // The report comes with the game-over board, which opens when the delayed finish is over.
    GameClient::ClientEvents::FinishFaded.Subscribe("app", [] { Report(); });
}

// The random online mode's match, as its prepare dialog starts it: five computer players that pose
// as matched players, the room client kept offline.
void StartRandomOnline() {
    RaceRun& r = Run();
    GameClient::ModOnline* online = GameClient::ModOnline::Current();
    if (!online) throw std::runtime_error("no online module in the client");
    if (r.options.seed) Engine::Random::InitState(*r.options.seed);
    const auto mode = static_cast<GameClient::GameMode>(r.options.randomOnlineMode);
    r.match = r.level = online->GetMatchInfo(mode, GameClient::MatchMode::OnlineRandom);
    if (r.options.laps > 0) r.match->Data->Turn = r.options.laps;
    ListenToTheRace();
    std::printf("vantor: random online race in %s, game mode %d, %d laps, %d racers\n",
                r.match->Data->Scene->SceneName.c_str(), static_cast<int>(mode), r.match->Data->Turn,
                r.match->PlayerNum());
    for (const GameClient::PlayerInfoPtr& p : r.match->Enemys())
        std::printf("vantor:   opponent %d: %s\n", p->SpawnPos, p->NickName.c_str());
    GameClient::Client::Game()->StartGame(r.match);
}

void Start() {
    RaceRun& r = Run();
    if (r.options.fromRoom) return;  // the room's master sends the match
    if (r.options.randomOnlineMode) return StartRandomOnline();
    GameClient::MatchDataPtr row = Chapters().GetMatch(r.options.matchId);
    if (!row) throw std::runtime_error("no match " + std::to_string(r.options.matchId) + " in the game data");
    // More bikes than the grid has places would race with fewer: refused instead.
    if (const int places = GridPlaces(*row); r.options.racers > 0 && places >= 0 && r.options.racers > places)
        throw std::runtime_error("--racers " + std::to_string(r.options.racers) + " is more than the " +
                                 std::to_string(places) + " places of the grid of " + row->Scene->SceneName);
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
            // A repeated rival is another racer: it draws a name of its own rather than sharing one.
            for (int i = 0; i + 1 < r.options.racers; ++i) {
                row->EnemyDatas.push_back(base[i % base.size()]);
                if (i >= static_cast<int>(base.size())) row->EnemyDatas.back().Nickname.clear();
            }
        }
        r.match = std::make_shared<GameClient::MatchInfo>(row);
    }
    ListenToTheRace();
    std::printf("vantor: race '%s' (match %d), %d laps, %d racers\n", row->Name.c_str(), row->ID, row->Turn,
                r.match->PlayerNum());
    if (r.options.seed) Engine::Random::InitState(*r.options.seed);
    GameClient::Client::Game()->StartGame(r.match);
}


// Who steers the bike: its enabled input source, in words.
std::string SteeredBy(const Engine::GameObject& bike) {
    static const std::pair<const char*, const char*> names[] = {
        {"Game.BikeInputAi", "the computer driver"},      {"Game.BikeInputSomatosensory", "body lean"},
        {"Game.BikeInputRemoteContol", "the remote"},      {"Game.BikeInputTouch", "the on-screen buttons"},
        {"Game.BikeInputGravitySwipe", "tilting"}};
    for (const auto& [type, words] : names)
        for (const Game::BikeInputImplBase* source : bike.GetComponents<Game::BikeInputImplBase>())
            if (source->enabled() && source->GetType().name == type) return words;
    return "nobody";
}

std::string Where(const Game::RacerInfo* racer) {
    const Engine::Vector3 p = racer->transform()->position();
    const Game::WaypointNode* gate = racer->ActuallyPoint.get();
    char text[120];
    std::snprintf(text, sizeof text, "gate %d (%.0f, %.0f, %.0f), %.0f m, %.0f s", gate ? gate->Index : -1, p.x, p.y,
                  p.z, racer->Distance(), racer->RunTime());
    return text;
}

void NoteReset(const Game::RacerInfo* racer) {
    Watch& w = WatchOf(racer);
    ++w.resets;
    // Resets at one gate with no gate passed since the last one: the bike cannot get away.
    const Game::WaypointNode* gate = racer->ActuallyPoint.get();
    const int at = gate ? gate->Index : -1;
    if (at == w.loopGate && racer->PassPoint.size() == w.gatesAtReset) {
        if (++w.resetsAtGate == kLoopResets) {
            ++w.loops;
            Engine::Debug::LogWarning("[Race] " + racer->gameObject()->name() + " is reset again and again at " +
                                      Where(racer));
        }
    } else {
        w.loopGate = at;
        w.resetsAtGate = 1;
    }
    w.gatesAtReset = racer->PassPoint.size();
    char from[80];
    std::snprintf(from, sizeof from, " from (%.0f, %.1f, %.0f) at %.0f km/h", w.lastPosition.x, w.lastPosition.y,
                  w.lastPosition.z, w.lastSpeed);
    Engine::Debug::Log("[Race] " + racer->gameObject()->name() + " put back on the road at " + Where(racer) + from);
}

// Once the bikes exist: the player's bike to the computer driver, and every racer's resets, stuck
// spells and wrong-way spells counted.
void OnBikesMade() {
    RaceRun& r = Run();
    Game::BikeManager* bm = Game::BikeManager::Ins();
    if (r.options.aiPlayer) bm->SetBikeAsAi(bm->CurrentBike(), 5);
    const Game::BikeBase* player = bm->CurrentBike();
    r.control = player ? SteeredBy(*player->gameObject()) : "nobody";
    for (const auto& racer : bm->Bikes) {
        if (!racer) continue;
        const Game::RacerInfo* key = racer.get();
        racer->OnStayWrongDirection.Add([key](Game::BikeBase*) { ++WatchOf(key).wrongWays; });
        racer->OnStuck.Add([key](Game::BikeBase*) { ++WatchOf(key).stuck; });
        racer->OnReset.Add([key](Game::BikeBase*) { NoteReset(key); });
        racer->OnDrop.Add([key](Game::BikeBase*) { ++WatchOf(key).drops; });
        if (player && racer->gameObject() == player->gameObject()) r.player = racer.get();
    }
}

// Time dropping off the ground: a spell longer than a jump's way down is a fall.
void WatchAir() {
    Game::BikeManager* bm = Game::BikeManager::Ins();
    const Game::RaceManager* rm = Game::RaceManager::Ins();
    if (!bm || !rm || (rm->GamePhase() != Game::GamePhase::Gaming && rm->GamePhase() != Game::GamePhase::Over)) return;
    for (const auto& racer : bm->Bikes) {
        const Game::BikeControl* control = racer ? racer->bikeControl() : nullptr;
        if (!control) continue;
        Watch& w = WatchOf(racer.get());
        w.lastPosition = racer->transform()->position();
        w.lastSpeed = control->Speed();
        // Dropping off the ground, crashed or not; a bike lying on its back is not falling.
        if (control->Grounded() || !control->Rigidbody || control->Rigidbody->velocity().y > -1.0f) {
            w.air = 0;
            continue;
        }
        const float before = w.air;
        if (before == 0) w.leftGround = Where(racer.get());
        w.air += Engine::Time::deltaTime();
        w.longestAir = std::max(w.longestAir, w.air);
        if (before <= kFallSeconds && w.air > kFallSeconds) {
            ++w.falls;
            Engine::Debug::LogWarning("[Race] " + racer->gameObject()->name() + " is falling since " + w.leftGround);
        }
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
        // Never the object's name ("4Bike_4002(Clone)"): that is no racer's name.
        s.name = racer->info ? racer->info->DisplayName() : std::string();
        s.player = player && racer->gameObject() == player->gameObject();
        s.laps = racer->Turn();
        s.finished = racer->IsFinish();
        s.time = racer->RunTime();
        s.distance = racer->Distance();
        const Watch& w = WatchOf(racer.get());
        s.resets = w.resets;
        s.drops = w.drops;
        s.stuck = w.stuck;
        s.falls = w.falls;
        s.longestAir = w.longestAir;
        s.resetLoops = w.loops;
        s.wrongWays = w.wrongWays;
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
    char line[320];
    std::snprintf(line, sizeof line, "race: %s (match %d), %d laps, %s\n", r.match->Data->Name.c_str(),
                  r.match->Data->ID, r.match->Data->Turn, r.won ? "won" : "lost");
    text << line;
    text << "player: steered by " << r.control << "\n";
    for (const Standing& s : r.standings) {
        std::snprintf(line, sizeof line,
                      "  %2d. %-18s %s laps %d  %s %7.2f s  %.0f m  resets %d  wrong way %d  drops %d  stuck %d  "
                      "falls %d  air %.1f s  loops %d\n",
                      s.rank, s.name.c_str(), s.player ? "(you)" : "     ", s.laps, s.finished ? "finish" : "riding",
                      s.time, s.distance, s.resets, s.wrongWays, s.drops, s.stuck, s.falls, s.longestAir,
                      s.resetLoops);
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

void RaceRoomMatch(const GameClient::MatchInfoPtr& match) {
    RaceRun& r = Run();
    if (r.match) {
        Engine::Debug::LogWarning("A second room match while the first runs: ignored");
        return;
    }
    r.match = r.level = match;
    ListenToTheRace();
    std::printf("vantor: room race '%s' in %s, %d laps, %d racers\n", match->Data->Scene ? match->Data->Scene->SceneName.c_str() : "?",
                match->Data->GameMode == GameClient::GameMode::RacingProp ? "RacingProp" : "Racing", match->Data->Turn,
                match->PlayerNum());
    std::fflush(stdout);
    GameClient::Client::Game()->StartGame(match);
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
                FatalFault(std::string("the race did not start: ") + e.what());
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
        // A race that never comes, or comes without the player's bike, can never finish.
        if (!r.match) return;  // a room's match has not come yet
        if (!r.handed && !r.reported && ++r.framesWaiting > kLongestWait) {
            r.reported = true;
            FatalFault(Game::GameModeBase::Ins() ? "the race did not get going in 60 s: no bike for the player (see the errors above)"
                                                 : "the race did not start within 60 s (see the errors above)");
            return;
        }
        // A track that cannot load leaves the loading board up and the race unprepared.
        if (!r.reported && !Game::GameModeBase::Ins() && GameClient::Client::Game()->runningRoutineCount() == 0) {
            r.reported = true;
            FatalFault("the race was not prepared (see the errors above)");
            return;
        }
        WatchPlayer();
        WatchAir();
    });
}

namespace {
// The preloaded counter's, when there is one: the calling thread's heap allocations so far.
using AllocationCounter = unsigned long (*)();
AllocationCounter FindAllocationCounter() {
    static const auto counter =
        reinterpret_cast<AllocationCounter>(dlsym(RTLD_DEFAULT, "vantor_allocation_count"));
    return counter;
}
}  // namespace

void NoteFrame(double cpuSeconds) {
    RaceRun& r = Run();
    static unsigned long lastCount = 0;
    const AllocationCounter counter = FindAllocationCounter();
    const unsigned long count = counter ? counter() : 0;
    const long allocations = static_cast<long>(count - lastCount);
    lastCount = count;
    using Trace = void (*)(int);
    static const auto trace = reinterpret_cast<Trace>(dlsym(RTLD_DEFAULT, "vantor_allocation_trace"));
    const Game::RaceManager* rm = Game::RaceManager::Ins();
    if (r.reported || !rm || rm->GamePhase() != Game::GamePhase::Gaming) {
        if (trace && r.cost.frames > kWarmFrames) trace(0);
        if (r.cost.frames == 0) r.cost.startFrames++;
        return;
    }
    if (r.cost.frames == 0) {
        // The first race frame has run: what came before it is the start-up.
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        r.cost.startCpu = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - cpuSeconds;
    }
    r.cost.frames++;
    r.cost.simulated += Engine::Time::deltaTime();
    r.cost.cpu += cpuSeconds;
    r.cost.worst = std::max(r.cost.worst, cpuSeconds);
    if (!counter) return;
    if (r.cost.allocations < 0) r.cost.allocations = r.cost.steadyAllocations = 0;
    r.cost.allocations += allocations;
    if (r.cost.frames == kWarmFrames + 1 && trace) trace(1);
    if (r.cost.frames > kWarmFrames) {
        r.cost.steadyAllocations += allocations;
        r.cost.steadyFrames++;
    }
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

bool RaceLeft() { return Run().left; }

const std::vector<Standing>& ReportedStandings() { return Run().standings; }

void PrintUnfinishedRace() { Report(false); }

std::string LastRaceReport() { return Engine::ReadWholeFile(ReportPath()).value_or(""); }

}  // namespace App
