#pragma once
// Calendar date-times in 100-nanosecond ticks from 0001-01-01 00:00:00 (proleptic Gregorian),
// with a kind tag that arithmetic and comparison ignore: differences subtract wall-clock values.
#include <compare>
#include <cstdint>
#include <string>

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    static constexpr TimeSpan FromSeconds(std::int64_t seconds) { return TimeSpan(seconds * TicksPerSecond); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

class DateTime {
public:
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 719162LL * TimeSpan::TicksPerDay;

    constexpr DateTime() = default;
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
        DateTime d;
        d.ticks_ = ticks;
        d.kind_ = kind;
        return d;
    }
    // The device's wall clock (kind Local) and universal time (kind Utc).
    static DateTime Now();
    static DateTime UtcNow();

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(TimeOfDayTicks() / (3600 * TimeSpan::TicksPerSecond)); }
    int Minute() const { return static_cast<int>(TimeOfDayTicks() / (60 * TimeSpan::TicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(TimeOfDayTicks() / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(TimeOfDayTicks() / TimeSpan::TicksPerMillisecond % 1000); }
    // 0 Sunday, 1 Monday ... 6 Saturday.
    int DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    // Midnight of the same day, same kind.
    DateTime Date() const { return FromTicks(ticks_ - TimeOfDayTicks(), kind_); }

    // 9999-12-31 23:59:59.9999999, the last instant a date has.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999LL;

    // Sums that leave the calendar (a saved stamp near the integer limits) stop at its first or
    // last instant instead of overflowing.
    DateTime AddTicks(std::int64_t ticks) const { return FromTicks(ClampTicks(ticks_, ticks, 1), kind_); }
    DateTime AddSeconds(std::int64_t seconds) const {
        return FromTicks(ClampTicks(ticks_, seconds, TimeSpan::TicksPerSecond), kind_);
    }
    DateTime AddDays(std::int64_t days) const { return FromTicks(ClampTicks(ticks_, days, TimeSpan::TicksPerDay), kind_); }

    friend constexpr TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(const DateTime& a, TimeSpan span) { return a.AddTicks(span.Ticks()); }
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

private:
    static constexpr std::int64_t ClampTicks(std::int64_t base, std::int64_t count, std::int64_t unit) {
        std::int64_t step = 0, sum = 0;
        if (__builtin_mul_overflow(count, unit, &step) || __builtin_add_overflow(base, step, &sum))
            return count < 0 ? 0 : MaxTicks;
        return sum < 0 ? 0 : sum > MaxTicks ? MaxTicks : sum;
    }
    constexpr std::int64_t TimeOfDayTicks() const {
        std::int64_t r = ticks_ % TimeSpan::TicksPerDay;
        return r < 0 ? r + TimeSpan::TicksPerDay : r;
    }
    void Civil(int& year, int& month, int& day) const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};
