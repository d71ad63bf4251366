#pragma once
// The bridge between the menus and a race: StartGame loads the match's track scene behind the
// loading board and hands the match and the racer to the race; FinishGame, called once per race
// with the race's result, fades the music, plays the win or lose sound and then announces that the
// finish is over, when the player's bike goes quiet and the game-over board opens. It saves nothing.
//
// The race and its screens live above the client core: it tells them through `ClientEvents`
// (TrackLoaded, FinishFaded) and asks through `ClientSeams` (RaceRunning, TVMode).
#include <functional>
#include <string>

#include "client/ClientModule.h"
#include "client/GameMode.h"
#include "client/RaceResult.h"
#include "client/records/MatchData.h"
#include "client/records/PlayerInfo.h"
#include "client/records/SettingInfo.h"
#include "engine/core/Routine.h"

namespace GameClient {

class ModGame : public ClientModule {
    VANTOR_COMPONENT(ModGame, ClientModule, "GameClient.ModGame")
public:
    // The match being played or last played.
    MatchInfoPtr MatchInfo;
    GameMode CurrentGameMode = GameMode::None;

    // Throws, before anything is shown, when the match has no scene. Without a racer record the
    // user's chosen racer races and one of its chosen weapon is spent.
    void StartGame(MatchInfoPtr info, PlayerInfoPtr player = nullptr);
    // `won`: the race's verdict, which follows the judging of its result.
    void FinishGame(const RaceResult& result, bool won);
    bool IsGaming() const;
    static GameControlMode GetControlMode();
    // Television mode (the focus navigation is on).
    static bool TVMode();
    // A depth camera to steer with: the configuration's SensorMode is on and the camera reports a device.
    static bool HasDepthCamera();

    static constexpr float kFinishDelay = 2.0f;

private:
    void ResetChoosedPlayerInfo();
    // The racer of the running race, kept while it runs.
    PlayerInfoPtr player_;
    Engine::Routine LoadScene(std::string sceneName, std::function<void()> onFinish);
    Engine::Routine DelayFinish(float delay, bool won);
};

}  // namespace GameClient
