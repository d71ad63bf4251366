#pragma once
// Where the race calls the libraries built on it (see engine/core/Seam.h): the race screens (HUD,
// pause dialog, countdown board, labels over the bikes, the waiting tip, the tutorial's click
// hold), progression (level tasks and the results of a match) and the nickname service. Each
// stand-in lets a race run headless on its own.
#include <string>

#include "client/GameMode.h"
#include "client/records/ModProp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"

namespace Engine {
class Camera;
}
namespace GameClient {
class MatchInfo;
}

namespace Game {

class BikeBase;

struct RaceSeams {
    // ---- the race screens ----
    // The in-race HUD board at GO; the pause dialog. Stand-ins: nothing.
    static inline Engine::Seam<void()> ShowGamePlayBoard{"RaceSeams.ShowGamePlayBoard", "screens_race", [] {}};
    static inline Engine::Seam<void()> ShowPauseDialog{"RaceSeams.ShowPauseDialog", "screens_race", [] {}};
    // The countdown board opened when the race starts waiting, and its dark overlay's opacity 0..1.
    // Stand-ins: nothing.
    static inline Engine::Seam<void()> ShowCountDownBoard{"RaceSeams.ShowCountDownBoard", "screens_race", [] {}};
    static inline Engine::Seam<void(float opacity)> SetCountDownDark{"RaceSeams.SetCountDownDark", "screens_race",
                                                                     [](float) {}};
    // The HUD: a picked-up prop on its prop button; the coin counter raised by a value. Stand-ins: nothing.
    static inline Engine::Seam<void(GameClient::PropType)> ShowPropGetFromGame{"RaceSeams.ShowPropGetFromGame",
                                                                              "screens_race", [](GameClient::PropType) {}};
    static inline Engine::Seam<void(int value)> UpdateCoin{"RaceSeams.UpdateCoin", "screens_race", [](int) {}};
    // The labels over the bikes: an active instance of the label template from the HUD layer's pool
    // (an idle one first), one back into it, the whole pool dropped when the race ends; the camera
    // that draws the UI. Stand-ins: a fresh instance destroyed again; nothing; no UI camera (a label
    // then stays where it is).
    static inline Engine::Seam<Engine::GameObject*(const Engine::GameObject& labelTemplate)> SpawnHudLabel{
        "RaceSeams.SpawnHudLabel", "screens_race",
        [](const Engine::GameObject& t) { return Engine::Instantiate(&t); }};
    static inline Engine::Seam<void(Engine::GameObject& label)> DespawnHudLabel{
        "RaceSeams.DespawnHudLabel", "screens_race", [](Engine::GameObject& label) { Engine::Destroy(&label); }};
    static inline Engine::Seam<void()> CleanHudPool{"RaceSeams.CleanHudPool", "screens_race", [] {}};
    static inline Engine::Seam<Engine::Camera*()> UICamera{"RaceSeams.UICamera", "screens_race",
                                                          []() -> Engine::Camera* { return nullptr; }};
    // The waiting tip of the online and body-steering waits. Stand-ins: a log line; nothing.
    static inline Engine::Seam<void(const std::string& text)> ShowWaitingTip{
        "RaceSeams.ShowWaitingTip", "screens_race", [](const std::string& text) { Engine::Debug::Log("[Game] " + text); }};
    static inline Engine::Seam<void()> HideWaitingTip{"RaceSeams.HideWaitingTip", "screens_race", [] {}};
    // The tutorial's click hold while the depth camera has lost the player. Stand-in: nothing.
    static inline Engine::Seam<void(bool hold)> SetHelpClickHold{"RaceSeams.SetHelpClickHold", "screens_race",
                                                                 [](bool) {}};

    // ---- progression ----
    // Level tasks: a fresh set for the match, closed again; whether the first is done; the reward at
    // a position. Stand-ins: nothing, false, 0.
    static inline Engine::Seam<void(const GameClient::MatchInfo&)> InitLevelTasks{
        "RaceSeams.InitLevelTasks", "progression", [](const GameClient::MatchInfo&) {}};
    static inline Engine::Seam<void()> CloseLevelTasks{"RaceSeams.CloseLevelTasks", "progression", [] {}};
    static inline Engine::Seam<bool()> FirstTaskCompleted{"RaceSeams.FirstTaskCompleted", "progression",
                                                          [] { return false; }};
    static inline Engine::Seam<int(int rewardIndex)> TaskReward{"RaceSeams.TaskReward", "progression",
                                                                [](int) { return 0; }};
    // The results by match mode: new stars (the mode publishes Game_Star when above 0), the
    // championship and the challenge results. Stand-ins: none.
    static inline Engine::Seam<int(const GameClient::MatchInfo&)> JudgeNormal{
        "RaceSeams.JudgeNormal", "progression", [](const GameClient::MatchInfo&) { return 0; }};
    static inline Engine::Seam<void(const GameClient::MatchInfo&, float runTime, int rank, bool complete)>
        JudgeChampionship{"RaceSeams.JudgeChampionship", "progression",
                          [](const GameClient::MatchInfo&, float, int, bool) {}};
    static inline Engine::Seam<void(const GameClient::MatchInfo&)> JudgeChallenge{
        "RaceSeams.JudgeChallenge", "progression", [](const GameClient::MatchInfo&) {}};

    // ---- the services ----
    // A random name for a rival that has none. Stand-in: "" (names stay as they are).
    static inline Engine::Seam<std::string()> RandomNickName{"RaceSeams.RandomNickName", "screens_race",
                                                             [] { return std::string(); }};

    static void Reset() { Engine::SeamBase::ResetGroup("RaceSeams"); }
};

}  // namespace Game
