/*
 * Takes a race from the chosen match to its reported result. InitGameModeIns creates the component
 * for the mode, and PrepareGame then sets up the race manager and leads, at once or after an
 * online wait, to BikeStep, which builds the bikes and arms whatever will start the countdown.
 * OnGo begins the match proper, and FinishGame closes, judges and reports it. The facts_ copied
 * from the match steer these steps and must be read first, while the race manager's phase decides
 * how late events are treated. Waits are coroutines that poll once per frame.
 */
#include "race/game/GameModeBase.h"

#include <cmath>
#include <stdexcept>

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/ModGame.h"
#include "client/records/MatchData.h"
#include "client/records/ModUser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/scene/Delay.h"
#include "foundation/FoundationSeams.h"
#include "online/game/Lobby.h"
#include "online/room/GameRoom.h"
#include "online/room/RoomClient.h"
#include "online/room/Sessions.h"
#include "race/bike/BikeHealth.h"
#include "race/bike/BikeManager.h"
#include "race/camera/BikeCamera.h"
#include "race/camera/CountDownCamera.h"
#include "race/RaceEvents.h"
#include "race/RaceSeams.h"
#include "race/game/RacerInfo.h"
#include "race/input/OrbbecSensingManager.h"
#include "race/scene/LayersAndTags.h"

namespace Game {

using GameClient::EventEnum;
using GameClient::GameMode;
using GameClient::MatchMode;

std::string GameModeBase::GameModeName(GameMode mode) { return GameClient::MemberName(mode); }

RaceMode GameModeBase::GetRaceMode(GameMode mode) {
    switch (mode) {
        case GameMode::None: return RaceMode::None;
        case GameMode::Racing:
        case GameMode::RacingProp: return RaceMode::Racing;
        case GameMode::Elimination:
        case GameMode::EliminationProp: return RaceMode::Elimination;
        case GameMode::Timing: return RaceMode::Timing;
    }
    throw std::runtime_error("Game mode " + std::to_string(static_cast<int>(mode)) + " not exist");
}

// Copies the plain values but borrows the opponents, so the match must outlive the facts. A match
// without a row throws before anything is filled.
MatchFacts MatchFacts::Read(GameClient::MatchInfo& info) {
    if (!info.Data) throw std::runtime_error("the match has no row");
    MatchFacts f;
    f.ID = info.Data->ID;
    f.GameMode = info.Data->GameMode;
    f.MatchMode = info.MatchMode;
    f.Turn = info.Data->Turn;
    f.RaceLine = info.Data->RaceLine;
    f.ObjLine = info.Data->ObjLine;
    f.Label = info.GetMathSymbol();
    for (const auto& e : info.Enemys()) f.Enemys.push_back(e.get());
    return f;
}

GameModeBase* GameModeBase::InitGameModeIns(GameMode mode) {
    const RaceMode race = GetRaceMode(mode);
    // By registered name: the Elimination and Timing modes are components of their own files.
    const char* type = nullptr;
    switch (race) {
        case RaceMode::Racing: type = "Game.GameModeRacing"; break;
        case RaceMode::Elimination: type = "Game.GameModeElimination"; break;
        case RaceMode::Timing: type = "Game.GameModeTiming"; break;
        default: break;
    }
    // GameMode::None leaves type null and ends in the same error as an unregistered name, before a
    // game object exists. A registered type that is not a GameModeBase is noticed after
    // AddComponent, so there the object is destroyed again before the throw.
    const Engine::TypeInfo* info = type ? Engine::TypeRegistry::Find(type) : nullptr;
    if (!info) throw std::runtime_error("Game mode " + GameModeName(mode) + "  not exist.");
    auto* g = Engine::GameObject::Create("__GameMode");
    auto* c = dynamic_cast<GameModeBase*>(g->AddComponent(*info));
    if (!c) {
        Engine::DestroyImmediate(g);
        throw std::runtime_error("Game mode " + GameModeName(mode) + "  not exist.");
    }
    return c;
}

namespace {

void Send(EventEnum e, const GameClient::EventArgs& args = {}) {
    if (!GameClient::Client::Ins) return;
    if (GameClient::ModEventManager* bus = GameClient::Client::EventMgr()) bus->SendEvent(e, args);
}

std::string Localized(const char* key) {
    return Vantor::Foundation::FoundationSeams::ToLocalized(key);
}

// A wait's first text; logged while nothing above shows it.
void ShowTip(const std::string& text) {
    if (RaceEvents::WaitCounting.empty()) Engine::Debug::Log("[Game] " + text);
    RaceEvents::WaitCounting(text);
}

void HideTip() { RaceEvents::WaitOver(); }

// The running count of a wait.
void UpdateTip(const std::string& text) { RaceEvents::WaitCounting(text); }

GameClient::UserInfo* User() {
    GameClient::ModUser* user = GameClient::Client::Ins ? GameClient::Client::User() : nullptr;
    return user ? &user->UserInfo : nullptr;
}

// The current room of the lobby's room client, null outside a room.
RoomBasedClient::GameRoom* CurrentRoom() {
    if (!Lobby::Ins || !Lobby::Ins->RoomClient || !Lobby::Ins->RoomClient->ToRoomClient) return nullptr;
    return Lobby::Ins->RoomClient->ToRoomClient->Room.get();
}

// The players in the room, computer players not counted; 1 outside a room.
int OnlineRacerCount() {
    const RoomBasedClient::GameRoom* room = CurrentRoom();
    return room ? room->PlayerCount() : 1;
}

bool IsRoomMaster() {
    const RoomBasedClient::GameRoom* room = CurrentRoom();
    return room && room->MinePlayer && room->MinePlayer->IsMaster;
}

// Every player of the room has reached at least this stage; true outside a room (no one to wait for).
bool RoomAllAtLeast(Lobby::PlayerState stage) {
    const RoomBasedClient::GameRoom* room = CurrentRoom();
    if (!room) return true;
    for (const auto& [id, player] : room->Players) {
        const Protocol::Value* state =
            player ? player->CustomProperties.Find(Protocol::Value(Lobby::PlayerStateKey)) : nullptr;
        if (!state || state->kind() != Protocol::Value::Kind::Int || state->AsInt() < static_cast<int>(stage))
            return false;
    }
    return true;
}

// The room's computer players, on the room master.
std::vector<GameClient::PlayerInfo*> RoomRobots() {
    std::vector<GameClient::PlayerInfo*> out;
    if (Lobby::Ins)
        for (const auto& r : Lobby::Ins->Robots) out.push_back(r.get());
    return out;
}

void SetLobbyState(Lobby::PlayerState s) {
    if (Lobby::Ins) Lobby::Ins->SetState(s);
}

RacerInfo* PlayerRacer() {
    BikeManager* bm = BikeManager::Ins();
    BikeBase* bike = bm ? bm->CurrentBike() : nullptr;
    return bike ? bike->racerInfo() : nullptr;
}

bool TVWithDepthCamera() { return GameClient::ModGame::TVMode() && GameClient::ModGame::HasDepthCamera(); }

}  // namespace

void GameModeBase::Awake() { ins_ = this; }

void GameModeBase::OnDestroy() {
    // A newer mode may already have taken ins_ in its Awake; that one must stay.
    if (ins_.get() == this) ins_.Reset();
}

void GameModeBase::OnDisable() { CloseLevelTasks(); }

void GameModeBase::SetMatch(GameClient::MatchInfo* m) {
    match_ = m;
    // Without a row the previous facts stay in force, and a null match is accepted; PrepareGame
    // throws in both cases.
    if (m && m->Data) facts_ = MatchFacts::Read(*m);
}

bool GameModeBase::Online() const { return facts_.MatchMode == MatchMode::Online; }

void GameModeBase::PrepareGame(GameClient::MatchInfo* matchInfo, GameClient::PlayerInfo* player) {
    State = GameState::Prepare;
    match_ = matchInfo;
    if (!matchInfo) throw std::invalid_argument("PrepareGame: no match");
    facts_ = MatchFacts::Read(*matchInfo);

    Send(EventEnum::Game_Start, {facts_.Label});
    RoomBasedClient::RoomClient::OfflineMode = !Online();
    // The room master's start signal reaches the running race.
    if (Lobby::Ins)
        Lobby::Ins->OnStartOnlineMode = [] {
            // The lobby may call this after the mode is gone or replaced, so the running mode is
            // looked up at that time instead of being captured.
            if (GameModeBase* mode = GameModeBase::Ins()) mode->StartOnlineMode();
        };

    // The player is the one added: three opponents make 4 racers. Online the opponents of the
    // match are not counted; two robots and three people in the room make 5.
    int racers = static_cast<int>(facts_.Enemys.size()) + 1;
    if (Online()) {
        const int robots = Lobby::Ins ? static_cast<int>(Lobby::Ins->Robots.size()) : 0;
        racers = robots + OnlineRacerCount();
    }
    RaceManager* rm = RaceManager::Ins();
    if (!rm) throw std::runtime_error("PrepareGame: the track scene has no race manager");
    rm->PrepareRace(facts_.Turn, racers, facts_.RaceLine, facts_.ObjLine, GetRaceMode(facts_.GameMode));
    InitLevelTask();
    if (CountDownCamera* cam = CountDownCamera::Ins()) cam->Init();
    // The fly-by handler and OnBodyTracked test for GamePhase::Waiting, so the wait is opened
    // before either is hooked up.
    rm->StartWaiting();
    // Published before the wait below, because the other devices poll for this state and would sit
    // out their full 20 seconds without it.
    if (Online()) SetLobbyState(Lobby::PlayerState::Loaded);
    if (TVWithDepthCamera()) {
        // The body-steering set-up waits 0.75 s of real time for the depth camera to settle.
        Delay::DelayInvoke(this, [this] { StartBodySteering(); }, 0.75f, false);
    }
    if (Online())
        StartRoutine(WaitForOnlineModeAllLoaded(matchInfo, player));
    else
        BikeStep(matchInfo, player);
}

// Arms one of three triggers for the countdown: online the room's start signal, offline with a
// depth camera the first tracked body or a time limit, and otherwise the end of a fly-by segment.
// OnGo is hooked up in each case if there is a countdown camera.
void GameModeBase::BikeStep(GameClient::MatchInfo* match, GameClient::PlayerInfo* player) {
    PrepareBike(match, player);
    CountDownCamera* cam = CountDownCamera::Ins();
    if (Online()) {
        // With a depth camera the ready state is left to OnBodyTracked, which reports it once the
        // player is seen.
        if (!TVWithDepthCamera()) SetLobbyState(Lobby::PlayerState::ReadyGame);
        onlineStartWait = StartRoutine(WaitForOnlineModeStart());
    } else if (TVWithDepthCamera()) {
        StartRoutine(WaitForTracked(facts_.MatchMode == MatchMode::OnlineRandom ? 25.0f : -1.0f));
    } else if (cam) {
        cam->OnShowMovieFinish.Add([] {
            // Only the segment end that the race waits on starts the countdown; later ones of the
            // same fly-by must not restart it.
            RaceManager* rm = RaceManager::Ins();
            if (rm && rm->GamePhase() == GamePhase::Waiting) rm->StartCountDown();
        });
    }
    if (cam) cam->OnCountDownGo.Add([this] { OnGo(); });
}

void GameModeBase::OnGo() {
    BikeManager* bm = BikeManager::Ins();
    if (BikeCamera* follow = BikeCamera::Ins()) follow->SetTarget(bm ? bm->CurrentBike() : nullptr);
    if (RaceManager* rm = RaceManager::Ins()) rm->StartMatch();
    RaceEvents::Go();
    Send(EventEnum::Game_CountDownFinish);
}

void GameModeBase::PrepareBike(GameClient::MatchInfo* match, GameClient::PlayerInfo* player) {
    BikeManager* bm = BikeManager::Ins();
    if (!bm) throw std::runtime_error("PrepareGame: the track scene has no bike manager");
    BikeBase* bike = bm->CreateBike(player, true);
    bm->SetCurrentBike(bike);
    if (bike) {
        bm->SetBikeAsPlayer(bike);
        if (RacerInfo* racer = bike->racerInfo())
            racer->OnReset.Add([](BikeBase* b) {
                if (BikeCamera* follow = BikeCamera::Ins()) follow->SetTarget(b);
            });
    }
    std::vector<GameClient::PlayerInfo*> rivals = facts_.Enemys;
    // On the room master the lobby's robots replace the opponents of the match; elsewhere the list
    // from the facts stands.
    if (Online() && IsRoomMaster()) rivals = RoomRobots();
    for (GameClient::PlayerInfo* rival : rivals) {
        if (!rival) continue;
        if (rival->NickName.empty())
            if (std::string name = RaceSeams::RandomNickName(); !name.empty()) rival->NickName = name;
        bm->CreateBike(rival, false);
    }
    if (facts_.MatchMode == MatchMode::Guide) {
        const std::string enemy = Tags::Ins()->Enemy;
        for (size_t i = 0; i < bm->Bikes.size(); ++i) {
            BikeBase* b = bm->Bikes[i].get();
            if (!b || !b->gameObject()->CompareTag(enemy)) continue;
            // The number is the index in Bikes with the player's bike counted, so with the player
            // at 0 the first rival looks for ai_1. A rival without a mark keeps its place, but its
            // control is switched off all the same.
            if (Engine::GameObject* mark = Engine::GameObject::Find("ai_" + std::to_string(i)))
                b->transform()->SetPositionAndRotation(mark->transform()->position(), mark->transform()->rotation());
            if (RacerInfo* r = b->racerInfo()) r->SetControlActive(false);
        }
    }
    // The bikes, the player's included, are held until OnMatchStart switches them on, so they do
    // not set off during the countdown.
    bm->SetAllBikeActive(false);
    if (RaceManager* rm = RaceManager::Ins())
        rm->OnMatchStart.Add([] {
            if (BikeManager* m = BikeManager::Ins()) m->SetAllBikeActive(true);
        });
}

void GameModeBase::InitLevelTask() {
    if (match_) RaceEvents::TasksBegin(*match_);
}

void GameModeBase::CloseLevelTasks() { RaceEvents::TasksEnd(); }

// Online and OnlineRandom races keep their time running; there just the sound, the state and the
// event change.
void GameModeBase::Pause() {
    if (facts_.MatchMode != MatchMode::Online && facts_.MatchMode != MatchMode::OnlineRandom)
        Engine::Time::SetTimeScale(0.0f);
    if (auto* sfx = SfxManager::Ins()) sfx->SetPause(true);
    State = GameState::Pause;
    RaceEvents::Paused();
}

void GameModeBase::Resume() {
    Engine::Time::SetTimeScale(1.0f);
    if (auto* sfx = SfxManager::Ins()) sfx->SetPause(false);
    State = GameState::Gaming;
    RaceEvents::Resumed();
}

void GameModeBase::OnApplicationPause(bool paused) {
    // Regaining focus does nothing here, so the race stays paused until Resume is called. A second
    // notice while paused is ignored too, because State is no longer Gaming.
    if (!paused || !IsAllowPause || facts_.MatchMode == MatchMode::Guide || State != GameState::Gaming) return;
    Pause();
    RaceEvents::FocusLost();
}

bool GameModeBase::GetWinOrFail() const {
    switch (facts_.MatchMode) {
        case MatchMode::Normal: return RaceSeams::FirstTaskCompleted();
        case MatchMode::Online: {
            const RacerInfo* r = PlayerRacer();
            // Ranks 1 to 3 win; without a bike for the player the race counts as lost.
            return r && r->Rank() < 4;
        }
        default: return true;
    }
}

int GameModeBase::GetTaskReward(int index) const { return RaceSeams::TaskReward(index); }

float GameModeBase::ReportedTime(const RacerInfo* player) const { return player ? player->RunTime() : 0.0f; }

// Ends the ready wait whatever point it has reached: the routine is stopped, and the flag its last
// loop polls is cleared as well.
void GameModeBase::StartOnlineMode() {
    if (onlineStartWait.IsRunning()) StopRoutine(onlineStartWait);
    waitForMasterCallStart = false;
    HideTip();
    if (RaceManager* rm = RaceManager::Ins()) rm->StartCountDown();
    SetLobbyState(Lobby::PlayerState::Gaming);
}

void GameModeBase::FinishGame() {
    State = GameState::Finish;
    RaceManager* rm = RaceManager::Ins();
    // Once the phase is Over a repeated call stops here, which keeps rewards, events and saving
    // from running twice.
    if (!rm || rm->GamePhase() == GamePhase::Over) return;
    rm->FinishGame();

    RacerInfo* racer = PlayerRacer();
    OnGetReward.Invoke(racer ? racer->info : nullptr);
    const GameClient::RaceResult result = ResultOf(racer);
    // The report first: the checkers judge the level tasks by it before the judging reads them.
    if (result.MatchMode != MatchMode::Guide) Send(EventEnum::Game_End, result.EndReport());
    RaceEvents::Finished(result);
    const bool won = GetWinOrFail();
    Send(won ? EventEnum::Game_Win : EventEnum::Game_Fail, {facts_.Label});
    // The race's coin pick-ups and statistics back into the user record.
    if (GameClient::UserInfo* user = User()) user->SaveGameData();
    if (GameClient::Client::Ins)
        if (auto* game = GameClient::Client::Game()) game->FinishGame(result, won);
}

// A missing racer leaves rank, run time, completion and crash count at their defaults, and a
// missing user gives ids of 0, so a result can be built even when the player's bike is gone.
GameClient::RaceResult GameModeBase::ResultOf(RacerInfo* racer) const {
    GameClient::RaceResult r;
    r.Match = match_;
    r.MatchId = facts_.ID;
    r.GameMode = facts_.GameMode;
    r.MatchMode = facts_.MatchMode;
    r.Label = facts_.Label;
    const GameClient::UserInfo* user = User();
    r.HeroId = user ? user->ChoosedHeroID() : 0;
    r.BikeId = user ? user->ChoosedBikeID() : 0;
    r.ReportedTime = ReportedTime(racer);
    if (racer) {
        r.Rank = racer->Rank();
        r.RunTime = racer->RunTime();
        r.Complete = racer->IsCompleteGame();
        if (const BikeHealth* health = racer->bikeHealth()) r.CrashCount = health->CrashCount();
    }
    return r;
}

// While the race waits, a tracked body serves as the ready sign: online it is published to the
// room, offline it releases WaitForTracked. Later it ends the pause that OnBodyLost made, unless
// the game already stood still when the body was lost.
void GameModeBase::OnBodyTracked() {
    RaceEvents::BodyTracked(true);
    RaceManager* rm = RaceManager::Ins();
    if (rm && rm->GamePhase() == GamePhase::Waiting) {
        if (Online()) {
            Engine::Debug::Log("<color=blue>Set Im Ready</color>");
            SetLobbyState(Lobby::PlayerState::ReadyGame);
        } else {
            firstTracked = true;
        }
    } else if (!IsPauseWhenLostTrack) {
        Resume();
    }
}

void GameModeBase::StartBodySteering() {
    BikeOrbecController::Ins().Init();
    OrbbecSensingManager* m = OrbbecSensingManager::instance();
    // The handlers stay with the sensing manager and may fire after this mode is destroyed, so
    // they hold a Ref and test it at each call.
    Engine::Ref<GameModeBase> self(this);
    OrbbecSensingManager::Set(m->trackedAction, [self] {
        if (GameModeBase* mode = self) mode->OnBodyTracked();
    });
    OrbbecSensingManager::Set(m->unTrackedAction, [self] {
        if (GameModeBase* mode = self) mode->OnBodyLost();
    });
    if (RaceManager* rm = RaceManager::Ins())
        rm->OnGameFinish.Add([] {
            if (OrbbecSensingManager* sensing = OrbbecSensingManager::instance()) sensing->showTrackingUI = false;
        });
}

void GameModeBase::OnBodyLost() {
    if (Online()) return;
    RaceEvents::BodyTracked(false);
    // Must be taken before Pause() can set the time scale to 0. A race the player had already
    // paused gives true here, and OnBodyTracked then leaves it paused.
    IsPauseWhenLostTrack = Engine::Time::timeScale() == 0.0f;
    RaceManager* rm = RaceManager::Ins();
    if (rm && rm->GamePhase() != GamePhase::Waiting && rm->GamePhase() != GamePhase::Over) Pause();
}

namespace {
// Counts down `seconds` on the waiting tip until every player of the room has reached `stage`.
Engine::Routine WaitForRoomStage(std::string key, float seconds, Lobby::PlayerState stage, std::string reached) {
    const std::string text = Localized(key.c_str());
    float left = seconds;
    ShowTip(text + std::to_string(static_cast<int>(seconds)));
    // Ends by timeout or by success, and the caller is not told which. The room is checked after a
    // frame has passed, so the wait takes at least one frame. The number shown is truncated: 20
    // seconds less a frame of 0.02 reads 19.
    while (left > 0.0f) {
        co_await Engine::NextFrame{};
        left -= Engine::Time::deltaTime();
        UpdateTip(text + std::to_string(static_cast<int>(left)));
        if (RoomAllAtLeast(stage)) {
            Engine::Debug::Log("<color=aqua>" + reached + "</color>");
            left = 0.0f;
        }
    }
}
}  // namespace

Engine::Routine GameModeBase::WaitForOnlineModeAllLoaded(GameClient::MatchInfo* match, GameClient::PlayerInfo* player) {
    co_await WaitForRoomStage("GAME_GAMEMODEBASE_WAITFORONLINEMODEALLLOADED", 20.0f, Lobby::PlayerState::Loaded,
                              "All Loaded ");
    HideTip();
    // Runs after a timeout too, so one player who never finishes loading cannot block this device.
    BikeStep(match, player);
}

Engine::Routine GameModeBase::WaitForOnlineModeStart() {
    // Raised before the first suspension; set any later, it could overwrite the false written by a
    // start signal that came during the ready wait.
    waitForMasterCallStart = true;
    co_await WaitForRoomStage("GAME_GAMEMODEBASE_WAITFORONLINEMODESTART", 25.0f, Lobby::PlayerState::ReadyGame,
                              "All Ready ");
    ShowTip(Localized("GAME_GAMEMODEBASE_WAITFORONLINEMODESTART_1"));
    while (waitForMasterCallStart) {
        // The master gives the signal while other devices idle here until StartOnlineMode runs.
        // The role is asked anew each frame, so a device that becomes master meanwhile takes over.
        // On return the tip is still up and the flag still set; StartOnlineMode clears both.
        if (IsRoomMaster() && Lobby::Ins) {
            Lobby::Ins->StartOnlineModeCountdown();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine GameModeBase::WaitForTracked(float cd) {
    // With a limit, the countdown starts when the body is tracked or the time is used up,
    // whichever comes first; a negative value waits without end. A body tracked before this
    // routine begins skips the loop.
    if (cd > 0.0f) {
        const std::string text = Localized("GAME_GAMEMODEBASE_WAITFORONLINEMODESTART");
        ShowTip(text + std::to_string(static_cast<int>(cd)));
        while (!firstTracked && cd > 0.0f) {
            co_await Engine::NextFrame{};
            cd -= Engine::Time::deltaTime();
            UpdateTip(text + std::to_string(static_cast<int>(cd)));
        }
        HideTip();
    } else {
        while (!firstTracked) co_await Engine::NextFrame{};
    }
    if (RaceManager* rm = RaceManager::Ins()) rm->StartCountDown();
}

}  // namespace Game
