#pragma once
// Aids for building tracks: a camera placed at a fraction of the track, and a free-fly camera.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "race/track/WaypointManager.h"

namespace Game {

class SampleCameraPath : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SampleCameraPath, Engine::MonoBehaviour, "Game.SampleCameraPath")
public:
    float t = 0.0f;  // 0..1 of the track
    Engine::Ref<Game::WaypointManager> WaypointManager;
    Engine::Vector3 Offset = Engine::Vector3(0.0f, 2.0f, 0.0f);

    // The editor's value-changed step; nothing happens during play.
    void OnValidate();

    static void Reflect(Engine::TypeBuilder<SampleCameraPath>& b) {
        b.Field("t", &SampleCameraPath::t)
            .Field("WaypointManager", &SampleCameraPath::WaypointManager)
            .Field("Offset", &SampleCameraPath::Offset);
    }
};

class CameraFly : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(CameraFly, Engine::MonoBehaviour, "Game.CameraFly")
public:
    float speed = 10.0f;
    float boostSpeed = 20.0f;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<CameraFly>& b) {
        b.Field("speed", &CameraFly::speed).Field("boostSpeed", &CameraFly::boostSpeed);
    }
};

}  // namespace Game
