#pragma once
// Scenes by name and build index. A scene is the resource "Scenes/<name>" (file
// Scenes/<name>.scene.json: {"objects": [object or {"template": path, ...}, ...]}); the build
// list is the text resource "Scenes/BuildSettings" ({"scenes": ["Boot", "Garage", ...]}) or
// whatever SetBuildScenes gave. Loading replaces the active scene, except for the objects marked
// to survive loads, at the end of the frame (at once when called outside a frame). Objects are
// created first, then every Awake/OnEnable runs in file order, then sceneLoaded in subscription order.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LoadSceneMode { Single };

class SceneLoadOperation final : public AsyncOperation {
public:
    bool isDone() const override { return done_; }
    // 0 when asked, 0.9 once read, 1 when the scene has taken effect.
    float progress() const override { return progress_; }
    // While false, a read scene waits at 0.9 instead of taking effect.
    bool allowSceneActivation = true;

private:
    friend struct SceneLoads;
    bool done_ = false;
    float progress_ = 0.0f;
};

class SceneManager {
public:
    static Scene GetActiveScene();
    static Scene GetSceneByName(std::string_view name);
    static int sceneCount();  // loaded scenes, the one that survives loads included once it exists
    static int sceneCountInBuildSettings();
    static std::string GetSceneNameByBuildIndex(int buildIndex);
    static int GetBuildIndexByName(std::string_view name);

    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    static bool IsLoading();

    static void SetBuildScenes(std::vector<std::string> names);
    // True when a scene file exists for the name.
    static bool SceneExists(std::string_view name);

    // Called after a loaded scene's creation hooks, in subscription order.
    static Event<Scene, LoadSceneMode>& sceneLoaded();
};

}  // namespace Engine
