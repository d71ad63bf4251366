#pragma once
// Scenery that adapts to the device: objects dropped on weak (or strong) devices, a marker list,
// a load generator for trying out weak devices, and objects that outlive scene changes.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

class DisableObjectByPerformance : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DisableObjectByPerformance, Engine::MonoBehaviour, "Game.DisableObjectByPerformance")
public:
    int disableScore = 50;
    bool disableWhenSmaller = true;
    void OnEnable() override;
    static void Reflect(Engine::TypeBuilder<DisableObjectByPerformance>& t) {
        t.Field("disableScore", &DisableObjectByPerformance::disableScore)
            .Field("disableWhenSmaller", &DisableObjectByPerformance::disableWhenSmaller);
    }
};

class PerformanceTest : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(PerformanceTest, Engine::MonoBehaviour, "Game.PerformanceTest")
public:
    static inline std::vector<Engine::GameObject*> Lists;
    void Start() override;
    void OnDestroy() override;
};

class FakeLowPerformance : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(FakeLowPerformance, Engine::MonoBehaviour, "Game.FakeLowPerformance")
public:
    bool OnlyEditorMode = true;
    int Count = 10000;
    float a = 0.0f;
    void OnEnable() override;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<FakeLowPerformance>& t) {
        t.Field("OnlyEditorMode", &FakeLowPerformance::OnlyEditorMode).Field("Count", &FakeLowPerformance::Count);
    }
};

class DontDestroyThis : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DontDestroyThis, Engine::MonoBehaviour, "Game.DontDestroyThis")
public:
    void Awake() override;
};

}  // namespace Game
