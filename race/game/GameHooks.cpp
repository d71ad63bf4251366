// The race's answers to the match start and finish of the client core, and the match and user
// records as the mode component reads them.
#include "client/Client.h"
#include "client/ModGame.h"
#include "client/records/MatchData.h"
#include "client/records/ModUser.h"
#include "online/game/Lobby.h"
#include "online/room/GameRoom.h"
#include "online/room/Sessions.h"
#include "race/game/GameModeBase.h"
#include "race/input/OrbbecSensingManager.h"

namespace Game {
namespace {

// Null both before the client exists and while it has no user, so the hooks below can fall back
// instead of dereferencing.
GameClient::UserInfo* User() {
    if (!GameClient::Client::Ins) return nullptr;
    GameClient::ModUser* user = GameClient::Client::User();
    return user ? &user->UserInfo : nullptr;
}

MatchFacts ReadMatch(const GameClient::MatchInfo& constInfo) {
    // Reading the opponents builds them once from the row; the match keeps them.
    auto& info = const_cast<GameClient::MatchInfo&>(constInfo);
    if (!info.Data) throw std::runtime_error("the match has no row");
    MatchFacts f;
    f.ID = info.Data->ID;
    f.GameMode = info.Data->GameMode;
    f.MatchMode = info.MatchMode;
    f.Turn = info.Data->Turn;
    f.RaceLine = info.Data->RaceLine;
    f.ObjLine = info.Data->ObjLine;
    f.Label = info.GetMathSymbol();
    // The match keeps ownership; these raw pointers are good for as long as its opponents live.
    for (const auto& e : info.Enemys()) f.Enemys.push_back(e.get());
    return f;
}

// The current room of the lobby's room client, null outside a room.
RoomBasedClient::GameRoom* CurrentRoom() {
    if (!Lobby::Ins || !Lobby::Ins->RoomClient || !Lobby::Ins->RoomClient->ToRoomClient) return nullptr;
    return Lobby::Ins->RoomClient->ToRoomClient->Room.get();
}

// The bool exists for its initialiser: the lambda runs during static initialisation and fills the
// hooks. At that point it just stores functions; client, lobby and mode are looked up when a hook
// is called, so they may appear, change or vanish later.
const bool installed = [] {
    GameLinks::ReadMatch = &ReadMatch;
    GameLinks::NickName = [](GameClient::PlayerInfo& p) { return p.NickName; };
    GameLinks::SetNickName = [](GameClient::PlayerInfo& p, const std::string& n) { p.NickName = n; };
    GameLinks::ChoosedHeroID = [] {
        const GameClient::UserInfo* u = User();
        return u ? u->ChoosedHeroID() : 0;
    };
    GameLinks::ChoosedBikeID = [] {
        const GameClient::UserInfo* u = User();
        return u ? u->ChoosedBikeID() : 0;
    };
    GameLinks::SaveGameData = [] {
        if (GameClient::UserInfo* u = User()) u->SaveGameData();
    };

    GameLinks::OnlineRacerCount = [] {
        const RoomBasedClient::GameRoom* room = CurrentRoom();
        // Outside a room the user alone counts, hence 1 and not 0.
        return room ? room->PlayerCount() : 1;
    };
    GameLinks::IsRoomMaster = [] {
        const RoomBasedClient::GameRoom* room = CurrentRoom();
        return room && room->MinePlayer && room->MinePlayer->IsMaster;
    };
    GameLinks::RoomAllAtLeast = [](int stage) {
        const RoomBasedClient::GameRoom* room = CurrentRoom();
        if (!room) return true;
        for (const auto& [id, player] : room->Players) {
            const Protocol::Value* state = player ? player->CustomProperties.Find(Protocol::Value(Lobby::PlayerStateKey)) : nullptr;
            // A null player, a missing state property or one that is not an integer counts as not
            // there yet. For stage 2, states 2 and 3 pass, while a single 1 makes the whole room
            // fail.
            if (!state || state->kind() != Protocol::Value::Kind::Int || state->AsInt() < stage) return false;
        }
        return true;
    };
    GameLinks::RoomRobots = [] {
        std::vector<GameClient::PlayerInfo*> out;
        if (Lobby::Ins)
            for (const auto& r : Lobby::Ins->Robots) out.push_back(r.get());
        return out;
    };

    auto& h = GameClient::ModGame::hooks();
    h.PrepareRace = [](GameClient::MatchInfo* match, GameClient::PlayerInfo* player) {
        if (!match) throw std::invalid_argument("no match to race");
        // The facts are read here merely to choose the component; PrepareGame reads the match
        // again for its own use. A null match is rejected first, before InitGameModeIns creates a
        // game object.
        GameModeBase* mode = GameModeBase::InitGameModeIns(GameLinks::ReadMatch(*match).GameMode);
        mode->PrepareGame(match, player);
    };
    // Asks whether a race manager exists, not for its phase, so a race that is waiting or over
    // counts too.
    h.RaceRunning = [] { return RaceManager::Ins() != nullptr; };
    h.HasDepthCamera = &BikeOrbecController::HasOrbbecDevice;
    h.RunningMatchIsGuide = [] {
        const GameModeBase* m = GameModeBase::Ins();
        return m && m->facts().MatchMode == GameClient::MatchMode::Guide;
    };
    h.WinOrFail = [] {
        const GameModeBase* m = GameModeBase::Ins();
        return m && m->GetWinOrFail();
    };
    return true;
}();

}  // namespace
}  // namespace Game
