#include "app/RoomRun.h"

#include "app/FatalFaults.h"
#include "app/RaceRun.h"
#include "client/Client.h"
#include "client/records/ModUser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "online/game/Lobby.h"

#include <cstdio>
#include <map>
#include <string>

namespace App {

namespace {

// The room board's part, printed: each slot and the start line once they change.
class PrintedRoomBoard final : public Game::IRoomBoard {
public:
    int ItemCount() const override { return 6; }
    void SetItemEmpty(int index) override { slots_[index] = ""; }
    bool IsItemEmpty(int index) const override {
        auto it = slots_.find(index);
        return it == slots_.end() || it->second.empty();
    }
    void SetItemLocked(int index) override { slots_[index] = ""; }
    void ShowItem(int index, const Game::PlayerInfoPtr& info, bool isLocal, bool isMaster, bool, int state) override {
        slots_[index] = (info ? info->NickName : std::string("?")) + (isLocal ? " (you)" : "") +
                        (isMaster ? " (master)" : "") + " state " + std::to_string(state);
    }
    void SetStartText(const std::string& key, const std::string& suffix) override {
        // The countdown's seconds are printed as they change, not every frame.
        const std::string line = key + " " + suffix;
        if (line == start_) return;
        start_ = line;
        std::printf("room: %s\n", line.c_str());
        std::fflush(stdout);
    }
    // Prints the slots when they differ from the last print.
    void PrintSlots() {
        std::string all;
        for (const auto& [i, s] : slots_)
            if (!s.empty()) all += "  slot " + std::to_string(i) + ": " + s + "\n";
        if (all == printed_) return;
        printed_ = all;
        std::printf("room: players\n%s", all.c_str());
        std::fflush(stdout);
    }

private:
    std::map<int, std::string> slots_;
    std::string start_, printed_;
};

enum class Stage { WaitingForGame, Starting, Connecting, InLobby, Entering, InRoom, Racing, Back };

struct RoomRun {
    RoomRunOptions options;
    Stage stage = Stage::WaitingForGame;
    int framesInGame = 0;
    float fetchTimer = 0.0f;
    float waited = 0.0f;  // seconds in the current stage
    Engine::GameObject* lobbyObject = nullptr;
    PrintedRoomBoard board;
};

RoomRun& Run() {
    static RoomRun r;
    return r;
}

const char* StageName(Stage s) {
    switch (s) {
    case Stage::WaitingForGame: return "waiting for the game";
    case Stage::Starting: return "starting the lobby";
    case Stage::Connecting: return "connecting";
    case Stage::InLobby: return "in the lobby";
    case Stage::Entering: return "entering a room";
    case Stage::InRoom: return "in the room";
    case Stage::Racing: return "racing";
    case Stage::Back: return "back in the room";
    }
    return "";
}

void Enter(Stage s) {
    RoomRun& r = Run();
    r.stage = s;
    r.waited = 0.0f;
    std::printf("room: %s\n", StageName(s));
    std::fflush(stdout);
}

// Every stage but the race has a minute at most: a lobby that never answers ends the run.
constexpr float kStageLimit = 60.0f;

void Step() {
    RoomRun& r = Run();
    Game::Lobby* lobby = Game::Lobby::Ins;
    r.waited += Engine::Time::unscaledDeltaTime();
    const float limit = r.stage == Stage::Back ? 3 * kStageLimit : kStageLimit;
    if (r.stage != Stage::WaitingForGame && r.stage != Stage::Racing && r.waited > limit) {
        FatalFault(std::string("the online room road stopped ") + StageName(r.stage) + " for a minute");
        r.stage = Stage::Racing;
        return;
    }
    switch (r.stage) {
    case Stage::WaitingForGame:
        if (!GameClient::Client::IsInited() || ++r.framesInGame < 2) return;
        // Lives through the track's loading, as the room session does.
        r.lobbyObject = Engine::GameObject::Create("Lobby");
        r.lobbyObject->AddComponent<Game::Lobby>();
        Enter(Stage::Starting);
        return;
    case Stage::Starting: {
        if (!lobby) return;
        std::string host;
        int port = 0;
        Game::Lobby::SplitAddress(r.options.lobby, host, port);
        if (auto* user = GameClient::Client::User(); user && user->UserInfo.Setting && !r.options.nickname.empty())
            user->UserInfo.Setting->SetNickname(r.options.nickname);
        lobby->Host = host;
        lobby->Port = port;
        lobby->RoomBoard = &r.board;
        lobby->OnStartGame = [](const GameClient::MatchInfoPtr& match) {
            // The board closes as the track loads: the room stays closed and counts down no more.
            if (Game::Lobby::Ins) Game::Lobby::Ins->RoomBoard = nullptr;
            Enter(Stage::Racing);
            RaceRoomMatch(match);
        };
        lobby->Connect();
        Enter(Stage::Connecting);
        return;
    }
    case Stage::Connecting:
        if (!lobby || !lobby->RoomClient->ToLobbyClient->Connected()) return;
        Enter(Stage::InLobby);
        if (r.options.create) {
            lobby->CreateRoom(r.options.players, r.options.map, r.options.laps, 0, false);
            Enter(Stage::Entering);
        }
        return;
    case Stage::InLobby: {
        // As the lobby board does: the list asked for once a second.
        const auto& rooms = lobby->RoomClient->ToLobbyClient->FetchedRooms;
        for (const auto& room : rooms)
            if (room && room->IsOpen() && !room->IsRoomFull()) {
                std::printf("room: joining %s of %s (%d/%d)\n", room->Name().c_str(),
                            room->LobbyCustomProperties.Find(Protocol::Value(Game::Lobby::MasterNameKey))
                                ? room->LobbyCustomProperties.Find(Protocol::Value(Game::Lobby::MasterNameKey))->AsString().c_str()
                                : "?",
                            room->PlayerCount(), room->MaxPlayerCount());
                lobby->JoinRoom(room->Name(), std::nullopt);
                Enter(Stage::Entering);
                return;
            }
        r.fetchTimer += Engine::Time::unscaledDeltaTime();
        if (r.fetchTimer > 1.0f) {
            r.fetchTimer = 0.0f;
            lobby->RoomClient->ToLobbyClient->FetchRooms(0, 100);
        }
        return;
    }
    case Stage::Entering:
        if (lobby && lobby->RoomClient->ToRoomClient->InRoom()) Enter(Stage::InRoom);
        return;
    case Stage::InRoom:
        r.board.PrintSlots();
        return;
    case Stage::Racing:
        // Back in the menus, the player counts as in the room again (as its board would set).
        if (RaceLeft() && lobby) {
            lobby->SetState(Game::Lobby::PlayerState::Room);
            Enter(Stage::Back);
        }
        return;
    case Stage::Back: {
        // Leaving the room takes this player's bike off the other screens: stay until every
        // player is back from the race.
        const RoomBasedClient::GameRoom* room =
            lobby && lobby->RoomClient->ToRoomClient->InRoom() ? lobby->RoomClient->ToRoomClient->Room.get() : nullptr;
        bool allBack = true;
        if (room)
            for (const auto& [id, player] : room->Players) {
                const Protocol::Value* state = player->CustomProperties.Find(Protocol::Value(Game::Lobby::PlayerStateKey));
                allBack = allBack && state && state->kind() == Protocol::Value::Kind::Int &&
                          state->AsInt() == static_cast<int>(Game::Lobby::PlayerState::Room);
            }
        if (allBack) Engine::Application::Quit(0);
        return;
    }
    }
}

}  // namespace

void RunRoomWhenEntered(const RoomRunOptions& options) {
    Run().options = options;
    RaceOptions race;
    race.fromRoom = true;
    race.aiPlayer = true;
    race.quitWhenReported = false;  // the room road quits once every player is back
    RunRaceWhenEntered(race);
    Engine::Runtime::AddSystem(Engine::Runtime::Phase::EndOfFrame, [] { Step(); });
}

std::string RoomRunStage() { return Run().stage == Stage::WaitingForGame ? "" : StageName(Run().stage); }

}  // namespace App
