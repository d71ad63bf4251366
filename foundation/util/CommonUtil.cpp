/*
 * Turns seconds into timer and count-down texts by integer division and remainder. The float
 * versions cut to whole seconds first, and the long form follows each number with a word from
 * FoundationSeams::ToLocalized.
 */
#include "foundation/util/CommonUtil.h"

#include <cstdio>

#include "foundation/FoundationSeams.h"

namespace {
// Pads a single character only, so 7 becomes "07" while 125 stays as it is.
std::string TwoDigits(std::int64_t n) {
    std::string text = std::to_string(n);
    return text.size() == 1 ? "0" + text : text;
}
}  // namespace

std::string CommonUtil::GetFormatTime(float time) {
    auto whole = static_cast<std::int64_t>(time);
    // Truncates instead of rounding, so a positive time never reaches 1000 here and needs no
    // carry: 7507.25 splits into 7507 and 250.
    auto millis = static_cast<std::int64_t>((time - static_cast<float>(whole)) * 1000.0f);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld.%03lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60), static_cast<long long>(millis));
    return buffer;
}

std::string CommonUtil::GetFormatTimeMinSec(float time) {
    auto whole = static_cast<std::int64_t>(time);
    return TwoDigits(whole / 60) + ":" + TwoDigits(whole % 60);
}

std::string CommonUtil::GetFormatTimeDHMS(std::int64_t timeStamp) {
    using Vantor::Foundation::FoundationSeams;
    // Days are not capped; 93784 splits into 1, 2, 3 and 4.
    std::int64_t days = timeStamp / 86400;
    std::int64_t rest = timeStamp % 86400;
    std::int64_t hours = rest / 3600;
    rest %= 3600;
    std::int64_t minutes = rest / 60;
    std::int64_t seconds = rest % 60;
    return std::to_string(days) + FoundationSeams::ToLocalized("COMMONUTIL_GETFORMATTIMEDHMS") +
           std::to_string(hours) + FoundationSeams::ToLocalized("COMMONUTIL_GETFORMATTIMEDHMS_1") +
           std::to_string(minutes) + FoundationSeams::ToLocalized("COMMONUTIL_GETFORMATTIMEDHMS_2") +
           std::to_string(seconds) + FoundationSeams::ToLocalized("COMMONUTIL_GETFORMATTIMEDHMS_3");
}
