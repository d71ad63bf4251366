#pragma once
// Time stamps: whole seconds from 1970-01-01 08:00:00 on the game's clock (UTC+8). Conversions
// subtract wall-clock values and never look at time zones, so a day starts at 00:00 of that clock.
#include <cstdint>

#include "foundation/time/DateTime.h"

class DateTimeExt {
public:
    // 1970-01-01 08:00:00, universal time.
    static constexpr DateTime BaseDataTime = DateTime::FromTicks(
        DateTime::UnixEpochTicks + 8LL * 3600 * TimeSpan::TicksPerSecond, DateTimeKind::Utc);

    static DateTime ToDateTime(std::int64_t timeStamp) { return BaseDataTime.AddSeconds(timeStamp); }
    // Fraction of a second dropped towards zero.
    static std::int64_t ToTimeStamp(const DateTime& dateTime) {
        return (dateTime - BaseDataTime).Ticks() / TimeSpan::TicksPerSecond;
    }
    static std::int64_t GetDayStart(std::int64_t timestamp) { return ToTimeStamp(ToDateTime(timestamp).Date()); }
    // 1 Monday ... 6 Saturday, 7 Sunday.
    static int GetDayOfWeek(const DateTime& dateTime) {
        int day = dateTime.DayOfWeek();
        return day == 0 ? 7 : day;
    }
};
