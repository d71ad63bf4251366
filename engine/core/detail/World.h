#pragma once
// The engine's own state behind the public classes: every object, the scenes, the per-frame lists,
// the queues of the frame and the clock. Only engine sources include this.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::detail {

struct SceneRecord {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = true;
    std::vector<GameObject*> roots;
};

struct TimeState {
    std::unique_ptr<Clock> clock;
    double lastReal = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double levelLoadTime = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;
    std::function<LocalDateTime()> nowSource;
};

struct SystemEntry {
    int token;
    Runtime::Phase phase;
    std::shared_ptr<const std::function<void()>> step;  // shared, so a step may remove itself
};

struct Doomed {
    Ref<Object> target;
    double at;  // scaled time; 0 = the end of the frame it was asked in
};

struct World {
    std::vector<std::unique_ptr<GameObject>> objects;  // live objects and templates
    std::vector<std::unique_ptr<Object>> graveyard;    // destroyed, freed when no hook is running
    static constexpr int kStepLists = 4;
    std::vector<MonoBehaviour*> steps[kStepLists];  // Update, FixedUpdate, LateUpdate, OnGUI
    bool stepHoles[kStepLists] = {false, false, false, false};
    std::vector<Ref<MonoBehaviour>> pendingStart;
    std::vector<Doomed> doomed;
    std::vector<std::unique_ptr<SceneRecord>> scenes;
    int activeScene = 0;
    int persistentScene = 0;
    int nextSceneHandle = 1;
    bool inFrame = false;
    bool paused = false;
    std::vector<SystemEntry> systems;
    int nextSystemToken = 1;
    TimeState time;
};

World& W();
SceneRecord* FindScene(int handle);
SceneRecord& ActiveScene();
SceneRecord& NewScene(std::string name, std::string path, int buildIndex);

// Hook calls and the enable/disable/destroy rules, in one place.
struct Lifecycle {
    static GameObject* NewObject(std::string name, int sceneHandle);
    static void ActivateTree(GameObject& root);
    static void DeactivateTree(GameObject& root);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void DestroyObjectNow(GameObject& g);
    static void DestroyComponentNow(Component& c);
    static void SetSubtreeScene(GameObject& g, int handle);
    static void LinkRoot(GameObject& g);
    static void UnlinkRoot(GameObject& g);
    // Raw tree link used while building templates and clones (no hooks, no scene).
    static void AttachChild(Transform& parent, Transform& child);
    // Gives a template-state tree its scene and parent and runs its hooks.
    static void MakeLive(GameObject& root, Transform* parent);
    static GameObject* CloneTree(const GameObject& src, CloneMap& map,
                                 std::vector<std::pair<Component*, const Component*>>& comps);
    static void CopyFields(const std::vector<std::pair<Component*, const Component*>>& comps,
                           const CloneMap& map);
    static void LinkSteps(MonoBehaviour& m);
    static void UnlinkSteps(MonoBehaviour& m);
    static void RunPendingStarts();
    static void RunSteps(int list);
    static void ProcessDoomed(bool endOfFrame);
    static void FreeGraveyard();
    static void DestroyAll(bool includeTemplates);
    static void ForEachLiveBehaviour(const std::function<void(MonoBehaviour&)>& fn);
    // Runs a hook; an escaping exception is logged with the object's name and swallowed.
    template <class F>
    static void Guard(const Component& c, const char* hook, F&& f);
    static void LogHookException(const Component& c, const char* hook, const char* what);
};

template <class F>
void Lifecycle::Guard(const Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogHookException(c, hook, e.what());
    } catch (...) {
        LogHookException(c, hook, "unknown exception");
    }
}

// Set by the scene manager: applies a scene load that has become due at the end of a frame.
extern void (*applyPendingSceneLoad)();
// Run by Runtime::Reset after every object is gone (resource caches, pending loads, callbacks).
void AddResetHook(void (*hook)());
void RunResetHooks();

}  // namespace Engine::detail
