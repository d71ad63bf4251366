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
#include "engine/core/Routine.h"

namespace GameClient {

class MatchInfo;
class PlayerInfo;

enum class GameControlMode { Btn = 0, GravitySwipe = 1, RemoteControl = 2, Somatosensory = 3 };

class ModGame : public ClientModule {
    VANTOR_COMPONENT(ModGame, ClientModule, "GameClient.ModGame")
public:
    // The match being played or last played; owned by the match records.
    GameClient::MatchInfo* MatchInfo = nullptr;
    GameMode CurrentGameMode = GameMode::None;

    // Throws, before anything is shown, when the match has no scene.
    void StartGame(GameClient::MatchInfo* info, PlayerInfo* player = nullptr);
    void FinishGame();
    bool IsGaming() const;
    static GameControlMode GetControlMode();

    struct Hooks {
        // The match row's scene name; throws for a row without a scene. Records install it.
        std::function<std::string(const GameClient::MatchInfo&)> SceneName;
        // The racer record of the user's choices, one of the chosen weapon spent; and forgetting it.
        std::function<PlayerInfo*()> ChoosePlayer;
        std::function<void()> ResetChoosedPlayerInfo;
        // The race: creates the mode component for the match and prepares it; a race manager exists;
        // the running match is a tutorial; the race counts as won; the player's bike goes quiet.
        std::function<void(GameClient::MatchInfo*, PlayerInfo*)> PrepareRace;
        std::function<bool()> RaceRunning;
        std::function<bool()> RunningMatchIsGuide;
        std::function<bool()> WinOrFail;
        std::function<void()> SilencePlayerBike;
        // The game-over board. Stand-in: a log line.
        std::function<void()> ShowGameOverBoard;
        // Television mode, a depth camera present, the user's control setting. Stand-ins: off, none,
        // RemoteControl.
        std::function<bool()> TVMode;
        std::function<bool()> HasDepthCamera;
        std::function<GameControlMode()> SettingControlMode;
    };
    static Hooks& hooks();

    static constexpr float kFinishDelay = 2.0f;

private:
    Engine::Routine LoadScene(std::string sceneName, std::function<void()> onFinish);
    Engine::Routine DelayFinish(float delay);
};

}  // namespace GameClient
