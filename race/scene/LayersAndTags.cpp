/*
 * Loads the two settings assets and turns the name of a kind into a layer mask or a tag. MaskOf
 * and NameOf use the result of Ins without a null check, relying on LoadSettings to hand out a
 * default when the asset is missing.
 */
#include "race/scene/LayersAndTags.h"

#include <utility>

#include "engine/core/LayerMask.h"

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
    // Each settings type has its own fallback and logged flag. The fallback is not put into the
    // cache, so later calls try the load again.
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

int Layers::MaskOf(std::string_view kind) {
    const Layers& l = *Ins();
    const std::pair<std::string_view, int> masks[] = {
        {"Wheel", l.Wheel}, {"Cliff", l.Cliff},   {"Wall", l.Wall},   {"T4M", l.T4M},
        {"Road", l.Road},   {"Player", l.Player}, {"Enemy", l.Enemy}, {"Blink", l.Blink},
        {"Accelerate", l.Accelerate}, {"Over", l.Over}};
    // A mask of 0 counts as unset and is looked up by layer name instead. A kind outside this
    // table, such as "Bike", gives 0.
    for (const auto& [name, mask] : masks)
        if (name == kind) return mask ? mask : Engine::LayerMask::GetMask({kind});  // no asset: the layer of that name
    return 0;
}

std::string Tags::NameOf(std::string_view kind) {
    const Tags& t = *Ins();
    if (kind == "Player") return t.Player;
    if (kind == "Enemy") return t.Enemy;
    if (kind == "Bike") return t.Bike;
    // An unknown kind comes back unchanged as its own tag name.
    return std::string(kind);
}

}  // namespace Game
