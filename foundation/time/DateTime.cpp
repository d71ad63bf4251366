/*
 * Converts between calendar fields and one tick count, with day numbers as the bridge. The
 * constructor checks its fields and goes through DaysFromCivil; Year, Month, Day and ToString come
 * back through Civil and CivilFromDays, repeating the arithmetic on each call because nothing is
 * cached. Now takes its ticks from UtcNow and shifts them by the local offset.
 */
#include "foundation/time/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

// Days from 0001-01-01 for a proleptic Gregorian date, and back (civil calendar arithmetic).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, so a leap day comes last:
    // 2024-02-29 is handled as year 2023 with doy 365.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t fromEpoch1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return fromEpoch1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. Without that the last day of an era, doe
    // 146096, would give year 400; here it becomes 145999 / 365 = 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }


}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before monthDays is indexed, and short-circuiting keeps month 0 or 13
    // from reading outside the table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > monthDays[month - 1] + (month == 2 && IsLeap(year)) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    ticks_ = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * TimeSpan::TicksPerDay +
             ((hour * 60LL + minute) * 60 + second) * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since);
    return FromTicks(DateTime::UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    DateTime utc = UtcNow();
    std::time_t seconds = static_cast<std::time_t>((utc.ticks_ - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Only the offset is added, so the fraction of a second survives; at UTC+8 the ticks grow by
    // 28800 seconds.
    return FromTicks(utc.ticks_ + static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond,
                     DateTimeKind::Local);
}

void DateTime::Civil(int& year, int& month, int& day) const {
    std::int64_t days = ticks_ / TimeSpan::TicksPerDay;
    // Division truncates towards zero, so negative ticks inside a day need one more step back: -1
    // tick belongs to day -1, not day 0. TimeOfDayTicks wraps the same way, which keeps date and
    // time consistent.
    if (ticks_ % TimeSpan::TicksPerDay < 0) --days;
    CivilFromDays(days, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buffer;
}
