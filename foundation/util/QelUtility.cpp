/*
 * Times named stretches of work on the steady clock, which clock adjustments don't disturb, and
 * draws random floats. Start and Stop pair up by name through one shared map.
 */
#include "foundation/util/QelUtility.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace QelUtility {

void StopWatchUtil::Start(const std::string& name) {
    // emplace leaves an existing entry alone, so a refused second Start keeps the first start
    // time.
    if (!watchs.emplace(name, std::chrono::steady_clock::now()).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    }
}

void StopWatchUtil::Stop(const std::string& name) {
    auto it = watchs.find(name);
    if (it == watchs.end()) throw std::out_of_range("The given key '" + name + "' was not present in the dictionary.");
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - it->second);
    watchs.erase(it);
    Engine::Debug::Log(name + " : " + std::to_string(elapsed.count()));
}

float RangeFloat::Random() const { return Engine::Random::Range(min, max); }

}  // namespace QelUtility
