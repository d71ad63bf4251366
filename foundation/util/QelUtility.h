#pragma once
// Named stopwatches for timing logs and a float range.
#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace QelUtility {

class StopWatchUtil {
public:
    // A name already running throws std::invalid_argument.
    static void Start(const std::string& name);
    // Logs "<name> : <elapsed ms>" and forgets the name; an unknown name throws std::out_of_range.
    static void Stop(const std::string& name);

private:
    static inline std::map<std::string, std::chrono::steady_clock::time_point, std::less<>> watchs;
};

class RangeFloat {
public:
    float min = 0;
    float max = 1;

    RangeFloat() = default;
    RangeFloat(float min, float max) : min(min), max(max) {}
    // A uniform float in [min, max], both ends included.
    float Random() const;
    // min <= value < max.
    bool InsideRange(float value) const { return min <= value && value < max; }
};

}  // namespace QelUtility
