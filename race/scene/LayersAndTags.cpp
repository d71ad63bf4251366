#include "race/scene/LayersAndTags.h"

#include "engine/core/Log.h"

namespace Game {

namespace {
// Loaded once; a missing asset falls back to a kept default so that callers never see null.
template <class T>
T* LoadSettings(const char* path, Engine::Ref<T>& cache) {
    if (T* t = cache.get()) return t;
    if (T* t = Engine::Resources::Load<T>(path)) {
        cache = t;
        return t;
    }
    static T fallback;
    static bool logged = false;
    if (!logged) {
        Engine::Debug::LogError(std::string("missing settings asset ") + path);
        logged = true;
    }
    return &fallback;
}
Engine::Ref<Layers> layersCache;
Engine::Ref<Tags> tagsCache;
}  // namespace

Layers* Layers::Ins() { return LoadSettings("Layers", layersCache); }
Tags* Tags::Ins() { return LoadSettings("Tags", tagsCache); }

}  // namespace Game
