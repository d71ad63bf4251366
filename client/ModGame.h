#pragma once
// The bridge between the menus and a race: StartGame loads the match's track scene behind the
// loading board and hands the match and the racer to the race; FinishGame, called once per race,
// fades the music, plays the win or lose sound, silences the player's bike and opens the
// game-over board. It saves nothing.
//
// The race, the records and the boards live above the client core; they install the hooks below
// when their libraries load. An empty hook is the stand-in said beside it.
#include <functional>
#include <string>

#include "client/ClientModule.h"
#include "client/GameMode.h"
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
    void FinishGame();
    bool IsGaming() const;
    static GameControlMode GetControlMode();

    struct Hooks {
        // The race: creates the mode component for the match and prepares it; a race manager exists;
        // the running match is a tutorial; the race counts as won; the player's bike goes quiet.
        std::function<void(GameClient::MatchInfo*, PlayerInfo*)> PrepareRace;
        std::function<bool()> RaceRunning;
        std::function<bool()> RunningMatchIsGuide;
        std::function<bool()> WinOrFail;
        std::function<void()> SilencePlayerBike;
        // The game-over board. Stand-in: a log line.
        std::function<void()> ShowGameOverBoard;
        // Television mode (the focus navigation), a depth camera present. Stand-ins: off, none.
        std::function<bool()> TVMode;
        std::function<bool()> HasDepthCamera;
    };
    static Hooks& hooks();

    static constexpr float kFinishDelay = 2.0f;

private:
    void ResetChoosedPlayerInfo();
    // The racer of the running race, kept while it runs.
    PlayerInfoPtr player_;
    Engine::Routine LoadScene(std::string sceneName, std::function<void()> onFinish);
    Engine::Routine DelayFinish(float delay);
};

}  // namespace GameClient
