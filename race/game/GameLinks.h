#pragma once
// What the mode component needs of the match records, the user record, the tasks and rewards,
// the race boards and online play. Every such call goes through these hooks; each is installed by
// its owner, and an empty hook is the harmless stand-in said beside it.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "client/GameMode.h"

namespace GameClient {
class MatchInfo;
class PlayerInfo;
}  // namespace GameClient

namespace Game {

class BikeBase;

// The facts of a match the race is prepared and judged by.
struct MatchFacts {
    int ID = 0;
    GameClient::GameMode GameMode = GameClient::GameMode::None;
    GameClient::MatchMode MatchMode = GameClient::MatchMode::Normal;
    int Turn = 1;
    std::string RaceLine;
    std::string ObjLine;
    std::string Label;  // the analytics label
    std::vector<GameClient::PlayerInfo*> Enemys;
};

struct GameLinks {
    // Records. Empty ReadMatch: a match cannot be read and preparation throws.
    static inline std::function<MatchFacts(const GameClient::MatchInfo&)> ReadMatch;
    static inline std::function<std::string(GameClient::PlayerInfo&)> NickName;
    static inline std::function<void(GameClient::PlayerInfo&, const std::string&)> SetNickName;
    // A random rival name. Empty: names stay as they are.
    static inline std::function<std::string()> RandomNickName;
    // The user's chosen hero and bike ids. Empty: 0.
    static inline std::function<int()> ChoosedHeroID;
    static inline std::function<int()> ChoosedBikeID;
    // The race's coin pick-ups and statistics back into the user record.
    static inline std::function<void()> SaveGameData;

    // Level tasks: a fresh set for the match, closed again; whether the first is done; the results
    // by match mode (stars and coins, championship, challenge rewards) with the race's figures.
    static inline std::function<void(const GameClient::MatchInfo&)> InitLevelTasks;
    static inline std::function<void()> CloseLevelTasks;
    static inline std::function<bool()> FirstTaskCompleted;
    static inline std::function<int(int rewardIndex)> TaskReward;
    // New stars; the mode publishes Game_Star when above 0.
    static inline std::function<int(const GameClient::MatchInfo&)> JudgeNormal;
    static inline std::function<void(const GameClient::MatchInfo&, float runTime, int rank, bool complete)>
        JudgeChampionship;
    static inline std::function<void(const GameClient::MatchInfo&)> JudgeChallenge;

    // Boards: the in-race HUD at GO, the pause dialog. Empty: nothing.
    static inline std::function<void()> ShowGamePlayBoard;
    static inline std::function<void()> ShowPauseDialog;

    // Online play: the players in the room (computer players not counted) and the room's computer
    // players on the master. GameHooks installs them from the lobby; empty: no room.
    static inline std::function<int()> OnlineRacerCount;
    static inline std::function<std::vector<GameClient::PlayerInfo*>()> RoomRobots;

    // Whether every player of the room has reached at least this stage (Lobby's numbers); whether
    // this device is the room master. From the lobby's room; empty: true (no one to wait for), false.
    static inline std::function<bool(int stage)> RoomAllAtLeast;
    static inline std::function<bool()> IsRoomMaster;
    // The waiting tip. Empty: a log line.
    static inline std::function<void(const std::string&)> ShowWaitingTip;
    static inline std::function<void()> HideWaitingTip;
    // The tutorial's click hold while the depth camera has lost the player's body. Empty: nothing.
    static inline std::function<void(bool)> SetHelpClickHold;

    // The timing mode's seconds left, for a Timing race's reported time.
    static inline std::function<float()> TimingTimeLeft;
};

}  // namespace Game
