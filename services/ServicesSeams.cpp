/*
 * Engine-backed fallbacks for switching scenes, rebuilding the UI root and loading resources. Each
 * call works on its own and keeps no state between calls.
 */
#include "services/ServicesSeams.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "services/resources/UResources.h"

namespace GameClient::detail {

void LoadKnownScene(const std::string& scene) {
    if (Engine::SceneManager::SceneExists(scene)) Engine::SceneManager::LoadScene(scene);
}

void RebuildUIFromTemplate() {
    // Removed at once, so Find("UI") cannot meet the old object beside its replacement.
    if (Engine::GameObject* old = Engine::GameObject::Find("UI")) Engine::DestroyImmediate(old);
    const Engine::GameObject* source = nullptr;
    try {
        // A bad_cast leaves source null and is handled like an absent template.
        source = Vantor::Update::UResources::Load<Engine::GameObject>("UI/Common/UI");
    } catch (const std::bad_cast&) {
    }
    if (!source) {
        Engine::Debug::LogWarning("[Login] no UI resource \"UI/Common/UI\"; the UI object is not rebuilt");
        return;
    }
    Engine::Instantiate(source)->SetName("UI");
}

Engine::Object* LoadThroughFacade(const std::string& path, const Engine::TypeInfo& type) {
    return Vantor::Update::UResources::Load(path, type);
}

}  // namespace GameClient::detail
