#include "services/resources/ClientResourceSeams.h"

#include "client/ClientSeams.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "services/resources/UResources.h"
#include "services/resources/UpdaterLog.h"

#include <exception>

namespace Vantor::Update {

namespace {

// A downloaded file that cannot be read must not stop the client's start: it is logged and the
// built-in resource is used, as for a file that is not a bundle.
template <class L, class F>
Engine::Object* LoadOrBuiltIn(const std::string& path, const Engine::TypeInfo& type, L&& load, F&& builtIn) {
    try {
        return load(path, type);
    } catch (const std::exception& e) {
        UpdaterLog::LogError("can't load " + path + " from the download folder (" + e.what() +
                             "); the built-in resource is used");
        return builtIn();
    }
}

}  // namespace

void ClientResourceSeams::Install() {
    using GameClient::ClientSeams;
    const auto facade = [](const std::string& path, const Engine::TypeInfo& type) { return UResources::Load(path, type); };
    if (!LoadTextAsset) LoadTextAsset = facade;
    ClientSeams::LoadText = [](const std::string& path) -> std::optional<std::string> {
        Engine::Object* o = LoadOrBuiltIn(path, Engine::TextAsset::StaticType(), LoadTextAsset, [&]() -> Engine::Object* {
            return Engine::Resources::Load<Engine::TextAsset>(path);
        });
        if (auto* text = dynamic_cast<Engine::TextAsset*>(o)) return text->text();
        return std::nullopt;
    };
    ClientSeams::LoadTexture = [facade](const std::string& path) {
        return LoadOrBuiltIn(path, Engine::Object::StaticType(), facade,
                             [&]() -> Engine::Object* { return Engine::Resources::Load(path, Engine::Object::StaticType()); });
    };
    ClientSeams::RequestScene = [](const std::string& sceneName) {
        try {
            return UResources::ReqScene(sceneName);
        } catch (const std::exception& e) {
            UpdaterLog::LogError("can't prepare the scene " + sceneName + " from the download folder (" + e.what() + ")");
            return Engine::SceneManager::SceneExists(sceneName);
        }
    };
}

namespace {
[[maybe_unused]] const bool kInstalled = (ClientResourceSeams::Install(), true);
}

}  // namespace Vantor::Update
