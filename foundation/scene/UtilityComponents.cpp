#include "foundation/scene/UtilityComponents.h"

#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"

namespace QelUtility {

std::array<float, 32> CameraLayerCull::BuildDistances(const std::vector<LayerCullData>& items) {
    std::array<float, 32> d{};
    for (const auto& item : items) d.at(static_cast<size_t>(item.Layer)) = Bias * static_cast<float>(item.Distance);
    return d;
}

void CameraLayerCull::Start() {
    // Negative layers wrap to huge indices, so `at` refuses them too.
    layerCullDistances = BuildDistances(LayerCull);
}

void CommonPlayerSetting::Awake() {
    Engine::Application::SetTargetFrameRate(targetFrameRate);
    // The screen sleep time-out belongs to the display backend; a desktop window never sleeps.
}

void DestroyOnAwake::Awake() { Engine::Destroy(gameObject()); }

void LoadPrefabOnAwake::Awake() {
    auto make = [this](const Engine::GameObject* prefab) {
        if (!prefab) return;
        if (_asParent)
            Engine::Instantiate(prefab, transform(), false);
        else
            Engine::Instantiate(prefab);
    };
    for (const auto& p : Prefabs) make(p.get());
    for (const auto& path : PrefabsInRes) make(Engine::Resources::Load<Engine::GameObject>(path));
}

}  // namespace QelUtility
