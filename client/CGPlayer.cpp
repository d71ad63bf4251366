#include "client/CGPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/DepthCamera.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/Handheld.h"

namespace GameClient {

using Engine::OrbbecLogger;
using Engine::OrbbecLogLevel;
using Engine::OrbbecManager;

void CGPlayer::Awake() {
    IsEnterPauseBefore = false;
    if (OrbbecManager* sdk = OrbbecManager::Instance()) {
        OrbbecLogger::Log(OrbbecLogLevel::Log, "Reset ExitOnPause to false");
        IsExitOnPauseBefore = sdk->Param().IsExitOnPause;
        sdk->Param().IsExitOnPause = false;
        IsSaveExitOnPause = true;
    }
    unplayable_ = !Engine::Handheld::PlayFullScreenMovie(CGPath, Engine::Color::black(),
                                                         Engine::FullScreenMovieControlMode::CancelOnInput,
                                                         Engine::FullScreenMovieScalingMode::AspectFit);
}

void CGPlayer::Start() {
    // A movie that cannot be played must not hold the game on this scene: it counts as over (in the
    // first frame, not in the middle of the scene's own loading).
    if (unplayable_) Finish();
}

void CGPlayer::OnApplicationPause(bool paused) {
    if (paused) {
        IsEnterPauseBefore = true;
        return;
    }
    // A resume while the movie still plays (the window got the focus back) is not its end.
    if (IsEnterPauseBefore && !Engine::Handheld::IsPlayingMovie()) Finish();
}

void CGPlayer::Finish() {
    if (finished_) return;
    finished_ = true;
    Engine::Destroy(gameObject());
    if (IsSaveExitOnPause) {
        OrbbecLogger::Log(OrbbecLogLevel::Log, "Reset ExitOnPause to true");
        if (OrbbecManager* sdk = OrbbecManager::Instance()) sdk->Param().IsExitOnPause = IsExitOnPauseBefore;
        IsSaveExitOnPause = false;  // given back
    }
    if (IsChangeSceneOnFinish) Engine::SceneManager::LoadScene(NextSceneID);
}

void CGScript::CGEnd() {
    Engine::GameObject* listener = Engine::GameObject::Create("HomeKeyEvent");
    listener->AddComponent<Engine::HomeKeyEvent>();
    Engine::SceneManager::LoadScene(1);
}

}  // namespace GameClient
