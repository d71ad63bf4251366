/*
 * Runs both ends of a race as routines. StartGame stores the match and loads its scene, and the
 * callback at the end of the load settles the racer and raises TrackLoaded; FinishGame starts a
 * timed fade that ends in FinishFaded. The remaining queries work out the control mode from
 * television mode, the configuration, the camera and the user's setting.
 */
#include "client/ModGame.h"

#include <algorithm>
#include <stdexcept>

#include "client/Client.h"
#include "client/ClientEvents.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "client/ModScene.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/DepthCamera.h"
#include "engine/scene/SceneManager.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/FoundationSeams.h"

namespace GameClient {

void ModGame::StartGame(MatchInfoPtr info, PlayerInfoPtr player) {
    if (!info || !info->Data || !info->Data->Scene) throw std::runtime_error("StartGame: the match has no scene");
    MatchInfo = info;
    const std::string scene = info->Data->Scene->SceneName;
    // The racer is settled in the callback, after the load, so a scene that cannot be loaded
    // spends no weapon.
    StartRoutine(LoadScene(scene, [this, player]() mutable {
        if (!player) {
            ResetChoosedPlayerInfo();
            ModUser* user = Client::Ins ? Client::User() : nullptr;
            if (!user) throw std::runtime_error("StartGame: no user record to race with");
            player = user->ChoosedPlayerInfo();
            if (player && player->ChoosedWeapon) player->ChoosedWeapon->ChangeAmount(-1);
        }
        // TrackLoaded hands out raw pointers, so the member takes its share of the racer first and
        // keeps it alive after this callback is gone.
        player_ = player;
        if (ClientEvents::TrackLoaded.empty()) throw std::runtime_error("StartGame: no race to prepare");
        ClientEvents::TrackLoaded(MatchInfo.get(), player_.get());
    }));
}

void ModGame::ResetChoosedPlayerInfo() {
    if (!Client::Ins) return;
    if (ModUser* user = Client::User()) user->ResetChoosedPlayerInfo();
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
Engine::Routine ModGame::LoadScene(std::string sceneName, std::function<void()> onFinish) {
    const std::string text = Vantor::Foundation::FoundationSeams::ToLocalized("GAMECLIENT_MODGAME");
    const auto bar = [&text](float v) {
        ClientEvents::PublishLoading(text, v, true);
    };
    bar(0.1f);
    auto op = Engine::SceneManager::LoadSceneAsync(sceneName);
    if (!op) throw std::runtime_error("StartGame: cannot load the scene " + sceneName);
    co_await Engine::NextFrame{};
    bar(0.2f);
    co_await Engine::NextFrame{};
    while (!op->isDone()) {
        co_await op;
        // Carries on from the 0.2 already shown: a progress of 0.5 shows as 0.7, and 0.9 would
        // give 1.1 and is capped at 1.
        bar(std::min(1.0f, op->progress() + 0.2f));
    }
    bar(1.0f);
    // StartGame has returned by now, so an exception from the callback does not reach its caller.
    onFinish();
}

void ModGame::FinishGame(const RaceResult& result, bool won) {
    // A guide match gets a delay of 0, which skips the fade loop and plays the sound without a
    // wait.
    StartRoutine(DelayFinish(result.MatchMode == MatchMode::Guide ? 0.0f : kFinishDelay, won));
    ResetChoosedPlayerInfo();
}

Engine::Routine ModGame::DelayFinish(float delay, bool won) {
    float v = Vantor::Foundation::FoundationSeams::UserMusicVolume();
    // Each step is due 0.1 s of real time after the previous one's due time, so that waits rounded
    // up to whole frames do not add up over the 20 steps.
    const double start = Engine::Time::realtimeSinceStartupAsDouble();
    // With a delay of 2 the quotient is 20, so i runs from 0 to 19.
    for (int i = 0; delay / 0.1f > static_cast<float>(i); ++i) {
        // The 0.1 ms taken off lets a frame that lands a rounding error before the due time still
        // count; the first step is due at start + 0.0999.
        const double due = start + 0.1 * (i + 1) - 1e-4;
        co_await Engine::WaitUntil([due] { return Engine::Time::realtimeSinceStartupAsDouble() >= due; });
        // Twenty steps of 0.05 bring a full volume of 1 down to about 0; a lower one gets there
        // earlier and stays at 0.
        v = std::max(0.0f, v - 0.05f);
        if (SfxManager* sfx = SfxManager::Ins()) sfx->SetMusicVolume(v);
    }
    if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(won ? SfxType::SFX_Win : SfxType::SFX_Lose);
    if (ClientEvents::FinishFaded.empty()) Engine::Debug::Log("[Game] game over");
    ClientEvents::FinishFaded();
}

bool ModGame::IsGaming() const { return ClientSeams::RaceRunning(); }

bool ModGame::TVMode() { return ClientSeams::TVMode(); }

bool ModGame::HasDepthCamera() {
    const bool sensorMode = Client::Ins && Client::Ins->HasModule(ModuleSlot::Config) && Client::Config()->SensorMode;
    return sensorMode && Engine::OrbbecManager::HasOrbbecDevice();
}

GameControlMode ModGame::GetControlMode() {
    // On a television the hardware alone decides, and the user's setting is not looked at.
    if (TVMode()) return HasDepthCamera() ? GameControlMode::Somatosensory : GameControlMode::RemoteControl;
    ModUser* user = Client::Ins ? Client::User() : nullptr;
    if (user && user->UserInfo.Setting) return user->UserInfo.Setting->ControlMode();
    return GameControlMode::Btn;
}

}  // namespace GameClient
