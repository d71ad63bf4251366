/*
 * Queues scene loads and carries them out: a request is checked by name, read into template-state
 * objects, then swapped in for the active scene. The load calls only resolve a name or index and
 * enqueue it; reading and activation happen in ApplyDue, which is installed as the pending-load
 * hook and also called directly for a plain load outside a frame. The queue, the build list and
 * the sceneLoaded event live in one shared SceneLoads, emptied by a reset hook. Requests are
 * handled in order, so one that waits holds back those behind it.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/detail/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

#include <deque>

namespace Engine {

struct SceneLoads {
    struct Request {
        std::string name;
        int buildIndex;
        std::shared_ptr<SceneLoadOperation> op;  // null for a plain load
        bool read = false;
        // Held as Refs because an asynchronous load may wait here for many frames; an object gone
        // by then reads as null and Activate skips it.
        std::vector<Ref<GameObject>> objects;  // read ahead, in template state
        int requestedFrame;
        bool failed = false;  // unreadable file: the current scene stays
    };
    std::deque<Request> queue;
    std::vector<std::string> buildScenes;
    bool buildListSet = false;
    Event<Scene, LoadSceneMode> loaded;

    static SceneLoads& Get() {
        static SceneLoads s;
        return s;
    }

    // Reads the list on first use. The flag is set before reading, so a missing or malformed
    // resource leaves the list empty, with no second attempt until a reset.
    const std::vector<std::string>& Build() {
        if (buildListSet) return buildScenes;
        buildListSet = true;
        buildScenes.clear();
        if (const TextAsset* t = Resources::Load<TextAsset>("Scenes/BuildSettings")) {
            Value v;
            std::string error;
            const Value* list = nullptr;
            if (detail::ParseJsonText(t->text(), v, error)) list = v.Find("scenes");
            // Entries that aren't strings are skipped and take no index: ["Boot", 3, "Garage"]
            // gives Garage index 1.
            if (!list || list->kind != Value::Kind::Array)
                Debug::LogError("Scenes/BuildSettings has no \"scenes\" list");
            else
                for (const Value& s : list->items)
                    if (s.kind == Value::Kind::String) buildScenes.push_back(s.s);
        }
        return buildScenes;
    }

    static void Read(Request& r) {
        r.read = true;
        Value desc;
        std::string error;
        const std::string file = Resources::FindFile("Scenes/" + r.name, ".scene.json");
        if (!detail::ReadJsonFile(file, desc, error)) {
            Debug::LogError("Can't read scene '" + r.name + "', the current scene stays: " + error);
            r.failed = true;
            return;
        }
        for (GameObject* g : detail::BuildSceneObjects(desc, file)) r.objects.emplace_back(g);
        if (r.op) r.op->progress_ = 0.9f;
    }

    static void Activate(Request& r) {
        using detail::Lifecycle;
        detail::World& w = detail::W();
        // Everything of the old scene goes, then the new one's objects come alive together.
        if (detail::SceneRecord* old = detail::FindScene(w.activeScene)) {
            // Copied and held as Refs, so the loop doesn't depend on the record's own list while
            // objects are destroyed, and a root that went with an earlier one is passed over.
            const std::vector<GameObject*> roots = old->roots;
            std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
            for (auto& g : refs)
                if (g) Lifecycle::DestroyObjectNow(*g);
            for (auto it = w.scenes.begin(); it != w.scenes.end(); ++it)
                if (it->get() == old) {
                    w.scenes.erase(it);
                    break;
                }
        }
        detail::SceneRecord& scene = detail::NewScene(r.name, "Scenes/" + r.name, r.buildIndex);
        w.activeScene = scene.handle;
        w.time.levelLoadTime = w.time.time;
        // Every root is placed in the scene and linked before the first one is activated, so
        // creation hooks already find the whole scene in place.
        for (auto& ref : r.objects)
            if (GameObject* g = ref.get()) {
                Lifecycle::SetSubtreeScene(*g, scene.handle);
                Lifecycle::LinkRoot(*g);
            }
        // The Ref is checked again because a hook of an earlier root may have destroyed this one.
        // Roots that are switched off stay linked but aren't activated.
        for (auto& ref : r.objects)
            if (GameObject* g = ref.get(); g && g->activeSelf()) Lifecycle::ActivateTree(*g);
        // Set before the event is raised, so a listener that holds the operation already sees it
        // done.
        if (r.op) {
            r.op->progress_ = 1.0f;
            r.op->done_ = true;
        }
        // The load has taken effect whatever a listener does; the frame goes on.
        try {
            Get().loaded.Invoke(Scene(scene.handle), LoadSceneMode::Single);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in a sceneLoaded callback: ") + e.what());
        }
    }

    // At the end of a frame: a plain load takes effect; an asynchronous one is read in the frame it
    // was asked in and takes effect at the end of the next (or once activation is allowed).
    static void ApplyDue() {
        SceneLoads& s = Get();
        const int frame = detail::W().time.frameCount;
        // Loads asked for by sceneLoaded callbacks wait for the next frame, so a callback that
        // always loads cannot spin here.
        for (size_t due = s.queue.size(); due > 0 && !s.queue.empty(); --due) {
            // A std::deque keeps references to its elements valid when others are pushed at the
            // back, so r survives a request added during Read.
            Request& r = s.queue.front();
            if (!r.read) Read(r);
            if (r.failed) {
                if (r.op) r.op->progress_ = 1.0f, r.op->done_ = true;  // waiters go on
                s.queue.pop_front();
                continue;
            }
            // Asked in frame 10, a load is read at the end of 10 (10 >= 10, so it returns) and
            // takes effect at the end of 11. Returning instead of skipping keeps the order: later
            // requests wait too, even plain ones.
            if (r.op && (r.requestedFrame >= frame || !r.op->allowSceneActivation)) return;
            // Taken off the queue before activation, so a load requested by a hook or listener
            // never meets this request at the front again.
            Request done = std::move(r);
            s.queue.pop_front();
            Activate(done);
            if (done.op) return;  // one asynchronous load per frame
        }
    }

    // Outside a frame a plain load is applied before this returns, unless an asynchronous load
    // ahead of it still has to wait.
    static void Enqueue(Request r) {
        SceneLoads& s = Get();
        s.queue.push_back(std::move(r));
        if (!detail::W().inFrame && !s.queue.back().op) ApplyDue();
    }
};

namespace {
// Initialised for its side effects: it installs ApplyDue and the reset hook. Clearing buildListSet
// there makes the next Build read the resource again.
[[maybe_unused]] const bool kHooked = [] {
    detail::applyPendingSceneLoad = &SceneLoads::ApplyDue;
    detail::AddResetHook([] {
        SceneLoads& s = SceneLoads::Get();
        s.queue.clear();
        s.loaded.Clear();
        s.buildListSet = false;
        s.buildScenes.clear();
    });
    return true;
}();

// A scene that isn't in the build list still loads, with buildIndex -1; only a missing file makes
// this fail.
bool Resolve(std::string_view name, int& buildIndex) {
    buildIndex = SceneManager::GetBuildIndexByName(name);
    if (SceneManager::SceneExists(name)) return true;
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: no such scene file");
    return false;
}
}  // namespace

Scene SceneManager::GetActiveScene() {
    return Scene(detail::ActiveScene().handle);
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : detail::W().scenes)
        if (s->name == name) return Scene(s->handle);
    return Scene();
}

int SceneManager::sceneCount() {
    return static_cast<int>(detail::W().scenes.size());
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(SceneLoads::Get().Build().size());
}

// Out-of-range indices, negative ones included, give an empty name, which the load calls by index
// treat as failure.
std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
    const auto& b = SceneLoads::Get().Build();
    return buildIndex >= 0 && buildIndex < static_cast<int>(b.size()) ? b[static_cast<size_t>(buildIndex)]
                                                                      : std::string();
}

// A name listed twice reports its first position.
int SceneManager::GetBuildIndexByName(std::string_view name) {
    const auto& b = SceneLoads::Get().Build();
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i] == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::SceneExists(std::string_view name) {
    return !name.empty() && !Resources::FindFile("Scenes/" + std::string(name), ".scene.json").empty();
}

void SceneManager::LoadScene(std::string_view name) {
    int index;
    if (!Resolve(name, index)) return;
    // The frame number has no effect here: ApplyDue looks at it only for requests with an
    // operation.
    SceneLoads::Enqueue({std::string(name), index, nullptr, false, {}, detail::W().time.frameCount});
}

void SceneManager::LoadScene(int buildIndex) {
    const std::string name = GetSceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return;
    }
    LoadScene(name);
}

// Null when no scene file is found, so callers must check. A file that is found but can't be read
// still gives an operation, which ends as done with the old scene in place.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index;
    if (!Resolve(name, index)) return nullptr;
    auto op = std::make_shared<SceneLoadOperation>();
    // Outside a frame the next frame counts as the one it was asked in.
    const int frame = detail::W().time.frameCount + (detail::W().inFrame ? 0 : 1);
    // The queue shares ownership of the operation, so the load goes on even if the caller drops
    // its pointer.
    SceneLoads::Enqueue({std::string(name), index, op, false, {}, frame});
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const std::string name = GetSceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return nullptr;
    }
    return LoadSceneAsync(name);
}

bool SceneManager::IsLoading() {
    return !SceneLoads::Get().queue.empty();
}

// Setting the flag keeps Build from replacing these names with the resource's list; a reset
// discards them.
void SceneManager::SetBuildScenes(std::vector<std::string> names) {
    SceneLoads::Get().buildScenes = std::move(names);
    SceneLoads::Get().buildListSet = true;
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return SceneLoads::Get().loaded;
}

}  // namespace Engine
