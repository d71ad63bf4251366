#pragma once
// The opening movie. `CGPlayer` plays its movie full screen on black (any input cancels it); the
// movie player pauses the application while it plays, and on the resume that follows the player
// removes itself and loads the next scene. Meanwhile the depth camera's exit-on-pause flag is off
// (the camera's SDK would otherwise quit the game on that pause) and is given back afterwards.
// `CGScript.CGEnd` ends a movie or animation played inside a scene: the depth camera's Home-key
// listener, then scene 1.
#include "engine/core/MonoBehaviour.h"

#include <string>

namespace GameClient {

class CGPlayer : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(CGPlayer, Engine::MonoBehaviour, "GameClient.CGPlayer")
public:
    std::string CGPath;
    bool IsChangeSceneOnFinish = true;
    int NextSceneID = 1;  // build index
    // The SDK's flag was changed and must be given back, and its value before.
    static inline bool IsSaveExitOnPause = false;
    static inline bool IsExitOnPauseBefore = false;
    // The application has been paused since the movie started.
    bool IsEnterPauseBefore = false;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    static void Reflect(Engine::TypeBuilder<CGPlayer>& t) {
        t.Field("CGPath", &CGPlayer::CGPath)
            .Field("IsChangeSceneOnFinish", &CGPlayer::IsChangeSceneOnFinish)
            .Field("NextSceneID", &CGPlayer::NextSceneID);
    }

private:
    void Finish();
    bool finished_ = false;
    bool unplayable_ = false;
};

class CGScript : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(CGScript, Engine::MonoBehaviour, "GameClient.CGScript")
public:
    // Bound to the end of a movie or animation in the scene (called by name).
    void CGEnd();

    static void Reflect(Engine::TypeBuilder<CGScript>& t) { t.Method("CGEnd", &CGScript::CGEnd); }
};

}  // namespace GameClient
