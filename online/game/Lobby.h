#pragma once
// The game's side of online rooms: owns the room client, hears its events, publishes each
// player's stage and grid slot as room properties and gives the race its start signal. Every
// race, offline too, reaches the room client through `Lobby::Ins`.
#include "client/GameMode.h"
#include "client/ModScene.h"
#include "online/game/PlayerInfoRecord.h"
#include "online/room/RoomClient.h"
#include "online/room/RoomClientCallback.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {

// What the room flow shows on the room board; the board implements it and hands itself to
// `Lobby::RoomBoard` while it is open.
class IRoomBoard {
public:
    virtual ~IRoomBoard() = default;
    virtual int ItemCount() const = 0;
    virtual void SetItemEmpty(int index) = 0;
    virtual bool IsItemEmpty(int index) const = 0;
    virtual void SetItemLocked(int index) = 0;
    // `state` is a `Lobby::PlayerState`.
    virtual void ShowItem(int index, const PlayerInfoPtr& info, bool isLocal, bool isMaster, bool localIsMaster,
                          int state) = 0;
    // The start line: a text key, followed by `suffix` as it is.
    virtual void SetStartText(const std::string& key, const std::string& suffix) = 0;
};

class Lobby : public RoomBasedClient::RoomClientCallback {
    VANTOR_COMPONENT(Lobby, RoomBasedClient::RoomClientCallback, "Game.Lobby")
public:
    enum class PlayerState { None = 0, Room = 1, Loaded = 2, ReadyGame = 3, Gaming = 4 };

    static constexpr const char* MapKey = "Map";
    static constexpr const char* LapCountKey = "Lap";
    static constexpr const char* ModeKey = "Mode";
    static constexpr const char* MasterNameKey = "MasterName";
    static constexpr const char* MasterIconKey = "MasterIcon";
    static constexpr const char* RobotCountKey = "RobotsCount";
    static constexpr const char* RobotsKey = "robots";
    static constexpr const char* PlayerInfoKey = "PlayerInfo";
    static constexpr const char* PlayerStateKey = "state";
    static constexpr int SlotCount = 10;

    static inline Lobby* Ins = nullptr;
    // The modes a room can have.
    static constexpr std::array<GameClient::GameMode, 2> GameModeOpts = {GameClient::GameMode::Racing,
                                                                         GameClient::GameMode::RacingProp};
    // Makes the connections of the room clients when the lobby starts; none means offline ones. The
    // network sessions plug in here.
    std::function<std::unique_ptr<ClientEngine::ICommandLink>()> LinkFactory;

    std::unique_ptr<RoomBasedClient::RoomClient> RoomClient;
    std::string Host;
    int Port = 0;
    bool ConnectCanceled = false;
    std::vector<PlayerInfoPtr> Robots;
    float StartGameCd = 10.0f;
    bool staringGame = false;

    // What the remote calls start, set by the client and the race (online play cannot name them):
    // loading the received match, and the race countdown of the running mode.
    std::function<void(const GameClient::MatchInfoPtr& matchInfo)> OnStartGame;
    std::function<void()> OnStartOnlineMode;
    // A new computer player for a room (the random online mode's); none adds no computer players.
    std::function<PlayerInfoPtr()> RandomPlayerInfo;
    // The room board while it is open.
    IRoomBoard* RoomBoard = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Connects to the lobby server (the waiting tip and the lobby board are the boards' part).
    void Connect();
    // The user closed the waiting tip of a connect, create or join: both sessions close, and what
    // still answers them is let go without a word.
    void CancelConnect();
    // Closes the room session, then the lobby session, each when connected.
    void Disconnect();
    // Publishes the local player's stage; nothing outside a room.
    void SetState(PlayerState state);
    void SetPlayerInfo(RoomBasedClient::RoomPlayer& player, const PlayerInfoPtr& info);
    void SetRoomRobots(const std::vector<PlayerInfoPtr>& robots);
    // The first free grid slot of 0..9 among the players and computer players; -1 when all are taken.
    int GetAvaliableSpwanPos() const;
    int TotalPlayerCount() const;
    void KickPlayer(RoomBasedClient::RoomPlayer& player);
    // The room master's start signal to every client.
    void StartOnlineModeCountdown();
    // The master starts the race on every client: the countdown stops, the room closes and the
    // match goes out with "__StartGameRpc".
    void StartImmediately();
    // Shows the room's players and computer players on the open room board and starts the
    // countdown once the room is full and everyone is in the room.
    void RefreshPlayerList();

    // "host:port"; a missing or bad port is an error in the log and port 0.
    static void SplitAddress(const std::string& url, std::string& host, int& port);
    // The match of the room's settings, with the master's random choice of lines.
    GameClient::MatchInfoPtr GetMatchInfo() const;
    // The scene table's rows in table order.
    static std::vector<const GameClient::SceneData*> SceneDataList();
    // 0: a random scene; k: entry k-1 of the list (std::out_of_range beyond it).
    static const GameClient::SceneData* GetSceneData(int index);
    // Four digits, 1000 to 9998, from the operating system's random source: a room's password must
    // not follow from the game's seeded draws.
    static std::string GeneratePassword();
    // A new room's name and id: a random GUID in its 36-character text form.
    static std::string NewRoomName();
    // What a player enters a room with: its chosen racer ("PlayerInfo") and no stage yet ("state").
    static RoomBasedClient::PropertyMap EntryProperties();
    // The local user's nickname and the icon id of the chosen hero (0 when there is none).
    static std::string NickName();
    static int MasterIcon();
    // A room of these settings, created through the room client ("Map", "Lap", "Mode" and the
    // master's name and icon as lobby properties); a password is drawn when asked for.
    void CreateRoom(int maxPlayers, int map, int laps, int mode, bool withPassword);
    // Joins the named room with the password typed (none for an open room).
    void JoinRoom(const std::string& name, const std::optional<std::string>& password);
    static GameClient::GameMode GetGameMode(int index);
    // What the room dialogs offer, localised: the maps (a random one first, then the scene table's
    // names) and the room game modes; a name out of range is empty.
    static std::vector<std::string> MapOptions();
    static std::vector<std::string> GameModeOptions();
    static std::string GetMapName(int index);
    static std::string GetGameModeStr(int index);
    static std::string GetJoinRoomFailReason(RoomServerModel::JoinRoomResult result);
    static std::string GetCreateRoomFailReason(RoomServerModel::CreateRoomResult result);

    // Room events.
    void OnJoinedRoom() override;
    void OnCreatedRoom() override;
    void OnPlayerJoin(RoomBasedClient::RoomPlayer& player) override;
    void OnPlayerLeave(RoomBasedClient::RoomPlayer& player) override;
    void OnMasterClientSwitched(RoomBasedClient::RoomPlayer& newMaster) override;
    void OnPlayerPropertiesChanged(RoomBasedClient::RoomPlayer& player,
                                   const RoomBasedClient::PropertyMap& change) override;
    void OnRoomSelfPropertiesChanged(const RoomBasedClient::PropertyMap& change) override;
    void OnRoomOtherPropertiesChanged(const RoomBasedClient::PropertyMap& change) override;
    void OnLeftRoom() override;
    void OnCreateRoomFailed(RoomServerModel::CreateRoomResult result) override;
    void OnJoinRoomFailed(RoomServerModel::JoinRoomResult result) override;
    void OnBeenKickRoom() override;
    void OnPingUpdate(int milliseconds) override;
    void OnJoinedLobby() override;
    void OnRoomListUpdate() override;
    void OnConnectFail(std::exception_ptr error) override;
    void OnDisconnected(ClientEngine::CloseCause cause) override;

    // A bike table's template: the only resources a peer may have built here.
    static bool IsBikeTemplate(const std::string& path);
    // The "PlayerInfo" property of a room player; null when absent or of another type.
    static PlayerInfoPtr PlayerInfoOf(const RoomBasedClient::RoomPlayer& player);

private:
    RoomBasedClient::GameRoom* Room() const;
    void EnterRoom(bool created);
    // Gives every player without a slot the next free one and publishes it.
    void AssignMissingSlots();
    void AssignSlot(RoomBasedClient::RoomPlayer& player);
    void ReadRobots();
    // While in the room: every 5 to 9 s the master fills an open, unlocked room with a computer player.
    Engine::Routine AddRobot();
    bool CanAddRobot() const;
    Engine::Routine StartGameCoroutine();
    int MaxPlayerCount() const;
    Engine::RoutineHandle countdown_;
    // A lost room or a kick connects the lobby again, once no race is running.
    bool reconnectPending_ = false;
    static void StartGameRpc(const Protocol::ValueArray& args);
    static void StartOnlineModeCountdownRpc(const Protocol::ValueArray& args);
};

}  // namespace Game
