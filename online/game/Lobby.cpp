/*
 * Runs the online side of the game: it owns the client for the lobby and room sessions, turns
 * their callbacks into OnlineEvents and board refreshes, and applies the rules for slots, robots
 * and the race start. Start must have created RoomClient before a connection or room request has
 * any effect, and Update drives it from then on. Players, robots and settings live in the room's
 * properties, so clients redraw when these change. A full room leads from RefreshPlayerList
 * through the countdown to StartImmediately, whose remote call starts the race in StartGameRpc.
 */
#include "online/game/Lobby.h"

#include "client/DataDef.h"

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModGame.h"
#include "client/ClientSeams.h"
#include "client/ModIcon.h"
#include "foundation/FoundationSeams.h"
#include "client/records/ModBike.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "online/game/GameWireTypes.h"
#include "online/game/OnlineEvents.h"
#include "online/wire/DictionaryExtensions.h"
#include "online/wire/SerializableTypeRegister.h"

#include <charconv>
#include <random>

namespace Game {

using RoomBasedClient::GameRoom;
using RoomBasedClient::NotFoundException;
using RoomBasedClient::PropertyMap;
using RoomBasedClient::RoomPlayer;
using RoomBasedClient::RpcSender;
using RoomServerModel::BroadcastType;

namespace {

// Property maps are keyed by wire values, so a plain name is wrapped before it is looked up or
// set.
Protocol::Value Key(const char* key) { return Protocol::Value(key); }

}  // namespace

// Splits at the first colon: "host:5055" gives "host" and 5055. Without a colon the whole text
// becomes the host and the port is 0.
void Lobby::SplitAddress(const std::string& url, std::string& host, int& port) {
    size_t colon = url.find(':');
    host = url.substr(0, colon);
    port = 0;
    if (colon == std::string::npos) {
        Engine::Debug::LogError("PvpURL has no port: " + url);
        return;
    }
    std::string_view text(url);
    text.remove_prefix(colon + 1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The number must reach the end of the text. "5055x" parses as 5055 but stops at the x, so the
    // port goes back to 0; an empty or overflowing number fails through ec.
    if (ec != std::errc() || end != text.data() + text.size()) {
        port = 0;
        Engine::Debug::LogError("PvpURL has no valid port: " + url);
    }
}

void Lobby::Start() {
    // The chooser starts the lobby at once to connect in the same frame; the engine's own start
    // that follows must not replace the sessions.
    if (RoomClient) return;
    // The static remote-call handlers and the view lookup reach the lobby through Ins.
    Ins = this;
    if (GameClient::Client::Ins && GameClient::Client::Config())
        SplitAddress(GameClient::Client::Config()->PvpURL, Host, Port);
    // Without a LinkFactory both links stay null when they are handed to the client.
    std::unique_ptr<ClientEngine::ICommandLink> lobbyLink, roomLink;
    if (LinkFactory) {
        lobbyLink = LinkFactory();
        roomLink = LinkFactory();
    }
    RoomClient = std::make_unique<RoomBasedClient::RoomClient>(Host, Port, this, std::move(lobbyLink), std::move(roomLink));
    RoomClient->ViewUpdateInterval = 0.025f;
    // Both start the race on every client, so only the room master may send them.
    RoomPlayer::RegRpcs["__StartGameRpc"] = {&Lobby::StartGameRpc, RpcSender::RoomMaster};
    RoomPlayer::RegRpcs["__StartOnlineModeCountdown"] = {&Lobby::StartOnlineModeCountdownRpc, RpcSender::RoomMaster};
    RoomBasedClient::RoomClient::RemotePathAllowed = &Lobby::IsBikeTemplate;
    // Once a process: the register keeps the first registration, and every later lobby finds its
    // views through `Ins`.
    static const bool registered = [] {
        // Looks Ins up at each call instead of capturing this lobby, since the registration
        // outlives it.
        RegisterWireTypes(Protocol::SerializableTypeRegister::Default(), [](int viewId) -> RoomBasedClient::RoomView* {
            GameRoom* room = Ins ? Ins->Room() : nullptr;
            return room ? room->FindView(viewId) : nullptr;
        });
        return true;
    }();
    (void)registered;
    // The room session goes on into the track scene.
    Engine::DontDestroyOnLoad(gameObject());
}

void Lobby::Update() {
    if (RoomClient) RoomClient->Update();
    // A drop during a race, or a kick, only sets the flag; the connection is made once no race is
    // running. The flag is cleared first, so each request leads to one attempt.
    if (reconnectPending_ && !GameClient::ClientSeams::RaceRunning()) {
        reconnectPending_ = false;
        Connect();
    }
}

void Lobby::OnDestroy() {
    // A later lobby may have taken Ins over; it must not be cleared from under it.
    if (Ins == this) Ins = nullptr;
    Disconnect();
}

// Accepts a path only if it equals the Prefab of a row in the bike table. An empty path, or a
// table that is not there yet, is refused, so a peer cannot name some other template.
bool Lobby::IsBikeTemplate(const std::string& path) {
    GameClient::ModBike* bikes = GameClient::Client::Ins ? GameClient::Client::Bike() : nullptr;
    if (!bikes || path.empty()) return false;
    for (const GameClient::BikeDataPtr& bike : bikes->GetSortedDatas())
        if (bike && bike->Prefab == path) return true;
    return false;
}

// A borrowed pointer, null whenever the room session is not in a room. Callers ask again after a
// wait or an event instead of keeping it.
GameRoom* Lobby::Room() const {
    return RoomClient && RoomClient->ToRoomClient->InRoom() ? RoomClient->ToRoomClient->Room.get() : nullptr;
}

void Lobby::Connect() {
    if (!RoomClient) return;
    // Copied at each connect, so a Host or Port changed after Start takes effect.
    RoomClient->LobbyHost = Host;
    RoomClient->LobbyPort = Port;
    ConnectCanceled = false;
    RoomClient->ConnectLobby();
}

void Lobby::CancelConnect() {
    // Set before the sessions close, so that a callback arriving meanwhile already sees it. It
    // stays set until Connect, CreateRoom or JoinRoom begins a new request.
    ConnectCanceled = true;
    Disconnect();
}

void Lobby::OnJoinedLobby() {
    // The user gave up waiting before the lobby answered.
    if (ConnectCanceled) {
        Disconnect();
        return;
    }
    OnlineEvents::JoinedLobby();
}

void Lobby::OnRoomListUpdate() { OnlineEvents::RoomListUpdated(); }

void Lobby::OnConnectFail(std::exception_ptr error) {
    try {
        // Rethrowing is how the message is got out of an exception_ptr. An error that is no
        // std::exception goes unlogged, but the failure is still announced below.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("<color=red>Connect failed</color> ") + e.what());
    } catch (...) {
    }
    if (!ConnectCanceled) OnlineEvents::ConnectFailed();
}

void Lobby::OnDisconnected(ClientEngine::CloseCause cause) {
    Engine::Debug::Log(std::string("<color=yellow>Disconnected</color> ") + std::string(ClientEngine::CloseCauseName(cause)));
    // A close asked for here needs no notice, and a kick is announced by OnBeenKickRoom instead.
    if (cause == ClientEngine::CloseCause::ClosedByClientLogic || (RoomClient && RoomClient->BeenKick)) return;
    bool inRace = GameClient::ClientSeams::RaceRunning();
    // No automatic reconnect in the menu: the player chooses again.
    if (inRace) reconnectPending_ = true;
    OnlineEvents::Disconnected(cause, inRace);
}

// Closes the room session before the lobby session. The cause given is the one OnDisconnected
// ignores, so leaving on purpose brings no reconnect.
void Lobby::Disconnect() {
    if (!RoomClient) return;
    if (RoomClient->ToRoomClient->Connected()) RoomClient->ToRoomClient->Close(ClientEngine::CloseCause::ClosedByClientLogic);
    if (RoomClient->ToLobbyClient->Connected())
        RoomClient->ToLobbyClient->Close(ClientEngine::CloseCause::ClosedByClientLogic);
}

void Lobby::SetState(PlayerState state) {
    GameRoom* room = Room();
    if (!room || !room->MinePlayer) return;
    room->MinePlayer->SetProp({{Key(PlayerStateKey), Protocol::Value(state)}});
}

void Lobby::SetPlayerInfo(RoomPlayer& player, const PlayerInfoPtr& info) {
    player.SetProp({{Key(PlayerInfoKey), ToValue(info)}});
}

// Publishes the whole list each time, with its size beside it in the lobby properties; the two are
// set together so that they agree. ReadRobots takes the list back from the room.
void Lobby::SetRoomRobots(const std::vector<PlayerInfoPtr>& robots) {
    GameRoom* room = Room();
    if (!room) return;
    room->SetOtherProp({{Key(RobotsKey), ToValue(robots)}});
    room->SetLobbyProp({{Key(RobotCountKey), Protocol::Value(static_cast<int32_t>(robots.size()))}});
}

PlayerInfoPtr Lobby::PlayerInfoOf(const RoomPlayer& player) {
    const Protocol::Value* v = player.CustomProperties.Find(Key(PlayerInfoKey));
    return v ? Game::PlayerInfoOf(*v) : nullptr;
}

// Gives the lowest slot held by neither a player nor a robot: with players in 0 and 2 and a robot
// in 1 it gives 3. Racers without a slot (-1) take none. When the grid is full the result is -1,
// the same value that means no slot yet.
int Lobby::GetAvaliableSpwanPos() const {
    std::array<bool, SlotCount> taken{};
    auto mark = [&](int slot) {
        if (slot >= 0 && slot < SlotCount) taken[slot] = true;
    };
    if (GameRoom* room = Room())
        for (const auto& [id, player] : room->Players)
            if (PlayerInfoPtr info = PlayerInfoOf(*player)) mark(SpawnPosOf(*info));
    for (const auto& robot : Robots)
        if (robot) mark(SpawnPosOf(*robot));
    for (int i = 0; i < SlotCount; ++i)
        if (!taken[i]) return i;
    return -1;
}

// Players and robots both fill the room, so the countdown and CanAddRobot count them together.
// Outside a room only the local robots count.
int Lobby::TotalPlayerCount() const {
    GameRoom* room = Room();
    return (room ? room->PlayerCount() : 0) + static_cast<int>(Robots.size());
}

void Lobby::KickPlayer(RoomPlayer& player) {
    if (!RoomClient) return;
    RoomBasedClient::KickPlayer command;
    command.PlayerId = player.Id;
    RoomClient->ToRoomClient->Send(command);
}

void Lobby::StartOnlineModeCountdown() {
    GameRoom* room = Room();
    if (!room || !room->MinePlayer || !room->MinePlayer->IsMaster) {
        Engine::Debug::LogWarning("Only the room master starts the online race");
        return;
    }
    // The master gets its own call as well, so its countdown callback runs from the same call as
    // on the other clients.
    room->MinePlayer->CallRegRpc(BroadcastType::AllViaServer, "__StartOnlineModeCountdown", {});
}

void Lobby::StartGameRpc(const Protocol::ValueArray& args) {
    if (!Ins) return;
    // Cleared before the match is checked, so a malformed call does not leave the countdown
    // blocked.
    Ins->staringGame = false;
    GameClient::MatchInfoPtr match = args.empty() ? nullptr : MatchInfoOf(args[0]);
    if (!match) throw std::invalid_argument("__StartGameRpc without a match");
    // OnStartGame, when set, replaces the normal start rather than adding to it.
    if (Ins->OnStartGame)
        Ins->OnStartGame(match);
    else if (GameClient::Client::Ins)
        GameClient::Client::Game()->StartGame(match);
}

void Lobby::StartOnlineModeCountdownRpc(const Protocol::ValueArray&) {
    if (Ins && Ins->OnStartOnlineMode) Ins->OnStartOnlineMode();
}

// Gives 0 outside a room, and when the property is absent or not an Int.
int Lobby::MaxPlayerCount() const {
    GameRoom* room = Room();
    const Protocol::Value* max = room ? room->SelfProperties().Find(Key("MaxPlayerCount")) : nullptr;
    return max && max->kind() == Protocol::Value::Kind::Int ? max->AsInt() : 0;
}

// Redraws the whole board from the room's properties and the local robots, then starts the
// countdown if the room is full and its players are ready. The callbacks can call it freely: it
// does nothing without a board or a room, and staringGame keeps a running countdown from starting
// again.
void Lobby::RefreshPlayerList() {
    GameRoom* room = Room();
    if (!RoomBoard || !room) return;
    bool localMaster = room->MinePlayer && room->MinePlayer->IsMaster;
    if (localMaster && !room->IsOpen()) room->SetIsOpen(true);
    int items = RoomBoard->ItemCount();
    for (int i = 0; i < items; ++i) RoomBoard->SetItemEmpty(i);
    bool ready = true;
    for (const auto& [id, player] : room->Players) {
        PlayerInfoPtr info = PlayerInfoOf(*player);
        int slot = info ? SpawnPosOf(*info) : -1;
        // A player whose slot is not assigned yet is not drawn and does not hold up the start.
        if (slot < 0 || slot >= items) continue;
        const Protocol::Value* state = player->CustomProperties.Find(Key(PlayerStateKey));
        // A player without a readable state counts as being in the room, and so as ready.
        int shown = state && state->kind() == Protocol::Value::Kind::Int ? state->AsInt()
                                                                          : static_cast<int>(PlayerState::Room);
        ready = ready && shown == static_cast<int>(PlayerState::Room);
        RoomBoard->ShowItem(slot, info, player->IsMine(), player->IsMaster, localMaster, shown);
    }
    for (const auto& robot : Robots) {
        int slot = robot ? SpawnPosOf(*robot) : -1;
        if (slot >= 0 && slot < items)
            RoomBoard->ShowItem(slot, robot, false, false, localMaster, static_cast<int>(PlayerState::Room));
    }
    // Places beyond the room's limit are locked from the end, passing over taken ones. With 8
    // items and a limit of 5, items 7, 6 and 5 are locked; if 6 is taken, it is 7, 5 and 4.
    int toLock = items - MaxPlayerCount();
    for (int i = items - 1; i >= 0 && toLock > 0; --i)
        if (RoomBoard->IsItemEmpty(i)) {
            RoomBoard->SetItemLocked(i);
            --toLock;
        }
    if (TotalPlayerCount() >= MaxPlayerCount() && ready && !staringGame) {
        // One countdown at a time, whatever an earlier one is still doing.
        StopRoutine(countdown_);
        countdown_ = StartRoutine(StartGameCoroutine());
    }
}

// Counts down ten seconds, a frame at a time, and gives up when the room is no longer full. It
// runs on each client to show the time, but only the master's ends in a start.
Engine::Routine Lobby::StartGameCoroutine() {
    if (staringGame) co_return;
    staringGame = true;
    GameRoom* room = Room();
    if (room && room->MinePlayer && room->MinePlayer->IsMaster) room->SetIsOpen(false);
    StartGameCd = 10.0f;
    for (;; co_await Engine::NextFrame{}) {
        // Fetched again after each frame, since the room may have gone while the routine waited.
        room = Room();
        if (!RoomBoard || !room) co_return;
        // Someone left: the room opens again, and clearing the flag lets a later refresh begin a
        // new countdown.
        if (TotalPlayerCount() < MaxPlayerCount()) {
            room->SetIsOpen(true);
            staringGame = false;
            RoomBoard->SetStartText("LOBBY_STARTGAMECOROUTINE", "");
            co_return;
        }
        // Unscaled time, so a changed time scale neither slows nor stops the countdown.
        StartGameCd -= Engine::Time::unscaledDeltaTime();
        if (StartGameCd > 0.0f) {
            // The cast drops the fraction: 9.98 shows as 9, and the last second shows as 0.
            RoomBoard->SetStartText("LOBBY_STARTGAMECOROUTINE_2", std::to_string(static_cast<int>(StartGameCd)));
            continue;
        }
        StartGameCd = 0.0f;
        staringGame = false;
        RoomBoard->SetStartText("LOBBY_STARTGAMECOROUTINE_1", "");
        // On the other clients the loop goes on frame by frame while the master's call is on its
        // way.
        if (room->MinePlayer && room->MinePlayer->IsMaster) {
            StartImmediately();
            co_return;
        }
    }
}

void Lobby::StartImmediately() {
    GameRoom* room = Room();
    if (!room || !room->MinePlayer || !room->MinePlayer->IsMaster) {
        Engine::Debug::LogWarning("Only the room master starts the online race");
        return;
    }
    StopRoutine(countdown_);
    // Closed before the call goes out, so that no player joins a race that is already starting.
    room->SetIsOpen(false);
    // The random choices in GetMatchInfo are made here once and sent along, so the clients race
    // the same match instead of each drawing its own.
    room->MinePlayer->CallRegRpc(BroadcastType::AllViaServer, "__StartGameRpc", {ToValue(GetMatchInfo())});
}

// The pointers lead into the table's own rows. The order is that of the table, and room map
// numbers count along it, so MapOptions and GetSceneData must both use this list.
std::vector<const GameClient::SceneData*> Lobby::SceneDataList() {
    // Read from the table each time, so a reloaded table is never seen through stale rows.
    std::vector<const GameClient::SceneData*> list;
    if (!GameClient::Client::Ins) return list;
    if (GameClient::ModScene* scenes = GameClient::Client::Scene())
        for (const auto& [id, scene] : scenes->SceneDatas) list.push_back(&scene);
    return list;
}

// Index 0 draws a random scene; the others count from 1. With five scenes, 3 gives list[2], 5
// gives the last one and 6 throws.
const GameClient::SceneData* Lobby::GetSceneData(int index) {
    std::vector<const GameClient::SceneData*> list = SceneDataList();
    if (index == 0) {
        if (list.empty()) throw std::out_of_range("No scenes to choose from");
        return list[Engine::Random::Range(0, static_cast<int>(list.size()))];
    }
    if (index < 0 || index > static_cast<int>(list.size()))
        throw std::out_of_range("No room map " + std::to_string(index));
    return list[index - 1];
}

GameClient::MatchInfoPtr Lobby::GetMatchInfo() const {
    GameRoom* room = Room();
    if (!room) throw std::runtime_error("Not in a room");
    // The settings are the ones CreateRoom stored in the lobby properties. One that is missing or
    // not an Int throws, so no race starts on a guessed value.
    auto setting = [&](const char* key) {
        const Protocol::Value* v = room->LobbyCustomProperties.Find(Key(key));
        if (!v || v->kind() != Protocol::Value::Kind::Int)
            throw NotFoundException(std::string("The room has no ") + key);
        return v->AsInt();
    };
    const GameClient::SceneData* scene = GetSceneData(setting(MapKey));
    GameClient::GameMode mode = GetGameMode(setting(ModeKey));
    auto data = std::make_shared<GameClient::MatchData>();
    data->ID = -1;
    data->GameMode = mode;
    data->Scene = scene;
    data->RaceLine = scene->RandomRaceLine();
    // Prop races take their objects from a different set of lines than the other modes.
    data->ObjLine = mode == GameClient::GameMode::RacingProp ? scene->RandomPropObjLine() : scene->RandomRaceObjLine();
    data->Turn = setting(LapCountKey);
    return std::make_shared<GameClient::MatchInfo>(data, std::vector<PlayerInfoPtr>{}, GameClient::MatchMode::Online);
}

// Both bounds are included, so the result has four digits and no leading zero.
std::string Lobby::GeneratePassword() {
    std::random_device os;
    return std::to_string(std::uniform_int_distribution<int>(1000, 9998)(os));
}

// Builds a random UUID: 32 hex digits with dashes before digits 8, 12, 16 and 20, so 36 characters
// in groups of 8-4-4-4-12. Names made apart are very unlikely to meet.
std::string Lobby::NewRoomName() {
    std::random_device os;
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) name += '-';
        int n = nibble(os);
        if (i == 12) n = 4;                 // version 4: random
        // Keeps the two low bits and sets the top ones to 10: a 7 becomes 8 | 3 = 11, written as
        // b. The digit is thus 8, 9, a or b.
        if (i == 16) n = 8 | (n & 3);       // the variant bits
        name += kHex[n];
    }
    return name;
}

namespace {
// Gives null both when no racer can be had and when reading it throws, so one null check is enough
// for the callers below.
PlayerInfoPtr ChosenRacer() {
    if (!GameClient::Client::Ins) return nullptr;
    auto* user = GameClient::Client::User<GameClient::ModUser>();
    try {
        return user ? user->ChoosedPlayerInfo() : nullptr;
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("The chosen racer is not complete: ") + e.what());
        return nullptr;
    }
}
}  // namespace

std::string Lobby::NickName() {
    PlayerInfoPtr me = ChosenRacer();
    return me ? me->NickName : std::string();
}

// Gives 0 when any link from the racer to its icon is missing.
int Lobby::MasterIcon() {
    PlayerInfoPtr me = ChosenRacer();
    const GameClient::HeroInfoPtr& hero = me ? me->ChoosedHero : nullptr;
    return hero && hero->Data && hero->Data->Icon ? hero->Data->Icon->ID : 0;
}

// Without a chosen racer the info key is left out, and RefreshPlayerList then does not draw the
// player. The state begins as None and becomes Room in EnterRoom.
PropertyMap Lobby::EntryProperties() {
    PropertyMap props;
    if (PlayerInfoPtr me = ChosenRacer()) props.Set(Key(PlayerInfoKey), ToValue(me));
    props.Set(Key(PlayerStateKey), Protocol::Value(static_cast<int32_t>(PlayerState::None)));
    return props;
}

void Lobby::CreateRoom(int maxPlayers, int map, int laps, int mode, bool withPassword) {
    if (!RoomClient) return;
    // A new request ends an earlier cancel; otherwise EnterRoom would leave the new room at once.
    ConnectCanceled = false;
    PropertyMap lobbyProps;
    // Map and mode are stored as indices into MapOptions and GameModeOpts, not as names;
    // GetMatchInfo reads them back by the same keys.
    lobbyProps.Set(Key(MapKey), Protocol::Value(map));
    lobbyProps.Set(Key(LapCountKey), Protocol::Value(laps));
    lobbyProps.Set(Key(ModeKey), Protocol::Value(mode));
    lobbyProps.Set(Key(MasterNameKey), Protocol::Value(NickName()));
    lobbyProps.Set(Key(MasterIconKey), Protocol::Value(MasterIcon()));
    std::optional<std::string> password;
    if (withPassword) password = GeneratePassword();
    RoomClient->CreateRoom(NewRoomName(), maxPlayers, password, lobbyProps, {}, NickName(), EntryProperties());
}

void Lobby::JoinRoom(const std::string& name, const std::optional<std::string>& password) {
    if (!RoomClient) return;
    ConnectCanceled = false;
    RoomClient->JoinRoom(name, password, NickName(), EntryProperties());
}

// Throws on an index outside the list, since a race cannot start without a mode; GetGameModeStr
// shows such an index as empty text.
GameClient::GameMode Lobby::GetGameMode(int index) {
    if (index < 0 || index >= static_cast<int>(GameModeOpts.size()))
        throw std::out_of_range("No room game mode " + std::to_string(index));
    return GameModeOpts[index];
}

// The entry in front of the scenes stands at index 0, where GetSceneData draws at random. It moves
// each scene to its position plus one.
std::vector<std::string> Lobby::MapOptions() {
    std::vector<std::string> options{
        Vantor::Foundation::FoundationSeams::ToLocalized("CreateRoomDialog_BG_Contents_Map_Spin_left_right__1__LabelBG_Text")};
    for (const GameClient::SceneData* scene : SceneDataList()) options.push_back(scene->Name);
    return options;
}

std::vector<std::string> Lobby::GameModeOptions() {
    std::vector<std::string> options;
    for (GameClient::GameMode mode : GameModeOpts) options.push_back(GameClient::DataDef::GameModeName(mode));
    return options;
}

namespace {
// A peer's room may carry an index this game does not have: shown as nothing.
std::string At(const std::vector<std::string>& options, int index) {
    return index >= 0 && index < static_cast<int>(options.size()) ? options[index] : std::string();
}
}  // namespace

std::string Lobby::GetMapName(int index) { return At(MapOptions(), index); }
std::string Lobby::GetGameModeStr(int index) { return At(GameModeOptions(), index); }

// Empty for None and Success. A value outside the named cases falls through to the last return, so
// the caller has a text for it too.
std::string Lobby::GetJoinRoomFailReason(RoomServerModel::JoinRoomResult result) {
    using R = RoomServerModel::JoinRoomResult;
    switch (result) {
    case R::None:
    case R::Success: return "";
    case R::RoomFull: return "LOBBY_GETJOINROOMFAILREASON_1";
    case R::RoomNotExist: return "LOBBY_GETJOINROOMFAILREASON_2";
    case R::RoomNotOpen: return "LOBBY_GETJOINROOMFAILREASON_3";
    case R::AuthFail: return "LOBBY_GETJOINROOMFAILREASON";
    case R::ConnectToRoomServerFail: return "LOBBY_GETCREATEROOMFAILREASON";
    }
    return "LOBBY_GETCREATEROOMFAILREASON_4";
}

std::string Lobby::GetCreateRoomFailReason(RoomServerModel::CreateRoomResult result) {
    using R = RoomServerModel::CreateRoomResult;
    switch (result) {
    case R::None:
    case R::Success: return "";
    case R::RoomAlreadyExist: return "LOBBY_GETCREATEROOMFAILREASON_2";
    case R::NoAvailableRoomServer: return "LOBBY_GETCREATEROOMFAILREASON_1";
    case R::ConnectToRoomServerFail: return "LOBBY_GETCREATEROOMFAILREASON";
    case R::Fail: return "LOBBY_GETCREATEROOMFAILREASON_3";
    }
    // Reached only by a value that matches none of the cases above.
    return "LOBBY_GETCREATEROOMFAILREASON_4";
}

// --- room events ---------------------------------------------------------------------------

void Lobby::OnJoinedRoom() { EnterRoom(false); }
void Lobby::OnCreatedRoom() { EnterRoom(true); }

// The entry path shared by joining and creating. State left from an earlier room is cleared first,
// then the master gives itself a slot, and only then is the board drawn, so that the master
// already shows.
void Lobby::EnterRoom(bool created) {
    if (ConnectCanceled) {
        // No board shows the room the user gave up waiting for.
        Disconnect();
        return;
    }
    staringGame = false;
    // Sent before the refresh below, which does nothing while no board is set.
    OnlineEvents::EnteredRoom(created);
    Robots.clear();
    SetState(PlayerState::Room);
    // Looked up only now, as a listener may have left the room during the event.
    GameRoom* room = Room();
    if (!room) return;
    if (RoomPlayer* me = room->MinePlayer.get(); me && me->IsMaster) {
        PlayerInfoPtr info = PlayerInfoOf(*me);
        if (info && SpawnPosOf(*info) < 0) AssignSlot(*me);
    }
    ReadRobots();
    RefreshPlayerList();
    // Started on every client that gets this far. CanAddRobot tests for the master on each round,
    // so the work passes to a new master without a restart.
    StartRoutine(AddRobot());
}

// Robots fill only rooms that are open, have no password and still have a free place. A missing or
// wrongly typed IsOpen or MaxPlayerCount counts as closed or as 0, so no robot is added on unclear
// properties.
bool Lobby::CanAddRobot() const {
    GameRoom* room = Room();
    if (!room || !room->MinePlayer || !room->MinePlayer->IsMaster) return false;
    const PropertyMap& self = room->SelfProperties();
    const Protocol::Value* password = self.Find(Key("Password"));
    const Protocol::Value* open = self.Find(Key("IsOpen"));
    const Protocol::Value* max = self.Find(Key("MaxPlayerCount"));
    bool locked = password && password->kind() == Protocol::Value::Kind::String && !password->AsString().empty();
    bool isOpen = open && open->kind() == Protocol::Value::Kind::Bool && open->AsBool();
    int maxPlayers = max && max->kind() == Protocol::Value::Kind::Int ? max->AsInt() : 0;
    return !locked && isOpen && TotalPlayerCount() < maxPlayers;
}

Engine::Routine Lobby::AddRobot() {
    for (;;) {
        // A new random wait of at least five seconds before each try, so robots come in one at a
        // time.
        co_await Engine::WaitForSeconds(static_cast<float>(Engine::Random::Range(5, 10)));
        if (!CanAddRobot() || !RandomPlayerInfo) continue;
        PlayerInfoPtr robot = RandomPlayerInfo();
        if (!robot) continue;
        // The slot is chosen before the robot joins Robots, so a slot it brings along does not
        // count as taken.
        SetSpawnPos(*robot, GetAvaliableSpwanPos());
        Robots.push_back(robot);
        SetRoomRobots(Robots);
    }
}

// The room's list replaces the local one, and a room without the property leaves it empty. As each
// client does this, a new master already holds the robots that were added before.
void Lobby::ReadRobots() {
    GameRoom* room = Room();
    const Protocol::Value* robots = room ? room->OtherCustomProperties.Find(Key(RobotsKey)) : nullptr;
    Robots = robots ? PlayerInfoListOf(*robots) : std::vector<PlayerInfoPtr>{};
}

// Writes the slot into the racer's record and publishes the whole record. A player without a
// record is left alone until one arrives.
void Lobby::AssignSlot(RoomPlayer& player) {
    PlayerInfoPtr info = PlayerInfoOf(player);
    if (!info) return;
    SetSpawnPos(*info, GetAvaliableSpwanPos());
    SetPlayerInfo(player, info);
}

void Lobby::AssignMissingSlots() {
    GameRoom* room = Room();
    if (!room) return;
    // Copied first, so the loop does not depend on the room's player map staying unchanged while
    // AssignSlot sets properties.
    std::vector<std::shared_ptr<RoomPlayer>> players;
    for (const auto& [id, p] : room->Players) players.push_back(p);
    for (const auto& p : players) {
        PlayerInfoPtr info = PlayerInfoOf(*p);
        if (info && SpawnPosOf(*info) < 0) AssignSlot(*p);
    }
}

void Lobby::OnPlayerJoin(RoomPlayer& player) {
    GameRoom* room = Room();
    // The master alone hands out the slot here; if each client did so, two could give the same
    // slot to different players.
    if (room && room->MinePlayer && room->MinePlayer->IsMaster) {
        PlayerInfoPtr info = PlayerInfoOf(player);
        if (info && SpawnPosOf(*info) < 0) AssignSlot(player);
    }
    RefreshPlayerList();
}

void Lobby::OnPlayerLeave(RoomPlayer&) { RefreshPlayerList(); }

void Lobby::OnMasterClientSwitched(RoomPlayer& newMaster) {
    GameRoom* room = Room();
    // Only the new master's own client knows its nickname and icon, so it is the one to publish
    // them.
    if (room && newMaster.IsMine())
        room->SetLobbyProp({{Key(MasterNameKey), Protocol::Value(NickName())}, {Key(MasterIconKey), Protocol::Value(MasterIcon())}});
    AssignMissingSlots();
    RefreshPlayerList();
}

void Lobby::OnPlayerPropertiesChanged(RoomPlayer&, const PropertyMap&) {
    GameRoom* room = Room();
    if (!room) return;
    for (const auto& [id, p] : room->Players) {
        PlayerInfoPtr info = PlayerInfoOf(*p);
        Engine::Debug::LogVerbose("Slot " + std::to_string(info ? SpawnPosOf(*info) : -1) + " Id " +
                                  std::to_string(id) + " " +
                                  ProtocolBuffers::DictionaryExtensions::ToStringFull(p->CustomProperties));
    }
    // A racer record may arrive after its player joined, so the master looks for missing slots
    // again on each change.
    if (room->MinePlayer && room->MinePlayer->IsMaster) AssignMissingSlots();
    RefreshPlayerList();
}

// Other changes bring no redraw. RefreshPlayerList itself sets IsOpen, so reacting to that
// property would let a redraw cause the next one.
void Lobby::OnRoomSelfPropertiesChanged(const PropertyMap& change) {
    if (change.Contains(Key("MaxPlayerCount"))) RefreshPlayerList();
}

void Lobby::OnRoomOtherPropertiesChanged(const PropertyMap& change) {
    // Read before the refresh, so the board and the player count already include the new robots.
    if (change.Contains(Key(RobotsKey))) ReadRobots();
    RefreshPlayerList();
}

void Lobby::OnLeftRoom() {
    // Ends the countdown and AddRobot. EnterRoom starts AddRobot anew, so one left running would
    // add robots twice as fast in the next room.
    StopAllRoutines();
    // A stopped countdown can no longer clear the flag itself, and a set flag would keep the next
    // one from starting.
    staringGame = false;
    OnlineEvents::LeftRoom();
}

void Lobby::OnCreateRoomFailed(RoomServerModel::CreateRoomResult result) {
    if (!ConnectCanceled) OnlineEvents::CreateRoomFailed(result, GetCreateRoomFailReason(result));
}

void Lobby::OnJoinRoomFailed(RoomServerModel::JoinRoomResult result) {
    if (!ConnectCanceled) OnlineEvents::JoinRoomFailed(result, GetJoinRoomFailReason(result));
}

// OnDisconnected returns early for a kicked client, so the reconnect is asked for here; Update
// carries it out.
void Lobby::OnBeenKickRoom() {
    bool inRace = GameClient::ClientSeams::RaceRunning();
    // Back to the lobby list: at once in the menu, after the race is left in one.
    reconnectPending_ = true;
    OnlineEvents::Kicked(inRace);
}

void Lobby::OnPingUpdate(int milliseconds) {
    // Exactly 400 still passes without a notice; 401 is the first value that brings one.
    if (milliseconds > 400) OnlineEvents::SlowPing(milliseconds);
}

}  // namespace Game
