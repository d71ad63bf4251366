/*
 * Builds resource paths for race and object lines and spawns the templates found there. Both
 * managers turn a line's name into a path and hand it to the base class, which spawns and
 * remembers the line. A missing race line throws, while a missing object line is an ordinary null.
 */
#include "race/track/LineManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace Game {

std::string LinePath(const std::string& scene, const std::string& folder, const std::string& line) {
    const auto cut = scene.find('_');
    // Scene "city_night" with folder "/raceline/" and line "a1" gives "city/raceline/a1".
    return (cut == std::string::npos ? scene : scene.substr(0, cut)) + folder + line;
}

std::string LinePath(const std::string& folder, const std::string& line) {
    return LinePath(Engine::SceneManager::GetActiveScene().name(), folder, line);
}

bool LineTemplateExists(const std::string& path) {
    return Engine::Resources::Load<Engine::GameObject>(path) != nullptr;
}

Engine::GameObject* SpawnLineTemplate(const std::string& path, Engine::Transform* parent) {
    const Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>(path);
    if (!prefab) {
        Engine::Debug::LogError("试图加载不存在的线路" + path);
        throw std::runtime_error("missing line template " + path);
    }
    return Engine::Instantiate(prefab, parent, false);
}

RaceLine* RaceLineManager::SpawnLine(const std::string& line) {
    return LineManagerBase::SpawnLine(LinePath("/raceline/", line));
}

ObjLine* ObjLineManager::SpawnLine(const std::string& line) {
    const std::string path = LinePath("/objline/", line);
    // Checked first because the base call would log and throw; Current keeps its earlier value
    // here.
    if (!LineTemplateExists(path)) return nullptr;
    return LineManagerBase::SpawnLine(path);
}

}  // namespace Game
