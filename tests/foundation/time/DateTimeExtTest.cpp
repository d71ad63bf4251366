/*
 * Tests conversion between calendar times and second stamps, and the day and week arithmetic built
 * on it. Stamps count from 08:00 on 1970-01-01, so a UTC+8 wall clock gives ordinary Unix seconds
 * without any zone conversion. Values outside years 1 to 9999 are held at the ends of the
 * calendar, while impossible dates throw on construction.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/time/DateTimeExt.h"

namespace {

TEST(DateTimeExtTest, StampsCountFromEightOClockOnNewYearsDay1970) {
    EXPECT_EQ(DateTimeExt::BaseDataTime, DateTime(1970, 1, 1, 8, 0, 0));
    EXPECT_EQ(DateTimeExt::BaseDataTime.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeExt::ToTimeStamp(DateTime(1970, 1, 1, 8, 0, 0)), 0);
    // From 08:00 to midnight is 16 hours, and 16 × 3600 = 57600.
    EXPECT_EQ(DateTimeExt::ToTimeStamp(DateTime(1970, 1, 2, 0, 0, 0)), 57600);
    // A UTC+8 wall clock reads as ordinary Unix seconds: 2024-02-29 20:00 at UTC+8 is 12:00 UTC.
    EXPECT_EQ(DateTimeExt::ToTimeStamp(DateTime(2024, 2, 29, 20, 0, 0, 0, DateTimeKind::Local)), 1709208000);
    // Covers the base itself, one second on either side of it, and a stamp beyond the 32-bit
    // signed range.
    for (std::int64_t s : {0LL, 1LL, -1LL, 57600LL, 1709208000LL, 4102444800LL}) {
        EXPECT_EQ(DateTimeExt::ToTimeStamp(DateTimeExt::ToDateTime(s)), s);
    }
    // Fractions drop towards zero on both sides of the base.
    EXPECT_EQ(DateTimeExt::ToTimeStamp(DateTime(1970, 1, 1, 8, 0, 1, 999)), 1);
    // This is 0.999 seconds before the base, which gives 0; rounding down would give -1.
    EXPECT_EQ(DateTimeExt::ToTimeStamp(DateTime(1970, 1, 1, 7, 59, 59, 1)), 0);

    DateTime d = DateTimeExt::ToDateTime(1709208000);
    EXPECT_EQ(d.ToString(), "2024-02-29 20:00:00");
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
}

// Saved stamps near the integer limits: the sums stop at the calendar's first and last instants.
TEST(DateTimeExtTest, StampsBeyondTheCalendarStopAtItsEnds) {
    // The two ends in whole seconds, so last + 1 and first - 1 below are the nearest stamps
    // outside the calendar.
    const std::int64_t last = DateTimeExt::ToTimeStamp(DateTime::FromTicks(DateTime::MaxTicks));
    const std::int64_t first = DateTimeExt::ToTimeStamp(DateTime::FromTicks(0));
    // Scaling the huge stamps to ticks would overflow 64 bits, so the limit has to be applied
    // before the multiplication.
    for (std::int64_t s : {INT64_MAX, INT64_MAX / 2, last + 1}) {
        EXPECT_EQ(DateTimeExt::ToDateTime(s).Ticks(), DateTime::MaxTicks) << s;
        EXPECT_EQ(DateTimeExt::ToDateTime(s).Year(), 9999);
    }
    for (std::int64_t s : {INT64_MIN, INT64_MIN / 2, first - 1}) {
        EXPECT_EQ(DateTimeExt::ToDateTime(s).Ticks(), 0) << s;
        EXPECT_EQ(DateTimeExt::ToDateTime(s).Year(), 1);
    }
    // GetDayStart applies the same limit, giving the start of the calendar's last day.
    EXPECT_EQ(DateTimeExt::GetDayStart(INT64_MAX), DateTimeExt::GetDayStart(last));
    EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks).AddDays(INT64_MIN).Ticks(), 0);
}

TEST(DateTimeExtTest, DaysStartAtMidnightOfTheGameClock) {
    std::int64_t midnight = DateTimeExt::ToTimeStamp(DateTime(2024, 3, 1));
    EXPECT_EQ(DateTimeExt::GetDayStart(midnight), midnight);
    EXPECT_EQ(DateTimeExt::GetDayStart(midnight + 86399), midnight);  // 23:59:59
    // One second before midnight belongs to the previous day, which began 86400 seconds earlier.
    EXPECT_EQ(DateTimeExt::GetDayStart(midnight - 1), midnight - 86400);
    // Stamp 0 is 08:00, so its day began 8 × 3600 = 28800 seconds before. Rounding the raw stamp
    // to a multiple of 86400 would give 0 instead.
    EXPECT_EQ(DateTimeExt::GetDayStart(0), -28800);  // 1970-01-01 00:00 is before the base
}

TEST(DateTimeExtTest, WeekRunsMondayOneToSundaySeven) {
    // Sunday is 7, not 0, right up to its last second. The set also includes a date before the
    // base and the first day of the calendar.
    const std::vector<std::pair<DateTime, int>> days = {
        {DateTime(2024, 3, 4), 1}, {DateTime(2024, 3, 9), 6}, {DateTime(2024, 3, 10, 23, 59, 59), 7},
        {DateTime(1970, 1, 1), 4}, {DateTime(2000, 1, 1), 6}, {DateTime(1, 1, 1), 1}};
    for (const auto& [date, weekday] : days) {
        SCOPED_TRACE(date.ToString());
        EXPECT_EQ(DateTimeExt::GetDayOfWeek(date), weekday);
    }
}

TEST(DateTimeTest, CalendarFieldsAndInvalidDates) {
    DateTime d(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_EQ(d.AddDays(1).ToString(), "2024-03-01 13:45:30");
    EXPECT_EQ(DateTime(1999, 12, 31).AddSeconds(86400).Year(), 2000);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    // 2000 is a leap year because it divides by 400; 1900 divides by 100 but not by 400, so its 29
    // February is refused.
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    auto delta = DateTime::Now() - DateTime::UtcNow();  // the zone offset
    // Zone offsets reach 14 hours at most; the extra hour also absorbs the gap between the two
    // clock readings.
    EXPECT_LT(std::abs(delta.TotalSeconds()), 15 * 3600.0);
}

}  // namespace
