/*
 * Switches objects off by device score, keeps a list of marked objects, and carries others across
 * scene loads.
 */
#include "race/scene/Performance.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "foundation/util/DeviceLevel.h"

namespace Game {

void DisableObjectByPerformance::OnEnable() {
    const int score = DeviceLevel::Score();
    // Both comparisons are strict. With disableScore at 50, a score of 50 keeps the object either
    // way; 49 drops it when disableWhenSmaller is set, 51 when it is not.
    if ((disableWhenSmaller && score < disableScore) || (!disableWhenSmaller && score > disableScore))
        gameObject()->SetActive(false);
}

void PerformanceTest::Start() { Lists.push_back(gameObject()); }

// The shared list holds raw pointers, so the entry has to leave together with its object.
void PerformanceTest::OnDestroy() { std::erase(Lists, gameObject()); }

void FakeLowPerformance::OnEnable() {
    if (OnlyEditorMode && !Engine::Application::isEditor()) SetEnabled(false);
}

void FakeLowPerformance::Update() {
    // Work for its own sake, to make a frame slower.
    if (Count > 0) a = static_cast<float>(Count - 1) * static_cast<float>(Count - 1);
}

void DontDestroyThis::Awake() { Engine::DontDestroyOnLoad(gameObject()); }

}  // namespace Game
