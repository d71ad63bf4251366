/*
 * Runs every static Random call against one process-wide RandomGenerator while holding its mutex.
 * Each call hands a lambda to WithDefault, which fetches the shared instance, locks it, runs the
 * lambda and returns the result by value. Threads therefore share one sequence, and their draws
 * can't interleave inside a call.
 */
#include "engine/math/Random.h"

#include <chrono>
#include <mutex>

namespace Engine {
namespace {

struct Shared {
    std::mutex mutex;
    // Seeded from the clock so that runs differ until someone calls InitState.
    RandomGenerator generator{static_cast<std::uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count())};
};

// Built on the first call, which C++ makes thread-safe for a local static, so static initialisers
// elsewhere can already draw numbers.
Shared& Default() {
    static Shared shared;
    return shared;
}

// The mutex isn't recursive: f must not call back into Random, or the thread would lock it twice.
template <class F>
auto WithDefault(F&& f) {
    Shared& s = Default();
    std::lock_guard lock(s.mutex);
    return f(s.generator);
}

}  // namespace

void Random::InitState(int seed) {
    WithDefault([seed](RandomGenerator& g) { g.InitState(seed); return 0; });
}
RandomGenerator::State Random::state() {
    return WithDefault([](RandomGenerator& g) { return g.state(); });
}
void Random::SetState(const RandomGenerator::State& st) {
    WithDefault([&st](RandomGenerator& g) { g.SetState(st); return 0; });
}
float Random::value() {
    return WithDefault([](RandomGenerator& g) { return g.value(); });
}
int Random::Range(int min, int max) {
    return WithDefault([=](RandomGenerator& g) { return g.Range(min, max); });
}
float Random::Range(float min, float max) {
    return WithDefault([=](RandomGenerator& g) { return g.Range(min, max); });
}
Vector3 Random::insideUnitSphere() {
    return WithDefault([](RandomGenerator& g) { return g.insideUnitSphere(); });
}
Vector2 Random::insideUnitCircle() {
    return WithDefault([](RandomGenerator& g) { return g.insideUnitCircle(); });
}
Vector3 Random::onUnitSphere() {
    return WithDefault([](RandomGenerator& g) { return g.onUnitSphere(); });
}
Quaternion Random::rotation() {
    return WithDefault([](RandomGenerator& g) { return g.rotation(); });
}
Quaternion Random::rotationUniform() {
    return WithDefault([](RandomGenerator& g) { return g.rotationUniform(); });
}
Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
    // One lock covers all three draws, so hue, saturation and value come from consecutive numbers.
    return WithDefault([=](RandomGenerator& g) {
        return g.ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax);
    });
}

}  // namespace Engine
