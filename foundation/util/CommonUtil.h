#pragma once
// Time texts for race timers and count-downs.
#include <cstdint>
#include <string>

class CommonUtil {
public:
    // "mm:ss.fff"; minutes have at least two digits and are not capped ("125:07.250").
    static std::string GetFormatTime(float time);
    // "mm:ss" from the whole seconds.
    static std::string GetFormatTimeMinSec(float time);
    // Days, hours, minutes and seconds of a duration, each followed by its localised word.
    static std::string GetFormatTimeDHMS(std::int64_t timeStamp);
};
